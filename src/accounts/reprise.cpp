/*
 * Sets and restores the restore point, restores the start-up copy, and resets the balances or
 * cumulative figures of a list of accounts. Both restores reload a file through recharge. Every
 * path that changes the data in memory ends by clearing the entries journal, after which the last
 * operation can no longer be undone. restaure_point_repère first waits for a restore point written
 * in the background by pose_point_repère_en_fond. The resets check the whole list before any
 * account changes.
 */
#include "accounts/reprise.h"

#include "accounts/ecritures.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool recharge(const QString& chemin)
{
    // A file that cannot be opened leaves the data and the journal as they were.
    if (!ouvrir_fichier(chemin))
        return false;
    // The journal describes data the reload has just replaced, so it is cleared.
    efface_journal_écritures();
    return true;
}

// Every number names an account, checked before anything changes.
bool comptes_valides(const std::vector<int>& comptes)
{
    // The first unknown number stops the reset with a message; duplicates pass.
    for (const int compte : comptes)
        if (!numéro_de_compte(compte)) {
            MsgBox(QStringLiteral("Le compte n° %1 n'existe pas : aucun compte n'a été remis à zéro.").arg(compte),
                   style_boîte::exclamation);
            return false;
        }
    return true;
}

}  // namespace

namespace {

void prépare_dossier_repère()
{
    // The folder is made only when saving is allowed; mkpath also succeeds when it already exists.
    if (!sans_enregistrement)
        QDir().mkpath(QFileInfo(fichier_repère()).absolutePath());
}

}  // namespace

bool pose_point_repère()
{
    prépare_dossier_repère();
    return enregistrer_fichier(
        fichier_repère(), false,
        QStringLiteral(" : le point de repère n'a pas pu être enregistré.\r\n[Réessayer] essaie à nouveau de "
                       "l'enregistrer.\r\n[Annuler] laisse les données sans point de repère : le fichier repère "
                       "garde des données plus anciennes, qui ne seront pas restaurées."));
}

bool pose_point_repère_en_fond()
{
    prépare_dossier_repère();
    return enregistrer_fichier_en_fond(
        fichier_repère(),
        QStringLiteral(" : le point de repère de l'ouverture de la fenêtre des comptes n'a pas pu être "
                       "enregistré.\r\n[Réessayer] essaie à nouveau de l'enregistrer.\r\n[Annuler] continue sans "
                       "point de repère : aucun retour aux données de l'ouverture ne sera possible ; le fichier "
                       "repère garde des données plus anciennes, qui ne seront pas restaurées tant qu'un nouveau "
                       "point de repère n'aura pas été posé (clic sur le bouton du point de repère)."));
}

QString raison_sans_point_repère()
{
    const QString raison = raison_sans_enregistrement();
    // An empty reason gives an empty text, meaning a restore point can be written.
    return raison.isEmpty() ? QString()
                            : QStringLiteral("Le point de repère n'a pas été enregistré : ") + raison +
                                  QLatin1Char('.');
}

bool restaure_point_repère()
{
    // A restore point still being written is waited for; its failure, once
    // told, ends the restore there.
    if (!attend_enregistrement_en_fond())
        return false;
    // copie_restaurable decides before the reload, so a refused file leaves the data untouched.
    return copie_restaurable(fichier_repère()) && recharge(fichier_repère());
}

// No background write is waited for here: only the restore point is written in the background.
bool restaure_copie_départ() { return copie_restaurable(copie_départ()) && recharge(copie_départ()); }

QString texte_avertissement_remise()
{
    return QStringLiteral("Cette fonction travaille avec la liste les comptes du cadre de droite quand un "
                          "compte_asso est sélectionné dans le cadre de gauche.\r\n"
                          "Cela vous permet de filtrer les comptes à remettre à zéro.\r\n"
                          "Par défaut, cette liste contient tous les comptes.\r\n"
                          "Cliquez OK pour continuer, Annuler pour intervenir sur la liste");
}

QString texte_remise_soldes()
{
    return QStringLiteral("Les comptes adhérents de la liste vont prendre la valeur ") +
           texte_affiché(données.solde_départ) +
           QStringLiteral("paramétrable dans le menu options de la feuille de départ. Les comptes asso prennent "
                          "la valeur 0");
}

QString texte_remise_cumuls()
{
    return QStringLiteral("Les données cumulées des comptes  de la liste vont prendre la valeur 0");
}

bool remet_soldes(const std::vector<int>& comptes)
{
    if (!comptes_valides(comptes))
        return false;
    for (const int compte : comptes) {
        figures_du_compte f = figures_du(compte);
        // Members get the raw value of solde_départ and association accounts 0; the other figures
        // keep what figures_du read.
        f.solde = compte >= premier_compte_asso ? 0 : données.solde_départ.brut;
        fixe_figures(compte, f);
    }
    // Cleared once, after every account is set.
    efface_journal_écritures();
    return true;
}

bool remet_cumuls(const std::vector<int>& comptes)
{
    if (!comptes_valides(comptes))
        return false;
    for (const int compte : comptes) {
        figures_du_compte f = figures_du(compte);
        // The balance is left as it was; only the debits, credits and volume are zeroed.
        f.débits = f.crédits = f.volume = 0;
        fixe_figures(compte, f);
    }
    efface_journal_écritures();
    return true;
}
