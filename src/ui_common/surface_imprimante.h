#pragma once
// The printer: one QPrinter for the whole program, and the page surface over
// it. The surface measures with the printer's own font metrics and keeps the
// pages of the document until EndDoc, which sends them to the printer (or the
// PDF file it is set to) in one go; so KillDoc cancels a document whole, even
// on printers that cannot abort a job. A PDF file holds one document: within
// a run of documents (commence_suite) those ended go on as its next pages and
// the file is written once, when the run ends.
#include "ui_common/surface.h"

#include <QFontMetricsF>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

class QObject;
class QPrinter;

// The program's printer, created on first use: high resolution, full page
// (coordinates start at the corner of the sheet), on the paper its queue
// takes by default. The printer set-up changes it for the rest of the run.
QPrinter& imprimante();
// Once the printer exists, gives back the orientation it had when created:
// the program leaves the printer as it found it. Nothing to do before (the
// printer is only made when a window first needs it, a tenth of a second
// spared at start-up).
void rend_orientation_imprimante();

// The printer writes to a file, which each print job would write anew.
bool imprime_dans_un_fichier(const QPrinter& imprimante);

// The printer on the paper its queue takes by default, with the margins that
// queue cannot print in, its orientation kept. Qt keeps the former queue's
// paper when the queue changes, and its margins too: a layout whose margins
// lie outside the new queue's printable area is then refused silently, the
// paper chosen in the queue's properties among them. Nothing for a PDF file.
void prend_le_papier_de_sa_file(QPrinter& imprimante);

// f runs after every accepted printer set-up, whatever window asked, for as
// long as `fenêtre` lives: the windows that lay out on the paper (labels,
// lists) redraw for the new one.
void suit_l_imprimante(QObject* fenêtre, std::function<void()> f);

// The printer set-up (the printer, or a PDF file, and the paper), offering
// the file `proposé` when one is given. A PDF file chosen there takes the
// next document only: a file that is there already is replaced only if the
// volunteer says so in the set-up, he is told where the document went once
// it is written, and the document after it asks for its own file. False when
// the set-up was cancelled. Once it is accepted, every window that follows
// the printer is told (after those that set it up from their own button have
// it).
bool règle_imprimante(QPrinter& imprimante, const QString& proposé = {});
// The PDF file offered for the document named `document`: named after it,
// in the folder where the last one was chosen (the documents folder, or the
// home folder, before).
QString fichier_pdf_proposé(const QString& document);
// The set-up of a window whose documents keep an orientation of their own
// (`sens`): it opens on the printer turned to it, so that only a choice made
// there changes it, and `sens` takes the one chosen; the printer keeps the
// orientation it had for the other windows (the catalogue's booklet).
// `document`: the name of the window's coming document, offered as the file.
bool règle_imprimante_de_la_fenêtre(QPrinter& imprimante, QPageLayout::Orientation& sens, const QString& document);

// f runs as each document is done with, before any box that says how it
// went, and before its queue is asked for it (a run: once the run ends):
// whatever button or menu entry printed it, what was typed or clicked while
// it was laid out and sent starts nothing (a second Enter on "Imprimer").
void à_la_fin_de_chaque_impression(void (*f)());

class surface_imprimante : public surface_page {
public:
    // The printer is not owned; it is switched to full-page coordinates.
    // The one printer keeps the orientation its last set-up gave it, for the
    // catalogue's booklet or a wide grid. A document laid out in its own
    // orientation (portrait for labels, cards, letters, statements, lists of
    // members, vouchers, account states) is measured and printed in it,
    // whatever was left, and the printer keeps its orientation for the next
    // one. Without it the document takes the printer as it is set up.
    explicit surface_imprimante(QPrinter& imprimante, std::optional<QPageLayout::Orientation> sens = {});
    // A document still open is sent, as the printer object does at exit.
    ~surface_imprimante() override;

    QPageLayout::Orientation Orientation() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    QString erreur() const override { return erreur_; }
    // The sheet less the margins the printer cannot print in; the whole sheet
    // for a PDF file.
    QRectF zone_imprimable() const override;
    // A PDF output with no file (the printer Qt gives when none is
    // installed, or after a document went to the file chosen for it) opens
    // the printer choice first, offering a file named after the document
    // (nomme_document); when the user leaves it
    // without a printer or a file, nothing is printed and he is told what to
    // do, once in a run of documents. Every print asks it before it lays
    // anything out, so that the document is made for the sheet and the
    // margins of the output it goes to. A document in its window's own
    // orientation shows it there (the printer keeps its own): another one
    // chosen there is named and nothing is printed, the window's set-up
    // being where it is changed; a document that follows the printer takes
    // the orientation chosen.
    bool sortie_choisie() override;
    bool sortie_fermée() const override { return sortie_refusée_ || file_refusée_; }

protected:
    double largeur_ligne(const QString& ligne, const police_page& police) const override;
    double interligne(const police_page& police) const override;
    QSizeF taille_page() const override;
    void pose(élément_page élément) override;
    void page_suivante() override;
    // When the printer cannot take the document, the user is told (critical
    // box) and the document is dropped.
    bool termine_document() override;
    // Only the document in progress: those ended in the run stay.
    void annule_document() override;
    bool envoie_suite() override;

private:
    const QFontMetricsF& mesure(const police_page& police) const;
    bool envoie(std::vector<page_dessinée> pages);
    // The printer's queue is looked up before a document goes to it: a queue
    // deleted since it was chosen refuses the document (the user is told to
    // choose another), as does a print service that no longer answers (the
    // user is told that a PDF file can take it); a stopped one takes it only
    // if the user agrees, told that it will wait there.
    bool file_disponible();
    // Where a document went: "enregistré dans le fichier PDF « … »",
    // "envoyé à l'imprimante « … »".
    QString destination() const;
    // The word of a stopped document, once it went or was dropped (`fin`:
    // "est annulé : rien n'est imprimé"); nothing when none was stopped.
    void dit_interruption(const QString& fin);
    // A document the printer's queue did not take (`texte` says why): told
    // at once, or, in a run, kept for the one word that ends it, with what
    // went before; the run's other documents are refused.
    void refus_de_la_file(const QString& texte, bool annulé = false);

    QPrinter& imprimante_;
    std::optional<QPageLayout::Orientation> sens_;  // the document's own, else the printer's
    std::vector<page_dessinée> pages_;
    std::vector<page_dessinée> suite_;  // the documents ended in a run, kept for one file
    QString erreur_;
    bool sortie_refusée_ = false;  // the choice was declined in the current run
    bool file_refusée_ = false;    // the queue refused a document of the current run
    // The stopped queue the user agreed to send to: for the document, or the
    // run, it was asked for; the next document or run, or another queue, asks
    // again.
    QString file_arrêtée_acceptée_;
    QString refus_en_suite_;  // why the queue took no more of the run's documents
    bool annulé_en_suite_ = false;  // the user would not send them to a stopped queue
    mutable police_page police_mesurée_;
    mutable std::optional<QFontMetricsF> mesure_;
    // Each text measured once in each face: a catalogue measures its
    // section names, members and offers again on every page.
    struct avances_police {
        police_page police;
        QHash<QString, qreal> avances;
    };
    mutable std::vector<avances_police> avances_;
};
