// What one window posted is never undone by figures another window showed
// before it, and a save that failed is never forgotten: each step read back
// from the data file and the balances file on disk.
#include "classification/purge.h"
#include "data/ce_qui_serait_perdu.h"
#include "data/reglages.h"
#include "data/verrou.h"
#include "data_windows/f_archivage.h"
#include "data_windows/f_options.h"
#include "main_window/menus_grille.h"
#include "registre_et_offres.h"
#include "support/pannes_fichiers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cerrno>

namespace {

// A run stopped dead once a file it writes is in place, before anything else.
struct arrêt_net {};

class comptes_et_enregistrements : public registre_et_offres {
protected:
    monnaie solde_sur_disque(int n) const
    {
        const std::map<int, monnaie> s = soldes_du_fichier(lit(nom_fichier_soldes("trovane.sel")));
        return s.count(n) ? s.at(n) : monnaie{};
    }
    static monnaie somme(const données_sel& d)
    {
        monnaie s;
        soldes_des_membres(d, s);
        return s;
    }
    QString dit() const { return boîtes.textes().join('|'); }
    // A member registered in the register r under that first name: his number.
    static int inscrit(f_adhérents* r, const QString& prénom)
    {
        clique(r->bt_nouvelle);
        tape(r->ctt_prénom, prénom);
        clique(r->bt_valider);
        int numéro = 0;
        pour_chaque_adhérent(données, [&](int n, const adhérent& m) {
            if (m.identifiant.trimmed() == prénom)
                numéro = n;
        });
        return numéro;
    }
};

// Member 1's balance corrected by +31,25 in the register, not yet
// validated, while the exchange window makes him pay 100: "Valider" carries
// the correction over to the balance the exchange left and says so; the
// exchange window, activated again, shows that balance.
TEST_F(comptes_et_enregistrements, une_correction_validée_après_un_échange_ne_le_défait_pas)
{
    poste_compta = true;
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r && r->numéro_affiché() == 1);
    const données_sel départ = relu();
    const monnaie avant = départ.table_adhérents[1].der_solde, correction = monnaie::depuis_brut(312500);
    boîtes.réponses = {rép_oui};
    clique(r->bt_modifier_solde);
    r->ctt_solde->clear();
    tape(r->ctt_solde, texte_affiché(avant + correction));

    f->activateWindow();
    f_compta* c = poste_un_échange(5, 100);
    ASSERT_TRUE(c);
    const monnaie posté = avant - monnaie::unités(100);
    r->activateWindow();
    laisse_passer();
    EXPECT_EQ(r->ctt_solde->text(), texte_affiché(avant + correction));  // what he typed stays
    // A wrong date refuses the record: nothing was carried over, nothing said of it.
    const QString date = r->ctt_date_adh->text();
    r->ctt_date_adh->setText(QStringLiteral("32/13/2020"));
    boîtes.messages.clear();
    clique(r->bt_valider);
    EXPECT_FALSE(dit().contains("Le solde est passé")) << dit().toStdString();
    r->ctt_date_adh->setText(date);
    boîtes.messages.clear();
    clique(r->bt_valider);
    EXPECT_TRUE(dit().startsWith("Le solde est passé de " + texte_affiché(avant) + " à " + texte_affiché(posté)))
        << dit().toStdString();
    const données_sel d = relu();
    EXPECT_EQ(d.table_adhérents[1].der_solde, posté + correction);
    EXPECT_EQ(d.table_adhérents[1].débits, départ.table_adhérents[1].débits + 1);
    EXPECT_EQ(solde_sur_disque(1), posté + correction);
    EXPECT_EQ(somme(d), somme(départ) + correction);  // the books move by the correction alone

    c->activateWindow();
    laisse_passer();
    EXPECT_EQ(c->lbl_der_solde->text(), texte_affiché(posté + correction));
}

// The coded members grid drawn, then an exchange posted: converting that
// grid is refused, saying it is no longer current, and leaves the exchange
// in the tables and on disk; drawn again, it converts without a line.
TEST_F(comptes_et_enregistrements, une_grille_des_adhérents_d_avant_un_échange_ne_le_défait_pas)
{
    poste_compta = true;
    f_compta* const c = ouvre_compta();
    f->op(1)->click();
    m_adh_Click(17);  // "Coder la grille"
    ASSERT_EQ(gg().forme(), forme_grille::codée);
    poste_dans(c, 1, 3, 100);
    clique(c->bt_quitter);
    const données_sel posté = relu();
    for (const bool redessinée : {false, true}) {
        if (redessinée) {
            f->op(1)->click();
            m_adh_Click(17);
        }
        boîtes.messages.clear();
        boîtes.réponses = {rép_ok, rép_ok, rép_ok};
        récupérer_Click();
        EXPECT_EQ(dit().contains("ses soldes ne sont plus à jour"), !redessinée) << dit().toStdString();
        EXPECT_EQ(dit().contains("ce que vous y avez tapé est perdu"), !redessinée);
        f->enregistrer_click();
        const données_sel d = relu();
        EXPECT_EQ(d.nombre_lignes_compte, posté.nombre_lignes_compte);
        for (const int n : {1, 3})
            EXPECT_EQ(d.table_adhérents[n], posté.table_adhérents[n]) << n;
        EXPECT_EQ(solde_sur_disque(1), posté.table_adhérents[1].der_solde);
    }
}

// A new member validated on a full disk, "Annuler" to the failure: closing
// the register, then quitting, ask about it; saving again writes him. Then
// the start-up copy restored: the exit asks before dropping it.
TEST_F(comptes_et_enregistrements, un_enregistrement_échoué_est_demandé_en_fermant_et_en_quittant)
{
    const données_sel au_départ = relu();
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    clique(r->bt_nouvelle);
    tape(r->ctt_prénom, QStringLiteral("Zoé Nouvelle"));
    {
        pannes_fichiers disque_plein;
        disque_plein.fait_échouer(appel_fichier::écrit, 1, ENOSPC);
        boîtes.réponses = {rép_annuler};
        clique(r->bt_valider);
        EXPECT_TRUE(dit().contains("Le disque est plein")) << dit().toStdString();
    }
    const auto écrite = [&] { return relu().nombre_adhérents > au_départ.nombre_adhérents; };
    EXPECT_FALSE(écrite());
    // Closing the window, then quitting: "Annuler" stays, "Non" goes on.
    for (const bool fenêtre : {true, false}) {
        boîtes.messages.clear();
        boîtes.réponses = {rép_annuler};
        clique(fenêtre ? r->bt_quitter : f->bt_annuler);
        EXPECT_TRUE(dit().contains("a échoué")) << dit().toStdString();
        if (fenêtre) {
            ASSERT_TRUE(registre());
            boîtes.réponses = {rép_non};
            clique(r->bt_quitter);
            EXPECT_FALSE(registre());
        }
        ASSERT_TRUE(f && f->isVisible());
        EXPECT_FALSE(écrite());
    }
    f->enregistrer_click();
    EXPECT_TRUE(écrite());

    // The start-up copy brought back reaches the file only when saved.
    boîtes.réponses = {rép_ok};
    f->restaure_Click();
    laisse_passer();
    boîtes.messages.clear();
    boîtes.réponses = {rép_annuler};
    f->bt_annuler->click();
    laisse_passer();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_TRUE(dit().contains("restauré")) << dit().toStdString();
    EXPECT_TRUE(écrite());
    boîtes.réponses = {rép_oui};
    f->bt_annuler->click();
    laisse_passer();
    EXPECT_FALSE(écrite());
}

