#include "catalogue/sommaire.h"

#include "catalogue/grille_catalogue.h"
#include "catalogue/legende.h"
#include "catalogue/mesures.h"
#include "catalogue/parcours_apercu.h"
#include "data/dialogues.h"
#include "data/modele.h"
#include "ui_common/impression_texte.h"
#include "ui_common/outils.h"

#include <algorithm>
#include <cmath>

namespace {

const QString crlf = QStringLiteral("\r\n");

// A number as the classic Print writes a numeric item: a blank (or the
// minus sign) before it, a blank after it.
QString article_numérique(int n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QStringLiteral(" ");
}

}  // namespace

QString titre_sommaire()
{
    if (indice_catalogue() == 1)
        return QStringLiteral("Catalogue");
    return QStringLiteral("Additif N° ") + QString::number(données.cat_numéro[0]) + QStringLiteral(" au catalogue");
}

namespace {

double ajustement_portrait(const surface_page& imprimante)
{
    return imprimante.Orientation() == QPageLayout::Portrait ? -300 : 0;
}

double ajustement_portrait(const cible_page& c) { return ajustement_portrait(c.imprimante); }

// What the user is told of the size that would fit.
QString taille_possible(int taille, bool avec_légende)
{
    const QString quoi = avec_légende ? QStringLiteral("Le sommaire et la légende tiennent")
                                      : QStringLiteral("Le sommaire tient seul");
    if (taille <= 0)
        return quoi + QStringLiteral(" sur la page à aucune taille de police.");
    return quoi + QStringLiteral(" sur la page jusqu'à la taille %1.").arg(taille);
}

// The contents of the title page, with or without the legend, do not fit at
// the size chosen: what would fit, and what the user may do.
QString police_trop_grande(int taille_qui_tient, bool avec_légende)
{
    return QStringLiteral("La taille de la police choisie pour ") +
           (avec_légende ? QStringLiteral("le sommaire et la légende") : QStringLiteral("le sommaire seul")) +
           QStringLiteral(" est trop importante.") + crlf +
           QStringLiteral("Réduisez-là, ou choisissez d'imprimer en A4 portrait!") + crlf +
           taille_possible(taille_qui_tient, avec_légende) + crlf +
           (avec_légende
                ? QStringLiteral("Répondez OK pour essayer une impression sans la légende, ANNULER pour sortir.")
                : QStringLiteral("Vous pouvez aussi choisir d'utiliser un mombre moins important de rubriques."));
}

// The height the contents and what follows them (the legend) must stay
// under: the page's, and on paper the printable height below the block's
// highest start.
double limite_sommaire(const surface_page& page, const surface_page& imprimante)
{
    const double haut = plus_grand(300.0, imprimante.zone_imprimable().top());
    return plus_petit(page.Height() - 1400 + ajustement_portrait(imprimante), bas_des_lignes(imprimante) - haut - 300);
}

}  // namespace

int taille_sommaire_qui_tient(surface_page& page, surface_page& imprimante, bool avec_légende, int jusqu_à)
{
    const double limite = limite_sommaire(page, imprimante);
    const double autour = avec_légende ? hauteur_légende(imprimante) : 300;
    for (int taille = jusqu_à; taille >= 1; --taille)
        if (hauteur_sommaire(page, static_cast<float>(taille)) + autour < limite)
            return taille;
    return 0;
}

std::optional<place_sommaire> retiens_taille_sommaire(surface_page& page, surface_page& imprimante)
{
    const auto k = static_cast<std::size_t>(indice_catalogue());
    if (données.taille_sommaire[k] > 0)
        return std::nullopt;
    int taille = taille_sommaire_qui_tient(page, imprimante, true, taille_sommaire_automatique_max);
    place_sommaire place = place_sommaire::complète;
    if (taille == 0) {
        taille = taille_sommaire_qui_tient(page, imprimante, false, taille_sommaire_automatique_max);
        place = taille > 0 ? place_sommaire::sans_légende : place_sommaire::refusée;
    }
    taille_sommaire_retenue[k] = static_cast<float>(std::max(taille, 1));
    return place;
}

