/*
 * Checks imprime_liste, which prints a grille as a list on a drawing surface: a date two thirds
 * across the page, then the folder's header text or a logo, then the grid's title and rows, with
 * the font scaled down when the grid is wider than the page. The surface_enregistrée records every
 * placed text, image and line, so the tests find elements by their content and compare positions
 * in twips. The list width comes as millimetre text in options_liste; largeur_grille_imprimable,
 * largeur_acceptable, largeur_page_mm and texte_largeur_grille_mm bound it, check it and preset
 * it. The last test also prints to a PDF and reads it back when pdftotext is installed.
 */
#include "printing/liste_membres.h"

#include "support/dossier_test.h"
#include "support/pdf_essai.h"
#include "ui_common/grille.h"
#include "ui_common/impression_grille.h"
#include "ui_common/surface_enregistree.h"
#include "ui_common/surface_imprimante.h"

#include <QDir>
#include <QImage>

namespace {

class liste_membres : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        g.setCols(2);
        g.setRows(3);
        g.setFixedCols(0);
        const char* textes[3][2] = {{"Num.", "Identifiant"}, {"1", "alain"}, {"2", "zoé"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                g.setTextMatrix(r, c, QString::fromUtf8(textes[r][c]));
        g.setColWidth(0, 1500);
        g.setColWidth(1, 1500);
        g.setFontName(QStringLiteral("Arial"));
        g.setFontSize(10);
        // The header holds two lines split at the CR LF, each 240 twips high, which gives the 480
        // the first test adds.
        données.entête = QStringLiteral("SEL de la Vallée\r\n12 place du Marché");
        o.titre = QStringLiteral("Adhérents");
        o.largeur_mm = QStringLiteral("150");
    }

    // Where the grid's title landed; -1 when it is not printed.
    double haut_du_titre() const
    {
        // Only the first page of the first document is searched; an empty recorder gives -1.
        if (s.documents().empty())
            return -1;
        for (const élément_page& é : s.documents()[0][0])
            if (const auto* t = std::get_if<texte_posé>(&é); t && t->texte == o.titre)
                return t->y;
        return -1;
    }
    // Finds the date by its leading "Le "; returns a default texte_posé when nothing was printed.
    texte_posé date() const
    {
        if (s.documents().empty())
            return {};
        for (const élément_page& é : s.documents()[0][0])
            if (const auto* t = std::get_if<texte_posé>(&é); t && t->texte.startsWith(QStringLiteral("Le ")))
                return *t;
        return {};
    }

    grille g;
    options_liste o;
    surface_enregistrée s;
};

}  // namespace

TEST_F(liste_membres, la_grille_commence_sous_la_date_et_l_entête)
{
    imprime_liste(s, g, o);
    ASSERT_EQ(s.documents().size(), 1u);
    const texte_posé d = date();
    EXPECT_EQ(d.texte, QStringLiteral("Le samedi 14 mars 2026"));
    // The date starts two thirds across the A4 width and is printed bold italic.
    EXPECT_NEAR(d.x, largeur_a4 * 2 / 3, 1e-6);
    EXPECT_EQ(d.y, 1000);
    EXPECT_TRUE(d.police.gras && d.police.italique);
    // Side by side from y = 1000, yet the grid starts 2000 twips below
    // both heights added: one date line and two header lines of 240.
    EXPECT_EQ(haut_du_titre(), 1000 + 240 + 480 + 2000);
    for (const élément_page& é : s.documents()[0][0])
        if (const auto* t = std::get_if<texte_posé>(&é); t && t->texte == QStringLiteral("SEL de la Vallée")) {
            // The header's first line starts at x 800, level with the date, and is not italic.
            EXPECT_EQ(t->x, 800);
            EXPECT_EQ(t->y, 1000);
            EXPECT_FALSE(t->police.italique);
        }
}

