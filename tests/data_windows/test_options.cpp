/*
 * Tests the non-widget side of the settings window. It covers the tables that map pictogram codes
 * to list positions and characters, lit_options, which turns the data into the window's field
 * values, and range_options, which stores edited fields back. range_options returns nothing on
 * success or the refusal text otherwise. Each test starts from an initialised test association,
 * and boîtes collects any message shown.
 */
#include "data/fichier_donnees.h"
#include "data_windows/options.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

#include <QDir>

namespace {

class options : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        remplit_association_essai(données, {6, 8, 0, 10});
    }
};

}  // namespace

TEST_F(options, listes_de_symboles)
{
    const auto& codes = codes_symboles();
    // Codes 32 to 255 make 224 values; without 34, the double quote, 223 remain. Positions
    // therefore run from 0 to 222, and a code c above 34 sits at position c - 33.
    ASSERT_EQ(codes.size(), 223u);
    EXPECT_EQ(codes.front(), 32);
    EXPECT_EQ(codes.back(), 255);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 34), 0);
    // Every item's character leads back to its own position, the code page's
    // holes and accented letters included.
    for (int p = 0; p < 223; ++p) {
        EXPECT_EQ(position_caractère_symbole(caractère_symbole(p)), p) << p;
        EXPECT_EQ(position_code_symbole(codes[static_cast<std::size_t>(p)]), p) << p;
    }
    EXPECT_EQ(caractère_symbole(position_code_symbole(74)), "J");
    // Code 0x80 maps to U+20AC, the euro sign, not to the Unicode character of the same number.
    EXPECT_EQ(caractère_symbole(position_code_symbole(0x80)), QString(QChar(0x20AC)));
    EXPECT_EQ(position_caractère_symbole("\""), -1);
    // Only a single character names a position: two characters give -1, as does a code below 32.
    EXPECT_EQ(position_caractère_symbole("JJ"), -1);
    EXPECT_EQ(position_code_symbole(31), -1);
}

TEST_F(options, ouvrir_puis_fermer_ne_change_rien)
{
    données.comptes_asso[3].solde = monnaie::depuis_brut(-125);  // -0,0125
    données.solde_départ = monnaie::depuis_brut(32500);
    données.numérotation_suivante = true;
    données.compte_asso_débité = 9998;
    // Symbols the lists cannot show are kept as they are.
    données.symboles_genres[3] = "0";
    données.symbole_adulte = "";
    const données_sel avant = données;

    const champs_options c = lit_options(données);
    // 9998 is the fourth of the codes 9995 to 9999, hence position 3.
    EXPECT_EQ(c.position_compte_débité, 3);
    // Positions are code - 33, so codes 108, 118, 110 and 182 give 75, 85, 77 and 149. The
    // unshowable "0" reads as position 0.
    EXPECT_EQ(c.positions_genres, (std::array<int, 5>{108 - 33, 118 - 33, 110 - 33, 0, 182 - 33}));
    // The empty adult symbol also reads as position 0.
    EXPECT_EQ(c.position_adulte, 0);
    EXPECT_EQ(c.soldes_modifiables, (std::array<bool, 5>{true, false, false, false, false}));
    // Storing the opening fields unchanged brings no refusal and leaves the data equal to before,
    // including the unshowable symbols that read as position 0.
    EXPECT_EQ(range_options(c, c, données), std::nullopt);
    EXPECT_TRUE(données == avant);
}

