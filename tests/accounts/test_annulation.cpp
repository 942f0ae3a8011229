// The ways back from a recorded movement: the undo of the last recording and
// the cancellation line made from a row of an account-line grid.
#include "accounts/annulation.h"
#include "accounts/grilles_comptes.h"
#include "accounts/reprise.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/fusion.h"
#include "data/reponses.h"
#include "data_windows/archivage.h"
#include "support/dossier_test.h"
#include "support/impression_qt.h"
#include "support/soldes_sur_disque.h"

#include <QFile>
#include <QStringList>

namespace {

monnaie u(std::int64_t n) { return monnaie::unités(n); }

// An association account that nothing has moved.
bool sans_mouvement(const compte_asso& c)
{
    return c.solde == monnaie{} && c.débits == 0 && c.crédits == 0 && c.volume == monnaie{};
}

class annulation : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        // Members 12 and 7, as the register lists them, and Céline (3).
        const std::pair<int, const char*> membres[] = {{12, "Annick L."}, {7, "Hervé M."}, {3, "Céline D."}};
        for (const auto& [numéro, nom] : membres) {
            données.table_adhérents[++données.nombre_adhérents].ordre = static_cast<int16>(numéro);
            données.table_adhérents[numéro].identifiant = QString::fromUtf8(nom);
        }
        adhérent& a = données.table_adhérents[12];
        a.der_solde = u(100);
        a.débits = 2;
        a.crédits = 5;
        a.volume = u(400);
        données.table_adhérents[7].der_solde = u(50);
        données.table_adhérents[7].crédits = 1;
        données.table_adhérents[7].volume = u(50);
    }

    void TearDown() override { installe_appels_fichiers(nullptr), essai_dossier::TearDown(); }

    static saisie_échange saisie(int débité, int crédité, const QString& montant)
    {
        saisie_échange s;
        s.débité = débité;
        s.crédité = crédité;
        s.montant = montant;
        s.date_opération = date_depuis(QDate(2026, 3, 12));
        s.description = QStringLiteral("Cours de guitare");
        s.genre = 1;
        s.code_rubrique = QStringLiteral("732");
        s.catégorie = 1;
        s.prélèvement = {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("1000"),
                         false, 9995};
        return s;
    }

    // Ledger line n cancelled as its row in the window: the number of lines posted.
    static int annule_ligne(int n)
    {
        grille g;  // newest first
        remplit_écritures_période(g, données.nombre_lignes_compte, mode_dernières, 0, 0);
        const std::optional<ligne_à_annuler> a = ligne_à_annuler_de(g, données.nombre_lignes_compte + 1 - n);
        const auto effet = prélèvement_de_l_annulation(n, a->rétablit);
        saisie_échange s = saisie(a->débité, a->crédité, a->montant);
        s.description = a->description;
        const int avant = données.nombre_lignes_compte;
        return effet && enregistre_annulation(s, a->rétablit, {}, *effet, n) ? données.nombre_lignes_compte - avant : 0;
    }

    // The cancellation of grid row r, recorded as the window records it.
    bool annule(const grille& g, int r)
    {
        const std::optional<ligne_à_annuler> a = ligne_à_annuler_de(g, r);
        if (!a)
            return false;
        saisie_échange s = saisie(a->débité, a->crédité, a->montant);
        s.description = a->description;
        s.genre = a->genre;
        s.code_rubrique = a->code_rubrique;
        s.catégorie = a->catégorie;
        return enregistre_annulation(s, a->rétablit, {&gg_compte});
    }

    grille gg_compte;
};

TEST_F(annulation, défaire_un_échange_et_son_prélèvement)
{
    const données_sel avant = données;
    // 7 (balance 50) is paid 100: a levy of 2 goes to 9995.
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("100"))));
    ASSERT_EQ(données.nombre_lignes_compte, 4);
    EXPECT_EQ(données.table_adhérents[7].der_solde, u(148));

    EXPECT_EQ(défait_dernière_opération(), 4);
    EXPECT_TRUE(données == avant);
    EXPECT_TRUE(boîtes.messages.empty());
    // Once only.
    EXPECT_EQ(défait_dernière_opération(), std::nullopt);
    EXPECT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(données == avant);
}

