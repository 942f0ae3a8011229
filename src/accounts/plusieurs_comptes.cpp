/*
 * Checks and posts one amount between a demandeur account and each member account of a list, two
 * ledger lines per member. enregistre_opération_multiple validates everything first, then reads
 * the amount and fields from the entry again, builds every line and posts them in one call to
 * poste_lignes. Accounts from premier_compte_asso up are left out of the register check, the room
 * check and the posting.
 */
#include "accounts/plusieurs_comptes.h"

#include "accounts/saisie_compta.h"

#include <algorithm>
#include <iterator>

namespace {

int membres_listés(const std::vector<int>& comptes)
{
    // Duplicates count each time, matching the lines built for them.
    return static_cast<int>(std::count_if(comptes.begin(), comptes.end(), [](int c) { return c < premier_compte_asso; }));
}

}  // namespace

bool valide_opération_multiple(const saisie_échange& s, const std::vector<int>& comptes)
{
    // The demandeur is checked before the list, so its refusal is the one reported.
    if (!compte_utilisable(s.débité)) {
        refuse_compte_inexistant(s.débité);
        return false;
    }
    std::vector<int> membres;
    std::copy_if(comptes.begin(), comptes.end(), std::back_inserter(membres),
                 [](int c) { return c < premier_compte_asso; });
    if (!comptes_au_registre({s.débité}) || !comptes_au_registre(membres, true))
        return false;
    return montant_à_poster(s.montant) && champs_saisis(s) &&
           place_pour_lignes(2 * membres_listés(comptes));
}

bool enregistre_opération_multiple(int opération, const saisie_échange& s, const std::vector<int>& comptes)
{
    if (opération != opération_prélèvement && opération != opération_reversement)
        return false;
    if (!valide_opération_multiple(s, comptes))
        return false;
    // Both optionals hold values here, because validation just accepted them.
    const monnaie montant = *montant_à_poster(s.montant);
    const champs_ligne champs = *champs_saisis(s);
    // A pay-out debits the demandeur and credits the member; a levy does the reverse.
    const int sens_demandeur = opération == opération_reversement ? sens_débit : sens_crédit;
    const int sens_membre = opération == opération_reversement ? sens_crédit : sens_débit;

    std::vector<mouvement_à_poster> lignes;
    for (const int compte : comptes) {
        if (compte >= premier_compte_asso)
            continue;
        // Each member's pair mirrors itself: the demandeur's line names the member as partner, and
        // the member's line names the demandeur.
        lignes.push_back({sens_demandeur, s.débité, compte, montant, champs});
        lignes.push_back({sens_membre, compte, s.débité, montant, champs});
    }
    return poste_lignes(lignes);
}
