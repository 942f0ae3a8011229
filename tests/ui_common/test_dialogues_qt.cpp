// The dialog service on screen: button sets, texts, answers, the input box,
// the file dialogs, the printer set-up, and the hourglass around them.
#include "ui_common/controles.h"
#include "ui_common/dialogues_qt.h"
#include "support/cups_essai.h"
#include "ui_common/sablier.h"
#include "ui_common/surface_imprimante.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Acts on the next modal box once it is up (the box runs its own loop).
template <class Boîte>
void à_la_prochaine(std::function<void(Boîte&)> action, int essais = 100)
{
    // The zero-delay timer fires only once the caller's box is running its own event loop, so the
    // box is by then the active modal widget. If no box of the wanted type is up yet, the lambda
    // sets a new timer, up to essais more times, and after that it does nothing, leaving the box
    // open.
    QTimer::singleShot(0, [action, essais] {
        // qobject_cast gives null both when no modal widget is up and when the modal widget is of
        // another type; either case leads to another try.
        if (auto* b = qobject_cast<Boîte*>(QApplication::activeModalWidget()))
            action(*b);
        else if (essais > 0)
            à_la_prochaine<Boîte>(action, essais - 1);
    });
}

// Captions come back in the box's button order with their '&' mnemonics kept, which is why the
// expectations below read "&Oui".
QStringList textes_des_boutons(const QMessageBox& b)
{
    QStringList t;
    for (const QAbstractButton* bouton : b.buttons())
        t << bouton->text();
    return t;
}

// The button of that caption, its mnemonic aside.
QAbstractButton* bouton(QMessageBox& b, const QString& texte)
{
    // The '&' is removed from a copy of each caption, so "Non" matches "&Non". Null is returned
    // when no caption matches, and the callers click through the result without checking it.
    for (QAbstractButton* x : b.buttons())
        if (QString(x->text()).remove(QLatin1Char('&')) == texte)
            return x;
    return nullptr;
}

// Sends only a key press, with no release, straight to the widget and synchronously, whatever
// widget holds the focus.
void touche_échap(QWidget& w)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &appui);
}

class essai_dialogues_qt : public ::testing::Test {
protected:
    // Installs this fixture's service for the free calls MsgBox, InputBox and dialogues() used
    // below; TearDown removes it again so that no later test reaches the destroyed fixture.
    void SetUp() override { installe_dialogues(&service); }
    void TearDown() override { installe_dialogues(nullptr); }
    dialogues_qt service;
};

}  // namespace

TEST(StylesDesBoîtes, BoutonsParDéfautEtÉchappement)
{
    // Each row holds a button style, its captions in order, and the answer réponse_échappement
    // should give for it; the row with 0 is the one with neither Annuler nor Non among its
    // buttons.
    const std::vector<std::tuple<int, QStringList, int>> attendus = {
        {style_boîte::ok, {"OK"}, rép_ok},
        {style_boîte::ok_annuler, {"OK", "Annuler"}, rép_annuler},
        {style_boîte::abandon_réessayer_ignorer, {"Abandonner", "Réessayer", "Ignorer"}, 0},
        {style_boîte::oui_non_annuler, {"Oui", "Non", "Annuler"}, rép_annuler},
        {style_boîte::oui_non, {"Oui", "Non"}, rép_non},
        {style_boîte::réessayer_annuler, {"Réessayer", "Annuler"}, rép_annuler},
    };
    for (const auto& [style, textes, échappement] : attendus) {
        QStringList obtenus;
        // The question icon is added to each style to check that icon bits leave the button set
        // unchanged.
        for (const auto& b : boutons_du_style(style + style_boîte::question))
            obtenus << b.texte;
        EXPECT_EQ(obtenus, textes) << style;
        EXPECT_EQ(réponse_échappement(style), échappement) << style;
    }
    // Without défaut_bouton2 the first button is the default; with it, the second one is.
    EXPECT_EQ(bouton_par_défaut(style_boîte::oui_non + style_boîte::question), 0);
    EXPECT_EQ(bouton_par_défaut(style_boîte::oui_non + style_boîte::question + style_boîte::défaut_bouton2), 1);
    // A box with one button has no second one to stand on.
    EXPECT_EQ(bouton_par_défaut(style_boîte::ok + style_boîte::défaut_bouton2), 0);
}

