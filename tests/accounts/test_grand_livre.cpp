// The ledger as a whole: after many exchanges with levies, some undone, no
// grain is created or lost, every line's balance is its account's running
// balance, counters and volumes add up, and the data file keeps it all.
#include "accounts/annulation.h"
#include "accounts/enregistrement.h"
#include "data/fichier_donnees.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

#include <map>
#include <random>

namespace {

// Running totals for one account, rebuilt from the ledger lines alone: the balance, the volume
// (every amount added, whichever side), and how many debits and credits it took.
struct cumul {
    monnaie solde, volume;
    int débits = 0, crédits = 0;
};

class grand_livre : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        remplit_association_essai(données, {30, 0, 0, 10});
        // Starting with no lines means the walk in relu_des_lignes sees only what this test
        // records, and each line's running balance starts from zero.
        données.nombre_lignes_compte = 0;
        // Every member registered: an exchange never posts to one who left.
        pour_chaque_adhérent(données, [](int, adhérent& a) {
            a.additif = 0;
            a.der_solde = a.volume = {};
            a.débits = a.crédits = 0;
        });
        // Association accounts are zeroed like the members, so every balance starts at zero and
        // the final sum in vérifie_cohérence must stay at zero.
        for (auto& c : données.comptes_asso)
            c.solde = c.volume = {}, c.débits = c.crédits = 0;
    }

    // What the lines say of each account, walked in recording order.
    std::map<int, cumul> relu_des_lignes() const
    {
        std::map<int, cumul> comptes;
        // Lines are numbered from 1 up to nombre_lignes_compte inclusive, and are taken in
        // recording order so that each stored balance can be checked against the sum so far.
        for (int i = 1; i <= données.nombre_lignes_compte; ++i) {
            const ligne_de_compte& l = données.table_lignes_compte[i];
            cumul& c = comptes[l.compte];
            // A direction of "1" is a debit and lowers the balance; any other value counts as a
            // credit. For example, a credit of 10 then a debit of 3 give line balances 10 and 7
            // and a volume of 13.
            if (l.sens == QLatin1String("1")) {
                c.solde -= l.montant;
                ++c.débits;
            } else {
                c.solde += l.montant;
                ++c.crédits;
            }
            c.volume += l.montant;
            EXPECT_EQ(l.solde, c.solde) << "ligne " << i;
        }
        return comptes;
    }

    void vérifie_cohérence() const
    {
        monnaie total;
        // Only accounts that appear in at least one line are checked here.
        for (const auto& [compte, attendu] : relu_des_lignes()) {
            SCOPED_TRACE(compte);
            // A non-null result means the number is an association account, checked against its
            // own figures; otherwise the number indexes the member table directly.
            if (const compte_asso* a = const_cast<données_sel&>(données).compte_association(compte)) {
                EXPECT_EQ(a->solde, attendu.solde);
                EXPECT_EQ(a->volume, attendu.volume);
                EXPECT_EQ(a->débits, attendu.débits);
                EXPECT_EQ(a->crédits, attendu.crédits);
            } else {
                const adhérent& m = données.table_adhérents[compte];
                EXPECT_EQ(m.der_solde, attendu.solde);
                EXPECT_EQ(m.volume, attendu.volume);
                EXPECT_EQ(m.débits, attendu.débits);
                EXPECT_EQ(m.crédits, attendu.crédits);
            }
            total += attendu.solde;
        }
        EXPECT_EQ(total, monnaie{});  // exchanges move grains, they never make them
    }
};

}  // namespace

TEST_F(grand_livre, aucun_grain_créé_ni_perdu)
{
    // A fixed seed makes every run draw the same exchanges, undos and amounts.
    std::mt19937 hasard(7);
    int enregistrés = 0, défaits = 0;
    for (int k = 0; k < 300; ++k) {
        saisie_échange s;
        // Both members are drawn from 1 to 30; in one draw out of ten, the credited side becomes
        // one of the five association accounts starting at premier_compte_asso.
        s.débité = static_cast<int>(hasard() % 30) + 1;
        s.crédité = static_cast<int>(hasard() % 30) + 1;
        if (hasard() % 10 == 0)
            s.crédité = premier_compte_asso + static_cast<int>(hasard() % 5);
        // An exchange with the same account on both sides is skipped, so fewer than 300 are
        // attempted; that is why the threshold below is 200.
        if (s.débité == s.crédité)
            continue;
        // The amount text uses a decimal comma. Draws of 41 and 7 give "42,7", so the whole part
        // runs from 1 to 900.
        s.montant = QStringLiteral("%1,%2").arg(hasard() % 900 + 1).arg(hasard() % 100);
        s.date_opération = date_depuis(QDate(2026, 1, 1).addDays(k));
        s.description = QStringLiteral("échange %1").arg(k);
        // The levy fields are a rate of 0,5, a minimum balance of 0, a minimum amount of 50 and a
        // cap of 1000, with levies credited to the fifth association account.
        s.prélèvement = {QStringLiteral("0,5"), QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("1000"),
                         false, premier_compte_asso + 4};
        if (enregistre_échange(s))
            ++enregistrés;
        // About one attempt in seven undoes the last operation; it is counted only when the undo
        // succeeds.
        if (hasard() % 7 == 0 && défait_dernière_opération())
            ++défaits;
    }
    EXPECT_GT(enregistrés, 200);
    EXPECT_GT(défaits, 10);
    // No box may appear during the run; on failure, their texts are joined into the report.
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    vérifie_cohérence();

    // The file keeps every line and every figure.
    ASSERT_TRUE(enregistrer_fichier(chemin("trovane.sel"), false));
    // The copy is taken before the data is cleared, so that the reloaded tables and counters can
    // be compared with it.
    const données_sel avant = données;
    // Emptying the data first stops leftover figures from passing for reloaded ones.
    données = données_sel{};
    ASSERT_TRUE(ouvrir_fichier(chemin("trovane.sel")));
    EXPECT_EQ(données.nombre_lignes_compte, avant.nombre_lignes_compte);
    EXPECT_TRUE(données.table_lignes_compte == avant.table_lignes_compte);
    EXPECT_TRUE(données.comptes_asso == avant.comptes_asso);
    vérifie_cohérence();
}
