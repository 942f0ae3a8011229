#include "data/ce_qui_serait_perdu.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/fusion.h"
#include "data/partages.h"
#include "data/soldes.h"
#include "members/registre.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "support/soldes_sur_disque.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <random>
#include <tuple>
#include <utility>

namespace {

// A member's own fields, without the list slot that its record also carries.
adhérent fiche(const adhérent& a)
{
    adhérent f = a;
    f.ordre = 0;
    return f;
}

// The open data and another file of the same archive date that differs from
// it in every part a merge can take.
class fusion : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        remplit_association_essai(données, {6, 6, 6, 10});
        données.date_archivage = date_depuis(QDate(2025, 1, 1));
        données.mode_grille = "comptes";
        for (int n = 1; n <= 6; ++n)
            données.table_adhérents[n].additif = 0;  // nobody has left
        autre = données;
        // Other file: member 2 newer, member 3 older, member 7 only there;
        // member 6 only in the open list.
        autre.nombre_adhérents = 6;
        const int16 liste[] = {3, 2, 1, 4, 5, 7};
        for (int i = 0; i < 6; ++i)
            autre.table_adhérents[i + 1].ordre = liste[i];
        autre.table_adhérents[2].dte_enr += 1.0 / 86400;
        autre.table_adhérents[2].ville = "Nantes";
        autre.table_adhérents[3].dte_enr -= 1;
        autre.table_adhérents[3].ville = "Lorient";
        autre.table_adhérents[7] = autre.table_adhérents[1];
        autre.table_adhérents[7].identifiant = "Nouveau venu";
        autre.table_adhérents[7].dte_enr = 1;  // older than anything: still taken
        autre.valeurs_qualité[0] = "présidente";
        autre.solde_départ = monnaie::unités(50);
        autre.noms_rubriques[10] = "Jardin";
        autre.police_offres = {"Times New Roman", "Times New Roman"};
        autre.cat_classement = {2, 2};
        autre.cat_num_adh = {0, 0};
        autre.noms_genres[3] = "prêt";
        autre.comptes_asso[0].solde = monnaie::unités(-5);
        autre.nombre_lignes_compte = 2;
        autre.table_lignes_compte[1].description = "Remplacée";
        autre.taux_prélèvement = monnaie::unités(2);
        autre.nom_monnaie = "pommes";
        const int16 offres[] = {5, 1, 2, 3, 4, 6};  // the same offers, listed from slot 5
        for (int i = 0; i < 6; ++i)
            autre.table_propositions[i + 1].ordre = offres[i];
        autre.table_propositions[5].date += 1;
        autre.table_propositions[5].désignation = "Vélo à prêter";
        autre.table_propositions[1].date -= 1;
        autre.table_propositions[1].additif = 3;  // the same proposition, older
        // Never taken, whatever the flags.
        autre.mode_grille = "base";
        autre.abréviation_monnaie = "pm";
        autre.entête = "Autre en-tête";
        autre.compte_asso_débité = 9999;
        autre.utilise_monnaie_locale = 0;
        autre.réservé_booléen = true;
        écrit("autre.sel", écrit_données(autre));
        ouvert = données;
    }
    données_sel autre, ouvert;
};

}  // namespace

TEST_F(fusion, sans_rien_choisir_rien_ne_change)
{
    int avis = 0;
    avis_fusion_terminée = [&] { ++avis; };
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, false));
    EXPECT_TRUE(données == ouvert);
    EXPECT_EQ(avis, 1);
    EXPECT_TRUE(boîtes.messages.empty());
}

TEST_F(fusion, adhérents_le_plus_récent_l_emporte)
{
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), true, false, false, false));
    QList<int> liste;
    for (int i = 1; i <= données.nombre_adhérents; ++i)
        liste << données.table_adhérents[i].ordre;
    EXPECT_EQ(liste, (QList<int>{3, 2, 1, 4, 5, 7, 6}));
    EXPECT_EQ(données.table_adhérents[2].ville.trimmed(), "Nantes");          // one second newer
    EXPECT_EQ(fiche(données.table_adhérents[3]), fiche(ouvert.table_adhérents[3]));  // older: kept
    EXPECT_EQ(fiche(données.table_adhérents[1]), fiche(ouvert.table_adhérents[1]));  // same date: kept
    EXPECT_EQ(données.table_adhérents[7].identifiant.trimmed(), "Nouveau venu");
    EXPECT_EQ(fiche(données.table_adhérents[6]), fiche(ouvert.table_adhérents[6]));
    EXPECT_EQ(données.valeurs_qualité[0], "présidente");
    EXPECT_EQ(données.solde_départ, monnaie::unités(50));
    // Nothing else moved.
    EXPECT_EQ(données.noms_rubriques, ouvert.noms_rubriques);
    EXPECT_EQ(données.nombre_lignes_compte, ouvert.nombre_lignes_compte);
    EXPECT_EQ(données.nombre_propositions, ouvert.nombre_propositions);
    EXPECT_EQ(données.nom_monnaie, ouvert.nom_monnaie);
}

TEST_F(fusion, catalogue_seul)
{
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, true, false, false));
    EXPECT_EQ(données.noms_rubriques[10], "Jardin");
    EXPECT_EQ(données.police_offres[1], "Times New Roman");
    EXPECT_EQ(données.cat_classement[0], 2);
    EXPECT_EQ(données.noms_genres[3], "prêt");
    EXPECT_EQ(données.cat_num_adh, ouvert.cat_num_adh);  // a closing step the merge never takes
    EXPECT_EQ(données.table_adhérents, ouvert.table_adhérents);
    EXPECT_EQ(données.valeurs_qualité, ouvert.valeurs_qualité);
    EXPECT_EQ(données.comptes_asso, ouvert.comptes_asso);
}

TEST_F(fusion, comptes_remplacés_et_non_ajoutés)
{
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, true, false));
    EXPECT_EQ(données.nombre_lignes_compte, 2);
    EXPECT_EQ(données.table_lignes_compte[1].description, "Remplacée");
    EXPECT_EQ(données.comptes_asso[0].solde, monnaie::unités(-5));
    EXPECT_EQ(données.taux_prélèvement, monnaie::unités(2));
    EXPECT_EQ(données.nom_monnaie, "pommes");
    EXPECT_EQ(données.table_adhérents, ouvert.table_adhérents);
    EXPECT_EQ(données.noms_rubriques, ouvert.noms_rubriques);
}

TEST_F(fusion, offres_et_demandes)
{
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, true));
    QList<int> liste;
    for (int i = 1; i <= données.nombre_propositions; ++i)
        liste << données.table_propositions[i].ordre;
    // Slot 5 holds another text of the same member there: both are kept, and named.
    EXPECT_EQ(liste, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(std::tuple(données.table_propositions[5], données.table_propositions[7].désignation),
              std::tuple(ouvert.table_propositions[5], QString("Vélo à prêter")));
    EXPECT_EQ(données.table_propositions[1].additif, ouvert.table_propositions[1].additif);
    EXPECT_EQ(données.table_adhérents, ouvert.table_adhérents);
    // A withdrawn text, unlike the new one: nothing to ask.
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join("").toStdString();
}

// The station preparing the catalogue filed an offer under a section and a
// sub-section this file lacks, renamed section 1 and gave it another picture;
// here an offer stands under sub-section 1.9, which it took away. Its offers
// and catalogue settings merged: its classification is refused, and the
// offer comes with its two entries, named as there; section 1 keeps this
// file's name and picture.
TEST_F(fusion, une_offre_reçue_vient_avec_sa_rubrique)
{
    autre.codes_classification[10] = 80;
    autre.codes_classification[++autre.nombre_codes_classification] = 81;
    autre.noms_rubriques[80] = "TRAJETS";
    autre.noms_rubriques[81] = "Covoiturage";
    autre.nombre_rubriques = 8;
    autre.images_rubriques[1] = "autre.png";
    autre.images_rubriques[8] = "voiture.png";
    const int slot = ++autre.nombre_propositions;
    autre.table_propositions[slot] = autre.table_propositions[1];
    autre.table_propositions[slot].ordre = static_cast<int16>(slot);
    autre.table_propositions[slot].désignation = "Trajets vers Rennes le lundi";
    autre.table_propositions[slot].code_rubrique = 812;
    autre.table_propositions[2].code_rubrique = données.table_propositions[2].code_rubrique = 195;
    autre.table_propositions[3].code_rubrique = données.table_propositions[3].code_rubrique = 4990;  // in neither
    écrit("autre.sel", écrit_données(autre));
    données.images_rubriques[1] = "moi.png";
    const QString remplacé = ce_qu_une_fusion_perdrait(chemin("autre.sel"), false, true, false, true);  // asked first
    EXPECT_TRUE(remplacé.contains("réglages du catalogue") && !remplacé.contains("rubrique")) << remplacé.toStdString();
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, true, false, true));
    const auto début = données.codes_classification.begin() + 1,
               fin = début + données.nombre_codes_classification;
    EXPECT_TRUE(std::find(début, fin, 80) != fin && std::find(début, fin, 81) != fin && std::is_sorted(début, fin));
    EXPECT_EQ(données.noms_rubriques[81], "Covoiturage");
    EXPECT_EQ(données.noms_rubriques[10], ouvert.noms_rubriques[10]);
    EXPECT_EQ(données.images_rubriques[1], "moi.png");
    EXPECT_EQ(données.images_rubriques[8], "voiture.png");
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("TRAJETS (80), Covoiturage (81)"));
    EXPECT_FALSE(boîtes.messages[0].texte.contains("4990")) << boîtes.messages[0].texte.toStdString();
}