TEST(FiltresDeFichiers, ExtensionParDéfaut)
{
    // The expected extension is the first pattern's extension inside the last parentheses:
    // "(.html)" is skipped, "*.gif" wins over "*.jpg", and "*" or "*.*" give an empty extension.
    EXPECT_EQ(extension_du_filtre("Trovane (*.sel)"), "sel");
    EXPECT_EQ(extension_du_filtre("Html(.html) (*.html)"), "html");
    EXPECT_EQ(extension_du_filtre("images (*.gif *.jpg)"), "gif");
    EXPECT_EQ(extension_du_filtre("Tous les fichiers (*)"), "");
    EXPECT_EQ(extension_du_filtre("Tous (*.*)"), "");
}

TEST_F(essai_dialogues_qt, LaBoîteMontreLeTexteTelQuelEtRendLaRéponse)
{
    à_la_prochaine<QMessageBox>([](QMessageBox& b) {
        // With no title given, the box is titled "Trovane". The HTML tags must show literally
        // because the text format is plain.
        EXPECT_EQ(b.windowTitle(), "Trovane");
        EXPECT_EQ(b.text(), "Supprimer <b>Dupont</b> ?");
        EXPECT_EQ(b.textFormat(), Qt::PlainText);
        EXPECT_EQ(b.icon(), QMessageBox::Question);
        EXPECT_EQ(textes_des_boutons(b), (QStringList{"&Oui", "&Non", "Annuler"}));
        EXPECT_EQ(b.defaultButton()->text(), "&Non");
        bouton(b, "Non")->click();
    });
    // The combined style gives three buttons, the question icon and No as the default; clicking No
    // returns rép_non.
    EXPECT_EQ(MsgBox("Supprimer <b>Dupont</b> ?",
                     style_boîte::oui_non_annuler + style_boîte::question + style_boîte::défaut_bouton2),
              rép_non);

    à_la_prochaine<QMessageBox>([](QMessageBox& b) {
        EXPECT_EQ(b.windowTitle(), "Relevés");
        bouton(b, "Réessayer")->click();
    });
    // The third argument replaces the default title.
    EXPECT_EQ(MsgBox("Lecture impossible", style_boîte::abandon_réessayer_ignorer, "Relevés"), rép_réessayer);
}

// A box of a long list, on any screen, keeps its first and last lines and
// its buttons in view: the list scrolls between them.
TEST_F(essai_dialogues_qt, UneLongueListeTientÀL_écran)
{
    // 54 list lines plus a head and a tail line, enough for the box to need scrolling to keep its
    // buttons in view.
    QStringList lignes{"Ces offres-demandes sont à vérifier :"};
    for (int i = 1; i <= 54; ++i)
        lignes << QStringLiteral("« Offre %1 » (offre, adhérent %1 : Marie DURAND)").arg(i);
    lignes << "Supprimez celle de trop.";
    // Also a list on one line: the box's only line, or its first.
    const QString une = "Remplacés : " + QStringList(150, "n° 7 : Marie DURAND devient Paul MARTIN").join(" ; ");
    // Three shapes are tried: many CRLF-separated lines, one long line, and the long line at the
    // head of the list.
    for (const QString& texte : {lignes.join("\r\n"), une, une + "\r\n" + lignes.join("\r\n")}) {
        // Capturing texte by reference holds because MsgBox below blocks until this lambda has
        // run.
        à_la_prochaine<QMessageBox>([&](QMessageBox& b) {
            const QRect écran = b.screen()->availableGeometry();
            QAbstractButton* ok = bouton(b, "OK");
            EXPECT_EQ(b.text(), texte);
            // The frame geometry includes the title bar, and the OK button is mapped to global
            // coordinates, so both are checked against the screen's available area.
            EXPECT_TRUE(écran.contains(b.frameGeometry()) && écran.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())))
                << b.frameGeometry().height() << " " << écran.height();
            QStringList vus;
            for (const QLabel* l : b.findChildren<QLabel*>())
                if (l->isVisible())
                    vus << l->text();
            // The first 30 and last 20 characters must each appear in the text of some visible
            // label, which shows both ends of the text are still in the box.
            EXPECT_TRUE(vus.join("\n").contains(texte.left(30)) && vus.join("\n").contains(texte.right(20)));
            ok->click();
        });
        EXPECT_EQ(MsgBox(texte, style_boîte::exclamation), rép_ok);
    }
}

