#include "data/dossiers.h"
#include "data_windows/archivage.h"
#include "data_windows/extraction.h"
#include "data_windows/options.h"
#include "data/fichier_donnees.h"
#include "data/fusion.h"
#include "data/reglages.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "ui_common/principale.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace quoi_extraire;

// The open data, worked on in a file of their own, and a file received from
// another station of the same period that differs in members, offers and
// currency name.
class extraction : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        QDir().mkpath(chemin("repère"));
        initialise_paramètres();
        remplit_association_essai(données, {6, 6, 6, 10});
        données.date_archivage = date_depuis(QDate(2025, 1, 1));
        autre = données;
        autre.table_adhérents[2].dte_enr += 1;
        autre.table_adhérents[2].ville = "Nantes";
        autre.table_propositions[3].date += 1;
        autre.table_propositions[3].désignation = "Vélo à prêter";
        autre.nom_monnaie = "pommes";
        écrit("reçu/autre.sel", écrit_données(autre));
        fichier_à_extraire = chemin("reçu/autre.sel");
        fichier_courant = chemin("travail/courant.sel");
        QDir().mkpath(chemin("travail"));
        ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
        ouvert = données;
        fichier_ouvert = lit("travail/courant.sel");
        branche_principale({[this](int i) { modes << i; }, [this](const QString& t) { titre = t; }, {}});
    }
    void TearDown() override
    {
        branche_principale({});
        essai_dossier::TearDown();
    }
    void données_inchangées()
    {
        EXPECT_TRUE(données == ouvert);
        EXPECT_EQ(fichier_courant, chemin("travail/courant.sel"));
        EXPECT_FALSE(QFileInfo::exists(chemin("trovane.sel")));
        EXPECT_TRUE(modes.isEmpty());
    }

    données_sel autre, ouvert;
    QByteArray fichier_ouvert;
    QList<int> modes;
    QString titre;
};

}  // namespace

TEST_F(extraction, date_d_archive_d_un_fichier)
{
    EXPECT_EQ(get_date_archive(chemin("reçu/autre.sel")), date_depuis(QDate(2025, 1, 1)));
    EXPECT_EQ(get_date_archive(chemin("absent.sel")), 0);
    écrit("illisible.sel", "1\r\nmardi\r\n");
    EXPECT_EQ(get_date_archive(chemin("illisible.sel")), 0);
}

