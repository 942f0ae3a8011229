// The registration credit: its two lines, the figures it moves, and their
// exact undoing when the new member is abandoned.
#include "members/credit_inscription.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

namespace {

class crédit : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        remplit_association_essai(données);  // members 1..40, 80 lines
        données.compte_asso_débité = 9996;
        données.solde_départ = monnaie::unités(50);
        champs = champs_de(adhérent{});
        champs.prénom = "Zoé";
        champs.date_adh = "14/03/2026";
        champs.solde = champs.débits = champs.crédits = champs.volume = "";
    }
    adhérent& a(int n) { return données.table_adhérents[static_cast<std::size_t>(n)]; }
    const ligne_de_compte& ligne(int i) { return données.table_lignes_compte[static_cast<std::size_t>(i)]; }

    champs_adhérent champs;
    crédit_inscription c;
};

TEST_F(crédit, deux_lignes_et_les_soldes)
{
    a(41).der_solde = monnaie::unités(7);  // left by a former record: the typed fields count
    // Snapshot of the first association account before posting: afterwards its debits must be one
    // higher and its volume 50 higher.
    const monnaie solde_asso = données.comptes_asso[1].solde;
    const int16 débits_asso = données.comptes_asso[1].débits;
    const monnaie volume_asso = données.comptes_asso[1].volume;

    ASSERT_EQ(crédite_inscription("41", champs, c), issue_crédit::posté);
    ASSERT_EQ(données.nombre_lignes_compte, 82);

    const ligne_de_compte& l1 = ligne(81);
    EXPECT_EQ(l1.sens, "1");
    EXPECT_EQ(l1.compte, 9996);
    EXPECT_EQ(l1.partenaire, 41);
    EXPECT_EQ(l1.montant, monnaie::unités(50));
    // Worked case: the association line's balance is its account balance before posting minus the
    // 50 units of solde_départ.
    EXPECT_EQ(l1.solde, solde_asso - monnaie::unités(50));
    EXPECT_EQ(l1.description, "Crédit à l'inscription");
    // The registration stamp carries a time of day (10:30 here), while the operation date keeps
    // only the day typed in date_adh.
    EXPECT_EQ(l1.dte_enr, date_depuis(QDate(2026, 3, 14), QTime(10, 30)));
    EXPECT_EQ(l1.dte_opé, date_depuis(QDate(2026, 3, 14)));
    EXPECT_EQ(l1.enf, "-1");
    EXPECT_EQ(l1.genre, 0);

    const ligne_de_compte& l2 = ligne(82);
    EXPECT_EQ(l2.sens, "2");
    EXPECT_EQ(l2.compte, 41);
    EXPECT_EQ(l2.partenaire, 9996);
    EXPECT_EQ(l2.solde, monnaie::unités(50));

    // The former der_solde of 7 is not added in: with the typed balance blank, the member ends at
    // 0 + 50 = 50, with one credit and no debit.
    EXPECT_EQ(a(41).der_solde, monnaie::unités(50));
    EXPECT_EQ(a(41).crédits, 1);
    EXPECT_EQ(a(41).débits, 0);
    EXPECT_EQ(a(41).volume, monnaie::unités(50));
    EXPECT_EQ(données.comptes_asso[1].débits, débits_asso + 1);
    EXPECT_EQ(données.comptes_asso[1].volume, volume_asso + monnaie::unités(50));
    // c keeps what was posted (member number, association account, line numbers, amount), which is
    // all annule_crédit_inscription needs to undo it.
    EXPECT_EQ(c.numéro, 41);
}

