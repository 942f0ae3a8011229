/*
 * Implements the statistics window. Four tab buttons switch between member, catalogue, exchange
 * and evolution tables, and each tab has its own frame of options and its own build button. A
 * build reads the selection list and the date fields into an état_statistiques and hands it to a
 * builder that fills the grid gg. If the builder's list comes back with a different count, the
 * association entries are removed from the list widget. The grid is then turned into chart data
 * and drawn in grh. The chart-type buttons, the inversion buttons and the enlarge commands only
 * redraw or move that chart, while right-click menus copy, save or print the grid or the chart.
 * Form_Load needs every control and menu to exist already, because it fills the list and builds
 * the first tab's table and chart.
 */
#include "statistics/f_statistiques.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/modele.h"
#include "data/valeurs.h"
#include "statistics/evolution.h"
#include "statistics/historique.h"
#include "statistics/tableaux.h"
#include "ui_common/controles.h"
#include "ui_common/listes_longues.h"
#include "ui_common/export_grille.h"
#include "ui_common/filtre_membres.h"
#include "ui_common/grille_vue.h"
#include "ui_common/impression_grille.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/selections_enregistrees.h"
#include "ui_common/surface_imprimante.h"
#include "ui_common/symboles.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <cmath>

namespace t = textes_f_statistiques;

namespace {

// The chart as the printer draws it: at the printer's resolution (up to
// 600 dots an inch, finer than paper shows), laid out as on screen, so that
// its labels print sharp rather than as the screen's pixels.
QImage graphique_pour_imprimante(QChartView& vue, double largeur, double hauteur, int résolution)
{
    // Capped at 600 dots an inch: a 1200 dpi printer gets 600, a 300 dpi one keeps 300.
    const double points_par_pouce = std::min(résolution, 600);
    // For example, a width of 7200 twips (five inches at 1440 twips an inch) gives 3000 dots at
    // 600 dpi.
    const QSize taille(static_cast<int>(std::lround(largeur / twips_par_pouce * points_par_pouce)),
                       static_cast<int>(std::lround(hauteur / twips_par_pouce * points_par_pouce)));
    QImage image(taille, QImage::Format_RGB32);
    // Drawn as on a screen of that many dots a pixel.
    image.setDevicePixelRatio(static_cast<double>(taille.width()) / std::max(vue.width(), 1));
    image.fill(Qt::white);
    static_cast<QWidget&>(vue).render(&image);  // the whole widget, as a grab draws it
    // Reset to 1 so that whoever paints the returned image measures it in its real pixels.
    image.setDevicePixelRatio(1);
    return image;
}

// The chart's places, in twips of the design.
constexpr int place_normale[] = {6120, 3180, 5115, 3075};
// Where a double-click restores the chart; it differs from place_normale, so restoring by
// double-click and restoring by the menu leave the chart in different spots.
constexpr int place_double_clic[] = {4680, 3120, 6735, 4095};
constexpr int hauteur_agrandie = 7200;
// Converts design twips to pixels: 6120 / 15 puts place_normale's left edge at 408 pixels, and
// hauteur_agrandie becomes 480 pixels.
constexpr double twips_conception = 15;  // twips a pixel in the design

// One colour per tab, in tab order; the fourth is applied in crée_contrôles and the first three in
// Form_Load.
const QColor couleurs_onglets[] = {QColor(255, 255, 51), QColor(255, 204, 51), QColor(255, 51, 51),
                                   QColor(128, 255, 128)};

QString couleur_onglet(const QColor& c)
{
    // The checked tab gets a thicker border and bold text, so the current tab stands out among the
    // four.
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; border-radius: 3px; }"
                          "QPushButton:checked { border: 3px solid #303030; font-weight: bold; }")
        .arg(c.name());
}



}  // namespace

f_statistiques::f_statistiques(QWidget* parent) : fenêtre_principale(parent)
{
    // Without this flag, a window given a parent would be embedded in it as a child widget instead
    // of opening on its own.
    if (parent)
        setWindowFlag(Qt::Window);
    setWindowTitle(t::titre);
    // The order matters: the menus' handlers and Form_Load use the controls, and Form_Load builds
    // a first table and chart.
    crée_contrôles();
    crée_menus();
    Form_Load();
}

f_statistiques::~f_statistiques() = default;

// ---------------------------------------------------------------- controls

