// Every window the program opens, on the screen the run has (the test runs
// once per screen size): each control the user sees stands inside its window
// and the window inside the screen, nothing covers it and its caption fits.
// The run also leaves a picture of each window (the main window in each
// mode) in captures/<platform>_<screen>, and on X11 one of the whole screen.
#include "catalogue/f_apercu.h"
#include "catalogue/f_catalogue.h"
#include "main_window/a_propos.h"
#include "printing/f_impression.h"
#include "programme_ouvert.h"
#include "support/fenetre_utilisable.h"
#include "ui_common/grille_vue.h"
#include "ui_common/imprime.h"
#include "ui_common/principale.h"
#include "uninstall/boites.h"
#include "uninstall/fenetre_delvorn.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

#if TROVANE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Whether the window manager has taken the window in hand: it puts each
// window it manages into a frame window of its own, which it may draw
// without edges (a box, under some managers).
bool prise_par_le_gestionnaire(const QWidget& w)
{
#if TROVANE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w.windowHandle())
        return true;
    xcb_connection_t* c = x11->connection();
    xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(w.winId())), nullptr);
    const bool r = arbre && arbre->parent != arbre->root;
    free(arbre);
    return r;
#else
    return w.frameGeometry().size() != w.size();
#endif
}

// Where the program has the window's top left corner, and where the X
// server has it (device pixels): the program hears of a move late.
std::pair<QPoint, QPoint> places(const QWidget& w)
{
    const QPoint ici = (QPointF(w.mapToGlobal(QPoint(0, 0))) * w.devicePixelRatioF()).toPoint();
    QPoint serveur = ici;
#if TROVANE_XCB
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        xcb_connection_t* c = x11->connection();
        const auto fenêtre = static_cast<xcb_window_t>(w.winId());
        xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(c, xcb_query_tree(c, fenêtre), nullptr);
        if (auto* p = arbre ? xcb_translate_coordinates_reply(
                                  c, xcb_translate_coordinates(c, fenêtre, arbre->root, 0, 0), nullptr)
                            : nullptr) {
            serveur = QPoint(p->dst_x, p->dst_y);
            free(p);
        }
        free(arbre);
    }
#endif
    return {ici, serveur};
}

// The uninstallers answer nothing and start nothing here.
struct sans_réponse : désinstallation::boîtes {
    int message(const QString&, int) override { return désinstallation::rép_non; }
};
struct sans_lancement : désinstallation::lanceur {
    bool lance(const QString&) override { return false; }
};

class écrans : public programme_ouvert {
protected:
    void SetUp() override
    {
        programme_ouvert::SetUp();
        const QScreen* écran = QGuiApplication::primaryScreen();
        const QSize taille = écran->size() * écran->devicePixelRatio();
        nom_écran = QStringLiteral("%1_%2x%3").arg(QGuiApplication::platformName()).arg(taille.width()).arg(taille.height());
        if (écran->devicePixelRatio() != 1)
            nom_écran += QStringLiteral("_x%1").arg(écran->devicePixelRatio());
        if (écran->logicalDotsPerInchX() != 96)
            nom_écran += QStringLiteral("_%1ppp").arg(écran->logicalDotsPerInchX());
        // Under a window manager (tests/support/sous_gestionnaire.sh).
        const QString gestionnaire = qEnvironmentVariable("GESTIONNAIRE_FENETRES");
        sous_gestionnaire = !gestionnaire.isEmpty();
        if (sous_gestionnaire)
            nom_écran += '_' + gestionnaire;
        captures = QDir(QCoreApplication::applicationDirPath()).filePath("captures/" + nom_écran);
        QDir().mkpath(captures);
    }

