/*
 * Builds the catalogue grid's menu and carries out its items on the grid and the printer surface.
 * m_cat_Click is the single entry point: it refuses a missing or unsuitable selection, then runs
 * the item chosen by its menu index. Extraction rebuilds the catalogue or supplement rows. The
 * insert items turn or add layout rows (legend, page break, image, space, blank line), and each
 * edit repaginates through the same steps. Each step runs through `pas`, so a std::exception ends
 * that step only, and the steps after it still run.
 */
#include "catalogue/menu_catalogue.h"

#include "catalogue/colonnes.h"
#include "catalogue/construction.h"
#include "catalogue/copie.h"
#include "catalogue/grille_catalogue.h"
#include "catalogue/mesures.h"
#include "catalogue/mise_en_page.h"
#include "catalogue/rubriques.h"
#include "catalogue/styles.h"
#include "data/dialogues.h"
#include "data/modele.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/export_grille.h"
#include "ui_common/fenetres.h"
#include "ui_common/impression_grille.h"
#include "ui_common/outils.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/surface_imprimante.h"

#include <QAction>
#include <QMenu>
#include <exception>
#include <optional>

namespace {

const QString nom_catalogue = noms_fenêtres::catalogue;
// Twips per millimetre, used for every mm/twips conversion here.
constexpr double twips_mm = 56.7;

// A title's position is the index that m_cat_Click receives, so the order must match the switch
// there.
const char* const titres[] = {"Page  de préparation",
                              "Extraire catalogue",
                              "Extraire un additif",
                              "Copier la grille",
                              "Copier la sélection",
                              "Mettre en page",
                              "Insérer la  légende",
                              "Insérer un saut de page",
                              "Insérer une ligne vide",
                              "Insérer une image",
                              "Insérer un espace horizontal",
                              "Supprimer ligne/image/saut/espace/légende",
                              "Imprimer la grille",
                              "Enregistrer la grille",
                              "Co&pier catalogue"};

// Each step of an item: a failure leaves it undone and the item goes on.
template <class F>
void pas(F&& f)
{
    // Only std::exception is caught. Any other exception type leaves the item.
    try {
        f();
    } catch (const std::exception&) {
    }
}

void information(const QString& texte) { MsgBox(texte, style_boîte::information); }

// The catalogue or the supplement, extracted and given its section rows.
void extrait(grille& g, surface_page& imprimante, bool additif)
{
    // The catalogue window refills the grid with the offers and requests when
    // it closes: it goes first, so that what is built here stays.
    if (fenêtre_chargée(nom_catalogue)) {
        // The grid mode is kept across the window's unload.
        const QString mode = données.mode_grille;
        décharge_fenêtre(nom_catalogue);
        données.mode_grille = mode;
    }
    // The kind asked for becomes the kind prepared: its options and styles
    // apply, and the supplement's extraction does not refuse to run while the
    // catalogue was the kind last chosen.
    données.type_catalogue = additif ? 0 : 1;
    g.setRedraw(false);
    g.setVisible(false);
    pas([&] {
        if (liens_cat().affiche_offres_demandes)
            liens_cat().affiche_offres_demandes(g, false);
    });
    g.setRedraw(false);
    pas([&] {
        // A grid of fewer than three rows is not sorted. The three columns are sorted in turn, the
        // code last.
        if (g.Rows() < 3)
            return;
        g.setRow(1);
        for (int c : {col_cat::public_visé, col_cat::genre, col_cat::code}) {
            g.setCol(c);
            g.setSort(tri_grille::générique_croissant);
        }
    });
    pas(remplit_liste_adh);
    g.setVisible(false);
    // The extraction runs after the member list is filled, and the sections are inserted only once
    // the columns are computed.
    pas([&] { additif ? extrait_additif(g) : extrait_catalogue(g); });
    pas([&] { extrait_adultes_enfants(g); });
    pas([&] { calcule_colonnes_catalogue(imprimante); });
    pas([&] { insère_rubriques(g, imprimante); });
    g.fixe_forme(forme_grille::catalogue);
    g.setVisible(true);
}

void repagine(grille& g, surface_page& imprimante)
{
    pas([&] { enlève_sauts_automatiques(g); });
    pas([&] { mise_en_page_catalogue(g, imprimante); });
    pas([&] { applique_styles_catalogue(g); });
}

// Height of an image or a free space, in millimetres; nothing when the user
// cancels. A value that is not a height within the offered maximum is asked
// again.
std::optional<double> hauteur_demandée()
{
    // Worked example: 1700 / 56.7 ≈ 29.98, which the format shows as "30". That text is both the
    // shown maximum and the bound the answer is checked against.
    const QString maximum = Format(1700 / twips_mm, QStringLiteral("##0"));
    const double borne = valeur_cellule(maximum);
    for (;;) {
        const QString réponse =
            InputBox(QStringLiteral(" Hauteur souhaitée en mm (maximum:) ") + maximum, {}, maximum);
        // An empty answer ends the request with nothing. Any other answer outside (0, maximum] is
        // asked again.
        if (réponse.isEmpty())
            return std::nullopt;
        double v = 0;
        if (lit_nombre(réponse, v) && v > 0 && v <= borne)
            return v;
    }
}

void transforme_ligne_vide(grille& g, surface_page& imprimante, int index)
{
    const int r = g.Row();
    const QString sorte = g.TextMatrix(r, col_cat::sorte);
    switch (index) {
    case 6:
        // The legend compares the stored code with "5" directly, the code that insère_ligne_vide
        // writes, while the other items ask sorte_de.
        if (sorte != QLatin1String("5")) {
            information(QStringLiteral("Insérez la légende sur une ligne vide."));
            return;
        }
        g.setTextMatrix(r, col_cat::sorte, QStringLiteral("16"));
        // The legend row's height is the legend's own height plus 300 twips.
        g.setTextMatrix(r, col_cat::hauteur, texte_réel(hauteur_légende(imprimante) + 300));
        g.setTextMatrix(r, col_cat::texte, QStringLiteral("Légende"));
        break;
    case 7:
        if (sorte_de(g, r) != sorte_ligne::ligne_vide) {
            information(QStringLiteral("Insérez le saut de page sur une ligne vide."));
            return;
        }
        g.setTextMatrix(r, col_cat::sorte, QStringLiteral("6"));
        g.setTextMatrix(r, col_cat::texte, QStringLiteral("Saut de page"));
        break;
    case 9:
    case 10: {
        if (sorte_de(g, r) != sorte_ligne::ligne_vide) {
            information(index == 9 ? QStringLiteral("Insérez l'image sur une ligne vide.")
                                   : QStringLiteral("Insérez l'espace horizontal sur une ligne vide."));
            return;
        }
        const std::optional<double> mm = hauteur_demandée();
        // Cancelling the height, or the image choice, leaves the row unchanged and skips the
        // repagination.
        if (!mm)
            return;
        QString chemin;
        if (index == 9) {
            chemin = choisit_image();
            if (chemin.trimmed().isEmpty())
                return;
        }
        g.setTextMatrix(r, col_cat::sorte, index == 9 ? QStringLiteral("8") : QStringLiteral("7"));
        // Worked example: 20 mm is stored as 20 × 56.7 = 1134 twips.
        g.setTextMatrix(r, col_cat::hauteur, texte_réel(*mm * twips_mm));
        g.setTextMatrix(r, col_cat::texte, index == 9 ? chemin : QStringLiteral("Espace libre"));
        break;
    }
    default: return;
    }
    repagine(g, imprimante);
}

void insère_ligne_vide(grille& g, surface_page& imprimante)
{
    const int r = g.Row();
    // AddItem inserts at the current row, so the new row goes above the selected one.
    g.AddItem(QStringLiteral("\t5"), r);
    // Only a grid with the height column gets the text, the colour, the height and the blank-line
    // count.
    if (g.Cols() > col_cat::hauteur) {
        g.setCol(col_cat::texte);
        g.setCellBackColor(r, col_cat::texte, couleur_rgb(0, 255, 0));
        g.setTextMatrix(r, col_cat::texte, QStringLiteral("Ligne vide"));
        ++nombre_lignes_vides;
        g.setTextMatrix(r, col_cat::hauteur, texte_réel(hauteur_ligne_vide));
    }
    repagine(g, imprimante);
}

void supprime_lignes(grille& g, surface_page& imprimante)
{
    const int r1 = plus_petit(g.Row(), g.RowSel()), r2 = plus_grand(g.Row(), g.RowSel());
    // Each removal at r1 shifts the next row up. Worked example: a selection from row 5 up to row
    // 3 gives r1 = 3, r2 = 5 and three removals at row 3. The loop also stops when r1 passes the
    // last row.
    for (int n = r2 - r1 + 1; n > 0 && r1 < g.Rows(); --n)
        g.RemoveItem(r1);
    // Here the styles are applied before the pagination, the reverse of repagine's order.
    pas([&] { enlève_sauts_automatiques(g); });
    pas([&] { applique_styles_catalogue(g); });
    pas([&] { mise_en_page_catalogue(g, imprimante); });
}

}  // namespace