void f_statistiques::crée_contrôles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    resize(800, 600);

    const auto cadre = &crée_cadre;
    const auto option = &crée_option;
    const auto bouton = &crée_bouton;

    // ---- the tabs
    static const char* onglets[] = {"Adhérents", "Catalogue", "échanges", "évolutions"};
    auto* groupe_onglets = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // Tabs are 112 pixels apart, so tab 2 starts at x 232.
        op[i] = bouton(centre, QStringLiteral("op%1").arg(i), QString::fromUtf8(onglets[i]), 8 + 112 * i, 4, 108, 28);
        op[i]->setCheckable(true);
        // The group makes the tabs exclusive: checking one unchecks the others.
        groupe_onglets->addButton(op[i], i);
        // Connected to clicked, not toggled, so Op_Click checking a tab itself does not call
        // Op_Click again.
        connect(op[i], &QPushButton::clicked, this, [this, i] { Op_Click(i); });
    }
    op[3]->setStyleSheet(couleur_onglet(couleurs_onglets[3]));
    op[0]->setChecked(true);

    // ---- who and what is counted
    cadre_extraction =
        cadre(centre, QStringLiteral("cadre_extraction"), QStringLiteral("Qui / quoi prendre en compte ?"), 8, 36, 300, 252);
    liste = new QListWidget(cadre_extraction);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setGeometry(8, 20, 160, 224);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    prépare_liste_longue(*liste);

    cadre_ext_adh = cadre(cadre_extraction, QStringLiteral("cadre_ext_adh"), QStringLiteral("Adhérents"), 174, 14, 118, 90);
    bt_trier = bouton(cadre_ext_adh, QStringLiteral("bt_trier"), QString(), 10, 20, 40, 30);
    bt_trier->setIcon(icône_standard(QStyle::SP_FileDialogListView));
    bt_trier->setToolTip(QStringLiteral("trier la liste"));
    bt_filtres_eleves = bouton(cadre_ext_adh, QStringLiteral("bt_filtres_eleves"), QString(), 62, 20, 40, 30);
    bt_filtres_eleves->setIcon(icône_standard(QStyle::SP_FileDialogContentsView));
    bt_filtres_eleves->setToolTip(QStringLiteral("filtrer la liste"));
    bt_initialiser = bouton(cadre_ext_adh, QStringLiteral("bt_initialiser"), QStringLiteral("initialiser"), 10, 56, 92, 26);
    connect(bt_trier, &QPushButton::clicked, this, [this] { bt_trier_Click(); });
    connect(bt_filtres_eleves, &QPushButton::clicked, this, [this] { bt_filtres_eleves_Click(); });
    connect(bt_initialiser, &QPushButton::clicked, this, [this] { bt_initialiser_Click(); });

    // cadre_dates and cadre_lignes_cat share the same spot; Op_Click shows at most one of them, on
    // the exchange or the catalogue tab.
    cadre_dates = cadre(cadre_extraction, QStringLiteral("cadre_dates"), QStringLiteral("Dates"), 174, 110, 118, 84);
    auto* du = new QLabel(QStringLiteral("du"), cadre_dates);
    du->setObjectName(QStringLiteral("lbl0"));
    du->setGeometry(8, 24, 22, 18);
    auto* au = new QLabel(QStringLiteral("au"), cadre_dates);
    au->setObjectName(QStringLiteral("lbl1"));
    au->setGeometry(8, 54, 22, 18);
    ctt_date_dep = new QLineEdit(cadre_dates);
    ctt_date_dep->setObjectName(QStringLiteral("ctt_date_dep"));
    ctt_date_dep->setGeometry(32, 22, 78, 24);
    ctt_date_fin = new QLineEdit(cadre_dates);
    ctt_date_fin->setObjectName(QStringLiteral("ctt_date_fin"));
    ctt_date_fin->setGeometry(32, 52, 78, 24);
    // The filter sends the keys and focus changes of both date fields to eventFilter, which
    // rewrites separators and checks dates.
    ctt_date_dep->installEventFilter(this);
    ctt_date_fin->installEventFilter(this);

    cadre_lignes_cat =
        cadre(cadre_extraction, QStringLiteral("cadre_lignes_cat"), QStringLiteral("lignes catalogue"), 174, 110, 118, 96);
    static const char* lignes_cat[] = {"toutes", "offres", "demandes"};
    for (int i = 0; i < 3; ++i) {
        Op_offre_demande[i] = option(cadre_lignes_cat, QStringLiteral("Op_offre_demande%1").arg(i),
                                     QString::fromUtf8(lignes_cat[i]), 10, 20 + 24 * i, 100);
        // Choosing offers or requests only records the choice; the catalogue table is not rebuilt
        // until its next build.
        connect(Op_offre_demande[i], &QRadioButton::clicked, this, [this, i] { Op_offre_demande_Click(i); });
    }
    Op_offre_demande[0]->setChecked(true);

    // ---- the kinds of table
    const QRect place_options(316, 36, 476, 166);
    // All four frames of table kinds lie on the same rectangle, and only the current tab's frame
    // is visible.
    auto cadre_stats = [&](const QString& nom, const QString& titre) {
        return cadre(centre, nom, titre, place_options.x(), place_options.y(), place_options.width(),
                     place_options.height());
    };
    auto options = [&](QGroupBox* g, const QString& nom, const QStringList& textes, auto& boutons, int par_colonne,
                       auto clic) {
        for (int i = 0; i < textes.size(); ++i) {
            // Columns are 236 pixels apart and rows 22: with five options a column, option 7 sits
            // at x 246, y 64.
            boutons[i] = option(g, nom + QString::number(i), textes[i], 10 + 236 * (i / par_colonne),
                                20 + 22 * (i % par_colonne), 226);
            // clic is a member-function pointer, called on this window with the option's index.
            connect(boutons[i], &QRadioButton::clicked, this, [this, i, clic] { (this->*clic)(i); });
        }
        // Checking the first option here runs no handler, since only clicked is connected, so no
        // table is built yet.
        boutons[0]->setChecked(true);
    };
    // Below the options, whose captions run the whole width of their column.
    auto bouton_stats = [&](QGroupBox* g, const QString& nom) {
        // The button sits at the frame's lower right, below both columns of options.
        return bouton(g, nom, QStringLiteral("Stats :-)"), 384, 134, 84, 28);
    };

    cadre_stats_adh = cadre_stats(QStringLiteral("cadre_stats_adh"), QStringLiteral("Types de données"));
    options(cadre_stats_adh, QStringLiteral("op_type"),
            {QStringLiteral("par sexe"), QStringLiteral("enfant/adulte/autre sel"), QStringLiteral("par qualité"),
             QStringLiteral("par nationalité"), QStringLiteral("par critère1"), QStringLiteral("par critère2"),
             QStringLiteral("par critère1 et sexe"), QStringLiteral("par critère1 et âge"),
             QStringLiteral("par critère2 et sexe"), QStringLiteral("par critères2 et âge")},
            op_type, 5, &f_statistiques::op_type_Click);
    bt_extraire_ad = bouton_stats(cadre_stats_adh, QStringLiteral("bt_extraire_ad"));
    connect(bt_extraire_ad, &QPushButton::clicked, this, [this] { bt_extraire_ad_Click(); });

    cadre_stats_cat = cadre_stats(QStringLiteral("cadre_stats_cat"), QStringLiteral("Type de données"));
    // Three catalogue options a column, and four exchange options below, so each list fits the
    // frame's height.
    options(cadre_stats_cat, QStringLiteral("op_typ_cat"), libellés_types_catalogue(), op_typ_cat, 3,
            &f_statistiques::op_typ_cat_Click);
    bt_extraire_cat = bouton_stats(cadre_stats_cat, QStringLiteral("bt_extraire_cat"));
    connect(bt_extraire_cat, &QPushButton::clicked, this, [this] { bt_extraire_cat_Click(); });

    cadre_stats_échanges = cadre_stats(QStringLiteral("cadre_stats_échanges"), QStringLiteral("échanges"));
    options(cadre_stats_échanges, QStringLiteral("op_type_échange"), libellés_types_échanges(), op_type_échange, 4,
            &f_statistiques::op_type_échange_Click);
    bt_extraire_ec = bouton_stats(cadre_stats_échanges, QStringLiteral("bt_extraire_ec"));
    connect(bt_extraire_ec, &QPushButton::clicked, this, [this] { bt_extraire_ec_Click(); });

    cadre_stats_évolution = cadre_stats(QStringLiteral("cadre_stats_évolution"), QStringLiteral("évolution"));
    options(cadre_stats_évolution, QStringLiteral("Op_évolution"),
            {QStringLiteral("données adhérents"), QStringLiteral("données catalogue"),
             QStringLiteral("données échanges")},
            Op_évolution, 3, &f_statistiques::Op_évolution_Click);
    bt_extraire_stats = bouton_stats(cadre_stats_évolution, QStringLiteral("bt_extraire_stats"));
    connect(bt_extraire_stats, &QPushButton::clicked, this, [this] { bt_extraire_stats_Click(); });

    // ---- the table
    vue_gg = new vue_grille(gg, centre);
    vue_gg->setObjectName(QStringLiteral("gg"));
    vue_gg->setGeometry(8, 294, 300, 276);
    // Watching the viewport lets eventFilter catch a right click on the grid before the grid
    // handles it.
    vue_gg->viewport()->installEventFilter(this);

    // ---- the chart and its options
    Frame3 = cadre(centre, QStringLiteral("Frame3"), QString(), 316, 208, 86, 62);
    for (int i = 0; i < 2; ++i) {
        Op_inverse[i] = new QRadioButton(glyphe_wingdings(197 + i), Frame3);
        Op_inverse[i]->setObjectName(QStringLiteral("Op_inverse%1").arg(i));
        Op_inverse[i]->setFont(QFont(symbole_wingdings(197 + i).police, 14));
        // The two buttons are exclusive inside Frame3; only the first one's state is ever read, as
        // the inversion flag passed to the chart.
        Op_inverse[i]->setGeometry(6 + 40 * i, 14, 38, 40);
        Op_inverse[i]->setToolTip(QStringLiteral("inverse x,y"));
        // Both buttons call the same handler, which reads the state rather than which button was
        // clicked.
        connect(Op_inverse[i], &QRadioButton::clicked, this, [this] { Op_inverse_Click(); });
    }
    Op_inverse[0]->setChecked(true);

    bt_annuler = bouton(centre, QStringLiteral("bt_annuler"), QString(), 326, 290, 64, 44);
    bt_annuler->setToolTip(QStringLiteral("retour à la page de départ"));
    bt_annuler->setIcon(icône_retour());
    bt_annuler->setIconSize(QSize(32, 32));
    // Closing goes through the window's usual close handling.
    connect(bt_annuler, &QPushButton::clicked, this, [this] { close(); });

    grh = new QChartView(centre);
    grh->setObjectName(QStringLiteral("grh"));
    // The same place_normale twips divided by 15, the design's twips per pixel.
    grh->setGeometry(place_normale[0] / 15, place_normale[1] / 15, place_normale[2] / 15, place_normale[3] / 15);
    grh->setToolTip(QStringLiteral("cliquez à droite :-)"));
    grh->setRenderHint(QPainter::Antialiasing);
    grh->setFrameShape(QFrame::Box);
    grh->viewport()->installEventFilter(this);

    Frame2 = cadre(centre, QStringLiteral("Frame2"),
                   QStringLiteral("choix du graph... à vous de trier l'utile de l'absurde :-)"), 316, 486, 476, 60);
    // Each button is labelled with its position but keyed and handled by its chart code;
    // Op_typ_graph_Click later relabels it with that code.
    for (int i = 0; i < static_cast<int>(std::size(codes_graphique)); ++i) {
        const int code = codes_graphique[i];
        auto* b = option(Frame2, QStringLiteral("Op_typ_graph%1").arg(code), QString::number(i), 10 + 38 * i, 26, 38);
        Op_typ_graph[code] = b;
        connect(b, &QRadioButton::clicked, this, [this, code] { Op_typ_graph_Click(code); });
    }
    // None is chosen until the first chart is drawn.
    auto* groupe_types = new QButtonGroup(this);
    // The group makes the chart-type buttons exclusive.
    for (const auto& [code, b] : Op_typ_graph)
        groupe_types->addButton(b);
}

