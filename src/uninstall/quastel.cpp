/*
 * Builds Quastel's removal plan for P from a fixed table of folders, then runs it from Form_Load.
 * Form_Load lists the year-end archives, asks once, executes the plan and stops at the first
 * failure. Only after every action succeeds does it clear the settings sections, show any kept
 * files and give the last box. message_fin picks its advice by whether journal_refusé accepts the
 * installation log in P.
 */
#include "uninstall/quastel.h"
#include "uninstall/journal_installation.h"

#include <QDir>
#include <QFileInfo>

namespace quastel {

using namespace désinstallation;

namespace {

// Short names for the operation kinds used in the table of steps.
constexpr auto ordinaire = opération::ordinaire, copie = opération::copie, supprime = opération::supprime;

// A folder relative to P, the operations applied to each of its files, and the name prefix the
// copy takes in P.
struct étape {
    const char* dossier;
    std::vector<opération> traitement;
    const char* préfixe;  // of the copy in P
};

// The help pages go back into P under their language prefix, where the
// first start of Trovane found them. Each file is made ordinary first, so
// that neither a read-only nor an unreadable one stops the copy or the
// deletion.
const étape étapes[] = {
    {"archives", {ordinaire, supprime}, ""},
    {"repère", {ordinaire, supprime}, ""},
    {"partages", {ordinaire, supprime}, ""},
    {"photos", {ordinaire, supprime}, ""},
    {"images", {ordinaire, supprime}, ""},
    {"Aide/images", {ordinaire, copie, supprime}, ""},
    {"Aide/français", {ordinaire, copie, supprime}, "F_"},
    {"Aide/allemand", {ordinaire, copie, supprime}, "D_"},
    {"Aide/anglais", {ordinaire, copie, supprime}, "A_"},
    {"Aide/espagnol", {ordinaire, copie, supprime}, "E_"},
    {"Aide/italien", {ordinaire, copie, supprime}, "I_"},
    {"Aide", {ordinaire, supprime}, ""},
    {"etats", {ordinaire, supprime}, ""},
};

}  // namespace

std::vector<action> plan(const QString& P)
{
    std::vector<action> actions;
    // Table order is plan order: "Aide" follows its five subfolders, so their entries come before
    // the parent's.
    for (const étape& é : étapes)
        ajoute_dossier(actions, P, QString::fromUtf8(é.dossier), é.traitement, QString::fromUtf8(é.préfixe));
    // The statistics history goes in after every folder.
    ajoute_fichier(actions, P, QStringLiteral("evolstat.dat"), {ordinaire, supprime});
    return actions;
}

QString message_fin(const QString& P, const QStringList& archives_supprimées)
{
    const QString dossier = QDir::toNativeSeparators(P);
    // An empty refusal means Delvorn would follow the log in P, so the user is sent to it;
    // otherwise they are told to delete the program files themselves.
    const QString suite =
        journal_installation::journal_refusé(P, journal_installation::chemin_journal(P)).isEmpty()
            ? QStringLiteral("Terminez la désinstallation avec Delvorn (") +
                  QDir::toNativeSeparators(QDir(P).filePath(QStringLiteral("delvorn"))) +
                  QStringLiteral("), bouton « Désinstaller mais Garder les données pour une réinstallation » : "
                                 "il supprime les fichiers installés du programme, que liste le journal "
                                 "d'installation St5unst.log.")
            : QStringLiteral("Aucun journal d'installation (St5unst.log) ne liste les fichiers du programme : ils "
                             "restent dans ") +
                  dossier + QStringLiteral(", supprimez-les vous-même.");
    // With archives {"a", "b"} the plural sentence reads "(a, b) ont été supprimées"; with {"a"}
    // it reads "l'archive de fin d'année (a) a été supprimée".
    return QStringLiteral("Trovane a retiré tous les fichiers qu'il a ajoutés pendant son exécution ainsi que ses "
                          "réglages.") +
           crlf + suite + crlf +
           (archives_supprimées.isEmpty()
                ? QStringLiteral("Vos données (trovane.sel, trovane.sld, trovane.rep) restent dans ") + dossier +
                      QStringLiteral(".")
                : QStringLiteral("Le fichier de données, ses soldes et ses annulations (trovane.sel, trovane.sld, "
                                 "trovane.rep) restent dans %1 ; ")
                          .arg(dossier) +
                      (archives_supprimées.size() == 1 ? QStringLiteral("l'archive de fin d'année (%1) a été supprimée.")
                                                       : QStringLiteral("les archives de fin d'année (%1) ont été supprimées."))
                          .arg(archives_supprimées.join(QStringLiteral(", ")))) +
           crlf + QStringLiteral("Les auteurs vous remercient!");
}

void Form_Load(const QString& P, boîtes& b)
{
    // Listed before anything is removed, so the last box can compare it with what is left on disk.
    const QStringList archives = archives_de_fin_d_année(P);
    // When this gives false nothing has been touched and the run ends.
    if (!accordé_sur_dossier_libre(P, b, question(P, archives), style_boîte::oui_non + style_boîte::question, rép_oui))
        return;
    const auto actions = plan(P);
    const auto échecs = exécute(actions, true);
    // Only the first failure is reported, with its number and path.
    if (!échecs.empty()) {
        // The path tells the user what to look at before running it again.
        b.message(QString::number(échecs.front().numéro) +
                      QStringLiteral(" rencontré. La désinstallation n'est peut être pas complète.") + crlf +
                      QDir::toNativeSeparators(échecs.front().chemin),
                  style_boîte::ok + style_boîte::information);
        return;
    }
    // Reached only when every action succeeded, so a failed run keeps the settings for a second
    // attempt.
    efface_sections_réglages();
    if (const QStringList à_l_utilisateur = gardés(actions); !à_l_utilisateur.isEmpty())
        b.message(message_gardés(à_l_utilisateur), style_boîte::ok + style_boîte::information);
    QStringList supprimées = archives;
    // Archives still present in P/archives are dropped: with {"a", "b"} and b left on disk, only
    // "a" is reported as removed.
    supprimées.removeIf([&P](const QString& n) { return QFileInfo::exists(QDir(P).filePath(QStringLiteral("archives/") + n)); });
    b.message(message_fin(P, supprimées), style_boîte::ok + style_boîte::information);
}

}  // namespace quastel
