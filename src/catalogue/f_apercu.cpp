/*
 * The preview window of the catalogue. It draws one view at a time onto an off-screen surface the
 * size of the printer's sheet. The view is shown either at real size, moved by two scroll bars
 * whose values are in twips, or scaled to fit the window. parcours_ drives the views:
 * ob_typ_ap_Click starts a run in one of two orders, the buttons post commands to it, and it calls
 * back montre to show a view or imprime_vue to print one side. Each handler that may still be at
 * work when the window closes brackets its work with entre and sort, so that closing can put the
 * deletion off until the last of them returns.
 */
#include "catalogue/f_apercu.h"

#include "catalogue/impression_catalogue.h"
#include "catalogue/mesures.h"
#include "data/modele.h"
#include "ui_common/controles.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/symboles.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace {

// The window is laid out in twips on a 96 dpi screen: 15 twips a pixel, the
// scale of the preview picture too.
constexpr double twips_pixel = 15;
// Dots per inch given to the preview surface; at 96 a pixel is 15 twips, as twips_pixel assumes.
constexpr double points_par_pouce_aperçu = 96;

// Rounds to the nearest pixel: 100 twips give 6.67, so 7 pixels; 300 twips give 20.
int px(double twips) { return static_cast<int>(std::lround(twips / twips_pixel)); }
// The reverse conversion: a 48-pixel tool bar is 720 twips.
int twips(int pixels) { return static_cast<int>(std::lround(pixels * twips_pixel)); }


// Turns a Wingdings code into the glyph that glyphe_wingdings gives for it, then into an icon in
// the given colour.
QIcon icône_wingdings(int code, const QColor& couleur)
{
    const QString glyphe = glyphe_wingdings(code);
    return icône_symbole(glyphe, couleur);
}

// The printer's sheet in twips, upright.
QSizeF feuille_imprimante()
{
    // The page size in millimetres times twips_par_pouce / 25.4 gives twips. With 1440 twips an
    // inch, a 210 mm width gives about 11906 twips.
    return imprimante().pageLayout().pageSize().size(QPageSize::Millimeter) * (twips_par_pouce / 25.4);
}


}  // namespace

// imprimante_ is set from the shared printer before anything else. parcours_ gets two callbacks:
// the first shows a view, the second prints it. The controls must exist before Form_Load, which
// sizes the picture and the scroll ranges from their geometry.
f_aperçu::f_aperçu(QWidget* parent)
    : fenêtre_principale(parent),
      imprimante_(imprimante()),
      parcours_({[this](const vue_aperçu& v) { montre(v); }, [this](const vue_aperçu& v) { imprime_vue(v); }})
{
    // With a parent, the flag keeps the window top-level instead of embedding it in the parent.
    if (parent)
        setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Trovane aperçu"));
    // Nothing else of the program takes a click while the preview is open.
    setWindowModality(Qt::ApplicationModal);
    // Every control built below inherits this 8-point face unless it sets its own font.
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(8);
    setFont(police);
    crée_contrôles();
    resize(800, 600);
    Form_Load();
    setWindowState(Qt::WindowMaximized);
    // Set last, once the window is fully built. Other code calls the global annule_aperçu to
    // cancel the preview through the same path as the button.
    annule_aperçu = [this] { bt_annuler_Click(); };
}

f_aperçu::~f_aperçu()
{
    // Cleared so that no caller of annule_aperçu reaches a destroyed window.
    annule_aperçu = nullptr;
}