void f_statistiques::crée_menus()
{
    QMenuBar* barre = menuBar();
    auto entrée = [this](QMenu* menu, const QString& nom, const QString& titre, auto clic) {
        QAction* a = menu->addAction(titre);
        a->setObjectName(nom);
        // Each entry's handler runs on triggered; the lambda carries the entry's index.
        connect(a, &QAction::triggered, this, clic);
        return a;
    };

    extraire = barre->addMenu(QStringLiteral("Extraire"));
    extraire->setObjectName(QStringLiteral("extraire"));
    static const char* textes_ext[] = {"Garder les éléments séléctionnés", "NE garde QUE les éléments NON sélectionnés",
                                       "Tous :-)"};
    for (int i = 0; i < 3; ++i)
        ext[i] = entrée(extraire, QStringLiteral("ext%1").arg(i), QString::fromUtf8(textes_ext[i]),
                        [this, i] { ext_Click(i); });
    extraire->addSeparator();
    // Until the menu first opens; it then holds the saved selections.
    ext[4] = entrée(extraire, QStringLiteral("ext4"), QStringLiteral("etat"), [this] { ext_Click(4); });
    ext[4]->setData(chemin_programme(QStringLiteral("etats/etat.eta")));
    // Refreshed at every opening, so newly saved selections appear without reopening the window.
    connect(extraire, &QMenu::aboutToShow, this, [this] { extraire_Click(); });

    menu_grille = barre->addMenu(QStringLiteral("Grille"));
    menu_grille->setObjectName(QStringLiteral("grille"));
    static const char* textes_gr[] = {"Copier la grille", "Copier la sélection", "Enregistrer la grille",
                                      "Imprimer la grille"};
    for (int i = 0; i < 4; ++i)
        gr[i] = entrée(menu_grille, QStringLiteral("gr%1").arg(i), QString::fromUtf8(textes_gr[i]),
                       [this, i] { gr_Click(i); });

    graphique = barre->addMenu(QStringLiteral("Graphique"));
    graphique->setObjectName(QStringLiteral("graphique"));
    graph[0] = entrée(graphique, QStringLiteral("graph0"), QStringLiteral("Copier le graphique"), [this] { graph_Click(0); });
    graph[1] =
        entrée(graphique, QStringLiteral("graph1"), QStringLiteral("Imprimer le graphique"), [this] { graph_Click(1); });
    graph[2] = graphique->addSeparator();
    graph[3] = entrée(graphique, QStringLiteral("graph3"), QStringLiteral("Agrandir"), [this] { graph_Click(3); });
    graph[4] = entrée(graphique, QStringLiteral("graph4"), QStringLiteral("Diminuer"), [this] { graph_Click(4); });

    aide = barre->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    // The page's own help opens as soon as the menu does.
    connect(aide, &QMenu::aboutToShow, this, [] { ouvre_aide(QStringLiteral("statistiques")); });
    // aide_page has no handler of its own; the page's help has already opened when the menu
    // showed.
    aide_page = aide->addAction(QStringLiteral("Aide de la page"));
    aide_page->setObjectName(QStringLiteral("aide_page"));
    aide_grille = entrée(aide, QStringLiteral("aide_grille"), QStringLiteral("Astuces de la grille"),
                         [] { ouvre_aide(QStringLiteral("techn_grille")); });
    aide_choix = entrée(aide, QStringLiteral("aide_choix"), QStringLiteral("Sélection dans la liste"),
                        [] { ouvre_aide(QStringLiteral("techn_choix")); });
}