// Each path that may drop the data in memory or write them over the
// folder's trovane.sel, then "Quitter" ("Oui" to its question, or "Non" with
// windows open) and the next start: trovane.sel and its copies are read back,
// and the exchange lines the file gained. What a path would drop is named
// before it acts.
TEST_F(comptes_et_enregistrements, les_données_en_mémoire_savent_d_où_elles_viennent)
{
    const auto marque = [&](const char* nom, const char* e_mail) {
        données_sel d = relu();
        d.table_adhérents[1].e_mail = QString::fromUtf8(e_mail);
        QDir().mkpath(QFileInfo(chemin(nom)).absolutePath());
        écrit(nom, écrit_données(d));
    };
    const auto ouvre = [&](const char* nom) {
        boîtes.fichiers = {chemin(nom)};
        f->ouvrir_la_base_Click();
    };
    // "Sauvegarder sous" onto a key, then work saved there.
    const auto sauve_sur_la_clé = [&](const char* e_mail, const char* nom = "clé/trovane.sel") {
        QDir().mkpath(chemin("clé"));
        boîtes.fichiers = {chemin(nom)};
        f->enregistrer_sous_Click();
        a(1).e_mail = QString::fromUtf8(e_mail);
        f->enregistrer_click();
    };
    const monnaie solde = relu().table_adhérents[1].der_solde;
    marque("poste_b/trovane.sel", "b@poste.fr");
    marque("poste_c/trovane.sel", "c@poste.fr");
    verrou_dossier c;  // another running copy holds poste_c
    const struct {
        const char* nom;
        std::function<void()> geste;
        QString dit, titre, e_mail;  // a box, the caption, member 1 on disk ("" as before)
        std::deque<int> réponses = {rép_oui};  // to "Quitter", then to the windows closing
        int lignes = 0;  // exchange lines the file gains (-1: the archiving lightens them)
        const char *ailleurs = nullptr, *y_reste = nullptr;  // another file on disk, and what it holds
    } cas[] = {
        {"Restaurer le fichier repère après un remplacement", [&] {
             fichier_à_extraire = chemin("poste_b/trovane.sel");
             boîtes.réponses = {rép_ok, rép_ok};
             extrait_données({true, {}});
             f->restaure_repere_Click();
         }, "ce fichier perdra ce qui y a été enregistré depuis : 1 adhérent nouveau ou corrigé (n° 1 ", "restauré",
         relu().table_adhérents[1].e_mail.trimmed()},
        {"Restaurer un point de repère où la liste des adhérents est dans un autre ordre", [&] {
             données_sel d = relu();
             std::swap(d.table_adhérents[1].ordre, d.table_adhérents[2].ordre);
             d.table_adhérents[4].d_naiss += 1;
             d.table_propositions[1].additif = 2;
             écrit("repère/trovane.sel", écrit_données(d));
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
         }, "perdront : 1 adhérent nouveau ou corrigé et 1 offre nouvelle ou corrigée (n° 4 " +
            a(4).identifiant.trimmed() + ", l'offre « Cours de cuisine » de Loïc L.).", "restauré", {},
         {rép_non}},
        {"Remplacer par une copie du fichier, une fiche modifiée dans le registre, Oui à la valider, Annuler", [&] {
             écrit("poste_b/copie.sel", lit("trovane.sel"));
             tape(ouvre_registre()->ctt_tel1, QStringLiteral("0102030405"));
             fichier_à_extraire = chemin("poste_b/copie.sel");
             boîtes.réponses = {rép_oui, rép_annuler};
             extrait_données({true, {}});
         }, "qui sera perdu : 1 adhérent nouveau ou corrigé (n° 1 Loïc L.)", {}, {}},
        {"Remplacer par le fichier d'un autre poste sans l'échange posté ici, Annuler", [&] {
             poste_un_échange(2, 5);
             fichier_à_extraire = chemin("poste_b/trovane.sel");
             boîtes.réponses = {rép_annuler};
             extrait_données({true, {}});
         }, "et 2 lignes d'échange (n° 1 Loïc L., « Cours de cuisine » du 12/02/2026).", {},
         {}, {rép_oui}, 2},
        {"Un échange posté, la fenêtre des échanges ouverte, 25 fiches changées depuis la grille, Non", [&] {
             poste_un_échange(2, 5);
             for (int n = 1; n <= 25; ++n)
                 a(n).tel2 = "0102030405";
             tables_changées_non_enregistrées = true;
         }, "sera perdu : 25 adhérents nouveaux ou corrigés et 2 lignes d'échange (n° 1 Loïc L., « Cours de cuisine » "
            "du 12/02/2026, n° 2 ", {}, {}, {rép_non}},
        {"Restaurer le fichier repère d'avant un échange enregistré, Annuler", [&] {
             poste_un_échange(2, 5);
             décharge_fenêtre("f_compta");
             boîtes.réponses = {rép_annuler};
             f->restaure_repere_Click();
         }, "les modifications enregistrées depuis seront défaites", {}, {}, {rép_oui}, 2},
        {"Restaurer le fichier repère, puis un fichier repère abîmé depuis, Non", [&] {
             poste_un_échange(2, 5);
             décharge_fenêtre("f_compta");
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
             écrit("repère/trovane.sel", "abîmé");
             boîtes.réponses = {rép_ok, rép_non};
             f->restaure_repere_Click();
         }, "Rien n'a été restauré : le fichier " + QDir::toNativeSeparators(chemin("repère/trovane.sel")) +
            " ne peut pas être lu", "restauré", {}, {rép_non}, 2},
        {"Remplacer et archiver quand trovane.sel ne se lit pas", [&] {
             const QByteArray bon = lit("trovane.sel"), repère = lit("repère/trovane.sel");
             f->bt_annuler->click();
             laisse_passer();
             écrit("trovane.sel", "abîmé");
             f = &démarre_trovane();
             fichier_à_extraire = chemin("poste_b/trovane.sel");
             boîtes.réponses = {rép_ok, rép_ok, rép_ok};
             extrait_données({true, {}});
             boîtes.fichiers = {chemin("archives/vide.sel")};
             archive_période({});
             EXPECT_EQ(lit("repère/trovane.sel"), repère);
             EXPECT_FALSE(QFileInfo::exists(chemin("archives/vide.sel")));
             écrit("trovane.sel", bon);
         }, "rien n'a été archivé pour ne pas les écrire sur le point de repère", {}, {}},
        {"Inscrire un adhérent quand trovane.sel ne se lit pas, Non", [&] {
             const QByteArray bon = lit("trovane.sel");
             f->bt_annuler->click();
             laisse_passer();
             écrit("trovane.sel", "abîmé");
             données = {};
             f = &démarre_trovane();
             inscrit(ouvre_registre(), QStringLiteral("Zoé"));
             écrit("trovane.sel", bon);
         }, "n'a pas pu être lu au démarrage : ce qui a été saisi depuis n'est dans aucun fichier.", {}, {},
         {rép_non}},
        {"Restaurer le fichier repère, Non avant d'ouvrir un fichier illisible, puis enregistrer", [&] {
             marque("repère/trovane.sel", "non@copie.fr");
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
             écrit("abime.sel", "abîmé");
             boîtes.réponses = {rép_non};
             ouvre("abime.sel");
             enregistrer_fichier(fichier_courant, false);
         }, "est rouvert tel qu'il est enregistré", {}, {}},
        {"Récupérer une copie que Sauvegarder sous a écrite", [&] {
             boîtes.fichiers = {chemin("archives/copie.sel")};
             f->enregistrer_sous_Click();
             a(1).e_mail = QStringLiteral("copie@archives.fr");
             f->enregistrer_click();
             boîtes.fichiers = {chemin("archives/copie.sel")};
             boîtes.réponses = {rép_ok};
             f->récup_Click();
         }, "vont remplacer les données en cours, et le prochain enregistrement (celui d'une fenêtre qui se ferme "
            "aussi) les écrira dans le fichier " + QDir::toNativeSeparators(chemin("trovane.sel")),
         "restauré", "copie@archives.fr"},
        {"Récupérer le fichier d'un autre poste copié sur une copie du dossier, puis un échange", [&] {
             boîtes.fichiers = {chemin("reçu.sel")};
             f->enregistrer_sous_Click();
             écrit("reçu.sel", lit("poste_b/trovane.sel"));
             boîtes.fichiers = {chemin("reçu.sel")};
             boîtes.réponses = {rép_ok};
             f->récup_Click();
             clique(poste_un_échange(2, 5)->bt_quitter);
         }, "reçu.sel n'est pas une sauvegarde de ce dossier", chemin("reçu.sel"), {}, {rép_oui}, 0, "reçu.sel",
         "b@poste.fr"},
        {"Ouvrir le point de repère", [&] {
             marque("repère/trovane.sel", "repere@copie.fr");
             ouvre("repère/trovane.sel");
         }, "[Non] quitte sans les enregistrer : les données restaurées seront perdues", {}, "repere@copie.fr"},
        {"Ouvrir le fichier d'un autre poste, puis en fusionner", [&] {
             ouvre("poste_b/trovane.sel");
             boîtes.réponses = {rép_ok, rép_ok};
             extrait_données({false, {false, true, false, true}});
         }, "Les données ouvertes sont celles du fichier " + QDir::toNativeSeparators(chemin("poste_b/trovane.sel")), {}, {}},
        {"Fusionner sur le poste de la compta les offres d'une autre personne sous le même numéro", [&] {
             données_sel d = relu();
             d.table_adhérents[1].nom_adresse = "AUTRE Personne";
             d.table_propositions[1].désignation = "Leçons de piano";
             d.table_propositions[1].date += 1;
             écrit("poste_b/autre.sel", écrit_données(d));
             fichier_à_extraire = chemin("poste_b/autre.sel");
             poste_compta = true;
             boîtes.réponses = {rép_ok, rép_ok};
             extrait_données({false, {false, true, false, true}});
             poste_compta = false;
         }, "Demandez d'abord à l'autre poste son dernier fichier et récupérez-le ici", {}, {}},
        {"Le fichier d'une autre copie, puis le sien", [&] {
             c = prend_verrou(chemin("poste_c"));
             boîtes.réponses = {rép_oui};
             ouvre("poste_c/trovane.sel");
             ouvre("trovane.sel");
             a(1).e_mail = QStringLiteral("rouvert@ici.fr");
             tables_changées_non_enregistrées = true;
         }, "Les tables ont été modifiées", {}, "rouvert@ici.fr"},
        {"Sauvegarder sous dans un dossier absent, annulé", [&] {
             boîtes.fichiers = {chemin("absent/x.sel")};
             f->enregistrer_sous_Click();
         }, {}, {}, {}},
        {"Archiver pendant une correction de solde", [&] {
             boîtes.réponses = {rép_oui};  // then "Non" to validating the correction
             clique(ouvre_registre()->bt_modifier_solde);
             registre()->ctt_solde->clear();
             tape(registre()->ctt_solde, texte_affiché(solde + monnaie::unités(31)));
             boîtes.fichiers = {chemin("archives/fin.sel")};
             archive_période({});
         }, " Voulez-vous valider la modification? ", {}, {}, {rép_oui}, -1},
        {"Récupérer une archive", [&] {
             boîtes.fichiers = {chemin("archives/fin.sel")};
             f->récup_Click();
         }, {}, QDir::toNativeSeparators(chemin("archives/fin.sel")) + " (fichier d'archive pour consultation", {}},
        {"Restaurer le fichier repère, la fenêtre des échanges ouverte, Non", [&] {
             marque("repère/trovane.sel", "repere@copie.fr");
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
             ouvre_compta();
         }, "[Non] quitte sans les enregistrer", {}, {}, {rép_non}},
        {"Restaurer le fichier repère, une fiche modifiée, Non", [&] {
             marque("repère/trovane.sel", "fiche@copie.fr");
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
             tape(ouvre_registre()->ctt_tel1, QStringLiteral("0102030405"));
         }, "pas encore validé le sera aussi : la modification en cours de la fiche n° 1 Loïc L.", {}, {},
         {rép_non, rép_oui}},
        {"Une offre tapée dans sa fenêtre, les tables changées depuis la grille, Non", [&] {
             QPlainTextEdit* texte = ouvre_éditeur()->ctt_offre_demande;
             texte->moveCursor(QTextCursor::End);
             tape(texte, QStringLiteral(" bio"));
             tables_changées_non_enregistrées = true;
         }, "pas encore validé le sera aussi : l'offre-demande « Cours de cuisine bio » en cours de saisie", {}, {},
         {rép_non, rép_oui}},
        {"Restaurer le fichier repère, la fenêtre des échanges ouverte, Non avant d'ouvrir un autre", [&] {
             marque("repère/trovane.sel", "ouvre@copie.fr");
             boîtes.réponses = {rép_ok};
             f->restaure_repere_Click();
             ouvre_compta();
             boîtes.réponses = {rép_non};
             ouvre("poste_b/trovane.sel");
         }, "[Non] charge les autres données sans les enregistrer", {}, {}},
        {"Sauvegarder sous sur une clé, puis Ouvrir ce qui est proposé", [&] {
             sauve_sur_la_clé("cle@poste.fr");
             f->ouvrir_la_base_Click();  // cancelled: what it offers is kept
             boîtes.fichiers = {boîtes.départs.back()};
             boîtes.réponses = {rép_ok};
             f->ouvrir_la_base_Click();
             a(1).e_mail = QStringLiteral("ici@dossier.fr");
             tables_changées_non_enregistrées = true;
         }, "restera dans le fichier " + QDir::toNativeSeparators(chemin("clé/trovane.sel")) + " seulement",
         {}, "ici@dossier.fr", {rép_oui}, 0, "clé/trovane.sel", "cle@poste.fr"},
        {"Sauvegarder sous sur une clé, puis fusionner", [&] {
             boîtes.réponses = {rép_ok};  // the key's own work, named, is written over
             sauve_sur_la_clé("cle2@poste.fr");
             fichier_à_extraire = chemin("poste_b/trovane.sel");
             boîtes.réponses = {rép_ok, rép_ok};
             extrait_données({false, {false, true, false, true}});
         }, "restera dans le fichier " + QDir::toNativeSeparators(chemin("clé/trovane.sel")) +
                " seulement, sans venir dans ce dossier : 1 adhérent nouveau ou corrigé (n° 1 ",
         {}, {}, {rép_oui}, 0, "clé/trovane.sel", "cle2@poste.fr"},
        {"Récupérer le fichier d'un autre poste, une fiche modifiée", [&] {
             boîtes.fichiers = {chemin("poste_b/trovane.sel")};
             boîtes.réponses = {rép_ok};
             f->récup_Click();
             tape(ouvre_registre()->ctt_e_mail, QStringLiteral("zq7"));
         }, "n'est pas une sauvegarde de ce dossier", chemin("poste_b/trovane.sel"), {}, {rép_oui},
         0, "poste_b/trovane.sel", "zq7"},
        {"Récupérer sur le poste de la compta une archive écrite avant que les copies soient retenues", [&] {
             réglages::efface("copies");
             QString erreur;
             données_sel archive = *données_du_disque(chemin("archives/fin.sel"), erreur);
             archive.table_adhérents[1].volume += monnaie::unités(7);
             écrit_soldes(chemin("archives/fin.sld"), soldes_en_mémoire(archive), chemin("archives/fin.sel"));
             poste_compta = true;
             boîtes.fichiers = {chemin("archives/fin.sel")};
             f->récup_Click();
             poste_compta = false;
             // Read, and so found to differ from the archive.
             EXPECT_TRUE(dit().contains("ne correspond pas au fichier de données"));
             EXPECT_FALSE(dit().contains("n'est pas une sauvegarde")) << dit().toStdString();
         }, {}, " (fichier d'archive pour consultation", {}},
        {"Sauvegarder sous sur une clé, arrêté net une fois le fichier écrit, puis le récupérer", [&] {
             const QString ici = a(1).e_mail;
             a(1).e_mail = QStringLiteral("arret@cle.fr");
             appels_fichiers arrêt = appels_système();
             arrêt.synchronise_dossier = [](int) -> int { throw arrêt_net{}; };
             installe_appels_fichiers(&arrêt);
             EXPECT_THROW(enregistrer_sous(chemin("clé/arrêt.sel")), arrêt_net);
             installe_appels_fichiers(nullptr);
             fichier_courant = fichier_données_défaut();
             a(1).e_mail = ici;
             boîtes.fichiers = {chemin("clé/arrêt.sel")};
             boîtes.réponses = {rép_ok};
             f->récup_Click();
         }, "vont remplacer les données en cours", "restauré", "arret@cle.fr"},
        {"Sauvegarder sous sur une clé, y travailler, puis une autre fiche changée, Non", [&] {
             sauve_sur_la_clé("non@cle.fr", "clé/non.sel");
             a(2).tel2 = "0102030405";
             tables_changées_non_enregistrées = true;
         }, "n'a pas y restera seulement, sans venir dans ce dossier : 1 adhérent nouveau ou corrigé (n° 1 ", {}, {},
         {rép_non, rép_ok}, 0, "clé/non.sel", "non@cle.fr"},
        {"Sauvegarder sous sur une clé, y travailler, arrêté net, puis redémarrer", [&] {
             sauve_sur_la_clé("net@cle.fr", "clé/net.sel");
             delete f.data();
             f = &démarre_trovane();
             QFile::rename(chemin("clé/net.sel"), chemin("net.sel"));  // the key taken out for two starts
             for (int n = 0; n < 2; ++n)
                 (f->bt_annuler->click(), f = &démarre_trovane());
             QFile::rename(chemin("net.sel"), chemin("clé/net.sel"));
             EXPECT_EQ(boîtes.textes().filter("net.sel, qui n'est pas là").size(), 1);
         }, QDir::toNativeSeparators(chemin("clé/net.sel")) + ", où la dernière séance a enregistré son travail, a ce",
         {}, {}, {rép_oui}, 0, "clé/net.sel", "net@cle.fr"},
        {"Sauvegarder sous sur une clé sans rien y changer, quitter, puis redémarrer sans la clé", [&] {
             boîtes.fichiers = {chemin("clé/vide.sel")};
             f->enregistrer_sous_Click();
             f->bt_annuler->click();
             QFile::remove(chemin("clé/vide.sel"));
             f = &démarre_trovane();
             EXPECT_FALSE(dit().contains("vide.sel,")) << dit().toStdString();
         }, {}, {}, {}},
        {"Sauvegarder sous sur une clé, y travailler, quitter, puis refaire ce travail ici et redémarrer", [&] {
             a(1).dte_enr += 1;
             sauve_sur_la_clé("cle@refait.fr", "clé/refait.sel");
             for (const int réponse : {rép_ok, rép_oui}) {
                 boîtes.réponses = {réponse};
                 f->bt_annuler->click();
                 laisse_passer();
                 boîtes.messages.clear();
                 f = &démarre_trovane();
                 (a(1).e_mail = QStringLiteral("ici@refait.fr")), a(1).dte_enr += 2;  // later than on the key
                 tables_changées_non_enregistrées = true;
             }
             EXPECT_FALSE(dit().contains("refait.sel")) << dit().toStdString();
         }, "[Oui] les enregistre", {}, "ici@refait.fr", {rép_oui}, 0, "clé/refait.sel", "cle@refait.fr"},
        // Last: the work left on the key is named at every start from then on.
        {"Sauvegarder sous sur une clé, y travailler, quitter, puis Sauvegarder sous sur la même clé, Annuler", [&] {
             boîtes.fichiers = {chemin("clé/semaine.sel")};
             f->enregistrer_sous_Click();
             a(1).e_mail = QStringLiteral("semaine@cle.fr");
             f->enregistrer_click();
             boîtes.réponses = {rép_ok};
             f->bt_annuler->click();
             laisse_passer();
             f = &démarre_trovane();
             boîtes.fichiers = {chemin("clé/semaine.sel")};
             boîtes.réponses = {rép_annuler};
             f->enregistrer_sous_Click();
             EXPECT_EQ(boîtes.textes().filter("« Récupérer un fichier de sauvegarde », puis le fichier " +
                                              QDir::toNativeSeparators(chemin("clé/semaine.sel"))).size(), 2);
         }, "a ce que les données en cours n'ont pas, qui y sera perdu : ", {}, {}, {rép_oui}, 0, "clé/semaine.sel",
         "semaine@cle.fr"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        const données_sel d_avant = relu();
        const QString avant = d_avant.table_adhérents[1].e_mail.trimmed();
        boîtes.messages.clear();
        adhérent_courant = 1;
        k.geste();
        laisse_passer();
        EXPECT_TRUE(f->windowTitle().contains(k.titre)) << f->windowTitle().toStdString();
        boîtes.réponses = k.réponses;
        f->bt_annuler->click();
        laisse_passer();
        c = {};
        ASSERT_FALSE(f && f->isVisible()) << dit().toStdString();
        EXPECT_TRUE(k.dit.isEmpty() ? !dit().contains("[Oui]") : dit().contains(k.dit)) << dit().toStdString();
        f = &démarre_trovane();
        EXPECT_EQ(relu().table_adhérents[1].e_mail.trimmed(), k.e_mail.isEmpty() ? avant : k.e_mail);
        if (k.lignes >= 0) {
            EXPECT_EQ(relu().nombre_lignes_compte, d_avant.nombre_lignes_compte + k.lignes);
        }
        if (k.lignes <= 0) {
            EXPECT_EQ(relu().table_adhérents[1].der_solde, d_avant.table_adhérents[1].der_solde);
        }
        EXPECT_EQ(a(1), relu().table_adhérents[1]);
        for (const char* copie : {"repère/trovane.sel", "archives/trovane.sel"})
            EXPECT_EQ(lit(copie), lit("trovane.sel")) << copie;
        if (k.ailleurs) {
            EXPECT_TRUE(lit(k.ailleurs).contains(k.y_reste) && !lit("trovane.sel").contains(k.y_reste));
        }
    }
}

// Each group the data file is written in, changed here and not in the file
// (or there and not here): a replace by that file, a restore of it and "Non"
// at the exit name what goes as the volunteer knows it, and only that; a
// merge of the offers keeps it, read back from disk. Not lost: balances the
// lines carry, the grid shown, a date kept to the millisecond, a record
// corrected since on the other station, the lines its year-end archived.
TEST_F(comptes_et_enregistrements, chaque_groupe_du_fichier_changé_ici_est_nommé_avant_d_être_perdu)
{
    using d_ = données_sel;
    const d_ base = relu();
    const auto rien = [](d_&) {};
    const struct {
        const char* groupe;
        std::function<void(d_&)> ici, là = [](d_&) {};
        QString perdu;  // named lost; "" nothing
    } cas[] = {
        {groupe_association, [](d_& d) { d.utilise_monnaie_locale ^= 1; }, rien, groupe_association},
        {groupe_archivage, [](d_& d) { d.date_archivage += 1; }, rien, groupe_archivage},
        {groupe_adhérents, rien, [](d_& d) { d.table_adhérents[1].tel1 = "0299"; d.table_adhérents[1].dte_enr += 1; },
         "1 fiche plus ancienne ici que dans l'autre fichier (n° 1 Loïc L. (plus ancien ici))"},
        {groupe_classification, [](d_& d) { d.noms_rubriques[10] = "SAVOIRS"; }, rien, "la rubrique « SAVOIRS »"},
        {groupe_catalogue, [](d_& d) { d.taille_offres[0] += 1; }, rien, groupe_catalogue},
        {groupe_grille, [](d_& d) { d.mode_grille = "stats"; }, rien, {}},
        {groupe_compta, [](d_& d) { d.nom_monnaie = "Grains"; }, rien, groupe_compta},
        {groupe_en_tête, [](d_& d) { d.entête = "SEL de la Vilaine"; }, rien, groupe_en_tête},
        {groupe_images_rubriques, [](d_& d) { d.images_rubriques[1] = "soleil.png"; }, rien,
         "l'image de la rubrique « " + base.noms_rubriques[10] + " »"},
        {"les genres des offres", [](d_& d) { d.noms_genres[1] = "Services"; }, rien, "les genres des offres"},
        {"les catégories de public", [](d_& d) { d.catégories_public[1] = variante::de_texte("Ados"); }, rien,
         "les catégories de public"},
        {"les critères des adhérents", [](d_& d) { d.titre_critère0 = "Quartier"; }, rien,
         "les critères des adhérents"},
        {"le solde de départ", [](d_& d) { d.solde_départ = monnaie::unités(7); }, rien, "le solde de départ"},
        {"les comptes de l'association", [](d_& d) { d.comptes_asso[0].nom = "Caisse"; }, rien,
         "les comptes de l'association"},
        {groupe_soldes, [](d_& d) { d.comptes_asso[0].solde += monnaie::unités(5); }, rien, {}},
        {groupe_lignes, [](d_& d) { d.table_lignes_compte[1].dte_enr += 0.123 / 86400; }, rien, {}},
        {groupe_lignes, [](d_& d) {
             ligne_de_compte& l = d.table_lignes_compte[++d.nombre_lignes_compte] = d.table_lignes_compte[1];
             l.description = "Jardinage";
             l.dte_enr = l.dte_opé = date_depuis(QDate(2026, 2, 3));
         }, [](d_& d) {  // its year-end took 70 lines to the archive
             d.date_archivage = date_depuis(QDate(2026, 1, 1));
             d.nombre_lignes_compte = static_cast<int16>(d.nombre_lignes_compte - 70);
             std::copy_n(d.table_lignes_compte.begin() + 71, d.nombre_lignes_compte, d.table_lignes_compte.begin() + 1);
         }, "1 ligne d'échange (« Jardinage » du 03/02/2026)"},
        {groupe_propositions, [](d_& d) { d.table_propositions[1].additif = 2; d.table_propositions[1].date += 1; },
         rien, "1 offre retirée (le retrait de l'offre « Cours de cuisine » de Loïc L.)"},
    };
    const auto groupe = [](const d_& d, const QString& nom) {
        for (const groupe_du_fichier& g : groupes_du_fichier(d))
            if (g.nom == nom)
                return g.octets;
        return QByteArray("absent");
    };
    for (const groupe_du_fichier& g : groupes_du_fichier(base))  // the writer's groups, each its row
        EXPECT_TRUE(std::any_of(std::begin(cas), std::end(cas), [&](const auto& k) { return g.nom == k.groupe; }))
            << g.nom.toStdString();
    const struct {
        const char* nom;
        std::function<void()> geste;
        QString perdu, rien;
    } actions[] = {
        {"Remplacer", [&] { extrait_données({true, {}}); }, "qui sera perdu : ",
         "Les données en cours n'ont rien que le fichier reçu n'ait pas."},
        {"Restaurer", [&] { f->restaure_repere_Click(); }, "perdront : ",
         "Les données en cours n'ont rien que ce fichier n'ait pas."},
        {"Non", [&] { f->bt_annuler->click(); }, "ce qui n'est que dans ces données sera perdu : ",
         "ces modifications seront perdues\r\n"},
        {"Fusionner les offres", [&] {
             boîtes.réponses = {rép_ok, rép_ok, rép_ok};
             extrait_données({false, {false, false, false, true}});
             f->enregistrer_click();
         }, {}, {}},
    };
    for (const auto& k : cas)
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(k.groupe) + ", " + action.nom);
            boîtes.réponses.assign(8, rép_non);
            f->bt_annuler->click();
            laisse_passer();
            d_ là = base, ici = base;
            k.là(là);
            k.ici(ici);
            for (const char* fichier : {"trovane.sel", "repère/trovane.sel", "poste_b/trovane.sel"})
                écrit(fichier, écrit_données(là));
            f = &démarre_trovane();
            fichier_à_extraire = chemin("poste_b/trovane.sel");
            données = ici;
            tables_changées_non_enregistrées = true;
            boîtes.messages.clear();
            boîtes.réponses = {rép_annuler};
            action.geste();
            laisse_passer();
            if (action.perdu.isEmpty() && !k.perdu.isEmpty()) {
                EXPECT_EQ(groupe(relu(), k.groupe), groupe(ici, k.groupe));
            } else if (!action.perdu.isEmpty()) {
                EXPECT_TRUE(dit().contains(k.perdu.isEmpty() ? action.rien : action.perdu + k.perdu))
                    << dit().toStdString();
            }
        }
}

