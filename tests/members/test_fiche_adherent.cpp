// A member record into the window's fields and back.
#include "members/fiche_adherent.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

namespace {

// Fixture whose SetUp fills the association with five members and no propositions, lines or codes;
// the tests then edit those member slots in place.
class fiche : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        remplit_association_essai(données, {.adhérents = 5, .propositions = 0, .lignes = 0, .codes = 0});
    }
    // Returns a reference, so a test that assigns through a(n) changes the shared data that
    // champs_de and range_champs read.
    adhérent& a(int n) { return données.table_adhérents[static_cast<std::size_t>(n)]; }
};

TEST_F(fiche, un_membre_revient_tel_quel_des_champs)
{
    for (int n = 1; n <= 5; ++n) {
        // attendu is what the round trip must give back: the record itself, with only dte_enr
        // moved to 14/03/2026 by range_champs.
        adhérent attendu = a(n);
        attendu.date_adhésion += 0.5;  // 12:00:00 shown and read back
        a(n).date_adhésion = attendu.date_adhésion;
        // Raw amounts carry four decimals here, so -125000 is -12,5, and the final check confirms
        // the field shows it with a comma.
        attendu.der_solde = monnaie::depuis_brut(-125000);  // -12,5
        a(n).der_solde = attendu.der_solde;
        attendu.dte_enr = date_depuis(QDate(2026, 3, 14));

        // range_champs writes the fields into relu and answers refus_fiche::aucun when every one
        // is accepted; ASSERT stops the loop at the first refusal.
        adhérent relu = a(n);
        ASSERT_EQ(range_champs(champs_de(a(n)), relu), refus_fiche::aucun);
        EXPECT_EQ(relu, attendu) << n;
    }
    EXPECT_EQ(champs_de(a(1)).solde, "-12,5");
}

TEST_F(fiche, formes_affichées)
{
    adhérent& m = a(1);
    m.identifiant = "Zoé";
    // A date of 0 means no date and shows as "00:00:00" rather than as a day.
    m.date_cotisation = 0;
    m.date_adhésion = date_depuis(QDate(1999, 3, 31), QTime(14, 5));
    m.commentaire = "  garde ses blancs  ";
    m.sexe = 7;
    const champs_adhérent c = champs_de(m);
    EXPECT_EQ(c.prénom, "Zoé");
    EXPECT_EQ(c.date_cot, "00:00:00");
    EXPECT_EQ(c.date_adh, "31/03/1999 14:05:00");
    EXPECT_EQ(c.commentaire, "  garde ses blancs  ");
    EXPECT_EQ(c.sexe, 7);  // the window shows no selection for it
}

TEST_F(fiche, largeurs_coupées_et_complétées)
{
    champs_adhérent c = champs_de(a(1));
    // Text fields are cut to their width or padded with spaces: identifiant to 20 characters, rue
    // to 30, cp to 6 and tel1 to 16, so "02" comes back followed by 14 spaces.
    c.prénom = "Marie-Christine de la Roche";
    c.rue = "12 avenue du Maréchal de Lattre de Tassigny";
    c.cp = "2900012";
    c.tel1 = "02";
    adhérent m = a(1);
    ASSERT_EQ(range_champs(c, m), refus_fiche::aucun);
    EXPECT_EQ(m.identifiant.str(), "Marie-Christine de l");
    EXPECT_EQ(m.rue.str(), "12 avenue du Maréchal de Lattr");
    EXPECT_EQ(m.cp.str(), "290001");
    EXPECT_EQ(m.tel1.str(), QString("02").leftJustified(16));
}

TEST_F(fiche, dates_saisies)
{
    double d = -1;
    // Both "00:00:00" and "000:00:00" mean no date and give 0; d is set to -1 before each, so a 0
    // left from an earlier call cannot pass.
    EXPECT_TRUE(lit_date_saisie("00:00:00", d));
    EXPECT_EQ(d, 0);
    d = -1;
    EXPECT_TRUE(lit_date_saisie("000:00:00", d));
    EXPECT_EQ(d, 0);
    // Two-digit years are widened: "01" gives 2001 but "45" gives 1945.
    EXPECT_TRUE(lit_date_saisie("12/03/01", d));
    EXPECT_EQ(jour_de(d), QDate(2001, 3, 12));
    EXPECT_TRUE(lit_date_saisie("12/03/45", d));
    EXPECT_EQ(jour_de(d), QDate(1945, 3, 12));
    // Empty text and an impossible day such as 31 February are refused.
    EXPECT_FALSE(lit_date_saisie("", d));
    EXPECT_FALSE(lit_date_saisie("31/02/2001", d));

    champs_adhérent c = champs_de(a(2));
    c.date_adh = "00:00:00";
    c.date_cot = "000:00:00";
    adhérent m = a(2);
    ASSERT_EQ(range_champs(c, m), refus_fiche::aucun);
    EXPECT_EQ(m.date_adhésion, 0);
    EXPECT_EQ(m.date_cotisation, 0);
}

TEST_F(fiche, une_date_refusée_dit_laquelle)
{
    champs_adhérent c = champs_de(a(3));
    c.date_adh = "01/09/2024";
    c.date_cot = "bientôt";
    c.rue = "changée";
    adhérent m = a(3);
    // The refusal names the faulty field and raises a single critical box.
    EXPECT_EQ(range_champs(c, m), refus_fiche::date_cotisation);
    EXPECT_EQ(boîtes.textes(),
              QStringList{"Le format de la date de cotisation n'est pas correct. (jj/mm/aaaa ou 00:00:00)"});
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::critique);
    // The adhesion date read first stays; nothing after it is stored.
    EXPECT_EQ(jour_de(m.date_adhésion), QDate(2024, 9, 1));
    EXPECT_EQ(m.rue, a(3).rue);

    // With both dates bad, the adhesion date is reported, since it is read before the cotisation
    // date.
    c.date_adh = "mardi";
    EXPECT_EQ(range_champs(c, m), refus_fiche::date_adhésion);
}

