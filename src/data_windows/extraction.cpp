#include "data_windows/extraction.h"

#include "data/ce_qui_serait_perdu.h"
#include "data/partages.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/elements.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/fusion.h"
#include "data/modele.h"
#include "ui_common/fenetres.h"
#include "ui_common/principale.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Runs lis over the items of the file; false when the file or what lis
// reads does not read.
template <typename F>
bool lit_début(const QString& chemin, F&& lis)
{
    QString erreur;
    const auto octets = lit_fichier(chemin, erreur);
    if (!octets)
        return false;
    try {
        lecteur_éléments l(*octets);
        lis(l);
        return true;
    } catch (const erreur_lecture&) {
        return false;
    }
}

}  // namespace

double get_date_archive(const QString& chemin)
{
    double date = 0;
    if (!lit_début(chemin, [&](lecteur_éléments& l) {
            l.entier();
            date = l.date();
        }))
        return 0;
    return date;
}

bool est_fichier_archive(const QString& chemin)
{
    bool archive = false;
    lit_début(chemin, [&](lecteur_éléments& l) {
        l.entier();
        l.date();
        archive = l.texte() == QLatin1String("archive");
    });
    return archive;
}

void choisit_mode_extraction(cases_extraction& c, int mode, bool mêmes_dates)
{
    using namespace quoi_extraire;
    if (mode == 1 && mêmes_dates) {
        // Left checked after a replace, they would make the merge replace
        // every member and account line; the other file's classification
        // replaces this one's only when the volunteer asks for it.
        c.active = {false, true, false, true};
        c.cochée[adhérents] = c.cochée[comptes] = c.cochée[catalogue] = false;
        return;
    }
    // A replace takes everything, the accounting station's ledger too: the
    // boxes show it and cannot say otherwise.
    c.active = {};
    c.cochée = {true, true, true, true};
}

QString message_repère_non_enregistré(const QString& rien_fait)
{
    return QStringLiteral("Le point de repère %1 n'a pas pu être enregistré : %2, vos données n'ont pas changé.")
        .arg(QDir::toNativeSeparators(fichier_repère()), rien_fait);
}

QString question_extraction(bool remplacer, const std::array<bool, 4>& quoi)
{
    QString livre;
    if (remplacer && poste_compta) {
        const int n = données.nombre_lignes_compte;
        const ligne_de_compte& dernière = données.table_lignes_compte[std::clamp(n, 0, max_lignes_compte)];
        livre = (n > 0 ? QStringLiteral("Ce poste tient la compta : ses %1 lignes d'échanges, jusqu'à la dernière "
                                        "(« %2 » du %3), et les soldes de ses comptes seront remplacés par ceux du "
                                        "fichier reçu.\r\n")
                             .arg(n)
                             .arg(dernière.description.trimmed(), date_courte(dernière.dte_opé))
                       : QStringLiteral("Ce poste tient la compta : les soldes de ses comptes seront remplacés par "
                                        "ceux du fichier reçu.\r\n"));
    }
    // What the open data hold and the received file lacks goes with the
    // replace, on any station: named before anything is written.
    QString perdu;
    if (remplacer) {
        perdu = ce_qui_serait_perdu(fichier_à_extraire);
        perdu = perdu.isEmpty() ? QStringLiteral("Les données en cours n'ont rien que le fichier reçu n'ait pas.\r\n")
                                : QStringLiteral("Les données en cours ont ce que le fichier reçu n'a pas, qui sera "
                                                 "perdu : ") +
                                      perdu + QStringLiteral("\r\n");
    } else {
        // What the merge takes over, in place of what this file holds.
        using namespace quoi_extraire;
        perdu = ce_qu_une_fusion_perdrait(fichier_à_extraire, quoi[adhérents], quoi[catalogue], quoi[comptes],
                                          quoi[offres]);
        if (!perdu.isEmpty())
            perdu = QStringLiteral("Ce que le fichier reçu remplacera dans les données en cours : ") + perdu +
                    QStringLiteral("\r\n");
    }
    return livre + perdu + QStringLiteral("Trovane sauvegarde le fichier en cours dans le répertoire ") +
           QDir::toNativeSeparators(chemin_programme(QStringLiteral("repère"))) + QStringLiteral(".\r\n") +
           QStringLiteral("Si vous souhaitez annuler l'importation des données, vous pourrez le faire en cliquant "
                          "[restaurer le fichier repère] dans le menu fichier de la page d'accueil.\r\n") +
           QStringLiteral("[Annuler] annule l'importation des données");
}

QString question_remplacement_par_archive()
{
    return QStringLiteral("Le fichier %1 est un fichier d'archive pour consultation : ses données ne pourront pas "
                          "être modifiées, et rien ne sera enregistré, ni dans %2 ni ailleurs, tant qu'elles "
                          "resteront ouvertes.\r\n[Annuler] annule l'importation des données")
        .arg(QDir::toNativeSeparators(fichier_à_extraire), QDir::toNativeSeparators(fichier_données_défaut()));
}

