#include "reports/releves.h"

#include "accounts/extraction_comptes.h"
#include "accounts/grilles_comptes.h"
#include "data/fichiers.h"
#include "data/modele.h"
#include "ui_common/ajuste_grille.h"
#include "ui_common/fenetres.h"
#include "ui_common/impression_grille.h"
#include "ui_common/impression_texte.h"
#include "ui_common/imprime.h"
#include "ui_common/outils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <limits>
#include <vector>

namespace {

// Layout of the page head, in twips.
constexpr double haut_date = 1000;
constexpr double gauche_entête = 800;
constexpr double haut_logo = 800, côté_logo = 2835, bas_logo = 3680;
constexpr double gauche_adresse = 5670, haut_adresse = 2550, largeur_adresse = 4536;
// Least gap between the header text or the logo and an address brought in.
constexpr double écart_adresse = 283.5;
constexpr double écart_avant_grille = 1000;
constexpr double écart_entre_grilles = 1000;
constexpr double gauche_résumé = 1000;
// Where a summary sent to a page of its own starts, as the grid's
// continuation pages.
constexpr double haut_suite = 1000;
// Left and right margins of the summary.
constexpr double marges_résumé = 1600;

// The fixed-width fields of an address end in blanks; on paper they would
// only push words onto lines of their own.
QString sans_blancs_de_fin(const QString& texte)
{
    static const QRegularExpression blancs(QStringLiteral("[ ]+(?=\r?\n|$)"));
    return QString(texte).remove(blancs);
}

// The address's box: its place on an A4 sheet, within what the printer
// prints; on a narrower sheet (A5) moved left up to the header text or logo
// beside it, then narrowed, its lines broken to that width (a word too long
// for it too); every line is kept.
cadre_texte cadre_adresse(const QRectF& zone, double gauche_colonne, double fin_colonne)
{
    const double droite = plus_petit(gauche_adresse + largeur_adresse, zone.right());
    const double butée = fin_colonne > gauche_colonne ? fin_colonne + écart_adresse : gauche_colonne;
    const double gauche = plus_petit(gauche_adresse, plus_grand(droite - largeur_adresse, butée));
    return {gauche, haut_adresse, droite - gauche, std::numeric_limits<double>::infinity()};
}

// Prints one grid under its title from haut, at its own width when the sheet
// takes it, so that its rules end with its columns; false when the grid
// could not be printed and the document was cancelled.
bool imprime_une_grille(surface_page& papier, grille& g, const options_relevé& options, const QString& titre,
                        double haut)
{
    papier.setCurrentY(haut);
    const bool arrêt_avant = arrêt_demandé;
    imprime_grille(papier, g, largeur_grille_twips(g), titre, options.horizontales, options.verticales, false);
    return arrêt_avant || !arrêt_demandé;
}

}  // namespace

bool tables_pour_relevé(const QString& type_relevé)
{
    if (données.nombre_adhérents == 0)
        return false;
    if (type_relevé == relevé_compte)
        return données.nombre_lignes_compte > 0;
    if (type_relevé == relevé_catalogue)
        return données.nombre_propositions > 0;
    return true;
}

void remplit_relevé(grille& g, const QString& type_relevé, int compte, const choix_lignes& choix)
{
    if (type_relevé == relevé_compte)
        remplit_relevé_compte(g, choix.nombre, compte, choix.période_choisie ? mode_période : mode_dernières,
                              choix.début, choix.fin, true, -1);
    else if (type_relevé == relevé_catalogue)
        remplit_relevé_catalogue(g, compte);
    ajuste_grille(g);
}

std::optional<QString> titre_relevé(const QString& type_relevé, const QString& entrée, const choix_lignes& choix,
                                    const QString& texte_dernières)
{
    QString nom = entrée;
    while (nom.endsWith(QLatin1Char(' ')))
        nom.chop(1);
    if (type_relevé == relevé_catalogue)
        return QStringLiteral("Relevé des offres/demandes de ") + nom;
    if (type_relevé != relevé_compte)
        return std::nullopt;
    QString titre = QStringLiteral("Relevé du compte ") + nom;
    if (choix.période_choisie)
        titre += QStringLiteral(" ( du ") + date_courte(choix.début) + QStringLiteral(" au ") +
                 date_courte(choix.fin) + QLatin1Char(')');
    else
        titre += QStringLiteral(" (") + texte_dernières + QStringLiteral(" opérations)");
    return titre;
}