// ---------------------------------------------------------------- opening and closing

void f_statistiques::Form_Load()
{
    // Held for the whole load, including the first table's build.
    sablier attente;
    adapte_feuille_écran(*this);
    affiche_fond(*this);

    // The first three tabs are coloured here; the fourth was coloured in crée_contrôles.
    for (int i = 0; i < 3; ++i)
        op[i]->setStyleSheet(couleur_onglet(couleurs_onglets[i]));
    const QStringList types = libellés_types_adhérents();
    // Options 0 and 1 keep their fixed captions; 2 to 9 take the member types' labels, so types
    // must hold at least ten entries.
    for (int i = 2; i < 10; ++i)
        op_type[i]->setText(types[i]);

    // The list is filled before Op_Click(0) so that the first table counts every listed member.
    bt_initialiser_Click();
    ctt_date_dep->setText(QStringLiteral("00:00:00"));
    ctt_date_fin->setText(date_courte(date_depuis(aujourdhui())));
    // Set before the first build, so the first chart is drawn as type 1.
    type_graphique = 1;
    // Checks the member tab, shows its frames and builds its table and chart.
    Op_Click(0);
}

void f_statistiques::Form_QueryUnload(bool& cancel)
{
    // Closing is never cancelled; clique_op(1) runs before the window goes.
    cancel = false;
    clique_op(1);
}

