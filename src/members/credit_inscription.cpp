/*
 * Posts and takes back the starting credit of a new member. crédite_inscription checks the
 * settings and every input first, then posts a debit line on the association account and a credit
 * line on the member's, and fills a crédit_inscription with what moved. It also registers, through
 * tient_en_attente, a callback running reprend_crédit on a données_sel. A credit must then be
 * closed by either annule_crédit_inscription, which clears that callback and removes the credit
 * from the live data, or garde_crédit_inscription, which only clears the callback.
 */
#include "members/credit_inscription.h"

#include "accounts/ecritures.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "members/registre.h"

namespace {

// Used both to write the two lines and to recognise them when taking the credit back. The text
// must stay identical for ligne_du_crédit to match.
const QString description_crédit = QStringLiteral("Crédit à l'inscription");

// Converts ledger figures to the form's type: raw amounts become monnaie and the counters are
// narrowed to int16.
figures_compte figures_de(const données_sel& d, int n)
{
    const figures_du_compte f = figures_du(d, n);
    return {monnaie::depuis_brut(f.solde), monnaie::depuis_brut(f.volume), static_cast<int16>(f.débits),
            static_cast<int16>(f.crédits)};
}

// Reverse of figures_de. fixe_figures takes débits, crédits, solde and volume in that order.
void pose_figures(données_sel& d, int n, const figures_compte& f)
{
    fixe_figures(d, n, {f.débits, f.crédits, f.solde.brut, f.volume.brut});
}

// The line table is indexed from 1 to nombre_lignes_compte. Every field must match as posted. sens
// is stored as text, so it is compared with its number written out.
bool ligne_du_crédit(const données_sel& d, int indice, int compte, int partenaire, int sens, monnaie montant)
{
    if (indice < 1 || indice > d.nombre_lignes_compte)
        return false;
    const ligne_de_compte& l = d.table_lignes_compte[static_cast<std::size_t>(indice)];
    return l.compte == compte && l.partenaire == partenaire && l.sens == QString::number(sens) &&
           l.montant == montant && l.description == description_crédit;
}

// Shifts each later line down one slot, clears the old last slot and lowers the count. Example:
// with 5 lines, removing 3 moves 4 to 3 and 5 to 4, clears slot 5 and leaves 4 lines.
void retire_ligne(données_sel& d, int indice)
{
    auto& lignes = d.table_lignes_compte;
    const int dernière = d.nombre_lignes_compte;
    for (int i = indice; i < dernière; ++i)
        lignes[static_cast<std::size_t>(i)] = lignes[static_cast<std::size_t>(i) + 1];
    lignes[static_cast<std::size_t>(dernière)] = ligne_de_compte{};
    --d.nombre_lignes_compte;
}

// Takes the credit back out of d: its two lines, and every balance, counter
// and volume it moved. False, changing nothing, when its lines are no longer
// in d as they were posted.
bool reprend_crédit(données_sel& d, const crédit_inscription& c)
{
    // The member line must lie after the association line. Removing it first then leaves the
    // association line's index valid for the second removal.
    if (!ligne_du_crédit(d, c.ligne_asso, c.compte_asso, c.numéro, sens_débit, c.montant) ||
        !ligne_du_crédit(d, c.ligne_membre, c.numéro, c.compte_asso, sens_crédit, c.montant) ||
        c.ligne_membre <= c.ligne_asso)
        return false;
    // Higher index first, so removing it does not shift ligne_asso.
    retire_ligne(d, c.ligne_membre);
    retire_ligne(d, c.ligne_asso);
    // The association account's lines recorded since (another window) hold
    // its balance with the debit taken back.
    for (int i = c.ligne_asso; i <= d.nombre_lignes_compte; ++i)
        if (ligne_de_compte& l = d.table_lignes_compte[static_cast<std::size_t>(i)]; l.compte == c.compte_asso)
            l.solde += c.montant;

    // The association account gets its amount back, one debit fewer and its volume lowered.
    // Example: a 50 credit that took the balance from 400 to 350 and the volume from 900 to 950 is
    // returned to 400 and 900.
    figures_du_compte asso = figures_du(d, c.compte_asso);
    asso.solde += c.montant.brut;
    --asso.débits;
    asso.volume -= c.montant.brut;
    fixe_figures(d, c.compte_asso, asso);
    // The member's figures are restored wholesale to those saved before the credit. This also
    // drops the starting figures the window had set.
    pose_figures(d, c.numéro, c.figures_avant);
    return true;
}

}  // namespace

// The after-balance is taken from solde_compte(compte) before any movement, minus for a debit and
// plus for a credit. For any other sens, montant and solde are left as they were.
// crédite_inscription overwrites solde with mouvemente_compte's result.
void compose_type_compte_a(ligne_de_compte& ligne, int sens, int compte, int partenaire, monnaie montant,
                           double date_opération)
{
    ligne.dte_enr = maintenant();
    ligne.dte_opé = date_opération;
    ligne.description = description_crédit;
    ligne.ligne_cat = 0;
    ligne.genre = 0;
    ligne.compte = static_cast<int16>(compte);
    ligne.partenaire = static_cast<int16>(partenaire);
    ligne.sens = QString::number(sens);
    ligne.code_rub = 0;
    if (sens == sens_débit) {
        ligne.montant = montant;
        ligne.solde = solde_compte(compte) - montant;
    } else if (sens == sens_crédit) {
        ligne.montant = montant;
        ligne.solde = solde_compte(compte) + montant;
    }
    ligne.enf = QStringLiteral("-1");
}

