// The main window's menus: the File menu, the display options and help.
#include "main_window/f_vesk.h"

#include "accounts/reprise.h"
#include "data/ce_qui_serait_perdu.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data/reglages.h"
#include "data/soldes.h"
#include "data/verrou.h"
#include "main_window/a_propos.h"
#include "main_window/menus_grille.h"
#include "ui_common/pages_aide.h"
#include "ui_common/vues_tables.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/grille_vue.h"
#include "ui_common/outils.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/surface_imprimante.h"
#include "ui_common/controles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

// ---------------------------------------------------------------- File menu

void F_vesk::fichier_Click()
{
    menu(QStringLiteral("restaure"))->setEnabled(mêmes_chemins(fichier_courant, fichier_données_défaut()));
    menu(QStringLiteral("maj_fichier"))->setEnabled(fenêtre_enregistrée(noms_fenêtres::extraction));
    menu(QStringLiteral("archi"))->setEnabled(fenêtre_enregistrée(noms_fenêtres::archivage));
}

void F_vesk::ouvrir_la_base_Click()
{
    dialogue_commun& d = dialogue1();
    d.InitDir = dossier_programme();
    d.Filter = QStringLiteral("Trovane (*.sel)|*.sel");
    d.DefaultExt = QStringLiteral("sel");
    // Data saved to another file ("Sauvegarder sous" onto a key): the way
    // back offered is the folder's own data file, not that copy.
    if (!mêmes_chemins(fichier_courant, fichier_données_défaut()))
        d.FileName = fichier_données_défaut();
    if (!d.ShowOpen())
        return;
    ouvre_fichier_choisi(d.FileName);
}

