/*
 * Converts between screen twips and pixels, and turns a grid's font and colour records into Qt's,
 * falling back to 15 twips per pixel without a screen.
 */
#include "ui_common/unites_ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

double twips_par_pixel(const QScreen& écran)
{
    const double ppp = écran.logicalDotsPerInchX();
    return ppp > 0 ? 1440.0 / ppp : 15.0;
}

double twips_par_pixel()
{
    // Null unless a QGuiApplication runs, so a headless core application also falls back to 15.
    const QScreen* écran = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::primaryScreen()
                               : nullptr;
    return écran ? twips_par_pixel(*écran) : 15.0;
}

int twips_en_pixels(double twips) { return static_cast<int>(std::lround(twips / twips_par_pixel())); }

int pixels_en_twips(int pixels) { return static_cast<int>(std::lround(pixels * twips_par_pixel())); }

QFont police_qt(const police_grille& p)
{
    QFont f(p.nom);
    f.setPointSizeF(p.taille);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    return f;
}

QColor couleur_qt(couleur c)
{
    if (c < 0)
        return {};
    // Low byte red, then green, then blue: 0x0000FF gives pure red.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
