#include "catalogue/f_apercu.h"

#include "catalogue/catalogue_essai.h"
#include "catalogue/construction.h"
#include "catalogue/f_catalogue.h"
#include "catalogue/fenetres_catalogue.h"
#include "catalogue/menu_catalogue.h"
#include "support/pdf_essai.h"
#include "ui_common/surface_imprimante.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// What to do when the waiting view shows a label.
struct étape {
    QString vue;
    std::function<void()> action;
};

class fenêtre_aperçu : public essai_catalogue {
protected:
    void SetUp() override
    {
        essai_catalogue::SetUp();
        petite_association();
        enregistre_fenêtres_catalogue();
        données_sel& d = données;
        d.type_catalogue = 1;
        d.cat_classement[1] = 1;
        d.cat_sommaire[1] = 1;
        d.cat_liste_adhérents[1] = 1;
        d.cat_format[1] = 0;
        d.cat_écrire_offre[1] = 1;
        d.cat_numéro[1] = 12;
        d.cat_date[1] = "15/09/2025";
        // Section 1 shown by its picture, section 2 by its name.
        d.cat_rubriques_images[1] = 1;
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(QColor(255, 240, 200));
        {
            QPainter p(&image);
            p.setPen(QColor(120, 60, 0));
            p.setFont(QFont("Arial", 24, QFont::Bold));
            p.drawText(image.rect(), Qt::AlignCenter, "Alimentation");
        }
        image.save(chemin("alimentation.png"));
        d.images_rubriques[1] = chemin("alimentation.png");
        hauteur_images = 900;

        // Nothing reaches a real printer: the program's printer writes a file.
        QPrinter& p = imprimante();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(chemin("imprimé.pdf"));
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Portrait);
        surface_imprimante papier_(p);
        prépare_catalogue(gg(), papier_);
    }
    void TearDown() override
    {
        décharge_fenêtre("f_aperçu");
        décharge_fenêtre("F_catalogue");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        essai_catalogue::TearDown();
    }

    // Runs départ (which shows the first view), then each step in turn, each
    // when the view shown has its label: the buttons move the run on, nothing
    // waits in between.
    void joue(f_aperçu& w, std::vector<étape> étapes, const std::function<void()>& départ)
    {
        départ();
        for (std::size_t i = 0; i < étapes.size(); ++i) {
            ASSERT_TRUE(w.en_attente()) << "step " << i;
            ASSERT_EQ(w.lbl_pd->text(), étapes[i].vue) << "step " << i;
            étapes[i].action();
        }
    }
    static QString capture(const QString& nom)
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(nom);
    }
};

TEST_F(fenêtre_aperçu, comme_impression_puis_fermeture)
{
    ASSERT_EQ(dernière_page_catalogue, 2);  // title page, offers and requests, members
    f_aperçu& w = *charge_fenêtre<f_aperçu>("f_aperçu");
    // The picture is the A4 sheet at the screen's scale (15 twips a pixel),
    // 300 twips left of the window's edge and under the tool bar.
    EXPECT_EQ(w.aperçu->geometry(), QRect(20, w.cadre->height() + 20, 794, 1123));
    w.show();
    QCoreApplication::processEvents();
    boîtes.réponses = {rép_ok};
    joue(w,
         {{"0",
           [&] {
               // The title page at real size, scrolled to its middle.
               w.VS->setValue(w.VS->minimum() + 4500);
               EXPECT_TRUE(w.grab().save(capture("f_apercu_sommaire.png")));
               w.ob_zoom[1]->click();
               EXPECT_EQ(w.VS->value(), w.VS->minimum());
               EXPECT_TRUE(w.aperçu->isHidden());
               EXPECT_TRUE(w.grab().save(capture("f_apercu_sommaire_ajuste.png")));
               w.VS->setValue(w.VS->minimum() + 3000);
               w.ob_zoom[0]->click();
               EXPECT_EQ(w.VS->value(), w.VS->minimum() + 3000);  // kept
               w.VS->setValue(w.VS->minimum());
               w.bt_suivant->click();
           }},
          {"2", [&] { w.bt_suivant->click(); }},  // then the word about the backs
          {"3", [&] { w.bt_précédent->click(); }},
          {"3", [&] { w.bt_suivant->click(); }},
          {"1",
           [&] {
               EXPECT_TRUE(w.grab().save(capture("f_apercu_page.png")));
               w.close();
           }}},
         [&] { w.ob_typ_ap_Click(1); });
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.startsWith("A l'impression, vous devrez retourner vos feuilles"));
    // Closed while a view waited: the run ended, the catalogue window is back.
    EXPECT_EQ(commande_aperçu, "annuler");
    EXPECT_EQ(fenêtre_chargée("f_aperçu"), nullptr);
    fenêtre_programme* catalogue = fenêtre_chargée("F_catalogue");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->feuille().isVisible());
}

