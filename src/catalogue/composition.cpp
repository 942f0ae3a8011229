/*
 * Draws a catalogue page on a cible_page, choosing the member list, the title page or the grid
 * rows that the pagination gave that page, then stamps the page number. Which kind a page is comes
 * from the current catalogue's settings and the page tables, read again on each call. imprime_page
 * draws one side without clearing; aperçu_page clears the preview and may draw two pages side by
 * side.
 */
#include "catalogue/composition.h"

#include "catalogue/grille_catalogue.h"
#include "catalogue/ligne_catalogue.h"
#include "catalogue/liste_adherents.h"
#include "catalogue/mesures.h"
#include "catalogue/sommaire.h"
#include "data/modele.h"
#include "ui_common/impression_texte.h"
#include "ui_common/sablier.h"

#include <algorithm>

namespace {

std::size_t kc() { return static_cast<std::size_t>(indice_catalogue()); }

bool page_liste_adhérents(int p)
{
    // Every page from the first entry of pages_liste_adhérents onward is a member-list page.
    return données.cat_liste_adhérents[kc()] == 1 && p >= pages_liste_adhérents[0];
}

bool page_sommaire(int p) { return données.cat_sommaire[kc()] == 1 && p == 0; }

// The rows of page p, from y = 500 (lower when the printer cannot print that
// high), each below the one before.
void lignes_de_la_page(cible_page& c, const grille& g, int p, double x0)
{
    double y = haut_lignes_catalogue(c.imprimante);
    // Rows start at 1, past the heading; fin stops at the shorter of the grid and
    // page_ligne_catalogue. Each printed row returns its height, which moves y down.
    const int fin = std::min<int>(g.Rows(), static_cast<int>(page_ligne_catalogue.size()));
    for (int r = 1; r < fin; ++r)
        if (page_ligne_catalogue[static_cast<std::size_t>(r)] == p)
            y += imprime_ligne_catalogue(c, g, r, sorte_de(g, r), y, x0);
}

// False when the title page was refused.
bool contenu(cible_page& c, const grille& g, int p, bool droite)
{
    if (page_liste_adhérents(p))
        imprime_liste_adhérents(c, p, droite);
    else if (page_sommaire(p))
        return imprime_sommaire(c, droite);
    else
        lignes_de_la_page(c, g, p, droite ? c.surface.Width() / 2 : 0);
    return true;
}

void police_numéro(cible_page& c)
{
    police_page police = police_catalogue(style_catalogue::offres);
    police.gras = police.italique = false;
    if (c.papier())
        police.taille -= 2;
    c.surface.setPolice(police);
}

void numéro(cible_page& c, int p, bool droite, bool paysage)
{
    surface_page& s = c.surface;
    const double W = s.Width();
    const double d = données.cat_format[kc()] == 1 ? 4 : 2;
    // On A4, (W - 1000)/2 + 500 equals W/2, the middle; on half A4 the formula gives W/4 + 250,
    // plus W/2 on the right half.
    s.setCurrentX((W - 1000) / d + 500 + (droite ? W / 2 : 0));
    const QString texte = texte_numéro_page(p);
    // Higher on a printer that cannot print so low.
    s.setCurrentY(std::min(s.Height() - (paysage ? 800 : 1200), bas_des_lignes(s) - s.TextHeight(texte)));
    s.Print(texte, false);
}

}  // namespace

double haut_lignes_catalogue(const surface_page& imprimante)
{
    return haut_des_lignes(imprimante, 500);
}

QString texte_numéro_page(int p) { return QStringLiteral("- ") + QString::number(p) + QStringLiteral(" -"); }

bool imprime_page(cible_page& c, const grille& g, int p, bool droite)
{
    sablier attente;
    // A refused title page returns before the number is drawn.
    if (!contenu(c, g, p, droite))
        return false;
    police_numéro(c);
    if (p > 0)
        numéro(c, p, droite, c.imprimante.Orientation() == QPageLayout::Landscape);
    return true;
}

void aperçu_page(cible_page& c, const grille& g, int p)
{
    sablier attente;
    c.surface.KillDoc();
    const bool double_a5 = données.cat_format[kc()] == 1;
    // Page p goes left and p + 1 right; p + 1 is always numbered, p only when it is above 0, and
    // both use the landscape height.
    if (double_a5) {
        contenu(c, g, p, false);
        contenu(c, g, p + 1, true);
        police_numéro(c);
        numéro(c, p + 1, true, true);
        if (p > 0)
            numéro(c, p, false, true);
        return;
    }
    if (page_sommaire(p)) {
        // Outside half A4 the preview draws a member-list page and then any rows on that same
        // page, where imprime_page draws only one of them.
        imprime_sommaire(c, false);
    } else {
        if (page_liste_adhérents(p))
            imprime_liste_adhérents(c, p, false);
        lignes_de_la_page(c, g, p, 0);
    }
    police_numéro(c);
    if (p > 0)
        numéro(c, p, false, false);
}