TEST_F(liste_membres, logo_ou_rien)
{
    o.choix_entête = entêtes_liste::logo;
    données.fichier_logo = QStringLiteral("C:\\SEL\\logo.png");
    // With the logo chosen but missing, the header lines are not printed either: only the date's
    // 240 twips come before the 2000 gap.
    imprime_liste(s, g, o);  // no such picture: as without a logo
    EXPECT_EQ(haut_du_titre(), 1000 + 240 + 2000);

    // The stored path's folder is dropped: the picture is looked for by its file name in the test
    // folder's images directory.
    QDir().mkpath(chemin(QStringLiteral("images")));
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(chemin(QStringLiteral("images/logo.png"))));
    // A fresh recorder for each run, since haut_du_titre reads the first document only.
    s = surface_enregistrée();
    imprime_liste(s, g, o);
    EXPECT_EQ(haut_du_titre(), 5680);
    int images = 0;
    for (const élément_page& é : s.documents()[0][0])
        if (const auto* i = std::get_if<image_posée>(&é)) {
            ++images;
            // The logo is drawn as a square of 2835 twips from (800, 800), whatever the picture's
            // own size of 40 by 40 pixels.
            EXPECT_EQ(i->cadre, QRectF(800, 800, 2835, 2835));
        }
    EXPECT_EQ(images, 1);

    s = surface_enregistrée();
    o.choix_entête = entêtes_liste::rien;
    imprime_liste(s, g, o);
    // Choosing nothing places the title as a missing logo does: 1000 + 240 + 2000.
    EXPECT_EQ(haut_du_titre(), 3240);
}

TEST_F(liste_membres, une_grille_trop_large_réduit_la_police)
{
    imprime_liste(s, g, o);
    // The date is printed in the grid's font size, so that size shows whether the grid was scaled:
    // 3000 twips of columns fit within the A4 width less 1200.
    EXPECT_EQ(date().police.taille, 10);  // narrower than the page less 1200: own size

    g.setColWidth(0, 10000);
    g.setColWidth(1, 10000);
    g.setFontSize(20);
    s = surface_enregistrée();
    o.largeur_mm = QStringLiteral("190");
    imprime_liste(s, g, o);
    // Two columns of 10000 twips make 20000, wider than the page less 1200, so the 20 point font
    // shrinks in the same ratio.
    EXPECT_NEAR(date().police.taille, 20 * (largeur_a4 - 1200) / 20000, 1e-9);
}

TEST_F(liste_membres, une_largeur_illisible_n_imprime_rien)
{
    // No page with the date and the header alone.
    for (const char* largeur : {"-", "abc", ""}) {
        o.largeur_mm = QString::fromUtf8(largeur);
        // The width text cannot be read, so imprime_liste returns false and opens neither a
        // document nor a page.
        EXPECT_FALSE(imprime_liste(s, g, o)) << largeur;
        EXPECT_TRUE(s.documents().empty()) << largeur;
        EXPECT_TRUE(s.pages().empty()) << largeur;
    }
    // A comma serves as the decimal separator.
    o.largeur_mm = QStringLiteral("150,5");
    EXPECT_TRUE(imprime_liste(s, g, o));
    ASSERT_EQ(s.documents().size(), 1u);
    EXPECT_GT(haut_du_titre(), 0);
}