TEST_F(extraction, cases_selon_le_mode)
{
    // Same archive dates: merge; the members and accounts boxes greyed as they stand.
    cases_extraction c;
    c.cochée[offres] = true;
    choisit_mode_extraction(c, 1, true);
    EXPECT_EQ(c.cochée, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(c.active, (std::array<bool, 4>{false, true, false, true}));

    // Replace (or other dates): everything is taken, shown checked and greyed.
    cases_extraction r;
    choisit_mode_extraction(r, 0, true);
    EXPECT_EQ(r.cochée, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(r.active, (std::array<bool, 4>{}));
    cases_extraction d;
    choisit_mode_extraction(d, 1, false);
    EXPECT_EQ(d.cochée, (std::array<bool, 4>{true, true, true, true}));

    // Back to merge after replace: members and accounts unchecked and greyed
    // again, or the merge would replace every member and account line.
    choisit_mode_extraction(d, 1, true);
    EXPECT_EQ(d.cochée, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(d.active, (std::array<bool, 4>{false, true, false, true}));
}

TEST_F(extraction, remplacer_garde_le_repère_d_avant)
{
    boîtes.réponses = {rép_ok};
    ASSERT_TRUE(extrait_données({true, {}}));

    EXPECT_TRUE(boîtes.messages[0].texte.contains(
        "Trovane sauvegarde le fichier en cours dans le répertoire " + QDir::toNativeSeparators(chemin("repère"))));
    EXPECT_EQ(données.nom_monnaie, "pommes");
    EXPECT_EQ(données.table_adhérents[2].ville.trimmed(), "Nantes");
    // The restore point holds the data as they were, not the file received.
    EXPECT_EQ(lit("repère/trovane.sel"), fichier_ouvert);
    EXPECT_EQ(fichier_courant, fichier_données_défaut());
    EXPECT_EQ(lit("trovane.sel"), écrit_données(données));
    EXPECT_EQ(lit("travail/courant.sel"), fichier_ouvert);
    EXPECT_EQ(titre, "Trovane mise à jour" + fichier_données_défaut());
    EXPECT_EQ(modes, QList<int>{1});

    // The restore point brings the former data back.
    ASSERT_TRUE(ouvrir_fichier(fichier_repère()));
    EXPECT_TRUE(données == ouvert);
}

TEST_F(extraction, ce_qui_est_nouveau_au_numéro_que_l_autre_poste_a_donné_au_sien_est_perdu)
{
    for (auto [d, n, texte] : {std::tuple(&données, 1, "Cours de guitare"), std::tuple(&autre, 2, "Tonte")}) {
        proposition& p = d->table_propositions[++d->nombre_propositions] = d->table_propositions[1];
        std::tie(p.ordre, p.num_adh, p.additif, p.désignation, p.date) = std::tuple(7, n, 0, texte, p.date + n);
        adhérent& a = d->table_adhérents[++d->nombre_adhérents] = d->table_adhérents[1];
        std::tie(a.ordre, a.nom_adresse, a.date_adhésion, a.dte_enr) = std::tuple(7, texte, n, a.dte_enr + n);
    }
    écrit("reçu/autre.sel", écrit_données(autre));
    EXPECT_TRUE(question_extraction(true).contains("perdu : 1 adhérent nouveau ou corrigé, 1 offre nouvelle ou corr"));
}

TEST_F(extraction, remplacer_par_une_archive_se_demande_d_abord)
{
    autre.type_fichier = "archive";
    écrit("reçu/autre.sel", écrit_données(autre));
    EXPECT_TRUE(est_fichier_archive(chemin("reçu/autre.sel")));
    EXPECT_FALSE(est_fichier_archive(chemin("travail/courant.sel")));
    EXPECT_FALSE(est_fichier_archive(chemin("absent.sel")));

    // Told plainly before anything is done; cancelled, nothing is.
    EXPECT_FALSE(extrait_données({true, {}}));
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].texte, question_remplacement_par_archive());
    EXPECT_TRUE(boîtes.messages[0].texte.contains("rien ne sera enregistré"));
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::ok_annuler | style_boîte::exclamation);
    EXPECT_FALSE(QFileInfo::exists(chemin("repère/trovane.sel")));
    données_inchangées();

    // Accepted: consulted as it is, and the restore point leads back.
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok, rép_ok};
    const QString question = question_extraction(true);
    ASSERT_TRUE(extrait_données({true, {}}));
    EXPECT_EQ(boîtes.textes()[1], question);
    EXPECT_EQ(données.type_fichier, "archive");
    EXPECT_FALSE(QFileInfo::exists(chemin("trovane.sel")));
    EXPECT_EQ(lit("repère/trovane.sel"), fichier_ouvert);
}