// ---------------------------------------------------------------- tabs and builders

void f_statistiques::Op_Click(int index)
{
    // An index outside the four tabs is ignored.
    if (index < 0 || index > 3)
        return;
    {
        // Blocked so that checking the tab emits nothing while the frames below are switched.
        const QSignalBlocker bloque(op[index]);
        op[index]->setChecked(true);
    }
    cadre_lignes_cat->setVisible(index == 1);
    cadre_dates->setVisible(index == 2);
    cadre_extraction->setVisible(index != 3);
    // Only the evolution tab calls enregistre_évolution, and it does so before its table is built.
    if (index == 3)
        enregistre_évolution();
    cadre_stats_adh->setVisible(index == 0);
    cadre_stats_cat->setVisible(index == 1);
    cadre_stats_échanges->setVisible(index == 2);
    cadre_stats_évolution->setVisible(index == 3);
    // Switching tabs rebuilds that tab's table and chart at once.
    switch (index) {
    case 0: bt_extraire_ad_Click(); break;
    case 1: bt_extraire_cat_Click(); break;
    case 2: bt_extraire_ec_Click(); break;
    default: bt_extraire_stats_Click(); break;
    }
}

void f_statistiques::op_type_Click(int index)
{
    // Each option handler records its choice and rebuilds at once, except the offers/requests
    // choice.
    choix_type_adh = static_cast<int16>(index);
    bt_extraire_ad_Click();
}