TEST(largeur_de_liste, bornes_et_préréglages)
{
    // Up to the page less a right margin as wide as the left one, or less
    // within a printer's margins of 60 points.
    const double page = largeur_grille_imprimable(11906);
    // A printer area of 11906 − 2400 twips further takes away 100 twips.
    EXPECT_EQ(largeur_grille_imprimable(11906, QRectF(1200, 1440, 11906 - 2400, 14000)), 11906 - 2400 - 100);
    // Accepted widths run from 50 mm up to the page width in mm, so 181,7 passes and 181,8 does
    // not.
    EXPECT_FALSE(largeur_acceptable(QStringLiteral("49"), page));
    EXPECT_TRUE(largeur_acceptable(QStringLiteral("50"), page));
    EXPECT_TRUE(largeur_acceptable(QStringLiteral("181,7"), page));
    EXPECT_FALSE(largeur_acceptable(QStringLiteral("181,8"), page));
    EXPECT_FALSE(largeur_acceptable(QStringLiteral("210"), page));
    // Written in full, unrounded, and accepted as written.
    EXPECT_EQ(largeur_page_mm(page), QStringLiteral("181,763668430335"));
    EXPECT_TRUE(largeur_acceptable(largeur_page_mm(page), page));
    EXPECT_FALSE(largeur_acceptable(QString(), page));
    EXPECT_FALSE(largeur_acceptable(QStringLiteral(","), page));
    grille g(3, 2, 1, 0);
    g.setColWidth(0, 1500);
    g.setColWidth(1, 1500);
    // Two columns of 1500 twips give 3000 / 56,7 = 52,9100529100529 mm.
    EXPECT_EQ(texte_largeur_grille_mm(g, page), QStringLiteral("52,9100529100529"));
    // The grid preset stays within what is accepted.
    g.setColWidth(1, 20000);
    // A grid of 21500 twips is wider than the page, so the preset is capped at the page width.
    EXPECT_EQ(texte_largeur_grille_mm(g, page), largeur_page_mm(page));
    g.setColWidth(0, 500);
    g.setColWidth(1, 500);
    // 1000 twips is only about 17,6 mm, so the preset is raised to the 50 mm minimum.
    EXPECT_EQ(texte_largeur_grille_mm(g, page), QStringLiteral("50"));
}

// At the width the window starts with, at the widest it accepts and at the
// paper's own width, nothing of the list passes the right margin, and a
// right-aligned last column keeps its texts on the sheet.
TEST_F(liste_membres, la_liste_tient_dans_la_feuille)
{
    g.setCols(3);
    g.setColWidth(0, 3000);
    g.setColWidth(1, 3000);
    g.setColWidth(2, 6000);
    // A wide right-aligned last column puts its texts near the right edge, where overflow would
    // show first.
    g.setColAlignment(2, alignement_grille::droite_centre);
    g.setTextMatrix(0, 2, QStringLiteral("Solde"));
    g.setTextMatrix(1, 2, QStringLiteral("1 250"));
    g.setTextMatrix(2, 2, QStringLiteral("-75"));
    o.horizontales = o.verticales = true;
    const double bord = largeur_a4 - 750;
    for (const QString& largeur :
         {largeur_page_mm(largeur_grille_imprimable(largeur_a4)), QStringLiteral("181,75"), texte_nombre(210.0)}) {
        s = surface_enregistrée();
        o.largeur_mm = largeur;
        ASSERT_TRUE(imprime_liste(s, g, o));
        for (const élément_page& é : s.documents().at(0).at(0)) {
            if (const auto* t = std::get_if<trait_posé>(&é)) {
                EXPECT_LE(std::max(t->x1, t->x2), bord + 1e-6) << largeur.toStdString();
            } else if (const auto* t = std::get_if<texte_posé>(&é)) {
                // A text's end is estimated at 12 twips per character per point of font size.
                const double fin = t->x + t->texte.size() * t->police.taille * 12;
                EXPECT_LE(fin, bord + 1e-6) << largeur.toStdString() << " " << t->texte.toStdString();
            }
        }
    }

    QPrinter pdf(QPrinter::HighResolution);
    vers_pdf(pdf, chemin(QStringLiteral("liste.pdf")));
    {
        // The printer surface lives in this block only, so it is closed before the PDF file is
        // read back.
        surface_imprimante papier(pdf);
        // The list width is set to the printer surface's full width, converted from twips to
        // millimetres.
        o.largeur_mm = texte_nombre(papier.Width() / twips_par_mm);
        ASSERT_TRUE(imprime_liste(papier, g, o));
    }
    const auto pages = pages_pdf(chemin(QStringLiteral("liste.pdf")));
    // pages_pdf gives no value when pdftotext cannot run, and the test is then skipped rather than
    // failed.
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    ASSERT_EQ(pages->size(), 1);
    for (const char* texte : {"Solde", "1 250", "-75"})
        EXPECT_TRUE(pages->front().contains(QString::fromUtf8(texte))) << texte << "\n" << pages->front().toStdString();
}