// Two stations working on copies of one file each add an offer the same day:
// both give it the smallest free slot and a date without time. Merged either
// way, and saved, the file holds both.
TEST_F(fusion, deux_postes_ajoutent_une_offre_le_même_jour)
{
    auto ajoute_offre = [](données_sel d, int membre, const QString& texte) {
        proposition& p = d.table_propositions[7];
        p = {};
        p.date = date_depuis(QDate(2026, 12, 12));
        p.type = 1;
        p.désignation = texte;
        p.num_adh = static_cast<int16>(membre);
        p.identifiant = d.table_adhérents[membre].identifiant.str();
        d.nombre_propositions = 7;
        d.table_propositions[7].ordre = 7;
        return d;
    };
    const données_sel poste_a = ajoute_offre(ouvert, 1, "Poste A : cours de guitare");
    const données_sel poste_b = ajoute_offre(ouvert, 5, "Poste B : réparation de vélos");
    écrit("poste_a.sel", écrit_données(poste_a));
    écrit("poste_b.sel", écrit_données(poste_b));
    for (const auto& [ici, reçu] : {std::pair{&poste_a, "poste_b.sel"}, std::pair{&poste_b, "poste_a.sel"}}) {
        SCOPED_TRACE(reçu);
        données = *ici;
        ASSERT_TRUE(récupérer_données(chemin(reçu), false, false, false, true));
        ASSERT_TRUE(enregistrer_fichier(chemin("trovane.sel"), false));
        données_sel relu;
        lit_données(lit("trovane.sel"), relu);
        QMap<QString, int> offres;
        pour_chaque_proposition(relu, [&](int, proposition& p) { offres[p.désignation] = p.num_adh; });
        EXPECT_EQ(relu.nombre_propositions, 8);
        EXPECT_EQ(offres.value("Poste A : cours de guitare"), 1);
        EXPECT_EQ(offres.value("Poste B : réparation de vélos"), 5);
        // Another text of a member who has texts here, like none of them: another offer, not asked about.
        EXPECT_FALSE(boîtes.textes().join("").contains("de l'autre fichier ; chez vous :"));
        // Both in slot 7: the offer received is told with its number there and here.
        EXPECT_TRUE(boîtes.textes().join("").contains(QStringLiteral("%1 : n° 7 dans l'autre fichier, n° 8 chez vous")
                                                          .arg(ici == &poste_b ? "« Poste A : cours de guitare » (offre de Loïc L., adhérent 1)"
                                                                               : "« Poste B : réparation de vélos » (offre de Jérôme B., adhérent 5)")));
        boîtes.messages.clear();
    }

    // Where no slot is free, the user is told which were not taken.
    for (données_sel* d : {&données, &autre}) {
        d->nombre_propositions = max_propositions;
        for (int s = 1; s <= max_propositions; ++s) {
            d->table_propositions[s].ordre = static_cast<int16>(s);
            d->table_propositions[s].num_adh = 1;
            d->table_propositions[s].désignation = QStringLiteral("Offre %1").arg(s);
        }
    }
    autre.table_propositions[9].num_adh = 5;
    écrit("autre.sel", écrit_données(autre));
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, true));
    EXPECT_EQ(données.nombre_propositions, max_propositions);
    EXPECT_EQ(données.table_propositions[9].num_adh, 1);
    ASSERT_EQ(boîtes.messages.size(), 1u);
    // Offers 7 and 8 here are of another type.
    EXPECT_TRUE(boîtes.messages[0].texte.contains("récupérées :\r\n« Offre 7 » (offre-demande, adhérent 1)\r\n« Offre "
                                                  "8 » (offre-demande, adhérent 1)\r\n« Offre 9 » (offre-demande, adhérent 5)"))
        << boîtes.messages[0].texte.toStdString();
}

// Both stations registered a member under the first free number: one number
// is one member, the more recent record wins, no second account appears and
// the user is told whom it replaced; the other file's offer of that member
// comes with him.
TEST_F(fusion, deux_adhérents_sous_un_même_numéro)
{
    données.nombre_adhérents = 7;
    données.table_adhérents[7] = ouvert.table_adhérents[2];
    données.table_adhérents[7].ordre = 7;
    données.table_adhérents[7].identifiant = "Nouvelle arrivée";
    autre.table_adhérents[7].dte_enr = données.table_adhérents[7].dte_enr + 1;
    autre.nombre_propositions = 1;
    autre.table_propositions[1].ordre = 9;
    autre.table_propositions[9] = autre.table_propositions[2];
    autre.table_propositions[9].num_adh = 7;
    autre.table_propositions[9].identifiant = "Nouveau venu";
    autre.table_lignes_compte[2].compte = 7;
    écrit("autre.sel", écrit_données(autre));
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), true, false, true, true));
    EXPECT_EQ(données.table_adhérents[7].identifiant.trimmed(), "Nouveau venu");
    EXPECT_TRUE(données.table_adhérents[8].identifiant.trimmed().isEmpty());
    QList<int> liste;
    for (int i = 1; i <= données.nombre_adhérents; ++i)
        liste << données.table_adhérents[i].ordre;
    EXPECT_EQ(liste, (QList<int>{3, 2, 1, 4, 5, 7, 6}));
    EXPECT_EQ(données.table_propositions[9].num_adh, 7);
    EXPECT_EQ(données.table_lignes_compte[2].compte, 7);
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("n° 7 : Nouvelle arrivée devient Nouveau venu"))
        << boîtes.messages[0].texte.toStdString();
}