place_sommaire vérifie_sommaire(cible_page& c)
{
    surface_page& s = c.surface;
    // With no size chosen nobody is asked, unless the contents hold at no size.
    const std::optional<place_sommaire> automatique = retiens_taille_sommaire(s, c.imprimante);
    if (automatique && *automatique != place_sommaire::refusée)
        return *automatique;
    const double hs = hauteur_sommaire(s);
    const double hl = hauteur_légende(c.imprimante);
    const double limite = limite_sommaire(s, c.imprimante);
    // The size told is sought from just below the one in use.
    const int plus_petite = static_cast<int>(std::ceil(taille_page_de_titre())) - 1;
    place_sommaire place = place_sommaire::complète;
    if (!automatique && hs + hl >= limite) {
        const QString texte = police_trop_grande(taille_sommaire_qui_tient(s, c.imprimante, true, plus_petite), true);
        if (MsgBox(texte, style_boîte::ok_annuler | style_boîte::information) == rép_annuler)
            return place_sommaire::refusée;
        place = place_sommaire::sans_légende;
    }
    if (hs + 300 >= limite) {
        MsgBox(police_trop_grande(taille_sommaire_qui_tient(s, c.imprimante, false, plus_petite), false),
               style_boîte::information);
        if (annule_aperçu)
            annule_aperçu();
        return place_sommaire::refusée;
    }
    return place;
}

bool imprime_sommaire(cible_page& c, bool droite)
{
    const place_sommaire place = c.sommaire ? *c.sommaire : vérifie_sommaire(c);
    if (place == place_sommaire::refusée)
        return false;
    const données_sel& d = données;
    surface_page& s = c.surface;
    const auto k = static_cast<std::size_t>(indice_catalogue());
    const bool double_a5 = d.cat_format[k] == 1;
    const double W = s.Width() / (double_a5 ? 2 : 1);
    const double H = s.Height();
    const double x0 = double_a5 && droite ? c.imprimante.Width() / 2 : 0;
    const double m = d.cat_format[k] == 0 ? 1000 : 500;
    const double a = ajustement_portrait(c);
    const QString titre = titre_sommaire();

    // Room for the block, and for the legend under it.
    double hs = hauteur_sommaire(s);
    const bool sans_légende = place == place_sommaire::sans_légende;
    const bool légende = !sans_légende && H - 2000 > hs + 300;
    double décalage = 0;
    if (légende) {
        décalage = hauteur_légende(c.imprimante);
        hs += décalage;
    }
    // Centred; a block too high for that starts near the top, but inside
    // what the printer can print.
    const double y0 = std::max(H - décalage - 1600 + a > hs ? (H - décalage - hs + a) / 2 : 300,
                               c.imprimante.zone_imprimable().top());

    police_page police = police_catalogue(style_catalogue::sommaire);
    const double taille = taille_page_de_titre();
    police.taille = taille + 4;
    s.setPolice(police);
    s.setCurrentX(x0 + (W - s.TextWidth(titre)) / 2);
    s.setCurrentY(y0);
    s.Print(titre);
    s.Print();

    s.setFontSize(taille);
    const int numéro = d.cat_numéro[1];
    s.setCurrentX(x0 + (W - s.TextWidth(QStringLiteral("Numéro ") + QString::number(numéro) +
                                         QStringLiteral("du  ") + d.cat_date[1])) /
                           2);
    s.Print(QStringLiteral("Numéro "), false);
    s.Print(article_numérique(numéro), false);
    s.Print(QStringLiteral(" du  ") + d.cat_date[1]);
    s.Print();
    s.Print();

    // The contents within the printer's side margins.
    const QRectF zone = c.imprimante.zone_imprimable();
    const double gauche = plus_grand(x0 + m, zone.left() + 20);
    const double fin = plus_petit(x0 + W - 1000, zone.right());
    s.setCurrentX(gauche);
    s.setFontSize(taille + 2);
    s.setFontUnderline(true);
    s.Print(QStringLiteral("SOMMAIRE"), false);
    s.setFontUnderline(false);
    // Measured on the printer in the font it has then: the heading's on paper.
    s.setCurrentX(fin - c.imprimante.TextWidth(QStringLiteral("pages=")));
    s.Print(QStringLiteral("Pages"));
    s.Print();

    s.setFontSize(taille);
    const double L = fin - 200 - gauche;
    double y = s.CurrentY();
    for (int i = 1; i <= max_rubriques; ++i) {
        const QString& nom = d.noms_rubriques[static_cast<std::size_t>(i * 10)];
        const int page = page_rubrique[static_cast<std::size_t>(i)];
        if (nom.isEmpty() || page == 0)
            continue;
        s.setCurrentX(gauche);
        const double h = imprime_paragraphe(s, nom, gauche, y, L);
        s.setCurrentX(fin - 400);
        s.Print(Format(page, QStringLiteral("#00")));
        y += h;
    }

    // At the foot of the page, within what the printer prints.
    const double hl = hauteur_légende(c.imprimante);
    const double y_légende =
        plus_grand(s.CurrentY() + 300, plus_petit(H - 1400 - hl + a, bas_des_lignes(c.imprimante) - hl));
    if (légende)
        imprime_légende(c, y_légende, droite);
    return true;
}