// The weekly cycle of two stations, each started again from its file: A,
// which prepares the catalogue, adds a section and a sub-section, files an
// offer there and renames section 1; B merges A's offers; A then replaces
// its data by B's file. The replace names A's name of section 1, which B
// kept as its own, and nothing that B's file holds; read back, the offer
// stands under its section, named.
TEST_F(comptes_et_enregistrements, la_semaine_de_deux_postes_garde_la_classification)
{
    const QByteArray départ = lit("trovane.sel");
    const auto redémarre = [&](const QByteArray& fichier) {
        boîtes.réponses.assign(8, rép_non);
        f->bt_annuler->click();
        laisse_passer();
        écrit("trovane.sel", fichier);
        f = &démarre_trovane();
    };
    données.codes_classification[++données.nombre_codes_classification] = 80;
    données.codes_classification[++données.nombre_codes_classification] = 81;
    données.noms_rubriques[80] = "TRAJETS";
    données.noms_rubriques[81] = "Covoiturage";
    données.noms_rubriques[10] = "SAVOIRS";
    const int slot = ++données.nombre_propositions;
    (p(slot) = p(1)).ordre = static_cast<int16>(slot);
    p(slot).désignation = "Trajets vers Rennes le lundi";
    p(slot).code_rubrique = 812;
    f->enregistrer_click();
    const QByteArray de_a = lit("trovane.sel");
    écrit("envoi/a.sel", de_a);
    redémarre(départ);  // B
    fichier_à_extraire = chemin("envoi/a.sel");
    boîtes.réponses = {rép_ok, rép_ok, rép_ok};
    ASSERT_TRUE(extrait_données({false, {false, false, false, true}}));
    écrit("envoi/b.sel", lit("trovane.sel"));
    redémarre(de_a);  // A
    fichier_à_extraire = chemin("envoi/b.sel");
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok, rép_ok};
    ASSERT_TRUE(extrait_données({true, {}}));
    EXPECT_TRUE(dit().contains("qui sera perdu : la rubrique « SAVOIRS ».\r\n")) << dit().toStdString();
    redémarre(lit("trovane.sel"));
    const données_sel d = relu();
    EXPECT_EQ(d.noms_rubriques[81], "Covoiturage");
    const auto entrées = d.codes_classification.begin() + 1;
    EXPECT_EQ(std::count(entrées, entrées + d.nombre_codes_classification, 80), 1);
    EXPECT_TRUE(lit("trovane.sel").contains("Trajets vers Rennes le lundi"));
}

