/*
 * Implements the page surface's shared part over its device hooks. Text is split at CR LF,
 * measured and posed line by line, and moves the current position as a printer object would. Pages
 * and documents put the position back at the origin. Runs are counted so that only the outermost
 * end sends. The free functions turn posed elements into Qt drawing at a units-per-twip scale,
 * build Qt fonts, read pictures and fit boxes and pictures into a zone.
 */
#include "ui_common/surface.h"

#include "data/fichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

// Only CR LF breaks a line: a lone LF stays inside its line and is measured with it.
const QString fin_de_ligne = QStringLiteral("\r\n");

// Lines are hair-thin on a printer; a twentieth of a millimetre keeps them
// visible, and never less than one device unit on a coarse preview.
constexpr double épaisseur_trait = 3.0;

}  // namespace

double surface_page::TextWidth(const QString& texte) const
{
    double largeur = 0;
    // For "ab\r\nabcd" the result is the width of "abcd"; an empty text is one empty line.
    for (const QString& ligne : texte.split(fin_de_ligne))
        largeur = std::max(largeur, largeur_ligne(ligne, police_));
    return largeur;
}

double surface_page::TextHeight(const QString& texte) const
{
    // An empty text still takes one line spacing, and "a\r\nb" takes two.
    return interligne(police_) * (texte.count(fin_de_ligne) + 1);
}

void surface_page::Print(const QString& texte, bool saut_de_ligne)
{
    const QStringList lignes = texte.split(fin_de_ligne);
    // Every line but the last is followed by a return to x = 0 one line lower; after the last one,
    // saut_de_ligne settles the position.
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        pose(texte_posé{x_, y_, lignes[i], police_});
        if (i + 1 < lignes.size()) {
            x_ = 0;
            y_ += interligne(police_);
        }
    }
    if (saut_de_ligne) {
        x_ = 0;
        y_ += interligne(police_);
    } else {
        // Only the last line counts here: after "ab\r\ncd", x is the width of "cd".
        x_ += largeur_ligne(lignes.back(), police_);
    }
}

void surface_page::Line(double x1, double y1, double x2, double y2)
{
    pose(trait_posé{x1, y1, x2, y2});
    // Leaving the position at the end point lets the next Line start from CurrentX and CurrentY.
    x_ = x2;
    y_ = y2;
}

void surface_page::PaintPicture(const QImage& image, double x, double y, double largeur, double hauteur)
{
    if (image.isNull())
        return;
    pose(image_posée{image, QRectF(x, y, largeur, hauteur)});
}

void surface_page::NewPage()
{
    page_suivante();
    x_ = y_ = 0;
}

bool surface_page::EndDoc()
{
    // The document is ended before the position is reset, and its result is returned unchanged.
    const bool fait = termine_document();
    x_ = y_ = 0;
    return fait;
}

void surface_page::KillDoc()
{
    annule_document();
    x_ = y_ = 0;
}

void surface_page::interrompt(int faits, int total, const QString& unités)
{
    // Figures grouped by thousands, as the French write them: 3 787.
    const QLocale français(QLocale::French);
    const auto nombre = [&](int n) {
        // Whatever character the locale groups with becomes a plain space.
        return français.toString(n).replace(français.groupSeparator(), QStringLiteral(" "));
    };
    faits_avant_interruption_ = faits;
    // "1 relevé", "0 lettre": below two, the unit loses its plural's s.
    const auto unité = [&](int n) { return n < 2 && unités.endsWith(QLatin1Char('s')) ? unités.chopped(1) : unités; };
    // interrompt(812, 3787, "relevés") gives "interrompu après 812 relevés sur 3 787" and a rest
    // of "2 975 relevés"; with faits = 1 the unit becomes "relevé".
    interruption_ = QStringLiteral("interrompu après %1 %2 sur %3").arg(nombre(faits), unité(faits), nombre(total));
    reste_interruption_ = nombre(total - faits) + QLatin1Char(' ') + unité(total - faits);
}