TEST_F(annulation, un_échange_défait_après_un_enregistrement_quitte_aussi_le_fichier)
{
    fichier_courant = chemin("trovane.sel");
    ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
    const QByteArray avant = lit("trovane.sel");
    // Undone before any save: the file is left alone.
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("20"))));
    ASSERT_TRUE(défait_dernière_opération());
    EXPECT_EQ(lit("trovane.sel"), avant);
    // Saved meanwhile (another window deactivated): undone on disk too.
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("20"))));
    ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
    ASSERT_TRUE(défait_dernière_opération());
    données_sel disque;
    lit_données(lit("trovane.sel"), disque);
    EXPECT_EQ(disque.nombre_lignes_compte, 0);
    EXPECT_EQ(disque.table_adhérents[7].der_solde, données.table_adhérents[7].der_solde);
    EXPECT_EQ(disque.table_adhérents[12].der_solde, données.table_adhérents[12].der_solde);
}

TEST_F(annulation, rien_n_est_défait_quand_le_journal_a_vieilli)
{
    const QString refus = QStringLiteral(
        "La dernière opération ne peut plus être annulée : des lignes de compte ont été ajoutées, retirées ou "
        "rechargées depuis, ou des comptes remis à zéro.");
    const std::vector<std::function<void()>> changements = {
        // Another window posts a movement.
        [] { mouvemente_compte(sens_crédit, 3, u(5)); },
        // Lines were reloaded: the last one is no longer the one posted.
        [] { données.table_lignes_compte[2].montant = u(99); },
        [] { --données.nombre_lignes_compte; },
        // The counters were reset.
        [] { remet_cumuls({12}); },
    };
    for (std::size_t k = 0; k < changements.size(); ++k) {
        SCOPED_TRACE(k);
        données.nombre_lignes_compte = 0;
        ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("20"))));
        changements[k]();
        const données_sel après = données;
        boîtes.messages.clear();
        EXPECT_EQ(défait_dernière_opération(), std::nullopt);
        EXPECT_EQ(boîtes.textes(), QStringList{refus});
        EXPECT_TRUE(données == après);
    }
}

TEST_F(annulation, la_ligne_d_annulation_remet_les_deux_comptes_comme_avant)
{
    entête_grille_écritures(gg_compte, false);
    const adhérent a12 = données.table_adhérents[12], a7 = données.table_adhérents[7];
    // 12 pays 7 thirty: no levy (the amount is not above the minimum of 50).
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("30")), {&gg_compte}));
    ASSERT_EQ(gg_compte.Rows(), 3);

    // Row 1 is the debit line of 12: the reverse credits 12 and debits 7.
    const std::optional<ligne_à_annuler> l = ligne_à_annuler_de(gg_compte, 1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->crédité, 12);
    EXPECT_EQ(l->débité, 7);
    EXPECT_EQ(l->description, "annul.Cours de guitare");
    EXPECT_EQ(l->montant, "30");
    EXPECT_EQ(l->genre, 1);
    EXPECT_EQ(l->code_rubrique, "732");
    EXPECT_EQ(l->catégorie, 1);  // "Adulte", as the line carries it
    EXPECT_FALSE(l->rétablit);
    ASSERT_TRUE(annule(gg_compte, 1));

    ASSERT_EQ(données.nombre_lignes_compte, 4);
    const ligne_de_compte& débit = données.table_lignes_compte[3];
    EXPECT_EQ(débit.compte, 7);
    EXPECT_EQ(débit.sens, "1");
    EXPECT_EQ(débit.description, "annul.Cours de guitare");
    EXPECT_EQ(débit.enf, "Adulte");
    EXPECT_EQ(données.table_lignes_compte[4].compte, 12);
    EXPECT_EQ(données.table_lignes_compte[4].solde, u(100));
    EXPECT_EQ(données.table_adhérents[12], a12);
    EXPECT_EQ(données.table_adhérents[7], a7);
    EXPECT_EQ(gg_compte.Rows(), 5);
    // No levy on a cancellation, and nothing for the undo to replay.
    EXPECT_TRUE(sans_mouvement(données.comptes_asso[0]));
    EXPECT_TRUE(journal_écritures().empty());
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join('\n').toStdString();
}