// The exchange window stays open while the register gains Zoé and her offer
// is entered in the slot after the others, then the offers are purged: the
// catalogue prints her offer's slot, beyond the shortened list. Activated
// again, the window lists her and that number credits her; a purged offer's
// number is refused, and credits nobody left chosen by the exchange before;
// an offer whose author has left, settled, credits nobody until the
// volunteer chooses; Zoé, gone, is settled in the window.
TEST_F(comptes_et_enregistrements, le_numéro_du_catalogue_crédite_l_auteur_que_la_fenêtre_liste)
{
    poste_compta = true;
    f_compta* const c = ouvre_compta();
    f_adhérents* const r = ouvre_registre();
    ASSERT_TRUE(c && r);
    const int zoé = inscrit(r, QStringLiteral("Zoé Nouvelle"));
    ASSERT_GT(zoé, 1);
    const int slot = données.nombre_propositions + 1;
    p(slot) = p(1);
    p(slot).num_adh = static_cast<int16>(zoé);
    p(2).additif = 3;
    données.table_propositions[static_cast<std::size_t>(slot)].ordre = static_cast<int16>(slot);
    données.nombre_propositions = static_cast<int16>(slot);
    purge_offres_demandes();
    ASSERT_LT(données.nombre_propositions, slot);
    p(1).num_adh = 2;  // the author of slot 1 leaves, settled
    a(2).additif = 2;
    a(2).der_solde = {};
    const int lignes = données.nombre_lignes_compte;

    c->activateWindow();
    laisse_passer();
    const auto tape_numéro = [&](int n) {
        boîtes.messages.clear();
        if (c->bt_nouvelle->text() == QLatin1String("Nouvelle"))
            clique(c->bt_nouvelle);
        c->ctt_ligne_cat->setText(QString::number(n).rightJustified(4, '0'));
        QTest::keyClick(c->ctt_ligne_cat, Qt::Key_Return);
    };
    choisit_dans(c->Liste_comptes, 1);
    tape_numéro(slot);
    EXPECT_EQ(c->liste_comptes_à_créditer->currentData().toInt(), zoé) << dit().toStdString();
    EXPECT_EQ(c->num_compt_dest1->text(), QString::number(zoé));
    c->ctt_montant->setText(QStringLiteral("40"));
    QTest::keyClick(c->ctt_montant, Qt::Key_Return);
    clique(c->bt_créditer_adh);
    tape_numéro(2);  // Zoé, left chosen by the exchange before, is no longer credited
    EXPECT_EQ(dit(), "Le code tapé ne correspond pas à une ligne du catalogue\r\nLe compte à créditer n'est plus "
                     "choisi : choisissez-le.");
    EXPECT_EQ(c->liste_comptes_à_créditer->currentIndex(), -1);
    tape_numéro(1);
    EXPECT_TRUE(dit().contains("Le compte à créditer ne peut pas être trouvé automatiquement")) << dit().toStdString();
    EXPECT_EQ(c->liste_comptes_à_créditer->currentIndex(), -1);
    c->ctt_montant->setText(QStringLiteral("25"));
    QTest::keyClick(c->ctt_montant, Qt::Key_Return);
    EXPECT_FALSE(c->bt_créditer_adh->isEnabled());
    // Zoé leaves and is settled here: she leaves the lists, the register unchanged.
    a(zoé).additif = 2;
    r->activateWindow();
    laisse_passer();
    c->activateWindow();
    laisse_passer();
    choisit_dans(c->Liste_comptes, zoé);
    choisit_dans(c->liste_comptes_à_créditer, 1);
    c->ctt_montant->setText(QStringLiteral("40"));
    QTest::keyClick(c->ctt_montant, Qt::Key_Return);
    clique(c->bt_créditer_adh);
    boîtes.messages.clear();
    r->activateWindow();
    laisse_passer();
    c->activateWindow();
    laisse_passer();
    EXPECT_TRUE(dit().startsWith("Ces adhérents partis sont soldés")) << dit().toStdString();
    clique(c->bt_quitter);
    const données_sel d = relu();
    EXPECT_EQ(d.table_adhérents[static_cast<std::size_t>(zoé)].der_solde, monnaie{});
    EXPECT_EQ(solde_sur_disque(zoé), monnaie{});
    EXPECT_EQ(d.nombre_lignes_compte, lignes + 4);
}

