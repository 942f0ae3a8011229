#pragma once
// Where the printed catalogue puts an entry's number, child/adult symbol,
// description and member identifier across the page, and the four columns of
// the member-list pages, measured on the printer with the styles of the kind
// being prepared and for the chosen print format.
#include "ui_common/surface.h"

// Where the columns of a page start and how far their right end comes in
// from where the layout puts it, so that every column stands inside what the
// printer prints: on an A4 page (format 0), and on both halves of a half-A4
// sheet (format 1), the left page from the sheet's left edge, the right page
// to its right edge. Wider margins than the layout's own move the columns in.
struct marges_colonnes {
    float gauche = 0;         // x_numéro, from the page's left edge
    float retrait_droit = 0;  // taken off every position measured from the right
};
marges_colonnes marges_des_colonnes(const surface_page& imprimante, int format);

// Sets x_numéro, x_symbole, x_texte, x_identifiant (data), largeur_texte,
// largeur_identifiant and x_liste_adh1..4 (twips). Warns first when the
// requests style takes more than 200 twips more than the offers style on the
// same sample, and when the printer's margins leave the descriptions less
// room than that sample. With a print format other than 0 (A4 portrait) or 1 (half A4)
// only largeur_identifiant changes.
void calcule_colonnes_catalogue(surface_page& imprimante);
