/*
 * Keeps the member register consistent through the shared données: it reads, checks and proposes
 * member numbers, and it validates the window fields of an edited or new member. It also spreads a
 * member's status onto his offers and requests, and stores criteria names and the print font.
 * Numbers run from 1 to max_adhérents. A number counts as taken when its member has a non-blank
 * identifier, and it is not free while an account line still names it. A new member gets a list
 * entry only after every check and range_champs have passed, so a refusal never grows the member
 * list.
 */
#include "members/registre.h"

#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/figures_comptes.h"
#include "members/credit_inscription.h"
#include "ui_common/outils.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Font name and size for printing, set by prépare_police_impression from the catalogue settings.
QString police_impression;
int16 taille_police_impression = 0;

namespace {

const QString message_numéro_incorrect = QStringLiteral("Votre numéro d'adhérent est incorrect ");
const QString message_sans_prénom = QStringLiteral("Vous n'avez pas indiqué de prénom ");
const QString message_numéro_utilisé = QStringLiteral("Ce numéro est déjà utilisé");

// The numbers that are not free: taken, or named by an account line.
std::vector<bool> numéros_pris()
{
    // Indexed by member number with slot 0 unused; a number is marked when its member has a
    // non-blank identifier or an account line names it as account or partner.
    std::vector<bool> pris(max_adhérents + 1, false);
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        if (!a.identifiant.trimmed().isEmpty())
            pris[static_cast<std::size_t>(n)] = true;
    });
    // Lines are read from 1 up to the line count, capped at the table size; numbers outside
    // 1..max_adhérents are ignored.
    for (int i = 1; i <= données.nombre_lignes_compte && i <= max_lignes_compte; ++i) {
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(i)];
        for (const int n : {int{l.compte}, int{l.partenaire}})
            if (n >= 1 && n <= max_adhérents)
                pris[static_cast<std::size_t>(n)] = true;
    }
    return pris;
}

}  // namespace

// ---------------------------------------------------------------- numbers

int lit_numéro_adhérent(const QString& texte)
{
    double v = 0;
    // Zero stands for every refusal: text that is no number, a fraction, or a value outside
    // 1..max_adhérents. For example, " 7 " gives 7, while "7.5" and "0" give 0.
    if (!lit_nombre(texte.trimmed(), v) || v != std::floor(v) || v < 1 || v > max_adhérents)
        return 0;
    return static_cast<int>(v);
}

bool numéro_pris(int n)
{
    if (n < 1 || n > max_adhérents)
        return false;
    // Only members with a non-blank identifier count here; account lines are checked apart by
    // numéro_des_lignes.
    bool pris = false;
    pour_chaque_adhérent(données, [&](int m, const adhérent& a) {
        if (m == n && !a.identifiant.trimmed().isEmpty())
            pris = true;
    });
    return pris;
}

bool numéro_des_lignes(int n, const crédit_inscription* sauf)
{
    if (n < 1 || n > max_adhérents)
        return false;
    for (int i = 1; i <= données.nombre_lignes_compte && i <= max_lignes_compte; ++i) {
        // The two lines of the credit being registered under this very number are its own and do
        // not hold the number; for any other number they count like the rest.
        if (sauf && sauf->numéro == n && (i == sauf->ligne_asso || i == sauf->ligne_membre))
            continue;
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(i)];
        if (l.compte == n || l.partenaire == n)
            return true;
    }
    return false;
}

QString message_numéro_des_lignes(int n)
{
    return QStringLiteral("Le numéro %1 est encore celui des lignes de compte de l'ancien adhérent : choisissez-en "
                          "un autre")
        .arg(n);
}

namespace {

int premier_libre_dès(const std::vector<bool>& pris, int début)
{
    // Zero when every number from début up is taken.
    for (int n = début; n <= max_adhérents; ++n)
        if (!pris[static_cast<std::size_t>(n)])
            return n;
    return 0;
}

}  // namespace

int premier_numéro_libre() { return premier_libre_dès(numéros_pris(), 1); }