// Two stations start from one file whose books balance. A corrects member
// 1's identifier and rewords his offer, registers Marie DURAND as n° 7 and
// adds an offer of member 5 and, the day before, one of member 2; B registers
// Marie MARTIN as n° 7 (the same identifier, another name, another day) and
// Paul as n° 8, adds member 1 an offer, member 5 another offer that day and
// member 2 one the next day, each in the slot A used, and member 6, whose
// name it corrects, one; it rewords offer 2 and records an exchange between 3
// and 4. Each merges the other's file twice, offers alone (as the extraction
// window does) or with the members, and reads it back: every record that was
// replaced, not taken or may be held twice is named, with advice that fits.
TEST_F(fusion, deux_postes_échangent_leurs_fichiers)
{
    const double jour = date_depuis(QDate(2026, 12, 12));
    données_sel a = ouvert;
    for (int n = 1; n <= 6; ++n)
        a.table_adhérents[n].der_solde = monnaie::unités(n == 1 ? 20 : n == 2 ? -20 : 0);
    a.comptes_asso = {};
    std::tie(a.table_propositions[1].num_adh, a.table_propositions[1].additif) = std::tuple(int16{1}, int16{0});
    a.table_propositions[1].identifiant = a.table_adhérents[1].identifiant.str();
    données_sel b = a;
    auto ajoute = [&](données_sel& d, int s, int n, const QString& texte, const QString& nouveau = {}, double h = 0) {
        if (!nouveau.isEmpty()) {
            adhérent& m = d.table_adhérents[n] = ouvert.table_adhérents[6];
            std::tie(m.nom_adresse, m.identifiant) = std::tuple(nouveau, nouveau.section(' ', -1));
            std::tie(m.der_solde, m.dte_enr, m.date_adhésion) = std::tuple(monnaie{}, jour + h, jour - 10 * h);
            d.table_adhérents[++d.nombre_adhérents].ordre = static_cast<int16>(n);
        }
        proposition& p = d.table_propositions[s];
        std::tie(p.date, p.désignation, p.num_adh, p.additif, p.type) =  // its list entry stays
            std::tuple(jour, texte, static_cast<int16>(n), int16{}, ouvert.table_propositions[1].type);
        p.identifiant = d.table_adhérents[n].identifiant.str();
        d.table_propositions[++d.nombre_propositions].ordre = static_cast<int16>(s);
    };
    a.table_adhérents[1].identifiant = "Alicia C.";
    a.table_adhérents[1].dte_enr = jour;
    pour_chaque_proposition(a, [&](int, proposition& p) {
        if (p.num_adh == 1)
            p.identifiant = "Alicia C.";
    });
    std::tie(a.table_propositions[1].désignation, a.table_propositions[1].date) = std::tuple("Cours d'allemand", jour);
    ajoute(a, 7, 7, "Cours de guitare", "DURAND Marie", 0.4);
    ajoute(a, 8, 5, "Pain maison");
    ajoute(a, 9, 2, "Tricot pour débutants");
    a.table_propositions[9].date -= 1;
    ajoute(b, 7, 7, "Réparation de vélos", "MARTIN Marie", 0.6);
    ajoute(b, 8, 5, "Pain maison et brioches");
    ajoute(b, 9, 2, "Cours de piano");
    ajoute(b, 10, 8, "Jardinage", "BERNARD Paul");
    ajoute(b, 11, 1, "Cours d'anglais");
    b.table_adhérents[6].nom_adresse = "MOREAU-LEROUX Bernard";  // not yet on A: not the same name
    ajoute(b, 12, 6, "Aide aux devoirs");
    // An earlier merge placed two offers in each other's slots; B then corrected one.
    ajoute(a, 13, 4, "Leçons de couture");
    ajoute(a, 14, 3, "Covoiturage");
    a.table_propositions[13].date -= 1;
    ajoute(b, 13, 3, "Covoiturage");
    ajoute(b, 14, 4, "Leçons de couture et de tricot");
    b.table_propositions[2].date += 1;
    b.table_propositions[2].désignation = "Vélo à prêter, révisé";
    b.table_adhérents[3].der_solde = -(b.table_adhérents[4].der_solde = monnaie::unités(10));
    b.table_adhérents[3].dte_enr = b.table_adhérents[4].dte_enr = jour;
    écrit("poste_a.sel", écrit_données(a));
    écrit("poste_b.sel", écrit_données(b));

    const QString durand = "« Cours de guitare » (adhérent 7 de l'autre fichier : Marie (DURAND Marie), adhésion le "
                           "08/12/2026 ; chez vous : Marie (MARTIN Marie), adhésion le 06/12/2026)\r\n"
                           "Le poste qui tient la compta garde ses numéros";
    const QString piano = "« Tricot pour débutants » (offre d'Océane M., adhérent 2) : n° 9 dans l'autre fichier, n° 18 "
                          "chez vous";
    // B's new offer of member 1 beside the one A corrected: either may be its old text.
    const QString allemand = "« Cours d'allemand » (offre d'Alicia C., adhérent 1) : n° 1 dans l'autre fichier, n° 15 chez "
                             "vous";
    const struct {
        const données_sel* ici;
        const char* reçu;
        bool adhérents;
        int propositions;
        QStringList dits;
    } cas[] = {
        {&a, "poste_b.sel", false, 17,
         {"« Réparation de vélos » (adhérent 7 de l'autre fichier : Marie (MARTIN Marie), adhésion le 06/12/2026 ; "
          "chez vous : Marie (DURAND Marie), adhésion le 08/12/2026)\r\nLe poste qui tient la compta garde",
          "« Jardinage » (adhérent 8 de l'autre fichier : Paul (BERNARD Paul), adhésion le 12/12/2026 ; chez vous : "
          "personne)\r\nSi leur adhérent est inscrit sur l'autre poste, inscrivez-le aussi chez vous sous le même "
          "numéro",
          "« Cours de piano » (offre d'Océane M., adhérent 2) : n° 9 dans l'autre fichier, n° 18 chez vous",
          "BONNET Jérôme (n° 5) : « Pain maison et brioches » (offre) de l'autre fichier ; chez vous : « Pain maison » "
          "(offre)",
          "« Aide aux devoirs » (adhérent 6 de l'autre fichier : Bernard M. (MOREAU-LEROUX Bernard)",
          "Si c'est la même personne, corrigez sa fiche sur l'un des postes",
          "BONNET Inès (n° 4) : « Leçons de couture et de tricot » (offre) de l'autre fichier ; chez vous : « Leçons de "
          "couture » (offre)",
          "« Cours de guitare pour débutants, le samedi matin » (offre de Loïc L., adhérent 1) : n° 1 dans l'autre "
          "fichier, n° 15 chez vous"}},
        {&b, "poste_a.sel", false, 19,
         {durand, piano, allemand, "BONNET Jérôme (n° 5) : « Pain maison » (offre) de l'autre fichier ; chez vous : « Pain "
          "maison et brioches » (offre)", "BONNET Inès (n° 4) : « Leçons de couture » (offre) de l'autre fichier ; chez "
          "vous : « Leçons de couture et de tricot » (offre)"}},
        {&a, "poste_b.sel", true, 19,
         {"n° 7 : Marie (DURAND Marie), adhésion le 08/12/2026 devient Marie (MARTIN Marie), adhésion le 06/12/2026",
          "« Réparation de vélos » (offre de Marie, adhérent 7) : n° 7 dans l'autre fichier, n° 17 chez vous"}},
        {&b, "poste_a.sel", true, 19, {durand, piano, allemand}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.reçu) + (c.adhérents ? " avec les adhérents" : ""));
        données = *c.ici;
        boîtes.messages.clear();
        ASSERT_TRUE(récupérer_données(chemin(c.reçu), c.adhérents, false, false, true));
        EXPECT_EQ(boîtes.messages.size(), 1u);
        for (const QString& dit : c.dits)
            EXPECT_TRUE(boîtes.textes().value(0).contains(dit)) << boîtes.textes().join(" | ").toStdString();
        EXPECT_FALSE(boîtes.textes().value(0).contains("Inscrivez ces adhérents"));
        ASSERT_TRUE(récupérer_données(chemin(c.reçu), c.adhérents, false, false, true));  // brings nothing more
        ASSERT_TRUE(enregistrer_fichier(chemin("trovane.sel"), false));
        données_sel relu;
        lit_données(lit("trovane.sel"), relu);

        // Each offer is its own member's, an edit comes once, a member whose
        // identifier was corrected is recognised both ways; one number is
        // one member with one balance.
        monnaie somme;
        const auto soldes = soldes_des_membres(relu, somme);
        QMap<QString, int> textes, de;
        pour_chaque_proposition(relu, [&](int, proposition& p) {
            ++textes[p.désignation];
            de[p.désignation] = p.num_adh;
            EXPECT_TRUE(soldes.count(p.num_adh)) << p.num_adh;
            EXPECT_EQ(p.identifiant.trimmed(), relu.table_adhérents[p.num_adh].identifiant.trimmed()) << p.num_adh;
        });
        EXPECT_EQ(relu.nombre_propositions, c.propositions);
        EXPECT_EQ(textes.value("Vélo à prêter, révisé"), 1);
        EXPECT_EQ(textes.value("Pain maison") + textes.value("Pain maison et brioches"), 2);
        EXPECT_EQ(textes.value("Tricot pour débutants") + textes.value("Cours de piano"), 2);
        EXPECT_EQ(textes.value("Leçons de couture") + textes.value("Leçons de couture et de tricot"), 2);
        EXPECT_EQ(std::tuple(de.value("Cours d'anglais"), de.value("Cours d'allemand")), std::tuple(1, 1));
        EXPECT_EQ(textes.value("Cours de guitare") + textes.value("Réparation de vélos"),
                  c.adhérents && c.ici == &a ? 2 : 1);
        EXPECT_EQ(somme, monnaie{});
        EXPECT_EQ(soldes.size(), c.adhérents ? 8u : static_cast<std::size_t>(c.ici->nombre_adhérents));
        if (c.adhérents) {
            EXPECT_EQ(relu.table_adhérents[1].identifiant.trimmed(), "Alicia C.");
            EXPECT_EQ(relu.table_adhérents[7].nom_adresse.trimmed(), "MARTIN Marie");
            EXPECT_EQ(soldes.at(3), monnaie::unités(-10));
        }
    }

    // Weeks later, from one file again, A keeping the accounts, in both
    // orders: each week the first station merges the second's file, follows
    // the advice, and the second merges the first's. Week 1 both give member
    // 2 a new offer in one slot, so their slots part; week 2 A corrects one;
    // week 3 each deletes an offer the other edits, the same day or later;
    // week 4 both register a newcomer of one day under n° 7.
    auto offres = [](données_sel& d) {
        QMap<QString, int> t;
        pour_chaque_proposition(d, [&](int, proposition& p) { ++t[(p.additif >= 2 ? "-" : "") + p.désignation]; });
        return t;
    };
    auto change = [&](données_sel& d, const QString& texte, double date, int additif, const QString& nouveau = {}) {
        pour_chaque_proposition(d, [&](int, proposition& p) {
            if (p.désignation == texte && p.additif < 2)
                std::tie(p.date, p.additif, p.désignation) =
                    std::tuple(date, int16(additif), nouveau.isEmpty() ? texte : nouveau);
        });
    };
    auto échange = [&](données_sel& ici, const données_sel& là) {
        poste_compta = &ici == &a;
        écrit("reçu.sel", écrit_données(là));
        données = ici;
        boîtes.messages.clear();
        EXPECT_TRUE(récupérer_données(chemin("reçu.sel"), false, false, false, true));
        const données_sel une_fois = données;
        const QString dit = boîtes.textes().join("\r\n\r\n");
        boîtes.messages.clear();
        EXPECT_TRUE(récupérer_données(chemin("reçu.sel"), false, false, false, true));  // changes nothing
        EXPECT_TRUE(données == une_fois);
        for (const QString& redit : boîtes.textes().join("\r\n\r\n").split("\r\n\r\n", Qt::SkipEmptyParts))
            EXPECT_TRUE(dit.contains(redit)) << redit.toStdString();
        EXPECT_TRUE(enregistrer_fichier(chemin("trovane.sel"), false));
        lit_données(lit("trovane.sel"), ici = {});
        return dit;
    };
    données_sel base = ouvert;
    ajoute(base, 7, 3, "Vélo à prêter");
    ajoute(base, 8, 4, "Couture");
    for (const bool a_d_abord : {true, false}) {
        SCOPED_TRACE(a_d_abord ? "A d'abord" : "B d'abord");
        a = b = base;
        données_sel &premier = a_d_abord ? a : b, &second = a_d_abord ? b : a;
        auto semaine = [&](const std::function<void(const QString&)>& suit_l_avis = {}, bool croisés = false) {
            const données_sel envoyé = premier;  // files that cross on their keys
            const QString dit = échange(premier, second);
            if (suit_l_avis)
                suit_l_avis(dit);
            return dit + échange(second, croisés ? envoyé : premier);
        };
        ajoute(a, 9, 2, "Tricot");
        ajoute(b, 9, 2, "Guitare");
        semaine();
        EXPECT_EQ(offres(a), offres(b));
        change(a, "Tricot", jour + 7, 0, "Tricot, laine fournie");
        EXPECT_TRUE(semaine([&](const QString& dit) {
                        EXPECT_TRUE(dit.contains("« Tricot » (offre)")) << dit.toStdString();
                        change(premier, "Tricot", jour + 8, 2);  // the one too many
                    }).contains("« Tricot, laine fournie » (offre)"));
        change(a, "Vélo à prêter", jour + 14, 2);
        change(b, "Vélo à prêter", jour + 14, 0, "Vélo électrique à prêter");
        change(b, "Couture", jour + 14, 2);
        change(a, "Couture", jour + 21, 0, "Couture et repassage");
        const QString dit = semaine();
        EXPECT_TRUE(dit.contains("« Vélo à prêter » (offre, supprimée)") && dit.contains("« Couture » (offre, supprimée)"))
            << dit.toStdString();
        EXPECT_EQ(offres(a), offres(b));
        for (const auto& [texte, fois] : {std::pair{"Tricot, laine fournie", 1}, {"Guitare", 1}, {"Tricot", 0},
                                          {"-Vélo à prêter", 1}, {"Vélo électrique à prêter", 1},
                                          {"Couture et repassage", 1}})
            EXPECT_EQ(offres(a).value(texte), fois) << texte;

        ajoute(a, 20, 7, "Cours de chant", "DURAND Léa");
        ajoute(b, 20, 7, "Jardinage", "MARTIN Zoé");
        auto inscrit_zoé = [&] { ajoute(a, 21, 8, "Jardinage", "MARTIN Zoé"); };
        ligne_de_compte& sur_b = b.table_lignes_compte[++b.nombre_lignes_compte] = b.table_lignes_compte[1];
        std::tie(sur_b.dte_enr, sur_b.description) = std::tuple(jour, "Échange saisi sur B");
        const QString dit_4 = semaine([&](const QString&) {
            if (a_d_abord)
                inscrit_zoé();
        });
        EXPECT_TRUE(dit_4.contains("il garde ses numéros. Demandez d'abord à l'autre poste son dernier fichier"));
        EXPECT_TRUE(dit_4.contains("Les deux postes tiennent la compta : l'autre fichier a 1 ligne(s) d'échanges que "
                                   "votre fichier n'a pas, jusqu'à « Échange saisi sur B »"));
        EXPECT_EQ(dit_4.startsWith("Les deux postes"), a_d_abord);
        EXPECT_FALSE(dit_4.contains("y sont déjà"));
        // Registered there under n° 8 before B merges: B is told not to register her again.
        EXPECT_EQ(dit_4.contains("sous un autre numéro :\r\n« Jardinage » (adhérent 8"), a_d_abord);
        if (!a_d_abord)
            inscrit_zoé();
        lit_données(écrit_données(a), b = {});  // B takes A's whole file
        EXPECT_EQ(échange(a, b) + échange(b, a), "");
        QStringList noms;
        pour_chaque_adhérent(b, [&](int, adhérent& m) { noms << m.nom_adresse.trimmed(); });
        EXPECT_EQ(std::tuple(noms.count("DURAND Léa"), noms.count("MARTIN Zoé")), std::tuple(1, 1));
        EXPECT_EQ(std::tuple(offres(a), offres(b).value("Jardinage")), std::tuple(offres(b), 1));

        // Week 5 both give member 3 an offer in one slot: their slots part.
        // Week 6, files crossing, the second corrects the first's offer, that
        // the first has where the second holds it and enters another where the
        // second holds the offer; week 7 the first corrects one that the
        // second deletes a day later. Each station is told once.
        ajoute(premier, 30, 3, "Bricolage");
        ajoute(second, 30, 3, "Cuisine");
        semaine();
        données_sel c = second;  // a third station, left at week 5
        int là = 0;
        pour_chaque_proposition(second, [&](int s, proposition& p) { là = p.désignation == "Bricolage" ? s : là; });
        change(second, "Bricolage", jour + 35, 0, "Bricolage et peinture");
        ajoute(premier, là, 3, "Bricolage du samedi");
        const QString dit_6 = semaine({}, true);
        EXPECT_TRUE(dit_6.contains("(n° 3) : « Bricolage et peinture » (offre) de l'autre fichier ; chez vous : « "
                                   "Bricolage » (offre), « Bricolage du samedi » (offre)") &&
                    dit_6.contains("(n° 3) : « Bricolage » (offre) de l'autre fichier ; chez vous : « Bricolage et "
                                   "peinture » (offre)"))
            << dit_6.toStdString();
        change(a, "Bricolage", jour + 36, 2);
        change(b, "Bricolage", jour + 36, 2);
        change(premier, "Cuisine", jour + 42, 0, "Cuisine du monde");
        change(second, "Cuisine", jour + 43, 2);
        EXPECT_TRUE(semaine().contains("« Cuisine » (offre, supprimée)"));
        EXPECT_EQ(offres(a), offres(b));
        for (const auto& [texte, fois] : {std::pair{"Bricolage et peinture", 1}, {"Bricolage du samedi", 1},
                                          {"Bricolage", 0}, {"Cuisine du monde", 1}, {"Cuisine", 0}})
            EXPECT_EQ(offres(a).value(texte), fois) << texte;

        // Week 8 member 5 leaves on A; B, not knowing yet, enters him an offer.
        // Week 9 both hold one text twice, eliminated and normal, that the
        // second corrects.
        a.table_adhérents[5].additif = 2;
        pour_chaque_proposition(a, [&](int, proposition& p) { p.additif = p.num_adh == 5 ? 2 : p.additif; });
        ajoute(b, 50, 5, "Pâtisserie");
        EXPECT_TRUE(semaine().contains("parti chez vous : elles ont été récupérées supprimées, comme ses autres "
                                       "offres-demandes :\r\n« Pâtisserie » (offre de Jérôme B., adhérent 5)"));
        EXPECT_EQ(std::tuple(offres(a).value("Pâtisserie"), offres(a).value("-Pâtisserie")), std::tuple(0, 1));
        for (données_sel* d : {&a, &b})
            for (const int s : {60, 61}) {
                ajoute(*d, s, 4, d == &second ? "Repassage à domicile" : "Repassage");
                proposition& p = d->table_propositions[s];
                std::tie(p.additif, p.code_rubrique, p.date) =
                    std::tuple(int16(s == 60 ? 3 : 0), int16(s == 60 ? 115 : 154), d == &second ? jour + 56 : jour);
            }
        semaine();
        EXPECT_EQ(std::tuple(offres(a).value("Repassage à domicile"), offres(a).value("-Repassage à domicile")),
                  std::tuple(1, 1));
        // The third station's file brings nothing back, and takes everything.
        const auto tenues = offres(a);
        EXPECT_EQ(échange(a, c), "");
        échange(c, a);
        EXPECT_EQ(std::tuple(offres(a), offres(c)), std::tuple(tenues, tenues));
    }
}

