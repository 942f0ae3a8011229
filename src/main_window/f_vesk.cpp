/*
 * The main window of Trovane. It builds the five mode buttons, the three action buttons, the
 * general grid view with the home picture in its place, and the menus, in that order, then lays
 * them out in twips fitted to the screen. Form_Load locks the program folder (or falls back to
 * read-only), reads the settings, loads the default data file, and shows the mode that file holds.
 * Op_Click fills the grid for a mode, stores the mode in données.mode_grille, and sets the action
 * buttons. Each action button resolves through action_pour to the window ouvre opens.
 * Form_QueryUnload asks about unsaved work, closes the windows and releases the lock.
 */
#include "main_window/f_vesk.h"

#include "accounts/ecritures.h"
#include "accounts/grilles_comptes.h"
#include "catalogue/grille_catalogue.h"
#include "catalogue/menu_catalogue.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/reglages.h"
#include "data/verrou.h"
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
#include <QLockFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSysInfo>
#include <algorithm>

// True when the program's folder refuses writing. Form_Load passes this as the first argument of
// fixe_droits_d_écriture before any lock is tried.
bool test_si_sur_cd()
{
    // A file of our own name, never one the user may have called test.sel.
    return !dossier_accepte_écriture(dossier_programme());
}

// Turns a command-line argument into a path by trimming surrounding whitespace and dropping one
// pair of enclosing double quotes. For example, `  "d x.sel" ` becomes `d x.sel`. An empty or
// blank argument gives an empty path, which Form_Load treats as nothing to extract.
QString chemin_ligne_de_commande(const QString& argument)
{
    QString chemin = argument.trimmed();
    // The length test keeps a lone `"` from counting as both the opening and the closing quote;
    // such an argument is returned as it stands.
    if (chemin.size() >= 2 && chemin.startsWith(QLatin1Char('"')) && chemin.endsWith(QLatin1Char('"')))
        chemin = chemin.mid(1, chemin.size() - 2);
    return chemin;
}

// Captions and visibility of the three action buttons for a mode. A mode not listed ("catalogue",
// empty or unknown) gets a default-built boutons_mode, but applique_boutons never uses it for
// "catalogue" or empty. The accented mode is compared with a QStringLiteral because, with a UTF-8
// source, a QLatin1String would read the two bytes of é as two Latin-1 characters and never match.
boutons_mode boutons_pour_mode(const QString& mode)
{
    boutons_mode b;
    if (mode == QLatin1String("base")) {
        b = {QStringLiteral("Ajouter/ Modifier Supprimer"), QStringLiteral("Relevés individuels"),
             QStringLiteral("Catalogue et additif")};
    } else if (mode == QStringLiteral("adhérents")) {
        b = {QStringLiteral("Ajouter/ Modifier Supprimer"), QStringLiteral("Listes, Publipostage..."),
             QStringLiteral("Relevés individuels")};
    } else if (mode == QLatin1String("rubriques")) {
        // The classification mode has only the first button; the other two get empty captions and
        // are hidden.
        b = {QStringLiteral("Ajouter/ Modifier  Supprimer"), QString(), QString()};
        b.imprimer_visible = b.imprim_2_visible = false;
    } else if (mode == QLatin1String("comptes")) {
        b = {QStringLiteral("Opérations"), QStringLiteral("Etats des comptes"), QStringLiteral("Relevés individuels")};
    } else if (mode == QLatin1String("stats")) {
        // Statistics keep the default captions but hide all three buttons; the statistics window
        // is opened by Op_Click instead.
        b.appel_visible = b.imprimer_visible = b.imprim_2_visible = false;
    }
    return b;
}

// Maps a mode and a button to the window to open and the extra steps ouvre takes. A pair with no
// entry leaves fenêtre empty, so ouvre does nothing and active_selon_fenêtres disables the button.
// This covers any button in "stats", the second and third buttons of "rubriques", and any unknown
// mode. In "catalogue", the third button reopens the catalogue maximised, and the other two close
// it and go back to the base.
action_bouton action_pour(const QString& mode, bouton_action bouton)
{
    using namespace noms_fenêtres;
    action_bouton a;
    if (mode == QLatin1String("base")) {
        if (bouton == bouton_action::appel_feuilles)
            a.fenêtre = base;
        else if (bouton == bouton_action::imprimer)
            a.fenêtre = relevés;
        else {
            // The base's third button opens the catalogue; ouvre switches the stored mode to
            // "catalogue" only after that window is shown.
            a.fenêtre = catalogue;
            a.passe_en_catalogue = true;
        }
    } else if (mode == QStringLiteral("adhérents")) {
        a.fenêtre = bouton == bouton_action::appel_feuilles ? adhérents
                    : bouton == bouton_action::imprimer     ? impression
                                                            : relevés;
    } else if (mode == QLatin1String("rubriques")) {
        if (bouton == bouton_action::appel_feuilles) {
            a.fenêtre = rubriques;
            // ouvre calls contrôle_archive() first and opens nothing when it returns true; the
            // accounts button below does the same.
            a.contrôle_archive = true;
        }
    } else if (mode == QLatin1String("comptes")) {
        if (bouton == bouton_action::appel_feuilles) {
            a.fenêtre = compta;
            a.contrôle_archive = true;
        } else {
            a.fenêtre = bouton == bouton_action::imprimer ? états : relevés;
        }
    } else if (mode == QLatin1String("catalogue")) {
        if (bouton == bouton_action::imprim_2) {
            a.fenêtre = catalogue;
            a.maximise = true;
        } else {
            a.fenêtre = bouton == bouton_action::appel_feuilles ? base : relevés;
            // ouvre unloads the catalogue window and sets the mode back to "base" before opening
            // the base or statements window.
            a.ferme_catalogue = true;
        }
    }
    return a;
}