    // The window as it stands once every pending event has run; on X11, once
    // it is on the screen and its place has stopped changing (a window
    // manager frames it a little after it is shown).
    void vérifie(QWidget& w, const QString& où, const QStringList& défilants = {})
    {
        QApplication::processEvents();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // On a loaded machine the server and the window manager take
            // their time: what is awaited is the event itself, a limit only
            // stops a run that would never end.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, attente_maximale)) << où.toStdString();
            // A window manager frames it at its own pace: until then the
            // frame is the window itself, and would pass for fitted.
            if (sous_gestionnaire && !QTest::qWaitFor([&] { return prise_par_le_gestionnaire(w); }, attente_maximale))
                défauts << où + QStringLiteral(" : jamais encadrée par le gestionnaire de fenêtres");
            // Then it places the frame, the program may fit it in the screen,
            // and hears of the move late: settled once the program's place
            // is the server's and neither has changed for 100 ms. A manager
            // that tells a place of its own (icewm, for a box it centres) is
            // taken at its word once both have held for two seconds.
            std::pair<QPoint, QPoint> vues;
            QRect avant;
            QElapsedTimer calme;
            calme.start();
            const bool posée = QTest::qWaitFor(
                [&] {
                    const auto p = places(w);
                    if (p != std::exchange(vues, p) || w.frameGeometry() != std::exchange(avant, w.frameGeometry()))
                        calme.restart();
                    return (p.first == p.second || calme.elapsed() > 2000) && calme.elapsed() >= 100;
                },
                attente_maximale);
            if (!posée)
                défauts << où + QStringLiteral(" : sa place ne cesse de changer");
        }
        ++fenêtres_vues;
        for (const QString& d : défauts_d_affichage(w, défilants))
            défauts << où + " : " + d;
    }
    // The window as it draws itself; on X11 also the whole screen, with the
    // window manager's frame around it.
    void capture(QWidget& w, const QString& nom)
    {
        EXPECT_TRUE(w.grab().save(QDir(captures).filePath(nom + ".png")));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            EXPECT_TRUE(w.screen()->grabWindow(0).save(QDir(captures).filePath(nom + "_ecran.png")));
        }
    }

    static constexpr int attente_maximale = 120000;  // ms
    QString nom_écran, captures;
    bool sous_gestionnaire = false;
    QStringList défauts;
    int fenêtres_vues = 0;
};