// The register changes in the member window while the exchange window stays
// open on a validated entry: a settled member deleted, another registered,
// the levy account's name blanked (as by a restore). Before the window is
// activated again nothing is posted to the deleted member; activated, its
// lists follow the register, naming each account gone, and the posting goes
// where they show. One round per side: one credited account, several.
TEST_F(comptes_et_enregistrements, les_listes_des_échanges_suivent_le_registre_sans_rien_porter_aux_partis)
{
    poste_compta = true;
    for (const int n : {1, 2, 3}) {
        a(n).additif = a(n).catégorie = 0;
        a(n).der_solde = {};
    }
    const struct {
        int débité, parti;
        const char* nouveau;
    } tours[] = {{2, 1, "Zoé Nouvelle"}, {premier_compte_asso, 3, "Yann Nouveau"}};
    // The windows that list members for a document, open meanwhile.
    const struct {
        int mode;
        QPushButton* F_vesk::*bouton;
        const char *fenêtre, *liste;
    } documents[] = {{4, &F_vesk::bt_imprimer, "f_états_comptes", "Liste_comptes"},
                     {1, &F_vesk::bt_imprim_2, "f_relevés_comptes", "Liste_comptes"},
                     {1, &F_vesk::bt_imprimer, "f_impression", "liste"}};
    for (const auto& w : documents) {
        f->op(w.mode)->click();
        (f->*w.bouton)->click();
        laisse_passer();
        ASSERT_TRUE(fenêtre_chargée(w.fenêtre)) << w.fenêtre;
    }
    for (const auto& t : tours) {
        const bool plusieurs = t.débité >= premier_compte_asso;
        f_compta* const c = ouvre_compta();
        ASSERT_TRUE(c);
        choisit_dans(c->Liste_comptes, t.débité);
        if (!plusieurs)
            choisit_dans(c->liste_comptes_à_créditer, t.parti);
        c->chk_prélever->setChecked(true);
        c->cb_comptes_asso->setCurrentIndex(1);
        QPushButton* const poste = plusieurs ? c->bt_créditer_asso : c->bt_créditer_adh;
        const auto valide = [&] {
            c->ctt_montant->setText(QStringLiteral("30"));
            QTest::keyClick(c->ctt_montant, Qt::Key_Return);
            boîtes.messages.clear();
        };
        valide();
        const données_sel avant = données;
        const QString parti = a(t.parti).identifiant.trimmed(), levée = avant.comptes_asso[1].nom.trimmed();
        f_adhérents* const r = ouvre_registre();
        ASSERT_TRUE(r);
        choisit_dans(r->Liste_adhérents, t.parti);
        clique(r->bt_supprimer);
        clique(r->bt_valider);
        const int nouveau = inscrit(r, QString::fromUtf8(t.nouveau));
        données.comptes_asso[1].nom.clear();
        const int lignes = données.nombre_lignes_compte;
        boîtes.messages.clear();
        clique(poste);  // the window not activated again: refused, the member named
        EXPECT_TRUE(dit().contains(parti)) << dit().toStdString();
        EXPECT_EQ(données.nombre_lignes_compte, lignes);

        boîtes.messages.clear();
        c->activateWindow();
        laisse_passer();
        EXPECT_TRUE(dit().contains("« " + parti + " »")) << dit().toStdString();
        EXPECT_EQ(dit().contains("« " + levée + " »"), !plusieurs);
        EXPECT_TRUE(plusieurs || c->cb_comptes_asso->findText(levée) < 0);
        ASSERT_GE(c->Liste_comptes->findData(nouveau), 0);
        if (!plusieurs)
            choisit_dans(c->liste_comptes_à_créditer, nouveau);
        valide();
        clique(poste);
        clique(c->bt_quitter);
        for (const auto& w : documents) {
            fenêtre_chargée(w.fenêtre)->feuille().activateWindow();
            laisse_passer();
            const auto* listés = fenêtre_chargée(w.fenêtre)->feuille().findChild<QListWidget*>(w.liste);
            EXPECT_EQ(listés->findItems(t.nouveau, Qt::MatchStartsWith).size(), 1) << w.fenêtre;
        }
        const données_sel d = relu();
        for (const int n : {t.parti, nouveau, 2}) {
            const int posté = n == t.parti ? 0 : n == nouveau || plusieurs ? 30 : -30;
            const monnaie attendu =
                (n == nouveau ? monnaie{} : avant.table_adhérents[static_cast<std::size_t>(n)].der_solde) +
                monnaie::unités(posté);
            EXPECT_EQ(d.table_adhérents[static_cast<std::size_t>(n)].der_solde, attendu) << t.nouveau << ", n° " << n;
            EXPECT_EQ(solde_sur_disque(n), attendu) << t.nouveau << ", n° " << n;
        }
    }
    // The restore point of the window's opening brought back: the member
    // registered since is gone from its lists at once, and named.
    f_compta* const c = ouvre_compta();
    f_adhérents* const r = ouvre_registre();
    ASSERT_TRUE(c && r);
    const int xavier = inscrit(r, QStringLiteral("Xavier Passant"));
    c->activateWindow();
    laisse_passer();
    choisit_dans(c->liste_comptes_à_créditer, xavier);
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok};
    c->rest_rep->trigger();
    laisse_passer();
    EXPECT_TRUE(dit().contains("« Xavier Passant »")) << dit().toStdString();
    EXPECT_EQ(c->liste_comptes_à_créditer->currentIndex(), -1);
}