// Each row a week that the merge told wrong: the same person, his name's
// accents corrected on the station that keeps the register, keeps the other
// station's offer; a text typed with double quotes is the one the file holds;
// two sections created under the first free code stay two.
TEST_F(fusion, la_même_personne_le_même_texte_deux_rubriques)
{
    const proposition modèle = ouvert.table_propositions[1];
    auto ajoute = [&](données_sel& d, int s, int n, const QString& texte, int code) {
        proposition& p = d.table_propositions[s] = modèle;
        std::tie(p.désignation, p.num_adh, p.code_rubrique, p.additif) = std::tuple(texte, int16(n), int16(code), int16(0));
        p.identifiant = d.table_adhérents[n].identifiant.str();
        d.table_propositions[++d.nombre_propositions].ordre = static_cast<int16>(s);
    };
    poste_compta = true;
    autre = ouvert;
    ajoute(autre, 7, 1, "Garde de chats", 205);
    std::tie(autre.codes_classification[++autre.nombre_codes_classification], autre.noms_rubriques[20]) = std::tuple(20, "ANIMAUX");
    ajoute(données, 8, 2, "Cours \"bio\" de cuisine", 200);
    std::tie(données.codes_classification[++données.nombre_codes_classification], données.noms_rubriques[20]) =
        std::tuple(20, "INFORMATIQUE");
    données.table_adhérents[1].nom_adresse = données.table_adhérents[1].nom_adresse.str().toUpper().replace("E", "É");
    écrit("autre.sel", écrit_données(autre));
    écrit("clé.sel", écrit_données(données));
    EXPECT_EQ(ce_que_le_fichier_perdrait(chemin("clé.sel")), "");
    ASSERT_TRUE(récupérer_données(chemin("clé.sel"), false, false, false, true));  // its own copy: nothing twice
    EXPECT_EQ(écrit_données(données), lit("clé.sel"));
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, true));
    int rubrique = 0;
    pour_chaque_proposition(données, [&](int, proposition& p) { rubrique = p.désignation == "Garde de chats" ? p.code_rubrique / 100 * 10 : rubrique; });
    EXPECT_EQ(std::tuple(données.noms_rubriques[rubrique], données.noms_rubriques[20]), std::tuple("ANIMAUX", "INFORMATIQUE"));
    EXPECT_TRUE(boîtes.textes().join("").contains(QStringLiteral("ANIMAUX : code 20 dans l'autre fichier, %1 chez vous").arg(rubrique)))
        << boîtes.textes().join("").toStdString();
    const données_sel une_fois = données;
    EXPECT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, true));
    EXPECT_TRUE(données == une_fois);
}

