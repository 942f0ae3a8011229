/*
 * Builds, titles and prints the two tables of the accounts report, exchange vouchers or the state
 * of the accounts, in a grid whose first row is the header. A caller asks refus_tableau first.
 * When it gives a reason, vide_tableau leaves only that kind's header. Otherwise one of the two
 * fill functions writes the rows and appends a totals row summed from the grid's own cells.
 * imprime_tableau_état then prints the grid at a width in millimetres, the one largeur_état_mm
 * measures.
 */
#include "reports/etats_comptes.h"

#include "accounts/grilles_comptes.h"
#include "data/modele.h"
#include "reports/periode_rapports.h"
#include "ui_common/ajuste_grille.h"
#include "ui_common/impression_grille.h"
#include "ui_common/outils.h"

#include <cmath>

namespace {

const QChar tab = QLatin1Char('\t');

// Starts at row 1 to skip the header, and adds each cell's text read back as an amount.
monnaie somme_colonne(const grille& g, int colonne)
{
    monnaie somme;
    for (int r = 1; r < g.Rows(); ++r)
        somme += montant_de_cellule(g.TextMatrix(r, colonne));
    return somme;
}

}  // namespace

// bons picks the kind: vouchers need at least one account line, the state at least one member. No
// reason means the table can be made.
std::optional<QString> refus_tableau(bool bons)
{
    if (bons && données.nombre_lignes_compte == 0)
        return QStringLiteral("Aucun échange n'est enregistré : il n'y a pas de bon d'échange à imprimer.");
    if (!bons && données.nombre_adhérents == 0)
        return QStringLiteral("Aucun adhérent n'est enregistré : il n'y a pas d'état des comptes à imprimer.");
    return std::nullopt;
}

void vide_tableau(grille& g, bool bons)
{
    if (bons)
        entête_grille_bons(g);
    else
        entête_grille_état(g);
}

void remplit_tableau_bons(grille& g, const choix_lignes& choix, const std::vector<int>& comptes)
{
    remplit_bons_échange(g, choix.nombre, choix.période_choisie ? mode_période : mode_dernières, choix.début,
                         choix.fin, comptes);
    // Summed before the total row is added, so the total does not count itself.
    const monnaie total = somme_colonne(g, 3);
    g.setColAlignment(3, alignement_grille::droite_centre);
    // The two leading tabs leave the first two columns empty, putting the label under column 2 and
    // the total under column 3, the column just summed.
    g.AddItem(QString(tab) + tab + QStringLiteral("Total des échanges ...") + tab +
              format_groupes(total, QStringLiteral("### ### 000")));
    ajuste_grille(g);
}

void remplit_tableau_état(grille& g, const std::vector<int>& comptes)
{
    remplit_état_comptes(g, comptes);
    // The totals keep the widths fitted to the accounts' rows, but a total
    // wider than its column widens it: a large association's sums would
    // otherwise run over each other on paper.
    g.AddItem(QString(tab) + QStringLiteral("Totaux: ") + tab +
              format_groupes(somme_colonne(g, 2), QStringLiteral("### 000")) + tab +
              format_groupes(somme_colonne(g, 3), QStringLiteral("### 000")) + tab +
              format_groupes(somme_colonne(g, 4), QStringLiteral("### 000")) + tab +
              format_groupes(somme_colonne(g, 5), QStringLiteral("### ### ### 000")));
    élargit_pour_la_ligne(g, g.Rows() - 1);
}

QString titre_bons(const choix_lignes& choix, const QString& texte_dernières)
{
    QString titre = QStringLiteral("Relevé des échanges ");
    if (choix.période_choisie)
        titre += QStringLiteral(" ( du ") + date_courte(choix.début) + QStringLiteral(" au ") +
                 date_courte(choix.fin) + QLatin1Char(')');
    else
        titre += QStringLiteral(" (") + texte_dernières + QStringLiteral(" opérations)");
    return titre;
}

// Dated today, whatever period the window shows.
QString titre_état() { return QStringLiteral("Etat des comptes au  ") + date_courte(date_depuis(aujourdhui())); }

// Rounded to the nearest millimetre: a grid measuring 187.6 mm reads 188.
int largeur_état_mm(const grille& g) { return static_cast<int>(std::lround(largeur_grille_mm(g))); }

void imprime_tableau_état(surface_page& papier, grille& g, const QString& titre, double largeur_mm)
{
    // When the output is not opened, nothing is drawn and EndDoc is not reached.
    if (!sortie_de_la_grille(papier, titre))
        return;
    papier.setCurrentY(1000);
    // The width in millimetres becomes twips through twips_par_mm.
    imprime_grille(papier, g, largeur_mm * twips_par_mm, titre, true, true, false);
    papier.EndDoc();
}
