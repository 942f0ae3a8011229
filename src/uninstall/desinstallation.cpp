#include "uninstall/desinstallation.h"
#include "data/valeurs.h"
#include "data/verrou.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace désinstallation {

namespace {

std::filesystem::path chemin_système(const QString& chemin)
{
    return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

int numéro_de_errno(int e)
{
    switch (e) {
    case ENOENT: return erreur_fichier_introuvable;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return erreur_permission;
    default: return erreur_accès;
    }
}

int rend_ordinaire(const QString& chemin)
{
    struct stat s {};
    const QByteArray nom = QFile::encodeName(chemin);
    if (::lstat(nom.constData(), &s) != 0)
        return numéro_de_errno(errno);
    // A link has no attributes of its own; its target is not ours. Nor are
    // the attributes of a file that has another name, perhaps outside P:
    // deleting it needs none, and a copy it does not allow fails and is told.
    if (S_ISLNK(s.st_mode) || s.st_nlink > 1)
        return 0;
    if (::chmod(nom.constData(), (s.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0)
        return numéro_de_errno(errno);
    return 0;
}

// Through a temporary file beside the target, so that a failed copy leaves
// a file of that name whole.
int copie(const QString& source, const QString& cible)
{
    QFile entrée(source);
    if (!entrée.open(QIODevice::ReadOnly))
        return entrée.error() == QFileDevice::PermissionsError ? erreur_permission : erreur_fichier_introuvable;
    // QSaveFile writes through a link: one of that name goes first, as a
    // link, and nothing but a plain file is written over.
    struct stat s {};
    const QByteArray nom_cible = QFile::encodeName(cible);
    if (::lstat(nom_cible.constData(), &s) == 0) {
        if (S_ISLNK(s.st_mode)) {
            if (::unlink(nom_cible.constData()) != 0)
                return numéro_de_errno(errno);
        } else if (!S_ISREG(s.st_mode)) {
            return erreur_accès;
        }
    } else if (errno != ENOENT) {
        return numéro_de_errno(errno);
    }
    QSaveFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly))
        return sortie.error() == QFileDevice::PermissionsError ? erreur_permission : erreur_accès;
    while (!entrée.atEnd()) {
        const QByteArray bloc = entrée.read(1 << 16);
        if (bloc.isEmpty() && entrée.error() != QFileDevice::NoError)
            return erreur_accès;
        if (sortie.write(bloc) != bloc.size())
            return erreur_accès;
    }
    return sortie.commit() ? 0 : erreur_accès;
}

int fait(const action& a)
{
    const QByteArray nom = QFile::encodeName(a.chemin);
    switch (a.op) {
    case opération::ordinaire: return rend_ordinaire(a.chemin);
    case opération::copie: return copie(a.chemin, a.cible);
    // unlink and rmdir never follow a link: a link goes, not its target.
    case opération::supprime: return ::unlink(nom.constData()) == 0 ? 0 : numéro_de_errno(errno);
    case opération::retire_dossier: return ::rmdir(nom.constData()) == 0 ? 0 : numéro_de_errno(errno);
    case opération::refus: return erreur_accès;
    case opération::garde: return 0;
    }
    return erreur_accès;
}

QString chemin_canonique(const QString& chemin) { return QFileInfo(chemin).canonicalFilePath(); }

QSettings magasin()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Trovane"),
                     QStringLiteral("Trovane"));
}

}  // namespace

