/*
 * Lets tests print through a private CUPS server whose folder is named in a file under
 * TROVANE_CUPS_PRIVE. CUPS command-line programs run with CUPS_SERVER pointed at its socket, and
 * the CUPS library in this process is pointed there too. file_cups creates a queue through a shell
 * script, reads back its output through ps2pdf, and removes the queue on destruction. The last
 * helpers steer Qt's print dialog from timers, and compute the printable areas that the queues'
 * PPDs declare.
 */
#include "support/cups_essai.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QElapsedTimer>
#include <dlfcn.h>
#include <functional>

namespace {

// The server's own folder, in /tmp: build/cups/serveur names it while it runs.
QString dossier_cups()
{
    QFile fiche(QStringLiteral(TROVANE_CUPS_PRIVE "/serveur"));
    // No file means no running server; the empty result is what cups_prive checks first.
    if (!fiche.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(fiche.readAll()).trimmed();
}
QString prise_cups() { return dossier_cups() + QStringLiteral("/cups.sock"); }

QString programme_cups(const QString& nom)
{
    QString chemin = QStandardPaths::findExecutable(nom);
    // Administration programs such as lpadmin usually live in /usr/sbin or /sbin, which PATH may
    // lack.
    if (chemin.isEmpty())
        chemin = QStandardPaths::findExecutable(nom, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return chemin;
}

}  // namespace

QString commande_cups(const QString& programme, const QStringList& arguments, int* statut)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CUPS_SERVER is set only in the child's environment, so the program reaches the private
    // socket whatever this process has set.
    env.insert(QStringLiteral("CUPS_SERVER"), prise_cups());
    p.setProcessEnvironment(env);
    const QString chemin = programme_cups(programme);
    if (chemin.isEmpty()) {
        if (statut)
            *statut = -1;
        return {};
    }
    p.start(chemin, arguments);
    // Waits at most 60 s. The status is -1 when the program is not found or does not exit
    // normally; only standard output is returned.
    p.waitForFinished(60000);
    if (statut)
        *statut = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

namespace {

// The CUPS library's server for this process from now on.
void serveur_cups(const QString& prise)
{
    // Without RTLD_NOLOAD the library is loaded if it is not loaded yet, and cupsSetServer then
    // sets the server for the whole process. dlclose only drops this reference.
    if (void* cups = dlopen("libcups.so.2", RTLD_LAZY)) {
        using choix_t = void (*)(const char*);
        if (const auto choix = reinterpret_cast<choix_t>(dlsym(cups, "cupsSetServer")))
            choix(prise.toLocal8Bit().constData());
        dlclose(cups);
    }
}

}  // namespace

// arrete.sock sits in the server's folder with nothing listening on it; the destructor points the
// library back at the real socket.
service_cups_arrêté::service_cups_arrêté() { serveur_cups(dossier_cups() + QStringLiteral("/arrete.sock")); }
service_cups_arrêté::~service_cups_arrêté() { serveur_cups(prise_cups()); }

bool cups_prive()
{
    // Runs once per process; every later call returns the first answer. The server counts as
    // running only when its folder is known, its socket exists, lpstat is found, and lpstat -r
    // exits with 0.
    static const bool en_marche = [] {
        if (dossier_cups().isEmpty() || !QFileInfo::exists(prise_cups()) || programme_cups(QStringLiteral("lpstat")).isEmpty())
            return false;
        int statut = -1;
        commande_cups(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &statut);
        if (statut != 0)
            return false;
        // The program's printer and Qt find the server here; never the
        // system's default one. The CUPS library keeps the server it was
        // first given: if Qt has loaded it already (the program's printer
        // made before), it is told too.
        qputenv("CUPS_SERVER", prise_cups().toLocal8Bit());
        // RTLD_NOLOAD returns the library only if it is already loaded, so it is told the server
        // without being loaded here.
        if (void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
            using choix_t = void (*)(const char*);
            if (const auto choix = reinterpret_cast<choix_t>(dlsym(cups, "cupsSetServer")))
                choix(prise_cups().toLocal8Bit().constData());
            dlclose(cups);
        }
        return true;
    }();
    return en_marche;
}

QRectF zone_imprimable_file(const QSizeF& page, modèle_file modèle)
{
    // *ImageableArea of the PPD: llx lly urx ury, from the bottom-left corner.
    const bool lettre = qAbs(page.width() - 612) < 2 || qAbs(page.height() - 612) < 2;
    const bool laser = modèle == modèle_file::laser, côtés = modèle == modèle_file::côtés_larges;
    const bool marges = modèle == modèle_file::marges_larges || côtés;
    const double llx = laser ? 14 : côtés ? 60 : 18, lly = laser ? 50 : marges ? 72 : 36;
    const double urx = (lettre ? (laser ? 587 : 594) : (laser ? 570 : 577)) - (côtés ? 42 : 0);
    const double hauteur = lettre ? 792 : 842;
    const double ury = hauteur - (laser ? 42 : marges ? 72 : 36);
    // Converts the PPD's bottom-left coordinates to top-left ones. A4 laser: llx 14, lly 50, urx
    // 570, ury 842 - 42 = 800, giving (14, 42, 556, 750), with a right margin of 595 - 570 = 25.
    const QRectF portrait(llx, hauteur - ury, urx - llx, ury - lly);
    if (page.width() <= page.height())
        return portrait;
    // Landscape: the portrait sheet turned a quarter; each side keeps the
    // larger of the two margins it may come from.
    const double largeur = lettre ? 612 : 595;
    const double marge_x = std::max(portrait.top(), hauteur - portrait.bottom());
    const double marge_y = std::max(portrait.left(), largeur - portrait.right());
    // Example, A4 laser landscape 842 x 595: marge_x = max(42, 842 - 792) = 50 and marge_y =
    // max(14, 595 - 570) = 25, giving (50, 25, 742, 545).
    return {marge_x, marge_y, page.width() - 2 * marge_x, page.height() - 2 * marge_y};
}

QRectF zone_imprimable_jet(const QSizeF& page) { return zone_imprimable_file(page, modèle_file::jet); }

file_cups::file_cups(const QString& base, const QString& papier, modèle_file modèle) : modèle_(modèle)
{
    // The process id in the name keeps queues of tests run in separate processes apart.
    nom = QStringLiteral("trovane_%1_%2").arg(base).arg(QCoreApplication::applicationPid());
    sortie = dossier_cups() + QStringLiteral("/sorties/") + nom + QStringLiteral(".ps");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), prise_cups());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("sh"), {QStringLiteral(TROVANE_CUPS_SCRIPT), QStringLiteral("file"),
                                   QStringLiteral(TROVANE_CUPS_PRIVE), nom, sortie, papier,
                                   modèle == modèle_file::laser           ? QStringLiteral("laser")
                                   : modèle == modèle_file::marges_larges ? QStringLiteral("marges")
                                   : modèle == modèle_file::côtés_larges  ? QStringLiteral("cotes")
                                                                          : QStringLiteral("jet")});
    p.waitForFinished(60000);
    // The queue counts as ready only when the script exits normally with code 0.
    prête_ = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

