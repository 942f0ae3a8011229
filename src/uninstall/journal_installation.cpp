/*
 * Removes the files that an installation log lists, when the uninstaller is started with `-n
 * <log>`. lit_journal accepts a log only when it lies in P and its first path names P itself.
 * plan_journal turns the log's other lines into a list of actions. désinstalle_selon_journal asks
 * first, runs that list without stopping at a failure, and deletes the log only when nothing
 * failed or nothing was left to do. It returns 0 when the work is done or declined, and 1 when the
 * folder or log is refused or something could not be removed.
 */
#include "uninstall/journal_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace journal_installation {

using namespace désinstallation;

namespace {

bool dans(const QString& chemin, const QString& racine)
{
    // True only strictly below racine: racine itself is not in it, and an empty racine holds
    // nothing. With racine /opt/t, /opt/t/a is in, but /opt/tx/a is not, thanks to the added
    // slash.
    return !racine.isEmpty() && chemin.startsWith(racine + QLatin1Char('/'));
}

// The first path of the log: the folder it was installed into.
QString dossier_installé(const QStringList& lignes)
{
    for (const QString& brute : lignes) {
        // Trimming also drops the carriage return left when a CRLF log is split on '\n'.
        const QString ligne = brute.trimmed();
        if (!ligne.isEmpty() && !ligne.startsWith(QLatin1Char('#')))
            return ligne;
    }
    return {};
}

}  // namespace

QString chemin_journal(const QString& P) { return QDir(P).filePath(QStringLiteral("St5unst.log")); }

namespace {

QString fichiers_restent(const QString& P)
{
    return QStringLiteral("les fichiers du programme restent dans ") + QDir::toNativeSeparators(P) +
           QStringLiteral(". Supprimez-les vous-même, en gardant vos données (trovane.sel) si vous en avez "
                          "besoin.");
}

// Reads the log into lignes; why it is not followed, or empty.
QString lit_journal(const QString& P, const QString& journal, QStringList& lignes)
{
    const QFileInfo info(journal);
    QFile fichier(journal);
    // The log must lie directly in P, compared canonically; a log named from anywhere else is
    // treated as missing.
    if (!info.isFile() || info.absoluteDir().canonicalPath() != QFileInfo(P).canonicalFilePath() ||
        !fichier.open(QIODevice::ReadOnly))
        return journal_absent(P);
    lignes = QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'));
    // A folder copied or moved elsewhere keeps a log that speaks of another.
    const QFileInfo installé(dossier_installé(lignes));
    // A relative first path is refused too. The comparison is canonical, so a spelling of P
    // through a link still matches.
    if (!installé.isAbsolute() || installé.canonicalFilePath() != QFileInfo(P).canonicalFilePath())
        return QStringLiteral("Le fichier journal ") + QDir::toNativeSeparators(journal) +
               QStringLiteral(" ne vient pas de l'installation de Trovane dans le dossier ") +
               QDir::toNativeSeparators(P) + QStringLiteral(" : ") + fichiers_restent(P);
    return {};
}

}  // namespace

QString journal_absent(const QString& P)
{
    return QStringLiteral("Le fichier journal de la désinstallation (St5unst.log) n'a pas été trouvé ou n'existe "
                          "plus : ") +
           fichiers_restent(P);
}

QString journal_refusé(const QString& P, const QString& journal)
{
    // Only the reason is wanted; the lines read are dropped.
    QStringList lignes;
    return lit_journal(P, journal, lignes);
}