// Builds every child at fixed pixel positions. Form_Load and the resize handlers later move the
// picture and the vertical bar to follow the window.
void f_aperçu::crée_contrôles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    // Two labels hold the same page: aperçu at real size, aperçu_zoom scaled to the window.
    // ob_zoom_Click keeps only one of them visible.
    aperçu = new QLabel(centre);
    aperçu->setObjectName(QStringLiteral("aperçu"));
    aperçu->setFrameShape(QFrame::Box);
    aperçu->setAutoFillBackground(true);
    aperçu_zoom = new QLabel(centre);
    aperçu_zoom->setObjectName(QStringLiteral("aperçu_zoom"));
    aperçu_zoom->setFrameShape(QFrame::Box);

    cadre = new QFrame(centre);
    cadre->setObjectName(QStringLiteral("cadre"));
    cadre->setFrameShape(QFrame::Panel);
    cadre->setFrameShadow(QFrame::Raised);
    cadre->setAutoFillBackground(true);
    // The tool bar's bottom edge is where the vertical scroll bar starts and the page's resting
    // position is measured from.
    cadre->setGeometry(0, 0, 800, 48);

    Frame1 = new QFrame(cadre);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(4, 3, 140, 42);
    // Ids 0 and 1 match the indices of ob_typ_ap and the run order passed to parcours_.démarre.
    auto* types = new QButtonGroup(this);
    const char* const textes_types[] = {"page à page", "comme impression"};
    const char* const bulles_types[] = {"fait défiler les pages dans l'ordre",
                                        "fait défiler les pages prêtes à être assemblées"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(textes_types[i]), Frame1);
        o->setObjectName(QStringLiteral("ob_typ_ap_%1").arg(i));
        o->setToolTip(QString::fromUtf8(bulles_types[i]));
        o->setGeometry(6, 2 + 19 * i, 130, 18);
        types->addButton(o, i);
        ob_typ_ap[static_cast<std::size_t>(i)] = o;
    }
    connect(types, &QButtonGroup::idClicked, this, [this](int i) { ob_typ_ap_Click(i); });

    // Each button calls a member function through a pointer to it, so the one helper serves every
    // handler.
    auto bouton = [this](const QString& nom, const QRect& r, const QIcon& image, const QString& bulle,
                         void (f_aperçu::*clic)()) {
        auto* b = new QPushButton(cadre);
        b->setObjectName(nom);
        b->setGeometry(r);
        b->setIcon(image);
        b->setIconSize(QSize(26, 26));
        b->setToolTip(bulle);
        connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    const QColor bleu(0, 0, 128);
    bt_précédent = bouton(QStringLiteral("bt_précédent"), {152, 5, 38, 38}, icône_wingdings(215, bleu), {},
                          &f_aperçu::bt_précédent_Click);
    bt_suivant = bouton(QStringLiteral("bt_suivant"), {192, 5, 38, 38}, icône_wingdings(216, bleu), {},
                        &f_aperçu::bt_suivant_Click);
    bt_imprimer_page = bouton(QStringLiteral("bt_imprimer_page"), {242, 5, 38, 38}, icône_symbole(U'\U0001F5B6', bleu),
                              QStringLiteral("Imprime la page  en cours"), &f_aperçu::bt_imprimer_page_Click);
    bt_imprimer = bouton(QStringLiteral("bt_imprimer"), {282, 5, 38, 38}, icône_symbole(U'\U0001F5A8', bleu),
                         QStringLiteral("Imprime le catalogue"), &f_aperçu::bt_imprimer_Click);
    bt_annuler = bouton(QStringLiteral("bt_annuler"), {332, 5, 38, 38}, icône_symbole(U'\u2B8C', QColor(128, 0, 0)),
                        QStringLiteral("retour page précédente"), &f_aperçu::bt_annuler_Click);

    // Id 0 shows the page at real size, id 1 fits it to the window.
    auto* zooms = new QButtonGroup(this);
    const char* const textes_zoom[] = {"1/1", "ajuster"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(textes_zoom[i]), cadre);
        o->setObjectName(QStringLiteral("ob_zoom_%1").arg(i));
        o->setGeometry(382, 5 + 19 * i, 70, 18);
        zooms->addButton(o, i);
        ob_zoom[static_cast<std::size_t>(i)] = o;
    }
    // The window opens at real size, matching aperçu_zoom being hidden in Form_Load.
    ob_zoom[0]->setChecked(true);
    connect(zooms, &QButtonGroup::idClicked, this, [this](int i) { ob_zoom_Click(i); });

    lbl_pd = new QLabel(cadre);
    lbl_pd->setObjectName(QStringLiteral("lbl_pd"));
    lbl_pd->setGeometry(458, 12, 90, 24);
    lbl_pd->setAlignment(Qt::AlignCenter);
    lbl_pd->setFrameShape(QFrame::Panel);
    lbl_pd->setFrameShadow(QFrame::Sunken);
    QFont gras = lbl_pd->font();
    gras.setPointSizeF(10);
    gras.setBold(true);
    lbl_pd->setFont(gras);

    // HS sits in the tool bar and VS along the right edge. Their values are twips, turned into
    // pixel offsets by HS_Change and VS_Change.
    HS = new QScrollBar(Qt::Horizontal, cadre);
    HS->setObjectName(QStringLiteral("HS"));
    HS->setGeometry(560, 15, 230, 18);
    VS = new QScrollBar(Qt::Vertical, centre);
    VS->setObjectName(QStringLiteral("VS"));
    VS->setGeometry(780, 48, 18, 500);
    connect(HS, &QScrollBar::valueChanged, this, [this] { HS_Change(); });
    connect(VS, &QScrollBar::valueChanged, this, [this] { VS_Change(); });

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    sommaire_aide = aide->addAction(QStringLiteral("Sommaire de l'aide"), this, [this] { sommaire_aide_Click(); });
    sommaire_aide->setObjectName(QStringLiteral("sommaire_aide"));
}