TEST_F(options, le_symbole_enfant_ou_adulte_change_sur_les_propositions_qui_le_portaient)
{
    données_sel& d = données;
    d.table_propositions[1].kid = "J";
    d.table_propositions[2].kid = "";
    d.table_propositions[3].kid = "K";
    d.table_propositions[1].adulte = "";
    d.table_propositions[2].adulte = "$";
    d.table_propositions[9].kid = "J";  // outside the list
    const champs_options ouverture = lit_options(d);

    champs_options saisie = ouverture;
    saisie.position_enfant = position_caractère_symbole("L");
    saisie.position_adulte = position_caractère_symbole("%");
    // Only propositions whose symbol equals the old one follow the change. Proposition 1's J and
    // proposition 2's $ become L and %. Empty symbols and proposition 3's K stay, and proposition
    // 9, outside the list, keeps J.
    ASSERT_EQ(range_options(ouverture, saisie, d), std::nullopt);
    EXPECT_EQ(d.symbole_enfant, "L");
    EXPECT_EQ(d.symbole_adulte, "%");
    EXPECT_EQ(d.table_propositions[1].kid, "L");
    EXPECT_EQ(d.table_propositions[2].kid, "");
    EXPECT_EQ(d.table_propositions[3].kid, "K");
    EXPECT_EQ(d.table_propositions[9].kid, "J");
    EXPECT_EQ(d.table_propositions[1].adulte, "");
    EXPECT_EQ(d.table_propositions[2].adulte, "%");

    // With no child symbol before, the propositions meant for everybody stay so.
    d.symbole_enfant = "";
    const champs_options sans = lit_options(d);
    champs_options choisi = sans;
    choisi.position_enfant = position_caractère_symbole("J");
    ASSERT_EQ(range_options(sans, choisi, d), std::nullopt);
    EXPECT_EQ(d.symbole_enfant, "J");
    // With no old child symbol, a proposition with an empty kid is not taken as carrying it.
    EXPECT_EQ(d.table_propositions[2].kid, "");
}

TEST_F(options, montants_et_codes_sont_relus_dans_les_paramètres)
{
    données_sel& d = données;
    const champs_options ouverture = lit_options(d);
    champs_options s = ouverture;
    // Both decimal marks are read, and a space serves as thousands separator: "12.5" gives 125000
    // raw and "-1 250,75" gives -12507500.
    s.solde_départ = "12.5";
    s.soldes_comptes[4] = "-1 250,75";
    // Code 182 is stored back as its decimal text "182".
    s.positions_genres[3] = position_code_symbole(182);
    s.numérotation_suivante = true;
    s.position_compte_débité = 0;  // taken at the click, not at closing
    // A balance set here first waits for the restore point being written in
    // the background, as a posting does: its failure is told now.
    QDir().mkpath(chemin("dossier.sel"));
    ASSERT_TRUE(enregistrer_fichier_en_fond(chemin("dossier.sel")));
    ASSERT_EQ(range_options(ouverture, s, d), std::nullopt);
    EXPECT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(attend_enregistrement_en_fond()) << "nothing left to wait for";

    EXPECT_EQ(d.solde_départ, monnaie::depuis_brut(125000));
    EXPECT_EQ(d.comptes_asso[4].solde, monnaie::depuis_brut(-12507500));
    EXPECT_EQ(d.symboles_genres[3], "182");
    EXPECT_TRUE(d.numérotation_suivante);
    // Position 0 would mean 9995, so the 0 shows that range_options left the debited account as it
    // was.
    EXPECT_EQ(d.compte_asso_débité, 0);
}

TEST_F(options, un_champ_impossible_à_ranger_ne_range_rien)
{
    const données_sel avant = données;
    const champs_options ouverture = lit_options(données);
    champs_options s = ouverture;
    s.nom_monnaie = "pommes";
    s.soldes_comptes[2] = "1-2";
    // Every field is checked before any is stored. The bad balance at index 2 (N° 3) refuses the
    // whole set, so the new currency name is not stored either.
    auto refus = range_options(ouverture, s, données);
    ASSERT_TRUE(refus);
    EXPECT_EQ(*refus, "Le champ « solde du Compte association N° 3 » ne contient pas un montant : « 1-2 ».");
    EXPECT_TRUE(données == avant);

    s.soldes_comptes[2] = "";
    // An empty balance is refused as well.
    EXPECT_TRUE(range_options(ouverture, s, données));

    s.soldes_comptes[2] = ouverture.soldes_comptes[2];
    // A character the file cannot hold, here in the header, is refused the same way.
    s.entête = "SEL ✓";
    refus = range_options(ouverture, s, données);
    ASSERT_TRUE(refus);
    EXPECT_TRUE(refus->startsWith("Le champ « Entête de l'Association » contient des caractères"));
    EXPECT_TRUE(données == avant);
}
