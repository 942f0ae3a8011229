// The program driven with the keyboard alone: Tab leaves the multi-line
// fields and reaches every control of the exchange window in the window's
// order; Enter presses the focused button in every window, and moves on from
// a field to the next as the window has always done, once per key, however
// long the key is held, and never in a window that opened while it was down;
// pressed again after a release the program never saw, a key acts; a number
// typed as a window opens replaces the one it shows, even typed ahead; a
// letter held with Alt acts once.
#include "accounts/f_compta.h"
#include "catalogue/menu_catalogue.h"
#include "classification/f_base.h"
#include "classification/f_rubriques.h"
#include "data/fichier_donnees.h"
#include "data_windows/f_archivage.h"
#include "data_windows/f_options.h"
#include "reports/fenetre_rapport.h"
#include "ui_common/surface_enregistree.h"
#include "ui_common/surface_imprimante.h"
#include "members/fenetres_adherents.h"
#include "printing/f_impression.h"
#include "statistics/f_statistiques.h"
#include "programme_ouvert.h"
#include "support/clavier_x.h"
#include "support/cups_essai.h"
#include "ui_common/dialogues_qt.h"
#include "ui_common/fenetres.h"
#include "ui_common/grille_vue.h"
#include "ui_common/imprime.h"
#include "ui_common/principale.h"

#include <QAbstractButton>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

// The window is the application's active one, as Qt has taken it in: the
// server may give a window the keyboard before Qt says so.
bool devient_active(QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

void laisse_passer()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QWidget* montre_active(const QString& nom)
{
    fenêtre_programme* f = montre_fenêtre(nom);
    if (!f)
        return nullptr;
    QWidget& w = f->feuille();
    w.activateWindow();
    if (!devient_active(&w))
        return nullptr;
    laisse_passer();
    return &w;
}

// Enter as the keyboard sends it: pressed in the focused control, released
// in the one that has the focus then.
void entrée(QWidget* w, Qt::Key clé = Qt::Key_Return)
{
    const Qt::KeyboardModifiers m = clé == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Press, w, clé, QString(QChar('\r')), m);
    if (QWidget* f = QApplication::focusWidget())
        QTest::sendKeyEvent(QTest::Release, f, clé, QString(QChar('\r')), m);
    laisse_passer();
}

// The controls Tab stops at, from the one that has the focus, once round.
std::vector<QWidget*> tour_de_tabulation(QWidget& fenêtre)
{
    std::vector<QWidget*> tour;
    QWidget* départ = QApplication::focusWidget();
    for (int i = 0; i < 300; ++i) {
        QWidget* ici = QApplication::focusWidget();
        if (!ici || ici->window() != &fenêtre || (i > 0 && ici == départ))
            break;
        tour.push_back(ici);
        QTest::keyClick(ici, Qt::Key_Tab);
    }
    return tour;
}

class clavier : public programme_ouvert {
protected:
    // The member window, opened from the main window and active.
    f_adhérents* ouvre_registre()
    {
        f->op(1)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        auto* r = dynamic_cast<f_adhérents*>(fenêtre_chargée("f_adhérents"));
        if (!r)
            return nullptr;
        r->activateWindow();
        return devient_active(r) ? r : nullptr;
    }
    // The exchange window, likewise.
    f_compta* ouvre_échanges()
    {
        f->op(4)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        auto* c = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
        if (!c)
            return nullptr;
        c->activateWindow();
        return devient_active(c) ? c : nullptr;
    }
    // An exchange of 30 from the member chosen to member 2, validated with Enter in the amount unless held.
    static void saisit_échange(f_compta* c, const QString& libellé = QStringLiteral("Cours de cuisine"), bool valide = true)
    {
        choisit_dans(c->liste_comptes_à_créditer, 2);
        if (c->bt_nouvelle->text() == QLatin1String("Nouvelle"))
            c->bt_nouvelle->click();
        for (const auto& [zone, texte] : {std::pair{c->ctt_libellé, libellé}, {c->ctt_jour_op, "12"}, {c->ctt_mois_op, "02"}, {c->ctt_an_op, "2026"}})
            zone->setText(texte);
        c->ctt_montant->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c->ctt_montant, QStringLiteral("30"));
        if (valide)
            entrée(c->ctt_montant);
    }
};

// Keys from the keyboard of the X server the program runs on.
class touches_tenues : public clavier {
protected:
    void SetUp() override
    {
        clavier::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x.ouvre())
            GTEST_SKIP() << "keys of an X server, through XTest";
        // A window manager just started may still be placing its own
        // windows: the keys go to the program once it has the focus.
        f->activateWindow();
        ASSERT_TRUE(devient_active(f));
    }
    // A step of the scenario, ms from now, in whatever event loop turns then:
    // a modal window opened by a key runs its own.
    void à(int ms, std::function<void()> étape) { QTimer::singleShot(ms, &portée, std::move(étape)); }
    // A step run as soon as the condition holds, or after ms at most (a
    // loaded machine opens a window late): the step checks what it needs.
    void quand(std::function<bool()> condition, std::function<void()> étape, int ms = 8000)
    {
        if (condition() || ms <= 0)
            return étape();
        à(20, [=, this] { quand(condition, étape, ms - 20); });
    }
    // The end of a scenario; a window a failed one left open is closed.
    bool attend(bool& fini)
    {
        à(15000, [&fini] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            fini = true;
        });
        return QTest::qWaitFor([&] { return fini; }, 20000);
    }
    // A loaded window manager may give the keyboard back, late, to the window it had before: taken again.
    static void garde_le_clavier(QWidget* w, int ms = 300)
    {
        for (int i = 0; i < 5 && (QTest::qWait(ms), QApplication::activeWindow() != w); ++i) w->activateWindow();
    }
    void tient_entrée(int ms, QWidget* w = QApplication::activeWindow())
    {
        garde_le_clavier(w);
        // A program at work reads each repeat's release before its press
        // reaches Qt's queue, and Qt does not flag it: the test keeps the
        // event loop turning.
        QTimer affairé;
        affairé.start(0);
        x.enfonce(QStringLiteral("Return"));
        QTest::qWait(ms);
        x.relâche(QStringLiteral("Return"));
        QTest::qWait(300);
    }
    QByteArray sur_disque()
    {
        attend_enregistrement_en_fond();
        return lit("trovane.sel");
    }
    // Keys typed one after the other, a finger's time apart.
    void tape(const QString& touches)
    {
        for (const QChar c : touches) {
            x.tape(c == QLatin1Char('\r') ? QStringLiteral("Return") : QString(c));
            QTest::qWait(c == QLatin1Char('\r') ? 200 : 40);
        }
    }
    // The box on the screen says that.
    static bool boîte_qui_dit(const QString& texte)
    {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return b && b->text().contains(texte);
    }
    clavier_x x;
    QObject portée;  // the scenario's steps end with the test
};

