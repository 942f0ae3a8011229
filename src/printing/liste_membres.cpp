#include "printing/liste_membres.h"

#include "data/modele.h"
#include "data/valeurs.h"
#include "ui_common/grille.h"
#include "ui_common/impression_grille.h"
#include "ui_common/impression_texte.h"
#include "ui_common/outils.h"
#include "ui_common/surface.h"

#include <QLocale>

namespace {

constexpr double haut_liste = 1000;
constexpr double retrait_liste = 50;     // the header starts where the grid's title does, this far right of its rules
constexpr double marge_largeur = 1200;   // the grid's font shrinks below this
constexpr double marge_date = 800;       // the date line stops this far from the right edge
constexpr double haut_logo = 800;
constexpr double côté_logo = 2835;       // 5 cm
constexpr double bas_logo = 3680;
constexpr double écart_grille = 2000;
constexpr double largeur_minimale_mm = 50;

}  // namespace

bool imprime_liste(surface_page& s, grille& g, const options_liste& o)
{
    double largeur_mm = 0;
    if (!lit_nombre(o.largeur_mm, largeur_mm))
        return false;
    const double total = largeur_grille_twips(g);
    const double largeur_page = s.Width();
    const QRectF zone = s.zone_imprimable();
    const double gauche_liste = gauche_grille(zone) + retrait_liste;
    const double droite_date = plus_petit(largeur_page - marge_date, zone.right());
    const double échelle = total > 0 ? plus_petit(1.0, (largeur_page - marge_largeur) / total) : 1.0;
    s.setPolice({g.FontName(), plus_petit(static_cast<double>(g.FontSize()), g.FontSize() * échelle), true, true});

    // Lower on a printer that cannot print so high.
    const double haut = haut_des_lignes(s, haut_liste);
    const double décalage_logo = haut_des_lignes(s, haut_logo) - haut_logo;
    double y = haut;
    const QString date =
        QStringLiteral("Le ") + QLocale(QLocale::French, QLocale::France).toString(aujourdhui(), QLocale::LongFormat);
    y += imprime_paragraphe(s, date, largeur_page * 2 / 3, haut, droite_date - largeur_page * 2 / 3);
    s.setFontItalic(false);

    if (o.choix_entête == entêtes_liste::texte) {
        y += imprime_paragraphe(s, données.entête, gauche_liste, haut, largeur_page / 3);
    } else if (o.choix_entête == entêtes_liste::logo) {
        const QImage logo = lit_image(données.fichier_logo);
        if (!logo.isNull()) {
            s.PaintPicture(logo, gauche_liste, haut_logo + décalage_logo, côté_logo, côté_logo);
            y = bas_logo + décalage_logo;
        }
    }
    s.setCurrentY(y + écart_grille);

    imprime_grille(s, g, largeur_mm * twips_par_mm, o.titre, o.horizontales, o.verticales, o.tronquer);
    return s.EndDoc();
}

QString texte_largeur_grille_mm(const grille& g, double largeur_imprimable)
{
    // A grid wider than the page prints shrunk to it; one narrower than the
    // smallest width is printed at its own width under rules of that width.
    return texte_nombre(
        plus_petit(plus_grand(largeur_grille_mm(g), largeur_minimale_mm), largeur_imprimable / twips_par_mm));
}

QString largeur_page_mm(double largeur_imprimable) { return texte_nombre(largeur_imprimable / twips_par_mm); }

bool largeur_acceptable(const QString& texte, double largeur_imprimable)
{
    double v = 0;
    if (!lit_nombre(texte, v))
        return false;
    // The width as the box shows it (15 digits) reads back a hair above the
    // width itself.
    return v >= largeur_minimale_mm && v <= largeur_imprimable / twips_par_mm + 1e-9;
}
