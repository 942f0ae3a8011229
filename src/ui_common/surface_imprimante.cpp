#include "ui_common/surface_imprimante.h"

#include "data/dialogues.h"
#include "data/fichiers.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/impression_grille.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace {

QPrinter* l_imprimante = nullptr;
void (*fin_de_l_impression)() = nullptr;
QPageLayout::Orientation orientation_initiale = QPageLayout::Portrait;

// The printer goes with the application object, before the platform it
// depends on is torn down.
void libère_imprimante()
{
    delete l_imprimante;
    l_imprimante = nullptr;
}

}  // namespace

QPrinter& imprimante()
{
    if (!l_imprimante) {
        l_imprimante = new QPrinter(QPrinter::HighResolution);
        // Qt starts every printer on A4: the queue's own paper (Letter, say)
        // would otherwise come only once the print dialog has been opened.
        prend_le_papier_de_sa_file(*l_imprimante);
        l_imprimante->setFullPage(true);
        orientation_initiale = l_imprimante->pageLayout().orientation();
        qAddPostRoutine(libère_imprimante);
    }
    return *l_imprimante;
}

void rend_orientation_imprimante()
{
    if (!l_imprimante)
        return;
    QPageLayout page = l_imprimante->pageLayout();
    page.setOrientation(orientation_initiale);
    l_imprimante->setPageLayout(page);
}

bool imprime_dans_un_fichier(const QPrinter& imprimante)
{
    return imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty();
}

void prend_le_papier_de_sa_file(QPrinter& imprimante)
{
    if (imprimante.outputFormat() != QPrinter::NativeFormat)
        return;
    const QPageSize papier = QPrinterInfo(imprimante).defaultPageSize();
    if (!papier.isValid())
        return;
    // The size first: Qt gives it the queue's margins for that paper.
    imprimante.setPageSize(papier);
    imprimante.setPageMargins(imprimante.pageLayout().minimumMargins(), imprimante.pageLayout().units());
}

namespace {

struct suivi_imprimante {
    QPointer<QObject> fenêtre;
    std::function<void()> f;
};
std::vector<suivi_imprimante>& suivis()
{
    static std::vector<suivi_imprimante> s;
    return s;
}

}  // namespace

void à_la_fin_de_chaque_impression(void (*f)()) { fin_de_l_impression = f; }

void suit_l_imprimante(QObject* fenêtre, std::function<void()> f) { suivis().push_back({fenêtre, std::move(f)}); }

namespace {

// Every window that follows the printer is told of a set-up accepted.
bool dit_aux_fenêtres()
{
    auto& s = suivis();
    s.erase(std::remove_if(s.begin(), s.end(), [](const suivi_imprimante& x) { return x.fenêtre.isNull(); }),
            s.end());
    // A window told may open or close another.
    const std::vector<suivi_imprimante> à_dire = s;
    for (const suivi_imprimante& x : à_dire)
        if (!x.fenêtre.isNull())
            x.f();
    return true;
}

// The PDF file the volunteer chose for the next document, on that printer;
// and the folder where he last chose one.
struct fichier_du_bénévole {
    const QPrinter* imprimante = nullptr;
    QString chemin;
};
fichier_du_bénévole fichier_choisi;
QString dossier_pdf;

bool est_le_fichier_choisi(const QPrinter& imprimante)
{
    return fichier_choisi.imprimante == &imprimante && imprime_dans_un_fichier(imprimante) &&
           imprimante.outputFileName() == fichier_choisi.chemin;
}

// The printer back to a PDF output with no file: the next document asks for
// its own.
void oublie_le_fichier(QPrinter& imprimante)
{
    imprimante.setOutputFileName({});
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    fichier_choisi = {};
}

// A file the volunteer chose that took no document (refused, cut short):
// the next document asks for its own file, under its own name, rather than
// this one's.
void oublie_le_fichier_refusé(QPrinter& imprimante)
{
    if (est_le_fichier_choisi(imprimante))
        oublie_le_fichier(imprimante);
}

// A file name from a document's name: the characters no file name may hold
// become dashes.
QString nom_de_fichier(const QString& document)
{
    QString nom = document.trimmed();
    for (QChar& c : nom)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return nom.isEmpty() ? titre_application : nom;
}

}  // namespace