int numéro_proposé()
{
    const std::vector<bool> pris = numéros_pris();
    // With following numbering, the search starts above the highest number in the member list.
    // With 40 the highest and 41 not free, 42 is proposed; when nothing above 40 is free, the
    // lowest free number from 1 is used.
    if (données.numérotation_suivante) {
        int plus_haut = 0;
        for (int i = 1; i <= données.nombre_adhérents && i <= max_adhérents; ++i)
            plus_haut = plus_grand(static_cast<int>(données.table_adhérents[static_cast<std::size_t>(i)].ordre),
                                   plus_haut);
        if (const int suivant = premier_libre_dès(pris, std::max(plus_haut + 1, 1)))
            return suivant;
    }
    return premier_libre_dès(pris, 1);
}

QString message_aucun_numéro_libre()
{
    const QString archivage = QStringLiteral("L'archivage (menu Fichier, Archiver) des adhérents partis, sans "
                                             "garder leurs lignes de compte, libère leurs numéros.");
    // Two causes are told apart: a full member list, or free slots whose numbers all remain on old
    // account lines.
    if (données.nombre_adhérents >= max_adhérents)
        return QStringLiteral("Le registre compte déjà %1 adhérents : il n'y a plus de place. ").arg(max_adhérents) +
               archivage;
    return QStringLiteral("Aucun numéro d'adhérent n'est libre : ceux qui ne sont pas pris sont encore ceux des "
                          "lignes de compte d'anciens adhérents. ") +
           archivage;
}

// ---------------------------------------------------------------- validation

refus_fiche valide_adhérent(int n, const champs_adhérent& c, const QString& identifiant_montré)
{
    // A blank first name is refused before anything is stored.
    if (c.prénom.trimmed().isEmpty()) {
        MsgBox(message_sans_prénom, style_boîte::information);
        return refus_fiche::identifiant;
    }
    adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
    // Compared with the stored 20-character field, an identifier shorter than
    // 20 characters always differs: the propositions are then refreshed too.
    const bool autre_nom = c.prénom != a.identifiant.str() || a.identifiant.str() != identifiant_montré;
    // The base names and account notice follow only when the whole record was stored.
    const refus_fiche refus = range_champs(c, a);
    if (refus == refus_fiche::aucun && autre_nom)
        redonne_nom_adhérent_dans_base();
    if (refus == refus_fiche::aucun && c.corrigées != figures_corrigées{})
        signale_comptes_changés();
    return refus;
}

issue_nouvel_adhérent valide_nouvel_adhérent(const QString& texte_numéro, const champs_adhérent& c,
                                             const crédit_inscription* crédit)
{
    issue_nouvel_adhérent issue;
    // Checks run in order: number, first name, a member already holding the number, account lines
    // still naming it, then room in the list. Each refusal shows its message and returns at once.
    const int n = lit_numéro_adhérent(texte_numéro);
    if (n == 0) {
        MsgBox(message_numéro_incorrect, style_boîte::information);
        issue.refus = refus_fiche::numéro;
        return issue;
    }
    if (c.prénom.trimmed().isEmpty()) {
        MsgBox(message_sans_prénom, style_boîte::information);
        issue.refus = refus_fiche::identifiant;
        return issue;
    }
    if (numéro_pris(n)) {
        MsgBox(message_numéro_utilisé, style_boîte::critique);
        issue.refus = refus_fiche::numéro_pris;
        // A taken number comes back with the first free number, 0 when none is free, for the
        // window to offer.
        issue.numéro_libre = premier_numéro_libre();
        return issue;
    }
    if (numéro_des_lignes(n, crédit)) {
        MsgBox(message_numéro_des_lignes(n), style_boîte::critique);
        issue.refus = refus_fiche::numéro_pris;
        issue.numéro_libre = premier_numéro_libre();
        return issue;
    }
    // A list entry whose member has a blank identifier holds no member: the
    // new one takes it back instead of being listed twice.
    int entrée = 0;
    for (int i = 1; i <= données.nombre_adhérents && i <= max_adhérents; ++i)
        if (données.table_adhérents[static_cast<std::size_t>(i)].ordre == n) {
            entrée = i;
            break;
        }
    // A full list refuses only when no entry can be taken back.
    if (entrée == 0 && données.nombre_adhérents >= max_adhérents) {
        MsgBox(QStringLiteral("Le registre compte déjà %1 adhérents : il n'y a plus de place.").arg(max_adhérents),
               style_boîte::exclamation);
        issue.refus = refus_fiche::place;
        return issue;
    }
    adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
    // A new member's figures are all the window's (none, or his credit).
    champs_adhérent siens = c;
    // All four figures are marked corrected, so range_champs stores each of them.
    siens.corrigées = toutes_les_figures;
    issue.refus = range_champs(siens, a);
    if (issue.refus != refus_fiche::aucun)
        return issue;
    // The list grows only after range_champs has stored the record, so a refusal leaves the count
    // as it was.
    if (entrée == 0) {
        entrée = ++données.nombre_adhérents;
        données.table_adhérents[static_cast<std::size_t>(entrée)].ordre = static_cast<int16>(n);
    }
    issue.numéro = n;
    return issue;
}

