#pragma once
// The one renderer of labels, mailing blocks and cards: the same drawing of
// one member's label serves the printer, a PDF file and the model shown
// beside the sheet, so that the model is what will be printed. The run lays
// the members of the selection on the sheet (start label, page breaks) or
// gives each one a mailing page.
#include "printing/feuille_etiquettes.h"
#include "ui_common/surface.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

struct réglages_étiquettes {
    QString type_sortie = sorties::étiquette;
    feuille_étiquettes feuille;
    police_page police{QStringLiteral("Arial"), 12, false, false};
    QString fond;  // background picture of labels and cards; empty for none
};

// Member `numéro`'s label, card or mailing block with its corner at (X, Y).
// `fond` is the background picture, read once by the caller (null: none).
// Nothing is drawn below the label: the lines that would reach the next one
// are left out, and the result is then true. Leaves the surface in the font
// of the settings.
bool dessine_étiquette(surface_page& s, const réglages_étiquettes& r, int numéro, double X, double Y,
                       const QImage& fond);

// The model: one label or card cell, or the mailing block with a little room
// around it; printer twips.
QSizeF taille_modèle(const réglages_étiquettes& r);
// Draws the model of member `numéro` on a surface of taille_modèle.
void dessine_modèle(surface_page& s, const réglages_étiquettes& r, int numéro);
// The model painted at points_par_pouce pixels per inch.
QImage image_modèle(const réglages_étiquettes& r, int numéro, double points_par_pouce);

// What a run tells its caller: `entrée(i)` before the entry of rank i is
// drawn, `continuer()` after it; false stops the run. `coupée(numéro)` when
// member numéro's label or card did not hold all its text.
struct suivi_impression {
    std::function<void(int)> entrée;
    std::function<bool()> continuer;
    std::function<void(int)> coupée;
};

// What a run of this output kind prints, counted: "étiquettes", "cartes",
// "lettres".
QString unités_imprimées(const QString& type_sortie);
// The print job's name of a run of this output kind.
QString titre_étiquettes(const QString& type_sortie);

// What the user is told after a run that left out lines of the labels of
// `numéros` (members by number, in print order); empty when none was cut.
// With `avant`, what he is asked before the run: those lines will be left
// out, print all the same (OK) or not. The mailing's address blocks are
// named as such.
QString message_étiquettes_coupées(const std::vector<int>& numéros, bool avant = false,
                                   const QString& type_sortie = sorties::étiquette);
// The members whose label or card will not hold all its text on `s` (within
// what its printer can print), in print order: the run drawn and dropped.
std::vector<int> étiquettes_coupées(surface_page& s, const réglages_étiquettes& r, const std::vector<int>& numéros);

enum class fin_impression {
    terminée,     // every member printed (or nothing to print)
    interrompue,  // stopped by the caller (see below)
    refusée,      // the printer refused the document (the user was told); the run stopped
};

// Prints one label or card per member of `numéros`, in order, from the start
// label on; a new page is begun only when a label needs it, so no empty page
// ends the document. The mailing kind prints one page per member at the
// mailing block's place, all in one document. An unknown kind prints nothing.
// Stopped by the caller before its last entry, a run of labels or cards
// cancels its document, a mailing run ends it, so that the letters made are
// printed; either way the surface is told how many were made. A failure in the
// middle of a run cancels the document and is passed on to the caller, who
// tells the user why.
fin_impression imprimer_étiquettes(surface_page& s, const réglages_étiquettes& r, const std::vector<int>& numéros,
                                     const suivi_impression& suivi = {});