QString ce_qui_reste(const QString& P)
{
    QStringList restes;
    for (const QString& nom :
         QDir(P).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
        restes << QDir(P).filePath(nom);
    // Every entry left in P counts, hidden ones and links included; nothing left means P itself
    // may go.
    if (restes.isEmpty())
        return QStringLiteral("Le dossier ") + QDir::toNativeSeparators(P) +
               QStringLiteral(" est vide : vous pouvez le supprimer.");
    return liste_chemins(QStringLiteral("Vos données restent dans ") + QDir::toNativeSeparators(P) +
                             QStringLiteral(" ; supprimez-les vous-même quand vous n'en aurez plus besoin :"),
                         restes);
}

std::vector<action> plan_journal(const QString& P, const QStringList& lignes)
{
    const QString racine = QDir::cleanPath(QDir(P).absolutePath());
    const QString racine_canonique = QFileInfo(P).canonicalFilePath();
    std::vector<action> plan;
    QStringList dossiers;
    QSet<QString> vus;
    for (const QString& brute : lignes) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        // A relative line is taken from P and an absolute one is kept as it is. cleanPath folds
        // '..', so with P = /opt/t the line "../x" becomes /opt/x, lies outside and is refused.
        const QString chemin = QDir::cleanPath(QDir(racine).absoluteFilePath(ligne));
        // P itself adds nothing, and the set of seen paths makes a duplicate line give a single
        // action.
        if (chemin == racine || vus.contains(chemin))
            continue;
        vus.insert(chemin);
        if (!dans(chemin, racine)) {
            // A refus action always fails when run, so such a line shows among the failures and
            // keeps the log in place.
            plan.push_back({opération::refus, chemin});
            continue;
        }
        // What is already gone is skipped, so a second run after a partial one goes on from where
        // it stopped.
        if (!présent(chemin))
            continue;
        // A folder on the way that is a link would lead outside P.
        const QString parent = QFileInfo(QFileInfo(chemin).absolutePath()).canonicalFilePath();
        if (parent != racine_canonique && !dans(parent, racine_canonique)) {
            plan.push_back({opération::refus, chemin});
            continue;
        }
        const QFileInfo info(chemin);
        // Real folders wait to be removed last; a link to a folder is deleted as a link. Files
        // ending in .sel, in any case, are never planned, so the data stay.
        if (info.isDir() && !info.isSymLink())
            dossiers << chemin;
        else if (info.suffix().compare(QLatin1String("sel"), Qt::CaseInsensitive) != 0)
            plan.push_back({opération::supprime, chemin});
    }
    // A folder is empty only once what it holds has gone.
    std::stable_sort(dossiers.begin(), dossiers.end(),
                     [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    // Sorting by slash count puts deeper folders first, e.g. /opt/t/Aide/images before
    // /opt/t/Aide. stable_sort keeps the log's order among folders of equal depth.
    for (const QString& d : dossiers)
        plan.push_back({opération::retire_dossier, d});
    return plan;
}

int désinstalle_selon_journal(const QString& P, const QString& journal, boîtes& b)
{
    if (const QString refus = refus_dossier_système(P); !refus.isEmpty()) {
        b.message(refus, style_boîte::ok + style_boîte::exclamation);
        return 1;
    }
    QStringList lignes;
    if (const QString refus = lit_journal(P, journal, lignes); !refus.isEmpty()) {
        // A missing log is only told, not shown as a warning; any other refusal adds that nothing
        // was removed.
        const bool absent = refus == journal_absent(P);
        b.message(absent ? refus : refus + crlf + rien_supprimé,
                  absent ? style_boîte::ok : style_boîte::ok + style_boîte::exclamation);
        return 1;
    }
    const QFileInfo installé(dossier_installé(lignes));
    // The same folder, spelt as the log spells it: through a link, the
    // program's own path may read differently.
    const auto plan = plan_journal(installé.absoluteFilePath(), lignes);

    // With nothing left to do, the log is deleted so that it is not followed again.
    if (plan.empty()) {
        QFile::remove(journal);
        b.message(QStringLiteral("Il ne reste plus rien à supprimer.") + crlf + ce_qui_reste(P),
                  style_boîte::ok + style_boîte::information);
        return 0;
    }
    // When the environment variable named by variable_accord names this same log file, the user
    // has agreed already and no question is asked.
    const bool accordé = QFileInfo(QFile::decodeName(qgetenv(variable_accord))) == QFileInfo(journal);
    if (!accordé && b.message(QStringLiteral("Supprimer les fichiers de Trovane installés dans ") +
                      QDir::toNativeSeparators(P) + QStringLiteral(" ?"),
                  style_boîte::oui_non + style_boîte::question) != rép_oui)
        return 0;
    const auto échecs = exécute(plan, false);
    // Any failure leaves the log in place, so the removal can be started again.
    if (!échecs.empty()) {
        b.message(message_échecs(échecs),
                  style_boîte::ok + style_boîte::exclamation);
        return 1;
    }
    QFile::remove(journal);
    b.message(QStringLiteral("Les fichiers installés de Trovane ont été supprimés.") + crlf + ce_qui_reste(P),
              style_boîte::ok + style_boîte::information);
    return 0;
}

}  // namespace journal_installation