file_cups::~file_cups()
{
    // supprime has already removed the queue when supprimée_ is set. The queue itself is removed
    // even when TROVANE_CUPS_GARDE keeps the files.
    if (!supprimée_)
        commande_cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), nom});
    // TROVANE_CUPS_GARDE=1 keeps what the queue printed, to look at it.
    if (qEnvironmentVariableIntValue("TROVANE_CUPS_GARDE") == 1)
        return;
    QFile::remove(sortie);
    QFile::remove(sortie + QStringLiteral(".pdf"));
    QFile::remove(dossier_cups() + QLatin1Char('/') + nom + QStringLiteral(".ppd"));
}

bool file_cups::attend_fin(int ms) const
{
    QElapsedTimer montre;
    montre.start();
    // Polls lpstat every 100 ms; empty output, meaning no job left on this queue, ends the wait
    // early.
    while (montre.elapsed() < ms) {
        if (commande_cups(QStringLiteral("lpstat"), {QStringLiteral("-o"), nom}).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QStringList file_cups::titres() const
{
    // Each job's line: "queue user id [date] total pages - host title - -".
    QFile journal(dossier_cups() + QStringLiteral("/journaux/page_log"));
    QStringList titres;
    if (!journal.open(QIODevice::ReadOnly))
        return titres;
    // Group 1 is the queue, and group 2 the title between the host and the last two fields, so
    // titles with spaces are kept whole. Lines of other queues, or lines that do not match, are
    // skipped.
    static const QRegularExpression ligne(QStringLiteral(R"(^(\S+) \S+ \d+ \[[^\]]*\] \S+ \S+ \S+ \S+ (.*) \S+ \S+$)"));
    for (const QString& l : QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = ligne.match(l);
        if (m.hasMatch() && m.captured(1) == nom)
            titres << m.captured(2);
    }
    return titres;
}

QString file_cups::pdf() const
{
    // A missing file also has size 0, so no output and an empty output both give an empty result.
    if (QFileInfo(sortie).size() == 0)
        return {};
    const QString chemin = sortie + QStringLiteral(".pdf");
    // The old PDF is removed first, so a failed ps2pdf cannot leave a stale file to be returned.
    QFile::remove(chemin);
    QProcess p;
    // The pages as the queue made them: none turned after its text.
    p.start(QStringLiteral("ps2pdf"), {QStringLiteral("-dAutoRotatePages=/None"), sortie, chemin});
    p.waitForFinished(60000);
    return QFileInfo::exists(chemin) ? chemin : QString();
}

std::optional<std::vector<mot_pdf>> file_cups::mots() const
{
    const QString chemin = pdf();
    // nullopt means there is no PDF at all, which is distinct from a PDF that holds no words.
    if (chemin.isEmpty())
        return std::nullopt;
    return mots_pdf(chemin);
}

std::vector<page_cups> file_cups::pages() const
{
    std::vector<page_cups> pages;
    const QString chemin = pdf();
    if (chemin.isEmpty())
        return pages;
    // As the sheet went through the printer: a landscape page is told below.
    for (const QSizeF& t : tailles_pages_pdf(chemin, false).value_or(std::vector<QSizeF>{}))
        pages.push_back({t});
    // Words of three letters or more: those standing up are turned.
    std::vector<int> debout(pages.size()), couchés(pages.size());
    // Short words and words on pages out of range are ignored. A page is landscape only when more
    // counted words stand up than lie down. For example, 5 upright and 2 lying gives landscape,
    // while a tie or no words gives portrait.
    for (const mot_pdf& m : mots_pdf(chemin).value_or(std::vector<mot_pdf>{}))
        if (m.texte.size() >= 3 && m.page >= 0 && static_cast<std::size_t>(m.page) < pages.size())
            ++(m.cadre.height() > m.cadre.width() ? debout : couchés)[static_cast<std::size_t>(m.page)];
    for (std::size_t p = 0; p < pages.size(); ++p)
        pages[p].paysage = debout[p] > couchés[p];
    return pages;
}

// cupsdisable stops the queue from printing; jobs sent afterwards wait in it.
void file_cups::arrête() const { commande_cups(QStringLiteral("cupsdisable"), {nom}); }

void file_cups::supprime()
{
    commande_cups(QStringLiteral("lpadmin"), {QStringLiteral("-x"), nom});
    // The flag keeps the destructor from running lpadmin -x a second time.
    supprimée_ = true;
}

void vers_file(QPrinter& imprimante, const QString& nom)
{
    // Clearing the output file name and restoring the native format undoes an earlier PDF setting,
    // so the job really goes to the queue.
    imprimante.setOutputFileName(QString());
    imprimante.setOutputFormat(QPrinter::NativeFormat);
    imprimante.setPrinterName(nom);
    // The page size is the queue's default, as its PPD declares it.
    imprimante.setPageSize(QPrinterInfo::printerInfo(nom).defaultPageSize());
}

QRectF en_paysage(const QRectF& cadre, const QSizeF& feuille)
{
    // Example on A4 (595 x 842): a word box on the sheet at (100, 200), 10 wide and 50 tall, has
    // bottom 250. It becomes (842 - 250, 100, 50, 10) = (592, 100, 50, 10) on the landscape page.
    return {feuille.height() - cadre.bottom(), cadre.left(), cadre.height(), cadre.width()};
}

namespace {

// Acts on the next modal dialog of class `classe` once it is up.
void au_prochain_dialogue(const char* classe, std::function<void(QDialog&)> action, int essais = 200)
{
    // Retries every 10 ms, up to essais more times (about two seconds by default), then gives up
    // without a word. The class name must match exactly, so a subclass of the dialog is not taken.
    QTimer::singleShot(10, [=] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d->isVisible() && qstrcmp(d->metaObject()->className(), classe) == 0)
            action(*d);
        else if (essais > 0)
            au_prochain_dialogue(classe, action, essais - 1);
    });
}

}  // namespace

void choisit_dans_le_dialogue(const QString& file, const QString& papier, bool choisir)
{
    au_prochain_dialogue("QPrintDialog", [=](QDialog& d) {
        auto* files = d.findChild<QComboBox*>(QStringLiteral("printers"));
        // Only the last name of an "a|b" list is checked for presence before the names are picked
        // in turn.
        if (!files || files->findText(file.section(QLatin1Char('|'), -1)) < 0) {
            ADD_FAILURE() << "queue not in the printer set-up's list: " << file.toStdString();
            d.reject();
            return;
        }
        for (const QString& une : file.split(QLatin1Char('|')))  // picked one after another
            files->setCurrentIndex(files->findText(une));
        if (!papier.isEmpty()) {
            // The properties handler is armed before the click, because the click opens the
            // properties dialog modally and blocks until it closes. The handler's timer fires
            // inside that dialog's own event loop.
            au_prochain_dialogue("QPrintPropertiesDialog", [papier](QDialog& propriétés) {
                auto* tailles = propriétés.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                if (tailles)
                    tailles->setCurrentIndex(tailles->findText(papier));
                propriétés.accept();
            });
            if (auto* bouton = d.findChild<QPushButton*>(QStringLiteral("properties")))
                bouton->click();
        }
        if (choisir)
            d.accept();
        else
            d.reject();
    });
}