namespace {

// The window is laid out in twips as designed for an 800 x 600 screen, then
// fitted to the real one (adapte_feuille_écran).
int px(int twips) { return twips / 15; }

// Indices of the five mode buttons, with 3 left out: op_ is keyed 0, 1, 2, 4, 5. The k-th caption
// in crée_contrôles goes with indices_op[k], and index_du_mode yields the same numbers.
constexpr int indices_op[] = {0, 1, 2, 4, 5};
// Frame of the mode buttons, in twips. px divides by 15, so 120, 360 and 2100 become 8, 24 and 140
// pixels.
constexpr int haut_cadre = 360, gauche_cadre = 120, largeur_cadre = 2100;
// Mode buttons start 240 twips down inside the frame, one every 840, each 600 tall. The fifth
// starts at 240 + 4 × 840 = 3600, and the frame is 240 + 5 × 840 = 4440 twips (296 px) high.
constexpr int haut_premier_op = 240, pas_op = 840, hauteur_op = 600;
// The action buttons stand in a column starting at 2340 twips, just right of the frame, which ends
// at 120 + 2100 = 2220.
constexpr int gauche_boutons = 2340, largeur_boutons = 1800, hauteur_boutons = 720;
constexpr int gauche_grille = 4260, marge = 120, hauteur_quitter = 560;
// 12000 × 9000 twips are 800 × 600 pixels at 15 twips each; the constructor adds the menu bar's
// height on top.
constexpr int largeur_fenêtre = 12000, hauteur_fenêtre = 9000;  // under the menu bar

// Background of each mode button, reused by place_boutons for the action buttons of that mode.
// Index 5 and any index not listed get the light blue.
QColor couleur_op(int index)
{
    switch (index) {
    case 1: return QColor(255, 255, 192);
    case 2: return QColor(255, 204, 51);
    case 0: return QColor(255, 153, 51);
    case 4: return QColor(255, 51, 51);
    default: return QColor(153, 204, 255);  // as designed
    }
}

// The checked state draws a thicker, darker border and bold text, so the chosen mode stands out.
// c.name() gives the colour as #rrggbb.
QString style_fond(const QColor& c)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #806040; padding: 2px; }"
                          "QPushButton:checked { border: 3px solid #402000; font-weight: bold; }")
        .arg(c.name());
}

// Mode name to mode-button index. It returns -1 for "catalogue", an empty or an unknown mode,
// which callers take as no button to press.
int index_du_mode(const QString& mode)
{
    if (mode == QLatin1String("base"))
        return 0;
    if (mode == QStringLiteral("adhérents"))
        return 1;
    if (mode == QLatin1String("rubriques"))
        return 2;
    if (mode == QLatin1String("comptes"))
        return 4;
    if (mode == QLatin1String("stats"))
        return 5;
    return -1;
}

// The mode lives in the shared données rather than in this window, so ouvre and the other windows
// see the same value; "catalogue" is set only by ouvre.
QString mode_courant() { return données.mode_grille; }

}  // namespace

F_vesk::F_vesk()
{
    // The window is deleted when it closes, so the destructor runs and withdraws the handlers set
    // up below.
    setAttribute(Qt::WA_DeleteOnClose);
    titre_ = QStringLiteral("Trovane");
    setWindowTitle(titre_);
    // The controls must exist before the menus and before place_contrôles, which sets the geometry
    // of every widget made here and reads op_ for the five indices.
    crée_contrôles();
    crée_menus();
    // The menu bar height is added so the central area keeps the full designed 600 pixels.
    resize(px(largeur_fenêtre), px(hauteur_fenêtre) + menuBar()->sizeHint().height());
    place_contrôles();
    // The four handlers handed over are: a click on a mode button by index, a new title, this
    // window as a widget, and the check of unsaved tables with false.
    branche_principale({[this](int index) { Op_Click(index); },
                        [this](const QString& titre) {
                            // The bare title is kept in titre_ so that mets_titre can append the
                            // read-only note that applies.
                            titre_ = titre;
                            mets_titre();
                        },
                        [this]() -> QWidget* { return this; },
                        [this] { return tables_non_enregistrées(false); }});
    avis_fichier_chargé = [this] {
        // Whatever was recorded before no longer stands in the ledger as posted.
        efface_journal_écritures();
        fichier_chargé();
    };
    // What the catalogue borrows of the main window: the offers view and the
    // page-count labels.
    branche_catalogue({[](grille& g, bool décodé) { affiche_offres_demandes(g, décodé); },
                       [this](int pages, int blanches) {
                           // These four labels are hidden at creation and on every Op_Click; only
                           // a page count from the catalogue shows them.
                           for (QLabel* l : {Label4, lbl_nbr_pages, lblpb, lbl_pages_blanches})
                               l->show();
                           lbl_nbr_pages->setText(QString::number(pages));
                           lbl_pages_blanches->setText(QString::number(blanches));
                       }});
    // After a merge, the title takes the current file, and clique_op is called with 0, the index
    // of the Catalogue button.
    avis_fusion_terminée = [this] {
        titre_ = QStringLiteral("Trovane ") + fichier_courant;
        mets_titre();
        clique_op(0);
    };
}

// Every handler set in the constructor is cleared, so none calls into this window once it is
// destroyed.
F_vesk::~F_vesk()
{
    avis_fichier_chargé = nullptr;
    avis_fusion_terminée = nullptr;
    branche_catalogue({});
    branche_principale({});
}

// Returns nullptr for an index without a button, such as 3. Op_Click relies on this to ignore
// unknown indices.
QPushButton* F_vesk::op(int index) const
{
    const auto it = op_.find(index);
    return it == op_.end() ? nullptr : it->second;
}

// Menu actions are found by the object name given in ajoute; a name never added gives nullptr.
QAction* F_vesk::menu(const QString& nom) const
{
    const auto it = actions_.find(nom);
    return it == actions_.end() ? nullptr : it->second;
}

// One submenu of Edition per grid mode, keyed by mode name. gg_MouseDown pops one up only if it
// exists and is not empty.
QMenu* F_vesk::menu_grille(const QString& mode) const
{
    const auto it = menus_grille_.find(mode);
    return it == menus_grille_.end() ? nullptr : it->second;
}

