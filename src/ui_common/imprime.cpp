/*
 * Builds the one "J'imprime" box of the program and keeps it in a guarded pointer: instance()
 * creates it on demand, montre() shows and raises it, cache() hides it if it still exists. Its
 * "Annuler" button sets arrêt_demandé and closes the box, which deletes it, so the next run gets a
 * fresh one.
 */
#include "ui_common/imprime.h"

#include "data/dialogues.h"
#include "data/modele.h"
#include "ui_common/controles.h"
#include "ui_common/outils.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

namespace {

// Becomes null by itself when the box is deleted on close, which is how instance() knows to build
// a new one.
QPointer<imprime> la_boîte;

// Design layout in pixels of an 800 x 600 screen (15 twips a pixel).
constexpr int pixels(int twips) { return twips / 15; }

}  // namespace

imprime& imprime::instance()
{
    if (!la_boîte)
        la_boîte = new imprime;
    return *la_boîte;
}

void imprime::montre()
{
    imprime& boîte = instance();
    boîte.show();
    boîte.raise();
}

void imprime::cache()
{
    if (la_boîte)
        la_boîte->hide();
}

imprime::imprime(QWidget* parent) : fenêtre(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("imprime"));
    sans_touches_d_avance(*this);
    setWindowTitle(titre_application);
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(8.25);
    police.setBold(true);
    setFont(police);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(fond);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel, QPushButton { background-color: rgb(192, 192, 255); }"));

    page = new QLabel(QStringLiteral("J'imprime"), this);
    page->setObjectName(QStringLiteral("page"));
    page->setAlignment(Qt::AlignCenter);
    // Example: 690 twips at 15 a pixel give 46 pixels; integer division drops any remainder.
    page->setGeometry(pixels(690), pixels(390), pixels(1365), pixels(375));

    Commande1 = new QPushButton(QStringLiteral("Annuler"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setGeometry(pixels(690), pixels(930), pixels(1365), pixels(345));
    connect(Commande1, &QPushButton::clicked, this, &imprime::Commande1_Click);

    setGeometry(pixels(1095), pixels(1485), pixels(2790), pixels(1455));
    Form_Load();
}

void imprime::Form_Load()
{
    adapte_feuille_écran(*this);
}

void imprime::Commande1_Click()
{
    // The flag is set before close(), because closing deletes the box.
    arrêt_demandé = true;
    close();
}

void imprime::Form_QueryUnload(bool&)
{
    // Hidden after its run, the box unloaded with the others stops nothing.
    if (isVisible())
        arrêt_demandé = true;
}
