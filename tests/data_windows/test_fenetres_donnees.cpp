/*
 * Drives the settings, extraction and archiving windows and the main window's menus through their
 * widgets, the way a user would. It then checks what each window writes back into the shared data,
 * the settings store and the files on disk. Every test starts from the fixture's saved
 * trovane.sel, so a window that saves can be checked by comparing that file with écrit_données of
 * the data in memory. Message boxes are scripted through boîtes: replies queued before a click are
 * taken in order, and the texts shown are read back afterwards. Pictures of some windows are saved
 * beside the test executable.
 */
#include "data/dossiers.h"
#include "data_windows/f_archivage.h"
#include "data_windows/f_maj.h"
#include "data_windows/f_options.h"
#include "data_windows/fenetres_donnees.h"
#include "data/fichier_donnees.h"
#include "data/reglages.h"
#include "main_window/f_vesk.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "ui_common/principale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Holds a newly built window for one scope. The QPointer turns null if the window is destroyed in
// the meantime, so the destructor closes it only while it still exists, and deleting a null
// pointer does nothing.
template <class F>
struct fenêtre_essai {
    QPointer<F> f = new F;
    ~fenêtre_essai()
    {
        if (f)
            f->close();
        delete f.data();
    }
    // Lets a test reach the window's widgets as f->widget, as if f were the window pointer itself.
    F* operator->() const { return f; }
};

// Sends one key press per character straight to the widget, synchronously and with no key release.
// A letter carries its upper-case code as the key, which is how Qt's letter keys are numbered, and
// the character itself as text. A carriage return becomes the Return key, and any other character
// uses its own code. Example: "7a" sends key 55 with text "7", then key 65 with text "a".
void tape(QWidget* zone, const QString& texte)
{
    for (const QChar c : texte) {
        const int touche = c == QLatin1Char('\r') ? int(Qt::Key_Return)
                           : c.isLetter()          ? c.toUpper().unicode()
                                                   : c.unicode();
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(c));
        QApplication::sendEvent(zone, &appui);
    }
}

// Saves a picture of the widget as it is drawn now into a captures folder next to the executable,
// creating the folder if needed, and returns the path. A failed save is not reported.
QString capture(QWidget& w, const QString& nom)
{
    const QDir dossier(QCoreApplication::applicationDirPath());
    dossier.mkpath(QStringLiteral("captures"));
    const QString chemin = dossier.filePath(QStringLiteral("captures/") + nom);
    w.grab().save(chemin);
    return chemin;
}

// Fixture on a test folder: the windows are registered, the archives and repère subfolders exist,
// and the test association is saved as the current file.
class fenêtres_données : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        enregistre_fenêtres_données();
        for (const char* d : {"archives", "repère"})
            QDir().mkpath(chemin(d));
        initialise_paramètres();
        remplit_association_essai(données, {12, 20, 30, 20});
        données.date_archivage = date_depuis(QDate(2025, 9, 1));
        données.compte_asso_débité = 9996;
        données.fichier_logo = QDir(QCoreApplication::applicationDirPath()).filePath("TROVANE.gif");
        fichier_courant = chemin("trovane.sel");
        // This saved file is the reference: tests later compare it with écrit_données of the data
        // after a window has stored its fields.
        enregistrer_fichier(fichier_courant, false);
    }
};

}  // namespace

// ---------------------------------------------------------------- settings window