TEST_F(extraction, fusionner_ne_prend_que_ce_qui_est_coché)
{
    choix_extraction choix;
    choix.quoi[offres] = true;
    boîtes.réponses = {rép_ok};
    ASSERT_TRUE(extrait_données(choix));

    // The same member's offer reworded there later: both texts are kept, on
    // disk; the new one, like none of his, is another offer.
    données_sel relu;
    lit_données(lit("trovane.sel"), relu);
    QStringList désignations;
    pour_chaque_proposition(relu, [&](int, proposition& p) { désignations << p.désignation; });
    EXPECT_EQ(std::tuple(désignations.count("Vélo à prêter"), relu.table_propositions[3]), std::tuple(1, ouvert.table_propositions[3]));
    EXPECT_EQ(relu.nombre_propositions, ouvert.nombre_propositions + 1);
    EXPECT_TRUE(boîtes.textes().filter("« Vélo à prêter »").isEmpty());  // like none of his texts: not asked
    EXPECT_EQ(données.table_adhérents[2].ville, ouvert.table_adhérents[2].ville);
    EXPECT_EQ(données.nom_monnaie, ouvert.nom_monnaie);
    EXPECT_EQ(lit("repère/trovane.sel"), fichier_ouvert);
    EXPECT_EQ(lit("trovane.sel"), écrit_données(données));
    EXPECT_EQ(titre, fichier_données_défaut() + "mis à jour");
    EXPECT_EQ(modes.back(), 1);
}

TEST_F(extraction, ce_qui_échoue_laisse_les_données_telles_qu_elles_étaient)
{
    // Cancelled at the question: not even the restore point.
    EXPECT_FALSE(extrait_données({true, {}}));
    EXPECT_EQ(boîtes.messages.back().style, style_boîte::ok_annuler | style_boîte::information);
    EXPECT_FALSE(QFileInfo::exists(chemin("repère/trovane.sel")));
    données_inchangées();

    // A merge with nothing ticked: said, nothing written.
    boîtes.réponses = {rép_ok, rép_ok};
    EXPECT_FALSE(extrait_données({false, {}}));
    EXPECT_TRUE(boîtes.textes().back().startsWith("Rien n'a été récupéré : aucune case n'est cochée"));
    EXPECT_TRUE(titre.isEmpty());
    données_inchangées();

    const QString raté = "Aucune donnée n'a été extraite : les données en cours sont restées telles qu'elles étaient.";
    // A file that does not read, replaced.
    écrit("reçu/autre.sel", écrit_données(autre).left(900));
    boîtes.réponses = {rép_ok};
    EXPECT_FALSE(extrait_données({true, {}}));
    EXPECT_EQ(boîtes.textes().back(), raté);
    données_inchangées();

    // Another period, merged.
    autre.date_archivage += 1;
    écrit("reçu/autre.sel", écrit_données(autre));
    boîtes.réponses = {rép_ok};
    EXPECT_FALSE(extrait_données({false, {true, true, true, true}}));
    EXPECT_TRUE(boîtes.textes().contains(message_date_archivage_différente));
    EXPECT_EQ(boîtes.textes().back(), raté);
    données_inchangées();
}

TEST_F(extraction, sans_point_de_repère_rien_n_est_extrait)
{
    // The restore point cannot be written: a folder stands in its place.
    QDir().mkpath(chemin("repère/trovane.sel"));
    const QString refus = message_repère_non_enregistré("rien n'a été extrait");
    EXPECT_TRUE(refus.startsWith("Le point de repère "));
    EXPECT_TRUE(refus.endsWith(" n'a pas pu être enregistré : rien n'a été extrait, vos données n'ont pas changé."));
    for (const bool remplacer : {true, false}) {
        SCOPED_TRACE(remplacer);
        boîtes.messages.clear();
        boîtes.réponses = {rép_ok};  // the question; Retry is not offered again
        choix_extraction choix{remplacer, {}};
        choix.quoi[offres] = true;
        EXPECT_FALSE(extrait_données(choix));
        EXPECT_EQ(boîtes.textes().back(), refus);
        données_inchangées();
    }

    // Nothing may be written at all (a read-only folder, or a run opened
    // read-only beside another): no way back either, and that is the reason
    // given, before any question.
    QDir(chemin("repère/trovane.sel")).removeRecursively();
    for (const bool occupé : {false, true}) {
        for (const bool remplacer : {true, false}) {
            sans_enregistrement = true;
            dossier_occupé = occupé;
            boîtes.messages.clear();
            boîtes.réponses = {rép_ok, rép_ok};
            EXPECT_FALSE(extrait_données({remplacer, {false, true, false, true}}));
            EXPECT_EQ(boîtes.textes(),
                      QStringList{QStringLiteral("Rien n'a été extrait : ") + raison_sans_enregistrement() +
                                  ". Vos données n'ont pas changé."});
            EXPECT_TRUE(boîtes.textes().front().contains(occupé ? "un autre Trovane est ouvert sur ce dossier"
                                                                 : "n'accepte aucune écriture"));
        }
    }
    sans_enregistrement = dossier_occupé = false;
    données_inchangées();

    // An archive copy open for consultation is kept in the restore point too.
    données.type_fichier = "archive";
    ouvert = données;
    boîtes.réponses = {rép_ok};
    ASSERT_TRUE(extrait_données({true, {}}));
    EXPECT_EQ(lit("repère/trovane.sel"), écrit_données(ouvert));
}

