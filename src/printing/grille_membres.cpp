/*
 * Gives each column kind a title and a cell reader, and fills a grid from a list of member numbers
 * and a list of chosen kinds. The sortes table is indexed by colonne_membre, so its entries must
 * stay in the enum's order. contenu_colonne checks the kind and the member number before it reads
 * données.table_adhérents. compose_grille resets the grid, calls contenu_colonne once for each
 * cell, then fits the column widths and turns drawing back on.
 */
#include "printing/grille_membres.h"

#include "data/modele.h"
#include "data/valeurs.h"
#include "ui_common/ajuste_grille.h"
#include "ui_common/grille.h"
#include "ui_common/sablier.h"

#include <array>

namespace {

// A code outside the ten stored values gives an empty text instead of a read out of range; a code
// of -1 or 10 shows blank.
QString valeur_liste(const std::array<QString, 10>& valeurs, int code)
{
    if (code < 0 || code >= static_cast<int>(valeurs.size()))
        return {};
    return valeurs[static_cast<std::size_t>(code)].trimmed();
}

}  // namespace

namespace {

// Titles are built on each call, so the criterion columns take whatever names données holds at
// that moment.
QString titre(const char* t) { return QString::fromUtf8(t); }

// A date never set is shown empty, not as the calendar's day zero.
const std::array<sorte_colonne, nombre_choix_colonnes> sortes = {{
    {[] { return titre("Num."); }, [](int n, const adhérent&) { return QString::number(n); }},
    {[] { return titre("Identifiant"); }, [](int, const adhérent& a) { return a.identifiant.trimmed(); }},
    {[] { return titre("Tel 1"); }, [](int, const adhérent& a) { return a.tel1.trimmed(); }},
    {[] { return titre("Tel 2"); }, [](int, const adhérent& a) { return a.tel2.trimmed(); }},
    {[] { return titre("Dte adh."); }, [](int, const adhérent& a) { return date_courte(a.date_adhésion); }},
    {[] { return titre("Dte cot."); }, [](int, const adhérent& a) { return date_courte(a.date_cotisation); }},
    {[] { return titre("Dte naiss."); }, [](int, const adhérent& a) { return date_courte(a.d_naiss); }},
    {[] { return titre("Civil."); }, [](int, const adhérent& a) { return QString::number(a.civilité); }},
    {[] { return titre("nom adresse"); }, [](int, const adhérent& a) { return a.nom_adresse.trimmed(); }},
    {[] { return titre("rue"); }, [](int, const adhérent& a) { return a.rue.trimmed(); }},
    {[] { return titre("C.P"); }, [](int, const adhérent& a) { return a.cp.trimmed(); }},
    {[] { return titre("Ville"); }, [](int, const adhérent& a) { return a.ville.trimmed(); }},
    {[] { return titre("mél"); }, [](int, const adhérent& a) { return a.e_mail.trimmed(); }},
    {[] { return titre("Qualité"); },
     [](int, const adhérent& a) { return valeur_liste(données.valeurs_qualité, a.qualité); }},
    {[] { return données.titre_critère0; },
     [](int, const adhérent& a) { return valeur_liste(données.valeurs_critère0, a.critère0); }},
    {[] { return données.titre_critère1; },
     [](int, const adhérent& a) { return valeur_liste(données.valeurs_critère1, a.critère1); }},
    {[] { return données.titre_critère2; },
     [](int, const adhérent& a) { return valeur_liste(données.valeurs_critère2, a.critère2); }},
    {[] { return titre("Solde"); }, [](int, const adhérent& a) { return texte_affiché(a.der_solde); }},
    {[] { return titre("Crédits"); }, [](int, const adhérent& a) { return QString::number(a.crédits); }},
    {[] { return titre("Débits"); }, [](int, const adhérent& a) { return QString::number(a.débits); }},
    {[] { return titre("Volume"); }, [](int, const adhérent& a) { return texte_affiché(a.volume); }},
}};

bool choix_connu(int choix) { return choix >= 0 && choix < nombre_choix_colonnes; }

}  // namespace

// No range check is done here, so callers must pass a kind below nombre_choix_colonnes;
// contenu_colonne and compose_grille check this first through choix_connu.
const sorte_colonne& sorte(colonne_membre c) { return sortes[static_cast<std::size_t>(c)]; }

QStringList titres_colonnes()
{
    QStringList titres;
    for (const sorte_colonne& s : sortes)
        titres << s.titre();
    return titres;
}

QString contenu_colonne(int choix, int numéro)
{
    if (numéro < 0 || numéro > max_adhérents || !choix_connu(choix))
        return {};
    const adhérent& a = données.table_adhérents[static_cast<std::size_t>(numéro)];
    return sorte(static_cast<colonne_membre>(choix)).lit(numéro, a);
}

int compose_grille(grille& g, const std::vector<int>& numéros, const std::vector<int>& choix)
{
    sablier attente;
    // Redrawing stays off for the whole rebuild, so the grid is not repainted once per cell; it
    // comes back on only after ajuste_grille.
    g.setRedraw(false);
    g.setRows(1);
    g.Clear();
    g.setFixedCols(0);
    // The grid keeps at least one column even when nothing is chosen; that column then stays blank
    // after Clear.
    g.setCols(std::max(1, static_cast<int>(choix.size())));
    // Row 0 holds the titles, so three members give four rows, and the first is fixed.
    g.setRows(static_cast<int>(numéros.size()) + 1);
    g.setFixedRows(1);

    int colonne_des_mél = -1;
    for (int c = 0; c < static_cast<int>(choix.size()); ++c) {
        const int k = choix[static_cast<std::size_t>(c)];
        // An unknown kind gets an empty title, and contenu_colonne leaves its cells empty as well.
        g.setTextMatrix(0, c, choix_connu(k) ? sorte(static_cast<colonne_membre>(k)).titre() : QString());
        // A later match overwrites an earlier one: with e-mail chosen in columns 1 and 4, the
        // result is 4.
        if (k == colonne_mél)
            colonne_des_mél = c;
        for (std::size_t r = 0; r < numéros.size(); ++r)
            g.setTextMatrix(static_cast<int>(r) + 1, c, contenu_colonne(k, numéros[r]));
    }
    ajuste_grille(g);
    g.setRedraw(true);
    return colonne_des_mél;
}