// ---------------------------------------------------------------- loading and layout

void f_aperçu::Form_Load()
{
    // The page and the scroll bar along the right edge follow the window's
    // room and the scrolling; the tool bar scales with the window.
    for (QWidget* w : std::initializer_list<QWidget*>{aperçu, aperçu_zoom, VS})
        placé_par_la_fenêtre(*w);
    adapte_feuille_écran(*this);
    sablier attente;
    affiche_fond(*this);

    // The picture is the printer's whole sheet, at the screen's real size.
    surface_ = std::make_unique<surface_aperçu>(feuille_imprimante(), points_par_pouce_aperçu);
    // feuille_imprimante gives the sheet upright; the surface is then turned to the printer's own
    // orientation before its image size is read.
    surface_->setOrientation(imprimante_.Orientation());
    const QSize taille = surface_->image().size();
    aperçu->resize(taille);
    aperçu_zoom->hide();
    // The page rests 100 twips, about 7 pixels, below the tool bar.
    aperçu->move(aperçu->x(), cadre->y() + cadre->height() + px(100));

    // The tool bar's top and bottom in twips. With the tool bar at y 0 and 48 pixels high, these
    // are 0 and 720.
    const int haut_cadre = twips(cadre->y()), bas_cadre = twips(cadre->y() + cadre->height());
    place_barres();
    const int largeur_image = twips(taille.width()), hauteur_image = twips(taille.height());
    // VS runs from -(bottom + 300) to twice (top + 100) plus the page height. Its minimum, -1020
    // in the example above, puts the page at y = 68 pixels, 20 below the tool bar. HS runs from
    // -300, a 20-pixel left margin, up to half the page width, so at most the left half can slide
    // out of view.
    VS->setMaximum(2 * (haut_cadre + 100) + hauteur_image);
    HS->setMaximum(static_cast<int>(std::lround(largeur_image / 2.0)));
    HS->setMinimum(-300);
    VS->setMinimum(-(bas_cadre + 300));
    HS->setValue(HS->minimum());
    VS->setValue(VS->minimum());
    // setValue emits valueChanged only on a change, so both handlers are called here to place the
    // pictures in every case.
    HS_Change();
    VS_Change();
    // A page step of 1000 twips moves the page about 67 pixels.
    HS->setPageStep(1000);
    VS->setPageStep(1000);
    // The page scrolls under the tool bar and the vertical bar, so these two are raised above it.
    cadre->raise();
    VS->raise();
}