// Both stations created a sub-section, or a section, under one code: each
// offer stays under its own name, and a second merge of that file says nothing.
TEST_F(fusion, deux_postes_créent_une_rubrique_sous_un_même_code)
{
    const proposition modèle = ouvert.table_propositions[1];
    auto ajoute = [&](données_sel& d, int s, const QString& texte, int code, std::vector<std::pair<int, QString>> rubriques) {
        (d.table_propositions[s] = modèle).désignation = texte;
        d.table_propositions[s].code_rubrique = static_cast<int16>(code);
        d.table_propositions[++d.nombre_propositions].ordre = static_cast<int16>(s);
        for (const auto& [c, nom] : rubriques)
            std::tie(d.codes_classification[++d.nombre_codes_classification], d.noms_rubriques[c]) = std::tuple(int16(c), nom);
    };
    for (const int section : {20, 30}) {  // 30: the free code found is lower; the classification is not taken
        données = ouvert, autre = ouvert, boîtes.messages.clear();
        ajoute(autre, 7, "Garde de chats", section * 10 + 15, {{section, "ANIMAUX"}, {section + 1, "Chats"}});
        ajoute(données, 8, "Promenade de chiens", section * 10 + 15, {{section, section == 20 ? "Animaux" : "INFO"}, {section + 1, "Chiens"}});
        écrit("autre.sel", écrit_données(autre));
        ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, true, false, true));
        const int code = données.table_propositions[7].code_rubrique;
        EXPECT_EQ(std::tuple(données.noms_rubriques[code / 10], données.noms_rubriques[données.table_propositions[8].code_rubrique / 10]), std::tuple("Chats", "Chiens"));
        EXPECT_TRUE(boîtes.textes().join("").contains(QStringLiteral("code %1 dans l'autre fichier, %2 chez vous").arg(section == 20 ? 21 : 30).arg(section == 20 ? code / 10 : code / 100 * 10)));
        boîtes.messages.clear();
        ASSERT_TRUE(récupérer_données(chemin("autre.sel"), false, false, false, true));
        EXPECT_EQ(boîtes.textes().join(""), "") << section;
    }
}

// Whatever two files hold, merging the same file a second time changes no
// byte and names nothing that the first merge did not.
TEST_F(fusion, une_seconde_fusion_ne_change_rien)
{
    std::mt19937 hasard(79);
    for (int essai = 0; essai < 500; ++essai) {
        données_sel f[2] = {ouvert, ouvert};
        for (données_sel& d : f) {
            std::vector<int16> liste;
            for (int16 s = 1; s <= 12; ++s) {
                proposition& p = d.table_propositions[s];
                std::tie(p.num_adh, p.type, p.additif, p.date, p.désignation, p.code_rubrique) =
                    std::tuple(int16(1 + hasard() % 2), int16(hasard() % 2), int16(hasard() % 4), 1.0 + hasard() % 3,
                               QStringList{"Vélo", "Tricot", "Guitare"}[hasard() % 3], int16(100 + hasard() % 3));
                if (hasard() % 4)
                    liste.push_back(s);
            }
            std::shuffle(liste.begin(), liste.end(), hasard);
            d.nombre_propositions = static_cast<int16>(liste.size());
            for (std::size_t i = 0; i < liste.size(); ++i)
                d.table_propositions[i + 1].ordre = liste[i];
        }
        écrit("reçu.sel", écrit_données(f[1]));
        données = f[0];
        boîtes.messages.clear();
        ASSERT_TRUE(récupérer_données(chemin("reçu.sel"), false, false, false, true));
        const QByteArray une_fois = écrit_données(données);
        const QString dit = boîtes.textes().join("\r\n");
        boîtes.messages.clear();
        ASSERT_TRUE(récupérer_données(chemin("reçu.sel"), false, false, false, true));
        ASSERT_EQ(écrit_données(données), une_fois) << essai;
        for (const QString& ligne : boîtes.textes().join("\r\n").split("\r\n"))
            EXPECT_TRUE(dit.contains(ligne)) << essai << ligne.toStdString();
    }
}

TEST_F(fusion, ce_qui_n_est_jamais_pris)
{
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), true, true, true, true));
    EXPECT_EQ(données.mode_grille, "comptes");
    EXPECT_EQ(données.abréviation_monnaie, ouvert.abréviation_monnaie);
    EXPECT_EQ(données.entête, ouvert.entête);
    EXPECT_EQ(données.compte_asso_débité, ouvert.compte_asso_débité);
    EXPECT_EQ(données.utilise_monnaie_locale, ouvert.utilise_monnaie_locale);
    EXPECT_EQ(données.réservé_booléen, ouvert.réservé_booléen);
    EXPECT_EQ(données.cat_num_adh, ouvert.cat_num_adh);
    EXPECT_EQ(données.type_fichier, ouvert.type_fichier);
    EXPECT_EQ(données.date_archivage, ouvert.date_archivage);
}

TEST_F(fusion, autre_date_d_archivage_refusée)
{
    données.date_archivage += 1;
    ouvert = données;
    int avis = 0;
    avis_fusion_terminée = [&] { ++avis; };
    EXPECT_FALSE(récupérer_données(chemin("autre.sel"), true, true, true, true));
    EXPECT_EQ(boîtes.textes(), QStringList{message_date_archivage_différente});
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::critique);
    EXPECT_TRUE(données == ouvert);
    EXPECT_EQ(avis, 0);
}

TEST_F(fusion, fichier_illisible_ne_fusionne_rien)
{
    QByteArray abîmé = lit("autre.sel");
    abîmé.truncate(abîmé.size() / 2);
    écrit("abîmé.sel", abîmé);
    boîtes.réponses = {rép_réessayer, rép_annuler};
    EXPECT_FALSE(récupérer_données(chemin("abîmé.sel"), true, true, true, true));
    EXPECT_EQ(boîtes.messages.size(), 2u);
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::réessayer_annuler | style_boîte::critique);
    EXPECT_TRUE(données == ouvert);
}

TEST_F(fusion, soldes_du_poste_comptable_gardés_après_les_adhérents)
{
    poste_compta = true;
    autre.table_adhérents[2].der_solde = monnaie::unités(7);  // the other station's figures
    écrit("autre.sel", écrit_données(autre));
    // An exchange posted here and not saved yet; on disk the default data
    // file and its balances file hold former figures, and are not read.
    données.table_adhérents[2].der_solde = monnaie::unités(-42);
    données_sel comptable = ouvert;
    comptable.table_adhérents[2].der_solde = monnaie::unités(-50);
    écrit("trovane.sel", écrit_données(comptable));
    écrit("TROVANE.SLD", "1\r\n2\r\n-50\r\n" + QByteArray::number(comptable.table_adhérents[2].débits) + "\r\n" +
                             QByteArray::number(comptable.table_adhérents[2].crédits) + "\r\n" +
                             QByteArray::number(comptable.table_adhérents[2].volume.brut / 10000) + "\r\n");
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), true, false, false, false));
    EXPECT_EQ(données.table_adhérents[2].der_solde, monnaie::unités(-42));
    EXPECT_EQ(données.table_adhérents[2].ville.trimmed(), "Nantes");
    // Member 7, new here, has no figures.
    const adhérent& nouveau = données.table_adhérents[7];
    EXPECT_EQ(std::tuple(nouveau.der_solde, nouveau.volume, nouveau.débits), std::tuple(monnaie{}, monnaie{}, int16{}));
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();

    poste_compta = false;
    données = ouvert;
    ASSERT_TRUE(récupérer_données(chemin("autre.sel"), true, false, false, false));
    EXPECT_EQ(données.table_adhérents[2].der_solde, autre.table_adhérents[2].der_solde);
    EXPECT_TRUE(boîtes.messages.empty());
}