// Builds the widgets without placing them. The k-th caption goes with indices_op[k], so Catalogue
// is 0, Adhérents 1, Classification 2, Echanges 4 and Statistiques 5. The picture, the view and
// its viewport all send their events to eventFilter.
void F_vesk::crée_contrôles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    cadre = new QFrame(centre);
    cadre->setObjectName(QStringLiteral("cadre"));
    cadre->setFrameShape(QFrame::StyledPanel);
    const QString titres[] = {QStringLiteral("Catalogue"), QStringLiteral("Adhérents"), QStringLiteral("Classification"),
                              QStringLiteral("Echanges"), QStringLiteral("Statistiques")};
    for (int k = 0; k < 5; ++k) {
        const int index = indices_op[k];
        auto* b = new QPushButton(titres[k], cadre);
        b->setObjectName(QStringLiteral("op%1").arg(index));
        // Checkable so the chosen mode shows pressed; Op_Click sets every button's state itself,
        // so at most one stays checked.
        b->setCheckable(true);
        b->setStyleSheet(style_fond(couleur_op(index)));
        // Each lambda captures its own index, so every button calls Op_Click with its number
        // rather than its position.
        QObject::connect(b, &QPushButton::clicked, this, [this, index] { Op_Click(index); });
        op_[index] = b;
    }

    // These captions only stand until a mode is shown; applique_boutons replaces them per mode.
    Bt_appel_feuilles = new bouton_à_lignes(QStringLiteral("Ajouter / Modifier  Supprimer"), centre);
    bt_imprim_2 = new bouton_à_lignes(QStringLiteral("Cartes, étiquettes , publipostage"), centre);
    bt_imprimer = new bouton_à_lignes(QStringLiteral("Relevés de compte"), centre);
    for (auto* b : {Bt_appel_feuilles, bt_imprim_2, bt_imprimer}) {
        b->setObjectName(b == Bt_appel_feuilles ? QStringLiteral("Bt_appel_feuilles")
                         : b == bt_imprim_2     ? QStringLiteral("bt_imprim_2")
                                                : QStringLiteral("bt_imprimer"));
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 2px; }"));
    }
    QObject::connect(Bt_appel_feuilles, &QPushButton::clicked, this, [this] { Bt_appel_feuilles_Click(); });
    QObject::connect(bt_imprimer, &QPushButton::clicked, this, [this] { bt_imprimer_Click(); });
    QObject::connect(bt_imprim_2, &QPushButton::clicked, this, [this] { bt_imprim_2_Click(); });

    bt_annuler = new QPushButton(QStringLiteral("Quitter"), centre);
    bt_annuler->setObjectName(QStringLiteral("bt_annuler"));
    bt_annuler->setToolTip(QStringLiteral("Quitter Trovane"));
    QObject::connect(bt_annuler, &QPushButton::clicked, this, [this] { bt_annuler_Click(); });

    // The page-count captions and figures stay hidden until the catalogue reports counts.
    Label4 = new QLabel(QStringLiteral("Nombre de pages:"), centre);
    lbl_nbr_pages = new QLabel(centre);
    lblpb = new QLabel(QStringLiteral("Pages blanches:"), centre);
    lbl_pages_blanches = new QLabel(centre);
    for (auto* l : {Label4, lbl_nbr_pages, lblpb, lbl_pages_blanches})
        l->hide();

    Image1 = new QLabel(centre);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("un double click montre la grille générale"));
    Image1->setAlignment(Qt::AlignCenter);
    // The picture is filtered for resizes (rescaling the image) and double clicks (showing the
    // grid again).
    Image1->installEventFilter(this);

    // Mouse presses arrive at the viewport and Show/Hide at the view itself, so both are filtered.
    vue_gg = new vue_grille(gg(), centre);
    vue_gg->setObjectName(QStringLiteral("gg"));
    vue_gg->viewport()->installEventFilter(this);
    vue_gg->installEventFilter(this);
    montre_grille();
    // The picture starts visible exactly when the view is hidden; afterwards the Show/Hide filter
    // keeps the two in step.
    Image1->setVisible(vue_gg->isHidden());
}

// Adds a menu entry named nom and records it in actions_. A second entry with the same name
// replaces the first in the map. An entry without a handler is disabled. The action is returned so
// callers can chain setCheckable or setEnabled.
QAction* F_vesk::ajoute(QMenu* menu, const QString& nom, const QString& titre, std::function<void()> action)
{
    QAction* a = menu->addAction(titre);
    a->setObjectName(nom);
    if (action)
        QObject::connect(a, &QAction::triggered, this, std::move(action));
    else
        a->setEnabled(false);
    actions_[nom] = a;
    return a;
}

