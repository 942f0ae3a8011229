#pragma once
// The printing window's list of the selected members: a sorted list whose
// entries show a member's identifier and carry the member number
// (Qt::UserRole). It is filled with every member, by the member filter, or
// from a saved selection, and reduced by the "Extraire" commands; the
// procedures of selection_membres.h work on its numbers.
#include "ui_common/listes_longues.h"

#include <vector>

class QListWidget;

// Every member of the table but the eliminated, whatever else its supplement status, in list order.
std::vector<entrée_liste_longue> tous_adhérents();
// Empties the list and adds every member of the table (tous_adhérents).
void remplit_tous_adhérents(QListWidget& liste);
// The member numbers of the entries, in the list's order, the eliminated left out.
std::vector<int> numéros_liste(const QListWidget& liste);
// Keeps only the selected entries (garder = true) or only the others.
void garde_sélection(QListWidget& liste, bool garder_sélectionnés);
// Keeps one member per household (garde_un_par_foyer over the numbers).
void garde_un_par_foyer(QListWidget& liste);
