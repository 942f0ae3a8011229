#include "ui_common/impression_texte.h"

#include "data/dialogues.h"
#include "data/fichiers.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QString fin_de_ligne = QStringLiteral("\r\n");

// The first characters of a line too wide for largeur: up to the first one at
// which the width is reached, then back to the last blank (kept on the line)
// when there is one after the first character. A word wider than the place
// keeps that character, unless sans_débord: it is then cut before it, so that
// it does not overrun. Never empty.
QString coupe(const surface_page& surface, const QString& texte, double largeur, bool sans_débord)
{
    qsizetype n = 1;
    while (n < texte.size() && surface.TextWidth(texte.left(n)) < largeur)
        ++n;
    for (qsizetype i = n - 1; i >= 1; --i)
        if (texte[i] == QLatin1Char(' '))
            return texte.left(i + 1);
    return texte.left(sans_débord ? std::max<qsizetype>(1, n - 1) : n);
}

}  // namespace

lignes_paragraphe coupe_en_lignes(const surface_page& surface, const QString& texte, double largeur,
                                  bool sans_débord)
{
    lignes_paragraphe r;
    QString reste = texte;
    while (!reste.isEmpty()) {
        QString morceau;
        const qsizetype fin = reste.indexOf(fin_de_ligne);
        if (fin >= 0) {
            const QString candidat = reste.left(fin);
            // An empty line is taken whole even when the width is not
            // positive: cutting it would take nothing and never end.
            if (candidat.isEmpty() || surface.TextWidth(candidat) < largeur) {
                morceau = candidat;
                reste = reste.mid(fin + fin_de_ligne.size());
            } else {
                morceau = coupe(surface, candidat, largeur, sans_débord);
                reste = reste.mid(morceau.size());
            }
        } else {
            if (surface.TextWidth(reste) < largeur)
                break;
            morceau = coupe(surface, reste, largeur, sans_débord);
            reste = reste.mid(morceau.size());
        }
        r.lignes << morceau;
    }
    if (!reste.isEmpty()) {
        r.lignes << reste;
        r.dernière_sans_saut = true;
    }
    return r;
}

namespace {

paragraphe_borné dessine_lignes(surface_page& surface, const lignes_paragraphe& l, double x, double y, double bas)
{
    surface.setCurrentY(y);
    paragraphe_borné r;
    for (qsizetype i = 0; i < l.lignes.size(); ++i) {
        const QString& ligne = l.lignes[i];
        const double h = surface.TextHeight(ligne);
        if (y + r.hauteur + h > bas) {
            // What is left out counts as lost only when it shows.
            for (qsizetype j = i; j < l.lignes.size() && !r.coupé; ++j)
                r.coupé = !l.lignes[j].trimmed().isEmpty();
            break;
        }
        surface.setCurrentX(x);
        r.hauteur += h;
        surface.Print(ligne, !(l.dernière_sans_saut && i == l.lignes.size() - 1));
    }
    return r;
}

}  // namespace

double imprime_paragraphe(surface_page& surface, const QString& texte, double x, double y, double largeur)
{
    return dessine_lignes(surface, coupe_en_lignes(surface, texte, largeur), x, y,
                          std::numeric_limits<double>::infinity())
        .hauteur;
}

paragraphe_borné imprime_dans_le_cadre(surface_page& surface, const QString& texte, double x, double y,
                                       double largeur, double bas)
{
    return dessine_lignes(surface, coupe_en_lignes(surface, texte, largeur, true), x, y, bas);
}

QString raccourci(const surface_page& surface, QString texte, double largeur)
{
    while (!texte.isEmpty() && surface.TextWidth(texte) > largeur)
        texte.chop(1);
    return texte;
}

double imprime_texte(surface_page& imprimante, const QString& texte, double x, double y, double largeur)
{
    return imprime_paragraphe(imprimante, texte, x, y, largeur);
}

bool imprime_image(surface_page& surface, const QImage& image, const QString& chemin, double x, double y,
                   double hauteur, double largeur)
{
    const QString fichier = trouve_fichier_stocké(chemin);
    if (fichier.isEmpty())
        return false;
    if (image.isNull()) {
        if (const QString raison = raison_image_illisible(fichier); !raison.isEmpty())
            MsgBox(raison + QStringLiteral(" Impossible de coller ") + chemin, style_boîte::critique);
        return false;
    }
    surface.PaintPicture(image, x, y, largeur, hauteur);
    return true;
}

bool aperçu_image(surface_page& aperçu, const QImage& image, const QString& chemin, double x, double y,
                  double hauteur, double largeur)
{
    return imprime_image(aperçu, image, chemin, x, y, hauteur, largeur);
}

double haut_des_lignes(const surface_page& surface, double haut)
{
    return std::max(haut, surface.zone_imprimable().top());
}

double bas_des_lignes(const surface_page& surface) { return surface.zone_imprimable().bottom() - 40; }