void F_vesk::crée_menus()
{
    QMenuBar* barre = menuBar();

    QMenu* fichier = barre->addMenu(QStringLiteral("&Fichier"));
    // Fichier, Edition and Options refresh their entries through aboutToShow each time they are
    // about to open.
    QObject::connect(fichier, &QMenu::aboutToShow, this, [this] { fichier_Click(); });
    ajoute(fichier, QStringLiteral("ouvrir_la_base"), QStringLiteral("Ouvrir"), [this] { ouvrir_la_base_Click(); });
    ajoute(fichier, QStringLiteral("maj_fichier"), QStringLiteral("Ouvrir un fichier pour en extraire des données"),
           [this] { maj_fichier_Click(); });
    fichier->addSeparator();
    ajoute(fichier, QStringLiteral("restaure"),
           QStringLiteral("Restaurer le fichier tel qu'il était lors de la dernière ouverture."),
           [this] { restaure_Click(); });
    fichier->addSeparator();
    ajoute(fichier, QStringLiteral("enr_rep"), QStringLiteral("Enregistrer un fichier  repère"),
           [this] { enr_rep_Click(); });
    ajoute(fichier, QStringLiteral("restaure_repere"), QStringLiteral("Restaurer le fichier repère"),
           [this] { restaure_repere_Click(); });
    fichier->addSeparator();
    ajoute(fichier, QStringLiteral("enregistrer"), QStringLiteral("Enregistrer"), [this] { enregistrer_click(); });
    ajoute(fichier, QStringLiteral("enregistrer_sous"), QStringLiteral("Sauvegarder sous"),
           [this] { enregistrer_sous_Click(); });
    ajoute(fichier, QStringLiteral("récup"), QStringLiteral("Récupérer un fichier de sauvegarde"),
           [this] { récup_Click(); });
    fichier->addSeparator();
    ajoute(fichier, QStringLiteral("archi"), QStringLiteral("Archiver"), [this] { archi_Click(); });
    fichier->addSeparator();
    ajoute(fichier, QStringLiteral("quitter"), QStringLiteral("Quitter"), [this] { bt_annuler_Click(); });

    QMenu* edition = barre->addMenu(QStringLiteral("Edition"));
    QObject::connect(edition, &QMenu::aboutToShow, this, [this] { edition_Click(*this); });
    ajoute(edition, QStringLiteral("grille_décodée"), QStringLiteral("Afficher la grille décodée"),
           [] { grille_décodée_Click(); });
    ajoute(edition, QStringLiteral("copier"), QStringLiteral("Copier la grille"), [] { copier_Click(); });
    const std::pair<QString, QString> grilles[] = {{QStringLiteral("base"), QStringLiteral("&Base")},
                                                   {QStringLiteral("adhérents"), QStringLiteral("&Adhérents")},
                                                   {QStringLiteral("rubriques"), QStringLiteral("Rubriques")},
                                                   {QStringLiteral("catalogue"), QStringLiteral("Catalogue")},
                                                   {QStringLiteral("comptes"), QStringLiteral("Comptes")}};
    // One empty submenu per grid mode; crée_menus_grille and remplit_menu_catalogue fill them
    // next, so the map must be complete first.
    for (const auto& [mode, titre] : grilles) {
        QMenu* m = edition->addMenu(titre);
        menus_grille_[mode] = m;
    }
    crée_menus_grille(*this);
    // The "catalogue" key exists from the loop above; operator[] would otherwise insert and
    // dereference a null entry.
    remplit_menu_catalogue(*menus_grille_[QStringLiteral("catalogue")]);

    QMenu* impression = barre->addMenu(QStringLiteral("Impression"));
    ajoute(impression, QStringLiteral("config_imprim"), QStringLiteral("Configurer l'imprimante"),
           [] { config_imprim_Click(); });
    ajoute(impression, QStringLiteral("ajust"), QStringLiteral("Ajuster la grille"), [] { ajust_Click(); });
    ajoute(impression, QStringLiteral("Imprimer_la_grille"), QStringLiteral("Imprimer la grille en cours"),
           [] { Imprimer_la_grille_Click(); });

    QMenu* options = barre->addMenu(QStringLiteral("&Options"));
    QObject::connect(options, &QMenu::aboutToShow, this, [this] { options_Click(*this); });
    ajoute(options, QStringLiteral("paramètres"), QStringLiteral("&Paramétrage du logiciel"),
           [this] { paramètres_Click(); })
        ->setEnabled(fenêtre_enregistrée(noms_fenêtres::options));
    QMenu* alléger = options->addMenu(QStringLiteral("Allé&ger le système"));
    ajoute(alléger, QStringLiteral("fonds_unis"), QStringLiteral("fonds de page unis"), [this] { fonds_unis_Click(); })
        ->setCheckable(true);
    ajoute(alléger, QStringLiteral("pas_affiche_grille"), QStringLiteral("&ne pas afficher  la grille"),
           [this] { pas_affiche_grille_Click(); })
        ->setCheckable(true);
    ajoute(alléger, QStringLiteral("pas_image"), QStringLiteral("ne pas afficher l'image de la page d'accueil"),
           [this] { pas_image_Click(); })
        ->setCheckable(true);
    QMenu* avancées = options->addMenu(QStringLiteral("Fonctions a&vancées "));
    ajoute(avancées, QStringLiteral("coller_dans_grille"), QStringLiteral("&Coller un tableau dans la grille"),
           [this] { coller_dans_grille_Click(*this); });
    ajoute(avancées, QStringLiteral("ouvrir_ascii"),
           QStringLiteral("&Ouvrir un fichier ascii tabulé pour renseigner la grille"),
           [this] { ouvrir_ascii_Click(*this); });
    ajoute(avancées, QStringLiteral("récupérer"), QStringLiteral("Con&vertir les données de la grille pour Trovane"),
           [] { récupérer_Click(); });
    ajoute(avancées, QStringLiteral("purge_cat"), QStringLiteral("Purger la base de données des offres-demandes "),
           [] { purge_cat_Click(); });
    // Run once here so the Options entries have their state before the menu is first opened.
    options_Click(*this);

    QMenu* à_propos = barre->addMenu(QStringLiteral("à propos"));
    ajoute(à_propos, QStringLiteral("ostrane"), QStringLiteral("Ostrane"), [this] { ostrane_Click(); });

    QMenu* aide = barre->addMenu(QStringLiteral("&?"));
    const std::array<std::array<QString, 3>, 11> sujets = {{
        {QStringLiteral("sommaire_aide"), QStringLiteral("Sommaire de l'aide"), QStringLiteral("index")},
        {QStringLiteral("aid_comm"), QStringLiteral("Commencer avec Trovane"), QStringLiteral("commencer")},
        {QStringLiteral("aid_fic"), QStringLiteral("Le menu fichier"), QStringLiteral("fichiers")},
        {QStringLiteral("aide_adh"), QStringLiteral("Les Adhérents"), QStringLiteral("adherents")},
        {QStringLiteral("aide_cat"), QStringLiteral("Les offres demandes et la classification"),
         QStringLiteral("offr_dem")},
        {QStringLiteral("aide_échanges"), QStringLiteral("Les échanges"), QStringLiteral("echanges")},
        {QStringLiteral("aide_stats"), QStringLiteral("Les statistiques"), QStringLiteral("statistiques")},
        {QStringLiteral("aide_gr"), QStringLiteral("Tout sur les grilles"), QStringLiteral("techn_grille")},
        {QStringLiteral("aide_sel"), QStringLiteral("Sélectionner et trier"), QStringLiteral("techn_choix")},
        {QStringLiteral("m_faq"), QStringLiteral("Foire aux questions"), QStringLiteral("FAQ")},
        {QStringLiteral("ma_page"), QStringLiteral("Ma page d'aide"), QStringLiteral("perso")},
    }};
    for (const auto& [nom, titre, sujet] : sujets)
        ajoute(aide, nom, titre, [s = sujet] { ouvre_aide(s); });
    QMenu* langue = aide->addMenu(QStringLiteral("Langue"));
    ajoute(langue, QStringLiteral("aide_fr"), QStringLiteral("Français"), [this] { aide_fr_Click(); })
        ->setCheckable(true);
    ajoute(langue, QStringLiteral("aide_ag"), QStringLiteral("Anglais"), [this] { aide_ag_Click(); })
        ->setCheckable(true);
}