// The levy stays with 9996 whatever the settings window names, the exchange window
// closed or open; or goes to none, said, when 9996 loses its name.
TEST_F(comptes_et_enregistrements, le_prélèvement_reste_au_compte_quand_les_noms_changent)
{
    const struct { const char *avant, *nom; int nommé, reçoit; bool ouverte; } cas[] = {
        {"C|L", "", 0, 9996, false}, {"|L", "C", 0, 9996, false}, {"C|L", " ", 1, -1, false}, {"C|L", "", 1, -1, true}};
    for (const auto& t : cas) {
        SCOPED_TRACE(std::string(t.avant) + " → " + t.nom);
        for (int k : {0, 1})
            données.comptes_asso[k].nom = QString(t.avant).split('|')[k];
        f_compta* c = ouvre_compta();
        choisit_dans(c->cb_comptes_asso, 9996);
        if (!t.ouverte)
            clique(c->bt_quitter);
        auto* o = dynamic_cast<f_options*>(charge_fenêtre(noms_fenêtres::options));
        o->nom_compte_asso[t.nommé]->setText(t.nom);
        boîtes.messages.clear();
        o->close();
        EXPECT_EQ(dit().contains("« L » (n° 9996) qui recevait les prélèvements"), t.reçoit < 0 && !t.ouverte);
        if (t.ouverte)
            c->activateWindow();  // it names the account it unselects
        laisse_passer();
        décharge_fenêtre(QStringLiteral("f_compta"));
        c = ouvre_compta();
        if (t.reçoit > 0)
            poste_dans(c, 1, 2, 300);
        clique(c->bt_quitter);
        const données_sel d = relu();  // the levied account, or the levy's stored position: none
        EXPECT_EQ(t.reçoit > 0 ? d.table_lignes_compte[d.nombre_lignes_compte].compte : d.compte_prélèvement, t.reçoit);
    }
}

