#pragma once
// The fonts a style can be given: the families the printer can use, plus the
// classic names ("Arial", "Times New Roman", ...) that data files hold and
// that the system maps onto a metric-compatible family, so that a file made
// elsewhere finds its fonts under their own names.
#include <QStringList>

// Sorted without regard to case, each name once.
QStringList polices_imprimante();

// The family drawn in place of a font this machine lacks, or an empty text
// when the font is installed (under its own name or its metric twin's, as
// "Arial" is drawn in "Liberation Sans").
QString police_remplaçante(const QString& nom);
