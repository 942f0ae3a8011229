/*
 * Checks that compose_grille fills a grille with a title row and then one row per member number,
 * in the order given, with one column per column choice, and returns the index of the mél column
 * or -1. The fixture adds member 4 with every shown field set, including padded texts and list
 * indices, and member 9 with little more than a name. grille_en_html then takes the grid and that
 * returned index to turn the mél cells into mailto links, so the index is what connects the two
 * calls.
 */
#include "printing/grille_membres.h"

#include "printing/essai_impression.h"
#include "support/dossier_test.h"
#include "ui_common/export_grille.h"
#include "ui_common/grille.h"

namespace {

class grille_membres : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        // Member 4's identifier is padded with blanks, as is its quality label below, so the first
        // test can check that the grid shows both trimmed.
        ajoute_membre(4, QStringLiteral("  marie "), QStringLiteral("Marie Curie"), QStringLiteral("1 rue Pierre"),
                       QStringLiteral("75005"), QStringLiteral("Paris"), 3, QStringLiteral("01 11"));
        adhérent& a = données.table_adhérents[4];
        a.e_mail = QStringLiteral("marie@exemple.fr");
        a.date_adhésion = date_depuis(QDate(2024, 9, 1));
        a.qualité = 2;
        a.critère1 = 1;
        a.der_solde = monnaie::depuis_brut(125000);  // 12,5
        a.volume = monnaie::unités(-300);
        a.crédits = 7;
        données.valeurs_qualité[2] = QStringLiteral(" bénévole ");
        données.valeurs_critère1[1] = QStringLiteral("Centre");
        données.titre_critère1 = QStringLiteral("Quartier");
        // Member 9 is given only an identifier and a name; the first test checks no more than its
        // number in row 1.
        ajoute_membre(9, QStringLiteral("paul"), QStringLiteral("Paul"));
    }
    grille g;
};

}  // namespace

TEST_F(grille_membres, une_colonne_par_choix_une_ligne_par_membre)
{
    // The order {9, 4} puts member 9 in row 1 and member 4 in row 2 under the title row; with no
    // mél column among the choices the result is -1.
    const int mél = compose_grille(g, {9, 4},
                                  {colonne_numéro, colonne_identifiant, colonne_civilité, colonne_date_adhésion,
                                   colonne_date_naissance, colonne_qualité, colonne_critère1, colonne_solde,
                                   colonne_volume});
    EXPECT_EQ(mél, -1);
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 9);
    // The critère1 column's title is the folder's own title_critère1 text, not a fixed label.
    EXPECT_EQ(g.TextMatrix(0, 6), QStringLiteral("Quartier"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Civil."));
    // Birth date is unset and shows empty; civility shows its raw code 3; the quality index 2
    // shows its list entry without the padding.
    const QStringList marie = {"4", "marie", "3", "01/09/2024", "", "bénévole", "Centre", "12,5", "-300"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g.TextMatrix(2, c), marie[c]) << c;
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("9"));
    // Every column fitted to its texts.
    for (int c = 0; c < 9; ++c)
        EXPECT_GT(g.ColWidth(c), 0);
}

TEST_F(grille_membres, un_indice_hors_de_sa_liste_se_montre_vide)
{
    // Each index here falls outside its list (10, -1, 12, 32767) and must show as an empty cell
    // rather than fail.
    adhérent& a = données.table_adhérents[4];
    a.qualité = 10;
    a.critère0 = -1;
    a.critère1 = 12;
    a.critère2 = 32767;
    a.civilité = -4;
    // nombre_choix_colonnes and -1 are not column choices, yet each still takes a column, giving
    // the grid columns 5 and 6.
    compose_grille(g, {4},
                   {colonne_qualité, colonne_critère0, colonne_critère1, colonne_critère2, colonne_civilité,
                    nombre_choix_colonnes, -1});
    ASSERT_EQ(g.Rows(), 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.TextMatrix(1, c), QString()) << c;
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("-4"));  // the civility column shows the code itself
    EXPECT_EQ(g.TextMatrix(0, 5), QString());             // no such column choice
    EXPECT_EQ(g.TextMatrix(1, 6), QString());
}

TEST_F(grille_membres, liste_vide_et_reconstruction)
{
    // The second call reuses the same grid: the earlier 3 columns and 3 rows must be gone, leaving
    // only the title row of one column.
    compose_grille(g, {4, 9}, {colonne_nom_adresse, colonne_rue, colonne_cp});
    compose_grille(g, {}, {colonne_identifiant});
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Identifiant"));
}

TEST_F(grille_membres, la_colonne_mél_devient_un_lien_en_html)
{
    // The mél column is the second choice, so its index 1 is returned.
    const int mél = compose_grille(g, {4, 9}, {colonne_identifiant, colonne_mél});
    EXPECT_EQ(mél, 1);
    const QString page = grille_en_html(g, QStringLiteral("Adhérents"), 0, 0, {}, {}, mél);
    EXPECT_TRUE(page.contains(QStringLiteral("mailto:marie@exemple.fr")));
    EXPECT_EQ(page.count(QStringLiteral("mailto:")), 2);  // the data rows, not the titles
    // With two mél columns, the index returned is that of the last one, 2.
    EXPECT_EQ(compose_grille(g, {4}, {colonne_mél, colonne_numéro, colonne_mél}), 2);
}