QString titre_insère_légende(surface_page& imprimante)
{
    // The shown millimetres also count the 300-twip margin and one blank line.
    const double mm = (hauteur_légende(imprimante) + 300 + hauteur_ligne_vide) / twips_mm;
    return QStringLiteral("Insérer la légende ") + Format(mm, QStringLiteral("00")) + QStringLiteral("mm");
}

void m_cat_Click(int index, grille& g, surface_page& imprimante)
{
    sablier attente;
    g.setRedraw(false);
    // A block of rows may be deleted at once; the other items act on one
    // row. The header row is never acted on.
    const bool bloc = g.RowSel() != g.Row();
    // A block selection is accepted only for items 0 to 4 and for deletion (11). No item acts on
    // the header row, and a deletion that reaches the header is refused.
    if ((bloc && index > 4 && index != 11) || g.Row() == 0 || (index == 11 && g.RowSel() == 0)) {
        information(QStringLiteral("Sélectionnez d'abord une ligne. (les insertions se feront sur la ligne au-dessus)"));
        g.setRedraw(true);
        return;
    }
    pas([&] {
        switch (index) {
        case 0: montre_fenêtre(nom_catalogue); break;
        case 1: extrait(g, imprimante, false); break;
        case 2: extrait(g, imprimante, true); break;
        case 3: copie_grille(g); break;
        case 4: copie_sélection(g); break;
        case 5:
            pas([&] { mise_en_page_catalogue(g, imprimante); });
            pas([&] { applique_styles_catalogue(g); });
            break;
        case 6:
        case 7:
        case 9:
        case 10: transforme_ligne_vide(g, imprimante, index); break;
        case 8: insère_ligne_vide(g, imprimante); break;
        case 11: supprime_lignes(g, imprimante); break;
        case 12:
            // When sortie_de_la_grille returns false, nothing is printed and EndDoc is not called.
            if (!sortie_de_la_grille(imprimante, QStringLiteral("Catalogue")))
                break;
            imprime_grille(imprimante, g, imprimante.Width() - 600, QStringLiteral("Catalogue"), false, false, false);
            imprimante.EndDoc();
            break;
        case 13: enregistre_grille(g, QStringLiteral("catalogue"), 1); break;
        case 14: copie_catalogue(g); break;
        default: break;
        }
    });
    // Redraw comes back on even when a step inside has thrown a std::exception.
    g.setRedraw(true);
}

void m_cat_Click(int index)
{
    // The menu's entry builds a printer surface for each click and acts on the main grid.
    surface_imprimante papier(imprimante());
    m_cat_Click(index, gg(), papier);
}

void remplit_menu_catalogue(QMenu& menu)
{
    QAction* légende = nullptr;
    for (int i = 0; i < static_cast<int>(std::size(titres)); ++i) {
        QAction* a = menu.addAction(QString::fromUtf8(titres[i]));
        a->setObjectName(QStringLiteral("m_cat_%1").arg(i));
        // The action is the connection's context, so the handler goes away with the action.
        QObject::connect(a, &QAction::triggered, a, [i] { m_cat_Click(i); });
        if (i == 6)
            légende = a;
    }
    // The legend item's title is recomputed each time the menu opens, since the legend height
    // depends on the current printer.
    QObject::connect(&menu, &QMenu::aboutToShow, légende, [légende] {
        surface_imprimante papier(imprimante());
        légende->setText(titre_insère_légende(papier));
    });
}