TEST_F(fenêtre_aperçu, changement_de_mode_et_impression)
{
    f_aperçu& w = *charge_fenêtre<f_aperçu>("f_aperçu");
    boîtes.réponses = {rép_non};
    joue(w,
         {{"0", [&] { w.ob_typ_ap[0]->click(); }},  // the as-printed run gives way
          {"0", [&] { w.bt_suivant->click(); }},
          {"1",
           [&] {
               // The whole catalogue, in reading order; the view stays.
               w.bt_imprimer->click();
               EXPECT_EQ(w.lbl_pd->text(), "1");
               EXPECT_TRUE(w.en_attente());
               w.bt_suivant->click();
           }},
          {"2", [&] { w.bt_suivant->click(); }},
          {"0", [&] { w.bt_annuler->click(); }}},
         [&] { w.ob_typ_ap_Click(1); });
    // No pause in reading order; the closing question, answered No.
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.startsWith("Vous venez d'éditer le catalogue,"));
    EXPECT_TRUE(QFileInfo(chemin("imprimé.pdf")).size() > 0);
}

// A box that, while it is up, closes the preview, and then does what a real
// box's own event loop would do with a window closed meanwhile.
struct boîtes_qui_ferment : dialogues_scriptés {
    std::function<void()> pendant;
    int message(const QString& texte, int style, const QString& titre) override
    {
        if (pendant)
            std::exchange(pendant, nullptr)();
        return dialogues_scriptés::message(texte, style, titre);
    }
};