double imprime_tête_relevé(surface_page& papier, const tête_relevé& tête)
{
    const double W = papier.Width();
    // The head's font follows the grid's, brought down when the grid is
    // wider on screen than the sheet.
    const double taille = tête.police.taille;
    const double rapport = tête.largeur_écran > 0 ? (W - 1200) / tête.largeur_écran : 1;
    papier.setFontName(tête.police.nom);
    papier.setFontSize(plus_petit(taille * rapport, taille));
    papier.setFontBold(true);
    papier.setFontItalic(true);
    // On a printer whose top margin reaches past the logo's top, the whole
    // head comes down by the difference.
    const double bas = haut_des_lignes(papier, haut_logo) - haut_logo;
    // Within the printer's side margins, as the grid under it.
    const QRectF zone = papier.zone_imprimable();
    const double gauche = plus_grand(gauche_entête, zone.left());
    imprime_paragraphe(papier, QStringLiteral("Le ") + titre_date_du_jour(), 2 * W / 3, bas + haut_date,
                       plus_petit(W - 800, zone.right()) - 2 * W / 3);
    papier.setFontItalic(false);

    double y = 0;
    double fin_colonne = gauche;  // the right edge of the header text or logo
    if (tête.type_entête == 0) {
        y = bas + haut_date + imprime_paragraphe(papier, données.entête, gauche, bas + haut_date, W / 3);
        fin_colonne = gauche + W / 3;
    } else if (tête.type_entête == 1) {
        const QString logo = trouve_fichier_stocké(données.fichier_logo);
        if (!logo.isEmpty() &&
            imprime_image(papier, lit_image(logo), logo, gauche, bas + haut_logo, côté_logo, côté_logo)) {
            y = bas + plus_grand(haut_date, bas_logo);
            fin_colonne = gauche + côté_logo;
        }
    }
    if (tête.avec_adresse) {
        const cadre_texte c = cadre_adresse(zone, gauche, fin_colonne);
        const double h =
            imprime_dans_le_cadre(papier, sans_blancs_de_fin(tête.adresse), c.x, bas + c.y, c.largeur, c.bas).hauteur;
        y = plus_grand(y, bas + haut_adresse + h);
    }
    return y + écart_avant_grille;
}

bool imprime_relevé(surface_page& papier, grille& g, const options_relevé& options, const prépare_relevé& prépare)
{
    // The first grid, prepared, names the document and the PDF file offered
    // for it as its output is settled; nothing is laid out before.
    relevé_préparé relevé = prépare(options.relevé_simple ? options.type_relevé : relevé_catalogue);
    if (!sortie_de_la_grille(papier, relevé.titre))
        return false;
    const double y = imprime_tête_relevé(papier, options.tête);
    bool avec_résumé = options.avec_résumé;
    if (!imprime_une_grille(papier, g, options, relevé.titre, y))
        return false;
    if (!options.relevé_simple) {
        relevé = prépare(relevé_compte);
        if (!imprime_une_grille(papier, g, options, relevé.titre, papier.CurrentY() + écart_entre_grilles))
            return false;
        avec_résumé = true;
    }
    if (avec_résumé) {
        double haut = papier.CurrentY() + papier.TextHeight(QStringLiteral("W"));
        const auto cadre = [&] {
            return dans_la_zone(papier.zone_imprimable(), gauche_résumé, haut,
                                gauche_résumé + papier.Width() - marges_résumé, papier.Height());
        };
        // A summary that would reach below what the printer prints goes
        // whole to the next page.
        double hauteur = 0;
        for (const QString& ligne : coupe_en_lignes(papier, relevé.résumé, cadre().largeur).lignes)
            hauteur += papier.TextHeight(ligne);
        if (haut + hauteur > bas_des_lignes(papier)) {
            papier.NewPage();
            haut = haut_des_lignes(papier, haut_suite);
        }
        const cadre_texte c = cadre();
        imprime_paragraphe(papier, relevé.résumé, c.x, haut, c.largeur);
    }
    // Printed only once its output took it.
    return papier.EndDoc();
}

namespace {

// The box goes whatever the way out of the run.
class boîte_imprime {
public:
    boîte_imprime() { imprime::montre(); }
    ~boîte_imprime() { imprime::cache(); }
    boîte_imprime(const boîte_imprime&) = delete;
    boîte_imprime& operator=(const boîte_imprime&) = delete;
};

}  // namespace

int imprime_chaque_compte(surface_page& papier, int nombre, const std::function<bool(int position)>& imprime_un)
{
    arrêt_demandé = false;
    // The output is settled before the first statement is laid out.
    suite_documents suite(papier, nom_des_relevés(nombre));
    if (!papier.sortie_choisie())
        return 0;
    boîte_imprime boîte;
    const fenêtres_suspendues suspendues(
        [](const fenêtre_programme& f) { return dynamic_cast<const imprime*>(&f) != nullptr; });
    // The windows are given back once the documents are written (a file
    // takes them all at the run's end): nothing typed meanwhile is lost or
    // answers the box that says where they went.
    const auto écrits = qScopeGuard([&suite] { suite.termine(); });
    int imprimés = 0;
    for (int i = 0; i < nombre; ++i) {
        QCoreApplication::processEvents();
        if (arrêt_demandé) {
            // What was printed goes, told as stopped.
            papier.interrompt(imprimés, nombre, QStringLiteral("relevés"));
            return imprimés;
        }
        // One cancelled (its grid too wide) is not counted as printed; one
        // its output refused ends the run, told with what went.
        if (imprime_un(i))
            ++imprimés;
        else if (papier.sortie_fermée()) {
            papier.interrompt(imprimés, nombre, QStringLiteral("relevés"));
            return imprimés;
        }
        QCoreApplication::processEvents();
    }
    arrêt_demandé = false;
    return imprimés;
}

QString nom_des_relevés(int nombre)
{
    return titre_travail(nombre == 1 ? QStringLiteral("relevé de la liste (1 compte)")
                                     : QStringLiteral("relevés de la liste (%1 comptes)").arg(nombre));
}