QString question_données_d_un_autre_fichier()
{
    const QString défaut = QDir::toNativeSeparators(fichier_données_défaut());
    const QString autre = QDir::toNativeSeparators(ouvertes.lu_dans.isEmpty() ? fichier_courant : ouvertes.lu_dans);
    // The work done in the other file since it was saved or opened there
    // does not come back with this folder's file: named before it is reopened.
    return QStringLiteral("Les données ouvertes sont celles du fichier %1, et non celles du fichier %2 de ce dossier, "
                          "où l'extraction enregistre son résultat : elles y remplaceraient les données de ce "
                          "dossier.\r\n")
               .arg(autre, défaut) +
           reste_dans_l_autre_fichier() +
           QStringLiteral("[OK] rouvre d'abord le fichier %1, puis y importe les données\r\n[Annuler] annule "
                          "l'importation des données")
               .arg(défaut);
}

namespace {

// The extraction saves its result to this folder's own data file: data that
// came from another file (opened, an archive brought back) never go there.
// That file is opened again first, or nothing is done.
bool données_du_dossier()
{
    const QString défaut = fichier_données_défaut();
    const bool rien_de_lu = ouvertes.origine == provenance::aucune || ouvertes.origine == provenance::illisible;
    if (ouvertes.dossier_sans_écriture || rien_de_lu || !QFileInfo::exists(défaut) ||
        (mêmes_chemins(fichier_courant, défaut) && ouvertes.origine != provenance::archive))
        return true;
    return MsgBox(question_données_d_un_autre_fichier(), style_boîte::ok_annuler | style_boîte::exclamation) ==
               rép_ok &&
           charge_données(défaut, défaut);
}

}  // namespace

bool extrait_données(const choix_extraction& choix)
{
    if (const QString refus = refus_données_illisibles(QStringLiteral("rien n'a été extrait")); !refus.isEmpty()) {
        MsgBox(refus, style_boîte::exclamation);
        return false;
    }
    if (!choix.remplacer && std::none_of(choix.quoi.begin(), choix.quoi.end(), [](bool b) { return b; })) {
        MsgBox(QStringLiteral("Rien n'a été récupéré : aucune case n'est cochée. Cochez ce que vous voulez prendre "
                              "du fichier %1, puis cliquez sur Appliquer. Vos données n'ont pas changé.")
                   .arg(QDir::toNativeSeparators(fichier_à_extraire)),
               style_boîte::information);
        return false;
    }
    if (!données_du_dossier())
        return false;
    if (sans_enregistrement) {
        MsgBox(QStringLiteral("Rien n'a été extrait : ") + raison_sans_enregistrement() +
                   QStringLiteral(". Vos données n'ont pas changé."),
               style_boîte::information);
        return false;
    }
    // What the windows hold typed is validated first: the question then
    // names it among what a replace drops.
    if (!valide_fenêtres_avant_chargement())
        return false;
    if (choix.remplacer && est_fichier_archive(fichier_à_extraire) &&
        MsgBox(question_remplacement_par_archive(), style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
        return false;
    if (MsgBox(question_extraction(choix.remplacer, choix.quoi), style_boîte::ok_annuler | style_boîte::information) !=
        rép_ok)
        return false;
    if (!libère_fenêtres_avant_chargement())
        return false;

    // The restore point is the way back from the extraction: without it,
    // nothing is done. An archive copy open for consultation is copied too.
    if (!sans_enregistrement)
        QDir().mkpath(chemin_programme(QStringLiteral("repère")));
    if (!enregistrer_fichier(fichier_repère(), true)) {
        MsgBox(message_repère_non_enregistré(QStringLiteral("rien n'a été extrait")), style_boîte::exclamation);
        return false;
    }

    using namespace quoi_extraire;
    QByteArray lus;
    const bool fait = choix.remplacer ? ouvrir_fichier(fichier_à_extraire, false, suite_erreur_lecture, &lus)
                                      : récupérer_données(fichier_à_extraire, choix.quoi[adhérents],
                                                          choix.quoi[catalogue], choix.quoi[comptes],
                                                          choix.quoi[offres]);
    if (!fait) {
        MsgBox(QStringLiteral("Aucune donnée n'a été extraite : les données en cours sont restées telles qu'elles "
                              "étaient."),
               style_boîte::information);
        return false;
    }
    fichier_courant = fichier_données_défaut();
    titre_principale(choix.remplacer ? QStringLiteral("Trovane mise à jour") + fichier_courant
                                     : fichier_courant + QStringLiteral("mis à jour"));
    if (enregistrer_fichier(fichier_courant, false) && choix.remplacer &&
        données.type_fichier != QLatin1String("archive"))
        retient_fichier_lu(lus, partage::remplacement, fichier_à_extraire);
    clique_op(1);
    return true;
}