// The message boxes on the screen, answered from the keyboard; the file
// dialogs still scripted.
class boîtes_à_l_écran : public dialogues_qt {
public:
    explicit boîtes_à_l_écran(dialogues_scriptés& s) : s_(s) {}
    int message(const QString& texte, int style, const QString& titre) override
    {
        s_.messages.push_back({texte, style, titre});
        return dialogues_qt::message(texte, style, titre);
    }
    QString fichier_à_enregistrer(const QString& titre, const QString& départ, const QString& filtre) override
    {
        return s_.fichier_à_enregistrer(titre, départ, filtre);
    }

private:
    dialogues_scriptés& s_;
};

}  // namespace

// Tab in the notes of a member, the description of an offer or the address
// of a statement moves on, and types nothing into the record.
TEST_F(clavier, tab_quitte_les_champs_de_plusieurs_lignes)
{
    int champs = 0;
    for (const QString nom : {"f_adhérents", "f_base", "f_relevés_comptes"}) {
        SCOPED_TRACE(nom.toStdString());
        QWidget* w = montre_active(nom);
        ASSERT_TRUE(w);
        for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>()) {
            if (!t->isVisible() || !t->isEnabled() || t->isReadOnly())
                continue;
            ++champs;
            t->setFocus(Qt::TabFocusReason);
            const QString avant = t->toPlainText();
            QTest::keyClick(t, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), t) << t->objectName().toStdString();
            if (auto* fiche = dynamic_cast<f_adhérents*>(fenêtre_chargée(nom))) {
                EXPECT_FALSE(fiche->bt_valider->isEnabled()) << "nothing was typed";
            }
            t->setFocus(Qt::TabFocusReason);
            QTest::keyClick(t, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_NE(QApplication::focusWidget(), t) << t->objectName().toStdString();
            EXPECT_EQ(t->toPlainText(), avant) << t->objectName().toStdString();
        }
        décharge_fenêtre(nom);
        laisse_passer();
    }
    EXPECT_EQ(champs, 3);
}

// Every enabled control of the exchange window is on the Tab round, in the
// window's order, with a member debited and with an association account
// debited; Tab leaves the grid and the period fields, which Enter and Space
// step through; Enter and Space press the restore-point button.
TEST_F(clavier, la_fenêtre_des_échanges_se_parcourt_toute_au_clavier)
{
    f_compta* const c = ouvre_échanges();
    ASSERT_TRUE(c);
    const std::vector<QWidget*> ordre = {
        c->num_cpt, c->Liste_comptes, c->spin_adh, c->bt_plusieurs[0], c->num_compt_dest1,
        c->liste_comptes_à_créditer, c->ctt_per_cent, c->cb_comptes_asso, c->ctt_solde_mini, c->ctt_montant_min,
        c->ctt_montant_max, c->chk_prélever, c->ctt_montant_à_prélever, c->bt_filtres_eleves, c->bt_trier,
        c->bt_initialiser, c->bt_plusieurs[1], c->bt_nouvelle, c->ctt_jour_op, c->ctt_mois_op, c->ctt_an_op,
        c->ctt_ligne_cat, c->ctt_libellé, c->ctt_code_rubrique, c->cb_rub1, c->cb_rub2, c->cb_rub3, c->cb_kid,
        c->cb_genre, c->ctt_montant, c->bt_créditer_adh, c->bt_annul_ligne_adh, c->bt_annul_lig_asso,
        c->bt_prélever, c->bt_créditer_asso, c->bt_valider, c->vue_gg_compte, c->cb_mois, c->ctt_jour_dep,
        c->ctt_mois_dep, c->ctt_an_dep, c->ctt_jour_fin, c->ctt_mois_fin, c->ctt_an_fin, c->cb_dernières,
        c->bt_imprimer, c->bt_quitter, c->liste_comptes_asso, c->op_test_d[0], c->op_test_d[1],
        c->Bt_extraire_deux_comptes, c->bt_extraire_relevé, c->bt_extraire_offreur, c->Command1};
    const auto dans_une_liste = [c](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != c; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p))
                return true;
        return false;
    };
    const auto noms = [](const std::vector<QWidget*>& v) {
        QStringList n;
        for (const QWidget* w : v)
            n << w->objectName();
        return n.join(QLatin1Char(' ')).toStdString();
    };
    std::vector<QWidget*> attendu;
    for (const int débité : {2, 9995}) {
        SCOPED_TRACE(débité);
        choisit_dans(c->Liste_comptes, débité);
        c->op_test_d[0]->click();  // the period by dates: its month and its fields
        laisse_passer();
        // The stops: the controls that can take the focus, an option group's
        // chosen option for the group.
        attendu.clear();
        for (QWidget* w : ordre)
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                (!qobject_cast<QRadioButton*>(w) || static_cast<QRadioButton*>(w)->isChecked()))
                attendu.push_back(w);
        for (QWidget* w : c->findChildren<QWidget*>()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !dans_une_liste(w) &&
                !w->focusProxy() && !qobject_cast<QRadioButton*>(w)) {
                EXPECT_NE(std::find(ordre.begin(), ordre.end(), w), ordre.end()) << w->objectName().toStdString();
            }
        }
        ASSERT_GE(attendu.size(), 30u);
        c->num_cpt->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(noms(tour_de_tabulation(*c)), noms(attendu));
        // Shift+Tab goes back the same way.
        c->Command1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c->Command1, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *(attendu.end() - 2));
    }

    // Enter and Space step through the period fields, Tab goes on.
    c->ctt_jour_dep->setFocus(Qt::TabFocusReason);
    entrée(c->ctt_jour_dep);
    EXPECT_EQ(QApplication::focusWidget(), c->ctt_mois_dep);
    QTest::keyClick(c->ctt_mois_dep, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), c->ctt_an_dep);
    c->ctt_an_fin->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c->ctt_an_fin, Qt::Key_Tab);
    const auto fin = std::find(attendu.begin(), attendu.end(), c->ctt_an_fin);
    ASSERT_NE(fin, attendu.end());
    EXPECT_EQ(QApplication::focusWidget(), *(fin + 1));

    // Enter and Space on the restore-point button each set a restore point.
    for (const Qt::Key clé : {Qt::Key_Return, Qt::Key_Space}) {
        boîtes.messages.clear();
        c->Command1->setFocus(Qt::TabFocusReason);
        if (clé == Qt::Key_Return)
            entrée(c->Command1);
        else
            QTest::keyClick(c->Command1, clé);
        EXPECT_TRUE(boîtes.textes().join(' ').contains("Votre demande a bien été enregistrée")) << clé;
    }
}