namespace {

// A volunteer's act on station poste: a new offer (member a, text b); a
// correction (text a into b), a change of offer into request or back, a
// withdrawal (text a); member a leaves, comes back; a merge of station a's
// file; the next day.
struct acte {
    int poste;
    char quoi;  // n c t r p v f j
    int a = 0, b = 0;
};

// Stations working on copies of one file, each merging the others' files,
// read back from disk. The model is what each station did, never the
// merge's rules: after each merge nothing the station held is gone and a
// text it withdrew comes back active only in the box it is shown; at the
// end the stations agree, a further round changes no byte, every text
// nobody withdrew is active, and every active text of an offer a station
// withdrew has been named to it.
class postes : public fusion {
protected:
    appels_fichiers sans_attente = appels_système();  // written and read back, never waited for on the disk
    void SetUp() override
    {
        sans_attente.synchronise = sans_attente.synchronise_dossier = [](int) { return 0; };
        fusion::SetUp(), installe_appels_fichiers(&sans_attente);
    }
    void TearDown() override { installe_appels_fichiers(nullptr), fusion::TearDown(); }
    std::vector<données_sel> f;
    int jour = 0;
    std::vector<QSet<QString>> retirés, vivants;  // by station: what it withdrew, what it entered since
    std::vector<QString> dits;
    QMap<QString, QString> famille;                // each text's first text
    QSet<QString> touchées;
    QMap<QString, int> entrées;  // by member
    QSet<int> sortis;

    static QString clé(const proposition& p) { return p.désignation.trimmed() + "/" + QString::number(p.type); }
    // Text b of the offer first entered as text a: a correction keeps a word of its first text.
    static QString texte(int b, const QString& a) { return QStringLiteral("%1 x%2x").arg(b).arg(a.section(' ', 0, 0)); }
    static int numéro(const proposition& p) { return p.désignation.section(' ', 0, 0).toInt(); }
    static QMap<QString, int> état(données_sel& d)  // each key's records, a thousand a withdrawn one
    {
        QMap<QString, int> t;
        pour_chaque_proposition(d, [&](int, proposition& p) { t[clé(p)] += p.additif >= 2 ? 1000 : 1; });
        return t;
    }
    QString erreur;
    void poste(int k)  // each station has its program folder, its kept states
    {
        QDir().mkpath(chemin(QStringLiteral("poste%1").arg(k)));
        fixe_dossier_programme(chemin(QStringLiteral("poste%1").arg(k)));
    }
    void départ(int n)
    {
        for (int k = 0; k < 3; ++k)
            QDir(chemin(QStringLiteral("poste%1").arg(k))).removeRecursively();
        f.assign(n, ouvert);
        f[0].nombre_propositions = 0;
        retirés.assign(n, {}), vivants.assign(n, {}), dits.assign(n, {});
        famille.clear(), touchées.clear(), entrées.clear(), sortis.clear(), jour = 0;
        for (int s = 1; s <= ouvert.nombre_propositions; ++s)
            fait({0, 'n', 1 + s % 3, s});
        f.assign(n, f[0]);
    }
    std::vector<int> actifs(int k)
    {
        std::vector<int> t;
        pour_chaque_proposition(f[k], [&](int, proposition& p) {
            p.additif < 2 ? t.push_back(numéro(p)) : void();
        });
        return t;
    }
    void fait(const acte& x)
    {
        données_sel& d = f[x.poste];
        fixe_horloge(QDateTime(QDate(2026, 1, 5).addDays(jour), QTime(9, 0)));
        proposition* p = nullptr;
        pour_chaque_proposition(d, [&](int, proposition& q) {
            p = !p && x.quoi != 'n' && numéro(q) == x.a && q.additif < 2 ? &q : p;
        });
        auto retire = [&](const proposition& q) {
            retirés[x.poste] << clé(q), vivants[x.poste].remove(clé(q));
            touchées << famille.value(q.désignation.trimmed());
        };
        if (x.quoi == 'n') {
            std::vector<bool> pris(max_propositions + 2);
            pour_chaque_proposition(d, [&](int s, proposition&) { pris[s] = true; });
            const int s = static_cast<int>(std::find(pris.begin() + 1, pris.end(), false) - pris.begin());
            const QString t = texte(x.b, QString::number(x.b));
            d.table_propositions[s] = {date_depuis(aujourdhui()), d.table_propositions[s].ordre, 1, 1, t,
                                       d.table_adhérents[x.a].identifiant.str(), 0, 101, "", "", int16(x.a)};
            d.table_propositions[++d.nombre_propositions].ordre = static_cast<int16>(s);
            famille[t] = t;
            entrées[clé(d.table_propositions[s])] = x.a, vivants[x.poste] << clé(d.table_propositions[s]);
        } else if (x.quoi == 'p' || x.quoi == 'v') {
            pour_chaque_proposition(d, [&](int, proposition& q) {  // a return brings back all his offers
                if (q.num_adh == x.a && q.additif < 2 && x.quoi == 'p')
                    retire(q);
                else if (q.num_adh == x.a && x.quoi == 'v')
                    retirés[x.poste].remove(clé(q)), vivants[x.poste] << clé(q);
            });
            sortis << x.a;
            std::swap(données, d);
            change_statut_adhérent(x.a, x.quoi == 'p' ? 2 : 0);
            std::swap(données, d);
        } else if (x.quoi == 'f')
            fusionne(x.poste, x.a);
        else if (x.quoi == 'j')
            ++jour;
        else if (p) {
            retire(*p);
            if (x.quoi == 'c')
                famille[texte(x.b, famille.value(p->désignation))] = famille.value(p->désignation),
                    p->désignation = texte(x.b, famille.value(p->désignation));
            std::tie(p->type, p->additif, p->date) =
                std::tuple(int16(x.quoi == 't' ? 3 - p->type : p->type), int16(x.quoi == 'r' ? 2 : 0),
                           date_depuis(aujourdhui()));
            if (x.quoi != 'r')
                entrées[clé(*p)] = p->num_adh, retirés[x.poste].remove(clé(*p)), vivants[x.poste] << clé(*p);
        }
    }
    // Returns whether the merge changed the file's bytes.
    bool fusionne(int ici, int là)
    {
        écrit("reçu.sel", écrit_données(f[là]));
        const auto avant = état(f[ici]);
        const QByteArray octets = écrit_données(f[ici]);
        std::swap(données, f[ici]);
        boîtes.messages.clear();
        poste(ici);
        EXPECT_TRUE(récupérer_données(chemin("reçu.sel"), jour % 2, false, false, true));  // members one day in two
        EXPECT_TRUE(enregistrer_fichier(fichier_données_défaut(), false));
        lit_données(*lit_fichier(fichier_données_défaut(), erreur), f[ici]);
        fixe_dossier_programme(dossier.path());
        const QString dit = boîtes.textes().join("\r\n");
        dits[ici] += dit;
        const auto après = état(f[ici]);
        // A text goes only as another station's correction or change of kind of that offer.
        const auto suite = [&](const QString& c) {
            return std::any_of(après.keyBegin(), après.keyEnd(), [&](const QString& k) {
                return famille.value(k.section('/', 0, 0)) == famille.value(c.section('/', 0, 0));
            });
        };
        for (auto it = avant.cbegin(); it != avant.cend(); ++it)
            EXPECT_TRUE(après.contains(it.key()) || suite(it.key())) << ici << " perd " << it.key().toStdString();
        for (auto it = après.cbegin(); it != après.cend(); ++it)
            if (retirés[ici].contains(it.key()) && avant.value(it.key()) % 1000 == 0 && it.value() % 1000)
                EXPECT_TRUE(dit.contains("« " + it.key().section('/', 0, 0) + " »"))
                    << ici << " revoit " << it.key().toStdString() << " sans le savoir : " << dit.toStdString();
        // Each text named with its kind and status, as the file now holds it: in a paragraph of
        // withdrawn ones, withdrawn; of ones back, active.
        for (const QString& paragraphe : dit.split("\r\n\r\n"))
            for (auto m = QRegularExpression("« (\\d+ x\\d+x) » \\((offre|demande)(, supprimée|(?: de [^,]+)?, adhérent \\d+)?\\)")
                              .globalMatch(paragraphe);
                 m.hasNext();) {
                const auto t = m.next();
                const int n = après.value(t.captured(1) + (t.captured(2) == "offre" ? "/1" : "/2"));
                const bool retirée = t.captured(3) == ", supprimée" ||
                                     (!t.captured(3).isEmpty() && !paragraphe.contains("reviennent") &&
                                      !paragraphe.contains("un autre numéro"));
                EXPECT_TRUE(retirée ? n / 1000 : n % 1000) << ici << " : " << t.captured(0).toStdString();
            }
        return écrit_données(f[ici]) != octets;
    }
    void vérifie()
    {
        const int n = static_cast<int>(f.size());
        for (int tour = 0; tour < 3; ++tour)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (const bool changé = i != j && fusionne(i, j); tour == 2)
                        EXPECT_FALSE(changé) << i << " de " << j;
        const auto fin = état(f[0]);
        for (int k = 1; k < n; ++k)
            EXPECT_EQ(état(f[k]), fin);
        for (auto it = entrées.cbegin(); it != entrées.cend(); ++it)
            if (!touchées.contains(famille.value(it.key().section('/', 0, 0))) && !sortis.contains(it.value()))
                EXPECT_EQ(fin.value(it.key()) % 1000, 1) << it.key().toStdString();
        for (int k = 0; k < n; ++k)
            for (const QString& c : retirés[k])
                for (auto it = fin.cbegin(); it != fin.cend(); ++it)
                    if (famille.value(it.key().section('/', 0, 0)) == famille.value(c.section('/', 0, 0)) &&
                        it.value() % 1000 && !vivants[k].contains(it.key()))
                        EXPECT_TRUE(dits[k].contains("« " + it.key().section('/', 0, 0) + " »"))
                            << k << " a retiré " << c.toStdString() << ", jamais dit " << it.key().toStdString();
    }
};

}  // namespace