void F_vesk::ouvre_fichier_choisi(const QString& choisi)
{
    // Another copy's data file is opened read-only, as a second start on its
    // folder would be: two writers would each lose what the other saves. Any
    // other file opened ends that state.
    const QString autre = autre_copie_sur(choisi);
    if (!autre.isEmpty() &&
        MsgBox(QStringLiteral("%1 : deux Trovane ouverts sur les mêmes données effaceraient chacun ce que "
                              "l'autre enregistre.\r\nVoulez-vous ouvrir le fichier %2 en lecture seule ? Vous "
                              "pourrez consulter les données, mais rien de ce que vous ferez ne sera enregistré "
                              "tant que ce fichier restera ouvert.\r\nNon : ne rien ouvrir.")
                   .arg(autre, QDir::toNativeSeparators(choisi)),
               style_boîte::oui_non | style_boîte::question) != rép_oui)
        return;
    // Back to the folder's own file from the copy "Sauvegarder sous" wrote
    // (onto a key): the work saved there since stays there, named first.
    if (mêmes_chemins(choisi, fichier_données_défaut()) && copie_de_ce_dossier(fichier_courant))
        if (const QString reste = reste_dans_l_autre_fichier(); !reste.isEmpty() &&
            MsgBox(reste + QStringLiteral("[OK] ouvre le fichier %1\r\n[Annuler] n'ouvre rien")
                               .arg(QDir::toNativeSeparators(choisi)),
                   style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
            return;
    // A copy the program writes over on its own is read as "Récupérer" reads
    // it: the work then goes on in the default data file.
    const bool copie = !copie_du_programme(choisi).isEmpty();
    if (!charge_données(choisi, copie ? fichier_données_défaut() : choisi, autre))
        return;
    titre_ = QStringLiteral("Trovane ") + fichier_courant + (copie ? QStringLiteral("restauré") : QString());
    mets_titre();
}

void F_vesk::restaure_Click()
{
    if (!mêmes_chemins(fichier_courant, fichier_données_défaut()) || !valide_fenêtres_avant_chargement() ||
        !accepte_restauration(copie_départ()))
        return;
    // Reaches the file at the next save only: until then the exit asks.
    if (charge_données(copie_départ(), fichier_courant, ouvertes.tenu_par))
        clique_op(1);
}

bool F_vesk::tables_non_enregistrées(bool sortie)
{
    if (!tables_à_enregistrer())
        return true;
    const QString fichier = QDir::toNativeSeparators(fichier_courant);
    QString où = fichier_courant.isEmpty() ? QStringLiteral("dans un fichier que vous choisirez")
                                                 : QStringLiteral("dans le fichier ") + fichier;
    // What "Non" loses, named: everything the data in memory hold and the
    // file does not, the exchanges and offers the open windows recorded
    // included (they are in memory until their closing saves them, which
    // "Non" stops). Data brought back from a copy are then in no file but
    // that copy, which the next start or load replaces.
    QString perdu = QStringLiteral("ces modifications seront perdues");
    if (données_restaurées() && !fichier_courant.isEmpty()) {
        perdu = QStringLiteral("les données restaurées seront perdues, et le fichier %1 gardera ses données d'avant")
                    .arg(fichier);
        if (sortie)
            perdu += QStringLiteral(" (le prochain démarrage en refera le point de repère et la copie du démarrage)");
    }
    if (const QString non = ce_qui_serait_perdu(fichier_courant); !non.isEmpty())
        perdu += QStringLiteral(" ; ce qui n'est que dans ces données sera perdu : ") + non.chopped(1);
    // Typed in a window and not validated: dropped with them, not asked again.
    if (const QStringList saisies = saisies_en_attente(); !saisies.isEmpty())
        perdu += QStringLiteral(" ; ce qui est tapé et pas encore validé le sera aussi : ") +
                 saisies.join(QStringLiteral(", "));
    // What "Oui" loses: restored data written over the file take away what
    // was saved there since.
    if (données_restaurées() && !fichier_courant.isEmpty())
        if (const QString oui = ce_que_le_fichier_perdrait(fichier_courant); !oui.isEmpty())
            où += QStringLiteral(" (ce fichier perdra ce qui y a été enregistré depuis : ") + oui.chopped(1) +
                  QLatin1Char(')');
    const QString réponses =
        sortie ? QStringLiteral("[Oui] les enregistre %1, puis quitte\r\n[Non] quitte sans les enregistrer : %2\r\n"
                                "[Annuler] ne quitte pas et garde les tables telles qu'elles sont")
               : QStringLiteral("[Oui] les enregistre %1, puis charge les autres données\r\n[Non] charge les autres "
                                "données sans les enregistrer : %2\r\n[Annuler] ne charge rien et garde les tables "
                                "telles qu'elles sont");
    switch (MsgBox(pourquoi_seulement_en_mémoire() + QStringLiteral("\r\n") + réponses.arg(où, perdu),
                   style_boîte::oui_non_annuler | style_boîte::question)) {
    case rép_non:
        // Dropped: the windows that close next must not write them either.
        ouvertes.abandonnées = true;
        return true;
    case rép_oui:
        enregistrer_click();
        // A save that failed or was cancelled goes no further.
        return !tables_changées_non_enregistrées;
    default:
        return false;
    }
}

namespace {

// A save the user asks for and that cannot write says so, not only the
// caption and the notice given once at start-up.
bool enregistrement_refusé()
{
    const QString raison = raison_sans_enregistrement();
    if (raison.isEmpty())
        return false;
    MsgBox(QStringLiteral("Rien n'a été enregistré : ") + raison + QLatin1Char('.'), style_boîte::information);
    return true;
}

}  // namespace

void F_vesk::enr_rep_Click()
{
    if (!mêmes_chemins(fichier_courant, fichier_données_défaut())) {
        MsgBox(QStringLiteral(" Cette fonction n'est accessible qu'avec l'enregistrement par défaut"),
               style_boîte::information);
        return;
    }
    if (!enregistrement_refusé())
        enregistrer_fichier(fichier_repère(), false);
}

void F_vesk::restaure_repere_Click()
{
    // What the restore takes back is said first, what the windows validate
    // included.
    if (!valide_fenêtres_avant_chargement() || !accepte_restauration(fichier_repère()) ||
        !tables_non_enregistrées(false) || !libère_fenêtres_avant_chargement())
        return;
    // The load shows the file's mode again (fichier_chargé).
    restaure_point_repère();
}

void F_vesk::enregistrer_click()
{
    if (fichier_courant.isEmpty()) {
        enregistrer_sous_Click();
        return;
    }
    if (!enregistrement_refusé())
        enregistrer_fichier(fichier_courant, false);
}

void F_vesk::enregistrer_sous_Click()
{
    if (enregistrement_refusé())
        return;
    dialogue_commun& d = dialogue1();
    d.InitDir = dossier_programme();
    d.DefaultExt = QStringLiteral("sel");
    d.FileName = fichier_courant;
    d.demande_écrasement = true;
    if (!d.ShowSave())
        return;
    if (const QString copie = copie_du_programme(d.FileName); !copie.isEmpty()) {
        MsgBox(QStringLiteral("Rien n'a été enregistré : %1 est l'emplacement %2, que le programme récrit lui-même. "
                              "Choisissez un autre nom.")
                   .arg(QDir::toNativeSeparators(d.FileName), copie),
               style_boîte::information);
        return;
    }
    if (const QString autre = autre_copie_sur(d.FileName); !autre.isEmpty()) {
        MsgBox(QStringLiteral("Rien n'a été enregistré : %1, qui enregistre ses données dans le fichier %2. Deux "
                              "Trovane sur un même fichier effaceraient chacun ce que l'autre enregistre : choisissez "
                              "un autre nom ou un autre dossier.")
                   .arg(autre, QDir::toNativeSeparators(d.FileName)),
               style_boîte::information);
        return;
    }
    // What that file holds and the data do not (the work of a former
    // session left on the key) is named before it is written over.
    if (QFileInfo::exists(d.FileName) && !mêmes_chemins(d.FileName, fichier_courant))
        if (const QString perdu = ce_que_le_fichier_perdrait(d.FileName);
            !perdu.isEmpty() &&
            MsgBox(QStringLiteral("Le fichier %1 a ce que les données en cours n'ont pas, qui y sera perdu : %2\r\n"
                                  "[OK] enregistre les données en cours sur ce fichier\r\n[Annuler] n'enregistre "
                                  "rien (« Récupérer un fichier de sauvegarde » ramène ce fichier)")
                       .arg(QDir::toNativeSeparators(d.FileName), perdu),
                   style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
            return;
    // Saved as the data file worked on from now on.
    if (!enregistrer_sous(d.FileName, suite_soldes_d_une_copie(d.FileName)))
        return;
    titre_ = QStringLiteral("Trovane ") + fichier_courant;
    mets_titre();
    MsgBox(QStringLiteral("Attention, si vous continuez à travailler  maintenant, les modifications s'enregistreront "
                          "dans le fichier ") +
               fichier_courant,
           style_boîte::information);
}

void F_vesk::récup_Click()
{
    dialogue_commun& d = dialogue1();
    d.InitDir = chemin_programme(QStringLiteral("archives/"));
    d.DefaultExt = QStringLiteral("sel");
    d.FileName = QStringLiteral("trovane.sel");
    if (!d.ShowOpen())
        return;
    const QString choisi = d.FileName;
    QString erreur;
    const auto lu = données_du_disque(choisi, erreur);
    // A year-end archive is only consulted, whichever run wrote it: nothing
    // is saved in it nor from it.
    const bool archive = lu && lu->type_fichier == QLatin1String("archive");
    // Another station's file, or any file that is not one of this folder's
    // copies, is opened as itself: brought back here, the next save would
    // write it over the folder's file and its restore point.
    if (!archive && !copie_de_ce_dossier(choisi)) {
        if (MsgBox(QStringLiteral("Le fichier %1 n'est pas une sauvegarde de ce dossier (son point de repère, sa copie "
                                  "du démarrage, une archive ou une copie que « Sauvegarder sous » a écrite, telle "
                                  "qu'elle a été écrite) : il sera ouvert comme un autre fichier, et ce que vous ferez "
                                  "s'enregistrera dans ce fichier, pas dans le fichier %2.\r\nPour en reprendre les "
                                  "données dans ce dossier, utilisez « Ouvrir un fichier pour en extraire des "
                                  "données ».\r\n[OK] ouvre ce fichier\r\n[Annuler] n'ouvre rien")
                       .arg(QDir::toNativeSeparators(choisi), QDir::toNativeSeparators(fichier_données_défaut())),
                   style_boîte::ok_annuler | style_boîte::question) == rép_ok)
            ouvre_fichier_choisi(choisi);
        return;
    }
    // The data brought back are saved to this folder's own file, which no
    // other running copy holds: asked first, naming both files and what the
    // data in memory lose. An archive is only consulted, and a run that
    // saves nothing writes nothing over that file.
    if (!sans_enregistrement) {
        if (lu && !archive) {
            const QString perdu = ce_qui_serait_perdu(choisi);
            if (MsgBox(QStringLiteral("Les données du fichier %1, enregistré le %2, vont remplacer les données en "
                                      "cours, et le prochain enregistrement (celui d'une fenêtre qui se ferme "
                                      "aussi) les écrira dans le fichier %3.\r\n")
                               .arg(QDir::toNativeSeparators(choisi),
                                    QFileInfo(choisi).lastModified().toString(QStringLiteral("dd/MM/yyyy à HH:mm")),
                                    QDir::toNativeSeparators(fichier_données_défaut())) +
                           (perdu.isEmpty() ? QString() : QStringLiteral("Les données en cours perdront : ") + perdu +
                                                              QStringLiteral("\r\n")) +
                           QStringLiteral("[OK] récupère ce fichier\r\n[Annuler] garde les données telles qu'elles "
                                          "sont"),
                       style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
                return;
        }
    }
    if (!charge_données(choisi, fichier_données_défaut()))
        return;
    if (poste_compta) {
        const QString soldes = nom_fichier_soldes(choisi);
        if (QFileInfo::exists(soldes))
            lire_soldes(soldes, choisi);
    }
    // A year-end archive is opened for consultation only (the caption says
    // so): it is named, not the file nothing will be saved to.
    titre_ = QStringLiteral("Trovane ") + (ouvertes.origine == provenance::archive
                                               ? QDir::toNativeSeparators(choisi)
                                               : fichier_courant + QStringLiteral("restauré"));
    mets_titre();
}

void F_vesk::maj_fichier_Click()
{
    dialogue_commun& d = dialogue1();
    d.InitDir = dossier_programme();
    d.Filter = QStringLiteral("Trovane (*.sel)|*.sel");
    d.DefaultExt = QStringLiteral("sel");
    d.FileName = QStringLiteral("trovane.sel");
    if (!d.ShowOpen())
        return;
    fichier_à_extraire = d.FileName;
    titre_ = QStringLiteral("Trovane ") + fichier_courant;
    mets_titre();
    if (fenêtre_programme* f = charge_fenêtre(noms_fenêtres::extraction))
        montre_modale(*f);
}

void F_vesk::archi_Click()
{
    if (fenêtre_programme* f = charge_fenêtre(noms_fenêtres::archivage))
        montre_modale(*f);
}

// ---------------------------------------------------------------- display options

void F_vesk::paramètres_Click()
{
    if (fenêtre_programme* f = charge_fenêtre(noms_fenêtres::options))
        montre_modale(*f);
}

void F_vesk::fonds_unis_Click()
{
    fonds_unis = menu(QStringLiteral("fonds_unis"))->isChecked();
    if (!sans_enregistrement)
        réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("graph"), fonds_unis);
    if (fonds_unis) {
        setStyleSheet(QString());
        setPalette(QApplication::palette());
        Image1->clear();
        Image1->setProperty("image", QVariant());
    } else {
        affiche_fond(*this);
        image_fond();
    }
}

void F_vesk::pas_affiche_grille_Click()
{
    grille_masquée = menu(QStringLiteral("pas_affiche_grille"))->isChecked();
    if (!sans_enregistrement)
        réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("aff_grille"), grille_masquée);
    montre_grille();
    if (!grille_masquée)
        rafraîchit_mode_courant();
}

void F_vesk::pas_image_Click()
{
    sans_image_accueil = menu(QStringLiteral("pas_image"))->isChecked();
    if (!sans_enregistrement)
        réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("img"), sans_image_accueil);
    if (sans_image_accueil) {
        Image1->clear();
        Image1->setProperty("image", QVariant());
    } else {
        image_fond();
    }
}

// ---------------------------------------------------------------- help

void F_vesk::coche_langue()
{
    menu(QStringLiteral("aide_ag"))->setChecked(langue_aide == QLatin1String("anglais"));
    menu(QStringLiteral("aide_fr"))->setChecked(langue_aide == QStringLiteral("français"));
}

void F_vesk::aide_fr_Click()
{
    langue_aide = QStringLiteral("français");
    coche_langue();
}

void F_vesk::aide_ag_Click()
{
    langue_aide = QStringLiteral("anglais");
    coche_langue();
}

void F_vesk::ostrane_Click()
{
    p_a_propos boîte(this);
    boîte.exec();
}

F_vesk& démarre_trovane(const QString& ligne_de_commande)
{
    auto* f = new F_vesk;
    f->Form_Load(ligne_de_commande);
    return *f;
}
