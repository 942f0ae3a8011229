// Converting the general grid back into the tables: a coded grid gives the
// tables back unchanged, and any fault refuses the whole grid.
#include "data/fichier_donnees.h"
#include "main_window/conversions.h"
#include "ui_common/vues_tables.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

#include <algorithm>
#include <functional>

namespace {

// Test association whose list orders are scrambled, so a round trip that kept record order instead
// of list order would show.
class conversions : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        remplit_association_essai(données);
        données_sel& d = données;
        // List orders that are not the record order.
        for (int i = 1; i <= d.nombre_propositions; ++i)
            d.table_propositions[i].ordre = static_cast<int16>(d.nombre_propositions + 1 - i);
        // Member i gets order (7 × i mod n) + 1, always a value from 1 to n.
        for (int i = 1; i <= d.nombre_adhérents; ++i)
            d.table_adhérents[i].ordre = static_cast<int16>((i * 7) % d.nombre_adhérents + 1);
        // Gives a balance to the record indexed by member 1's order number; it is checked again
        // after the round trip.
        d.table_adhérents[d.table_adhérents[1].ordre].der_solde = monnaie::depuis_brut(1252500);
        // A rubric image with a backslash path, which the round trip must give back as written.
        d.images_rubriques[1] = QStringLiteral("images\\rubrique1.gif");
    }

    // Saves the data under the given name in the test folder and returns the file's bytes, for a
    // byte-by-byte comparison.
    QByteArray sauvegarde(const QString& nom)
    {
        EXPECT_TRUE(enregistrer_fichier(chemin(nom), false));
        return lit(nom);
    }

    // Grid shared by the tests below; each test fills it before use.
    grille gg;
};

TEST_F(conversions, un_aller_retour_par_la_grille_codee_rend_le_meme_fichier)
{
    const QByteArray avant = sauvegarde(QStringLiteral("avant.sel"));
    grille ga, gp, gr;
    // false asks for the coded form. Decoded grids are refused, as the fault table shows.
    affiche_adhérents(ga, false);
    affiche_offres_demandes(gp, false);
    affiche_rubriques(gr);

    // Everything the grids carry is wiped, so that only the grids can bring it back.
    données_sel& d = données;
    for (adhérent& a : d.table_adhérents) {
        // civilité, photo and réservé have no grid column, so they are kept for the saved files to
        // match.
        adhérent vide;
        vide.civilité = a.civilité;
        vide.photo = a.photo;
        vide.réservé = a.réservé;
        a = vide;
    }
    for (proposition& p : d.table_propositions) {
        // The one public column shows the child symbol of a proposition for
        // both; its adult symbol stays in the record.
        proposition vide;
        if (!p.kid.isEmpty())
            vide.adulte = p.adulte;
        p = vide;
    }
    std::fill(d.codes_classification.begin(), d.codes_classification.end(), int16{0});
    std::fill(d.noms_rubriques.begin(), d.noms_rubriques.end(), QString());
    d.images_rubriques = {};
    // The counts are reset as well, so the conversions must rebuild them from the rows.
    d.nombre_adhérents = d.nombre_propositions = d.nombre_codes_classification = 0;

    ASSERT_TRUE(convertit_grille_adhérents(ga));
    ASSERT_TRUE(convertit_grille_offres(gp));
    ASSERT_TRUE(convertit_grille_rubriques(gr));
    // A clean round trip shows no message.
    EXPECT_TRUE(boîtes.messages.empty());
    EXPECT_EQ(d.table_adhérents[d.table_adhérents[1].ordre].der_solde.brut, 1252500);
    // Byte-equal files mean the grid order was turned back into list order and every other field
    // came back.
    EXPECT_EQ(sauvegarde(QStringLiteral("après.sel")), avant);
}

TEST_F(conversions, le_tri_de_la_grille_devient_l_ordre_de_la_liste)
{
    affiche_adhérents(gg, false);
    gg.setCol(col_adhérents::numéro);
    gg.setSort(tri_grille::numérique_croissant);
    // The grid's row order becomes the list order, so with the rows sorted by number, member i
    // gets order i.
    ASSERT_TRUE(convertit_grille_adhérents(gg));
    for (int i = 1; i <= données.nombre_adhérents; ++i)
        EXPECT_EQ(données.table_adhérents[i].ordre, i);
}