// Two members pay a third the same, 40 and 20 days ago; the first exchange,
// cancelled today with its levy, then archived ("plus d'un mois" kept): the
// return kept does not answer the second levy, exempted by a double-click.
TEST_F(comptes_et_enregistrements, le_rendu_d_un_prélèvement_archivé_ne_répond_à_aucun_autre)
{
    poste_compta = true;
    std::vector<int> m;  // listed members with a balance above the levy's threshold
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        if (a.additif < 2 && a.der_solde > monnaie{}) m.push_back(n);
    });
    ASSERT_GE(m.size(), 3u);
    données.comptes_asso[0].nom = QStringLiteral("Caisse");
    const monnaie caisse = données.comptes_asso[0].solde, solde = données.table_adhérents[m[1]].der_solde;
    const auto double_clic = [&](const QString& début, int partenaire) {  // the newest such row of m[1]'s statement
        f_compta* c = ouvre_compta();
        choisit_dans(c->Liste_comptes, m[1]);
        c->bt_extraire_relevé->click();
        for (int r = c->gg_compte.Rows() - 1; r >= 1; --r)
            if (c->gg_compte.TextMatrix(r, 2).startsWith(début) && c->gg_compte.TextMatrix(r, 13).toInt() == partenaire)
                c->gg_compte.setRow(r);
        boîtes.réponses = {rép_oui};
        c->gg_compte_DblClick();
        clique(c->bt_quitter);
    };
    for (const int jours : {40, 20}) {
        fixe_horloge(QDateTime(QDate(2026, 3, 14).addDays(-jours), QTime(10, 0)));
        clique(poste_dans(ouvre_compta(), m[jours == 40 ? 0 : 2], m[1], 300)->bt_quitter);
    }
    fixe_horloge(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    double_clic(QStringLiteral("Cours de cuisine"), m[0]);
    boîtes.fichiers = {chemin("archives/arch.sel")};
    QTimer::singleShot(0, [] {
        auto* a = dynamic_cast<f_archivage*>(fenêtre_chargée(noms_fenêtres::archivage));
        a->cb_mois_comptes->setCurrentIndex(1);
        a->bt_appliquer->click();
    });
    f->menu(QStringLiteral("archi"))->trigger();
    ASSERT_EQ(relu().nombre_lignes_compte, 12);  // the first exchange stays with its cancellation kept
    boîtes.messages.clear();
    double_clic(QStringLiteral("~"), 9995);
    EXPECT_FALSE(dit().contains("rendu")) << dit().toStdString();
    EXPECT_EQ(relu().comptes_asso[0].solde, caisse);
    EXPECT_EQ(solde_sur_disque(m[1]), solde + monnaie::unités(300));
}

}  // namespace


