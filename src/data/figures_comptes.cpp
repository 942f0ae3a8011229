/*
 * Reads and sets an account's four figures (debit and credit counts, balance, volume), choosing a
 * member record or an association account by number. Setting them on the in-memory data first
 * waits for any background save, then counts the change and notifies the listener; a copy is
 * changed silently.
 */
#include "data/figures_comptes.h"

#include "data/fichier_donnees.h"

std::function<void()> avis_comptes_changés;

namespace {
// Only ever incremented, so an unchanged value means no change since it was read.
std::uint64_t changements_comptes = 0;
}

void signale_comptes_changés()
{
    ++changements_comptes;
    if (avis_comptes_changés)
        avis_comptes_changés();
}

std::uint64_t version_comptes() { return changements_comptes; }

figures_du_compte figures_du(const données_sel& d, int compte)
{
    // An association number becomes a comptes_asso index by subtracting premier_compte_asso; a
    // member number indexes table_adhérents directly.
    if (compte >= premier_compte_asso) {
        const compte_asso& c = d.comptes_asso[static_cast<std::size_t>(compte - premier_compte_asso)];
        return {c.débits, c.crédits, c.solde.brut, c.volume.brut};
    }
    const adhérent& a = d.table_adhérents[static_cast<std::size_t>(compte)];
    return {a.débits, a.crédits, a.der_solde.brut, a.volume.brut};
}

figures_du_compte figures_du(int compte) { return figures_du(données, compte); }

void fixe_figures(données_sel& d, int compte, const figures_du_compte& f)
{
    // The address comparison tells the in-memory model from a copy.
    const bool en_mémoire = &d == &données;
    if (en_mémoire)
        attend_enregistrement_en_fond();
    if (compte >= premier_compte_asso) {
        compte_asso& c = d.comptes_asso[static_cast<std::size_t>(compte - premier_compte_asso)];
        // Counts are narrowed to int16, as the records store them.
        c.débits = static_cast<int16>(f.débits);
        c.crédits = static_cast<int16>(f.crédits);
        c.solde = monnaie::depuis_brut(f.solde);
        c.volume = monnaie::depuis_brut(f.volume);
    } else {
        adhérent& a = d.table_adhérents[static_cast<std::size_t>(compte)];
        a.débits = static_cast<int16>(f.débits);
        a.crédits = static_cast<int16>(f.crédits);
        a.der_solde = monnaie::depuis_brut(f.solde);
        a.volume = monnaie::depuis_brut(f.volume);
    }
    if (en_mémoire)
        signale_comptes_changés();
}

void fixe_figures(int compte, const figures_du_compte& f) { fixe_figures(données, compte, f); }

void fixe_solde(données_sel& d, int compte, monnaie solde)
{
    // Starts from the current figures so only the balance changes.
    figures_du_compte f = figures_du(d, compte);
    f.solde = solde.brut;
    fixe_figures(d, compte, f);
}