TEST_F(conversions, lectures_des_cellules)
{
    affiche_offres_demandes(gg, false);
    // The record slot of row 1, read from the emplacement column, to find that proposition after
    // conversion.
    const int s = gg.TextMatrix(1, col_offres::emplacement).toInt();
    // Cells are rounded half to even, with surrounding blanks ignored: "2,5" gives 2 and " 3.5 "
    // gives 4.
    gg.setTextMatrix(1, col_offres::type, QStringLiteral("2,5"));  // halves to even
    gg.setTextMatrix(1, col_offres::genre, QStringLiteral(" 3.5 "));
    // The two-digit year reads as 2026.
    gg.setTextMatrix(1, col_offres::date, QStringLiteral("14/03/26"));
    // Row 1's public cell shows the adult symbol while its record holds the child symbol: the kid
    // stays, and the adult symbol is set. Row 2's "x" names no symbol and clears both.
    gg.setTextMatrix(1, col_offres::public_visé, données.symbole_adulte);
    données.table_propositions[s].kid = données.symbole_enfant;
    gg.setTextMatrix(2, col_offres::public_visé, QStringLiteral("x"));
    ASSERT_TRUE(convertit_grille_offres(gg));
    const proposition& p = données.table_propositions[s];
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(p.genre, 4);
    EXPECT_EQ(p.date, date_depuis(QDate(2026, 3, 14)));
    EXPECT_EQ(p.kid, données.symbole_enfant);  // left as it was
    EXPECT_EQ(p.adulte, données.symbole_adulte);
    const proposition& p2 = données.table_propositions[gg.TextMatrix(2, col_offres::emplacement).toInt()];
    EXPECT_TRUE(p2.kid.isEmpty() && p2.adulte.isEmpty());

    affiche_adhérents(gg, false);
    const int n = gg.TextMatrix(1, col_adhérents::numéro).toInt();
    adhérent& a = données.table_adhérents[n];
    // civilité has no column; it is set here so that its survival can be seen.
    a.civilité = 4;
    const adhérent avant = a;
    gg.setTextMatrix(1, col_adhérents::der_solde, QStringLiteral("-12.5"));
    // An empty amount reads as zero, while an empty date or criterion leaves the stored value.
    gg.setTextMatrix(1, col_adhérents::volume, QString());
    gg.setTextMatrix(1, col_adhérents::date_adhésion, QString());
    gg.setTextMatrix(1, col_adhérents::critère0, QString());
    // A text as wide as its field, and blanks after it, are kept whole.
    gg.setTextMatrix(1, col_adhérents::identifiant, QString(20, QLatin1Char('z')) + QStringLiteral("   "));
    ASSERT_TRUE(convertit_grille_adhérents(gg));
    // -12.5 reads as -125000 raw units, four decimal places.
    EXPECT_EQ(a.der_solde.brut, -125000);
    EXPECT_EQ(a.volume.brut, 0);
    EXPECT_EQ(a.date_adhésion, avant.date_adhésion);
    EXPECT_EQ(a.critère0, avant.critère0);
    EXPECT_EQ(a.civilité, 4);
    EXPECT_EQ(a.photo, avant.photo);
    EXPECT_EQ(a.identifiant.str(), QString(20, QLatin1Char('z')));
}