// Escape and the close box give the answer that changes nothing: Cancel
// where the box has it, else No; Alt+O and Alt+N answer Yes and No.
TEST_F(essai_dialogues_qt, ÉchapEtCaseDeFermetureRépondentAnnulerOuNon)
{
    // Escape on an OK/Cancel box gives Cancel; closing a Yes/No/Cancel box also gives Cancel.
    à_la_prochaine<QMessageBox>([](QMessageBox& b) { touche_échap(b); });
    EXPECT_EQ(MsgBox("Continuer ?", style_boîte::ok_annuler + style_boîte::information), rép_annuler);

    à_la_prochaine<QMessageBox>([](QMessageBox& b) { b.close(); });
    EXPECT_EQ(MsgBox("Enregistrer ?", style_boîte::oui_non_annuler), rép_annuler);

    // A box left open is ended with Yes.
    à_la_prochaine<QMessageBox>([](QMessageBox& b) {
        // If Escape leaves the box open, clicking Yes ends it with rép_oui, so the check fails
        // instead of the test hanging.
        touche_échap(b);
        if (b.isVisible())
            bouton(b, "Oui")->click();
    });
    EXPECT_EQ(MsgBox("Valider ?", style_boîte::oui_non + style_boîte::question), rép_non);
    à_la_prochaine<QMessageBox>([](QMessageBox& b) {
        b.close();
        if (b.isVisible())
            bouton(b, "Oui")->click();
    });
    EXPECT_EQ(MsgBox("Valider ?", style_boîte::oui_non + style_boîte::question), rép_non);

    // Alt+O and Alt+N are each tried on both the two-button and the three-button style.
    for (const auto& [touche, réponse] : {std::pair{Qt::Key_O, rép_oui}, std::pair{Qt::Key_N, rép_non}})
        for (const int style : {style_boîte::oui_non, style_boîte::oui_non_annuler}) {
            bool ouverte = false;
            à_la_prochaine<QMessageBox>([&, touche](QMessageBox& b) {
                // Key clicks reach the box only when its window is active; ouverte is checked
                // afterwards, so a failed activation shows as its own failure.
                ouverte = QTest::qWaitForWindowActive(&b);
                QTest::keyClick(&b, touche, Qt::AltModifier);
                (void)QTest::qWaitFor([&b] { return !b.isVisible(); }, 2000);  // a mnemonic clicks a moment later
                // A key that did not answer ends the box with the other answer.
                if (b.isVisible())
                    bouton(b, touche == Qt::Key_O ? "Non" : "Oui")->click();
            });
            // The answer must match the key: rép_oui for O and rép_non for N.
            EXPECT_EQ(MsgBox("Supprimer ?", style + style_boîte::question), réponse) << style << " " << touche;
            EXPECT_TRUE(ouverte);
        }
}

TEST_F(essai_dialogues_qt, UneBoîteSousLeSablierMontreLaFlèche)
{
    {
        // The hourglass sets the wait cursor. The box must show the arrow while it is up, and the
        // wait cursor must return after it; leaving the block removes the override entirely.
        sablier s;
        à_la_prochaine<QMessageBox>([](QMessageBox& b) {
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            b.defaultButton()->click();
        });
        MsgBox("Terminé", style_boîte::information);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without the hourglass, the box leaves the pointer alone.
    à_la_prochaine<QMessageBox>([](QMessageBox& b) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        b.defaultButton()->click();
    });
    MsgBox("Terminé");
}

