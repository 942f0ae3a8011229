#pragma once
// Whether a grid on screen shows its text whole: a row lower than a line of
// its font cuts the top of the capitals' accents ("Élodie" reads "Elodie").
#include "ui_common/grille_vue.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QList>

// The rows of the view lower than a line of its font; the fixed rows, shown
// as the column header, count as row -1.
inline QList<int> lignes_trop_basses(const vue_grille& vue)
{
    const int ligne = QFontMetrics(vue.font()).height();
    QList<int> basses;
    if (vue.horizontalHeader()->isVisible() && vue.horizontalHeader()->height() < ligne)
        basses << -1;
    for (int r = 0; r < vue.model()->rowCount(); ++r)
        if (vue.rowHeight(r) < ligne)
            basses << r;
    return basses;
}