TEST_F(conversions, lignes_vides_finales_et_grille_vide)
{
    affiche_rubriques(gg);
    // The grid's rows before three rows are added at indices lignes, lignes + 1 and lignes + 2.
    const int lignes = gg.Rows();
    données.images_rubriques[1] = QStringLiteral("autre.gif");
    gg.setCols(3);  // no image column: the images stay
    gg.setRows(lignes + 3);
    // Only the middle new row gets a name; the other two have all cells empty.
    gg.setTextMatrix(lignes + 1, col_rubriques::nom, QStringLiteral("Divers"));
    ASSERT_TRUE(convertit_grille_rubriques(gg));
    EXPECT_EQ(gg.Rows(), lignes + 2);  // the last, empty row is gone; the one between stays
    // Once the trailing empty row is cut, the count rises to lignes + 1, the empty middle row
    // included. Both new codes read as 0 from their empty cells, so the name is filed under code
    // 0.
    EXPECT_EQ(données.nombre_codes_classification, lignes + 1);
    EXPECT_EQ(données.codes_classification[lignes], 0);
    EXPECT_EQ(données.codes_classification[lignes + 1], 0);
    EXPECT_EQ(données.noms_rubriques[0], QStringLiteral("Divers"));
    EXPECT_EQ(données.images_rubriques[1], QStringLiteral("autre.gif"));

    affiche_adhérents(gg, false);
    // The two blank rows added at the end are cut again, bringing the grid back to 41 rows.
    gg.setRows(gg.Rows() + 2);
    ASSERT_TRUE(convertit_grille_adhérents(gg));
    EXPECT_EQ(gg.Rows(), 41);

    // Each member of this association holds a balance: none leaves the list.
    const int16 membres = données.nombre_adhérents;
    gg.setRows(1);
    // The message shown for an empty grid is answered OK.
    boîtes.réponses = {rép_ok};
    ASSERT_TRUE(convertit_grille_adhérents(gg));
    EXPECT_EQ(données.nombre_adhérents, membres);
}

TEST_F(conversions, une_grille_importee_se_convertit)
{
    gg.setRows(1);
    gg.setCols(col_rubriques::nombre);
    // Each imported row starts with an empty cell, followed by code, name and image,
    // tab-separated.
    gg.AddItem(QStringLiteral("\t10\tCuisine\tcuisine.gif"));
    gg.AddItem(QStringLiteral("\t11\tConserves"));
    // Unlike the decoded form, the imported form is accepted by the conversion.
    gg.fixe_forme(forme_grille::importée);
    ASSERT_TRUE(convertit_grille_rubriques(gg));
    EXPECT_EQ(données.nombre_codes_classification, 2);
    // Names are filed under their code, 11 here, while images follow row order, so cuisine.gif
    // lands at index 1.
    EXPECT_EQ(données.noms_rubriques[11], QStringLiteral("Conserves"));
    EXPECT_EQ(données.images_rubriques[1], QStringLiteral("cuisine.gif"));
}

// Each fault: the grid as the fill leaves it, one change, the words expected.
struct faute {
    // Label shown in the trace when a case fails.
    const char* quoi;
    std::function<void(grille&)> remplit;
    std::function<bool(grille&)> convertit;
    std::function<void(grille&)> abîme;
    // A fragment that the single critical message must contain.
    const char* message;
};