TEST_F(fenêtres_données, paramètres_soldes_verrouillés_et_rangement_à_la_fermeture)
{
    fenêtre_essai<f_options> f;
    // Neither station choice is preselected when the window opens.
    EXPECT_FALSE(f->Op_qui[0]->isChecked() || f->Op_qui[1]->isChecked());
    // The list holds the five association accounts, coded 9995 to 9999 in order. Index 1 is
    // selected because it carries 9996, the debited account set in SetUp.
    ASSERT_EQ(f->cb_comptes->count(), 5);
    EXPECT_EQ(f->cb_comptes->itemData(0).toInt(), 9995);
    EXPECT_EQ(f->cb_comptes->itemData(4).toInt(), 9999);
    EXPECT_EQ(f->cb_comptes->currentIndex(), 1);
    // Only the first balance field is editable at first; the others stay locked until a correction
    // is confirmed.
    EXPECT_TRUE(f->ctt_solde_asso[0]->isEnabled());
    EXPECT_FALSE(f->ctt_solde_asso[1]->isEnabled());
    // An account renamed here is offered under its new name at once.
    f->nom_compte_asso[2]->selectAll();
    tape(f->nom_compte_asso[2], "Fonds");
    EXPECT_EQ(f->cb_comptes->itemText(2), "Fonds");
    // Renaming changes only the item's text: it keeps code 9997, and the selection stays on index
    // 1.
    EXPECT_EQ(f->cb_comptes->itemData(2).toInt(), 9997);
    EXPECT_EQ(f->cb_comptes->currentIndex(), 1);

    // Replies are used in order. The first correction request is declined and leaves balance 2
    // locked; the second is accepted and unlocks the locked balances, the last one included.
    boîtes.réponses = {rép_non, rép_oui};
    f->bt_corriger->click();
    EXPECT_FALSE(f->ctt_solde_asso[1]->isEnabled());
    f->bt_corriger->click();
    EXPECT_TRUE(f->ctt_solde_asso[4]->isEnabled());
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::oui_non | style_boîte::exclamation);

    // The station choice reaches the settings store at the click, before the window closes.
    f->Op_qui[0]->click();
    EXPECT_EQ(réglages::lit("Utilisateur", "poste_compta"), "True");

    f->ctt_solde_dep->clear();
    // The balance field drops the letters and keeps the digits and the comma, so "7a,5z" reads
    // "7,5". It is stored at closing as 75000 raw units.
    tape(f->ctt_solde_dep, "7a,5z");
    EXPECT_EQ(f->ctt_solde_dep->text(), "7,5");
    // A character typed in a genre list is taken on Enter, not before; a
    // text that names no pictogram leaves the choice as it was.
    QComboBox* genre = f->cb_genre[2];
    // The code chosen before typing, to show that typing alone does not change it.
    const int avant = genre->currentData().toInt();
    genre->lineEdit()->selectAll();
    tape(genre, "J");
    EXPECT_EQ(genre->currentText(), "J");
    EXPECT_EQ(genre->currentData().toInt(), avant);
    tape(genre, "\r");
    // Enter resolves J to code 74 and resets the edit text to the text of the matching item.
    EXPECT_EQ(genre->currentData().toInt(), 74);
    EXPECT_EQ(genre->currentText(), genre->itemText(genre->currentIndex()));
    // Typing J and Enter once more still ends on 74, with the item's own text shown.
    tape(genre, "J\r");
    EXPECT_EQ(genre->currentData().toInt(), 74);
    EXPECT_EQ(genre->currentText(), genre->itemText(genre->currentIndex()));
    // Nothing so far has closed the window.
    EXPECT_FALSE(f->fermée());
    f->ctt_nom_monnaie_locale->setText("pommes");

    // A balance that is no amount keeps the window open.
    f->ctt_solde_asso[4]->setText("-");
    // Closing with a balance that is not an amount is refused. The message names the account by
    // its 1-based number (index 4 is N° 5), and no field reaches the data, not even the currency
    // name.
    f->bt_annuler->click();
    ASSERT_FALSE(f->fermée());
    EXPECT_TRUE(boîtes.textes().back().contains("Compte association N° 5"));
    EXPECT_EQ(données.nom_monnaie, "grains");

    f->ctt_solde_asso[4]->setText("-3,5");
    f->bt_annuler->click();
    // With every balance readable, the cancel button stores the fields and saves the file. -3,5
    // becomes -35000 raw, pictogram 74 is kept as the text "74", and trovane.sel now equals
    // écrit_données of the data.
    EXPECT_TRUE(f->fermée());
    EXPECT_EQ(données.nom_monnaie, "pommes");
    EXPECT_EQ(données.solde_départ, monnaie::depuis_brut(75000));
    EXPECT_EQ(données.symboles_genres[2], "74");
    EXPECT_EQ(données.comptes_asso[4].solde, monnaie::depuis_brut(-35000));
    EXPECT_EQ(données.comptes_asso[2].nom, "Fonds");
    EXPECT_EQ(lit("trovane.sel"), écrit_données(données));
}

// ---------------------------------------------------------------- extraction window