TEST_F(annulation, une_ligne_de_crédit_et_l_annulation_d_une_annulation)
{
    entête_grille_écritures(gg_compte, false);
    const adhérent a12 = données.table_adhérents[12], a7 = données.table_adhérents[7];
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("300")), {&gg_compte}));
    ASSERT_EQ(données.nombre_lignes_compte, 4);  // with its levy of 6
    const adhérent après12 = données.table_adhérents[12], après7 = données.table_adhérents[7];
    const compte_asso caisse = données.comptes_asso[0];

    // Row 2 is the credit line of 7: the roles change, 7 pays 12 back.
    const std::optional<ligne_à_annuler> crédit = ligne_à_annuler_de(gg_compte, 2);
    ASSERT_TRUE(crédit);
    EXPECT_EQ(crédit->débité, 7);
    EXPECT_EQ(crédit->crédité, 12);
    ASSERT_TRUE(annule(gg_compte, 2));
    EXPECT_EQ(données.table_adhérents[12], a12);
    EXPECT_EQ(données.table_adhérents[7].der_solde, a7.der_solde - u(6));  // the levy stays until cancelled
    EXPECT_EQ(données.table_adhérents[7].crédits, a7.crédits);
    EXPECT_EQ(données.comptes_asso[0], caisse);

    // Cancelling the cancellation records the exchange again under its own
    // description: both accounts as after the first recording.
    ASSERT_EQ(gg_compte.TextMatrix(6, 2), "annul.Cours de guitare");
    const std::optional<ligne_à_annuler> encore = ligne_à_annuler_de(gg_compte, 6);
    ASSERT_TRUE(encore);
    EXPECT_TRUE(encore->rétablit);
    EXPECT_EQ(encore->description, "Cours de guitare");
    ASSERT_TRUE(annule(gg_compte, 6));
    EXPECT_EQ(données.table_adhérents[12], après12);
    EXPECT_EQ(données.table_adhérents[7], après7);

    // The levy lines are cancelled by their own rows.
    ASSERT_TRUE(annule(gg_compte, 3));
    EXPECT_TRUE(sans_mouvement(données.comptes_asso[0]));
}

TEST_F(annulation, après_une_remise_à_zéro_les_cumuls_ne_passent_pas_sous_zéro)
{
    entête_grille_écritures(gg_compte, false);
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("30")), {&gg_compte}));
    ASSERT_TRUE(remet_cumuls({12, 7}));
    ASSERT_TRUE(annule(gg_compte, 1));
    // The cancelled movement was counted before the reset: nothing to take off.
    const adhérent& a12 = données.table_adhérents[12];
    EXPECT_EQ(a12.der_solde, u(100));
    EXPECT_EQ(a12.débits, 0);
    EXPECT_EQ(a12.crédits, 0);
    EXPECT_EQ(a12.volume, u(0));
    EXPECT_EQ(données.table_adhérents[7].débits, 0);
    EXPECT_EQ(données.table_adhérents[7].crédits, 0);
    EXPECT_EQ(données.table_adhérents[7].volume, u(0));
}

TEST_F(annulation, une_annulation_refusée_ne_change_rien)
{
    entête_grille_écritures(gg_compte, false);
    ASSERT_TRUE(enregistre_échange(saisie(12, 7, QStringLiteral("30")), {&gg_compte}));

    // The partner has left the register meanwhile.
    données.table_adhérents[2].ordre = 0;
    données_sel avant = données;
    EXPECT_FALSE(annule(gg_compte, 1));
    EXPECT_TRUE(données == avant);
    données.table_adhérents[2].ordre = 7;

    // The ledger has room for one line only.
    données.nombre_lignes_compte = max_lignes_compte - 1;
    avant = données;
    EXPECT_FALSE(annule(gg_compte, 1));
    EXPECT_TRUE(données == avant);
    EXPECT_EQ(gg_compte.Rows(), 3);
    EXPECT_EQ(boîtes.messages.size(), 2u);

    // Neither the header row nor a row beyond the grid can be cancelled.
    EXPECT_FALSE(ligne_à_annuler_de(gg_compte, 0));
    EXPECT_FALSE(ligne_à_annuler_de(gg_compte, 3));
    grille courte;
    entête_grille_écritures(courte, true);
    courte.AddItem(gg_compte.TextMatrix(1, 0));
    EXPECT_FALSE(ligne_à_annuler_de(courte, 1));
}