QString fichier_pdf_proposé(const QString& document)
{
    // In the folder of the last one chosen.
    QString dossier = dossier_pdf;
    if (dossier.isEmpty())
        dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(dossier).isDir())
        dossier = QDir::homePath();
    return QDir(dossier).filePath(nom_de_fichier(document) + QStringLiteral(".pdf"));
}

bool règle_imprimante(QPrinter& imprimante, const QString& proposé)
{
    // A file the printer was given otherwise, and kept, is not the
    // volunteer's choice.
    const QString avant = imprime_dans_un_fichier(imprimante) ? imprimante.outputFileName() : QString();
    // Offered where the printer has no file yet: to a PDF output as its
    // file, to a queue, which stays one until a file is chosen, in the set-up
    // alone.
    const QString offert = imprimante.outputFileName().isEmpty() ? proposé : QString();
    const bool pdf_offert = !offert.isEmpty() && imprimante.outputFormat() == QPrinter::PdfFormat;
    if (pdf_offert)
        imprimante.setOutputFileName(offert);
    // The set-up asks before a file that is there is replaced.
    if (!dialogues().réglage_imprimante(imprimante, offert)) {
        if (pdf_offert)
            imprimante.setOutputFileName({});
        return false;
    }
    const QString fichier = imprimante.outputFileName();
    if (imprime_dans_un_fichier(imprimante) && (avant.isEmpty() || fichier != avant)) {
        fichier_choisi = {&imprimante, fichier};
        dossier_pdf = QFileInfo(fichier).absolutePath();
    }
    return dit_aux_fenêtres();
}

bool règle_imprimante_de_la_fenêtre(QPrinter& imprimante, QPageLayout::Orientation& sens, const QString& document)
{
    const QPageLayout::Orientation avant = imprimante.pageLayout().orientation();
    if (avant != sens)
        imprimante.setPageOrientation(sens);
    const bool choisi = règle_imprimante(imprimante, fichier_pdf_proposé(document));
    if (choisi)
        sens = imprimante.pageLayout().orientation();
    if (imprimante.pageLayout().orientation() != avant)
        imprimante.setPageOrientation(avant);
    return choisi;
}

namespace {

// PDF output with no file yet: Qt's printer when none is installed.
bool sortie_sans_fichier(const QPrinter& imprimante)
{
    return imprimante.outputFormat() == QPrinter::PdfFormat && imprimante.outputFileName().isEmpty();
}

// A painter that could not begin on a PDF printer may leave it active: it
// would then refuse every new file name for the rest of the run. A change of
// PDF version makes Qt build a fresh engine with the same settings: set to
// another one and back (the same version again changes nothing).
void rétablit_imprimante(QPrinter& imprimante, bool toujours = false)
{
    if (imprimante.outputFormat() != QPrinter::PdfFormat ||
        (!toujours && imprimante.printerState() == QPrinter::Idle))
        return;
    const QPrinter::PdfVersion version = imprimante.pdfVersion();
    imprimante.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6
                                                                  : QPrinter::PdfVersion_1_4);
    imprimante.setPdfVersion(version);
}

// Qt's PDF writer does not look at its writes: a full disk leaves a file cut
// short, or nothing, behind a painter that ended well. A whole file begins
// and ends as a PDF does.
bool pdf_entier(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.isSequential() || f.size() < 16 || !f.read(5).startsWith("%PDF-"))
        return false;
    f.seek(std::max<qint64>(0, f.size() - 32));
    return f.read(32).trimmed().endsWith("%%EOF");
}

