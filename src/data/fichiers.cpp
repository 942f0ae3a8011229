/*
 * Low-level file work for the data files: writing a file whole or not at all through a temporary
 * file, reading, copying, deleting, probing a folder for write access, turning errno values and
 * file states into French messages, and finding stored file names again. Every call here that
 * creates, writes, syncs, closes, links, renames or removes a file goes through the table
 * `appels`, which starts as the system's calls and can be swapped by installe_appels_fichiers. A
 * write makes a temporary file in the target's folder, writes and syncs it, names it if it has no
 * name, renames it over the target and then syncs the folder. Temporary files left by a run killed
 * during a write are found by their name pattern and removed before the next write of that target,
 * or by efface_restes_d_écriture for the whole folder.
 */
#include "data/fichiers.h"

#include "data/dossiers.h"
#include "data/modele.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ::open takes a variadic mode argument, so it is wrapped in a lambda to give it a fixed
// three-argument signature like the other entries.
const appels_fichiers système = {
    [](const char* chemin, int options, mode_t droits) { return ::open(chemin, options, droits); },
    ::write,
    ::fdatasync,
    ::close,
    ::linkat,
    ::rename,
    ::unlink,
    ::fsync,
};
const appels_fichiers* appels = &système;

QString nom_affiché(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

}  // namespace

const appels_fichiers& appels_système() { return système; }
const appels_fichiers& appels_en_usage() { return *appels; }
// A null pointer puts the system calls back, so appels is never null.
void installe_appels_fichiers(const appels_fichiers* a) { appels = a ? a : &système; }