TEST_F(écrans, chaque_fenêtre_est_utilisable)
{
    // The home picture in the grid's place, then the grid.
    f->menu("pas_affiche_grille")->trigger();
    f->op(1)->click();
    vérifie(*f, "accueil, grille cachée");
    f->menu("pas_affiche_grille")->trigger();
    vérifie(*f, "accueil");
    const std::pair<int, const char*> modes[] = {
        {0, "catalogue"}, {1, "adherents"}, {2, "classification"}, {4, "echanges"}, {5, "statistiques"}};
    // The menus read as large as the buttons the screen has grown.
    if (f->op(0)->font().pointSizeF() > f->menuBar()->font().pointSizeF() + 0.01)
        défauts << QStringLiteral("barre de menus plus petite que les boutons (%1 < %2 points)")
                       .arg(f->menuBar()->font().pointSizeF())
                       .arg(f->op(0)->font().pointSizeF());
    for (const auto& [mode, nom] : modes) {
        f->op(mode)->click();
        vérifie(*f, QStringLiteral("fenêtre principale, mode %1").arg(nom));
        capture(*f, QStringLiteral("fenetre_principale_%1").arg(nom));
        if (mode == 5) {
            fenêtre_programme* stats = fenêtre_chargée("f_statistiques");
            ASSERT_NE(stats, nullptr);
            vérifie(stats->feuille(), "f_statistiques");
            capture(stats->feuille(), "f_statistiques");
            EXPECT_TRUE(décharge_fenêtre("f_statistiques"));
            // Closed, it gives the members back: their button chosen, their
            // buttons beside it, their table in the grid.
            QApplication::processEvents();
            if (!f->op(1)->isChecked() || f->op(5)->isChecked() || f->Bt_appel_feuilles->isHidden() ||
                f->Bt_appel_feuilles->text() != QStringLiteral("Ajouter/ Modifier Supprimer") ||
                !f->vue_gg->isVisible() || gg().Cols() != 26)
                défauts << QStringLiteral("statistiques fermées : les adhérents ne sont pas montrés choisis, avec "
                                          "leurs boutons et leur table");
        }
    }

    // Every work window, modal ones shown modeless: they stand the same,
    // and none leaves a button of the main window showing cut beside it.
    const auto boutons_coupés = [&](const QWidget& w, const QString& nom) {
        // At a fractional scale the frame read in the program's pixels may
        // stand one pixel off where it is.
        const qreal échelle = w.screen()->devicePixelRatio();
        const int jeu = std::floor(échelle) != échelle ? 1 : 0;
        const QRect cadre = w.frameGeometry().adjusted(-jeu, -jeu, jeu, jeu);
        const QRect dedans = w.frameGeometry().adjusted(jeu, jeu, -jeu, -jeu);
        for (const QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
            bool dans_la_grille = false;
            for (const QWidget* p = b; p; p = p->parentWidget())
                dans_la_grille = dans_la_grille || qobject_cast<const QAbstractScrollArea*>(p);
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (b->isVisible() && !dans_la_grille && dedans.intersects(r) && !cadre.contains(r))
                défauts << QStringLiteral("%1 : « %2 » de la fenêtre principale à moitié couvert").arg(nom, b->text());
        }
    };
    for (const QString& nom : fenêtres_enregistrées()) {
        if (nom == "f_aperçu" || nom == "f_statistiques")
            continue;  // the preview runs from the catalogue, below
        fenêtre_programme* w = charge_fenêtre(nom);
        ASSERT_NE(w, nullptr) << nom.toStdString();
        w->feuille().show();
        // The printing width with all the decimals of the grid's.
        if (auto* impression = dynamic_cast<f_impression*>(w))
            impression->Op_largeur[0]->click();
        vérifie(w->feuille(), nom);
        boutons_coupés(w->feuille(), nom);
        capture(w->feuille(), nom);
        EXPECT_TRUE(décharge_fenêtre(nom)) << nom.toStdString();
        QApplication::processEvents();
    }
    {
        p_a_propos boîte(f);
        boîte.show();
        vérifie(boîte, "p_a_propos");
        capture(boîte, "p_a_propos");
    }
    imprime::montre();
    vérifie(imprime::instance(), "imprime");
    capture(imprime::instance(), "imprime");
    imprime::cache();

    // The catalogue built, the main window in its catalogue mode, then the
    // preview of the title page.
    f->op(0)->click();
    f->bt_imprim_2->click();
    auto* catalogue = dynamic_cast<F_catalogue*>(fenêtre_chargée("F_catalogue"));
    ASSERT_NE(catalogue, nullptr);
    catalogue->bt_préparer->click();
    QApplication::processEvents();
    vérifie(*catalogue, "F_catalogue, catalogue préparé");
    capture(*catalogue, "F_catalogue_prepare");
#if TROVANE_XCB
    // A window manager that gives the window a taller title bar once it is
    // shown, telling only the frame's new edges: the window keeps inside.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && sous_gestionnaire) {
        const QMargins avant = catalogue->windowHandle()->frameMargins();
        const quint32 bords[] = {quint32(avant.left()), quint32(avant.right()), quint32(avant.top() + 40),
                                 quint32(avant.bottom())};
        const auto pose = [c = x11->connection()](xcb_window_t w, const char* nom, const quint32* valeurs) {
            xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nom), nom), nullptr);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a->atom, XCB_ATOM_CARDINAL, 32, 4, valeurs);
            free(a), xcb_flush(c);
        };
        pose(static_cast<xcb_window_t>(catalogue->winId()), "_NET_FRAME_EXTENTS", bords);
        EXPECT_TRUE(QTest::qWaitFor([&] { return catalogue->windowHandle()->frameMargins() != avant; }));
        vérifie(*catalogue, "F_catalogue, cadre agrandi par le gestionnaire");
        // A panel comes over its title bar, then its title changes as a key typed tells its time: it stays put.
        const QRect place = catalogue->screen()->availableGeometry(), là = catalogue->geometry();
        for (const qreal r = catalogue->devicePixelRatio(); const int haut : {là.top() + 10, place.top()}) {
            const quint32 zone[] = {quint32(std::lround(place.x() * r)), quint32(std::lround(haut * r)),
                                    quint32(std::lround(place.width() * r)), quint32(std::lround((place.bottom() + 1 - haut) * r))};
            pose(xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root, "_NET_WORKAREA", zone);
            catalogue->setWindowTitle(catalogue->windowTitle() + QLatin1Char(' '));
            EXPECT_FALSE(QTest::qWaitFor([&] { return catalogue->geometry() != là; }, 300)) << "F_catalogue, sous un panneau";
        }
    }