void f_statistiques::op_typ_cat_Click(int index)
{
    choix_type_cat = static_cast<int16>(index);
    bt_extraire_cat_Click();
}

void f_statistiques::op_type_échange_Click(int index)
{
    type_échange = static_cast<int16>(index);
    bt_extraire_ec_Click();
}

void f_statistiques::Op_offre_demande_Click(int index) { choix_offre_demande = static_cast<int16>(index); }

void f_statistiques::Op_évolution_Click(int index)
{
    choix_évolution = static_cast<int16>(index);
    bt_extraire_stats_Click();
}

état_statistiques f_statistiques::état_pour_tableau() const
{
    état_statistiques é;
    // May reserve more than is used, since eliminated members are skipped.
    é.liste.reserve(static_cast<std::size_t>(liste->count()));
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem* item = liste->item(i);
        // Eliminated members are left out of every table, whatever the widget shows.
        if (const int n = item->data(Qt::UserRole).toInt(); !adhérent_éliminé(données, n))
            é.liste.push_back({item->text(), n});
    }
    é.choix_offre_demande = choix_offre_demande;
    é.date_dep = ctt_date_dep->text();
    é.date_fin = ctt_date_fin->text();
    return é;
}

void f_statistiques::reprend_liste(const état_statistiques& é)
{
    // The builders only ever take association accounts out.
    if (static_cast<int>(é.liste.size()) == liste->count())
        return;
    // Walks backwards so that removing a row never shifts a row not yet visited.
    for (int i = liste->count() - 1; i >= 0; --i)
        if (liste->item(i)->data(Qt::UserRole).toInt() >= premier_compte_asso)
            delete liste->takeItem(i);
}

void f_statistiques::bt_extraire_ad_Click()
{
    sablier attente;
    état_statistiques é = état_pour_tableau();
    // The option's caption becomes the table's label; a choice outside 0..9 gives an empty label
    // (0..5 for catalogue, 0..6 for exchanges).
    const QString libellé = choix_type_adh >= 0 && choix_type_adh < 10 ? op_type[choix_type_adh]->text() : QString();
    construit_tableau_adhérents(é, gg, choix_type_adh, libellé);
    reprend_liste(é);
    titre_stat = é.titre_stat;
    // The title is kept in titre_stat so that the inversion buttons can redraw with it later.
    dessine_graphique(gg, titre_stat, Op_inverse[0]->isChecked(), type_graphique);
}

void f_statistiques::bt_extraire_cat_Click()
{
    sablier attente;
    état_statistiques é = état_pour_tableau();
    const QString libellé = choix_type_cat >= 0 && choix_type_cat < 6 ? op_typ_cat[choix_type_cat]->text() : QString();
    construit_tableau_catalogue(é, gg, choix_type_cat, libellé);
    reprend_liste(é);
    titre_stat = é.titre_stat;
    dessine_graphique(gg, titre_stat, Op_inverse[0]->isChecked(), type_graphique);
}

void f_statistiques::bt_extraire_ec_Click()
{
    sablier attente;
    état_statistiques é = état_pour_tableau();
    const QString libellé =
        type_échange >= 0 && type_échange < 7 ? op_type_échange[type_échange]->text() : QString();
    construit_tableau_échanges(é, gg, type_échange, libellé);
    reprend_liste(é);
    titre_stat = é.titre_stat;
    dessine_graphique(gg, titre_stat, Op_inverse[0]->isChecked(), type_graphique);
}

void f_statistiques::bt_extraire_stats_Click()
{
    sablier attente;
    // The list and the dates are not read here, and titre_stat is left unchanged.
    const QString titre = construit_évolution(gg, choix_évolution);
    // The history is always drawn in lines.
    dessine_graphique(gg, titre, Op_inverse[0]->isChecked(), types_graphique::lignes_3d);
}

// ---------------------------------------------------------------- the selection list

void f_statistiques::bt_initialiser_Click()
{
    std::vector<entrée_liste_longue> entrées;
    pour_chaque_adhérent_listé(données, [&](int n, const adhérent& a) { entrées.push_back({a.identifiant.str(), n}); });
    remplit_liste_longue(*liste, entrées);
}

void f_statistiques::bt_filtres_eleves_Click()
{
    // The list is emptied before the filter window opens.
    liste->clear();
    montre_filtre_membres(QStringLiteral("stats"));
}

void f_statistiques::remplit_menu_états()
{
    // The saved selections take the menu from index 4 on, each calling ext_Click with its own
    // index.
    remplit_menu_sélections(*extraire, ext, 4, [this](int n) { ext_Click(n); });
}