issue_crédit crédite_inscription(const QString& texte_numéro, const champs_adhérent& c, crédit_inscription& crédit)
{
    // Both come from the settings: the paying association account and the amount every new member
    // receives.
    const int asso = données.compte_asso_débité;
    const monnaie montant = données.solde_départ;
    // The paying account must lie in the association range [premier_compte_asso,
    // premier_compte_asso + nombre_comptes_asso).
    if (asso < premier_compte_asso || asso >= premier_compte_asso + nombre_comptes_asso) {
        MsgBox(QStringLiteral("Le compte asso à débiter n'a pas été renseigné dans les paramètres. L'opération est "
                              "impossible."),
               style_boîte::information);
        return issue_crédit::réglages_manquants;
    }
    // A zero amount is treated as a setting never filled in.
    if (montant == monnaie{}) {
        MsgBox(QStringLiteral("Le montant à attribuer n'a pas été renseigné dans les paramètres. L'opération est "
                              "impossible."),
               style_boîte::information);
        return issue_crédit::réglages_manquants;
    }

    // A number that does not read as a member number comes back as 0.
    const int n = lit_numéro_adhérent(texte_numéro);
    if (n == 0) {
        MsgBox(QStringLiteral("Votre numéro d'adhérent est incorrect "), style_boîte::information);
        return issue_crédit::refusé;
    }
    if (numéro_pris(n)) {
        MsgBox(QStringLiteral("Ce numéro est déjà utilisé"), style_boîte::critique);
        return issue_crédit::refusé;
    }
    // Refused when numéro_des_lignes(n) holds, with the message message_numéro_des_lignes builds
    // for that number.
    if (numéro_des_lignes(n)) {
        MsgBox(message_numéro_des_lignes(n), style_boîte::critique);
        return issue_crédit::refusé;
    }
    // Room is checked for both lines at once, so the pair is never half posted.
    if (!place_pour_lignes(2))
        return issue_crédit::refusé;
    double date_adhésion = 0;
    if (!lit_date_saisie(c.date_adh, date_adhésion)) {
        MsgBox(QStringLiteral("Le format de la date d'inscription n'est pas correct. (jj/mm/aaaa ou 00:00:00)"),
               style_boîte::critique);
        return issue_crédit::refusé;
    }
    figures_compte départ;
    if (!lit_figures_compte(c, départ))
        return issue_crédit::refusé;

    // The member's figures are saved before the fields replace them. A refusal below, or a later
    // reprend_crédit, puts them back.
    const figures_compte avant = figures_de(données, n);
    pose_figures(données, n, départ);
    // Both sides are checked before either is posted, so a refusal leaves both accounts untouched.
    for (const auto& [sens, compte] : {std::pair{sens_débit, asso}, std::pair{sens_crédit, n}})
        if (!mouvement_possible(sens, compte, montant)) {
            pose_figures(données, n, avant);
            MsgBox(QStringLiteral("Le compte n° %1 ne peut plus recevoir d'opération (nombre d'opérations ou montant "
                                  "trop grand) : l'opération n'est pas enregistrée.")
                       .arg(compte),
                   style_boîte::exclamation);
            return issue_crédit::refusé;
        }

    // Nothing can be refused from here on.
    ligne_de_compte ligne;
    // compose_type_compte_a fills the line, then mouvemente_compte moves the account and its
    // returned balance replaces the composed one. The count is pre-incremented because the table
    // starts at index 1, so the new count is the new index.
    compose_type_compte_a(ligne, sens_débit, asso, n, montant, date_adhésion);
    ligne.solde = mouvemente_compte(sens_débit, asso, montant);
    const int ligne_asso = ++données.nombre_lignes_compte;
    données.table_lignes_compte[static_cast<std::size_t>(ligne_asso)] = ligne;

    ligne = ligne_de_compte{};
    compose_type_compte_a(ligne, sens_crédit, n, asso, montant, date_adhésion);
    ligne.solde = mouvemente_compte(sens_crédit, n, montant);
    const int ligne_membre = ++données.nombre_lignes_compte;
    données.table_lignes_compte[static_cast<std::size_t>(ligne_membre)] = ligne;

    // Here ligne_membre is ligne_asso + 1, which reprend_crédit requires.
    crédit = {n, asso, montant, ligne_asso, ligne_membre, avant};
    // Until the new member is validated, no file holds the credit.
    tient_en_attente([crédit](données_sel& d) { reprend_crédit(d, crédit); });
    return issue_crédit::posté;
}

// The pending callback is cleared before the undo, so no later writing of the data runs it a
// second time.
bool annule_crédit_inscription(const crédit_inscription& c)
{
    tient_en_attente({});
    return reprend_crédit(données, c);
}

// Only clears the pending callback. The credit's lines stay in the data and are written from now
// on.
void garde_crédit_inscription() { tient_en_attente({}); }