// Enter on a focused button presses it, in the main window, the register
// and the exchange window alike; Enter in a field of the register moves to
// the next one, and the same key does not press the button it lands on.
TEST_F(clavier, entrée_presse_le_bouton_qui_a_le_focus)
{
    f->activateWindow();
    ASSERT_TRUE(devient_active(f));
    f->op(1)->setFocus(Qt::TabFocusReason);
    entrée(f->op(1));
    EXPECT_EQ(données.mode_grille, "adhérents");
    f->op(4)->setFocus(Qt::TabFocusReason);
    entrée(f->op(4), Qt::Key_Enter);
    EXPECT_EQ(données.mode_grille, "comptes");

    // An exchange: the amount and Enter, then Enter on "créditer".
    f->Bt_appel_feuilles->setFocus(Qt::TabFocusReason);
    entrée(f->Bt_appel_feuilles);
    auto* c = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
    ASSERT_TRUE(c);
    c->activateWindow();
    ASSERT_TRUE(devient_active(c));
    choisit_dans(c->Liste_comptes, 1);
    choisit_dans(c->liste_comptes_à_créditer, 2);
    if (c->bt_nouvelle->text() == QLatin1String("Nouvelle")) {
        c->bt_nouvelle->setFocus(Qt::TabFocusReason);
        entrée(c->bt_nouvelle);
    }
    EXPECT_EQ(c->bt_nouvelle->text(), "Annuler");
    c->ctt_libellé->setText(QStringLiteral("Cours de cuisine"));
    c->ctt_jour_op->setText(QStringLiteral("12"));
    c->ctt_mois_op->setText(QStringLiteral("02"));
    c->ctt_an_op->setText(QStringLiteral("2026"));
    c->ctt_montant->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(c->ctt_montant, QStringLiteral("30"));
    const int lignes = données.nombre_lignes_compte;
    entrée(c->ctt_montant);
    ASSERT_EQ(QApplication::focusWidget(), c->bt_créditer_adh) << boîtes.textes().join(" | ").toStdString();
    EXPECT_EQ(données.nombre_lignes_compte, lignes) << "validated, not yet recorded";
    entrée(c->bt_créditer_adh);
    EXPECT_GE(données.nombre_lignes_compte, lignes + 2);
    c->bt_quitter->setFocus(Qt::TabFocusReason);
    entrée(c->bt_quitter);
    EXPECT_EQ(fenêtre_chargée("f_compta"), nullptr);

    // The register: Enter in the e-mail field moves to "parcourir...",
    // which the same key does not press; the next Enter does.
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->bt_nouvelle->setFocus(Qt::TabFocusReason);
    entrée(r->bt_nouvelle);
    EXPECT_FALSE(r->bt_nouvelle->isEnabled()) << "a new member is started";
    r->ctt_e_mail->setFocus(Qt::TabFocusReason);
    entrée(r->ctt_e_mail);
    EXPECT_EQ(QApplication::focusWidget(), r->bt_parcourir);
    EXPECT_TRUE(boîtes.invites.isEmpty()) << boîtes.invites.join(" | ").toStdString();
    entrée(r->bt_parcourir);
    EXPECT_EQ(boîtes.invites.size(), 1) << "the picture is asked for once";
}

// "Valider" pressed with Enter disables itself: the focus it leaves goes to
// no other button, so that a second Enter deletes nobody.
TEST_F(clavier, le_bouton_qui_se_désactive_ne_passe_pas_entrée_à_un_autre)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_comm->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(r->ctt_comm, QStringLiteral("Vient le jeudi"));
    ASSERT_TRUE(r->bt_valider->isEnabled());
    const QString statut = r->bt_supprimer->text();
    r->bt_valider->setFocus(Qt::TabFocusReason);
    entrée(r->bt_valider);
    EXPECT_FALSE(r->bt_valider->isEnabled());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    if (QWidget* ici = QApplication::focusWidget())
        entrée(ici);
    EXPECT_EQ(r->bt_supprimer->text(), statut) << "nobody deleted";
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
}

// Enter held down on the keyboard, repeated by the X server: in the amount
// of an exchange it validates the entry and stops on "créditer" without
// posting; on "Supprimer" it deletes the member once.
TEST_F(touches_tenues, entrée_tenue_agit_une_fois)
{
    f_compta* const c = ouvre_échanges();
    ASSERT_TRUE(c);
    choisit_dans(c->Liste_comptes, 1);
    saisit_échange(c, QStringLiteral("Cours de cuisine"), false);
    int crédits = 0;
    QObject::connect(c->bt_créditer_adh, &QAbstractButton::clicked, [&] { ++crédits; });
    const int lignes = données.nombre_lignes_compte;
    const QByteArray avant = sur_disque();
    tient_entrée(1500);
    EXPECT_EQ(QApplication::focusWidget(), c->bt_créditer_adh) << boîtes.textes().join(" | ").toStdString();
    EXPECT_EQ(crédits, 0);
    EXPECT_EQ(données.nombre_lignes_compte, lignes);
    EXPECT_TRUE(sur_disque() == avant) << "nothing posted";
    boîtes.réponses = {rép_non};  // the exchange validated, named at closing, is left unrecorded
    décharge_fenêtre("f_compta");
    laisse_passer();

    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    const int n = r->numéro_affiché();
    ASSERT_GE(n, 1);
    ASSERT_EQ(r->bt_supprimer->text(), "Supprimer");
    int suppressions = 0;
    QObject::connect(r->bt_supprimer, &QAbstractButton::clicked, [&] { ++suppressions; });
    r->bt_supprimer->setFocus(Qt::TabFocusReason);
    tient_entrée(1500);
    EXPECT_EQ(suppressions, 1);
    EXPECT_EQ(r->bt_supprimer->text(), "Restaurer");
    r->bt_valider->click();
    auto lues = std::make_unique<données_sel>();
    lit_données(sur_disque(), *lues);
    EXPECT_EQ(lues->table_adhérents[static_cast<std::size_t>(n)].additif, 2) << "deleted, and no more";
}