TEST(Sablier, SEmpileEtSeRelâcheUneSeuleFois)
{
    {
        // The inner hourglass is released twice: the second call must have no effect, so the outer
        // one's wait cursor stays until the outer one leaves its scope.
        sablier extérieur;
        {
            sablier intérieur;
            intérieur.relâche();
            intérieur.relâche();
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Leaving the scope through an exception must also remove the override.
    try {
        sablier s;
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(essai_dialogues_qt, SaisieRendLeTexteOuRienQuandAnnulée)
{
    // With no title, the box is titled "Trovane" and the input field starts from the given default
    // text; the edited text is what comes back.
    à_la_prochaine<QInputDialog>([](QInputDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Trovane");
        EXPECT_EQ(d.labelText(), "Nom du relevé :");
        EXPECT_EQ(d.textValue(), "relevé 1");
        EXPECT_EQ(d.cancelButtonText(), "Annuler");
        d.setTextValue("relevé de mars");
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(InputBox("Nom du relevé :", {}, "relevé 1"), "relevé de mars");

    // Rejecting returns nullopt. Accepting an emptied field returns an engaged optional that holds
    // an empty string.
    à_la_prochaine<QInputDialog>([](QInputDialog& d) { d.reject(); });
    EXPECT_EQ(dialogues().saisie("Nom ?", "Trovane", "x"), std::nullopt);

    // An emptied field is an answer, not a cancel.
    à_la_prochaine<QInputDialog>([](QInputDialog& d) {
        d.setTextValue("");
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(dialogues().saisie("Nom ?", "Trovane", "x"), std::optional<QString>(QString()));
}

TEST_F(essai_dialogues_qt, OuvrirPartDuDossierOuDuFichierDonné)
{
    // Existing-file mode accepts only a file that is on disk, so an empty file is created first.
    QTemporaryDir dossier;
    const QString existant = QDir(dossier.path()).filePath("trovane.sel");
    QFile f(existant);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    à_la_prochaine<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ouvrir");
        // Both sides use canonical paths so that symbolic links in the temporary folder's path do
        // not make the same folder compare unequal.
        EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dossier.path()).canonicalPath());
        EXPECT_EQ(d.nameFilters(), QStringList({"Trovane (*.sel)", "Tous (*)"}));
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
        d.selectFile(existant);
        static_cast<QDialog&>(d).accept();
    });
    // The ";;"-separated filter string becomes the dialog's list of name filters.
    EXPECT_EQ(QFileInfo(service.fichier_à_ouvrir("Ouvrir", dossier.path(), "Trovane (*.sel);;Tous (*)")),
              QFileInfo(existant));

    // Given a file in place of a folder, the dialog opens in that file's folder with the file
    // already selected; rejecting it returns "".
    à_la_prochaine<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dossier.path()).canonicalPath());
        ASSERT_FALSE(d.selectedFiles().isEmpty());
        EXPECT_EQ(QFileInfo(d.selectedFiles().constFirst()).fileName(), "trovane.sel");
        d.reject();
    });
    EXPECT_EQ(service.fichier_à_ouvrir("Ouvrir", existant, "Trovane (*.sel)"), "");
}

TEST_F(essai_dialogues_qt, EnregistrerAjouteL_extensionDuFiltre)
{
    QTemporaryDir dossier;
    // The name chosen has no extension, so the ".html" of the current filter is added to it.
    à_la_prochaine<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        d.selectFile(QDir(dossier.path()).filePath("adherents"));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(QFileInfo(service.fichier_à_enregistrer("", QDir(dossier.path()).filePath("adherents"),
                                                      "Html (*.html)"))
                  .fileName(),
              "adherents.html");

    // A name that has its extension keeps it.
    à_la_prochaine<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(QDir(dossier.path()).filePath("liste.csv"));
        static_cast<QDialog&>(d).accept();
    });
    // "liste.csv" already has an extension, so it is kept as is, even though the filter is *.txt.
    EXPECT_EQ(QFileInfo(service.fichier_à_enregistrer("", dossier.path(), "Ascii tabulé (*.txt)")).fileName(),
              "liste.csv");
}