void f_statistiques::bt_trier_Click()
{
    remplit_menu_états();
    // The sort button opens the Extraire menu at the cursor instead of sorting directly.
    extraire->popup(QCursor::pos());
}

void f_statistiques::extraire_Click() { remplit_menu_états(); }

void f_statistiques::ext_Click(int index)
{
    switch (index) {
    case 0:
    case 1: {
        // Index 0 keeps the selected rows; index 1 keeps the unselected ones.
        const bool garder_sélectionnés = index == 0;
        int i = 0;
        // i is not advanced after a removal, because the next row has moved into place i.
        while (i < liste->count()) {
            if (liste->item(i)->isSelected() != garder_sélectionnés)
                delete liste->takeItem(i);
            else
                ++i;
        }
        break;
    }
    case 2: bt_initialiser_Click(); break;
    // Index 3 does nothing.
    case 3: break;
    default:
        // Index 4 and up name a saved selection's file; an empty name loads nothing.
        if (const QString fichier = fichier_de_l_item(ext, index); !fichier.isEmpty())
            charge_etat(fichier, liste);
        break;
    }
    // The tooltip shows how many rows are left.
    liste->setToolTip(QString::number(liste->count()));
}

// ---------------------------------------------------------------- date fields

QChar f_statistiques::ctt_date_KeyPress(QChar c)
{
    // '.' and '-' are typed as '/'.
    if (c == QLatin1Char('.') || c == QLatin1Char('-'))
        return QLatin1Char('/');
    // Anything above '9' is refused; digits and the lower punctuation, ':' and '/' among them,
    // pass unchanged.
    if (c.unicode() > 57)
        return QChar();
    return c;
}

void f_statistiques::ctt_date_LostFocus(QLineEdit* zone)
{
    double d = 0;
    // A date that parses is left as typed.
    if (lit_date(zone->text(), d))
        return;
    MsgBox(t::date_invalide, style_boîte::information | style_boîte::ok);
    // Each field goes back to its own default, the same ones Form_Load sets.
    zone->setText(zone == ctt_date_dep ? QStringLiteral("00:00:00") : date_courte(date_depuis(aujourdhui())));
}

bool f_statistiques::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == ctt_date_dep || objet == ctt_date_fin) {
        auto* zone = static_cast<QLineEdit*>(objet);
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString texte = k->text();
            // Only single printable characters typed without Ctrl are screened; editing keys and
            // shortcuts go straight to the field.
            if (texte.size() == 1 && texte[0].unicode() >= 32 && !(k->modifiers() & Qt::ControlModifier)) {
                const QChar c = ctt_date_KeyPress(texte[0]);
                // An unchanged character reaches the field as usual; a changed one is inserted by
                // hand, a refused one dropped, and the key is swallowed either way.
                if (c != texte[0]) {
                    if (!c.isNull())
                        zone->insert(QString(c));
                    return true;
                }
            }
        } else if (e->type() == QEvent::FocusIn && focus_de_l_utilisateur(e)) {
            // Selected only when focus_de_l_utilisateur accepts the event.
            sélectionne_tout(*zone);
        } else if (e->type() == QEvent::FocusOut && focus_de_l_utilisateur(e)) {
            ctt_date_LostFocus(zone);
        }
    } else if (objet == vue_gg->viewport() && e->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            // A right click on the grid opens the Grille menu and is consumed, so the grid does
            // not act on it.
            menu_grille->popup(QCursor::pos());
            return true;
        }
    } else if (objet == grh->viewport()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            // A right click on the chart opens the Graphique menu, and a double click toggles its
            // size; both are consumed.
            graphique->popup(QCursor::pos());
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            grh_DblClick();
            return true;
        }
    }
    // Every other event gets the base window's handling.
    return fenêtre_principale::eventFilter(objet, e);
}

// ---------------------------------------------------------------- grid