// A window opened by a key still down takes nothing of it, and Enter in a
// field or a list of a dialog starts nothing: "Archiver" chosen in the menu
// with Enter held, then Enter tapped three times in the archiving window,
// archives nothing; Enter on the first option of the settings window, or in
// the name of the local unit, does not open the logo's file chooser.
TEST_F(touches_tenues, une_fenêtre_ouverte_sous_la_touche_ne_la_prend_pas)
{
    QDir().mkpath(chemin("archives"));
    boîtes.fichiers = {chemin("archives/arch.sel"), chemin("logo.png")};
    const QByteArray avant = sur_disque();
    f->activateWindow();
    ASSERT_TRUE(devient_active(f));
    bool archiver = false, ouverte = false, fini = false;
    // "Archiver" highlighted in the menu that Alt+F opened, then Enter held.
    // A loaded window manager may take the focus back and close the menu as
    // it opens: it is opened again then.
    const auto menu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    std::function<void(int)> ouvre_menu = [&](int essais) {
        x.enfonce(QStringLiteral("Alt_L"));
        x.tape(QStringLiteral("f"));
        x.relâche(QStringLiteral("Alt_L"));
        quand(menu, [&, essais] {
            if (menu())
                menu()->setActiveAction(f->menu(QStringLiteral("archi")));
            à(100, [&, essais] {
                archiver = menu() && menu()->activeAction() == f->menu(QStringLiteral("archi"));
                if (!archiver && essais > 1) {
                    if (menu())
                        menu()->close();
                    à(300, [&, essais] { ouvre_menu(essais - 1); });
                    return;
                }
                if (archiver)
                    x.enfonce(QStringLiteral("Return"));
                else if (menu())
                    menu()->close();
                à(1500, [&] { x.relâche(QStringLiteral("Return")); });
                for (int t : {1900, 2100, 2300})
                    à(t, [&] { x.tape(QStringLiteral("Return")); });
                à(2800, [&] {
                    auto* a = dynamic_cast<f_archivage*>(fenêtre_chargée(noms_fenêtres::archivage));
                    ouverte = a && a->isVisible();
                    if (ouverte)
                        a->bt_quitter->click();
                    fini = true;
                });
            });
        });
    };
    ouvre_menu(3);
    ASSERT_TRUE(attend(fini));
    ASSERT_TRUE(archiver) << "Alt+F opens the menu";
    EXPECT_TRUE(ouverte);
    EXPECT_TRUE(boîtes.invites.isEmpty()) << boîtes.invites.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(chemin("archives/arch.sel")));
    EXPECT_TRUE(sur_disque() == avant) << "nothing archived";

    fini = false;
    int parcourus = 0;
    à(0, [&] { f->menu(QStringLiteral("paramètres"))->trigger(); });
    à(300, [&] {
        auto* o = dynamic_cast<f_options*>(fenêtre_chargée(noms_fenêtres::options));
        if (!o || !devient_active(o))
            return;
        QObject::connect(o->bt_parcourir, &QAbstractButton::clicked, [&] { ++parcourus; });
        x.tape(QStringLiteral("Return"));
        à(300, [&, o] {
            o->ctt_nom_monnaie_locale->setFocus(Qt::TabFocusReason);
            x.tape(QStringLiteral("a"));
            x.tape(QStringLiteral("Return"));
        });
        à(800, [&, o] {
            ouverte = o->isVisible();
            o->bt_annuler->click();
            fini = true;
        });
    });
    ASSERT_TRUE(attend(fini));
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(parcourus, 0);
    EXPECT_TRUE(boîtes.invites.isEmpty()) << boîtes.invites.join(" | ").toStdString();
}

// Each window opened from the main window with Enter, and a number typed at
// once: it replaces the number the window shows, and Enter chooses that
// member, account or code (12 chooses member 12, not 112). Left for the main
// window and come back to, the window's number is selected whole again.
TEST_F(touches_tenues, le_numéro_tapé_à_l_ouverture_remplace_celui_affiché)
{
    // A member of two different digits that the exchange window lists.
    int membre = 10;
    while (données.table_adhérents[membre].additif >= 2 || membre % 11 == 0)
        ++membre;
    const QString n = QString::number(membre);
    // Modes: members, offers...; typed ahead, the first digit reaches the
    // program, held busy, before the window opens.
    const std::tuple<int, QString, bool> cas[] = {{1, n, true}, {0, n, true}, {4, n, false}, {1, n, false},
                                                  {0, n, false}, {2, "320", false}, {4, n, true}};
    for (const auto& [mode, tapé, en_avance] : cas) {
        SCOPED_TRACE(mode);
        f->op(mode)->click();
        // A loaded window manager may take the keyboard away as the keys go:
        // typed again, and at last a click opens the window.
        const auto ouverte = [&] { return fenêtres_chargées().size() > 1; };
        for (int essai = 0; essai < 3 && !ouverte(); ++essai) {
            f->activateWindow();
            ASSERT_TRUE(devient_active(f));
            f->Bt_appel_feuilles->setFocus(Qt::TabFocusReason);
            x.tape(QStringLiteral("Return"));
            if (en_avance) {
                QThread::msleep(150);
                x.tape(tapé.left(1));
            }
            if (QTest::qWaitFor(ouverte, 3000))
                break;
        }
        if (!ouverte())
            f->Bt_appel_feuilles->click();
        ASSERT_TRUE(QTest::qWaitFor(ouverte));
        QWidget* w = &fenêtres_chargées().back()->feuille();
        if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == w; }, 2000))
            w->activateWindow();
        ASSERT_TRUE(devient_active(w));
        auto* const champ = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(champ);
        const QString montré = champ->text();
        tape(tapé.mid(en_avance ? 1 : 0) + QStringLiteral("\r"));
        EXPECT_EQ(champ->text(), tapé) << montré.toStdString() << " | " << boîtes.textes().join(" | ").toStdString();
        if (auto* c = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta")); c && en_avance) {
            // An exchange from the member typed, read back once the window has closed.
            saisit_échange(c);
            c->bt_créditer_adh->click();
        }
        if (QApplication::focusWidget() == champ) {
            x.tape(QStringLiteral("End"));
            QTest::qWait(100);
            f->activateWindow();
            ASSERT_TRUE(devient_active(f));
            w->activateWindow();
            ASSERT_TRUE(devient_active(w));
            EXPECT_EQ(champ->selectedText(), champ->text());
        }
        décharge_fenêtre(w->objectName());
        laisse_passer();
    }
    EXPECT_EQ(compte_courant, membre);
    auto lues = std::make_unique<données_sel>();
    lit_données(sur_disque(), *lues);
    const auto& l = lues->table_lignes_compte;
    EXPECT_TRUE(std::any_of(l.begin(), l.begin() + lues->nombre_lignes_compte + 1, [&](const auto& ligne) {
        return ligne.description == "Cours de cuisine" && ligne.compte == membre && ligne.partenaire == 2;
    }));
}

