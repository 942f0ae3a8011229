#include "catalogue/catalogue_essai.h"
#include "catalogue/composition.h"
#include "catalogue/construction.h"
#include "catalogue/impression_catalogue.h"
#include "support/cups_essai.h"
#include "support/jeu_essai.h"
#include "support/pdf_essai.h"
#include "ui_common/surface_apercu.h"
#include "ui_common/surface_imprimante.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The small association's catalogue printed to a PDF file as the preview's
// print button does, then read back with pdftotext page by page.
class catalogue_pdf : public essai_catalogue {
protected:
    void SetUp() override
    {
        essai_catalogue::SetUp();
        petite_association();
        données.type_catalogue = 1;
        données.cat_classement[1] = 1;
        données.cat_sommaire[1] = 1;
        données.cat_liste_adhérents[1] = 1;
        données.cat_rubriques_images[1] = 0;
        données.cat_écrire_offre[1] = 1;
        données.cat_numéro[1] = 12;
        données.cat_date[1] = "15/09/2025";
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(chemin("catalogue.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
    }
    // Prepares and prints in the given format and order; the PDF's pages.
    QStringList imprime(int format, bool page_à_page)
    {
        données.cat_format[1] = static_cast<int16>(format);
        pdf.setPageOrientation(format == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        surface_imprimante papier(pdf);
        prépare_catalogue(gg(), papier);
        // To a file, nothing asked but the closing question: no pause between
        // the sides of a sheet, whose both passes go in the file.
        boîtes.réponses = {rép_non};
        EXPECT_EQ(imprime_catalogue(papier, gg(), page_à_page, !imprime_dans_un_fichier(pdf)),
                  issue_impression::terminée);
        EXPECT_EQ(boîtes.messages.size(), 1u);
        for (const auto& m : boîtes.messages)
            EXPECT_TRUE(m.texte.startsWith("Vous venez d'éditer le catalogue,")) << m.texte.toStdString();
        return pages_pdf();
    }
    int nombre_pages_pdf() const
    {
        QProcess info;
        info.start("pdfinfo", {chemin("catalogue.pdf")});
        info.waitForFinished();
        const QString sortie = QString::fromUtf8(info.readAllStandardOutput());
        return sortie.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
    }
    // The text of page i, from 1.
    QString page_pdf(int i) const
    {
        QProcess texte;
        texte.start("pdftotext",
                    {"-layout", "-f", QString::number(i), "-l", QString::number(i), chemin("catalogue.pdf"), "-"});
        texte.waitForFinished();
        return QString::fromUtf8(texte.readAllStandardOutput());
    }
    QStringList pages_pdf() const
    {
        QStringList pages;
        for (int i = 1, n = nombre_pages_pdf(); i <= n; ++i)
            pages << page_pdf(i);
        return pages;
    }
    // The texts appear on the page in this order (blanks left out: the
    // reader does not keep them all).
    static ::testing::AssertionResult dans_l_ordre(QString page, const QStringList& textes)
    {
        page.remove(' ');
        qsizetype depuis = 0;
        for (QString t : textes) {
            t.remove(' ');
            const qsizetype i = page.indexOf(t, depuis);
            if (i < 0)
                return ::testing::AssertionFailure() << "\"" << t.toStdString() << "\" missing or out of order in\n"
                                                     << page.toStdString();
            depuis = i + t.size();
        }
        return ::testing::AssertionSuccess();
    }
    // 5000 members, 3000 offers and requests in fifty sections, with what a
    // new file sets (the contents' size among it).
    void association_complète()
    {
        données = données_sel{};
        initialise_paramètres();
        remplit_association_essai(données, {5000, 3000, 10, 491});
        données_sel& d = données;
        d.type_catalogue = 1;
        d.cat_classement[1] = 1;
        d.cat_niveau_rubrique[1] = 1;
        d.cat_écrire_offre[1] = 1;
        d.cat_sous_rubriques[1] = 1;
        d.cat_sommaire[1] = 1;
    }
    // The text of every sheet side's left or right half, in order.
    QStringList moitiés_pdf(bool droite) const
    {
        QProcess texte;
        texte.start("pdftotext", {"-layout", "-x", droite ? "421" : "0", "-y", "0", "-W", "421", "-H", "595",
                                  chemin("catalogue.pdf"), "-"});
        texte.waitForFinished();
        QStringList moitiés = QString::fromUtf8(texte.readAllStandardOutput()).split('\f');
        moitiés.removeLast();  // after the last page's form feed
        return moitiés;
    }
    QPrinter pdf{QPrinter::HighResolution};
};

TEST_F(catalogue_pdf, pages_dans_l_ordre_de_lecture)
{
    const QStringList pages = imprime(0, true);
    ASSERT_EQ(pages.size(), dernière_page_catalogue + 1);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(dans_l_ordre(pages[0], {"Catalogue", "Numéro", "12", "du", "15/09/2025", "SOMMAIRE", "Pages",
                                        "ALIMENTATION", "01", "JARDIN", "01", "Signification des symboles utilisés:",
                                        "= produit", "= service", "= savoir", "= Enfant", "= Adulte"}));
    // The symbols through the symbol table: the child's "J" is the smiling face.
    EXPECT_TRUE(dans_l_ordre(pages[0], {QString(QChar(0x263A)), "= Enfant"}));
    EXPECT_FALSE(pages[0].contains("J= Enfant"));
    EXPECT_FALSE(pages[0].contains("- 0 -"));
    EXPECT_TRUE(dans_l_ordre(pages[1], {"ALIMENTATION", "Offre(s)", "0101", "Miel", "Bastien", "Confiseries",
                                        "Demande(s)", "0111", "Confiture", "Annick", "Fruits", "Offre(s)", "0121",
                                        "Pommes", "Annick", "JARDIN", "Demande(s)", "0201", "Bêche", "Bastien",
                                        "- 1 -"}));
    EXPECT_TRUE(dans_l_ordre(pages[2], {"Les adhérents :", "7", "Annick", "06 7", "5", "Bastien", "06 5", "- 2 -"}));
    EXPECT_FALSE(pages[2].contains("Chloé"));
}

TEST_F(catalogue_pdf, symboles_d_une_entrée_sur_sa_ligne_avant_sa_désignation)
{
    // A genre picture wider than the default ones, the telephone for the
    // products: with the child's smiling face after it, wider than the
    // symbol column.
    données.symboles_genres[0] = "41";
    imprime(0, true);
    const std::optional<std::vector<mot_pdf>> mots = mots_pdf(chemin("catalogue.pdf"));
    ASSERT_TRUE(mots);
    auto mot = [&](const QString& texte) -> const mot_pdf& {
        static const mot_pdf aucun;
        for (const mot_pdf& m : *mots)
            if (m.page == 1 && m.texte.contains(texte))
                return m;
        ADD_FAILURE() << texte.toStdString();
        return aucun;
    };
    const double x_désignation = mot("Miel").cadre.left();
    for (const auto& [numéro, symboles, désignation] :
         {std::tuple{"0201", QString(QChar(0x2706)) + QChar(0x263A), "Bêche"},
          std::tuple{"0121", QString(QChar(0x2756)), "Pommes"}}) {
        const mot_pdf& d = mot(désignation);
        const mot_pdf& s = mot(symboles);
        // Both symbols on the line of their entry, between its number and its
        // description, a space clear of it; the description where the others
        // start.
        EXPECT_EQ(s.texte, symboles) << désignation;
        EXPECT_EQ(d.texte, désignation);
        EXPECT_NEAR(s.cadre.top(), d.cadre.top(), 1) << désignation;
        EXPECT_GT(s.cadre.left(), mot(numéro).cadre.right()) << désignation;
        EXPECT_LE(s.cadre.right() + 1, d.cadre.left()) << désignation;
        EXPECT_DOUBLE_EQ(d.cadre.left(), x_désignation) << désignation;
    }
}

TEST_F(catalogue_pdf, livret_dans_l_ordre_d_assemblage)
{
    // An identifier as long as the field, before a first telephone number.
    données.table_adhérents[7].identifiant = QStringLiteral("Marie-Françoise Goff");
    données.table_adhérents[7].tel1 = QStringLiteral("02 98 00 00 07");
    const QStringList pages = imprime(1, false);
    // No word is printed over another on its line: the half-page member list
    // keeps the identifier to the room before the telephone.
    const std::optional<std::vector<mot_pdf>> mots = mots_pdf(chemin("catalogue.pdf"));
    ASSERT_TRUE(mots);
    bool membre_vu = false;
    for (std::size_t i = 0; i < mots->size(); ++i) {
        const mot_pdf& a = (*mots)[i];
        membre_vu |= a.texte.startsWith(QStringLiteral("Marie-Fran"));
        for (std::size_t j = i + 1; j < mots->size() && (*mots)[j].page == a.page; ++j) {
            const QRectF commun = a.cadre.intersected((*mots)[j].cadre);
            EXPECT_FALSE(commun.width() > 0.5 && commun.height() > a.cadre.height() / 2)
                << a.texte.toStdString() << " / " << (*mots)[j].texte.toStdString();
        }
    }
    EXPECT_TRUE(membre_vu);
    // A file has no stack to put back: its sides come sheet after sheet,
    // front then back, the cover first; the A4 catalogue's in reading order.
    const std::vector<face_feuille> faces = faces_par_feuille(ordre_livret(dernière_page_catalogue + 1));
    EXPECT_EQ(faces[0], (face_feuille{static_cast<int>(faces.size()) * 2 - 1, 0}));
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(faces.size()));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const QString& page = pages[static_cast<qsizetype>(i)];
        for (const int p : {faces[i].gauche, faces[i].droite}) {
            if (p == 0)
                EXPECT_TRUE(page.contains("SOMMAIRE")) << i;
            else
                EXPECT_TRUE(dans_l_ordre(page, {QStringLiteral("- %1 -").arg(p)})) << i << " " << p;
        }
    }
    boîtes.messages.clear();
    const QStringList a4 = imprime(0, false);
    ASSERT_GE(a4.size(), 3);
    for (int p = 1; p < a4.size(); ++p)
        EXPECT_TRUE(dans_l_ordre(a4[p], {QStringLiteral("- %1 -").arg(p)})) << p;
}

TEST_F(catalogue_pdf, association_complète_avec_la_liste_des_adhérents)
{
    association_complète();
    données_sel& d = données;
    d.cat_liste_adhérents[1] = 1;
    d.cat_format[1] = 0;
    pdf.setPageOrientation(QPageLayout::Portrait);
    surface_imprimante papier(pdf);
    prépare_catalogue(gg(), papier);
    EXPECT_TRUE(boîtes.messages.empty());
    EXPECT_TRUE(affichage_cat.aperçu_actif);
    const int pages = dernière_page_catalogue + 1;
    ASSERT_GT(pages, 60);
    // Built again, the same pages.
    const std::vector<int16> premières_pages = page_rubrique;
    prépare_catalogue(gg(), papier);
    EXPECT_EQ(dernière_page_catalogue + 1, pages);
    EXPECT_EQ(page_rubrique, premières_pages);

    // Every listed member has a page, past the content pages, in list order.
    ASSERT_GT(liste_adh.size(), 2000u);
    int16 précédente = pages_liste_adhérents[0];
    for (std::size_t k = 1; k < liste_adh.size(); ++k) {
        const int n = liste_adh[k].texte.toInt();
        ASSERT_LT(static_cast<std::size_t>(n), pages_liste_adhérents.size());
        const int16 p = pages_liste_adhérents[static_cast<std::size_t>(n)];
        ASSERT_GE(p, précédente) << k;
        ASSERT_LE(p, dernière_page_catalogue) << k;
        précédente = p;
    }
    EXPECT_EQ(précédente, dernière_page_catalogue);
    // Every row has its page, pages in order (the closing row excepted).
    ASSERT_GE(page_ligne_catalogue.size(), static_cast<std::size_t>(gg().Rows()));
    for (int r = 2; r < gg().Rows() - 1; ++r) {
        ASSERT_GE(page_ligne_catalogue[static_cast<std::size_t>(r)],
                  page_ligne_catalogue[static_cast<std::size_t>(r - 1)])
            << r;
    }

    // Every page previewed, the last member-list page with its members.
    surface_aperçu aperçu;
    cible_page cible = cible_aperçu(aperçu, papier);
    for (int p = 0; p < pages; ++p)
        aperçu_page(cible, gg(), p);
    EXPECT_TRUE(boîtes.messages.empty());
    const QImage& dernière = aperçu.image();
    int encre = 0;
    for (int y = 0; y < dernière.height(); y += 4)
        for (int x = 0; x < dernière.width(); x += 4)
            encre += dernière.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(encre, 200);

    // Printed to a PDF file: one page a catalogue page, the last listed
    // member on the last one.
    boîtes.réponses = {rép_non};
    EXPECT_EQ(imprime_catalogue(papier, gg(), true, !imprime_dans_un_fichier(pdf)), issue_impression::terminée);
    ASSERT_EQ(nombre_pages_pdf(), pages);
    const int dernier = d.table_adhérents[static_cast<std::size_t>(liste_adh.back().données)].ordre;
    const adhérent& membre = d.table_adhérents[static_cast<std::size_t>(liste_adh.back().données)];
    EXPECT_TRUE(dans_l_ordre(page_pdf(pages), {membre.identifiant.trimmed(), QStringLiteral("- %1 -").arg(pages - 1)}))
        << dernier;
    EXPECT_TRUE(dans_l_ordre(page_pdf(1), {"Catalogue", "SOMMAIRE", "Rubrique 1", "Rubrique 50", "Signification"}));
}

TEST_F(catalogue_pdf, par_une_file_cups_chaque_page_dans_ce_qu_elle_imprime)
{
    // The A4 catalogue of the small association, then of a full one (its
    // contents too high to be centred on the title page), then the full
    // one's booklet with its member list, through an inkjet's queue, and the
    // booklet again through a laser's with wide uneven margins, then both
    // through a queue of 60-point sides and 72-point top and bottom, in one
    // job each: no word of any page in the margins the printer cannot print;
    // the title, the first rows of a page and of a member-list page come down
    // to them, the legend up, the booklet's columns in from the sheet's sides.
    EXIGE_CUPS_PRIVE();
    file_cups jet(QStringLiteral("catalogue"));
    file_cups laser(QStringLiteral("catalogue_laser"), QStringLiteral("A4"), modèle_file::laser);
    file_cups côtés(QStringLiteral("catalogue_cotes"), QStringLiteral("A4"), modèle_file::côtés_larges);
    ASSERT_TRUE(jet.prête() && laser.prête() && côtés.prête());
    const struct {
        bool complète;
        int format;
        file_cups& file;
        int travail;
    } cas[] = {{false, 0, jet, 0}, {true, 0, jet, 1}, {true, 1, jet, 2}, {true, 1, laser, 0},
               {true, 0, côtés, 0}, {true, 1, côtés, 1}};
    for (const auto& [complète, format, file, travail] : cas) {
        vers_file(pdf, file.nom);
        if (complète && travail == 1) {
            association_complète();
            données.cat_liste_adhérents[1] = 1;
        }
        données.cat_format[1] = static_cast<int16>(format);
        pdf.setPageOrientation(format == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        surface_imprimante papier(pdf);
        prépare_catalogue(gg(), papier);
        boîtes.réponses = {rép_non};
        ASSERT_EQ(imprime_catalogue(papier, gg(), format == 0, false), issue_impression::terminée);
        ASSERT_TRUE(file.attend_fin());
        EXPECT_EQ(file.titres().value(travail), "Trovane – catalogue");
        const std::vector<page_cups> pages = file.pages();
        const int pages_livret = static_cast<int>(ordre_livret(dernière_page_catalogue + 1).recto.size() * 2);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(format == 1 ? pages_livret : dernière_page_catalogue + 1));
        const auto mots = file.mots();
        ASSERT_TRUE(mots);
        int dehors = 0;
        for (const mot_pdf& m : *mots)
            if (!file.zone(pages[static_cast<std::size_t>(m.page)].taille).contains(m.cadre) && ++dehors < 10)
                ADD_FAILURE() << m.texte.toStdString() << " page " << m.page << " at " << m.cadre.x() << ", "
                              << m.cadre.y();
        EXPECT_EQ(dehors, 0) << file.nom.toStdString() << " " << complète << format;
        for (const page_cups& p : pages) {
            EXPECT_EQ(p.taille.toSize(), QSize(595, 842));
            EXPECT_EQ(p.paysage, format == 1);
        }
    }
}

TEST_F(catalogue_pdf, livret_de_l_association_complète_sans_titre_en_bas_de_page)
{
    // As a new file prints it: half-A4 booklet, section pictures (missing
    // here: their names in the room kept), no contents size chosen.
    association_complète();
    pdf.setPageOrientation(QPageLayout::Landscape);
    surface_imprimante papier(pdf);
    prépare_catalogue(gg(), papier);
    const int pages = dernière_page_catalogue + 1;
    ASSERT_GT(pages, 100);
    // Only the closing question: the contents of fifty sections hold on the
    // title page, and a file needs no pause between the two sides.
    boîtes.réponses = {rép_non};
    ASSERT_EQ(imprime_catalogue(papier, gg(), false, false), issue_impression::terminée);
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.startsWith("Vous venez d'éditer")) << boîtes.messages[0].texte.toStdString();