void f_statistiques::gr_Click(int index)
{
    switch (index) {
    case 0: copie_grille(gg); break;
    case 1: copie_sélection(gg); break;
    case 2: enregistre_grille(gg, QStringLiteral("stats"), 0); break;
    case 3: {
        double largeur = 0;
        // The sum of the column widths is the width printed.
        for (int c = 0; c < gg.Cols(); ++c)
            largeur += gg.ColWidth(c);
        QString onglet;
        // The title ends with the checked tab's caption, for example "Statistiques Catalogue".
        for (QPushButton* b : op)
            if (b->isChecked())
                onglet = b->text();
        const QString titre = QStringLiteral("Statistiques ") + onglet;
        surface_imprimante papier(imprimante());
        // If no output is chosen, nothing is printed.
        if (!sortie_de_la_grille(papier, titre))
            break;
        imprime_grille(papier, gg, largeur, titre, true, true, false);
        papier.EndDoc();
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- chart

void f_statistiques::dessine_graphique(const grille& g, const QString& titre, bool inverse, int type)
{
    // The chart data and type are kept so that later redraws need no grid.
    graphique_ = prépare_graphique(g, titre, inverse);
    type_dessiné_ = type;
    // Choosing the type's button runs its handler, which draws.
    const auto bouton = Op_typ_graph.find(type);
    // An already checked button would run no handler, so that case falls through to redessine;
    // either way the chart is drawn once.
    if (bouton != Op_typ_graph.end() && !bouton->second->isChecked()) {
        {
            const QSignalBlocker bloque(bouton->second);
            bouton->second->setChecked(true);
        }
        Op_typ_graph_Click(type);
        return;
    }
    redessine();
}

void f_statistiques::redessine()
{
    // The new chart is built completely before it replaces the old one.
    auto* nouveau = new QChart;
    nouveau->setAnimationOptions(QChart::NoAnimation);
    nouveau->setMargins(QMargins(2, 2, 2, 2));
    remplit_graphique(*nouveau, graphique_, type_dessiné_);
    QChart* ancien = grh->chart();
    grh->setChart(nouveau);
    // setChart releases the previous chart without deleting it, hence this delete.
    delete ancien;
}

void f_statistiques::Op_typ_graph_Click(int index)
{
    type_graphique = static_cast<int16>(index);
    if (const auto b = Op_typ_graph.find(index); b != Op_typ_graph.end())
        b->second->setText(QString::number(index));
    // The same data in the new style.
    type_dessiné_ = index;
    redessine();
}

void f_statistiques::Op_inverse_Click()
{
    // Rebuilds the chart from the current grid with the inversion flipped, keeping the chosen type
    // and title.
    dessine_graphique(gg, titre_stat, Op_inverse[0]->isChecked(), type_graphique);
}

// A place of the chart, in the design's pixels: the window keeps it at its scale.
void f_statistiques::place(int gauche, int haut, int largeur, int hauteur)
{
    // Rounded to whole pixels: 7200 twips give 480 pixels.
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / twips_conception)); };
    place_contrôle(*grh, QRect(px(gauche), px(haut), px(largeur), px(hauteur)));
}

// The window's whole width in the design, in twips.
int f_statistiques::largeur_centre() const
{
    return static_cast<int>(place_conception(*centralWidget()).width() * twips_conception);
}

void f_statistiques::graph_Click(int index)
{
    switch (index) {
    // Copies the chart as it is drawn on screen.
    case 0: QGuiApplication::clipboard()->setPixmap(grh->grab()); break;
    case 1: {
        // The chart at its size on screen, or smaller when the paper is, in
        // the middle of what the printer prints.
        surface_imprimante papier(imprimante());
        // Named after the chart, as it is titled.
        papier.nomme_document(
            titre_travail((QStringLiteral("graphique ") + graphique_.titre.trimmed()).trimmed()));
        if (!papier.sortie_choisie())
            break;
        // Sized from the view's on-screen pixels and placed within what the printer prints.
        const QRectF place = place_dans_la_zone(
            QSizeF(pixels_en_twips(grh->width()), pixels_en_twips(grh->height())), papier.zone_imprimable());
        const QImage image =
            graphique_pour_imprimante(*grh, place.width(), place.height(), imprimante().resolution());
        papier.PaintPicture(image, place.x(), place.y(), place.width(), place.height());
        papier.EndDoc();
        break;
    }
    case 3:
    case 4:
        // Agrandir and Diminuer share one flag, so each one enlarges or restores depending on the
        // current state.
        if (!agrandi_menu_) {
            // Full design width and 7200 twips high, that is 480 pixels.
            place(0, 0, largeur_centre(), hauteur_agrandie);
            // Raised above the controls it now overlaps.
            grh->raise();
        } else {
            place(place_normale[0], place_normale[1], place_normale[2], place_normale[3]);
        }
        agrandi_menu_ = !agrandi_menu_;
        break;
    default: break;
    }
}

void f_statistiques::grh_DblClick()
{
    // A flag separate from the menu's: after enlarging from the menu, a double-click enlarges
    // again, and the next one restores to place_double_clic.
    if (!agrandi_double_clic_) {
        place(0, 0, largeur_centre(), hauteur_agrandie);
        grh->raise();
    } else {
        place(place_double_clic[0], place_double_clic[1], place_double_clic[2], place_double_clic[3]);
    }
    agrandi_double_clic_ = !agrandi_double_clic_;
}
