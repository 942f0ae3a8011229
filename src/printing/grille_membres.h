#pragma once
// The member list of the printing window: one grid row per member of the
// selection, one column per chosen field, rebuilt whole at every change. The
// same grid is printed, copied and exported.
#include <QString>
#include <QStringList>
#include <vector>

class grille;

struct adhérent;

// The kinds a column can show, in the choosers' order: the index of a kind
// is its place in the choosers and the number a choice keeps.
enum colonne_membre : int {
    colonne_numéro,
    colonne_identifiant,
    colonne_tel1,
    colonne_tel2,
    colonne_date_adhésion,
    colonne_date_cotisation,
    colonne_date_naissance,
    colonne_civilité,
    colonne_nom_adresse,
    colonne_rue,
    colonne_cp,
    colonne_ville,
    colonne_mél,
    colonne_qualité,
    colonne_critère0,  // the three criteria, titled as the association named them
    colonne_critère1,
    colonne_critère2,
    colonne_solde,
    colonne_crédits,
    colonne_débits,
    colonne_volume,
    nombre_choix_colonnes
};
inline constexpr int choix_mél = colonne_mél;
inline constexpr int colonnes_liste_max = 9;

// One kind: its title, and what its cell shows for a member (texts trimmed,
// dates short and empty when never set, amounts in the shown form, codes and
// counts as numbers).
struct sorte_colonne {
    QString (*titre)();
    QString (*lit)(int numéro, const adhérent& a);
};
// Every kind, indexed by colonne_membre.
const sorte_colonne& sorte(colonne_membre c);
// The titles, in the choosers' order.
QStringList titres_colonnes();

// What a cell of the kind `choix` shows for member `numéro`; empty for an
// unknown kind or member number.
QString contenu_colonne(int choix, int numéro);

// Rebuilds g: row 0 the titles of the chosen kinds, then one row per member
// in the given order; column widths fitted to the texts. Returns the index of
// the column showing e-mail addresses (the last one when several do), -1
// when none does.
int compose_grille(grille& g, const std::vector<int>& numéros, const std::vector<int>& choix);