// The message is built from what the path looks like now, not from an error code: for a write, a
// missing folder is named before lack of rights, and an unwritable folder or an existing
// unwritable file counts as refused access; anything else is a generic read or write error.
QString description_erreur_fichier(const QString& chemin, bool écriture)
{
    const QFileInfo info(chemin);
    const QString nom = nom_affiché(chemin);
    if (!écriture) {
        if (!info.exists())
            return QStringLiteral("Fichier introuvable (%1)").arg(nom);
        if (info.isDir())
            return QStringLiteral("%1 est un dossier, pas un fichier").arg(nom);
        if (!info.isReadable())
            return QStringLiteral("Accès refusé en lecture (%1)").arg(nom);
        return QStringLiteral("Erreur de lecture (%1)").arg(nom);
    }
    if (info.isDir())
        return QStringLiteral("%1 est un dossier, pas un fichier").arg(nom);
    const QFileInfo dossier(info.absolutePath());
    if (!dossier.exists())
        return QStringLiteral("Dossier introuvable (%1)").arg(nom_affiché(info.absolutePath()));
    if (!dossier.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("Accès refusé en écriture (%1)").arg(nom);
    return QStringLiteral("Erreur d'écriture (%1)").arg(nom);
}

// ENOENT and ENOTDIR name the folder rather than the file, since a creating open fails so when a
// folder on the path is missing; unknown codes show their number and the system's text.
QString description_erreur_système(int code, const QString& chemin)
{
    const QString nom = nom_affiché(chemin);
    switch (code) {
    case EISDIR: return QStringLiteral("%1 est un dossier, pas un fichier").arg(nom);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Dossier introuvable (%1)").arg(nom_affiché(QFileInfo(chemin).absolutePath()));
    case ENOSPC: return QStringLiteral("Le disque est plein (%1)").arg(nom);
    case EDQUOT: return QStringLiteral("Le quota d'espace disque est dépassé (%1)").arg(nom);
    case EFBIG: return QStringLiteral("Le fichier dépasse la taille permise (%1)").arg(nom);
    case EIO: return QStringLiteral("Erreur d'entrée-sortie du disque (%1)").arg(nom);
    case EACCES:
    case EPERM: return QStringLiteral("Accès refusé en écriture (%1)").arg(nom);
    case EROFS: return QStringLiteral("Le disque n'accepte que la lecture (%1)").arg(nom);
    case ENAMETOOLONG: return QStringLiteral("Nom de fichier trop long (%1)").arg(nom);
    case EMFILE:
    case ENFILE: return QStringLiteral("Trop de fichiers ouverts (%1)").arg(nom);
    default:
        return QStringLiteral("Erreur d'écriture n° %1, %2 (%3)")
            .arg(code)
            .arg(QString::fromLocal8Bit(std::strerror(code)), nom);
    }
}

namespace {

// The end of a temporary file's name: at most seven base-36 digits. The
// restore point is written by a thread of its own while the main thread
// saves: each thread draws from its own generator.
QByteArray suite_au_hasard()
{
    thread_local std::mt19937 hasard(std::random_device{}());
    // Letters come out lowercase; the largest 32-bit value, 4294967295, is "1z141z3", so the
    // suffix never exceeds the seven characters that efface_restes_de accepts.
    return QByteArray::number(static_cast<quint32>(hasard()), 36);
}

// Removes from dossier the temporary files that writes killed half-way left
// (".name.~" and up to seven base-36 digits): those of the file cible only,
// or of any file when cible is empty. No one else makes such names.
void efface_restes_de(const QString& chemin_dossier, const QByteArray& cible)
{
    const QDir dossier(chemin_dossier);
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray n = QFile::encodeName(nom);
        // With cible "donnees.sel", ".donnees.sel.~k3f9" has its last ".~" at 12 and n.mid(1, 11)
        // is "donnees.sel", so it matches; tilde < 2 rejects names with nothing between the
        // leading dot and ".~".
        const qsizetype tilde = n.lastIndexOf(".~");
        if (!n.startsWith('.') || tilde < 2 || (!cible.isEmpty() && n.mid(1, tilde - 1) != cible))
            continue;
        const QByteArray suite = n.mid(tilde + 2);
        // The suffix must be one suite_au_hasard can produce, one to seven digits or lowercase
        // letters; any other ending keeps the file.
        const bool hasard = !suite.isEmpty() && suite.size() <= 7 &&
                            std::all_of(suite.begin(), suite.end(), [](char c) {
                                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
                            });
        if (hasard)
            appels->efface(QFile::encodeName(dossier.filePath(nom)).constData());
    }
}

// One write through a temporary file. The unnamed file of O_TMPFILE leaves
// nothing behind when the program dies half-way; where the file system has no
// such files, a named one beside the target takes its place.
class écriture_sûre {
public:
    // Only references are kept: the three arguments must outlive fait(), as the locals of
    // écrit_fichier_sûr do.
    écriture_sûre(const QString& cible, const QByteArray& octets, const QString& modèle_droits)
        : cible_(cible), octets_(octets), modèle_droits_(modèle_droits)
    {
    }

    bool fait()
    {
        const QFileInfo info(cible_);
        if (info.isDir())
            return échec(EISDIR);
        const QByteArray cible = QFile::encodeName(cible_);
        dossier_ = QFile::encodeName(info.absolutePath());
        // For a new file the mode given to open is 0666, which the umask then reduces; an existing
        // target's mode bits replace it.
        droits_ = 0666;
        struct stat actuel {};
        const bool existe = ::stat(cible.constData(), &actuel) == 0;
        if (existe)
            droits_ = actuel.st_mode & 07777;
        // A copy of a data file is as private as the file it comes from (and
        // no program, whatever a disk without rights shows of that file).
        struct stat modèle {};
        const bool d_après_modèle =
            !modèle_droits_.isEmpty() && ::stat(QFile::encodeName(modèle_droits_).constData(), &modèle) == 0;
        if (d_après_modèle)
            droits_ = modèle.st_mode & 0666;

        efface_restes();
        if (!crée_temporaire())
            return false;
        // fchmod is needed because the mode passed to open is cut by the umask; a new target
        // without a model keeps that cut.
        if (existe || d_après_modèle)
            ::fchmod(fd_, droits_);  // the replacement keeps the former file's rights, or the model's
        if (!écrit_tout())
            return false;
        // EINVAL is returned for files that do not support syncing, and the write goes on then.
        if (appels->synchronise(fd_) != 0 && errno != EINVAL)
            return échec(errno);
        // rename needs a name, so an unnamed file is linked into the folder first; from then on
        // the destructor removes that name if a later step fails.
        if (sans_nom_ && !nomme_temporaire())
            return false;
        const int fd = fd_;
        // fd_ is cleared before close so the destructor never closes this descriptor a second
        // time, even when close fails.
        fd_ = -1;
        if (appels->ferme(fd) != 0)
            return échec(errno);
        // The rename replaces the target in one step: readers see the former file or the new one,
        // never a partial one.
        if (appels->renomme(temporaire_.constData(), cible.constData()) != 0)
            return échec(errno);
        // Cleared so the destructor does not unlink what is now the target.
        temporaire_.clear();
        // The new name on the disk too, or a power cut could bring the former
        // file back after the save was said done.
        const int d = appels->ouvre(dossier_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (d < 0)
            return échec(errno);
        int code = 0;
        // The first error is kept: a close error is reported only when the folder's sync
        // succeeded.
        if (appels->synchronise_dossier(d) != 0 && errno != EINVAL)
            code = errno;
        if (appels->ferme(d) != 0 && code == 0)
            code = errno;
        if (code != 0)
            return échec(code);
        return true;
    }

    // Every failing step returns with fd_ or temporaire_ still set: closing drops an unnamed file
    // and a named one is removed, so the target stays as it was.
    ~écriture_sûre()
    {
        if (fd_ >= 0)
            appels->ferme(fd_);
        if (!temporaire_.isEmpty())
            appels->efface(temporaire_.constData());
    }

    // erreur holds the message of the failing step; remis counts the bytes written, whether the
    // write succeeded or not.
    QString erreur;
    qsizetype remis = 0;

private:
    bool échec(int code)
    {
        erreur = description_erreur_système(code, cible_);
        return false;
    }

    static bool fichiers_sans_nom()
    {
        // Checked once per process: an unnamed file is named later through /proc/self/fd/N, so
        // without that folder O_TMPFILE is not tried.
        static const bool possible = ::access("/proc/self/fd", F_OK) == 0;
        return possible;
    }

    QByteArray nom_temporaire() const
    {
        return dossier_ + "/." + QFile::encodeName(QFileInfo(cible_).fileName()) + ".~" + suite_au_hasard();
    }

    // Temporary files of this target that a program killed half-way through
    // a write left behind.
    void efface_restes() const
    {
        efface_restes_de(QFile::decodeName(dossier_), QFile::encodeName(QFileInfo(cible_).fileName()));
    }

    bool crée_temporaire()
    {
        if (fichiers_sans_nom()) {
            // O_TMPFILE is given the folder, not a file name, and makes a file that no folder
            // lists.
            fd_ = appels->ouvre(dossier_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, droits_);
            if (fd_ >= 0) {
                sans_nom_ = true;
                return true;
            }
            // These errors mean the system or file system cannot make unnamed files, so a named
            // one is tried; any other error ends the write.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return échec(errno);
        }
        for (int essai = 0; essai < 100; ++essai) {
            const QByteArray nom = nom_temporaire();
            // O_EXCL makes creation fail on an existing name instead of opening someone else's
            // file; after 100 names taken the write fails with EEXIST.
            fd_ = appels->ouvre(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, droits_);
            if (fd_ >= 0) {
                temporaire_ = nom;
                return true;
            }
            if (errno != EEXIST)
                return échec(errno);
        }
        return échec(EEXIST);
    }

    bool nomme_temporaire()
    {
        const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int essai = 0; essai < 100; ++essai) {
            const QByteArray nom = nom_temporaire();
            // AT_SYMLINK_FOLLOW makes linkat link the open file that the /proc entry points to,
            // not the entry itself.
            if (appels->lie(AT_FDCWD, source.constData(), AT_FDCWD, nom.constData(), AT_SYMLINK_FOLLOW) == 0) {
                temporaire_ = nom;
                return true;
            }
            if (errno != EEXIST)
                return échec(errno);
        }
        return échec(EEXIST);
    }

    bool écrit_tout()
    {
        const char* p = octets_.constData();
        const qsizetype taille = octets_.size();
        while (remis < taille) {
            // Chunks of at most 1 MiB: 2.5 MiB go out as 1 MiB, 1 MiB, then 0.5 MiB, and a short
            // write only moves remis on.
            const size_t morceau = static_cast<size_t>(std::min<qsizetype>(taille - remis, 1 << 20));
            const ssize_t n = appels->écrit(fd_, p + remis, morceau);
            if (n < 0 && errno == EINTR)
                continue;
            // A write of zero bytes would loop forever, so it is told as a full disk.
            if (n <= 0)
                return échec(n < 0 ? errno : ENOSPC);
            remis += n;
        }
        return true;
    }

    const QString& cible_;
    const QByteArray& octets_;
    const QString& modèle_droits_;
    QByteArray dossier_;
    QByteArray temporaire_;  // named temporary file still to remove
    mode_t droits_ = 0666;
    int fd_ = -1;
    // Set when fd_ is an O_TMPFILE file, which must be linked to a name before the rename.
    bool sans_nom_ = false;
};

}  // namespace