// In the archiving window, a box answered with Escape held down closes,
// and the key's repeats leave the window under it open; the archiving done
// with Enter on "Appliquer" opens its end box while the key is still down,
// so that the program never sees the release: the next Enter answers the box.
TEST_F(touches_tenues, une_touche_relâchée_hors_de_vue_agit_encore)
{
    boîtes_à_l_écran écran(boîtes);
    installe_dialogues(&écran);
    QDir().mkpath(chemin("archives"));
    boîtes.fichiers = {chemin("archives/arch.sel")};
    const QByteArray avant = sur_disque();
    QPointer<f_archivage> a;
    bool cochée = true, répondue = false, fini = false;
    const auto active = [&] {
        a = dynamic_cast<f_archivage*>(fenêtre_chargée(noms_fenêtres::archivage));
        return a && QApplication::activeWindow() == a;
    };
    const QString fin = QStringLiteral("L'archivage est terminé");
    à(0, [&] { f->menu(QStringLiteral("archi"))->trigger(); });
    quand(active, [&] {
        // No association account to debit: ticking the balances is refused.
        if (a)
            a->Chk_soldes->setFocus(Qt::TabFocusReason);
        x.tape(QStringLiteral("space"));
        quand([&] { return boîte_qui_dit(message_pas_de_compte_débité); }, [&] {
            x.enfonce(QStringLiteral("Escape"));
            à(1000, [&] { x.relâche(QStringLiteral("Escape")); });
            à(1300, [&] {
                // Back to the window under the box, as a window manager gives it.
                if (a)
                    a->activateWindow();
                quand(active, [&] {
                    if (!a) {
                        fini = true;
                        return;
                    }
                    cochée = a->Chk_soldes->isChecked();
                    a->bt_appliquer->setFocus(Qt::TabFocusReason);
                    x.tape(QStringLiteral("Return"));
                    quand([&] { return boîte_qui_dit(fin); }, [&] {
                        x.tape(QStringLiteral("Return"));
                        quand([] { return !QApplication::activeModalWidget(); }, [&] {
                            répondue = !QApplication::activeModalWidget();
                            fini = true;
                        }, 2000);
                    });
                });
            });
        });
    });
    ASSERT_TRUE(attend(fini));
    EXPECT_FALSE(cochée) << "the archiving window stays open, its balances unticked";
    EXPECT_TRUE(boîtes.textes().join(' ').contains(fin)) << boîtes.textes().join(" | ").toStdString();
    EXPECT_TRUE(répondue);
    EXPECT_TRUE(QFile::exists(chemin("archives/arch.sel")));
    EXPECT_FALSE(sur_disque() == avant) << "archived";
}

// Alt+O held on "Voulez-vous valider la modification?" answers "Oui" once:
// its repeats neither answer the question that follows, on the data file that
// another program rewrote ("Non" by default), nor open the Options menu.
TEST_F(touches_tenues, une_lettre_soulignée_tenue_agit_une_fois)
{
    boîtes_à_l_écran écran(boîtes);
    installe_dialogues(&écran);
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_comm->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(r->ctt_comm, QStringLiteral("Vient le jeudi"));
    const QByteArray autre = sur_disque() + "\r\n";
    écrit("autre.sel", autre);
    ASSERT_TRUE(QFile::remove(chemin("trovane.sel")) && QFile::rename(chemin("autre.sel"), chemin("trovane.sel")));
    bool menu = true, fini = false;
    à(0, [r] { r->close(); });
    quand([] { return boîte_qui_dit(QStringLiteral("valider la modification")); }, [&] {
        x.enfonce(QStringLiteral("Alt_L"));
        x.enfonce(QStringLiteral("o"));
        à(1500, [&] {
            x.relâche(QStringLiteral("o"));
            x.relâche(QStringLiteral("Alt_L"));
            à(300, [&] {
                menu = QApplication::activePopupWidget();
                x.tape(QStringLiteral("Escape"));  // "Non" to the second question
                quand([] { return !QApplication::activeModalWidget(); }, [&] { fini = true; }, 3000);
            });
        });
    });
    ASSERT_TRUE(attend(fini));
    installe_dialogues(&boîtes);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(boîtes.textes().join(' ').contains("modifié par un autre programme"))
        << boîtes.textes().join(" | ").toStdString();
    EXPECT_TRUE(lit("trovane.sel") == autre) << "the other program's file is kept";
}