TEST_F(fiche, nombres_et_montants)
{
    struct cas {
        const char* texte;
        int16 attendu;
    };
    // Counts round halves to even (2.5 gives 2, 3.5 gives 4), stop at the first letter ("12abc"
    // gives 12) and give 0 when no digit leads.
    for (const cas& k : {cas{"2.5", 2}, cas{"3.5", 4}, cas{"2,5", 2}, cas{"12abc", 12}, cas{"abc", 0}, cas{"", 0}}) {
        champs_adhérent c = champs_de(a(1));
        c.crédits = k.texte;
        // Marking every figure as corrected makes range_champs store the typed counts and amounts
        // instead of keeping the record's.
        c.corrigées = toutes_les_figures;
        adhérent m = a(1);
        ASSERT_EQ(range_champs(c, m), refus_fiche::aucun) << k.texte;
        EXPECT_EQ(m.crédits, k.attendu) << k.texte;
    }
    // Balances accept a comma or a point as decimal mark and ignore a trailing unit; each form
    // gives raw -125000.
    for (const char* texte : {"-12,5", "-12.5", "-12,5 grs"}) {
        champs_adhérent c = champs_de(a(1));
        c.solde = texte;
        c.corrigées = toutes_les_figures;
        adhérent m = a(1);
        ASSERT_EQ(range_champs(c, m), refus_fiche::aucun);
        EXPECT_EQ(m.der_solde, monnaie::depuis_brut(-125000)) << texte;
    }

    // What the record cannot hold is refused before anything is stored.
    champs_adhérent c = champs_de(a(1));
    // 40000 is past the int16 limit of 32767 named in the message.
    c.débits = "40000";
    c.rue = "changée";
    adhérent m = a(1);
    EXPECT_EQ(range_champs(c, m), refus_fiche::figures);
    EXPECT_EQ(m, a(1));
    EXPECT_EQ(boîtes.textes(), QStringList{"Le nombre de débits doit être compris entre -32768 et 32767."});
    c = champs_de(a(1));
    // A volume too large to hold is refused the same way.
    c.volume = "1e20";
    EXPECT_EQ(range_champs(c, m), refus_fiche::figures);
}

// A validation stores the account figures the volunteer corrected, and
// only those: the others stay as the postings made since they were shown
// left them, and a correction typed before a posting is carried over to
// the balance the posting left (shown -100, typed -120: 20 less than now).
TEST_F(fiche, seules_les_figures_corrigées_sont_rangées)
{
    a(2).der_solde = monnaie::unités(-100);
    const champs_adhérent montrés = champs_de(a(2));
    // After the fields were shown, a posting moved the balance from -100 to -150 and added one
    // debit; posté is that state.
    a(2).der_solde = monnaie::unités(-150);  // posted meanwhile
    ++a(2).débits;
    const adhérent posté = a(2);
    // Each case gives the typed balance, whether it counts as a correction, and the balance
    // stored: text equal to the shown -100 in any form is no correction, so -150 stays, while
    // typed 0 is 100 above the shown -100, so -150 + 100 = -50 is stored.
    for (const auto& [saisi, changé, rangé] : {std::tuple{"-100", false, -150}, {"-100.0", false, -150},
                                               {"-100 grs", false, -150}, {"0", true, -50}, {"-120", true, -170}}) {
        champs_adhérent c = montrés;
        c.solde = saisi;
        // The shown debit count, typed back unchanged, so only the balance is flagged and the
        // posted debit count stays.
        c.débits = QString::number(posté.débits - 1);
        c.corrigées = figures_changées(c, montrés);
        EXPECT_EQ(c.corrigées, (figures_corrigées{.solde = changé})) << saisi;
        // The notice reporting the posting's change is produced only when the balance was
        // corrected.
        const QString avis = reporte_corrections(c, montrés, posté);
        EXPECT_EQ(avis.startsWith("Le solde est passé de -100 à -150"), changé) << avis.toStdString();
        adhérent m = posté;
        ASSERT_EQ(range_champs(c, m), refus_fiche::aucun);
        EXPECT_EQ(m.der_solde, monnaie::unités(rangé)) << saisi;
        EXPECT_EQ(m.débits, posté.débits) << saisi;
    }
}

TEST_F(fiche, une_position_sans_choix_ne_change_pas_la_fiche)
{
    adhérent m = a(4);
    m.sexe = 7;
    m.catégorie = 5;
    m.critère1 = 12;
    champs_adhérent c = champs_de(m);
    // -1 leaves that field of the record as it was, while qualité, which has a choice, is stored.
    c.sexe = c.critère1 = c.catégorie = -1;  // what the window reads from lists showing nothing
    c.qualité = 3;
    ASSERT_EQ(range_champs(c, m), refus_fiche::aucun);
    EXPECT_EQ(m.sexe, 7);
    EXPECT_EQ(m.catégorie, 5);
    EXPECT_EQ(m.critère1, 12);
    EXPECT_EQ(m.qualité, 3);
}

}  // namespace