// erreur is set only on failure; octets_remis may be null, and otherwise receives the byte count
// even after a failure.
bool écrit_fichier_sûr(const QString& chemin, const QByteArray& octets, QString& erreur, qsizetype* octets_remis,
                       const QString& modèle_droits)
{
    // Links are followed to the end of their chain: the file they lead to is
    // the one the user keeps, and they stay links.
    QString cible = chemin;
    if (QFileInfo(chemin).isSymLink()) {
        cible = QFileInfo(chemin).canonicalFilePath();
        // canonicalFilePath is empty when the chain ends at a missing file; the links are then
        // followed one by one, at most 40, so a loop of links ends.
        if (cible.isEmpty()) {
            // A chain leading to no file yet: followed link by link.
            cible = chemin;
            for (int niveau = 0; niveau < 40 && QFileInfo(cible).isSymLink(); ++niveau)
                cible = QFileInfo(cible).symLinkTarget();
        }
    }
    écriture_sûre é(cible, octets, modèle_droits);
    const bool écrit = é.fait();
    if (!écrit)
        erreur = é.erreur;
    if (octets_remis)
        *octets_remis = é.remis;
    return écrit;
}

void efface_restes_d_écriture(const QString& dossier) { efface_restes_de(dossier, {}); }

bool dossier_accepte_écriture(const QString& dossier)
{
    // Through the calls of every write, so that a disk refusing them is seen
    // here first.
    const QByteArray début = QFile::encodeName(QDir(dossier).filePath(QStringLiteral("trovane_essai_")));
    for (int essai = 0; essai < 100; ++essai) {
        const QByteArray nom = début + suite_au_hasard();
        // The probe file, made with mode 0600, is removed at once; true on the first name created,
        // false on any other error or after 100 names taken.
        const int fd = appels->ouvre(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            appels->ferme(fd);
            appels->efface(nom.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::optional<QByteArray> lit_fichier(const QString& chemin, QString& erreur)
{
    QFile f(chemin);
    // Folders and missing paths fail before open; an empty file is read as an empty array, not a
    // failure.
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly)) {
        erreur = description_erreur_fichier(chemin, false);
        return std::nullopt;
    }
    QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        erreur = description_erreur_fichier(chemin, false);
        return std::nullopt;
    }
    return octets;
}

bool copie_fichier_sûre(const QString& source, const QString& cible, QString& erreur)
{
    // When mêmes_chemins holds, nothing is read or written and the copy counts as done.
    if (mêmes_chemins(source, cible))
        return true;
    const auto octets = lit_fichier(source, erreur);
    // The source is the rights model, so the copy gets the source's read and write bits.
    return octets && écrit_fichier_sûr(cible, *octets, erreur, nullptr, source);
}

bool efface_fichier(const QString& chemin, QString& erreur)
{
    // ENOENT counts as success, the file being gone already; errno is saved at once because
    // building the message may change it.
    if (appels->efface(QFile::encodeName(chemin).constData()) == 0 || errno == ENOENT)
        return true;
    const int code = errno;
    QString cause;
    switch (code) {
    case EACCES:
    case EPERM: cause = QStringLiteral("Accès refusé"); break;
    case EROFS: cause = QStringLiteral("Le disque n'accepte que la lecture"); break;
    case EBUSY: cause = QStringLiteral("Fichier en cours d'utilisation"); break;
    case EISDIR: cause = QStringLiteral("C'est un dossier"); break;
    case EIO: cause = QStringLiteral("Erreur d'entrée-sortie du disque"); break;
    default: cause = QStringLiteral("Erreur n° %1, %2").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
    }
    erreur = QStringLiteral("%1 : %2 n'a pas pu être supprimé").arg(cause, nom_affiché(chemin));
    return false;
}

// The exact name is tried first; otherwise the first file in the folder's listing, hidden ones
// included, whose name matches ignoring case; empty when none.
QString trouve_sans_casse(const QString& dossier, const QString& nom)
{
    const QDir d(dossier);
    if (d.exists(nom))
        return d.filePath(nom);
    const QStringList fichiers = d.entryList(QDir::Files | QDir::Hidden);
    for (const QString& f : fichiers)
        if (f.compare(nom, Qt::CaseInsensitive) == 0)
            return d.filePath(f);
    return {};
}

QString dossier_images_du_programme()
{
    const QString nom = données.dossier_images.trimmed();
    // Empty when the setting is blank; backslashes become slashes before the name is placed in the
    // program's folder.
    return nom.isEmpty() ? QString()
                         : dans_dossier_programme(QString(nom).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QString trouve_fichier_stocké(const QString& stocké)
{
    // The data file may come from another association: what it names is
    // looked for inside P only, never followed anywhere else.
    const QString nom = stocké.trimmed();
    if (nom.isEmpty())
        return {};
    const QString barres = QString(nom).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name is tried as stored and with slashes; a candidate counts only when
    // dans_dossier_programme gives a non-empty path to a regular file.
    for (const QString& essai : {nom, barres}) {
        const QString dedans = dans_dossier_programme(essai);
        if (!dedans.isEmpty() && QFileInfo(dedans).isFile())
            return dedans;
    }
    // Otherwise only the last component is kept: "C:\Photos\Dupont.JPG" gives "Dupont.JPG", which
    // may then be found as "dupont.jpg"; an empty name from a trailing slash, "." and ".." are
    // refused so no folder is returned.
    const QString fichier = barres.section(QLatin1Char('/'), -1);
    if (fichier.isEmpty() || fichier == QLatin1String(".") || fichier == QLatin1String(".."))
        return {};
    // Searched in this order, a blank image setting being skipped; the first regular file found
    // wins.
    const QString dossiers[] = {chemin_programme(QStringLiteral("images")), chemin_programme(QStringLiteral("photos")),
                                dossier_images_du_programme(), dossier_programme()};
    for (const QString& dossier : dossiers) {
        if (dossier.isEmpty())
            continue;
        const QString trouvé = trouve_sans_casse(dossier, fichier);
        if (!trouvé.isEmpty() && QFileInfo(trouvé).isFile())
            return trouvé;
    }
    return {};
}