// The program's keys leave Qt's own dialogs as Qt made them: Enter on the
// file dialog's "new folder" button creates no folder.
TEST_F(essai_dialogues_qt, LesDialoguesDeQtGardentLeursTouches)
{
    // The program's keys are installed before the dialog opens, so the test runs with them in
    // place.
    installe_touches_programme();
    QTemporaryDir dossier;
    bool essayé = false;
    à_la_prochaine<QFileDialog>([&](QFileDialog& d) {
        auto* nouveau = d.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        d.activateWindow();
        if (nouveau && nouveau->isEnabled() && QTest::qWaitForWindowActive(&d)) {
            nouveau->setFocus(Qt::TabFocusReason);
            // essayé records that the button really had the focus, so an empty folder list does
            // not pass when no key reached the button.
            essayé = nouveau->hasFocus();
            QTest::keyClick(nouveau, Qt::Key_Return);
        }
        // If the dialog is still open, it is rejected so that the call below returns.
        if (d.isVisible())
            d.reject();
    });
    service.fichier_à_enregistrer("", dossier.path(), "Trovane (*.sel)");
    EXPECT_TRUE(essayé);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(essai_dialogues_qt, RéglageDeL_imprimante)
{
    QPrinter imprimante;
    // PDF output lets the set-up run without a real printer.
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    // A choice, not a print: its title, its button and a word say so.
    QString titre, bouton, explication;
    bool bouton_sans_image = false;
    à_la_prochaine<QPrintDialog>([&](QPrintDialog& d) {
        titre = d.windowTitle();
        // If no button box is found, the strings stay empty and the checks below fail instead of
        // crashing.
        if (const auto* boutons = d.findChild<QDialogButtonBox*>()) {
            bouton = boutons->button(QDialogButtonBox::Ok)->text();
            bouton_sans_image = boutons->button(QDialogButtonBox::Ok)->icon().isNull();
        }
        if (const auto* e = d.findChild<QLabel*>("explication"))
            explication = e->text();
        d.reject();
    });
    // Rejecting the set-up returns false; accepting it, below, returns true.
    EXPECT_FALSE(service.réglage_imprimante(imprimante, {}));
    EXPECT_EQ(titre, "Choix/configuration de l'imprimante");
    EXPECT_EQ(bouton, "Choisir");
    EXPECT_TRUE(bouton_sans_image);
    EXPECT_TRUE(explication.endsWith("ce choix n'imprime rien.")) << explication.toStdString();
    à_la_prochaine<QPrintDialog>([](QPrintDialog& d) { d.accept(); });
    EXPECT_TRUE(service.réglage_imprimante(imprimante, {}));

    // The file offered is there already: the set-up offers it, and asks
    // once whether to replace it (every box answered Yes, counted).
    imprimante.setOutputFileName({});
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("Trovane – étiquettes.pdf");
    // The file is created so that the set-up finds it already there and asks whether to replace
    // it.
    QFile(fichier).open(QIODevice::WriteOnly);
    // Shared pointers let every copy of the polling lambda share one list and one flag. guette
    // sets itself again every 5 ms until fini is set.
    const auto questions = std::make_shared<QStringList>();
    const auto fini = std::make_shared<bool>(false);
    std::function<void()> guette = [=, &guette] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The "vue" property marks a box already counted, so a box still up at the next poll is
        // neither counted nor answered twice.
        if (b && !b->property("vue").isValid()) {
            b->setProperty("vue", true);
            *questions << b->text();
            // The answer is queued with the box as the context object, so Qt drops it if the box
            // is destroyed first.
            QTimer::singleShot(0, b, [b] { b->done(QMessageBox::Yes); });
        }
        if (!*fini)
            QTimer::singleShot(5, guette);
    };
    QString offert;
    à_la_prochaine<QPrintDialog>([&](QPrintDialog& d) {
        offert = d.findChild<QLineEdit*>("filename")->text();
        // Polling starts before OK is clicked because the replace question opens modally from
        // within that click.
        guette();
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(règle_imprimante(imprimante, fichier));
    *fini = true;
    EXPECT_EQ(offert, fichier);
    EXPECT_EQ(imprimante.outputFileName(), fichier);
    // Exactly one question is expected, and it must name the file.
    ASSERT_EQ(questions->size(), 1) << questions->join(" | ").toStdString();
    EXPECT_TRUE(questions->at(0).contains(fichier)) << questions->at(0).toStdString();
}

// Qt keeps the former queue's paper, and its margins, when another queue is
// picked: the queue chosen takes its own paper and printable area; a paper
// chosen in its properties holds; Annuler leaves the printer as it was.
TEST_F(essai_dialogues_qt, par_une_file_cups_le_choix_d_une_file_prend_son_papier)
{
    EXIGE_CUPS_PRIVE();
    // Two queues are set up, one with Letter paper and one with A4 paper on the laser model.
    file_cups lettre(QStringLiteral("choix_lettre"), QStringLiteral("Letter"));
    file_cups laser(QStringLiteral("choix_laser"), QStringLiteral("A4"), modèle_file::laser);
    ASSERT_TRUE(lettre.prête() && laser.prête());
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setFullPage(true);
    vers_file(imprimante, lettre.nom);
    // Both lambdas read the printer's current layout on each call; the margins are converted to
    // points, so the expected values do not depend on the printer resolution.
    const auto papier = [&] { return imprimante.pageLayout().pageSize().id(); };
    const auto marges = [&] {
        QPageLayout page = imprimante.pageLayout();
        page.setUnits(QPageLayout::Point);
        return page.minimumMargins().toMargins();
    };
    ASSERT_EQ(papier(), QPageSize::Letter);

    struct choix {
        QString file, papier_choisi;
        bool choisir;
        QString nom_attendu;
        QPageSize::PageSizeId papier_attendu;
        QMargins marges_attendues;  // left, top, right, bottom, in points
    };
    // Each row gives the queue to pick, a paper to pick in its properties (empty for none), and
    // whether Choisir or Annuler ends the dialog, then the expected name, paper and minimum
    // margins. Each row starts from the state the previous row left, so the Annuler row keeps the
    // laser queue with the Letter paper chosen just before.
    const std::vector<choix> choix_successifs = {
        {laser.nom, {}, true, laser.nom, QPageSize::A4, {14, 42, 25, 50}},
        {lettre.nom, QStringLiteral("A4"), true, lettre.nom, QPageSize::A4, {18, 36, 18, 36}},
        {laser.nom, QStringLiteral("US Letter"), true, laser.nom, QPageSize::Letter, {14, 42, 25, 50}},
        {lettre.nom, {}, false, laser.nom, QPageSize::Letter, {14, 42, 25, 50}},
        {laser.nom, QStringLiteral("A5"), true, laser.nom, QPageSize::A5, {14, 42, 25, 50}},
        {QPrintDialog::tr("Print to File (PDF)") + "|" + laser.nom, {}, false, laser.nom, QPageSize::A5, {14, 42, 25, 50}},
        {QPrintDialog::tr("Print to File (PDF)"), {}, true, {}, QPageSize::A4, {}},  // the PDF file: its own paper
    };
    for (const choix& c : choix_successifs) {
        // The dialog's actions are armed first, because the call below blocks until the dialog
        // closes.
        choisit_dans_le_dialogue(c.file, c.papier_choisi, c.choisir);
        EXPECT_EQ(service.réglage_imprimante(imprimante, {}), c.choisir) << c.file.toStdString();
        EXPECT_EQ(imprimante.printerName(), c.nom_attendu);
        EXPECT_EQ(papier(), c.papier_attendu) << c.file.toStdString() << " " << c.papier_choisi.toStdString();
        EXPECT_EQ(marges(), c.marges_attendues) << c.file.toStdString();
    }
    // A PDF file chosen: the set-up opened again shows it, "Choisir" keeps it.
    QTemporaryDir dossier;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath("liste.pdf"));
    QString montré;
    à_la_prochaine<QPrintDialog>([&](QPrintDialog& d) {
        // The field counts only while it is enabled, so a disabled field that still holds a name
        // reads as empty.
        montré = d.findChild<QLineEdit*>("filename")->isEnabled() ? d.findChild<QLineEdit*>("filename")->text() : "";
        d.accept();
    });
    EXPECT_TRUE(service.réglage_imprimante(imprimante, {}) && montré == dossier.filePath("liste.pdf"));
    EXPECT_TRUE(imprime_dans_un_fichier(imprimante) && imprimante.outputFileName() == montré);
}