// Each row a week of two stations that a merge used to get wrong.
TEST_F(postes, ce_que_chaque_poste_a_fait_survit)
{
    const std::vector<acte> diverge = {{0, 'n', 1, 10}, {1, 'n', 1, 11}, {0, 'f', 1}, {1, 'f', 0}};
    auto puis = [&](std::vector<acte> v) { return v.insert(v.begin(), diverge.begin(), diverge.end()), v; };
    const std::vector<acte> cas[] = {
        {{0, 'n', 1, 10}, {1, 'n', 1, 11}, {0, 'r', 10}, {0, 'f', 1}, {1, 'f', 0}},
        {{0, 'n', 1, 10}, {1, 'n', 1, 11}, {0, 'r', 10}, {1, 'f', 0}, {0, 'f', 1}},
        {{0, 'c', 3, 20}, {0, 'f', 1}, {0, 'r', 3}, {1, 'r', 3}, {1, 'f', 0}, {0, 'f', 1}},
        {{0, 'c', 3, 20}, {1, 'j'}, {1, 'r', 3}, {0, 'f', 1}, {1, 'f', 0}},
        puis({{1, 'c', 11, 21}, {0, 'f', 1}, {1, 'f', 0}}),
        {{0, 'p', 1}, {0, 'j'}, {0, 'v', 1}, {1, 'c', 3, 20}, {0, 'f', 1}, {1, 'f', 0}},
        puis({{1, 't', 11}, {0, 'f', 1}, {1, 'f', 0}}),
        {{1, 'r', 1}, {1, 'n', 2, 30}, {0, 'f', 1}},
    };
    for (const auto& actes : cas) {
        SCOPED_TRACE(&actes - cas);
        départ(2);
        for (const acte& x : actes)
            fait(x);
        vérifie();
    }
}

// Hundreds of weeks of two and three stations, every act, merged in any order.
TEST_F(postes, des_semaines_au_hasard)
{
    std::mt19937 hasard(84);
    for (int essai = 0; essai < 500 && !HasFailure(); ++essai) {
        SCOPED_TRACE(essai);
        const int n = 2 + essai % 2;
        départ(n);
        int texte = 100;
        for (int semaine = 0; semaine < 3; ++semaine) {
            for (int k = 0; k < n; ++k)
                for (int i = hasard() % 4; i-- > 0;) {
                    const char quoi = "nnnctrrpj"[hasard() % 9];
                    const std::vector<int> a = actifs(k);
                    const int m = 1 + hasard() % 3;
                    if (quoi == 'n' || quoi == 'p')
                        fait({k, f[k].table_adhérents[m].additif >= 2 ? 'v' : quoi, m, ++texte});
                    else if (!a.empty())
                        fait({k, quoi, a[hasard() % a.size()], ++texte});
                }
            for (int i = hasard() % (n * n); i-- > 0;) {
                const int ici = hasard() % n;
                fait({ici, 'f', (ici + 1 + static_cast<int>(hasard() % (n - 1))) % n});
            }
            fait({0, 'j'});
        }
        vérifie();
    }
}

namespace {

// The weekly cycle of the help, each station in its own program folder:
// the other stations save their file onto a key (Sauvegarder sous) and open
// trovane.sel again; the accounting station 0 merges each key (catalogue and
// offers) and sends its file back; each other station replaces its data by
// it. The model knows each offer's identity: its text now, its kind, whether
// withdrawn, whether its "new" mark was cleared by a supplement.
class semaines : public postes {
protected:
    struct offre {
        QString texte;
        int type = 1, additif = 1;
        QSet<QString> textes;  // every text it had
    };
    QMap<int, offre> modèle;  // by identity
    int boîtes_semaine = 0, lignes = 0, texte = 500;
    QStringList perdus_dits, fin_fusion;
    QSet<QString> jumelles;  // the texts a member offers twice
    void ouvre(int k)
    {
        poste(k);
        fichier_courant = fichier_données_défaut();
        std::swap(données, f[k]);
    }
    void ferme(int k)
    {
        EXPECT_TRUE(enregistrer_fichier(fichier_données_défaut(), false));
        std::swap(données, f[k]);
        fixe_dossier_programme(dossier.path());
    }
    QString clé_de(int s) { return chemin(QStringLiteral("clé%1.sel").arg(s)); }
    void envoie(int k)  // Sauvegarder sous onto the key, then Ouvrir trovane.sel
    {
        ouvre(k);
        EXPECT_TRUE(enregistrer_fichier(fichier_données_défaut(), false));
        EXPECT_TRUE(enregistrer_sous(clé_de(k)));
        fichier_courant = fichier_données_défaut();
        EXPECT_TRUE(ouvrir_fichier(fichier_données_défaut()));
        std::swap(données, f[k]), fixe_dossier_programme(dossier.path());
    }
    void départ_cycle(int n)
    {
        postes::départ(n);
        modèle.clear(), jumelles.clear();
        pour_chaque_proposition(f[0], [&](int, proposition& p) {
            modèle[numéro(p)] = {p.désignation, 1, 0, {p.désignation}};
        });
        for (int k = 0; k < n; ++k)
            ouvre(k), ferme(k);
        semaine();
    }
    // One station's act on the offer of identity id: 'c' correct, 't' change kind, 'r' withdraw,
    // 'n' new offer, 's' supplement printed (every "new" mark cleared, dates kept), 'g' a setting.
    void agit(int k, char quoi, int id = 0)
    {
        fixe_horloge(QDateTime(QDate(2026, 1, 5).addDays(jour), QTime(9 + k, 0)));
        données_sel& d = f[k];
        if (quoi == 'n') {
            fait({k, 'n', 1 + id % 3, id});
            pour_chaque_proposition(d, [&](int, proposition& p) { numéro(p) == id ? p.additif = 1 : 0; });
            const QString t = postes::texte(id, QString::number(id));
            modèle[id] = {t, 1, 1, {t}};
        } else if (quoi == 's') {
            pour_chaque_proposition(d, [&](int, proposition& p) {
                for (offre& o : modèle)
                    if (p.additif == 1 && o.additif == 1 && o.textes.contains(p.désignation))
                        o.additif = 0;
                p.additif = p.additif == 1 ? 0 : p.additif;
            });
        } else if (quoi == 'g')
            d.nom_monnaie = QStringLiteral("grains %1").arg(jour);
        else if (quoi == 'd') {  // the same offer typed again, after the others (their slots are 1 to n)
            const int n = d.nombre_propositions;
            pour_chaque_proposition(d, [&](int, proposition& p) {
                if (modèle[id].textes.contains(p.désignation))
                    jumelles << p.désignation, d.table_propositions[std::size_t(n + 1)] = p;
            });
            d.table_propositions[std::size_t(d.nombre_propositions = int16(n + 1))].ordre = int16(n + 1);
        } else
            pour_chaque_proposition(d, [&](int, proposition& p) {
                if (!modèle[id].textes.contains(p.désignation) || p.additif >= 2)
                    return;
                p.date = date_depuis(aujourdhui(), QTime(9 + k, 0));
                if (quoi == 'c')
                    p.désignation = modèle[id].texte = QString::number(++texte), modèle[id].textes << p.désignation;
                else if (quoi == 't')
                    p.type = static_cast<int16>(modèle[id].type = 3 - p.type);
                else
                    p.additif = static_cast<int16>(modèle[id].additif = 2);
            });
    }
    // The week's round; each replace's question names nothing the station did not change.
    void semaine(std::vector<int> en_retard = {})
    {
        const int n = static_cast<int>(f.size());
        for (int k = 1; k < n; ++k)
            if (std::find(en_retard.begin(), en_retard.end(), k) == en_retard.end())
                envoie(k);
        ouvre(0);
        for (int k = 1; k < n; ++k) {
            boîtes.messages.clear();
            EXPECT_TRUE(récupérer_données(clé_de(k), false, true, false, true));
            boîtes_semaine += !boîtes.messages.empty();
            fin_fusion << boîtes.textes().join("\r\n");
            lignes += static_cast<int>(boîtes.textes().join("\r\n").count("\r\n"));
        }
        ferme(0);
        envoie(0);
        for (int k = 1; k < n; ++k) {
            if (std::find(en_retard.begin(), en_retard.end(), k) != en_retard.end())
                continue;  // its key is carried next week: its work goes on meanwhile
            ouvre(k);
            if (const QString perdu = ce_qui_serait_perdu(clé_de(0)); !perdu.isEmpty())
                perdus_dits << QStringLiteral("%1 : %2").arg(k).arg(perdu);
            QByteArray lus;  // the extraction window's replace, which keeps the file taken
            EXPECT_TRUE(ouvrir_fichier(clé_de(0), false, {}, &lus));
            retient_fichier_lu(lus, partage::remplacement, clé_de(0));
            ferme(k);
        }
        ++jour;
    }
    // Each station holds what the model says: each offer once, in its text, kind and status.
    void vérifie_cycle()
    {
        for (std::size_t k = 0; k < f.size(); ++k) {
            QMap<QString, int> actifs, vus;
            pour_chaque_proposition(f[k], [&](int, proposition& p) {
                ++vus[p.désignation];
                if (p.additif < 2)
                    actifs[p.désignation + "/" + QString::number(p.type)] = p.additif;
            });
            QMap<QString, int> attendus;
            for (const offre& o : modèle)
                if (o.additif < 2)
                    attendus[o.texte + "/" + QString::number(o.type)] = o.additif;
            EXPECT_EQ(actifs, attendus) << k << " : " << QStringList(actifs.keys()).join(' ').toStdString();
            for (auto it = vus.cbegin(); it != vus.cend(); ++it)
                EXPECT_EQ(it.value(), 1 + jumelles.contains(it.key())) << k << " a deux fois " << it.key().toStdString();
            EXPECT_EQ(f[k].nom_monnaie, f[0].nom_monnaie) << k;
        }
        EXPECT_EQ(perdus_dits, QStringList());
    }
};

}  // namespace

