#include "data/verrou.h"

#include "data/dossiers.h"
#include "data/fichiers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool processus_vivant(qint64 pid)
{
    // Another account's process cannot be signalled, but it is there.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

QString texte_erreur(int code)
{
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case EROFS: return QStringLiteral("le disque n'accepte que la lecture");
    case EBUSY: return QStringLiteral("le fichier est occupé");
    default: return QString::fromLocal8Bit(std::strerror(code));
    }
}

// Another process holds the file's system lock: a run making its lock (it
// holds it from before it writes its name in it), or a run whose process
// this one cannot see (started in a sandbox with its own process numbers).
bool tenu_par_un_autre(const QString& fichier)
{
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenu = ::flock(fd, LOCK_SH | LOCK_NB) == -1 && errno == EWOULDBLOCK;
    ::close(fd);
    return tenu;
}

// The account that owns the lock, which can delete it where this one
// cannot: noted in v and told after a reason.
QString propriétaire(verrou_dossier& v)
{
    v.propriétaire = QFileInfo(v.fichier).owner();
    return v.propriétaire.isEmpty() ? QString() : QStringLiteral(" : il appartient au compte « %1 »").arg(v.propriétaire);
}

// Why no lock can be written in the folder: the error of a trial write of a
// lock's size beside it (0 when that one goes through).
int essai_écriture(const QString& fichier)
{
    const QByteArray essai = QFile::encodeName(fichier + QStringLiteral(".essai"));
    const int fd = ::open(essai.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const QByteArray octets(256, 'x');
    const ssize_t écrit = ::write(fd, octets.constData(), static_cast<size_t>(octets.size()));
    const int code = écrit < 0 ? errno : (écrit < octets.size() ? ENOSPC : 0);
    ::close(fd);
    ::unlink(essai.constData());
    return code;
}

// The lock is there and not taken: who holds it, or whether it may be taken
// over (then it is removed and refus stays aucun).
void juge_verrou_tenu(verrou_dossier& v)
{
    qint64 pid = 0;
    QString hôte, appli;
    if (v.verrou->getLockInfo(&pid, &hôte, &appli)) {
        if (!hôte.isEmpty() && hôte != QSysInfo::machineHostName()) {
            v.refus = refus_verrou::ouvert_ailleurs;
            v.hôte = hôte;
            return;
        }
        if (processus_vivant(pid) || tenu_par_un_autre(v.fichier)) {
            v.refus = refus_verrou::ouvert_ici;
            return;
        }
        // Its run has ended; the file stayed because this account may not
        // write it (another account's), but the folder lets it go.
    } else {
        QFile f(v.fichier);
        if (!f.open(QIODevice::ReadOnly)) {
            if (!f.exists())
                return;  // gone meanwhile
            v.refus = refus_verrou::illisible;
            v.raison = QStringLiteral("il ne peut pas être lu (%1)").arg(texte_erreur(EACCES)) + propriétaire(v);
            return;
        }
        f.close();
        const qint64 âge = QFileInfo(v.fichier).lastModified().msecsTo(QDateTime::currentDateTime());
        if (âge < âge_verrou_illisible_ms || tenu_par_un_autre(v.fichier)) {
            v.refus = refus_verrou::illisible;
            v.raison = QStringLiteral("il ne dit pas quel Trovane l'a posé (vide ou abîmé), et il vient d'être "
                                      "écrit : un autre Trovane est peut-être en train de démarrer");
            return;
        }
    }
    if (appels_en_usage().efface(QFile::encodeName(v.fichier).constData()) != 0 && errno != ENOENT) {
        const int code = errno;
        v.refus = refus_verrou::indélébile;
        v.raison = QStringLiteral("il a été laissé par un Trovane arrêté sans être fermé et ne peut pas être "
                                  "supprimé (%1)")
                       .arg(texte_erreur(code)) +
                   propriétaire(v);
    }
}

verrou_dossier essaie(const QString& dossier, bool créer)
{
    verrou_dossier v;
    v.fichier = QDir(dossier).filePath(QString::fromLatin1(nom_fichier_verrou));
    v.verrou = std::make_unique<QLockFile>(v.fichier);
    // Held for the whole run: a lock is taken over because its run has
    // ended, never because of its age alone.
    v.verrou->setStaleLockTime(0);
    for (int tour = 0; tour < 2; ++tour) {
        if (!créer && !QFileInfo::exists(v.fichier)) {
            v.verrou.reset();
            return v;
        }
        if (v.verrou->tryLock(0))
            return v;
        if (v.verrou->error() != QLockFile::LockFailedError) {
            v.refus = refus_verrou::non_écrit;
            v.code = essai_écriture(v.fichier);
            v.verrou.reset();
            return v;
        }
        juge_verrou_tenu(v);
        if (v.refus != refus_verrou::aucun)
            break;
    }
    if (v.refus == refus_verrou::aucun)  // taken over, then taken by another run at once
        v.refus = refus_verrou::ouvert_ici;
    v.verrou.reset();
    return v;
}

}  // namespace

verrou_dossier prend_verrou(const QString& dossier) { return essaie(dossier, true); }

QString fais_supprimer_verrou(const verrou_dossier& v, const QString& objet)
{
    if (v.refus != refus_verrou::indélébile || v.propriétaire.isEmpty())
        return QStringLiteral("supprimez ") + objet;
    return QStringLiteral("demandez au compte « %1 » (ou à un administrateur de l'ordinateur) de supprimer %2")
        .arg(v.propriétaire, objet);
}

verrou_dossier examine_verrou(const QString& dossier)
{
    verrou_dossier v = essaie(dossier, false);
    v.verrou.reset();  // a lock taken for the look is let go (and removed)
    if (v.refus == refus_verrou::non_écrit)
        v.refus = refus_verrou::aucun;  // one left behind in a folder that takes no file
    return v;
}

QString autre_copie_sur(const QString& chemin)
{
    const QFileInfo f(chemin);
    const QString dossier = f.absolutePath();
    if (f.fileName() != QLatin1String(nom_fichier_défaut) || mêmes_chemins(dossier, dossier_programme()))
        return {};
    const verrou_dossier v = examine_verrou(dossier);
    const QString montré = QDir::toNativeSeparators(dossier);
    if (v.refus == refus_verrou::ouvert_ici)
        return QStringLiteral("Trovane est déjà ouvert sur le dossier %1").arg(montré);
    if (v.refus == refus_verrou::ouvert_ailleurs)
        return QStringLiteral("Trovane est déjà ouvert sur le dossier %1 depuis l'ordinateur « %2 »").arg(montré, v.hôte);
    return {};
}