// Places every control in twips converted by px. The frame sits at 8, 24 px, 140 px wide and 296
// high. Each mode button is inset 8 px and 124 px wide. The action buttons start hidden at 1200
// twips, until place_boutons moves them beside the chosen mode.
void F_vesk::place_contrôles()
{
    cadre->setGeometry(px(gauche_cadre), px(haut_cadre), px(largeur_cadre),
                       px(haut_premier_op + 5 * pas_op));
    for (int k = 0; k < 5; ++k)
        op_[indices_op[k]]->setGeometry(px(120), px(haut_premier_op + k * pas_op), px(largeur_cadre - 240),
                                        px(hauteur_op));
    for (auto* b : {Bt_appel_feuilles, bt_imprimer, bt_imprim_2}) {
        b->setGeometry(px(gauche_boutons), px(haut_cadre + 840), px(largeur_boutons), px(hauteur_boutons));
        b->hide();
    }
    // 360 + 240 + 4200 + 240 = 5040 twips (336 px): the page-count captions sit below the frame.
    const int bas = haut_cadre + haut_premier_op + 5 * pas_op + 240;
    // The captions as wide as their text in the narrow type of small
    // screens, the figures after them.
    constexpr int largeur_légende = 1800;
    Label4->setGeometry(px(gauche_cadre), px(bas), px(largeur_légende), px(300));
    lbl_nbr_pages->setGeometry(px(gauche_cadre + largeur_légende), px(bas), px(600), px(300));
    lblpb->setGeometry(px(gauche_cadre), px(bas + 300), px(largeur_légende), px(300));
    lbl_pages_blanches->setGeometry(px(gauche_cadre + largeur_légende), px(bas + 300), px(600), px(300));
    // The grid and the home picture share the room right of the buttons.
    const QRect zone(px(gauche_grille), px(marge), px(largeur_fenêtre - gauche_grille - marge),
                     px(hauteur_fenêtre - 2 * marge));
    // Grid and picture share one rectangle: x 284 px, y 8, width (12000 − 4260 − 120) / 15 = 508,
    // height (9000 − 240) / 15 = 584.
    vue_gg->setGeometry(zone);
    Image1->setGeometry(zone);
    // The Quit button is aligned with the frame, bottom margin 120 twips: top at 8320 twips, 554
    // px after integer division.
    bt_annuler->setGeometry(px(gauche_cadre), px(hauteur_fenêtre - marge - hauteur_quitter), px(largeur_cadre),
                            px(hauteur_quitter));
}

// Keeps the picture in step with the grid view, rescales it, turns view clicks into grid row and
// column plus a MouseDown, and lets a double click on the picture bring the grid back. Everything
// else goes to the base class.
bool F_vesk::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == vue_gg && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
        // The home picture stands where the grid does, while it is hidden.
        Image1->setVisible(vue_gg->isHidden());
        return false;
    }
    // The "image" property is set by image_fond only once a picture has loaded, so resizes before
    // that do nothing.
    if (objet == Image1 && e->type() == QEvent::Resize && !Image1->property("image").isNull()) {
        image_fond();  // the picture fills its new room
        return false;
    }
    // The grid's current row and column follow the cell under the pointer, with view coordinates
    // translated to grid ones. A press outside any cell keeps the previous ones.
    if (objet == vue_gg->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* souris = static_cast<QMouseEvent*>(e);
        const QModelIndex i = vue_gg->indexAt(souris->position().toPoint());
        if (i.isValid()) {
            gg().setRow(vue_gg->modèle()->ligne_grille(i.row()));
            gg().setCol(vue_gg->modèle()->colonne_grille(i.column()));
        }
        // Right button gives 2, any other button 1; only 2 pops up the mode's menu.
        gg_MouseDown(souris->button() == Qt::RightButton ? 2 : 1);
        // A right press is consumed once the menu is done, so the view does not also act on it; a
        // left press goes on to the view.
        if (souris->button() == Qt::RightButton)
            return true;
    }
    // A double click on the picture is always consumed. It changes something only while "ne pas
    // afficher la grille" is checked.
    if (objet == Image1 && e->type() == QEvent::MouseButtonDblClick) {
        // The home picture gives way to the grid.
        if (QAction* a = menu(QStringLiteral("pas_affiche_grille")); a && a->isChecked()) {
            a->setChecked(false);
            grille_masquée = false;
            montre_grille();
            // The grid is filled now, since Op_Click skipped the filling while the grid was
            // hidden.
            rafraîchit_mode_courant();
        }
        return true;
    }
    return fenêtre_principale::eventFilter(objet, e);
}

// ---------------------------------------------------------------- start-up and exit

bool F_vesk::verrouille_dossier()
{
    // On success the lock is kept in verrou_ until Form_QueryUnload resets it. Otherwise the user
    // is told why and may go on read-only. "Non" returns false, and Form_Load then gives up.
    verrou_dossier v = prend_verrou(dossier_programme());
    if (v.refus == refus_verrou::aucun) {
        verrou_ = std::move(v.verrou);
        return true;
    }
    const QString dossier = QDir::toNativeSeparators(dossier_programme());
    const QString fichier = QDir::toNativeSeparators(v.fichier);
    QString texte;
    switch (v.refus) {
    case refus_verrou::non_écrit:
        // Opened as a writer, this run would not keep a second one out.
        texte = QStringLiteral("Le dossier du programme (%1) n'a pas pu être verrouillé : %2. Un autre Trovane "
                               "démarré sur ce dossier ne saurait pas que celui-ci y enregistre.")
                    .arg(dossier, v.code ? description_erreur_système(v.code, v.fichier)
                                         : QStringLiteral("le fichier %1 n'a pas pu être écrit").arg(fichier));
        break;
    case refus_verrou::illisible:
    case refus_verrou::indélébile:
        texte = QStringLiteral("Le dossier du programme (%1) est verrouillé par le fichier %2, mais %3.")
                    .arg(dossier, fichier, v.raison);
        break;
    // Every other refusal, ouvert_ailleurs included, means another run holds the folder; only
    // ouvert_ailleurs names the host.
    default:
        texte = QStringLiteral("Trovane est déjà ouvert sur ce dossier (%1)").arg(dossier);
        if (v.refus == refus_verrou::ouvert_ailleurs)
            texte += QStringLiteral(" depuis l'ordinateur « %1 »").arg(v.hôte);
        texte += QStringLiteral(" : deux Trovane ouverts sur les mêmes données effaceraient chacun ce que l'autre "
                                "enregistre.");
    }
    texte += QStringLiteral("\r\nVoulez-vous l'ouvrir en lecture seule ? Vous pourrez consulter les données, mais "
                            "rien de ce que vous ferez ne sera enregistré.\r\nNon : quitter Trovane.");
    // The closing advice depends on the refusal: remove a lock left by another computer, remove an
    // unreadable or undeletable one, or free the disk.
    if (v.refus == refus_verrou::ouvert_ailleurs)
        texte += QStringLiteral("\r\nSi Trovane n'est plus ouvert sur cet ordinateur-là (arrêté sans être fermé), "
                                "supprimez le fichier %1 avant de redémarrer.")
                     .arg(fichier);
    else if (v.refus == refus_verrou::illisible || v.refus == refus_verrou::indélébile)
        texte += QStringLiteral("\r\nSi aucun Trovane n'est ouvert sur ce dossier, %1 avant de redémarrer.")
                     .arg(fais_supprimer_verrou(v, QStringLiteral("le fichier ") + fichier));
    else if (v.refus == refus_verrou::non_écrit)
        texte += QStringLiteral("\r\nLibérez de la place sur le disque (ou rendez le dossier accessible en "
                                "écriture), puis redémarrez Trovane.");
    if (MsgBox(texte, style_boîte::oui_non | style_boîte::question) != rép_oui)
        return false;
    lecture_seule_choisie_ = true;
    // The second argument is false only when the lock file itself could not be written.
    fixe_droits_d_écriture(true, v.refus != refus_verrou::non_écrit);
    return true;
}

