#pragma once
// Screen units of the grids: twips and pixels, and the Qt font and colour of
// a grid's own ones. No widget: the grid model, the measures and the
// exports use them headless.
#include "ui_common/grille.h"

#include <QColor>
#include <QFont>

class QScreen;

// Screen twips per pixel (1440 / logical dots per inch; 15 without a screen),
// of the primary screen or of the one given.
double twips_par_pixel();
double twips_par_pixel(const QScreen& écran);
int twips_en_pixels(double twips);
int pixels_en_twips(int pixels);

QFont police_qt(const police_grille& p);
QColor couleur_qt(couleur c);  // invalid for couleur_défaut