// Sequences of exchanges (E: 12 pays 7 300, a levy of 6 to 9995),
// cancellations of ledger line n made as the window makes them from its grid
// (Xn), restarts from the saved file with what its lines answer (R) or
// without (S, that record lost; D, damaged) and a year-end archive that keeps
// the lines after the first exchange (A) and the levy account's name taken
// away (N): each levy stands or goes back once, or is refused in the words
// given, read back from the data file and the balances file.
TEST_F(annulation, chaque_prélèvement_est_rendu_une_seule_fois_quel_que_soit_le_chemin)
{
    fichier_courant = chemin("trovane.sel");
    poste_compta = true;
    const struct {
        const char* étapes;
        int solde12, solde7, caisse;
        const char* refus;
    } cas[] = {
        {"E E X1 X5", 100, 50, 0, ""},                        // two alike, cancelled oldest first
        {"E X1 X3", 100, 50, 0, "a déjà été rendu"},          // the levy line after its exchange: refused
        {"E X3 E X1", -200, 344, 6, ""},                      // the levy line alone, the exchange again, the first cancelled
        {"E X1 X5", -200, 344, 6, ""},                        // the cancellation cancelled takes the levy again
        {"E X1 S X3", 100, 50, 0, "a déjà été rendu"},        // across a restart
        {"E X1 A X1", -200, 344, 6, ""},                      // across an archive that took the exchange away
        {"E E X3 X5", -200, 350, 0, ""},                      // one exempted, the other cancelled with its levy
        {"E E X7 S X1", -500, 644, 6, "le fichier ne dit pas lequel"},  // which was exempted? asked after a restart
        {"E E X1 X3", -200, 344, 6, "a déjà été rendu"},      // given back with its exchange, whatever stands alike
        {"E X1 A E X5", 100, 50, 0, ""},                      // the archived exchange's return answers nothing
        {"E X1 A E X7", -200, 350, 0, ""},                    // nor does it stand in the way of an exemption
        {"E X1 X7", 100, 50, 0, "rendu avec l'échange annulé"},  // its return is taken again with the exchange only
        {"E N X1", -200, 344, 6, "donnez-lui de nouveau son nom"},  // the levy account has lost its name
        {"E X3 X5 X7 X7", -200, 350, 0, "a déjà été rendu"},  // the levy taken again, exempted again: once
        {"E X3 X5 X1 X7", 100, 50, 0, "a déjà été rendu"},    // the levy taken again goes back with its exchange
        {"E X3 X1 S X7 X5 X9", 100, 50, 0, ""},  // exempted, cancelled, recorded again: its levy taken again, given back
        {"E E X7 X3", -500, 650, 0, ""},  // alike: each levy given back for its own row
        {"F E X3 X1 X7 X11", -200, 650, 0, ""},  // an exemption just after a cancellation is not its return
        {"E X3 X5 A X3 X3", -200, 350, 0, "a déjà été rendu"},  // a levy taken again, its exemption archived
        {"F E X1 A X3", -200, 350, 0, ""},     // the return of an archived exchange's levy answers no other levy
        {"E E X5 X9 X13 X1", 100, 50, 0, ""},  // an exchange recorded again, cancelled through its first row
        {"E X3 X5 X1 A X3", 100, 50, 0, "a déjà été rendu"},  // taken again, given back with its exchange, archived
        {"E E X7 X1 A X7", -500, 644, 6, ""},  // a return after the archive, answering no levy, is taken again
        {"E E X3 X1 X7 S X11", -200, 350, 0, "le fichier ne dit pas lequel"},  // its return, or an exemption?
        {"E E X7 R X1", -200, 350, 0, ""},                 // the record read back says which was exempted
        {"E E X5 R X1", 100, 50, 0, ""},                   // or which was cancelled
        {"E X1 X5 X5", -200, 344, 6, "a déjà été annulée"},  // a cancellation cancelled once only
        {"G X1 X3 X3", 70, 80, 0, "a déjà été annulée"},     // the same without a levy
        {"E X1 X5 R X5", -200, 344, 6, "a déjà été annulée"},  // and across a restart
        {"E X1 X5 S X5", -200, 344, 6, "peut-être déjà été rétabli"},  // the record lost: asked
        {"E F X7 R X1", 100, 350, 0, ""},  // alike levies of two exchanges, one exempted: the other given back
        {"E F X7 S X1", -200, 644, 6, "le fichier ne dit pas lequel"},  // the record lost: asked
        {"E F X7 D X1", -200, 644, 6, "le fichier ne dit pas lequel"},  // or damaged
        {"E E X7 R X9 X11 X11", -500, 644, 6, "a déjà été rendu"},  // exempted, taken again, exempted: once
        {"E S X1 X5 U X5", -200, 344, 6, "peut-être déjà été rétabli"},  // merged from a copy without its record
        {"E X1 X5 T X5", -200, 344, 6, "peut-être déjà été rétabli"},  // the record cut short
        {"E X1 X5 H X5", -200, 344, 6, "peut-être déjà été rétabli"},  // the exchange recorded again, its date edited by hand
    };
    const données_sel départ = données;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.étapes);
        données = départ;
        oublie_réponses_retenues();
        boîtes.messages.clear();
        for (const QString& étape : QString::fromLatin1(c.étapes).split(' ')) {
            if (étape == "E" || étape == "F" || étape == "G") {  // F: 3 pays 7 as much, his levy alike; G: 30, no levy
                ASSERT_TRUE(enregistre_échange(saisie(étape == "F" ? 3 : 12, 7, QString::fromLatin1(étape == "G" ? "30" : "300"))));
            } else if (étape == "R" || étape == "S" || étape == "D" || étape == "H" || étape == "T") {
                ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
                if (étape == "H")  // the data file alone rewritten, a line's date corrected by hand
                    données.table_lignes_compte[9].dte_opé -= 1, écrit("trovane.sel", écrit_données(données));
                if (étape == "D")  // the answer named for another line
                    écrit("trovane.rep", lit("trovane.rep").replace("\t7\t", "\t5\t"));
                else if (étape == "T")  // cut short after a whole line
                    écrit("trovane.rep", lit("trovane.rep").first(lit("trovane.rep").chopped(2).lastIndexOf('\n') + 1));
                else if (étape == "S")
                    QFile::remove(nom_fichier_réponses(fichier_courant));
                oublie_réponses_retenues();
                ASSERT_TRUE(ouvrir_fichier(fichier_courant, false));
            } else if (étape == "U") {  // another station's copy, come alone, merged into the last save
                ASSERT_TRUE(enregistrer_fichier(chemin("autre.sel"), false) && QFile::remove(chemin("autre.rep")));
                oublie_réponses_retenues();
                ASSERT_TRUE(ouvrir_fichier(fichier_courant, false) && récupérer_données(chemin("autre.sel"), false, false, true, false));
                boîtes.messages.clear();
            } else if (étape == "N") {
                données.comptes_asso[0].nom.clear();
            } else if (étape == "A") {
                auto& l = données.table_lignes_compte;
                std::move(l.begin() + 5, l.begin() + données.nombre_lignes_compte + 1, l.begin() + 1);
                données.nombre_lignes_compte = static_cast<int16>(données.nombre_lignes_compte - 4);
            } else {
                annule_ligne(étape.mid(1).toInt());
            }
        }
        ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
        données_sel d;
        lit_données(lit("trovane.sel"), d);
        EXPECT_EQ(d.table_adhérents[12].der_solde, u(c.solde12));
        EXPECT_EQ(d.table_adhérents[7].der_solde, u(c.solde7));
        EXPECT_EQ(d.comptes_asso[0].solde, u(c.caisse));
        const std::map<int, monnaie> soldes = soldes_du_fichier(lit("trovane.sld"));
        EXPECT_EQ(soldes.at(12), u(c.solde12));
        EXPECT_EQ(soldes.at(7), u(c.solde7));
        EXPECT_EQ(boîtes.messages.size(), *c.refus ? 1u : 0u);
        EXPECT_TRUE(boîtes.textes().join('\n').contains(QString::fromUtf8(c.refus)));
    }
}


