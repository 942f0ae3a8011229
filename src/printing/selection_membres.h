#pragma once
// The member selection of the printing window, over member numbers: the
// window's list (fenetre_selection_membres.h) shows it, and every label, card
// and list row is made for its numbers, in its order.
#include <QString>
#include <vector>

// The digits of a text, in order; everything else dropped.
QString garde_chiffres(const QString& texte);
// One member per household: of the members whose first phone numbers have
// the same digits (and some digits), only the first in order is kept; the
// result tells, entry by entry, which ones stay.
std::vector<bool> un_par_foyer(const std::vector<int>& numéros);
// The numbers that stay, in their order.
std::vector<int> garde_un_par_foyer(const std::vector<int>& numéros);
