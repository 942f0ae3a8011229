/*
 * Reads the catalogue grid cell by cell without failing: a cell outside the grid gives empty text,
 * and unreadable or infinite text gives 0. It builds the member list and holds the shared display
 * state. It records the grid generation and the sheet that the last build and pagination used, so
 * catalogue_à_refaire can say why the preview no longer matches. It lets events through at
 * intervals during long work. It also keeps the page tables, the layout positions and the links
 * set by branche_catalogue.
 */
#include "catalogue/grille_catalogue.h"

#include "data/modele.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

// Unreadable or non-finite text gives 0, so "abc" and an infinite value both read as 0.
double valeur_cellule(const QString& texte)
{
    double v = 0;
    return lit_nombre(texte, v) && std::isfinite(v) ? v : 0;
}

// Any row or column outside the grid gives empty text without reading the grid.
QString cellule_catalogue(const grille& g, int r, int c)
{
    if (r < 0 || r >= g.Rows() || c < 0 || c >= g.Cols())
        return {};
    return g.TextMatrix(r, c);
}

int sorte_de(const grille& g, int r)
{
    const double v = valeur_cellule(cellule_catalogue(g, r, col_cat::sorte));
    // A magnitude of 1e9 or more gives 0, which keeps the int conversion in range; 3.7 gives 3.
    return std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
}

double hauteur_rangée(const grille& g, int r)
{
    // A negative height counts as 0.
    return std::max(valeur_cellule(cellule_catalogue(g, r, col_cat::hauteur)), 0.0);
}

QString texte_réel(double v)
{
    // Rounds to 7 significant digits before formatting, so 12.300000190734863 is written as 12.3.
    return texte_nombre(QString::number(v, 'g', 7).toDouble());
}

// ---------------------------------------------------------------- member list

std::vector<élément_liste_adh> liste_adh;

// Entry 0 is always "0" with order 0. After it comes one entry for each member p from 1 to
// nombre_adhérents, capped at max_adhérents, with its order taken from table_adhérents[p]. A count
// of zero or less leaves only entry 0.
void remplit_liste_adh()
{
    const données_sel& d = données;
    liste_adh.clear();
    liste_adh.push_back({QStringLiteral("0"), 0});
    const int n = std::min<int>(d.nombre_adhérents, max_adhérents);
    liste_adh.reserve(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int p = 1; p <= n; ++p)
        liste_adh.push_back({QString::number(p), d.table_adhérents[static_cast<std::size_t>(p)].ordre});
}

// ---------------------------------------------------------------- what the window shows

affichage_catalogue affichage_cat;
// cède_la_main_maintenant calls this, when it is set, before processing events, so the window can
// show progress during a build.
std::function<void()> avis_affichage_catalogue;

namespace {

// A sheet and what its printer prints of it.
struct feuille_catalogue {
    QSizeF feuille;
    QRectF zone;
    bool operator==(const feuille_catalogue&) const = default;
};
feuille_catalogue feuille_de(const surface_page& papier)
{
    return {{papier.Width(), papier.Height()}, papier.zone_imprimable()};
}

struct catalogue_construit {
    std::uint64_t génération = 0;
    // The build's sheet, which its columns and the rows' wrapping are
    // measured on, and the sheet its page breaks were last laid out for.
    feuille_catalogue colonnes, pages;
};
catalogue_construit construit;

}  // namespace

// Called after a build: the grid's generation is stored, and the current paper becomes both the
// columns' sheet and the pages' sheet.
void retiens_catalogue_construit(const grille& g, const surface_page& papier)
{
    construit.génération = g.génération();
    construit.colonnes = construit.pages = feuille_de(papier);
}

// After a new pagination only the pages' sheet changes, so it can differ from the columns' sheet,
// and catalogue_à_refaire reports that difference.
void retiens_feuille_paginée(const surface_page& papier) { construit.pages = feuille_de(papier); }

// Returns empty text when the catalogue is current. Otherwise it returns the first reason that
// applies, in this order: preview inactive, grid refilled or not in catalogue form, paper differs
// from the build's, paper differs from the last pagination.
QString catalogue_à_refaire(const grille& g, const surface_page& papier)
{
    const QString extraire = QStringLiteral(" Cliquez sur « Extraire » pour le préparer de nouveau.");
    if (!affichage_cat.aperçu_actif)
        return QStringLiteral("Le catalogue n'est pas préparé selon les options choisies.") + extraire;
    if (g.génération() != construit.génération || g.forme() != forme_grille::catalogue)
        return QStringLiteral("La grille ne contient plus le catalogue préparé : elle a été remplie de nouveau "
                              "depuis.") +
               extraire;
    // Page breaks laid out again for this sheet leave the columns built for
    // another one: only a build makes the catalogue this sheet's.
    const feuille_catalogue feuille = feuille_de(papier);
    if (feuille != construit.colonnes)
        return QStringLiteral("Le papier ou la zone imprimable de l'imprimante ont changé depuis la préparation du "
                              "catalogue.") +
               extraire;
    if (feuille != construit.pages)
        return QStringLiteral("Le catalogue a été mis en page depuis sa préparation pour un autre papier ou une autre "
                              "zone imprimable que ceux de l'imprimante.") +
               extraire;
    return {};
}

namespace {

QElapsedTimer& dernier_tour()
{
    static QElapsedTimer t;
    return t;
}

}  // namespace

void cède_la_main_maintenant()
{
    if (avis_affichage_catalogue)
        avis_affichage_catalogue();
    QCoreApplication::processEvents();
    // Restarting the timer means cède_la_main waits a full 40 ms from this moment.
    dernier_tour().start();
}

void cède_la_main()
{
    constexpr qint64 intervalle_ms = 40;
    // The first call finds the timer unstarted and always yields; after that, yielding happens at
    // most once every 40 ms.
    if (dernier_tour().isValid() && dernier_tour().elapsed() < intervalle_ms)
        return;
    cède_la_main_maintenant();
}

// ---------------------------------------------------------------- page tables

int16 dernière_page_catalogue = 0;
std::vector<int16> page_ligne_catalogue(3501);
std::vector<int16> page_rubrique(max_rubriques + 1);
std::vector<int16> pages_liste_adhérents(501);

// ---------------------------------------------------------------- layout positions

float largeur_identifiant = 0;
float largeur_texte = 0;
float x_liste_adh1 = 0, x_liste_adh2 = 0, x_liste_adh3 = 0, x_liste_adh4 = 0;

// ---------------------------------------------------------------- links

namespace {
liens_catalogue les_liens;
}

// Replaces the links that liens_cat returns until the next call.
void branche_catalogue(liens_catalogue liens) { les_liens = std::move(liens); }

const liens_catalogue& liens_cat() { return les_liens; }
