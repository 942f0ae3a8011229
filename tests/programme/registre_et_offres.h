#pragma once
// The member register and the propositions editor opened from the main
// window of the program started on a made-up association (member 1 shown
// first, his first offer last validated on 5 May 2020), and the gestures
// of the user (typing, pasting from a context menu, picking with the
// mouse) that the tests of those windows share.
#include "accounts/f_compta.h"
#include "classification/f_base.h"
#include "classification/f_rubriques.h"
#include "data/dossiers.h"
#include "data_windows/archivage.h"
#include "data_windows/extraction.h"
#include "data/fichier_donnees.h"
#include "data/soldes.h"
#include "main_window/f_vesk.h"
#include "main_window/menus_grille.h"
#include "programme_ouvert.h"
#include "ui_common/vues_tables.h"
#include "members/fenetres_adherents.h"
#include "programme.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "support/soldes_sur_disque.h"
#include "ui_common/principale.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

inline void laisse_passer()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

inline void tape(QWidget* w, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &k);
    }
}

inline void entre_dans(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// A right click on a field, then "Coller" clicked in its menu: no key at all.
inline void colle_par_le_menu(QWidget* champ, const QString& texte)
{
    QGuiApplication::clipboard()->setText(texte);
    auto* zone = qobject_cast<QAbstractScrollArea*>(champ);
    QWidget* cible = zone ? zone->viewport() : champ;
    const QPoint ici(4, 4);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, ici, cible->mapToGlobal(ici));
    QApplication::sendEvent(cible, &clic);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // The paste entry is the one that shows the paste shortcut.
    const QString raccourci = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* coller = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().endsWith(QLatin1Char('\t') + raccourci))
            coller = a;
    ASSERT_TRUE(coller && coller->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(coller).center());
    laisse_passer();
}

// An entry of a list chosen with the mouse: its arrow, then the entry.
inline void choisit_à_la_souris(QComboBox* liste, int position)
{
    QTest::mouseClick(liste, Qt::LeftButton, {}, QPoint(liste->width() - 6, liste->height() / 2));
    QAbstractItemView* vue = liste->view();
    ASSERT_TRUE(vue->isVisible());
    // A release too close to the press that opened the list is not a choice.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(vue->model()->index(position, 0)).center());
    laisse_passer();
}

inline const QDate cinq_mai(2020, 5, 5);

class registre_et_offres : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        enregistre_toutes_les_fenêtres();
        initialise_paramètres();
        remplit_association_essai(données);
        // Member 1 shows first in the register; its first offer is slot 1,
        // last validated on 5 May 2020.
        proposition& p = données.table_propositions[1];
        p.num_adh = 1;
        p.identifiant = données.table_adhérents[1].identifiant.str();
        p.type = 1;
        p.additif = 0;
        p.code_rubrique = 101;
        p.désignation = "Cours de cuisine";
        p.date = date_depuis(cinq_mai);
        données.table_adhérents[1].date_adhésion = date_depuis(QDate(2019, 9, 2));
        enregistrer_fichier(chemin("trovane.sel"), false);
        données = données_sel{};
        QDir().mkpath(chemin("Aide"));
        f = &démarre_trovane();
        adhérent_courant = 1;
    }
    void TearDown() override
    {
        boîtes.réponses.assign(8, rép_non);
        if (f)
            f->close();
        laisse_passer();
        essai_dossier::TearDown();
    }

    // The register from the main window's members mode, as the user opens it.
    f_adhérents* ouvre_registre()
    {
        f->op(1)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        return registre();
    }
    // The exchange window opened from the main window's exchange mode, and
    // "member 1 pays `crédité` that many units" recorded in it.
    f_compta* poste_un_échange(int crédité, int unités) { return poste_dans(ouvre_compta(), 1, crédité, unités); }
    f_compta* ouvre_compta()
    {
        f->op(4)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        auto* c = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
        EXPECT_TRUE(c);
        return c;
    }
    // "`débité` pays `crédité` that many units" recorded in the exchange window c.
    f_compta* poste_dans(f_compta* c, int débité, int crédité, int unités)
    {
        if (!c)
            return nullptr;
        choisit_dans(c->Liste_comptes, débité);
        choisit_dans(c->liste_comptes_à_créditer, crédité);
        if (c->bt_nouvelle->text() == QLatin1String("Nouvelle"))
            clique(c->bt_nouvelle);
        c->ctt_libellé->setText(QStringLiteral("Cours de cuisine"));
        c->ctt_montant->setText(QString::number(unités));
        c->ctt_jour_op->setText(QStringLiteral("12"));
        c->ctt_mois_op->setText(QStringLiteral("02"));
        c->ctt_an_op->setText(QStringLiteral("2026"));
        QTest::keyClick(c->ctt_montant, Qt::Key_Return);
        EXPECT_TRUE(c->bt_créditer_adh->isEnabled()) << boîtes.textes().join(" | ").toStdString();
        clique(c->bt_créditer_adh);
        return c;
    }
    // The editor from the main window's offers mode, the main window active first.
    f_base* ouvre_éditeur()
    {
        f->activateWindow();
        laisse_passer();
        f->op(0)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        return éditeur();
    }
    static f_adhérents* registre() { return dynamic_cast<f_adhérents*>(fenêtre_chargée("f_adhérents")); }
    static f_base* éditeur() { return dynamic_cast<f_base*>(fenêtre_chargée("f_base")); }
    static bool active(fenêtre_programme* w) { return w && QApplication::activeWindow() == &w->feuille(); }
    static void clique(QPushButton* b)
    {
        b->click();
        laisse_passer();
    }

    adhérent& a(int n) { return données.table_adhérents[static_cast<std::size_t>(n)]; }
    proposition& p(int slot) { return données.table_propositions[static_cast<std::size_t>(slot)]; }
    données_sel relu() const
    {
        données_sel d;
        lit_données(lit("trovane.sel"), d);
        return d;
    }

    QPointer<F_vesk> f;
};