#endif
    vérifie(*f, "fenêtre principale, catalogue préparé");
    capture(*f, "fenetre_principale_catalogue_prepare");
    // Each text row of the prepared catalogue is as tall as the text of its
    // styles, drawn at the screen's scale. Blank lines, breaks, spaces,
    // pictures and the legend stand as tall as they are on paper.
    const QAbstractItemModel& m = *f->vue_gg->model();
    const QStringList hauteurs_du_papier = {"5", "6", "7", "8", "9", "16"};
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) {
            if (hauteurs_du_papier.contains(gg().TextMatrix(r + gg().FixedRows(), 1)))
                break;
            const QModelIndex i = m.index(r, c);
            const QVariant police = m.data(i, Qt::FontRole);
            if (police.isValid() && !m.data(i).toString().isEmpty() &&
                QFontMetrics(police.value<QFont>()).height() > f->vue_gg->rowHeight(r))
                défauts << QStringLiteral("grille du catalogue : texte de la ligne %1 coupé (%2)")
                               .arg(r + 1)
                               .arg(m.data(i).toString());
        }
    ASSERT_TRUE(catalogue->bt_aperçu->isEnabled());
    f_aperçu* aperçu = nullptr;
    int tours = 0;
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (!aperçu)
            aperçu = dynamic_cast<f_aperçu*>(fenêtre_chargée("f_aperçu"));
        if (aperçu && aperçu->en_attente()) {
            t.stop();
            vérifie(*aperçu, "f_aperçu", {"aperçu", "aperçu_zoom"});
            capture(*aperçu, "f_apercu");
            aperçu->bt_annuler->click();
        } else if (++tours > 4000) {
            t.stop();
            ADD_FAILURE() << "the preview did not start its run";
            if (aperçu)
                aperçu->close();
        }
    });
    t.start();
    catalogue->bt_aperçu->click();
    EXPECT_NE(aperçu, nullptr);
    // The pages counted, their number beside its caption.
    vérifie(*f, "fenêtre principale, pages du catalogue comptées");
    EXPECT_TRUE(décharge_fenêtre("F_catalogue"));

    // The uninstallers, on the same screen.
    {
        sans_réponse réponses;
        sans_lancement lancements;
        delvorn::Form1 delvorn({dossier.path(), réponses, lancements});
        delvorn.show();
        vérifie(delvorn, "Delvorn");
        capture(delvorn, "delvorn");
        const auto question = désinstallation::boîtes_qt(QStringLiteral("Quastel"))
                                  .prépare(QStringLiteral("Etes-vous sûrs de vouloir désinstaller Trovane ?"),
                                           désinstallation::style_boîte::oui_non + désinstallation::style_boîte::question);
        question->show();
        vérifie(*question, "Quastel");
    }

    std::cout << "écran " << nom_écran.toStdString() << " : " << fenêtres_vues << " vues vérifiées, "
              << défauts.size() << " défauts" << std::endl;
    EXPECT_TRUE(défauts.isEmpty()) << défauts.join('\n').toStdString();
}

}  // namespace
