/*
 * Draws the member-list pages of a catalogue and gives their measurements. The pagination writes a
 * page number into pages_liste_adhérents for each entry of liste_adh, and puts the list's first
 * page at index 0. imprime_liste_adhérents prints the heading only on that first page, then draws
 * the entries whose noted page is the one asked for. Each entry's text is parsed as a display
 * position and resolved to a member through the table's `ordre` field. haut_liste_adhérents and
 * hauteur_liste_adhérents give the top and the usable height that the pagination and the drawing
 * share.
 */
#include "catalogue/liste_adherents.h"

#include "catalogue/grille_catalogue.h"
#include "catalogue/mesures.h"
#include "data/modele.h"
#include "ui_common/impression_texte.h"
#include "ui_common/symboles.h"

#include <algorithm>
#include <cmath>

namespace {

// The current catalogue's index, used to read the per-catalogue option arrays.
std::size_t kc() { return static_cast<std::size_t>(indice_catalogue()); }

// The member at display position n, when the position is in the table.
const adhérent* membre_à_la_position(int n)
{
    const données_sel& d = données;
    if (n < 1 || n > max_adhérents)
        return nullptr;
    // Two steps: slot n holds in `ordre` the number of the member shown there, and that number is
    // itself checked before it is used as an index.
    const int numéro = d.table_adhérents[static_cast<std::size_t>(n)].ordre;
    if (numéro < 1 || numéro > max_adhérents)
        return nullptr;
    return &d.table_adhérents[static_cast<std::size_t>(numéro)];
}

void ligne_membre(cible_page& c, const adhérent& a, int numéro, double décalage)
{
    const données_sel& d = données;
    surface_page& s = c.surface;
    const police_page style = police_catalogue(style_catalogue::sommaire);
    s.setFontStrikethru(false);
    s.setCurrentX(x_liste_adh1 + décalage);
    // The number is right-aligned on a four-digit width, so "7" and "1234" end at the same x.
    if (c.papier() || d.cat_num_adh[kc()] == 1) {
        s.setFontSize(style.taille - 2);
        const QString n = QString::number(numéro);
        s.setCurrentX(x_liste_adh2 + décalage + s.TextWidth(QStringLiteral("9999")) - s.TextWidth(n));
        s.Print(n + QLatin1Char(' '), false);
    }
    s.setFontSize(style.taille);
    const double xs = s.CurrentX();

    s.setFontName(police_symboles());
    s.setFontItalic(false);
    // Category 0 draws the child symbol, 1 the adult symbol and 2 two blanks. Any other category
    // draws nothing, and the next step still places the identifier.
    switch (a.catégorie) {
    case 0: s.Print(glyphes_stockés(d.symbole_enfant) + QLatin1Char(' '), false); break;
    case 1: s.Print(glyphes_stockés(d.symbole_adulte) + QLatin1Char(' '), false); break;
    case 2: s.Print(QStringLiteral("  "), false); break;
    default: break;
    }
    // The identifier at the same place whatever the symbol.
    s.setCurrentX(xs + s.TextWidth(QStringLiteral("WI")));
    s.setFontName(style.nom);
    s.setFontItalic(style.italique);

    // The preview shows trimmed texts, while paper keeps them as stored.
    auto texte = [&](const QString& stocké) { return c.papier() ? stocké : stocké.trimmed(); };
    // A long identifier is shortened to end a blank before the telephone.
    const double place = x_liste_adh3 + décalage - s.CurrentX() - s.TextWidth(QStringLiteral(" "));
    s.Print(raccourci(s, texte(a.identifiant), place), false);
    s.setCurrentX(x_liste_adh3 + décalage);
    s.Print(texte(a.tel1), false);
    s.setCurrentX(x_liste_adh4 + décalage);
    // This Print has no `false`, so the second phone closes the member's line.
    s.Print(texte(a.tel2));
}

}  // namespace

QString titre_liste_adhérents()
{
    return données.cat_nouveaux_adhérents[kc()] == 1 ? QStringLiteral("Les nouveaux adhérents :")
                                                     : QStringLiteral("Les adhérents :");
}

void imprime_liste_adhérents(cible_page& c, int page, bool droite)
{
    const données_sel& d = données;
    const std::size_t k = kc();
    // An option of 0 means no member list, so nothing is drawn.
    if (d.cat_liste_adhérents[k] == 0)
        return;
    surface_page& s = c.surface;
    police_page police = police_catalogue(style_catalogue::sommaire);
    const double taille = police.taille;
    police.taille = taille + 2;
    s.setPolice(police);
    // The right-hand side of a sheet starts at half its width.
    const double décalage = droite ? s.Width() / 2 : 0;
    const double y0 = haut_liste_adhérents(c.imprimante);

    if (page == pages_liste_adhérents[0]) {
        const QString titre = titre_liste_adhérents();
        // The heading is centred on half the sheet in the booklet format (1) and on the whole
        // sheet otherwise.
        const double largeur = d.cat_format[k] == 1 ? s.Width() / 2 : s.Width();
        s.setCurrentX(c.papier() ? (largeur - s.TextWidth(titre)) / 2 + décalage : x_liste_adh1 + décalage);
        s.setCurrentY(y0);
        s.Print(titre);
        // The size goes back to the line size before the blank line, so that blank has a line's
        // height.
        s.setFontSize(taille);
        s.Print();
    } else {
        s.setFontSize(taille);
        s.setCurrentY(y0);
    }

    for (std::size_t i = 1; i < liste_adh.size(); ++i) {
        double v = 0;
        // An entry whose text is not a finite number has no position and is skipped.
        if (!lit_nombre(liste_adh[i].texte, v) || !std::isfinite(v))
            continue;
        const long n = std::lround(v);
        // The position must have a slot in the page table and be noted for this page. Entries
        // placed on other pages are left to their own call.
        if (n < 1 || static_cast<std::size_t>(n) >= pages_liste_adhérents.size() ||
            pages_liste_adhérents[static_cast<std::size_t>(n)] != page)
            continue;
        if (const adhérent* a = membre_à_la_position(static_cast<int>(n)))
            ligne_membre(c, *a, d.table_adhérents[static_cast<std::size_t>(n)].ordre, décalage);
    }
}

namespace {

// The planned top is 750 twips in the booklet format and 1050 otherwise.
double haut_prévu() { return données.cat_format[kc()] == 1 ? 750 : 1050; }

}  // namespace

double haut_liste_adhérents(const surface_page& imprimante) { return haut_des_lignes(imprimante, haut_prévu()); }

double hauteur_liste_adhérents(const surface_page& imprimante)
{
    const double haut = haut_liste_adhérents(imprimante);
    // Worked example: a height of 16000 in format 0 with the planned top gives 16000 − 2000 − 600
    // − 0 = 13400. A top pushed lower by the printer margin takes its excess off this figure, and
    // the printer's bottom can cut it further.
    const double hauteur = static_cast<double>(std::lround(imprimante.Height())) - 2000 -
                           (données.cat_format[kc()] == 0 ? 600 : 0) - (haut - haut_prévu());
    return std::min(hauteur, bas_des_lignes(imprimante) - haut);
}