// Keys typed at once reach the window they were typed for, an input box whole ('*': Insert), never the print-abort
// box; a window its opener or the window manager brings forward in any way takes a number typed at once as at its opening; a print button is
// done with a second Enter; a click read as an input box opens does not close the window under it.
TEST_F(touches_tenues, les_touches_d_avance_vont_où_elles_ont_été_tapées)
{
    std::optional<file_cups> file;  // through the print system, once the rows printing to a file are done
    struct clic_à_l_ouverture : QObject {  // on "Retour", as an input box opens
        QPointer<QWidget> b;
        bool eventFilter(QObject* o, QEvent* e) override {
            for (const auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                if (e->type() == QEvent::Show && qobject_cast<QInputDialog*>(o) && b)
                    QCoreApplication::postEvent(b, new QMouseEvent(t, QPointF(4, 4), b->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton, {}));
            return false; }
    } clic;
    QPointer<f_adhérents> gardé;
    boîtes_à_l_écran écran(boîtes);
    installe_dialogues(&écran);
    f_adhérents* r = nullptr;
    surface_enregistrée papier;
    std::size_t vue = 0;  // the box seen active; the documents printed
    const auto c = [] { return dynamic_cast<f_compta*>(fenêtre_chargée("f_compta")); };
    const auto principale = [this](int mode) { return f->op(mode)->click(), f->activateWindow(), devient_active(f), f->Bt_appel_feuilles; };
    std::vector<std::tuple<const char*, std::function<QWidget*()>, std::function<bool()>>> cas = {
        {"\r15\r", [&] { return (r = ouvre_registre())->bt_offres_demandes; },
         [] { auto* b = dynamic_cast<f_base*>(fenêtre_chargée(noms_fenêtres::base)); return b && b->num_adhérent->text() == "15"; }},
        {"\r12\r", [&] { return décharge_fenêtre(noms_fenêtres::base), principale(1); }, [&] { return r->numéro_affiché() == 12; }},
        {"*jardinage\r", [&] { return r->cb_qual->setCurrentIndex(1), Q_EMIT r->cb_qual->activated(1), r->cb_qual; },
         [&] { return r->cb_qual->itemText(1) == "jardinage" && (r->bt_valider->click(), sur_disque().contains("jardinage")); }},
        {"\r\r", [&] { auto* v = dynamic_cast<fenêtre_rapport*>(montre_active(noms_fenêtres::relevés));
                         return v->papier_essai = &papier, v->findChild<QWidget*>("bt_imprimer_tous"); },
         [&] { return !papier.documents().empty() && !arrêt_demandé; }},
        {"\r", [&] { return ouvre_échanges()->showMinimized(), QTest::qWait(500), principale(4); },
         [] { return QApplication::activeWindow() == &fenêtre_chargée("f_compta")->feuille(); }},
        // Its debited member deleted meanwhile, the box it opens as it comes back takes the keyboard; the number typed
        // does not follow its answer. Printed to a PDF not named yet, the printer's box is not answered by a second Enter.
        {"\r12\r", [&] { int m = (vue = 0) + 3; while (données.table_adhérents[m].additif >= 2) ++m;
                         choisit_dans(c()->Liste_comptes, m), données.table_adhérents[m].additif = 2, données.table_adhérents[m].der_solde = {};
                         quand([] { return boîte_qui_dit("Le registre a changé"); }, [&] { (vue = boîte_qui_dit("Le registre")) && QApplication::activeModalWidget()->close(); }, 5000);
                         return c()->showMinimized(), QTest::qWait(500), principale(4); }, [&] { return vue && (QTest::qWait(1000), c()->num_cpt->text().isEmpty()); }},
        // A number refused by the box its Enter raises: the digit typed after it does not follow the box's answer.
        {"\r4444\r7", [&] { quand([] { return boîte_qui_dit("4444"); }, [&] { vue = boîte_qui_dit("4444"), QApplication::activeModalWidget()->close(); });
                            return décharge_fenêtre("f_compta"), principale(4); }, [&] { return vue && (QTest::qWait(1000), c()->num_cpt->text() != "7"); }},
        {"\r\r", [&] { imprimante().setOutputFormat(QPrinter::PdfFormat), imprimante().setOutputFileName({}), vue = 0, dynamic_cast<fenêtre_rapport&>(*montre_active(noms_fenêtres::relevés)).papier_essai = nullptr;
                       quand([] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->inherits("QPrintDialog"); }, [&] { à(1500, [&] {
                           (vue = QApplication::activeModalWidget()->inherits("QPrintDialog")) && QApplication::activeModalWidget()->close(); }); });
                       return fenêtre_chargée(noms_fenêtres::relevés)->feuille().findChild<QWidget*>("bt_imprimer_tous"); }, [&] { return vue; }},
        {"*potager\r", [&] { gardé = r = ouvre_registre(), clic.b = r->bt_quitter, qApp->installEventFilter(&clic), r->cb_qual->setCurrentIndex(1), Q_EMIT r->cb_qual->activated(1);
                              return r->cb_qual; }, [&] { return gardé && gardé->isVisible() && gardé->cb_qual->itemText(1) == "potager" && (gardé->bt_valider->click(), true); }}};
    const std::pair<QString, std::function<QWidget*()>> ouvreurs[] = {{noms_fenêtres::base, [&] { return principale(0); }},
        {noms_fenêtres::adhérents, [&] { return principale(1); }}, {"f_compta", [&] { return principale(4); }},
        {noms_fenêtres::états, [&] { return principale(4), f->bt_imprimer; }}, {noms_fenêtres::relevés, [&] { return principale(4), f->bt_imprim_2; }},
        {noms_fenêtres::relevés, [&] { return principale(1), f->bt_imprim_2; }}, {noms_fenêtres::relevés, [&] { return principale(0), f->bt_imprimer; }},
        {noms_fenêtres::base, [&] { return ouvre_registre()->bt_offres_demandes; }},  // hiding itself
        {noms_fenêtres::adhérents, [&] { return dynamic_cast<f_base&>(*montre_active(noms_fenêtres::base)).bt_ajout_suppr_adh; }},
        {noms_fenêtres::relevés, [&] { return dynamic_cast<f_base&>(*montre_active(noms_fenêtres::base)).bt_imprimer; }},
        {noms_fenêtres::rubriques, [&] { return principale(2); }},
        {noms_fenêtres::base, [&] { return principale(0), f->bt_imprim_2->click(), f->activateWindow(), devient_active(f), f->Bt_appel_feuilles; }}};  // the catalogue's mode
    // The record changed, or the city only gone through, before "offres-demandes...": stored, the offers open on the
    // member typed, and the register comes back with its number free.
    for (const bool ville : {false, true})
        cas.emplace_back("\r15\r", [&, ville] { r = ouvre_registre(), vue = r->numéro_affiché(), ville ? r->cb_ville->setFocus(Qt::TabFocusReason) : (r->ctt_comm->setFocus(), QTest::keyClicks(r->ctt_comm, "Vient le mardi"));
                                        return laisse_passer(), r->bt_offres_demandes; }, [&, ville] { auto* b = dynamic_cast<f_base*>(fenêtre_chargée(noms_fenêtres::base)); auto lues = std::make_unique<données_sel>();
            return b && b->num_adhérent->text() == "15" && (b->bt_ajout_suppr_adh->click(), laisse_passer(), r->isVisible() && r->num_adhérent->isEnabled()) && !boîtes.textes().join(' ').contains("Validez")
                && (ville || (lit_données(sur_disque(), *lues), lues->table_adhérents[vue].commentaire.contains("mardi"))); });
    const auto numéro = [](QWidget* w) { auto* a = dynamic_cast<f_adhérents*>(w);
        return a ? a->num_adhérent : w->findChild<QLineEdit*>(w->objectName() == "f_base" ? "num_adhérent" : w->objectName() == "f_rubriques" ? "ctt_code_rubrique" : "num_cpt"); };
    QPointer<QWidget> cible; const bool gestionnaire = qEnvironmentVariableIsSet("GESTIONNAIRE_FENETRES");  // the window brought back by a taskbar ('^'), Alt+Tab ('\t')
    for (const int tour : {0, 1})  // never opened; used and then hidden, left behind, minimised; then by the manager: Alt+Tab, taskbar, restored
      for (QStringList vus; const auto& [nom, ouvreur] : ouvreurs)
        for (int façon = 4 * tour, fin = !tour ? 4 : gestionnaire && (vus << nom).count(nom) == 1 ? 7 : 4; façon < fin; ++façon)
            cas.emplace_back(nom == noms_fenêtres::rubriques ? (façon < 4 ? "\r320\r" : façon == 4 ? "\t320\r" : "^320\r") : façon < 4 ? "\r12\r" : façon == 4 ? "\t12\r" : "^12\r", [&, nom, ouvreur, façon] { adhérent_courant = compte_courant = 5; QWidget* w = façon ? montre_active(nom) : (décharge_fenêtre(nom), QTest::qWait(300), nullptr);
                if (QLineEdit* n = w ? numéro(w) : nullptr)  // member 5 shown, the field as the user left it
                    n->setFocus(Qt::TabFocusReason), n->setText(nom == noms_fenêtres::rubriques ? "210" : "5"), QTest::keyClick(n, Qt::Key_Return), n->clearFocus(), n->setFocus(Qt::TabFocusReason), n->end(false), laisse_passer();
                w && façon == 1 ? w->hide() : w && (façon == 3 || façon == 6) ? (w->showMinimized(), QTest::qWait(300)) : void();
                return façon < 4 ? ouvreur() : (cible = w, f->activateWindow(), devient_active(f), f->Bt_appel_feuilles); },
                [&, nom, façon, rang = cas.size()] { QWidget* w = QApplication::activeWindow(); auto* a = dynamic_cast<f_adhérents*>(w); auto* c = dynamic_cast<f_compta*>(w);
                if (!w || w->objectName() != nom || (nom == noms_fenêtres::états || nom == noms_fenêtres::relevés  // the statements open on the account's kind
                        ? (façon < 4 ? numéro(w)->text().endsWith("12") : numéro(w)->text() != "12") : nom == noms_fenêtres::rubriques ? numéro(w)->text() != "320" || dynamic_cast<f_rubriques*>(w)->ctt_sous_rubrique->text() != "Sous-rubrique 3.2"
                        : numéro(w)->text() != "12" || (c ? compte_courant : adhérent_courant) != 12)) return false;
                const QString marque = QStringLiteral("rang %1").arg(rang); auto lues = std::make_unique<données_sel>(); const auto& l = lues->table_lignes_compte;
                a ? (a->ctt_comm->setFocus(), a->ctt_comm->selectAll(), QTest::keyClicks(a->ctt_comm, marque), a->bt_valider->click()) : c ? (saisit_échange(c, marque), c->bt_créditer_adh->click(), (void)décharge_fenêtre("f_compta")) : void();
                if (a || c)  // read back: the edit on member 12's record, the exchange from his account
                    lit_données(sur_disque(), *lues);
                return a ? lues->table_adhérents[12].commentaire == marque : !c || std::any_of(l.begin(), l.begin() + lues->nombre_lignes_compte + 1, [&](const auto& e) { return e.description == marque && e.compte == 12; }); });
    // Every print button and menu entry (pressed from a button standing for it in its window) is done with a second Enter.
    QPointer<QPushButton> entrée;
    const auto par = [&](QWidget* w, std::function<void()> f) { delete entrée; entrée = new QPushButton(w->window()), QObject::connect(entrée, &QPushButton::clicked, f); return entrée->show(), entrée.data(); };
    const auto rapport = [](const QString& nom) { auto* v = dynamic_cast<fenêtre_rapport*>(montre_active(nom)); return v->papier_essai = nullptr, v; };
    const auto stats = [] { return dynamic_cast<f_statistiques*>(montre_active(noms_fenêtres::statistiques)); };
    const auto impr = [] { return dynamic_cast<f_impression*>(montre_active(noms_fenêtres::impression)); };
    // An exchange validated, not credited, its window brought back by "Opérations" (Alt+Tab), a number typed at once: "créditer" waits, records it.
    for (const char* touches : {"\r12", "\t12"})
        if (*touches == '\r' || gestionnaire)
            cas.emplace_back(touches, [&, touches, rang = cas.size()] { auto* e = ouvre_échanges(); choisit_dans(e->Liste_comptes, 5), saisit_échange(e, QStringLiteral("validé %1").arg(rang)), cible = e;
                    return *touches == '\t' ? e->num_cpt->setFocus(Qt::TabFocusReason) : void(), principale(4); },  // left from its number
                [&, rang = cas.size()] { auto lues = std::make_unique<données_sel>(); const auto& l = lues->table_lignes_compte;
                    return QApplication::activeWindow() == c() && QApplication::focusWidget() == c()->bt_créditer_adh && (c()->bt_créditer_adh->click(), décharge_fenêtre("f_compta"), lit_données(sur_disque(), *lues), true)
                        && std::any_of(l.begin(), l.begin() + lues->nombre_lignes_compte + 1, [&](const auto& e) { return e.description == QStringLiteral("validé %1").arg(rang) && e.compte == 5; }); });
    // "Imprimer toute la liste" to a PDF: the window is given back once the file is written.
    bool suspendue = false, rendue_avant = false; QTimer veille;
    cas.emplace_back("\r", [&] { imprimante().setOutputFormat(QPrinter::PdfFormat), imprimante().setOutputFileName(chemin("tous.pdf")); auto* v = rapport(noms_fenêtres::relevés);
        QObject::connect(&veille, &QTimer::timeout, v, [&, v] { suspendue = suspendue || !v->isEnabled(); rendue_avant = rendue_avant || (suspendue && v->isEnabled() && !QFile::exists(chemin("tous.pdf"))); });
        return veille.start(2), v->findChild<QWidget*>("bt_imprimer_tous"); }, [&] { return suspendue && QFile::exists(chemin("tous.pdf")) && fenêtre_chargée(noms_fenêtres::relevés)->feuille().isEnabled() && (veille.stop(), !rendue_avant); });
    for (const auto& bouton : std::vector<std::function<QWidget*()>>{[&] { return ouvre_échanges()->bt_imprimer; },
             [&] { return rapport(noms_fenêtres::états)->findChild<QWidget*>("bt_imprimer"); }, [&] { return rapport(noms_fenêtres::relevés)->findChild<QWidget*>("bt_imprimer"); },
             [&] { return par(ouvre_échanges(), [&] { c()->ed_Click(2); }); }, [&] { auto* v = rapport(noms_fenêtres::états); return par(v, [v] { v->cpt_Click(3); }); },
             [&] { return par(principale(0), [&] { f->menu("Imprimer_la_grille")->trigger(); }); }, [&] { return par(principale(0), [] { gg().setRow(1), m_cat_Click(12); }); },
             [&] { auto* s = stats(); return par(s, [s] { s->gr_Click(3); }); }, [&] { auto* s = stats(); return par(s, [s] { s->graph_Click(1); }); },
             [&] { auto* i = impr(); return par(i, [i] { i->gr_Click(2); }); }, [&] { return impr()->findChild<QWidget*>("bt_imprimer"); }})
        cas.emplace_back("\r\r", [&, bouton] { if (!file) cups_prive(), file.emplace(QStringLiteral("clavier"));
                                                 return vers_file(imprimante(), file->nom), imprimante().setPageOrientation(QPageLayout::Landscape), vue = file->titres().size(), bouton(); },
                         [&] { return std::size_t(file->titres().size()) == vue + 1 && (QTest::qWait(2000), file->attend_fin() && std::size_t(file->titres().size()) == vue + 1); });
    // Closed from their frames as the statements print, "J'imprime" stops the run, their window closes once it is done.
    cas.emplace_back("\r", [&] { à(300, [&] { for (QWidget* w : {&fenêtre_chargée(noms_fenêtres::relevés)->feuille(), static_cast<QWidget*>(&imprime::instance())}) x.ferme(w->winId()); }), vue = file->titres().size();
        return rapport(noms_fenêtres::relevés)->findChild<QWidget*>("bt_imprimer_tous"); }, [&] { return std::size_t(file->titres().size()) > vue && f->isVisible() && !(fenêtre_chargée(noms_fenêtres::relevés) && fenêtre_chargée(noms_fenêtres::relevés)->feuille().isVisible()) && boîtes.textes().join(' ').contains("interrompu"); });
    // A first name half typed, its window brought back by a taskbar or Alt+Tab: what is typed next completes it.
    for (const char* touches : {"^ie", "\tie"})
        if (gestionnaire) cas.emplace_back(touches, [&] { r = ouvre_registre(), r->bt_nouvelle->click(), laisse_passer(), r->num_adhérent->setFocus(Qt::TabFocusReason), QTest::keyClick(r->num_adhérent, Qt::Key_Return);
            return QTest::keyClicks(r->ctt_prénom, "mar"), cible = r, f->activateWindow(), devient_active(f), f->Bt_appel_feuilles; }, [&] { return r->ctt_prénom->text() == "Marie" && (décharge_fenêtre(noms_fenêtres::adhérents), true); });
    for (int rang = 0; const auto& [touches, prépare, vérifie] : cas) {
        QObject ligne;  // the row's own end, a box its preparation raised closed too
        QTimer::singleShot(6000, &ligne, [] { QApplication::activeModalWidget() && QApplication::activeModalWidget()->close(); });
        QWidget* départ = prépare();
        départ->setFocus(Qt::TabFocusReason), garde_le_clavier(départ->window(), 200);
        for (const QChar c : QString::fromLatin1(touches)) {
            for (int tab = 0; c == '\t' && tab < 8 && QApplication::activeWindow() != cible; ++tab)  // a manager cycling in its own order: Alt+Tab again
                x.enfonce(QStringLiteral("Alt_L")), x.tape(QStringLiteral("Tab")), QThread::msleep(100), x.relâche(QStringLiteral("Alt_L")), (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == cible; }, 1000);
            c == '\t' ? void() : c == '^' ? (x.active(cible->winId()), (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == cible; }, 3000)) : x.tape(c == '\r' ? QStringLiteral("Return") : c == '*' ? QStringLiteral("Insert") : QString(c));
            c == '\t' || c == '^' ? QTest::qWait(100) : QThread::msleep(30);  // as the user sees the window come back
        }
        EXPECT_TRUE(QTest::qWaitFor(vérifie, 8000)) << rang << ' ' << QByteArray(touches).replace('\r', '~').constData() << boîtes.textes().join(" | ").toStdString()
            << " | " << (QApplication::focusWidget() ? QApplication::focusWidget()->window()->objectName().toStdString() : "");
        ++rang;
    }
    installe_dialogues(&boîtes);
}