QString chemin_application()
{
    const QString env = qEnvironmentVariable("TROVANE_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString refus_dossier_système(const QString& P)
{
    const QString dossier = chemin_canonique(P);
    if (dossier.isEmpty())
        return {};
    const QString montré = QDir::toNativeSeparators(dossier);
    const QString fin = QStringLiteral(" : Trovane ne s'y désinstalle pas.") + crlf + rien_supprimé;
    if (QDir(dossier).isRoot())
        return QStringLiteral("Le dossier ") + montré + QStringLiteral(" est la racine du système") + fin;
    const QString maison = chemin_canonique(QDir::homePath());
    if (maison == dossier)
        return QStringLiteral("Le dossier ") + montré + QStringLiteral(" est votre dossier personnel") + fin;
    if (maison.startsWith(dossier + QLatin1Char('/')))
        return QStringLiteral("Le dossier ") + montré + QStringLiteral(" contient votre dossier personnel") + fin;
    return {};
}

QString refus_verrou_dossier(const QString& P)
{
    // A Trovane at work in P would write its copies, history and settings
    // back as it quits, and miss the files taken from under it.
    const verrou_dossier v = examine_verrou(P);
    const QString dossier = QDir::toNativeSeparators(P);
    const QString fichier = QDir::toNativeSeparators(v.fichier);
    const QString relance = QStringLiteral(", puis relancez la désinstallation.");
    QString refus;
    switch (v.refus) {
    case refus_verrou::aucun:
    case refus_verrou::non_écrit:
        return {};
    case refus_verrou::ouvert_ici:
        refus = QStringLiteral("Trovane est ouvert sur ce dossier (%1) : fermez-le").arg(dossier) + relance;
        break;
    case refus_verrou::ouvert_ailleurs:
        refus = QStringLiteral("Trovane est ouvert sur ce dossier (%1) depuis l'ordinateur « %2 » : fermez-le")
                    .arg(dossier, v.hôte) +
                relance + crlf +
                QStringLiteral("S'il n'y est plus ouvert (arrêté sans être fermé), supprimez d'abord le fichier %1.")
                    .arg(fichier);
        break;
    case refus_verrou::illisible:
    case refus_verrou::indélébile:
        refus = QStringLiteral("Le dossier %1 est verrouillé par le fichier %2, mais %3. Si aucun Trovane n'est "
                               "ouvert sur ce dossier, %4")
                    .arg(dossier, fichier, v.raison, fais_supprimer_verrou(v, QStringLiteral("ce fichier"))) +
                relance;
        break;
    }
    return refus + crlf + rien_supprimé;
}

QString refus_dossier(const QString& P)
{
    if (QString refus = refus_dossier_système(P); !refus.isEmpty())
        return refus;
    // The files themselves, not links to them: a link proves nothing of P.
    const auto tient = [&P](const char* nom) {
        const QFileInfo f(QDir(P).filePath(QString::fromUtf8(nom)));
        return f.isFile() && !f.isSymLink();
    };
    if (tient("trovane") || tient("trovane.sel"))
        return refus_verrou_dossier(P);
    return QStringLiteral("Le dossier ") + QDir::toNativeSeparators(P) +
           QStringLiteral(" n'est pas celui de Trovane : il ne contient ni le programme trovane ni le fichier de "
                          "données trovane.sel.") +
           crlf + rien_supprimé;
}

bool refuse_dossier(const QString& P, boîtes& b)
{
    const QString refus = refus_dossier(P);
    if (refus.isEmpty())
        return false;
    b.message(refus, style_boîte::ok + style_boîte::exclamation);
    return true;
}

QStringList archives_de_fin_d_année(const QString& P)
{
    QStringList noms = QDir(QDir(P).filePath(QStringLiteral("archives")))
                           .entryList({QStringLiteral("*.sel")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    noms.removeIf([](const QString& n) { return n.compare(QLatin1String("trovane.sel"), Qt::CaseInsensitive) == 0; });
    return noms;
}

QString question(const QString& P, const QStringList& archives)
{
    QString texte = QStringLiteral("Etes-vous sûrs de vouloir désinstaller Trovane ?");
    if (!archives.isEmpty())
        texte += crlf +
                 (archives.size() == 1
                      ? QStringLiteral("L'archive de fin d'année du dossier %1 sera supprimée : %2. Elle seule "
                                       "garde les lignes de compte des années archivées : pour la garder, copiez-la "
                                       "ailleurs avant de répondre Oui.")
                      : QStringLiteral("Les archives de fin d'année du dossier %1 seront supprimées : %2. Elles "
                                       "seules gardent les lignes de compte des années archivées : pour les garder, "
                                       "copiez-les ailleurs avant de répondre Oui."))
                     .arg(QDir::toNativeSeparators(QDir(P).filePath(QStringLiteral("archives"))),
                          archives.join(QStringLiteral(", ")));
    return texte;
}

bool accordé_sur_dossier_libre(const QString& P, boîtes& b, const QString& question, int style, int accord)
{
    return !refuse_dossier(P, b) && b.message(question, style) == accord && !refuse_dossier(P, b);
}

QStringList fichiers_de_trovane(const QString& relatif)
{
    // The data file's copies (start-up, archives, restore point, the states
    // shared with other stations) and the balances and the record of what
    // cancellations answer written beside them.
    if (relatif == QLatin1String("archives") || relatif == QStringLiteral("repère") ||
        relatif == QLatin1String("partages"))
        return {QStringLiteral("*.sel"), QStringLiteral("*.sld"), QStringLiteral("*.rep")};
    if (relatif == QLatin1String("etats"))
        return {QStringLiteral("*.eta")};
    // The help pages and pictures the first start set up.
    if (relatif == QLatin1String("Aide") || relatif.startsWith(QLatin1String("Aide/")))
        return {QStringLiteral("*.html"), QStringLiteral("*.htm"), QStringLiteral("*.gif"), QStringLiteral("*.jpg")};
    // images and photos only ever hold the user's own pictures.
    return {};
}

std::vector<échec> exécute(const std::vector<action>& actions, bool arrêt_première_erreur)
{
    std::vector<échec> échecs;
    for (const action& a : actions) {
        if (const int numéro = fait(a)) {
            échecs.push_back({a.op == opération::copie ? a.cible : a.chemin, numéro});
            if (arrêt_première_erreur)
                break;
        }
    }
    return échecs;
}

std::filesystem::file_type type_sans_suivre(const QString& chemin)
{
    std::error_code ec;
    return std::filesystem::symlink_status(chemin_système(chemin), ec).type();
}

QStringList fichiers_listés(const QString& dossier)
{
    // System takes in broken links, which are files of the folder too.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool présent(const QString& chemin)
{
    return type_sans_suivre(chemin) != std::filesystem::file_type::not_found;
}

void ajoute_dossier(std::vector<action>& plan, const QString& P, const QString& relatif,
                    const std::vector<opération>& traitement, const QString& préfixe_copie)
{
    const QString dossier = QDir(P).filePath(relatif);
    if (!présent(dossier))
        return;
    // Behind a link it is somebody else's folder; the link has its own step.
    const QString parent_attendu = QFileInfo(QDir(chemin_canonique(P)).filePath(relatif)).absolutePath();
    if (chemin_canonique(QFileInfo(dossier).absolutePath()) != QDir::cleanPath(parent_attendu))
        return;
    const QFileInfo info(dossier);
    if (info.isSymLink()) {
        plan.push_back({opération::supprime, dossier});
        return;
    }
    if (!info.isDir())
        return;
    const QStringList à_trovane = fichiers_de_trovane(relatif);
    // A sub-folder kept for the user's files keeps this one too.
    bool garde = std::any_of(plan.begin(), plan.end(), [&dossier](const action& a) {
        return a.op == opération::garde && a.chemin.startsWith(dossier + QLatin1Char('/'));
    });
    using std::filesystem::file_type;
    const auto entrées =
        QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : entrées) {
        const QString entrée = QDir(dossier).filePath(n);
        const file_type type = type_sans_suivre(entrée);
        // A folder Trovane made here has had its own step.
        if (type != file_type::regular && std::any_of(plan.begin(), plan.end(), [&entrée](const action& a) {
                return a.chemin == entrée || a.chemin.startsWith(entrée + QLatin1Char('/'));
            }))
            continue;
        const bool de_trovane = QDir::match(à_trovane, n);
        if (type == file_type::symlink) {
            // Never followed, copied from nor made ordinary: a link goes, as
            // a link, unless it shows one of the user's files.
            if (de_trovane || !QFileInfo(entrée).isFile()) {
                plan.push_back({opération::supprime, entrée});
                continue;
            }
        } else if (type == file_type::regular && de_trovane) {
            for (const opération op : traitement)
                plan.push_back(
                    {op, entrée, op == opération::copie ? QDir(P).filePath(préfixe_copie + n) : QString()});
            continue;
        }
        // A folder Trovane did not make is the user's, like his files.
        plan.push_back({opération::garde, entrée});
        garde = true;
    }
    if (!garde)
        plan.push_back({opération::retire_dossier, dossier});
}

void ajoute_fichier(std::vector<action>& plan, const QString& P, const QString& nom,
                    const std::vector<opération>& traitement)
{
    const QString fichier = QDir(P).filePath(nom);
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(chemin_système(fichier), ec).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
        return;
    for (const opération op : traitement)
        plan.push_back({op, fichier});
}

QString fichier_réglages() { return magasin().fileName(); }

void efface_sections_réglages()
{
    QSettings s = magasin();
    for (const char* section : {"sel", "répertoires", "Utilisateur"})
        s.remove(QString::fromUtf8(section));
    s.sync();
}

void efface_clé_réglages()
{
    {
        efface_sections_réglages();
        QSettings s = magasin();
        s.clear();
        s.sync();
    }
    QFile::remove(fichier_réglages());
}

namespace {

// What one path of a list is, for a title that names it alone: a folder
// (not a link to one) or a file.
QString nature(const QString& chemin)
{
    return type_sans_suivre(chemin) == std::filesystem::file_type::directory ? QStringLiteral("dossier")
                                                                            : QStringLiteral("fichier");
}

}  // namespace

QString liste_chemins(const QString& titre, const QStringList& chemins)
{
    constexpr qsizetype montrés = 15;
    QStringList lignes{titre};
    for (qsizetype i = 0; i < chemins.size() && i < montrés; ++i)
        lignes << QDir::toNativeSeparators(chemins[i]);
    if (chemins.size() > montrés)
        lignes << et_autres(chemins.size() - montrés);
    return lignes.join(crlf);
}

QString message_échecs(const std::vector<échec>& échecs)
{
    QStringList chemins;
    for (const échec& é : échecs)
        chemins << é.chemin;
    return liste_chemins(chemins.size() == 1
                             ? QStringLiteral("Ce %1 n'a pas pu être supprimé :").arg(nature(chemins.front()))
                             : QStringLiteral("Ces fichiers et dossiers n'ont pas pu être supprimés :"),
                         chemins);
}

QStringList gardés(const std::vector<action>& plan)
{
    QStringList chemins;
    for (const action& a : plan)
        if (a.op == opération::garde)
            chemins << a.chemin;
    return chemins;
}

QString message_gardés(const QStringList& chemins)
{
    return liste_chemins(chemins.size() == 1
                             ? QStringLiteral("Ce %1 n'est pas de Trovane : il reste en place, et son dossier aussi :")
                                   .arg(nature(chemins.front()))
                             : QStringLiteral("Ces fichiers ne sont pas de Trovane : ils restent en place, et leur "
                                              "dossier aussi :"),
                         chemins);
}

}  // namespace désinstallation