void f_aperçu::Form_Resize()
{
    // The constructor's resize comes before Form_Load, so a resize event can arrive while surface_
    // is still null.
    if (!surface_)
        return;
    place_barres();
    taille_zoom();
    montre_image();
}

// The window stands maximised: what the screen gives it is the room of the
// scroll bars and of the fitted picture.
void f_aperçu::place_barres()
{
    // VS spans from the tool bar to the bottom of the central area on its right edge, and is never
    // shorter than px(600), 40 pixels.
    VS->setGeometry(centralWidget()->width() - VS->width(), cadre->y() + cadre->height(), VS->width(),
                    std::max(px(600), centralWidget()->height() - cadre->height()));
}

void f_aperçu::taille_zoom()
{
    // The fitted page's height is the room under the tool bar less 800 twips, and at least 100
    // twips. Its width follows the printer's width-to-height ratio. With 700 pixels of room and a
    // 48-pixel tool bar: 9780 − 800 = 8980 twips, so 599 pixels high, and with a ratio of about
    // 0.707, 423 pixels wide. The 1.0 floor keeps a zero height from dividing.
    const int haut = std::max(twips(100), twips(centralWidget()->height() - cadre->height()) - 800);
    const double rapport = imprimante_.Width() / std::max(1.0, imprimante_.Height());
    aperçu_zoom->resize(std::max(1, px(rapport * haut)), px(haut));
}

void f_aperçu::resizeEvent(QResizeEvent* e)
{
    // The base handler runs first so the central widget already has its new size when the bars and
    // the fitted page are measured.
    fenêtre_principale::resizeEvent(e);
    Form_Resize();
}

void f_aperçu::HS_Change()
{
    // The value is negated: the minimum -300 puts the page 20 pixels in from the left, and larger
    // values slide it left. Both labels move, so switching zoom keeps the offset.
    const int x = px(-HS->value());
    aperçu->move(x, aperçu->y());
    aperçu_zoom->move(x, aperçu_zoom->y());
    bt_suivant->setFocus();
}

void f_aperçu::VS_Change()
{
    // Same rule vertically: the minimum puts the page just under the tool bar.
    const int y = px(-VS->value());
    aperçu->move(aperçu->x(), y);
    aperçu_zoom->move(aperçu_zoom->x(), y);
    bt_suivant->setFocus();
}

void f_aperçu::ob_zoom_Click(int index)
{
    if (index == 0) {
        aperçu_zoom->hide();
        aperçu->show();
    } else if (index == 1) {
        aperçu_zoom->show();
        aperçu->hide();
        // The fitted page fits the window's height, so it is brought back to the top.
        VS->setValue(VS->minimum());
    }
}

// ---------------------------------------------------------------- viewing

void f_aperçu::Form_Activate()
{
    // The first view may have to ask about the title page: it is drawn once
    // the activation is over.
    QTimer::singleShot(0, this, [this] {
        // The queued call may run after the window has been closed; it then does nothing.
        if (fermée())
            return;
        surface_->KillDoc();
        montre_image();
        // The top margin shrinks from 300 to 100 twips once the first view is drawn.
        VS->setMinimum(-(twips(cadre->y() + cadre->height()) + 100));
        // The first run is in print order, option 1.
        ob_typ_ap_Click(1);
    });
}

void f_aperçu::ob_typ_ap_Click(int index)
{
    // Only indices 0 and 1 tick an option, but any index still starts a run.
    if (index == 0 || index == 1)
        ob_typ_ap[static_cast<std::size_t>(index)]->setChecked(true);
    // A run under way ends; this one takes its place.
    entre();
    // The fitted size is recomputed from the printer's current proportions before the run draws
    // its first view.
    taille_zoom();
    parcours_.démarre(index);
    sort();
}

// Callback of parcours_: draws the view onto the surface through a page target built from the
// surface and the printer, using the grid gg(). It shows the view's label in lbl_pd, then
// refreshes both pictures.
void f_aperçu::montre(const vue_aperçu& vue)
{
    cible_page cible = cible_aperçu(*surface_, imprimante_);
    dessine_vue(cible, gg(), vue);
    lbl_pd->setText(vue.étiquette);
    montre_image();
}

