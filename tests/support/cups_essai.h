#pragma once
// Printing through a real print system: the private CUPS server the tests
// start (tests/support/cups_prive.sh, a CTest fixture), a queue of a test's
// own on it, and what the queue wrote read back word by word.
//
//     EXIGE_CUPS_PRIVE();                  // first thing in the test
//     file_cups file(QStringLiteral("etiquettes"));
//     imprimante().setPrinterName(file.nom);
//     ... print ...
//     ASSERT_TRUE(file.attend_fin());
//     const auto mots = file.mots();       // every word and its box, in points
//
// The queue takes the PPD of a common inkjet: margins it cannot reach of
// 18 points at the sides and 36 at the top and bottom, on A4 and on Letter;
// or of a laser with wide uneven ones: 14 points on the left, 25 on the
// right, 42 at the top and 50 at the bottom, on A4 and on Letter; or of a
// printer that cannot print within an inch of the top and bottom edges (18
// points at the sides, 72 at the top and bottom), or of one that keeps 60
// points from the sides as well (60 at the sides, 72 at the top and bottom). The
// server's folder is in /tmp, out of the clone, where its filters (another
// user) reach it; build/cups/serveur names it. A queue writes each job to
// its output file anew: what is read back is the last job. The server is reached through CUPS_SERVER, set for this process by
// cups_prive(): call it (or EXIGE_CUPS_PRIVE) before the program's printer is
// first used. Tests through CUPS run one per process, as CTest runs them.
#include "support/pdf_essai.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// True when the private server answers; CUPS_SERVER then names it for this
// process and the programs it starts.
bool cups_prive();
// Why a test through CUPS does not run, or fails when CI requires CUPS
// (TROVANE_CUPS_EXIGE=1).
#define EXIGE_CUPS_PRIVE()                                                                                    \
    do {                                                                                                     \
        if (!cups_prive()) {                                                                                 \
            if (qEnvironmentVariableIntValue("TROVANE_CUPS_EXIGE") == 1)                                      \
                FAIL() << "Le serveur CUPS privé ne répond pas (" TROVANE_CUPS_PRIVE ")";                    \
            GTEST_SKIP() << "Pas de serveur CUPS privé (" TROVANE_CUPS_PRIVE                                 \
                            ") : lancez les tests par ctest, ou tests/support/cups_prive.sh start";          \
        }                                                                                                    \
    } while (0)

// The printers the queues stand for: the server starts with "trovane_jet"
// (inkjet, A4), "trovane_lettre" (inkjet, Letter), "trovane_laser" (laser,
// A4) and "trovane_cotes" (wide sides, A4); a test makes queues of its own
// (file_cups).
enum class modèle_file { jet, laser, marges_larges, côtés_larges };

// The printable area of the queues' sheets, in points from the top-left
// corner: A4 595 x 842, Letter 612 x 792. Landscape: each side keeps the
// larger of the two margins it may come from.
QRectF zone_imprimable_file(const QSizeF& page, modèle_file modèle);
QRectF zone_imprimable_jet(const QSizeF& page);

// A page of what a queue printed: the sheet, in points, as it comes out of
// the printer (portrait paper: A4 595 x 842, Letter 612 x 792). A landscape
// page is laid on it turned a quarter, its top along the sheet's left edge:
// its text runs up the sheet (found by its words, taller than wide).
struct page_cups {
    QSizeF taille;
    bool paysage = false;
};
// A word's box on the sheet brought back to the landscape page it belongs
// to (x along the landscape page's width, from its top-left corner).
QRectF en_paysage(const QRectF& cadre, const QSizeF& feuille);

class file_cups {
public:
    // A queue named "trovane_<base>_<pid>", A4 or Letter by default
    // ("A4", "Letter"), of the inkjet or the laser; deleted with the object.
    explicit file_cups(const QString& base, const QString& papier = QStringLiteral("A4"),
                       modèle_file modèle = modèle_file::jet);
    ~file_cups();
    file_cups(const file_cups&) = delete;
    file_cups& operator=(const file_cups&) = delete;

    bool prête() const { return prête_; }
    // The printable area of a sheet of this queue (see zone_imprimable_file).
    QRectF zone(const QSizeF& page) const { return zone_imprimable_file(page, modèle_); }
    QString nom;
    QString sortie;  // the PostScript the queue writes

    // Waits until the queue lists no job (lpstat -o); false after `ms`.
    bool attend_fin(int ms = 60000) const;
    // Jobs sent to the queue so far, finished or not, and their titles in
    // order (the server's page log, kept until its end).
    QStringList titres() const;
    // The last job's output turned into PDF (ps2pdf); empty when none.
    QString pdf() const;
    std::optional<std::vector<mot_pdf>> mots() const;
    std::vector<page_cups> pages() const;

    // The queue stopped (its jobs wait) or deleted, as an administrator would.
    void arrête() const;
    void supprime();

private:
    modèle_file modèle_;
    bool prête_ = false;
    bool supprimée_ = false;
};

class QPrinter;
// The printer sent to queue `nom` of the private server, on its own paper
// (no PDF file any more).
void vers_file(QPrinter& imprimante, const QString& nom);

// The printer set-up as the volunteer goes through Qt's dialog once it is up
// (call before opening it): the queue `file` picked in the list (queues
// named "a|b" one after the other), then, when
// `papier` is given ("A4", "US Letter"), that paper chosen in its
// properties, then "Choisir" (choisir) or "Annuler".
void choisit_dans_le_dialogue(const QString& file, const QString& papier = {}, bool choisir = true);

// The print service stopped, as this process sees it, for the object's life:
// the CUPS library that Qt uses is sent to a socket where nothing answers,
// as when the server has gone (the other tests keep theirs).
class service_cups_arrêté {
public:
    service_cups_arrêté();
    ~service_cups_arrêté();
    service_cups_arrêté(const service_cups_arrêté&) = delete;
    service_cups_arrêté& operator=(const service_cups_arrêté&) = delete;
};

// Runs a CUPS client program on the private server; its output.
QString commande_cups(const QString& programme, const QStringList& arguments, int* statut = nullptr);