// Where a PDF is written before it takes the place of `fichier`: beside it,
// under a hidden name of its own. Empty where it is written in place: no
// file, or one that is not a plain file (a device), or one whose folder
// takes no new file.
QString fichier_provisoire(const QString& fichier)
{
    const QFileInfo info(fichier);
    if (fichier.isEmpty() || info.isSymLink() || (info.exists() && !info.isFile()))
        return {};
    // A file that may be written in a folder that may not (a shared drive):
    // written in place, as nothing can be put beside it.
    if (info.exists() && info.isWritable() && !QFileInfo(info.absolutePath()).isWritable())
        return {};
    for (int n = 0;; ++n) {
        const QString nom = info.dir().filePath(QStringLiteral(".%1.%2-%3.tmp")
                                                    .arg(info.fileName())
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(n));
        if (!QFileInfo::exists(nom))
            return nom;
    }
}

// Puts the whole PDF written at `provisoire` in the place of `fichier` in
// one step: the file it replaces stays whole until then, and its permissions
// go to the new one; a file the user may not write is not replaced. Empty
// once done, else why not.
QString met_en_place(const QString& provisoire, const QString& fichier)
{
    const QFileInfo ancien(fichier);
    int code = ancien.exists() && !ancien.isWritable() ? EACCES : 0;
    if (ancien.exists())
        QFile::setPermissions(provisoire, ancien.permissions());
    if (code == 0 && std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(fichier).constData()) != 0)
        code = errno;
    return code == 0 ? QString()
                     : description_erreur_système(code, fichier) + QStringLiteral(" : le document n'y est pas enregistré.");
}

// The last error of the CUPS library Qt loaded, if any: its IPP status (0
// when there is no CUPS to ask) and its text.
struct erreur_cups {
    int statut = 0;
    QString texte;
};
erreur_cups dernière_erreur_cups()
{
    erreur_cups e;
#if __has_include(<dlfcn.h>)
    void* const cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return e;
    using statut_t = int (*)();
    using texte_t = const char* (*)();
    const auto statut = reinterpret_cast<statut_t>(dlsym(cups, "cupsLastError"));
    const auto texte = reinterpret_cast<texte_t>(dlsym(cups, "cupsLastErrorString"));
    if (statut) {
        e.statut = statut();
        if (const char* raison = texte ? texte() : nullptr)
            e.texte = QString::fromLocal8Bit(raison);
    }
    dlclose(cups);
#endif
    return e;
}

// What the print system said of the last job handed to it. Qt spools a
// document to a file and gives it to CUPS when the painter ends, without
// looking at the answer: it is read from the CUPS library. Empty when the
// job was taken (or there is no CUPS to ask).
QString refus_cups()
{
    const erreur_cups e = dernière_erreur_cups();
    // IPP status codes below 0x0400 are successes.
    if (e.statut < 0x0400)
        return {};
    return e.texte.isEmpty() ? QStringLiteral("erreur %1").arg(e.statut, 4, 16, QLatin1Char('0')) : e.texte;
}

// The print system does not answer at all (its server stopped): Qt then
// finds no queue, and the CUPS library it loaded says why (IPP's "service
// unavailable").
bool service_d_impression_arrêté()
{
    return QPrinterInfo::availablePrinterNames().isEmpty() && dernière_erreur_cups().statut == 0x0502;
}

// The message of a document the queue did not take. The print system's own
// words, in English, are quoted as they come, without their full stop.
QString refus_imprimante(const QString& file, QString refus)
{
    QString texte = QStringLiteral("L'imprimante « %1 » n'a pas accepté le document.").arg(file);
    while (refus.endsWith(QLatin1Char('.')) || refus.endsWith(QLatin1Char(' ')))
        refus.chop(1);
    if (!refus.isEmpty())
        texte += QStringLiteral(" Le service d'impression a répondu (en anglais) : « %1 ».").arg(refus);
    return texte;
}