// Every order of up to four clicks after two alike exchanges (E) of one day or five weeks apart (M), or
// two members paying one the same (F, alike levies of different exchanges): C/D cancel exchange 1/2's row,
// K/L its last cancellation's (again once the exchange is recorded again), X/Y exempt its levy, P/Q cancel
// that exemption, A archives, R restarts (the data file and what its lines answer read back from disk).
// Oracle: what the rows clicked leave, unless the program asked first which of two alike lines; and never a
// levy given back twice nor kept on a cancelled exchange.
TEST_F(annulation, les_rangées_cliquées_dans_tous_les_ordres)
{
    appels_fichiers sans_attente = appels_système();  // written and read back, never waited for on the disk
    sans_attente.synchronise = sans_attente.synchronise_dossier = [](int) { return 0; };
    installe_appels_fichiers(&sans_attente);
    fichier_courant = chemin("trovane.sel");
    const données_sel départ = données;
    const QString clics = QStringLiteral("ECDKLXYPQAR");
    for (const QString début : {"EE", "EME", "EF"})  // four clicks after the first, three after the others
        for (int suite = 0; suite < (début == "EE" ? 20736 : 1728); ++suite) {
            QString étapes = début;
            bool zéro = false;
            for (int reste = suite; reste > 0; reste /= 12)
                zéro = zéro || reste % 12 == 0, étapes += clics[std::max(0, reste % 12 - 1)];
            const auto avant = [&](char clic, char premier) {  // a row clicked before it is drawn: as without it
                return étapes.indexOf(clic) >= 0 && !étapes.left(étapes.indexOf(clic)).contains(premier);
            };
            if (zéro || avant('K', 'C') || avant('L', 'D') || avant('P', 'X') || avant('Q', 'Y'))
                continue;
            SCOPED_TRACE(étapes.toStdString());
            données.nombre_lignes_compte = 0;  // what the clicks change, as it was: the whole copy is slow
            for (const int a : {12, 7, 3})
                données.table_adhérents[a] = départ.table_adhérents[a];
            données.comptes_asso = départ.comptes_asso;
            oublie_réponses_retenues();
            struct échange { int ligne, prélèvement, annulation = 0, exemption = 0; bool debout = true, gardé = true, rendu = false; };
            std::vector<échange> m;
            bool demandé = false, vain = false;  // vain: refused as the file cannot tell it from an alike line
            const auto clique = [&](int l) {  // he knows his row
                boîtes.messages.clear();
                boîtes.réponses = {rép_oui};
                const int posées = annule_ligne(l);
                demandé = demandé || boîtes.textes().join('\n').contains("le fichier ne dit pas");
                vain = posées == 0 && boîtes.textes().join('\n').contains("ne distingue pas");
                return posées;
            };
            for (const QChar étape : étapes) {
                const int n = données.nombre_lignes_compte, j = QStringLiteral("CKXPDLYQ").indexOf(étape) / 4;
                échange* e = j >= 0 && j < static_cast<int>(m.size()) ? &m[static_cast<std::size_t>(j)] : nullptr;
                const std::vector<échange> modèle = m;
                vain = false;
                if (étape == 'E' || étape == 'F') {
                    ASSERT_TRUE(enregistre_échange(saisie(étape == 'E' ? 12 : 3, 7, QStringLiteral("300"))));
                    m.push_back({n + 1, n + 3});
                } else if (étape == 'M') {
                    for (int i = 1; i <= n; ++i)
                        données.table_lignes_compte[i].dte_enr -= 35;
                } else if (étape == 'A') {
                    traiter_lignes_comptes(données, 1, aujourdhui());
                    for (échange& x : m)
                        for (int* l : {&x.ligne, &x.prélèvement, &x.annulation, &x.exemption})
                            *l = std::max(0, *l - n + données.nombre_lignes_compte);
                } else if (étape == 'R') {
                    ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
                    oublie_réponses_retenues();
                    ASSERT_TRUE(ouvrir_fichier(fichier_courant, false));
                } else if (e && (étape == 'C' || étape == 'D') && e->ligne) {
                    e->annulation = clique(e->ligne) ? n + 1 : e->annulation;
                    e->rendu = e->debout ? e->gardé : e->rendu;
                    e->gardé = e->gardé && !e->debout;
                    e->debout = false;
                } else if (e && (étape == 'K' || étape == 'L') && e->annulation) {
                    if (const int posées = clique(e->annulation))
                        e->ligne = n + 1, e->prélèvement = posées == 4 ? n + 3 : e->prélèvement;
                    e->gardé = e->debout ? e->gardé : e->rendu;
                    e->debout = true;
                } else if (e && (étape == 'X' || étape == 'Y') && e->prélèvement) {
                    e->exemption = clique(e->prélèvement) ? n + 1 : e->exemption;
                    e->gardé = false;
                } else if (e && (étape == 'P' || étape == 'Q') && e->exemption) {
                    clique(e->exemption);
                    e->gardé = e->gardé || e->debout;
                }
                if (vain)
                    m = modèle;
                const auto debout = std::ranges::count(m, true, &échange::debout), gardés = std::ranges::count(m, true, &échange::gardé);
                const std::int64_t payés = (u(100) - données.table_adhérents[12].der_solde - données.table_adhérents[3].der_solde).brut / u(300).brut;
                const monnaie caisse = données.comptes_asso[0].solde;
                ASSERT_TRUE((demandé || (payés == debout && caisse == u(6 * gardés))) && caisse.brut >= 0 &&
                            caisse.brut <= u(6).brut * payés) << QString(étape).toStdString();
                ASSERT_EQ(données.table_adhérents[7].der_solde, u(50 + 300 * payés) - caisse);
            }
        }
}

}  // namespace