TEST_F(crédit, annulé_tout_revient_comme_avant)
{
    a(41).der_solde = monnaie::unités(7);
    // The whole data set is copied so that the undo can be checked field by field with operator==.
    const données_sel avant = données;
    ASSERT_EQ(crédite_inscription("41", champs, c), issue_crédit::posté);
    EXPECT_TRUE(annule_crédit_inscription(c));
    EXPECT_EQ(données, avant);

    // Lines recorded after the credit by another window stay, in order; those
    // of the association account no longer count its debit in their balance.
    ASSERT_EQ(crédite_inscription("41", champs, c), issue_crédit::posté);
    // Two lines from elsewhere: one for account 3, and one for the association account whose
    // balance already includes the credit's debit, 5 units lower.
    ligne_de_compte autre;
    autre.description = "échange";
    autre.compte = 3;
    ligne_de_compte de_l_asso = autre;
    de_l_asso.compte = static_cast<int16>(c.compte_asso);
    de_l_asso.solde = ligne(c.ligne_asso).solde - monnaie::unités(5);
    données.table_lignes_compte[83] = autre;
    données.table_lignes_compte[84] = de_l_asso;
    données.nombre_lignes_compte = 84;
    EXPECT_TRUE(annule_crédit_inscription(c));
    EXPECT_EQ(données.nombre_lignes_compte, 82);
    EXPECT_EQ(ligne(81), autre);
    // The association line gets the credit back: its balance was the credit line's balance minus
    // 5, and it is now raised by c.montant (50).
    de_l_asso.solde += c.montant;
    EXPECT_EQ(ligne(82), de_l_asso);
    EXPECT_EQ(ligne(83), ligne_de_compte{});

    // Lines no longer as posted (a file loaded since): nothing is touched.
    ASSERT_EQ(crédite_inscription("41", champs, c), issue_crédit::posté);
    // Altering the member line's amount makes it differ from what c recorded, so the undo must
    // refuse and leave the data exactly as it is.
    données.table_lignes_compte[static_cast<std::size_t>(c.ligne_membre)].montant = monnaie::unités(1);
    const données_sel changé = données;
    EXPECT_FALSE(annule_crédit_inscription(c));
    EXPECT_EQ(données, changé);
}

// Each missing setting is refused before anything is posted, with its own message, one per
// attempt.
TEST_F(crédit, réglages_manquants)
{
    const données_sel avant = données;
    données.compte_asso_débité = 0;
    EXPECT_EQ(crédite_inscription("41", champs, c), issue_crédit::réglages_manquants);
    données.compte_asso_débité = 9996;
    données.solde_départ = {};
    EXPECT_EQ(crédite_inscription("41", champs, c), issue_crédit::réglages_manquants);
    EXPECT_EQ(boîtes.textes(),
              (QStringList{"Le compte asso à débiter n'a pas été renseigné dans les paramètres. L'opération est "
                           "impossible.",
                           "Le montant à attribuer n'a pas été renseigné dans les paramètres. L'opération est "
                           "impossible."}));
    // Only solde_départ was changed by the second case, so restoring it must give back the
    // original data.
    données.solde_départ = avant.solde_départ;
    EXPECT_EQ(données, avant);
}

// Each case below is refused before posting and shows one message, five in all, and the data stays
// unchanged.
TEST_F(crédit, vérifié_avant_de_poster)
{
    const données_sel avant = données;
    EXPECT_EQ(crédite_inscription("0", champs, c), issue_crédit::refusé);
    EXPECT_EQ(crédite_inscription("7", champs, c), issue_crédit::refusé);  // a listed member
    champs.date_adh = "hier";
    EXPECT_EQ(crédite_inscription("41", champs, c), issue_crédit::refusé);
    champs.date_adh = "00:00:00";
    // At 32767, the int16 limit, the credit counter cannot be raised by one.
    champs.crédits = "32767";  // one more credit would not fit
    EXPECT_EQ(crédite_inscription("41", champs, c), issue_crédit::refusé);
    champs.crédits = "";
    // One line short of the table's maximum: the two lines of a credit cannot both fit.
    données.nombre_lignes_compte = max_lignes_compte - 1;
    EXPECT_EQ(crédite_inscription("41", champs, c), issue_crédit::refusé);
    données.nombre_lignes_compte = avant.nombre_lignes_compte;
    EXPECT_EQ(données, avant);
    EXPECT_EQ(boîtes.messages.size(), 5u);
}

}  // namespace