// The printer in the document's orientation while its job is sent, and as it
// was set up afterwards.
class orientation_le_temps_du_travail {
public:
    orientation_le_temps_du_travail(QPrinter& imprimante, QPageLayout::Orientation sens)
        : imprimante_(imprimante), avant_(imprimante.pageLayout().orientation())
    {
        if (sens != avant_)
            imprimante_.setPageOrientation(sens);
    }
    ~orientation_le_temps_du_travail()
    {
        if (imprimante_.pageLayout().orientation() != avant_)
            imprimante_.setPageOrientation(avant_);
    }
    orientation_le_temps_du_travail(const orientation_le_temps_du_travail&) = delete;
    orientation_le_temps_du_travail& operator=(const orientation_le_temps_du_travail&) = delete;

private:
    QPrinter& imprimante_;
    const QPageLayout::Orientation avant_;
};

}  // namespace

surface_imprimante::surface_imprimante(QPrinter& imprimante, std::optional<QPageLayout::Orientation> sens)
    : imprimante_(imprimante), sens_(sens)
{
    imprimante_.setFullPage(true);
}

surface_imprimante::~surface_imprimante()
{
    if (!pages_.empty())
        termine_document();
    if (!suite_.empty())
        envoie(std::move(suite_));
}

QPageLayout::Orientation surface_imprimante::Orientation() const
{
    return sens_.value_or(imprimante_.pageLayout().orientation());
}

void surface_imprimante::setOrientation(QPageLayout::Orientation orientation)
{
    if (sens_)
        sens_ = orientation;
    else
        imprimante_.setPageOrientation(orientation);
}

const QFontMetricsF& surface_imprimante::mesure(const police_page& police) const
{
    if (!mesure_ || police_mesurée_ != police) {
        mesure_.emplace(police_qt(police), &imprimante_);
        police_mesurée_ = police;
    }
    return *mesure_;
}

double surface_imprimante::largeur_ligne(const QString& ligne, const police_page& police) const
{
    auto face = std::find_if(avances_.begin(), avances_.end(), [&](const avances_police& a) { return a.police == police; });
    if (face == avances_.end())
        face = avances_.insert(avances_.end(), {police, {}});
    auto avance = face->avances.constFind(ligne);
    if (avance == face->avances.cend())
        avance = face->avances.insert(ligne, mesure(police).horizontalAdvance(ligne));
    return *avance * twips_par_pouce / imprimante_.resolution();
}

double surface_imprimante::interligne(const police_page& police) const
{
    return mesure(police).lineSpacing() * twips_par_pouce / imprimante_.resolution();
}

QRectF surface_imprimante::zone_imprimable() const
{
    const QRectF feuille(QPointF(0, 0), taille_page());
    if (imprimante_.outputFormat() != QPrinter::NativeFormat)
        return feuille;
    QPageLayout page = imprimante_.pageLayout();
    page.setUnits(QPageLayout::Point);
    const QMarginsF m = page.minimumMargins();
    constexpr double twips_par_point = twips_par_pouce / 72;
    double gauche = m.left(), haut = m.top(), droite = m.right(), bas = m.bottom();
    // The margins are the portrait sheet's; turned a quarter, each side keeps
    // the larger of the two it may come from.
    if (Orientation() == QPageLayout::Landscape) {
        gauche = droite = std::max(m.top(), m.bottom());
        haut = bas = std::max(m.left(), m.right());
    }
    return feuille.adjusted(gauche * twips_par_point, haut * twips_par_point, -droite * twips_par_point,
                            -bas * twips_par_point);
}

QSizeF surface_imprimante::taille_page() const
{
    QPageLayout page = imprimante_.pageLayout();
    page.setOrientation(Orientation());
    return page.fullRect(QPageLayout::Millimeter).size() * (twips_par_pouce / 25.4);
}

void surface_imprimante::pose(élément_page élément)
{
    if (pages_.empty())
        pages_.emplace_back();
    pages_.back().push_back(std::move(élément));
}

void surface_imprimante::page_suivante()
{
    if (pages_.empty())
        pages_.emplace_back();
    pages_.emplace_back();
}

