#include "uninstall/delvorn.h"
#include "uninstall/journal_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace delvorn {

using namespace désinstallation;
using journal_installation::chemin_journal;
using journal_installation::journal_refusé;
using journal_installation::variable_accord;

std::vector<action> plan_tout(const QString& P)
{
    std::vector<action> plan;
    for (const char* dossier : dossiers_supprimés)
        ajoute_dossier(plan, P, QString::fromUtf8(dossier), {opération::supprime});
    ajoute_fichier(plan, P, QStringLiteral("evolstat.dat"), {opération::supprime});
    ajoute_fichier(plan, P, QStringLiteral("trovane.sld"), {opération::supprime});
    ajoute_fichier(plan, P, QStringLiteral("trovane.rep"), {opération::supprime});
    ajoute_dossier(plan, P, QStringLiteral("Aide"), {opération::supprime});
    return plan;
}

QString ligne_désinstallateur(const QString& P)
{
    return QStringLiteral("ST5UNST.EXE -n \"") + chemin_journal(P) + QLatin1Char('"');
}

namespace {

// Where the installed files stay when no log of this folder lists them:
// said in the question, before anything goes.
QString sans_journal(const QString& P)
{
    const QString refus = journal_refusé(P, chemin_journal(P));
    return refus.isEmpty() ? QString() : crlf + refus;
}

}  // namespace

QString message_garder_les_données(const QString& P)
{
    return (sans_journal(P).isEmpty()
                ? QStringLiteral("Les réglages de Trovane vont être supprimés, puis les fichiers installés du "
                                 "programme, ceux que liste le journal d'installation St5unst.log.")
                : QStringLiteral("Les réglages de Trovane vont être supprimés.") + sans_journal(P)) +
           crlf +
           QStringLiteral("Ce sont vos données qui sont préservées : trovane.sel, trovane.sld, trovane.rep, evolstat.dat "
                          "et les dossiers archives, etats, images, photos, repère, partages et Aide restent dans ") +
           QDir::toNativeSeparators(P) + QStringLiteral(".");
}

void Command1_Click(const environnement& e)
{
    if (!accordé_sur_dossier_libre(e.P, e.b, question(e.P, archives_de_fin_d_année(e.P)) + sans_journal(e.P),
                                   style_boîte::oui_non + style_boîte::question, rép_oui))
        return;
    const auto plan = plan_tout(e.P);
    const auto échecs = exécute(plan, false);
    // What stays must not pass for removed: the user finishes by hand.
    if (const QStringList à_l_utilisateur = gardés(plan); !à_l_utilisateur.isEmpty())
        e.b.message(message_gardés(à_l_utilisateur), style_boîte::ok + style_boîte::information);
    if (!échecs.empty())
        e.b.message(message_échecs(échecs),
                    style_boîte::ok + style_boîte::exclamation);
    win_uninstall(e);
}

void Command3_Click(const environnement& e)
{
    // Asked once, for all that follows: nothing goes before the answer, and
    // the removal of the installed files asks nothing more.
    if (!accordé_sur_dossier_libre(e.P, e.b, message_garder_les_données(e.P),
                                   style_boîte::ok_annuler + style_boîte::information, rép_ok))
        return;
    win_uninstall(e);
}

void win_uninstall(const environnement& e)
{
    const QString ligne = ligne_désinstallateur(e.P);
    const QString refus = journal_refusé(e.P, chemin_journal(e.P));
    if (refus.isEmpty()) {
        // The user has answered already: the program started here does not
        // ask again, so no answer there can leave the program in place
        // without its settings.
        qputenv(variable_accord, QFile::encodeName(chemin_journal(e.P)));
        if (!e.l.lance(ligne)) {
            e.b.message(ligne + crlf +
                            QStringLiteral("n'a pas pu être lancé : les fichiers du programme et ses réglages "
                                           "restent en place."),
                        style_boîte::ok + style_boîte::exclamation);
            return;
        }
        efface_clé_réglages();
        return;
    }
    efface_clé_réglages();
    e.b.message(refus, style_boîte::ok);
}

}  // namespace delvorn