void F_vesk::Form_Load(const QString& ligne_de_commande)
{
    // Reset first: a previous load's provenance and holder would otherwise still show in the
    // title.
    ouvertes = données_ouvertes{};
    // Writing rights come from the folder test before any lock; sans_enregistrement already set
    // means no lock is tried.
    fixe_droits_d_écriture(test_si_sur_cd(), false);
    lecture_seule_choisie_ = lecture_seule_annoncée = false;
    // Another run working on the same files would lose this one's saves, or
    // have its own lost: one run writes, a second one only reads, if asked.
    if (!sans_enregistrement && !verrouille_dossier()) {
        // abandonné_ records the refusal, and none of the rest of start-up runs.
        abandonné_ = true;
        return;
    }
    adapte_feuille_écran(*this);
    sablier attente;
    initialise_paramètres();
    if (!sans_enregistrement) {
        // mkpath succeeds on a folder that already exists, so this runs at every writable start.
        for (const char* sous : {"archives", "repère", "images", "photos", "etats"})
            QDir().mkpath(chemin_programme(QString::fromUtf8(sous)));
        // What a run killed during a save left behind goes, whatever file it
        // was writing.
        efface_restes_d_écriture(dossier_programme());
        for (const char* sous : sous_dossiers)
            efface_restes_d_écriture(chemin_programme(QString::fromUtf8(sous)));
    }

    // Until the user hides it, the grid shows the table of the mode chosen.
    grille_masquée = réglages::lit_booléen(QStringLiteral("sel"), QStringLiteral("aff_grille"), false);
    fonds_unis = réglages::lit_booléen(QStringLiteral("sel"), QStringLiteral("graph"), false);
    sans_image_accueil = réglages::lit_booléen(QStringLiteral("sel"), QStringLiteral("img"), false);
    langue_aide = réglages::lit(QStringLiteral("répertoires"), QStringLiteral("langue"), QStringLiteral("français"));
    poste_compta = réglages::lit_booléen(QStringLiteral("Utilisateur"), QStringLiteral("poste_compta"), true);

    const QString défaut = fichier_données_défaut();
    fichier_courant = défaut;
    // While démarrage_ is set, fichier_chargé skips montre_mode_du_fichier; the mode is shown
    // once, after the extraction.
    démarrage_ = true;  // the mode is shown once, below
    // Only a file that loads becomes the start-up copy: after a damaged
    // start, the copy of the last good one is the way back, and this start
    // has none of its own. The file is read once: both copies (restore point,
    // start-up copy) are written from the bytes the model came from.
    QByteArray lus;
    bool chargé = false;
    // A missing default file is not marked unreadable: nothing loads, and prend_copie_départ gets
    // nullptr.
    if (QFileInfo::exists(défaut)) {
        const bool copie_gardée = QFileInfo(copie_départ()).isFile();
        // With a start-up copy on disk, a load error continues with suite_erreur_démarrage,
        // otherwise with suite_erreur_lecture. lus receives the bytes read.
        chargé = ouvrir_fichier(défaut, true, copie_gardée ? suite_erreur_démarrage : suite_erreur_lecture, &lus);
        if (!chargé) {
            // Nothing may be saved over the unreadable file until the user
            // has opened or saved one.
            ouvertes.origine = provenance::illisible;
            fichier_courant.clear();
            mets_titre();
        }
    }
    prend_copie_départ(chargé ? &lus : nullptr);

    // A path on the command line opens the extraction window modally, before the window itself is
    // shown.
    const QString à_extraire = chemin_ligne_de_commande(ligne_de_commande);
    if (!à_extraire.isEmpty()) {
        fichier_à_extraire = à_extraire;
        if (fenêtre_programme* f = charge_fenêtre(noms_fenêtres::extraction))
            montre_modale(*f);
    }

    if (langue_aide.isEmpty())
        langue_aide = QStringLiteral("français");
    coche_langue();
    démarrage_ = false;
    montre_mode_du_fichier();
    active_selon_fenêtres();
    mets_titre();
    show();
    // The read-only notice is skipped when the user already chose read-only in the lock dialog.
    // The first-start help is offered only when saving is possible.
    if (sans_enregistrement && !lecture_seule_choisie_)
        MsgBox(QStringLiteral("Le dossier du programme (%1) n'accepte pas l'écriture : vous pouvez consulter les "
                              "données, mais rien de ce que vous ferez ne sera enregistré.")
                   .arg(QDir::toNativeSeparators(dossier_programme())),
               style_boîte::exclamation);
    else if (!sans_enregistrement && premier_démarrage())
        propose_aide_premier_démarrage();
    if (const QString ailleurs = travail_laissé_ailleurs(); !ailleurs.isEmpty())
        MsgBox(ailleurs, style_boîte::exclamation);

    // setChecked does not emit QAction::triggered, so the handlers of these three entries do not
    // run here; the flags were already read.
    menu(QStringLiteral("pas_affiche_grille"))->setChecked(grille_masquée);
    menu(QStringLiteral("fonds_unis"))->setChecked(fonds_unis);
    menu(QStringLiteral("pas_image"))->setChecked(sans_image_accueil);
    montre_grille();
    if (!fonds_unis)
        affiche_fond(*this);
    if (!sans_image_accueil)
        image_fond();
}