// Space held on Delvorn's "Désinstaller tout", Enter still down as Quastel starts: the key's repeats answer neither
// question and the folder keeps its files; a short press answers, and they go. Alt+F4 held closes one box, in Trovane too.
TEST_F(touches_tenues, les_désinstallateurs_ne_prennent_pas_la_touche_tenue)
{
    QTemporaryDir d;
    const QString P = d.filePath("Trovane"), archive = P + "/archives/trovane_2025.sel";
    for (const auto& [programme, titre, tenue] : {std::tuple{"delvorn", "Désinstaller Trovane", true}, {"quastel", "Quastel", true},
                                                  {"delvorn", "Désinstaller Trovane", false}, {"quastel", "Quastel", false}}) {
        SCOPED_TRACE(programme);
        for (const QString& n : {P + "/trovane.sel", archive})
            QDir().mkpath(QFileInfo(n).path()), QFile(n).open(QIODevice::WriteOnly);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TROVANE_HOME", P), env.insert("XDG_CONFIG_HOME", d.filePath("réglages")), p.setProcessEnvironment(env);
        const QString boîte = programme[0] == 'd' ? "Delvorn" : "Quastel", touche = programme[0] == 'd' ? "space" : "Return";
        const auto montrée = [&](const QString& t) { return QTest::qWaitFor([&] { return x.fenêtre(t); }, 20000) && (x.donne_le_clavier(x.fenêtre(t)), QTest::qWait(500), true); };
        x.donne_le_clavier(0);  // none of the test's windows takes the key
        if (tenue && boîte == "Quastel")
            x.enfonce(touche);
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath(programme));
        ASSERT_TRUE(montrée(titre));
        if (tenue) {
            x.enfonce(touche), QTest::qWait(1200), x.relâche(touche), QTest::qWait(800);
            EXPECT_TRUE(x.fenêtre(boîte)) << "the question waits";
        } else if (boîte == "Delvorn") {
            x.tape(touche);
        }
        // The question and the boxes that follow, answered: no, or yes with a short press.
        EXPECT_TRUE(QTest::qWaitFor([&] { if (x.fenêtre(boîte)) x.donne_le_clavier(x.fenêtre(boîte)), x.tape(tenue ? "Escape" : "Return");
                                          return p.state() == QProcess::NotRunning || p.waitForFinished(500); }, 30000));
        EXPECT_EQ(QFile::exists(archive), tenue);
    }
    // Alt+F4 held on Quastel's box of the files kept: the manager's repeats close neither the end box after it.
    if (qEnvironmentVariableIsSet("GESTIONNAIRE_FENETRES")) {
        QFile(P + "/trovane.sel").open(QIODevice::WriteOnly), QDir().mkpath(P + "/photos"), QFile(P + "/photos/moi.jpg").open(QIODevice::WriteOnly);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TROVANE_HOME", P), env.insert("XDG_CONFIG_HOME", d.filePath("réglages")), p.setProcessEnvironment(env);
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath("quastel"));
        const auto boîte = [&](unsigned long avant) { return QTest::qWaitFor([&] { return x.fenêtre("Quastel") && x.fenêtre("Quastel") != avant; }, 20000) && (x.donne_le_clavier(x.fenêtre("Quastel")), QTest::qWait(500), true); };
        ASSERT_TRUE(boîte(0));
        const unsigned long question = x.fenêtre("Quastel");
        x.tape("Return");
        ASSERT_TRUE(boîte(question));
        const unsigned long gardés = x.fenêtre("Quastel");
        x.enfonce("Alt_L"), x.enfonce("F4"), QTest::qWait(1200), x.relâche("F4"), x.relâche("Alt_L"), QTest::qWait(800);
        EXPECT_TRUE(x.fenêtre("Quastel") && x.fenêtre("Quastel") != gardés) << "the end box waits";
        EXPECT_TRUE(QTest::qWaitFor([&] { if (x.fenêtre("Quastel")) x.donne_le_clavier(x.fenêtre("Quastel")), x.tape("Return");
                                          return p.state() == QProcess::NotRunning || p.waitForFinished(500); }, 30000));
        // Alt+F4 held, then short, on a box over the main window: the box closes, the main window stays open.
        const QPointer<QWidget> principale = f.data();
        boîtes_à_l_écran écran(boîtes);
        installe_dialogues(&écran);
        for (bool fermée = false; const int ms : {1200, 0}) {
            ASSERT_TRUE(principale);
            f->activateWindow(), garde_le_clavier(f), fermée = false;
            // A box the key did not close fails the row instead of holding the test for good.
            bool forcée = false;
            QTimer garde;
            garde.setSingleShot(true);
            QObject::connect(&garde, &QTimer::timeout, [&] { if (auto* m = QApplication::activeModalWidget(); m && !fermée) forcée = true, m->close(); });
            garde.start(8000);
            à(0, [&, ms] { quand([] { return boîte_qui_dit("Alt+F4"); }, [&, ms] { x.enfonce("Alt_L"), x.enfonce("F4"), QTest::qWait(ms), x.relâche("F4"), x.relâche("Alt_L"); });
                       fermée = (MsgBox(QStringLiteral("Alt+F4"), style_boîte::exclamation), true); });
            EXPECT_TRUE(QTest::qWaitFor([&] { return fermée; }, 10000) && !forcée && (QTest::qWait(800), principale && principale->isVisible())) << ms;
            if (!fermée && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
        }
        installe_dialogues(&boîtes);
    }
    f->activateWindow();
}