TEST_F(fenêtres_données, extraction_ouverte_en_fusion_ou_en_remplacement)
{
    // The data as opened. It is used to check that a refused merge stores nothing, and that the
    // copy saved in repère is the file as it was before the replacement.
    const données_sel ouvert = données;
    données_sel autre = données;
    autre.nombre_codes_classification = 0;  // would leave every offer without its section
    écrit("même_période.sel", écrit_données(autre));
    autre = données;
    // A different archiving date makes this file another period, which rules out a merge.
    autre.date_archivage = date_depuis(QDate(2024, 9, 1));
    autre.nom_monnaie = "pommes";
    écrit("autre_période.sel", écrit_données(autre));

    // Set before the window is built, because the window takes its title and defaults from it.
    fichier_à_extraire = chemin("même_période.sel");
    {
        fenêtre_essai<f_maj> f;
        EXPECT_EQ(f->windowTitle(), "Ouvrir " + fichier_à_extraire);
        // Same period: merge is the default. The members and accounts boxes are unchecked and
        // greyed, the classification box is unchecked but free, and the ledger box is enabled.
        EXPECT_TRUE(f->op_mode[1]->isChecked());
        EXPECT_FALSE(f->chk_quoi[1]->isChecked());
        EXPECT_FALSE(f->chk_quoi[0]->isChecked() || f->chk_quoi[0]->isEnabled());
        EXPECT_FALSE(f->chk_quoi[2]->isChecked() || f->chk_quoi[2]->isEnabled());
        EXPECT_TRUE(f->chk_quoi[3]->isEnabled());

        // Replace, then merge again: members and accounts unchecked, greyed.
        f->op_mode[0]->click();
        EXPECT_TRUE(f->chk_quoi[0]->isChecked() && !f->chk_quoi[0]->isEnabled());
        f->op_mode[1]->click();
        EXPECT_FALSE(f->chk_quoi[0]->isChecked() || f->chk_quoi[0]->isEnabled());
        EXPECT_FALSE(f->chk_quoi[2]->isChecked() || f->chk_quoi[2]->isEnabled());
        EXPECT_FALSE(f->choix().quoi[0] || f->choix().quoi[2]);

        // Asked for, the other classification is not taken when offers would lose their section.
        f->chk_quoi[1]->click();
        boîtes.réponses = {rép_ok};
        // The refusal is the second message shown. trovane.sel still equals the opened data, so
        // nothing was stored.
        f->Extraire_données->click();
        EXPECT_TRUE(boîtes.textes().value(1).startsWith("La classification de l'autre fichier n'a pas été récupérée"));
        EXPECT_EQ(lit("trovane.sel"), écrit_données(ouvert));
        // Cleared so that the next window's messages are read from index 0.
        boîtes.messages.clear();
    }

    // The accounting station now opens a file of another period.
    poste_compta = true;
    fichier_à_extraire = chemin("autre_période.sel");
    fenêtre_essai<f_maj> f;
    // Replace is forced: merge is disabled, and the station choice opens on its first option.
    EXPECT_TRUE(f->op_mode[0]->isChecked());
    EXPECT_FALSE(f->op_mode[1]->isEnabled());
    EXPECT_TRUE(f->Op_qui[0]->isChecked());
    // A replace takes everything, the accounting station's ledger too: every box checked and greyed.
    for (QCheckBox* c : f->chk_quoi)
        EXPECT_TRUE(c->isChecked() && !c->isEnabled()) << c->text().toStdString();
    capture(*f.f, "f_maj.png");

    boîtes.réponses = {rép_ok};
    // Replacing closes the window. The first message counts the ledger lines and quotes the last
    // one, found at index nombre_lignes_compte, with its trimmed description and short date.
    f->Extraire_données->click();
    EXPECT_TRUE(f->fermée());
    const ligne_de_compte& dernière = ouvert.table_lignes_compte[ouvert.nombre_lignes_compte];
    EXPECT_TRUE(boîtes.textes().value(0).startsWith(
        QStringLiteral("Ce poste tient la compta : ses %1 lignes d'échanges, jusqu'à la dernière (« %2 » du %3)")
            .arg(ouvert.nombre_lignes_compte)
            .arg(dernière.description.trimmed(), date_courte(dernière.dte_opé))))
        << boîtes.textes().value(0).toStdString();
    // The other file's data is now current.
    EXPECT_EQ(données.nom_monnaie, "pommes");
    // The file as it was before the replacement was saved into repère unchanged.
    EXPECT_EQ(lit("repère/trovane.sel"), écrit_données(ouvert));
}