// Each row a few weeks of the help's cycle: a correction, a change of kind, a supplement printed, a
// setting, on two and three stations; a withdrawal and a correction of one offer the same week.
TEST_F(semaines, chaque_changement_vient_une_fois)
{
    struct cas {
        int postes;
        std::vector<std::tuple<int, char, int>> actes;  // station, act, offer
    };
    const cas lignes_cas[] = {
        {2, {{1, 'c', 3}, {0, 'c', 4}}},                      // a correction on either side
        {2, {{1, 't', 2}, {0, 't', 5}}},                      // a change of kind
        {2, {{0, 'n', 20}, {1, 'n', 21}, {-1, 0, 0}, {1, 's', 0}}},  // a supplement's cleared marks
        {2, {{0, 'g', 0}, {-1, 0, 0}, {1, 'g', 0}}},          // a setting, on each side in turn
        {3, {{1, 'c', 3}, {2, 'r', 3}, {-1, 0, 0}, {2, 'c', 4}}},    // a correction and a withdrawal
        {3, {{1, 'n', 30}, {-1, 0, 0}, {2, 'c', 30}, {-1, 0, 0}, {1, 't', 30}, {-1, 0, 0}, {0, 'r', 30}}},
        {3, {{1, 'c', 3}, {2, 't', 4}, {-2, 0, 0}, {1, 'r', 5}, {0, 'c', 6}}},  // station 1's key a week late
        {2, {{0, 'd', 3}, {-1, 0, 0}, {1, 't', 3}, {0, 't', 4}}},  // an offer typed twice, then changed there
    };
    for (const cas& c : lignes_cas) {
        SCOPED_TRACE(&c - lignes_cas);
        départ_cycle(c.postes);
        perdus_dits.clear();
        for (const auto& [k, quoi, id] : c.actes)
            k < 0 ? semaine(k == -2 ? std::vector<int>{1} : std::vector<int>{}) : agit(k, quoi, id);
        semaine();
        semaine();
        vérifie_cycle();
    }
}

// After the help's sending (Sauvegarder sous onto the key, Ouvrir trovane.sel), an offer corrected and
// a setting changed again are no work left on the key, at the next start; a fresh station loses nothing.
TEST_F(semaines, ce_qui_a_été_envoyé_n_est_pas_du_travail_laissé)
{
    départ_cycle(2);
    envoie(1);
    agit(1, 'g'), agit(1, 'c', 3);
    ouvre(1), ferme(1), ouvre(1);  // the next start
    EXPECT_EQ(travail_laissé_ailleurs(), QString());
    données = données_sel{};
    fixe_dossier_programme(chemin("neuf"));
    EXPECT_EQ(ce_qui_serait_perdu(clé_de(0)), QString());
}

// A year-end on the accounting station after it changed a setting: the other station's replace names
// what that station changed since, not the setting.
TEST_F(semaines, après_l_archivage_de_l_autre_poste)
{
    départ_cycle(2);
    agit(0, 'g'), agit(1, 'c', 4);
    ouvre(0), données.date_archivage = date_depuis(QDate(2026, 3, 1)), ferme(0);
    envoie(0), ouvre(1);
    EXPECT_EQ(ce_qui_serait_perdu(clé_de(0)), "1 offre nouvelle ou corrigée (l'offre « 501 » de Océane M.).");
}

// Ten weeks of two and three stations, each offer changed by one station a week at most; the
// weekly boxes, their lines and the offers printed twice are recorded.
TEST_F(semaines, dix_semaines_au_hasard)
{
    std::mt19937 hasard(91);
    int semaines_jouées = 0, deux_fois = 0, boîtes_au_total = 0, lignes_au_total = 0;
    for (int essai = 0; essai < 4 && !HasFailure(); ++essai) {
        SCOPED_TRACE(essai);
        const int n = 2 + essai % 2;
        départ_cycle(n);
        perdus_dits.clear();
        boîtes_semaine = lignes = 0;
        int id = 40;
        for (int s = 0; s < 10; ++s, ++semaines_jouées) {
            QSet<int> touchés;
            for (int k = 0; k < n; ++k)
                for (int i = hasard() % 4; i-- > 0;) {
                    const char quoi = "nnctrsg"[hasard() % 7];
                    std::vector<int> vivants;
                    for (auto it = modèle.cbegin(); it != modèle.cend(); ++it)
                        if (it.value().additif < 2 && !touchés.contains(it.key()))
                            vivants.push_back(it.key());
                    if (quoi == 'n' || quoi == 's' || quoi == 'g')
                        agit(k, quoi, ++id);
                    else if (!vivants.empty()) {
                        const int v = vivants[hasard() % vivants.size()];
                        touchés << v, agit(k, quoi, v);
                    }
                }
            semaine();
        }
        vérifie_cycle();
        boîtes_au_total += boîtes_semaine, lignes_au_total += lignes;
        for (const offre& o : modèle) {
            int actifs = 0;
            pour_chaque_proposition(f[0], [&](int, proposition& p) { actifs += p.additif < 2 && o.textes.contains(p.désignation); });
            deux_fois += actifs > 1;
        }
    }
    RecordProperty("semaines", semaines_jouées), RecordProperty("boites", boîtes_au_total);
    RecordProperty("lignes", lignes_au_total), RecordProperty("deux_fois", deux_fois);
}

// One offer changed on both stations the same week, each its own way: the merge names it with both
// versions as they now are, whatever their words.
TEST_F(semaines, un_changement_des_deux_côtés_est_nommé)
{
    const std::vector<std::tuple<char, char, QString>> cas = {
        {'c', 'c', "chez vous, n° 3 « 502 » (offre) ; de l'autre fichier, maintenant n° 7 chez vous « 501 » (offre)"},
        {'c', 't', "chez vous, n° 3 « 501 » (offre) ; de l'autre fichier, maintenant n° 7 chez vous « 3 x3x » "
                   "(demande)"},
        {'c', 'r', "n° 3 « 501 » (offre, supprimée), modifiée chez vous et supprimée sur l'autre poste"},
        {'k', 'e', "n° 3 « 3 x3x » (offre), changée sur les deux postes : Trovane garde la plus récente, celle de "
                   "l'autre fichier"}};  // a section here, a genre there, later
    for (const auto& [ici, là, dit] : cas) {
        départ_cycle(2);
        texte = 500, fin_fusion.clear();
        for (const auto& [k, quoi] : {std::pair(1, là), std::pair(0, ici)})
            quoi == 'k' || quoi == 'e' ? void(pour_chaque_proposition(f[k], [&, k = k](int s, proposition& p) {
                if (s == 3)
                    (quoi == 'k' ? p.code_rubrique : p.genre) = 2, p.date = date_depuis(aujourdhui(), QTime(9 + k, 0));
            })) : agit(k, quoi, 3);
        semaine();
        EXPECT_TRUE(fin_fusion.join("").contains("LEFÈVRE Loïc (n° 1) : " + dit)) << fin_fusion.join("").toStdString();
    }
}