    // The file takes the sheets in order, each front (the side of its first
    // page) then its back: the cover, title page on its right, first.
    const std::vector<face_feuille> faces = faces_par_feuille(ordre_livret(pages));
    ASSERT_EQ(faces[0].droite, 0);
    ASSERT_EQ(faces[1].gauche, 1);
    const QStringList gauches = moitiés_pdf(false), droites = moitiés_pdf(true);
    ASSERT_EQ(gauches.size(), static_cast<qsizetype>(faces.size()));
    ASSERT_EQ(droites.size(), gauches.size());
    EXPECT_TRUE(dans_l_ordre(droites[0], {"Catalogue", "SOMMAIRE", "Rubrique 1", "Rubrique 50", "Signification"}));

    // No page ends with a title or a label: each has its first entry under it.
    const QRegularExpression titre(QStringLiteral("^(Rubrique \\d+|Sous-rubrique [\\d.]+|Offre\\(s\\)|Demande\\(s\\))$"));
    QStringList orphelins;
    int lues = 0;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        for (const auto& [p, texte] : {std::pair{faces[i].gauche, gauches[static_cast<qsizetype>(i)]},
                                       std::pair{faces[i].droite, droites[static_cast<qsizetype>(i)]}}) {
            if (p < 1 || p >= pages)
                continue;
            QStringList lignes;
            for (const QString& l : texte.split('\n'))
                if (!l.trimmed().isEmpty() && l.trimmed() != texte_numéro_page(p))
                    lignes << l.trimmed();
            ASSERT_FALSE(lignes.isEmpty()) << p;
            ++lues;
            if (titre.match(lignes.last()).hasMatch())
                orphelins << QStringLiteral("%1: %2").arg(p).arg(lignes.last());
        }
    }
    EXPECT_EQ(lues, pages - 1);
    EXPECT_TRUE(orphelins.isEmpty()) << orphelins.size() << " pages: " << orphelins.join(", ").toStdString();
}

}  // namespace