// Both labels get the new picture each time. The fitted copy ignores the aspect ratio because
// taille_zoom already gave aperçu_zoom the printer's proportions.
void f_aperçu::montre_image()
{
    const QImage& image = surface_->image();
    aperçu->setPixmap(QPixmap::fromImage(image));
    aperçu_zoom->setPixmap(QPixmap::fromImage(
        image.scaled(aperçu_zoom->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The last command is kept in commande_aperçu before parcours_ acts on it. The entre/sort pair
// lets a close during the command put the deletion off.
void f_aperçu::poste(const QString& commande)
{
    commande_aperçu = commande;
    entre();
    parcours_.commande(commande);
    sort();
}

void f_aperçu::bt_suivant_Click() { poste(QStringLiteral("suivant")); }

void f_aperçu::bt_précédent_Click() { poste(QStringLiteral("précédent")); }

void f_aperçu::bt_imprimer_page_Click() { poste(QStringLiteral("imprimer")); }

void f_aperçu::bt_annuler_Click()
{
    poste(QStringLiteral("annuler"));
    close();
}

// ---------------------------------------------------------------- printing

namespace {

// The catalogue's print job, and the file offered for it.
QString nom_du_catalogue()
{
    // Index 0 names the job after the additif; any other index names it after the catalogue.
    return titre_travail(indice_catalogue() == 0 ? QStringLiteral("additif") : QStringLiteral("catalogue"));
}

}  // namespace

// Callback of parcours_ for "imprimer": prints only the current view's side on a surface built
// from the printer at the time of the call.
void f_aperçu::imprime_vue(const vue_aperçu& vue)
{
    entre();
    surface_imprimante papier(imprimante());
    papier.nomme_document(nom_du_catalogue());
    // The output first: the catalogue is checked against the sheet it goes to.
    if (papier.sortie_choisie() && catalogue_imprimable(gg(), papier))
        imprime_une_face(papier, gg(), vue.face);
    sort();
}

// Prints the whole catalogue. Page order is used when "page à page" is ticked, otherwise print
// order. The last argument is true when the output is a printer and false for a file.
void f_aperçu::bt_imprimer_Click()
{
    entre();
    surface_imprimante papier(imprimante());
    // A file takes the sides one after the other; a printer one job a side:
    // the output is settled first, a file offered under the catalogue's name.
    papier.nomme_document(nom_du_catalogue());
    // The output chosen may be another sheet than the catalogue's.
    if (papier.sortie_choisie() && catalogue_imprimable(gg(), papier))
        imprime_catalogue(papier, gg(), ob_typ_ap[0]->isChecked(), !imprime_dans_un_fichier(imprimante()));
    sort();
}

// ---------------------------------------------------------------- closing

void f_aperçu::entre() { ++occupé_; }

// Each entre must be matched by one sort. The window is deleted only when the last running handler
// returns and Form_QueryUnload asked for it.
void f_aperçu::sort()
{
    if (--occupé_ == 0 && détruire_après_)
        deleteLater();
}

// Never refuses the close. It cancels any run, hides this window and shows the catalogue window
// again.
void f_aperçu::Form_QueryUnload(bool& cancel)
{
    cancel = false;
    poste(QStringLiteral("annuler"));
    hide();
    montre_fenêtre(noms_fenêtres::catalogue);
    // A handler of this window still at work (a box, a print) ends first.
    if (occupé_ > 0) {
        // Turning off delete-on-close lets the window outlive its close while a handler still
        // runs; sort deletes it when the count reaches zero.
        setAttribute(Qt::WA_DeleteOnClose, false);
        détruire_après_ = true;
    }
}

// Opens the help at its index page.
void f_aperçu::sommaire_aide_Click() { ouvre_aide(QStringLiteral("index")); }