bool surface_page::termine_suite()
{
    // No run open gives true without sending. Otherwise only the call that brings the count back
    // to zero sends: with two nested runs, the first end goes from 2 to 1 and returns true, and
    // the second sends.
    if (suites_ == 0 || --suites_ > 0)
        return true;
    // Sent under the run's name.
    const bool envoyée = envoie_suite();
    // Cleared after sending, so that outside a run nom_en_suite falls back to the document's name.
    nom_suite_.clear();
    return envoyée;
}

QFont police_qt(const police_page& police)
{
    QFont f(police.nom);
    // A size of zero or less cannot be asked of a font; such a font is only
    // ever measured (the callers refuse to print below a minimum size).
    f.setPointSizeF(std::max(police.taille, 0.5));
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setStrikeOut(police.barré);
    f.setUnderline(police.souligné);
    return police.sans_façonnage ? sans_façonnage(f) : f;
}

QFont sans_façonnage(QFont f)
{
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void dessine_élément(QPainter& peintre, const élément_page& élément, double u)
{
    if (const auto* t = std::get_if<texte_posé>(&élément)) {
        if (t->texte.isEmpty())
            return;
        peintre.setFont(police_qt(t->police));
        peintre.setPen(Qt::black);
        const QFontMetricsF mesure(peintre.font(), peintre.device());
        // A text is posed by the top of its line, but drawText takes a baseline. The ascent,
        // measured on the painter's own device, is added for that.
        peintre.drawText(QPointF(t->x * u, t->y * u + mesure.ascent()), t->texte);
    } else if (const auto* l = std::get_if<trait_posé>(&élément)) {
        QPen stylo(Qt::black);
        // A 600 dpi printer has 600/1440 units per twip, so the line is 1.25 units wide; a coarse
        // preview at 0.05 would give 0.15 and is raised to 1.
        stylo.setWidthF(std::max(1.0, épaisseur_trait * u));
        // Flat caps end the line at its end points instead of half its width beyond them.
        stylo.setCapStyle(Qt::FlatCap);
        peintre.setPen(stylo);
        peintre.drawLine(QPointF(l->x1 * u, l->y1 * u), QPointF(l->x2 * u, l->y2 * u));
    } else if (const auto* i = std::get_if<image_posée>(&élément)) {
        const QRectF cadre(i->cadre.x() * u, i->cadre.y() * u, i->cadre.width() * u, i->cadre.height() * u);
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawImage(cadre, i->image);
    }
}

QString raison_image_illisible(const QString& trouvé)
{
    const QFileInfo info(trouvé);
    // An empty reason lets the caller treat a metafile as silently missing. A readable file that
    // still failed is named as incorrect; otherwise the file error is given.
    if (info.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0)
        return {};
    return info.isReadable() ? QStringLiteral("Image incorrecte (%1)").arg(QDir::toNativeSeparators(trouvé))
                             : description_erreur_fichier(trouvé, false);
}

QImage lit_image(const QString& chemin)
{
    const QString fichier = trouve_fichier_stocké(chemin);
    if (fichier.isEmpty())
        return {};
    QImageReader lecteur(fichier);
    // The format is judged from the content, so a file with the wrong extension still reads, and
    // the orientation a JPEG records is applied.
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    return lecteur.read();
}

cadre_texte dans_la_zone(const QRectF& zone, double x, double y, double droite, double bas)
{
    const double gauche = std::max(x, zone.left());
    // The width is taken from the clamped left edge, and bas stays an edge rather than a height.
    // With a zone from 0 to 1000, x = −200 and droite = 1500 give x = 0 and a width of 1000.
    return {gauche, std::max(y, zone.top()), std::min(droite, zone.right()) - gauche, std::min(bas, zone.bottom())};
}

QRectF place_dans_la_zone(const QSizeF& taille, const QRectF& zone)
{
    // An empty size would divide by zero below; it gets a zero-sized rectangle at the zone's
    // centre.
    if (taille.isEmpty())
        return {zone.center(), QSizeF()};
    // The 1.0 keeps a smaller picture at its own size. A 2000 × 1000 picture in a 1000 × 1000 zone
    // gets 0.5, so it is placed at 1000 × 500, centred.
    const double échelle = std::min({1.0, zone.width() / taille.width(), zone.height() / taille.height()});
    QRectF place(QPointF(), taille * échelle);
    place.moveCenter(zone.center());
    return place;
}