void F_vesk::Form_QueryUnload(bool& cancel)
{
    // cancel starts false and is set true at every early return that keeps the program open.
    cancel = false;
    // Data the user chose to quit without ("Non") stay unsaved while the
    // windows close; the program staying open keeps them, asked about again.
    const auto reste_ouvert = qScopeGuard([&cancel] {
        if (cancel)
            ouvertes.abandonnées = false;
    });
    // Changes made from the grid that a save left unsaved, or that the user
    // keeps, keep the program open with them, before anything of the exit is done.
    if (!tables_non_enregistrées(true)) {
        cancel = true;
        return;
    }
    // Work saved only in a copy outside the folder ("Sauvegarder sous" onto
    // a key) is named, with the way to bring it into the folder's file.
    if (const QString ailleurs = travail_à_ramener_en_quittant();
        !ailleurs.isEmpty() && MsgBox(ailleurs + QStringLiteral("[OK] quitte\r\n[Annuler] ne quitte pas"),
                                      style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok) {
        cancel = true;
        return;
    }
    {
        sablier attente;
        rend_orientation_imprimante();
        // Settings are written only when saving is possible; crochet_évolution runs whenever one
        // is set, read-only or not.
        if (!sans_enregistrement) {
            réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("aff_grille"), grille_masquée);
            réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("graph"), fonds_unis);
            réglages::écrit_booléen(QStringLiteral("sel"), QStringLiteral("img"), sans_image_accueil);
            réglages::écrit(QStringLiteral("répertoires"), QStringLiteral("langue"), langue_aide);
        }
        if (crochet_évolution)
            crochet_évolution();
    }
    // A window whose pending change was refused stays open with it, and so
    // does the program.
    if (!ferme_fenêtres(this)) {
        cancel = true;
        return;
    }
    // A window's last save, as it closed, may have been refused over a file
    // another program changed: asked about too, unless the user already
    // chose to quit without the data in memory.
    if (!tables_non_enregistrées(true)) {
        cancel = true;
        return;
    }
    // The folder is left to another run once this one's last writing is done.
    attend_enregistrement_en_fond();
    verrou_.reset();
}

void F_vesk::bt_annuler_Click()
{
    // close() is false when Form_QueryUnload refused; only an accepted close quits the
    // application. The "Quitter" menu entry comes here too.
    if (close())
        QCoreApplication::quit();
}

// Called after a data file loads. The title takes the file name, with "restauré" appended for
// restored data. The grid is emptied to one row so the old table does not stay on screen, and the
// file's mode is shown unless start-up is still running.
void F_vesk::fichier_chargé()
{
    // Data brought back from a copy say so until they are saved.
    titre_ = QStringLiteral("Trovane ") + fichier_courant + (données_restaurées() ? QStringLiteral("restauré") : QString());
    mets_titre();
    gg().Clear();
    gg().setRows(1);
    if (!démarrage_)
        montre_mode_du_fichier();
}

void F_vesk::montre_mode_du_fichier()
{
    // The mode the file holds is shown chosen, with its table and its
    // buttons, as a click on it would; the statistics and the catalogue
    // stand in windows that are not open, so neither mode is shown.
    const int index = index_du_mode(mode_courant());
    // Modes 0, 1, 2 and 4 are shown through Op_Click. Statistics, catalogue, empty or unknown
    // uncheck every mode button and hide the action buttons. montre_grille then hides the grid,
    // since no mode is chosen.
    if (index >= 0 && index != 5) {
        Op_Click(index);
        return;
    }
    for (auto& [i, b] : op_)
        b->setChecked(false);
    for (QPushButton* b : {Bt_appel_feuilles, bt_imprimer, bt_imprim_2})
        b->hide();
    montre_grille();
}

// The grid shows only when the user has not hidden it and a mode button is checked.
void F_vesk::montre_grille()
{
    // No mode chosen, no table: the home picture stands in the grid's place.
    const bool mode_choisi = std::any_of(op_.begin(), op_.end(), [](const auto& o) { return o.second->isChecked(); });
    gg().setVisible(!grille_masquée && mode_choisi);
}

// Only the first note that applies is added, in this order: file held elsewhere, folder busy, no
// saving, archive, unreadable default file.
void F_vesk::mets_titre()
{
    QString t = titre_;
    if (!ouvertes.tenu_par.isEmpty())
        t += QStringLiteral(" (lecture seule : %1, rien ne sera enregistré tant que ce fichier restera ouvert)")
                 .arg(ouvertes.tenu_par);
    else if (dossier_occupé)
        t += QStringLiteral(" (lecture seule : Trovane est déjà ouvert sur ce dossier, rien ne sera enregistré)");
    else if (sans_enregistrement)
        t += QStringLiteral(" (lecture seule : rien ne sera enregistré)");
    else if (ouvertes.origine == provenance::archive)
        t += QStringLiteral(" (fichier d'archive pour consultation : rien ne sera enregistré)");
    else if (ouvertes.origine == provenance::illisible)
        t += QStringLiteral(" (le fichier trovane.sel n'a pas pu être lu : ouvrez ou enregistrez un fichier)");
    setWindowTitle(t);
}

// The picture is read from Aide/images under the program folder; a missing or unreadable file
// leaves the label and its property unchanged. The scaled copy keeps the picture's ratio and is
// redone on each resize.
void F_vesk::image_fond()
{
    const QString chemin = chemin_programme(QStringLiteral("Aide/images/TROVANE.gif"));
    QPixmap image(chemin);
    if (image.isNull())
        return;
    Image1->setProperty("image", chemin);
    Image1->setPixmap(image.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- modes

void F_vesk::applique_boutons(const QString& mode)
{
    // Captions, visibility and placing come from boutons_pour_mode. For "catalogue" or an empty
    // mode, nothing changes, enabling included. An unknown mode gets the default captions but no
    // placing.
    const boutons_mode b = boutons_pour_mode(mode);
    if (mode == QLatin1String("catalogue") || mode.isEmpty())
        return;  // captions stay those of the mode shown before
    Bt_appel_feuilles->setText(b.appel_feuilles);
    bt_imprimer->setText(b.imprimer);
    bt_imprim_2->setText(b.imprim_2);
    Bt_appel_feuilles->setVisible(b.appel_visible);
    bt_imprimer->setVisible(b.imprimer_visible);
    bt_imprim_2->setVisible(b.imprim_2_visible);
    const int index = index_du_mode(mode);
    if (index >= 0)
        place_boutons(index);
    active_selon_fenêtres();
}

// Stacks the three action buttons below the top of the chosen mode button, offset by 840 twips (56
// px), one under the other, in that mode's colour. For the Adhérents button at 72 px in a frame at
// 24 px, the first button's top is 72 + 24 + 56 = 152 px. Each next one follows the height of the
// one before.
void F_vesk::place_boutons(int index)
{
    QPushButton* o = op(index);
    if (!o)
        return;
    // Stacked beside the chosen mode button, in its colour.
    int haut = place_conception(*o).y() + place_conception(*cadre).y() + px(840);
    for (auto* b : {Bt_appel_feuilles, bt_imprimer, bt_imprim_2}) {
        QRect r = place_conception(*b);
        r.moveTop(haut);
        place_contrôle(*b, r);
        haut += r.height();
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; padding: 2px; }")
                             .arg(couleur_op(index).name()));
    }
}

