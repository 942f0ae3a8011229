/*
 * Data exchange window: the user chooses whether this station keeps the accounts, how to bring in
 * fichier_à_extraire (replace everything or merge chosen parts), and which of four parts to take.
 * Form_Load compares the received file's archive date with the open data's. When they differ, it
 * forces replace mode and disables merging. Each mode change reads the boxes, lets
 * choisit_mode_extraction set them, and shows the result. Appliquer turns the widgets into a
 * choix_extraction for extrait_données.
 */
#include "data_windows/f_maj.h"

#include "data_windows/fenetres_donnees.h"
#include "data_windows/options.h"
#include "data/modele.h"
#include "ui_common/controles.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

f_maj::f_maj(QWidget* parent) : fenêtre_modale(parent)
{
    setWindowTitle(QStringLiteral("Trovane : échange de données"));
    QMenuBar* barre = nullptr;
    QWidget* corps = corps_fenêtre(*this, barre);

    auto cadre = [corps](const QString& nom, const QString& titre, int y, int hauteur) {
        auto* c = new QGroupBox(titre, corps);
        c->setObjectName(nom);
        c->setGeometry(10, y, 480, hauteur);
        return c;
    };
    auto option = [](QGroupBox* c, const QString& nom, const QString& texte, int y) {
        auto* o = new QRadioButton(texte, c);
        o->setObjectName(nom);
        o->setGeometry(12, y, 456, 22);
        return o;
    };

    Cdre_qui = cadre(QStringLiteral("Cdre_qui"), QStringLiteral("Fonction du poste qui récupère:"), 8, 78);
    // Op_qui position 0 means this station keeps the accounts; Op_qui_Click passes index == 0 to
    // choisit_poste_compta.
    Op_qui[0] = option(Cdre_qui, QStringLiteral("Op_qui0"), QStringLiteral("La compta est effectuée sur ma machine"), 22);
    Op_qui[1] = option(Cdre_qui, QStringLiteral("Op_qui1"),
                       QStringLiteral("La compta n'est pas  effectuée sur ma machine"), 48);

    cadre_récup = cadre(QStringLiteral("cadre_récup"), QStringLiteral("Données à récupérer"), 94, 132);
    const QString quoi[] = {QStringLiteral("les données adhérents"), QStringLiteral("le paramétrage du catalogue"),
                            QStringLiteral("les données comptes"), QStringLiteral("les offres_demandes")};
    // The box index i is the quoi_extraire index (members 0, catalogue 1, accounts 2, offers 3),
    // which cases() and choix() rely on. Boxes fall at y = 22, 48, 74, 100, inside the 132-pixel
    // frame.
    for (int i = 0; i < 4; ++i) {
        chk_quoi[i] = new QCheckBox(quoi[i], cadre_récup);
        chk_quoi[i]->setObjectName(QStringLiteral("chk_quoi%1").arg(i));
        chk_quoi[i]->setGeometry(12, 22 + 26 * i, 456, 22);
    }

    Frame1 = cadre(QStringLiteral("Frame1"), QStringLiteral("Mode de récupération des données"), 234, 78);
    // op_mode index 0 is replace and 1 is merge, the same numbering choisit_mode_extraction takes
    // as its mode.
    op_mode[0] = option(Frame1, QStringLiteral("op_mode0"),
                        QStringLiteral("remplacer toutes les données en cours par le fichier reçu"), 22);
    op_mode[1] = option(Frame1, QStringLiteral("op_mode1"),
                        QStringLiteral("Récupérer certaines données et préserver les autres"), 48);

    Extraire_données = new QPushButton(QStringLiteral("Appliquer"), corps);
    Extraire_données->setObjectName(QStringLiteral("Extraire_données"));
    Extraire_données->setGeometry(10, 328, 120, 32);
    bt_quitter = new QPushButton(corps);
    bt_quitter->setObjectName(QStringLiteral("bt_quitter"));
    bt_quitter->setToolTip(QStringLiteral("retour à la page de départ"));
    bt_quitter->setGeometry(426, 320, 64, 48);
    applique_image_retour(*bt_quitter);

    aide = barre->addAction(QStringLiteral("?"));
    aide->setObjectName(QStringLiteral("aide"));
    QObject::connect(aide, &QAction::triggered, this, [this] { aide_Click(); });

    for (int i = 0; i < 2; ++i) {
        QObject::connect(Op_qui[i], &QRadioButton::clicked, this, [this, i] { Op_qui_Click(i); });
        QObject::connect(op_mode[i], &QRadioButton::clicked, this, [this, i] { op_mode_Click(i); });
    }
    QObject::connect(Extraire_données, &QPushButton::clicked, this, [this] { Extraire_données_Click(); });
    QObject::connect(bt_quitter, &QPushButton::clicked, this, [this] { bt_quitter_Click(); });

    dimensionne(*this, *barre, 500, 380);
    Form_Load();
}

void f_maj::Form_Load()
{
    adapte_feuille_écran(*this);
    affiche_fond(*this);
    setWindowTitle(QStringLiteral("Ouvrir ") + fichier_à_extraire);
    // get_date_archive gives 0 for a file that does not read, so such a file is offered a merge
    // only when the open data's archive date is 0 as well.
    if (get_date_archive(fichier_à_extraire) == données.date_archivage) {
        op_mode[1]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to set the boxes for
        // the chosen mode.
        op_mode_Click(1);
    } else {
        op_mode[0]->setChecked(true);
        op_mode_Click(0);
        // Merging needs the same archive date, so with different dates replace is the only mode
        // left.
        op_mode[1]->setEnabled(false);
    }
    if (poste_compta) {
        Op_qui[0]->setChecked(true);
        // Called directly for the same reason as the mode handler. When poste_compta is false,
        // neither button is checked and nothing is changed.
        Op_qui_Click(0);
    }
}

cases_extraction f_maj::cases() const
{
    cases_extraction c;
    for (std::size_t i = 0; i < 4; ++i) {
        c.cochée[i] = chk_quoi[i]->isChecked();
        c.active[i] = chk_quoi[i]->isEnabled();
    }
    return c;
}

void f_maj::montre_cases(const cases_extraction& c)
{
    for (std::size_t i = 0; i < 4; ++i) {
        chk_quoi[i]->setChecked(c.cochée[i]);
        chk_quoi[i]->setEnabled(c.active[i]);
    }
}

void f_maj::op_mode_Click(int index)
{
    // The other file may have changed since the window opened.
    cases_extraction c = cases();
    choisit_mode_extraction(c, index, get_date_archive(fichier_à_extraire) == données.date_archivage);
    montre_cases(c);
}

void f_maj::Op_qui_Click(int index) { choisit_poste_compta(index == 0); }

choix_extraction f_maj::choix() const
{
    choix_extraction c;
    // After a replace, quoi holds all four boxes checked, but extrait_données uses quoi only for a
    // merge.
    c.remplacer = op_mode[0]->isChecked();
    for (std::size_t i = 0; i < 4; ++i)
        c.quoi[i] = chk_quoi[i]->checkState() == Qt::Checked;
    return c;
}

void f_maj::Extraire_données_Click()
{
    // The window stays open after a refusal, a cancel or a failed load, so the user can change the
    // choices and apply again.
    if (extrait_données(choix()))
        close();
}

void f_maj::bt_quitter_Click() { close(); }

void f_maj::aide_Click() { ouvre_aide(QStringLiteral("fichiers")); }