// ---------------------------------------------------------------- archiving window

TEST_F(fenêtres_données, archivage_choix_par_défaut_et_soldes_refusés_sans_compte)
{
    fenêtre_essai<f_archivage> f;
    // Default spans for members, catalogue and accounts; the member text ends with a blank,
    // exactly as the list item does.
    EXPECT_EQ(f->cb_mois_adh->currentText(), "plus d'un an ");
    EXPECT_EQ(f->cb_mois_cat->currentText(), "plus d'un mois");
    EXPECT_EQ(f->cb_mois_comptes->currentText(), "garder aucune ligne");
    EXPECT_TRUE(f->Label1->text().startsWith("L'opération d'archivage est une étape importante.\r\n"));
    capture(*f.f, "f_archivage.png");

    // With no debited account, checking the balances box is refused with the fixed message, and
    // the box does not stay checked.
    données.compte_asso_débité = 0;
    f->Chk_soldes->click();
    EXPECT_FALSE(f->Chk_soldes->isChecked());
    EXPECT_EQ(boîtes.textes(), QStringList{message_pas_de_compte_débité});

    // The run's refusal keeps the window open.
    f->bt_appliquer->click();
    EXPECT_FALSE(f->fermée());
    // The next run takes its archive file name from this queued file-dialog answer.
    boîtes.fichiers = {chemin("archives/fin.sel")};
    données.compte_asso_débité = 9996;
    f->chk_crédits_débits_volume->click();
    f->bt_appliquer->click();
    EXPECT_TRUE(f->fermée());
    // After the run, the data is marked as a current file, and the fourth account's volume (index
    // 3) is the empty amount.
    EXPECT_EQ(données.type_fichier, "courant");
    EXPECT_EQ(données.comptes_asso[3].volume, monnaie{});
}

// ---------------------------------------------------------------- main window

TEST_F(fenêtres_données, menus_de_la_fenêtre_principale_et_ligne_de_commande)
{
    // The data file named on the command line opens in the extraction window
    // before the main window shows.
    écrit("reçu.sel", lit("trovane.sel"));
    QDir().mkpath(chemin("Aide"));  // not a first start
    bool principale_visible = true;
    QString titre_extraction;
    // The timer fires once the extraction window's own event loop runs during start-up. It records
    // the title and whether the main window is visible yet, then quits so start-up can go on.
    QTimer::singleShot(0, [&] {
        if (auto* f = dynamic_cast<f_maj*>(fenêtre_chargée(noms_fenêtres::extraction))) {
            titre_extraction = f->windowTitle();
            principale_visible = fenêtre_principale_ouverte() && fenêtre_principale_ouverte()->isVisible();
            f->bt_quitter->click();
        }
    });
    // The path is passed in quotes, as a command line holding spaces would carry it.
    QPointer<F_vesk> f = &démarre_trovane("\"" + chemin("reçu.sel") + "\"");
    EXPECT_EQ(titre_extraction, "Ouvrir " + chemin("reçu.sel"));
    EXPECT_FALSE(principale_visible);

    // A cancelled file dialog opens nothing.
    f->menu("maj_fichier")->trigger();
    EXPECT_EQ(fenêtre_chargée(noms_fenêtres::extraction), nullptr);

    // Each menu entry opens a modal window whose event loop blocks trigger(). The queued timer
    // finds that window among the loaded ones, records its object name, takes a picture of the
    // settings window, and closes it so that trigger() returns.
    for (const char* nom : {"paramètres", "archi"}) {
        QString ouverte;
        QTimer::singleShot(0, [&] {
            for (fenêtre_programme* w : fenêtres_chargées())
                if (w->feuille().isModal()) {
                    ouverte = w->feuille().objectName();
                    if (ouverte == noms_fenêtres::options)
                        capture(w->feuille(), "f_options.png");
                    w->feuille().close();
                }
        });
        // A disabled QAction ignores trigger(), so the entry must be enabled for the window to
        // open.
        ASSERT_TRUE(f->menu(nom)->isEnabled()) << nom;
        f->menu(nom)->trigger();
        EXPECT_EQ(ouverte, QString::fromUtf8(nom) == "archi" ? noms_fenêtres::archivage : noms_fenêtres::options);
    }
    f->close();
    // Lets the events queued by the close run before the fixture tears down.
    QApplication::processEvents();
}