// A button is enabled only when action_pour gives it a window and that window is registered.
void F_vesk::active_selon_fenêtres()
{
    // A button whose window does not exist in this program opens nothing.
    const QString mode = mode_courant();
    const std::pair<QPushButton*, bouton_action> boutons[] = {{Bt_appel_feuilles, bouton_action::appel_feuilles},
                                                              {bt_imprimer, bouton_action::imprimer},
                                                              {bt_imprim_2, bouton_action::imprim_2}};
    for (const auto& [b, quel] : boutons) {
        const action_bouton a = action_pour(mode, quel);
        b->setEnabled(!a.fenêtre.isEmpty() && fenêtre_enregistrée(a.fenêtre));
    }
}

void F_vesk::Op_Click(int index)
{
    // An index with no button (3, or anything outside 0..5) changes nothing.
    if (!op(index))
        return;
    // Whoever calls it, the button of the mode shown is the one chosen.
    for (auto& [i, b] : op_)
        b->setChecked(i == index);
    sablier attente;
    appelant_filtre.clear();
    // All three action buttons are shown here; applique_boutons then hides those the mode does not
    // use.
    Bt_appel_feuilles->setVisible(true);
    bt_imprimer->setVisible(true);
    bt_imprim_2->setVisible(true);
    gg().setVisible(!grille_masquée);
    for (auto* l : {lbl_nbr_pages, Label4, lblpb, lbl_pages_blanches})
        l->hide();
    // Each mode fills the grid only when it is shown, then stores its name in données.mode_grille
    // for the buttons, the menus and the other windows.
    switch (index) {
    case 0:
        if (!grille_masquée)
            affiche_offres_demandes(gg(), true);
        données.mode_grille = QStringLiteral("base");
        gg().setSelectionMode(mode_sélection::libre);
        break;
    case 1:
        if (!grille_masquée)
            affiche_adhérents(gg(), true);
        // Sorted by identifier even while hidden, on whatever the grid holds.
        gg().setRow(gg().Row());
        // The sort needs an identifier column; a grid with fewer columns is left unsorted.
        if (gg().Cols() > col_adhérents::identifiant) {
            gg().setCol(col_adhérents::identifiant);
            gg().setSort(tri_grille::générique_croissant);
        }
        données.mode_grille = QStringLiteral("adhérents");
        gg().setSelectionMode(mode_sélection::libre);
        break;
    case 2:
        if (!grille_masquée)
            affiche_rubriques(gg());
        données.mode_grille = QStringLiteral("rubriques");
        gg().setSelectionMode(mode_sélection::libre);
        break;
    case 4:
        gg().setSelectionMode(mode_sélection::libre);
        if (!grille_masquée)
            prépare_grille_écritures(gg());
        données.mode_grille = QStringLiteral("comptes");
        if (!grille_masquée) {
            remplit_écritures_période(gg(), 18, 0, 0, 0);
        }
        break;
    case 5:
        données.mode_grille = QStringLiteral("stats");
        break;
    default: return;
    }
    applique_boutons(données.mode_grille);
    // The statistics window opens after the buttons are hidden for that mode; the grid keeps
    // whatever it held.
    if (index == 5)
        montre_fenêtre(noms_fenêtres::statistiques);
}

// Refills the grid for modes 0, 1, 2 and 4 through Op_Click; catalogue, statistics and no mode are
// left as they are.
void F_vesk::rafraîchit_mode_courant()
{
    // The grid shown again holds the table of the mode chosen; the prepared
    // catalogue and the statistics keep what the grid holds.
    const int index = index_du_mode(mode_courant());
    if (index >= 0 && index != 5)
        Op_Click(index);
}

// ---------------------------------------------------------------- action buttons

void F_vesk::ouvre(const action_bouton& a)
{
    // The caller's filter is cleared on every button click, even when nothing opens.
    appelant_filtre.clear();
    if (a.fenêtre.isEmpty())
        return;
    if (a.contrôle_archive && contrôle_archive())
        return;
    // The catalogue is unloaded and the mode set back to "base" before the other window is shown.
    if (a.ferme_catalogue) {
        décharge_fenêtre(noms_fenêtres::catalogue);
        données.mode_grille = QStringLiteral("base");
    }
    fenêtre_programme* f = montre_fenêtre(a.fenêtre);
    // When the window does not open, the mode stays as it was.
    if (!f)
        return;
    if (a.maximise)
        f->feuille().showMaximized();
    // The mode becomes "catalogue" only once the catalogue window has been shown.
    if (a.passe_en_catalogue)
        données.mode_grille = QStringLiteral("catalogue");
}

// Each click resolves its window from the mode current at click time.
void F_vesk::Bt_appel_feuilles_Click() { ouvre(action_pour(mode_courant(), bouton_action::appel_feuilles)); }
void F_vesk::bt_imprimer_Click() { ouvre(action_pour(mode_courant(), bouton_action::imprimer)); }
void F_vesk::bt_imprim_2_Click() { ouvre(action_pour(mode_courant(), bouton_action::imprim_2)); }

// A right click first pops up the mode's grid menu at the pointer, and waits until it closes.
// Then, in base or member mode only, adhérent_courant is taken from the member-number column of
// the current row. A header row or a missing column sets it to 0.
void F_vesk::gg_MouseDown(int bouton)
{
    const QString mode = mode_courant();
    if (bouton == 2) {
        if (QMenu* m = menu_grille(mode); m && !m->isEmpty())
            m->exec(QCursor::pos());
    }
    int colonne = -1;
    if (mode == QLatin1String("base"))
        colonne = col_offres::num_adh;
    else if (mode == QStringLiteral("adhérents"))
        colonne = col_adhérents::numéro;
    if (colonne < 0)
        return;
    const grille& g = gg();
    if (g.Row() < g.FixedRows() || colonne >= g.Cols()) {
        adhérent_courant = 0;
        return;
    }
    // The leading number of the cell; one that does not fit leaves the
    // current member as it was.
    const double v = Val(g.TextMatrix(g.Row(), colonne));
    if (v >= -32768 && v <= 32767)
        adhérent_courant = static_cast<int16>(v);
}