bool surface_imprimante::termine_document()
{
    erreur_.clear();
    std::vector<page_dessinée> pages = std::move(pages_);
    pages_.clear();
    if (pages.empty())
        return true;
    // What failed was told: a stop goes unsaid with it.
    if (!sortie_choisie()) {
        interruption_.clear();
        return false;
    }
    if (en_suite() && imprime_dans_un_fichier(imprimante_)) {
        suite_.insert(suite_.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
        return true;
    }
    const bool envoyé = envoie(std::move(pages));
    // A document alone: the next one asks again.
    if (!en_suite())
        file_arrêtée_acceptée_.clear();
    if (!envoyé) {
        interruption_.clear();
        return false;
    }
    return true;
}

bool surface_imprimante::envoie_suite()
{
    erreur_.clear();
    sortie_refusée_ = false;
    file_refusée_ = false;
    file_arrêtée_acceptée_.clear();
    std::vector<page_dessinée> pages = std::move(suite_);
    suite_.clear();
    const bool rien_gardé = pages.empty();
    const QString refus = std::exchange(refus_en_suite_, {});
    const bool annulé = std::exchange(annulé_en_suite_, false);
    // On a printer the run's documents went one by one: it is done with.
    if (rien_gardé && fin_de_l_impression)
        fin_de_l_impression();
    if (!envoie(std::move(pages))) {
        interruption_.clear();
        return false;
    }
    // A queue that took no more: why, then what went there and what did not,
    // in one word. The user who would not send to a stopped printer has
    // nothing more to hear when nothing went.
    if (!refus.isEmpty()) {
        QString texte = refus;
        if (!interruption_.isEmpty())
            texte += QStringLiteral("\n\nLe document, %1, ").arg(interruption_) +
                     (faits_avant_interruption_ == 0
                          ? QStringLiteral("n'a rien imprimé.")
                          : QStringLiteral("est %1 ; le reste (%2) n'est pas imprimé.")
                                .arg(destination(), reste_interruption_));
        interruption_.clear();
        if (!annulé || faits_avant_interruption_ > 0)
            MsgBox(texte, style_boîte::critique);
        return false;
    }
    // A run stopped: on a printer its documents went one by one; stopped
    // before its first, nothing went anywhere.
    if (rien_gardé)
        dit_interruption(faits_avant_interruption_ == 0 ? QStringLiteral("n'a rien imprimé")
                                                       : QStringLiteral("est ") + destination());
    return true;
}

QString surface_imprimante::destination() const
{
    if (imprime_dans_un_fichier(imprimante_))
        return QStringLiteral("enregistré dans le fichier PDF « %1 »")
            .arg(QDir::toNativeSeparators(imprimante_.outputFileName()));
    return QStringLiteral("envoyé à l'imprimante « %1 »").arg(imprimante_.printerName());
}

void surface_imprimante::refus_de_la_file(const QString& texte, bool annulé)
{
    erreur_ = texte;
    if (!en_suite() || imprime_dans_un_fichier(imprimante_)) {
        if (!annulé)
            MsgBox(texte, style_boîte::critique);
        return;
    }
    if (!file_refusée_) {
        refus_en_suite_ = texte;
        annulé_en_suite_ = annulé;
    }
    file_refusée_ = true;
}

void surface_imprimante::dit_interruption(const QString& fin)
{
    if (interruption_.isEmpty())
        return;
    MsgBox(QStringLiteral("Le document, %1, %2.").arg(interruption_, fin), style_boîte::information);
    interruption_.clear();
}

bool surface_imprimante::sortie_choisie()
{
    if (!sortie_sans_fichier(imprimante_))
        return true;
    if (sortie_refusée_)
        return false;
    // The printer may still be held by an earlier failed print: the choice
    // made now must take.
    rétablit_imprimante(imprimante_);
    // The file offered is named after the document, or after its run, whose
    // documents it takes together. A document in its window's orientation
    // shows it in the set-up, as that window's own set-up does; one that
    // follows the printer is laid out for what is chosen there.
    QPageLayout::Orientation choisi = Orientation();
    const bool accepté = sens_ ? règle_imprimante_de_la_fenêtre(imprimante_, choisi, nom_en_suite())
                               : règle_imprimante(imprimante_, fichier_pdf_proposé(nom_en_suite()));
    if (accepté && !sortie_sans_fichier(imprimante_)) {
        if (!sens_ || choisi == *sens_)
            return true;
        // Its window sets this document's orientation: another one chosen
        // here is named, and the document waits for the window's own set-up.
        oublie_le_fichier_refusé(imprimante_);
        const auto nom = [](QPageLayout::Orientation o) {
            return o == QPageLayout::Landscape ? QStringLiteral("paysage") : QStringLiteral("portrait");
        };
        erreur_ = QStringLiteral("Ce document est mis en page en %1 par sa fenêtre : l'orientation %2 choisie dans la "
                                 "configuration de l'imprimante ne s'y applique pas, et rien n'est imprimé.\n\nPour "
                                 "l'imprimer en %2, choisissez cette orientation par le bouton ⚙ de sa "
                                 "fenêtre (choix/configuration de l'imprimante), puis imprimez-le de nouveau.")
                      .arg(nom(*sens_), nom(choisi));
    } else {
        if (!est_le_fichier_choisi(imprimante_))
            oublie_le_fichier(imprimante_);
        erreur_ = QStringLiteral("Choisissez d'abord l'imprimante ou le fichier PDF");
    }
    MsgBox(erreur_, style_boîte::exclamation);
    // The other documents of the run are dropped without asking again.
    sortie_refusée_ = en_suite();
    return false;
}

bool surface_imprimante::file_disponible()
{
    if (imprimante_.outputFormat() != QPrinter::NativeFormat || imprimante_.printerName().isEmpty())
        return true;
    const QString nom = imprimante_.printerName();
    if (file_refusée_) {
        erreur_ = QStringLiteral("L'imprimante « %1 » n'a pas pris le document.").arg(nom);
        return false;
    }
    const QPrinterInfo file = QPrinterInfo::printerInfo(nom);
    if (file.isNull()) {
        // In a run, what went before is told after this.
        refus_de_la_file(service_d_impression_arrêté()
                             ? QStringLiteral("Le service d'impression de l'ordinateur ne répond pas : %1 n'est pas "
                                              "imprimé.\n\nVous pouvez l'imprimer dans un fichier PDF : "
                                              "choisissez-le par « Configurer l'imprimante » du menu « Impression » "
                                              "de la fenêtre principale, ou remettez en marche le service "
                                              "d'impression.")
                                   .arg(en_suite() ? QStringLiteral("ce qui reste") : QStringLiteral("le document"))
                             : QStringLiteral("L'imprimante « %1 » n'existe plus : choisissez-en une autre").arg(nom));
        return false;
    }
    if (file.state() == QPrinter::Error && file_arrêtée_acceptée_ != nom) {
        const QString question =
            QStringLiteral("L'imprimante « %1 » est arrêtée : le document attendra dans sa file d'attente qu'elle "
                           "soit remise en marche.\n\nCliquez sur OK pour l'y envoyer, sur Annuler pour ne pas "
                           "l'imprimer.")
                .arg(nom);
        if (MsgBox(question, style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok) {
            refus_de_la_file(QStringLiteral("L'impression est annulée : l'imprimante « %1 » est arrêtée.").arg(nom),
                             true);
            return false;
        }
        file_arrêtée_acceptée_ = nom;
    }
    return true;
}

bool surface_imprimante::envoie(std::vector<page_dessinée> pages)
{
    if (pages.empty())
        return true;
    // What was typed or clicked while the document was laid out, then while
    // it went, starts nothing, nor answers a box about it (a second Enter on
    // a print button); a run is done with once it ends.
    const auto écarte_la_saisie = [this] {
        if (!en_suite() && fin_de_l_impression)
            fin_de_l_impression();
    };
    écarte_la_saisie();
    if (!file_disponible())
        return false;
    imprimante_.setDocName(nom_en_suite());
    const orientation_le_temps_du_travail sens(imprimante_, Orientation());
    // A PDF is written beside its file and takes its place once whole: a
    // file cut short (a full disk) never lies under the name chosen.
    const bool pdf = imprime_dans_un_fichier(imprimante_);
    const QString fichier = pdf ? imprimante_.outputFileName() : QString();
    const QString provisoire = fichier_provisoire(fichier);
    QString pas_en_place;  // why a whole PDF did not take its file's place
    const auto écrit = [&](bool fait) {
        if (provisoire.isEmpty())
            return fait;
        imprimante_.setOutputFileName(fichier);
        if (fait && pdf_entier(provisoire) && (pas_en_place = met_en_place(provisoire, fichier)).isEmpty())
            return true;
        QFile::remove(provisoire);
        return false;
    };
    if (!provisoire.isEmpty())
        imprimante_.setOutputFileName(provisoire);
    QPainter peintre;
    const bool commencé = peintre.begin(&imprimante_);
    if (commencé) {
        const double unités_par_twip = imprimante_.resolution() / twips_par_pouce;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            if (n > 0)
                imprimante_.newPage();
            for (const élément_page& é : pages[n])
                dessine_élément(peintre, é, unités_par_twip);
        }
    }
    const bool fini = commencé && peintre.end();
    écarte_la_saisie();
    if (!commencé) {
        écrit(false);
        rétablit_imprimante(imprimante_);
        if (pdf)
            erreur_ = description_erreur_fichier(fichier, true);
        oublie_le_fichier_refusé(imprimante_);
        if (pdf)
            MsgBox(erreur_, style_boîte::critique);
        else if (imprimante_.printerName().isEmpty())
            MsgBox(erreur_ = QStringLiteral("Aucune imprimante n'est installée."), style_boîte::critique);
        else
            refus_de_la_file(refus_imprimante(imprimante_.printerName(), refus_cups()));
        return false;
    }
    const QString refus = pdf ? QString() : refus_cups();
    if (pdf && (!écrit(fini) || !pdf_entier(fichier))) {
        // A fresh writer for the next document: nothing of this one's is kept.
        rétablit_imprimante(imprimante_, true);
        erreur_ = !pas_en_place.isEmpty() ? pas_en_place
                  : fini ? QStringLiteral("Le fichier PDF « %1 » n'a pas pu être écrit en entier (disque plein ?) : "
                                          "le document n'y est pas enregistré.")
                               .arg(QDir::toNativeSeparators(fichier))
                         : description_erreur_fichier(fichier, true);
        oublie_le_fichier_refusé(imprimante_);
        MsgBox(erreur_, style_boîte::critique);
        return false;
    }
    if (!fini || !refus.isEmpty()) {
        rétablit_imprimante(imprimante_);
        refus_de_la_file(refus_imprimante(imprimante_.printerName(), refus));
        return false;
    }
    // A document written to the file the volunteer chose: he is told where,
    // and the next one asks for its own file rather than replace this one.
    // A stopped one says so, wherever it went.
    if (!interruption_.isEmpty())
        dit_interruption(QStringLiteral("est ") + destination());
    else if (est_le_fichier_choisi(imprimante_))
        MsgBox(QStringLiteral("Le document est %1.").arg(destination()), style_boîte::information);
    if (est_le_fichier_choisi(imprimante_))
        oublie_le_fichier(imprimante_);
    return true;
}

void surface_imprimante::annule_document()
{
    pages_.clear();
    dit_interruption(QStringLiteral("est annulé : rien n'est imprimé"));
}

// The common dialog's printer set-up lives with the printer it sets.
bool dialogue_commun::ShowPrinter() { return règle_imprimante(imprimante()); }

bool configure_imprimante() { return dialogue1().ShowPrinter(); }

bool configure_imprimante(QPageLayout::Orientation& sens, const QString& document)
{
    return règle_imprimante_de_la_fenêtre(imprimante(), sens, document);
}