TEST_F(extraction, le_poste_compta_est_enregistré_au_clic)
{
    choisit_poste_compta(true);
    EXPECT_TRUE(poste_compta);
    EXPECT_EQ(réglages::lit("Utilisateur", "poste_compta"), "True");
    choisit_poste_compta(false);
    EXPECT_EQ(réglages::lit("Utilisateur", "poste_compta"), "False");

    sans_enregistrement = true;
    choisit_poste_compta(true);
    EXPECT_TRUE(poste_compta);
    EXPECT_EQ(réglages::lit("Utilisateur", "poste_compta"), "False");
}

// The other station's year-end took away members who had left, their offers, withdrawn offers and every line,
// and made new offers plain: its file replacing these data loses only member 3's correction.
TEST_F(extraction, la_fin_d_année_de_l_autre_poste_ne_perd_que_ce_qui_est_d_ici)
{
    autre = données;
    allège_données(autre, {4, 1, 1, false, true}, QDate::currentDate());
    autre.date_archivage = date_depuis(QDate::currentDate());
    écrit("reçu/autre.sel", écrit_données(autre));
    données.table_adhérents[3].tel1 = "02 99 00 00 00";
    EXPECT_TRUE(question_extraction(true).contains("perdu : 1 adhérent nouveau ou corrigé (n° 3 Hervé L.).\r"));
}

// The help's cycle through the window: this file sent onto a key, an offer corrected here since; the other station
// took the file whole and corrected another offer. The merge puts that correction in place of the old text, without
// a word, and keeps this one, as read back from disk.
TEST_F(extraction, la_correction_de_l_autre_poste_remplace_son_ancien_texte)
{
    QTemporaryDir clé;
    ASSERT_TRUE(enregistrer_sous(clé.filePath("envoi.sel")));
    autre = données;
    proposition &là = autre.table_propositions[3], &ici = données.table_propositions[4];
    std::tie(là.date, là.désignation) = std::pair(là.date + 1, "Vélo à prêter");
    écrit("reçu/autre.sel", écrit_données(autre));
    fichier_courant = chemin("travail/courant.sel");
    std::tie(ici.date, ici.désignation) = std::pair(ici.date + 1, "Piano pour débutants");
    ASSERT_TRUE(enregistrer_fichier(fichier_courant, false));
    choix_extraction choix;
    choix.quoi[offres] = true;
    boîtes.réponses = {rép_ok};
    ASSERT_TRUE(extrait_données(choix));
    données_sel relu;
    lit_données(lit("trovane.sel"), relu);
    const proposition &p3 = relu.table_propositions[3], &p4 = relu.table_propositions[4];
    EXPECT_EQ(std::tuple(p3.désignation, p4.désignation, relu.nombre_propositions),
              std::tuple(QString("Vélo à prêter"), QString("Piano pour débutants"), ouvert.nombre_propositions));
    EXPECT_EQ(boîtes.textes().filter("(votre fichier)").size(), 0);
}