TEST_F(fenêtre_aperçu, fermée_pendant_sa_propre_impression)
{
    QPointer<f_aperçu> w = charge_fenêtre<f_aperçu>("f_aperçu");
    w->ob_typ_ap_Click(1);
    boîtes_qui_ferment b;
    b.réponses = {rép_non};
    b.pendant = [&] {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w.isNull());
    };
    installe_dialogues(&b);
    w->bt_imprimer->click();  // the closing question (a file: no pause between the sides): the window closes
    installe_dialogues(&boîtes);
    // The print went to its end, the window was kept until then, and goes.
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_TRUE(b.messages[0].texte.startsWith("Vous venez d'éditer le catalogue,"));
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(fenêtre_chargée("f_aperçu"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// At a first start no output is chosen yet: it is asked before anything is
// printed, so that the PDF file chosen then takes every side of the sheets in
// one go, with no pause for the stack of paper.
TEST_F(fenêtre_aperçu, sortie_choisie_avant_la_première_face)
{
    f_aperçu& w = *charge_fenêtre<f_aperçu>("f_aperçu");
    w.ob_typ_ap_Click(1);
    imprimante().setOutputFileName({});
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) { p.setOutputFileName(chemin("choisi.pdf")); };
    boîtes.réponses = {rép_non};
    QString proposé;
    boîtes.choix_imprimante = [&](QPrinter& p) {
        proposé = p.outputFileName();
        p.setOutputFileName(chemin("choisi.pdf"));
    };
    w.bt_imprimer->click();
    EXPECT_EQ(boîtes.réglages_demandés, 1);
    EXPECT_TRUE(proposé.endsWith("/Trovane – catalogue.pdf")) << proposé.toStdString();
    // Told where the catalogue went, then asked to close the period.
    ASSERT_EQ(boîtes.messages.size(), 2u) << boîtes.textes().join("\n").toStdString();
    EXPECT_TRUE(boîtes.messages[0].texte.startsWith("Le document est enregistré dans le fichier PDF"));
    EXPECT_TRUE(boîtes.messages[1].texte.startsWith("Vous venez d'éditer le catalogue,"));
    const auto pages = pages_pdf(chemin("choisi.pdf"));
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: PDF content not checked";
    // Three pages on two sheets, each front then its back: the reading
    // order, 3 (its number alone) last.
    ASSERT_EQ(pages->size(), 4);
    EXPECT_TRUE((*pages)[0].contains("SOMMAIRE"));
    EXPECT_TRUE((*pages)[1].contains("Miel"));
    EXPECT_TRUE((*pages)[2].contains("Les adhérents"));
    EXPECT_EQ((*pages)[3].trimmed(), "-3-");
    w.close();
}

// The catalogue extracted, then its grid refilled by the main window or the
// paper changed by another window: the window says to extract again, and the
// preview's print writes nothing and asks nothing. Extracted again, the
// catalogue prints whole.
TEST_F(fenêtre_aperçu, un_catalogue_changé_depuis_l_extraction_n_est_pas_imprimé)
{
    auto* catalogue = charge_fenêtre<F_catalogue>("F_catalogue");
    boîtes.choix_imprimante = [](QPrinter& p) { p.setPageSize(QPageSize(QPageSize::A5)); };
    const std::vector<std::pair<std::string, std::function<void()>>> changements = {
        {"mode button", [] { affiche_adhérents(gg(), true); }},
        {"hidden grid sorted", [] { gg().setSort(tri_grille::générique_croissant); }},
        {"A5 set up elsewhere", [this] { boîtes.réglages_imprimante = {true}; règle_imprimante(imprimante()); }},
        {"hand edit on A4, A5 again", [this] {
             boîtes.réglages_imprimante = {true, true};
             boîtes.choix_imprimante = [](QPrinter& p) { p.setPageSize(QPageSize(QPageSize::A4)); };
             règle_imprimante(imprimante());
             gg().setRow(2);
             m_cat_Click(8);
             boîtes.choix_imprimante = [](QPrinter& p) { p.setPageSize(QPageSize(QPageSize::A5)); };
             règle_imprimante(imprimante());
         }},
        {"built on A4, hand edit on A5", [catalogue] {  // its columns stay A4's, beyond A5
             imprimante().setPageSize(QPageSize(QPageSize::A4));
             catalogue->bt_préparer->click();
             imprimante().setPageSize(QPageSize(QPageSize::A5));
             gg().setRow(2);
             m_cat_Click(8);
         }}};
    for (const auto& [quoi, change] : changements) {
        catalogue->bt_préparer->click();
        ASSERT_TRUE(catalogue->bt_aperçu->isEnabled()) << quoi;
        change();
        EXPECT_FALSE(catalogue->bt_aperçu->isEnabled()) << quoi;
        EXPECT_EQ(catalogue->lbl_je_fais_quoi->text() + catalogue->lbl_per_cent->text(), " A extraire de nouveau")
            << quoi;
        QFile::remove(chemin("imprimé.pdf"));
        boîtes.messages.clear();
        charge_fenêtre<f_aperçu>("f_aperçu")->bt_imprimer->click();
        ASSERT_EQ(boîtes.messages.size(), 1u) << quoi;
        EXPECT_TRUE(boîtes.messages[0].texte.endsWith("pour le préparer de nouveau.")) << quoi;
        EXPECT_FALSE(QFileInfo::exists(chemin("imprimé.pdf"))) << quoi;
        décharge_fenêtre("f_aperçu");
    }
    catalogue->bt_préparer->click();
    boîtes.réponses = {rép_non};
    charge_fenêtre<f_aperçu>("f_aperçu")->bt_imprimer->click();
    const auto pages = pages_pdf(chemin("imprimé.pdf"));
    ASSERT_TRUE(pages && pages->size() == 4);
    EXPECT_TRUE((*pages)[1].contains("Miel") && (*pages)[2].contains("Les adhérents"));
}

// "Imprime la page en cours" with no output chosen yet: A5 chosen as the
// print opens, the catalogue extracted for A4 is refused before it is laid
// out; nothing goes to the file.
TEST_F(fenêtre_aperçu, la_page_en_cours_est_vérifiée_sur_la_sortie_choisie)
{
    f_aperçu& w = *charge_fenêtre<f_aperçu>("f_aperçu");
    imprimante().setOutputFileName({});
    imprimante().setOutputFormat(QPrinter::PdfFormat);
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::A5));
        p.setOutputFileName(chemin("page.pdf"));
    };
    joue(w, {{"0", [&] { w.bt_imprimer_page->click(); }}, {"2", [&] { w.close(); }}}, [&] { w.ob_typ_ap_Click(1); });
    EXPECT_FALSE(QFileInfo::exists(chemin("page.pdf")));
    ASSERT_EQ(boîtes.messages.size(), 1u) << boîtes.textes().join("\n").toStdString();
    EXPECT_TRUE(boîtes.messages[0].texte.endsWith("pour le préparer de nouveau."));
}

TEST_F(fenêtre_aperçu, ouverte_par_la_fenêtre_catalogue)
{
    auto* catalogue = charge_fenêtre<F_catalogue>("F_catalogue");
    catalogue->show();
    f_aperçu* w = nullptr;
    QTimer t;
    int tours = 0;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (!w)
            w = dynamic_cast<f_aperçu*>(fenêtre_chargée("f_aperçu"));
        if (w && w->en_attente()) {
            EXPECT_FALSE(catalogue->isVisible());
            EXPECT_EQ(w->lbl_pd->text(), "0");  // as printed, from the first front
            EXPECT_TRUE(w->ob_typ_ap[1]->isChecked());
            t.stop();
            w->bt_annuler->click();
        } else if (++tours > 2000) {
            ADD_FAILURE() << "the preview did not start its run";
            t.stop();
            if (w)
                w->close();
        }
    });
    t.start();
    catalogue->bt_préparer->click();
    catalogue->bt_aperçu->click();
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(catalogue->isVisible());
}

}  // namespace