TEST_F(conversions, toute_faute_refuse_la_grille_entiere)
{
    const auto offres = [](grille& g) { affiche_offres_demandes(g, false); };
    const auto adhérents = [](grille& g) { affiche_adhérents(g, false); };
    const auto rubriques = [](grille& g) { affiche_rubriques(g); };
    // Builds a damage step that writes one cell, its text read as UTF-8.
    const auto cellule = [](int r, int c, const char* t) {
        return [=](grille& g) { g.setTextMatrix(r, c, QString::fromUtf8(t)); };
    };
    using namespace col_offres;
    const faute fautes[] = {
        {"offres décodées", [](grille& g) { affiche_offres_demandes(g, true); }, convertit_grille_offres,
         [](grille&) {}, "sous sa forme décodée"},
        {"adhérents décodés", [](grille& g) { affiche_adhérents(g, true); }, convertit_grille_adhérents,
         [](grille&) {}, "sous sa forme décodée"},
        {"grille effacée", offres, convertit_grille_offres, [](grille& g) { g.Clear(); }, "pas de tableau"},
        {"emplacement vide", offres, convertit_grille_offres, cellule(3, emplacement, ""),
         "Ligne 3 : l'emplacement (colonne 8) est vide."},
        {"emplacement 3001", offres, convertit_grille_offres, cellule(3, emplacement, "3001"),
         "Ligne 3 : l'emplacement « 3001 » (colonne 8) n'est pas un nombre de 1 à 3000."},
        {"emplacement répété", offres, convertit_grille_offres, cellule(5, emplacement, "60"),
         "Ligne 5 : l'emplacement 60 (colonne 8) est déjà celui de la ligne 1."},
        {"type en toutes lettres", offres, convertit_grille_offres, cellule(4, type, "offre"),
         "Ligne 4, colonne 1 : « offre » n'est pas un nombre"},
        {"genre trop grand", offres, convertit_grille_offres, cellule(4, genre, "40000"), "Ligne 4, colonne 3"},
        {"date impossible", offres, convertit_grille_offres, cellule(2, date, "31/02/2026"),
         "Ligne 2, colonne 10 : « 31/02/2026 » n'est pas une date."},
        {"caractère hors du fichier", offres, convertit_grille_offres, cellule(2, désignation, "Vélo 🚲"),
         "Ligne 2, colonne 5 : le texte contient un caractère"},
        {"trop d'offres", offres, convertit_grille_offres, [](grille& g) { g.setRows(3002); },
         "La grille compte 3001 lignes : il ne peut y avoir plus de 3000 offres-demandes."},
        {"colonnes manquantes", offres, convertit_grille_offres, [](grille& g) { g.setCols(10); },
         " La grille doit comporter au moins 11 colonnes, la conversion est impossible"},
        {"numéro 0", adhérents, convertit_grille_adhérents, cellule(2, col_adhérents::numéro, "0"),
         "Ligne 2 : le numéro d'adhérent « 0 » (colonne 1) n'est pas un nombre de 1 à 5000."},
        {"numéro répété", adhérents, convertit_grille_adhérents,
         [](grille& g) { g.setTextMatrix(9, 1, g.TextMatrix(3, 1)); }, "(colonne 1) est déjà celui de la ligne 3."},
        {"ligne vide au milieu", adhérents, convertit_grille_adhérents,
         [](grille& g) { for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(6, c, {}); },
         "Ligne 6 : le numéro d'adhérent (colonne 1) est vide."},
        {"solde illisible", adhérents, convertit_grille_adhérents, cellule(2, col_adhérents::der_solde, "12,5x"),
         "Ligne 2, colonne 21 : « 12,5x » n'est pas un montant."},
        {"rue plus longue que son champ", adhérents, convertit_grille_adhérents,
         cellule(4, col_adhérents::rue, "145 boulevard du Maréchal de Lattre   "),
         "« 145 boulevard du Maréchal de Lattre » a 35 caractères ; ce champ n'en garde que 30."},
        {"courriel plus long que son champ", adhérents, convertit_grille_adhérents,
         cellule(2, col_adhérents::e_mail, "tresorerie.du.sel.de.quimper@association-exemple.fr"),
         "a 51 caractères ; ce champ n'en garde que 50."},
        {"date de naissance", adhérents, convertit_grille_adhérents, cellule(7, col_adhérents::d_naiss, "hier"),
         "Ligne 7, colonne 25 : « hier » n'est pas une date."},
        {"trop d'adhérents", adhérents, convertit_grille_adhérents,
         [](grille& g) { g.setRows(5002); g.setTextMatrix(5001, 1, QStringLiteral("1")); },
         "il ne peut y avoir plus de 5000 adhérents"},
        {"code rubrique 501", rubriques, convertit_grille_rubriques, cellule(2, col_rubriques::code, "501"),
         "Ligne 2 : le code rubrique « 501 » (colonne 1) n'est pas un nombre de 0 à 500."},
        {"deux colonnes", rubriques, convertit_grille_rubriques, [](grille& g) { g.setCols(2); },
         " La grille doit comporter au moins 3 colonnes, la conversion est impossible"},
    };
    // Every case must leave the data equal to this copy.
    const données_sel avant = données;
    for (const faute& f : fautes) {
        SCOPED_TRACE(f.quoi);
        boîtes.messages.clear();
        // The shared grid is refilled for each case before the damage, so one case's damage never
        // carries into the next.
        f.remplit(gg);
        f.abîme(gg);
        const int lignes = gg.Rows();
        EXPECT_FALSE(f.convertit(gg));
        ASSERT_EQ(boîtes.messages.size(), 1u);
        const QString& texte = boîtes.messages[0].texte;
        EXPECT_TRUE(texte.contains(QString::fromUtf8(f.message))) << texte.toStdString();
        EXPECT_EQ(boîtes.messages[0].style, style_boîte::critique);
        // A refused grid keeps its rows: no trailing row is cut.
        EXPECT_EQ(gg.Rows(), lignes);
        EXPECT_TRUE(données == avant);
    }
}

}  // namespace