// ---------------------------------------------------------------- status

// A status given is dated like an edit, so that a merge with another
// station's file knows which state of the offer is the latest: a member who
// comes back brings his offers back there too, and is not withdrawn again
// by the file that recorded his departure.
void supprime_les_offres_demandes(int n, int statut)
{
    pour_chaque_proposition(données, [&](int, proposition& p) {
        // Only member n's offers whose status differs are changed, so giving the same status again
        // leaves their dates alone.
        if (p.num_adh == n && p.additif != statut) {
            p.additif = static_cast<int16>(statut);
            p.date = date_depuis(aujourdhui());
        }
    });
}

void restaurer_les_offres_demandes(int n) { supprime_les_offres_demandes(n, 0); }

void change_statut_adhérent(int n, int statut)
{
    if (n < 1 || n > max_adhérents)
        return;
    données.table_adhérents[static_cast<std::size_t>(n)].additif = static_cast<int16>(statut);
    // Zero restores the member's offers and requests; any other status is copied onto them.
    if (statut == 0)
        restaurer_les_offres_demandes(n);
    else
        supprime_les_offres_demandes(n, statut);
}

QString avis_départ_avec_solde(int n)
{
    if (n < 1 || n > max_adhérents)
        return {};
    const adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
    // A member leaving with a zero balance gets no notice.
    if (a.der_solde == monnaie{})
        return {};
    return QStringLiteral("%1 (n° %2) part avec un solde de %3 %4 : il reste dans le registre des adhérents "
                          "jusqu'à ce que son compte soit soldé.")
        .arg(a.identifiant.trimmed())
        .arg(n)
        .arg(texte_affiché(a.der_solde), données.abréviation_monnaie.trimmed());
}

void redonne_nom_adhérent_dans_base()
{
    pour_chaque_proposition(données, [](int, proposition& p) {
        // Each proposition whose number is in range takes its member's current identifier; the
        // others keep theirs.
        if (p.num_adh >= 1 && p.num_adh <= max_adhérents)
            p.identifiant = données.table_adhérents[static_cast<std::size_t>(p.num_adh)].identifiant.str();
    });
}

// ---------------------------------------------------------------- names

noms_critères noms_critères_actuels()
{
    noms_critères n;
    n.titre0 = données.titre_critère0;
    n.titre1 = données.titre_critère1;
    n.titre2 = données.titre_critère2;
    n.critère0 = données.valeurs_critère0;
    n.critère1 = données.valeurs_critère1;
    n.critère2 = données.valeurs_critère2;
    n.qualité = données.valeurs_qualité;
    return n;
}

void range_noms_critères(const noms_critères& n, bool listes)
{
    données.titre_critère0 = n.titre0;
    données.titre_critère1 = n.titre1;
    données.titre_critère2 = n.titre2;
    // The titles are always stored, the value lists only when listes is true.
    if (!listes)
        return;
    données.valeurs_critère0 = n.critère0;
    données.valeurs_critère1 = n.critère1;
    données.valeurs_critère2 = n.critère2;
    données.valeurs_qualité = n.qualité;
}

void prépare_police_impression()
{
    // Catalogue type 0 uses the first stored font and size, any other type the second.
    const std::size_t k = données.type_catalogue == 0 ? 0 : 1;
    police_impression = données.police_offres[k];
    try {
        // When CInt throws erreur_basic on the stored size, 10 is used.
        taille_police_impression = CInt(static_cast<double>(données.taille_offres[k]));
    } catch (const erreur_basic&) {
        taille_police_impression = 10;
    }
}
