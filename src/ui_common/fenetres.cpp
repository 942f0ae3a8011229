#include "ui_common/fenetres.h"

#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/modele.h"

#include "ui_common/adaptation_ecran.h"
#include "ui_common/controles.h"
#include "ui_common/placement_fenetres.h"
#include "ui_common/principale.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

struct état_fenêtres {
    QHash<QString, fabrique_fenêtre> fabriques;
    QHash<QString, fenêtre_programme*> par_nom;
    std::vector<fenêtre_programme*> ordre_chargement;
    fenêtre_programme* active = nullptr;
};

état_fenêtres& état()
{
    static état_fenêtres e;
    return e;
}

// Ends the wait of a modal window once it is hidden (closing hides too).
class fin_attente : public QObject {
public:
    explicit fin_attente(QEventLoop& boucle) : boucle_(boucle) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            boucle_.quit();
        return false;
    }

private:
    QEventLoop& boucle_;
};

bool dans_une_zone_défilante(const QWidget& w, const QWidget& fenêtre)
{
    for (const QWidget* p = &w; p && p != &fenêtre; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// What the main window shows that must not show half covered: its buttons,
// labels with a text, frames and menu titles, on the screen. Its grid and
// its picture are content, of which a part may show.
std::vector<QRect> contrôles_montrés(const QWidget& principale)
{
    std::vector<QRect> r;
    const auto sur_l_écran = [](const QWidget& w, const QRect& rect) {
        return QRect(w.mapToGlobal(rect.topLeft()), rect.size());
    };
    for (const QWidget* c : principale.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != &principale || dans_une_zone_défilante(*c, principale))
            continue;
        const auto* étiquette = qobject_cast<const QLabel*>(c);
        const auto* cadre = qobject_cast<const QFrame*>(c);
        const bool montré = qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QGroupBox*>(c) ||
                            (étiquette && !étiquette->text().isEmpty()) ||
                            (!étiquette && cadre && cadre->frameShape() != QFrame::NoFrame);
        if (montré)
            r.push_back(sur_l_écran(*c, c->rect()));
    }
    for (const QMenuBar* barre : principale.findChildren<QMenuBar*>())
        if (barre->isVisible() && barre->window() == &principale)
            for (QAction* a : barre->actions())
                if (a->isVisible() && !barre->actionGeometry(a).isEmpty())
                    r.push_back(sur_l_écran(*barre, barre->actionGeometry(a)));
    return r;
}

// The frame's edges, which a window manager tells once it has framed the
// window.
QSize bords_du_cadre(const QWidget& w) { return cadre_de_fenêtre(w).size() - w.size(); }

// The window's frame where none of the main window's controls shows half
// covered.
QRect place_par_rapport_à(QWidget& w, const QWidget& principale)
{
    if (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return cadre_de_fenêtre(w);
    const QScreen* écran = principale.screen();
    if (!écran)
        return cadre_de_fenêtre(w);
    const QSize bords = bords_du_cadre(w);
    const QRect cadre =
        place_fenêtre_travail(cadre_de_fenêtre(w).size(), écran->availableGeometry(), contrôles_montrés(principale));
    w.resize(cadre.size() - bords);
    place_le_cadre(w, cadre.topLeft());
    return cadre;
}

// Places the window once more when its frame becomes known: placed before,
// its frame was taken for the window alone. The place then holds a moment:
// a window manager tells of the frame in several events, and a fit to the
// screen made on one that came late would move the window back where the
// first placement had it.
class placement_au_cadre : public QObject {
public:
    explicit placement_au_cadre(QWidget& w) : QObject(&w), w_(w), bords_(bords_du_cadre(w))
    {
        w.installEventFilter(this);
        if (QWindow* fenêtre = w.windowHandle())
            fenêtre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool peut_dire = e->type() == QEvent::Expose || e->type() == QEvent::Move || e->type() == QEvent::Resize;
        if (!peut_dire || prévu_ || fois_ > 4 || !w_.isVisible() || bords_du_cadre(w_).isEmpty())
            return false;
        if (place_.isNull() ? bords_du_cadre(w_) == bords_ : cadre_de_fenêtre(w_) == place_)
            return false;
        // After the window's own fit to the screen, which the same news starts.
        prévu_ = true;
        QTimer::singleShot(0, this, [this] {
            prévu_ = false;
            const QWidget* principale = fenêtre_principale_ouverte();
            if (!principale || !principale->isVisible())
                return deleteLater();
            if (fois_++ == 0)
                QTimer::singleShot(1000, this, &QObject::deleteLater);
            place_ = place_par_rapport_à(w_, *principale);
        });
        return false;
    }

private:
    QWidget& w_;
    const QSize bords_;
    QRect place_;  // the frame where it was placed
    bool prévu_ = false;
    int fois_ = 0;  // placements made; a manager that keeps its own place wins
};

// A work window shown for the first time opens over the main window where
// none of the main window's controls shows half covered; shown again, it
// keeps its place.
void place_sur_la_principale(QWidget& w)
{
    const QWidget* principale = fenêtre_principale_ouverte();
    if (!principale || principale == &w || !principale->isVisible() || !w.isWindow() ||
        w.property("_trovane_placée").toBool())
        return;
    w.setProperty("_trovane_placée", true);
    place_par_rapport_à(w, *principale);
    if (bords_du_cadre(w).isNull())
        new placement_au_cadre(w);
}

}  // namespace

fenêtre_programme::fenêtre_programme()
{
    installe_touches_programme();
    état().ordre_chargement.push_back(this);
}

fenêtre_programme::~fenêtre_programme()
{
    auto& e = état();
    std::erase(e.ordre_chargement, this);
    if (e.active == this)
        e.active = nullptr;
    for (auto it = e.par_nom.begin(); it != e.par_nom.end();)
        it = it.value() == this ? e.par_nom.erase(it) : std::next(it);
}

void fenêtre_programme::Form_QueryUnload(bool&) {}
void fenêtre_programme::Form_Activate() {}
void fenêtre_programme::Form_Deactivate() {}
bool fenêtre_programme::valide_avant_chargement() { return true; }

QString fenêtre_programme::saisie_en_attente() const { return {}; }
QWidget* fenêtre_programme::contrôle_en_attente() const { return nullptr; }

QStringList saisies_en_attente()
{
    QStringList l;
    for (const fenêtre_programme* f : fenêtres_chargées())
        if (const QString s = f->fermée() ? QString() : f->saisie_en_attente(); !s.isEmpty())
            l << s;
    return l;
}

bool fenêtre_programme::joue_fermeture()
{
    if (fermée_)
        return true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        return false;
    fermée_ = true;
    if (état().active == this)
        état().active = nullptr;
    return true;
}

void fenêtre_programme::joue_activation()
{
    auto& e = état();
    if (fermée_ || e.active == this)
        return;
    fenêtre_programme* précédente = e.active;
    e.active = this;
    if (précédente && !précédente->fermée_)
        précédente->Form_Deactivate();
    Form_Activate();
}

void fenêtre_modale::done(int résultat)
{
    setResult(résultat);
    if (!close())
        return;
    Q_EMIT finished(résultat);
    if (résultat == Accepted)
        Q_EMIT accepted();
    else if (résultat == Rejected)
        Q_EMIT rejected();
}

void fenêtre_modale::setVisible(bool visible)
{
    // Before the dialog, once shown, makes the first of them the default.
    if (visible)
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setAutoDefault(false);
    fenêtre_de::setVisible(visible);
}

bool fenêtre_enregistrée(const QString& nom) { return état().fabriques.contains(nom); }

QStringList fenêtres_enregistrées()
{
    QStringList noms = état().fabriques.keys();
    noms.sort();
    return noms;
}

void enregistre_fenêtre(const QString& nom, fabrique_fenêtre fabrique)
{
    état().fabriques.insert(nom, std::move(fabrique));
}

fenêtre_programme* fenêtre_chargée(const QString& nom)
{
    fenêtre_programme* f = état().par_nom.value(nom, nullptr);
    return f && !f->fermée() ? f : nullptr;
}

fenêtre_programme* charge_fenêtre(const QString& nom)
{
    if (fenêtre_programme* f = fenêtre_chargée(nom))
        return f;
    const auto fabrique = état().fabriques.value(nom);
    if (!fabrique)
        return nullptr;
    fenêtre_programme* f = fabrique();
    if (!f)
        return nullptr;
    f->feuille().setAttribute(Qt::WA_DeleteOnClose);
    f->feuille().setObjectName(nom);
    état().par_nom.insert(nom, f);
    return f;
}

fenêtre_programme* montre_fenêtre(const QString& nom)
{
    const bool déjà_là = fenêtre_chargée(nom);
    fenêtre_programme* f = charge_fenêtre(nom);
    if (!f)
        return nullptr;
    QWidget& w = f->feuille();
    // Hidden, left open behind or minimised, it comes forward as it opens:
    // a number typed at once replaces the one it shows.
    if (déjà_là)
        ouvre_comme_neuve(w);
    // Minimised, it comes back as it was.
    if (w.isMinimized())
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    w.activateWindow();
    return f;
}

void montre_modale(fenêtre_programme& f)
{
    QWidget& w = f.feuille();
    if (auto* boîte = qobject_cast<QDialog*>(&w)) {
        boîte->exec();
        return;
    }
    if (w.isVisible())
        w.hide();
    w.setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> garde(&w);
    QEventLoop boucle;
    fin_attente fin(boucle);
    w.installEventFilter(&fin);
    QObject::connect(&w, &QObject::destroyed, &boucle, &QEventLoop::quit);
    w.show();
    w.raise();
    w.activateWindow();
    boucle.exec();
    if (garde) {
        garde->removeEventFilter(&fin);
        garde->setWindowModality(Qt::NonModal);
    }
}

bool décharge_fenêtre(const QString& nom)
{
    fenêtre_programme* f = fenêtre_chargée(nom);
    return !f || f->feuille().close();
}

std::vector<fenêtre_programme*> fenêtres_chargées()
{
    std::vector<fenêtre_programme*> r;
    for (fenêtre_programme* f : état().ordre_chargement)
        if (!f->fermée())
            r.push_back(f);
    return r;
}

namespace {

// Closes, from the last loaded to the first, every window that reste() does
// not keep; stops at a window that refuses.
bool ferme_sauf(const std::function<bool(fenêtre_programme*)>& reste)
{
    // A closing handler may close or open other windows: look the list up
    // again after each one.
    std::vector<const fenêtre_programme*> essayées;
    for (;;) {
        const auto& ordre = état().ordre_chargement;
        auto suivante = std::find_if(ordre.rbegin(), ordre.rend(), [&](fenêtre_programme* f) {
            return !reste(f) && !f->fermée() && std::find(essayées.begin(), essayées.end(), f) == essayées.end();
        });
        if (suivante == ordre.rend())
            return true;
        fenêtre_programme* f = *suivante;
        essayées.push_back(f);
        if (!f->feuille().close())
            return false;
    }
}

}  // namespace

bool ferme_fenêtres(const fenêtre_programme* sauf)
{
    return ferme_sauf([sauf](fenêtre_programme* f) { return f == sauf; });
}

namespace {

// The load is made from the main window, a dialog box or sauf; every window
// shown modal is a dialog box of the program.
bool reste_au_chargement(fenêtre_programme* f, const fenêtre_programme* sauf)
{
    QWidget& w = f->feuille();
    return f == sauf || &w == fenêtre_principale_ouverte() || w.isModal() || qobject_cast<QDialog*>(&w);
}

}  // namespace

bool valide_fenêtres_avant_chargement(const fenêtre_programme* sauf)
{
    for (fenêtre_programme* f : fenêtres_chargées())
        if (!reste_au_chargement(f, sauf) && !f->valide_avant_chargement())
            return false;
    return true;
}

bool libère_fenêtres_avant_chargement(const fenêtre_programme* sauf)
{
    // Data the user chose to drop before the load ("Non") are saved by none
    // of the windows that close here. Past them the load replaces them; when
    // it is not made, they are kept as they are, and asked about again.
    const auto fin = qScopeGuard([] { ouvertes.abandonnées = false; });
    return valide_fenêtres_avant_chargement(sauf) &&
           ferme_sauf([sauf](fenêtre_programme* f) { return reste_au_chargement(f, sauf); });
}

bool charge_données(const QString& chemin, const QString& cible, const QString& tenu_par)
{
    if (!tables_remplaçables())
        return false;
    // The user's "Non" to saving the data in memory, if asked.
    const bool abandonnées = ouvertes.abandonnées;
    if (!libère_fenêtres_avant_chargement())
        return false;
    const QString cible_avant = fichier_courant, tenu_avant = ouvertes.tenu_par;
    // Set before the load, which names the file in the caption and writes the
    // restore point only where this run may write.
    fixe_fichier_tenu(tenu_par);
    fichier_courant = cible;
    if (ouvrir_fichier(chemin))
        return true;
    fichier_courant = cible_avant;
    fixe_fichier_tenu(tenu_avant);
    // Data the user said "Non" to are not kept by a load that failed: the
    // next ordinary save would write them. Its file is read back instead, as
    // "Non" said (its restore point stays as it is).
    if (abandonnées && !fichier_courant.isEmpty() && QFileInfo::exists(fichier_courant)) {
        MsgBox(QStringLiteral("Les données que vous n'avez pas voulu enregistrer ne sont pas gardées : le fichier %1 "
                              "est rouvert tel qu'il est enregistré.")
                   .arg(QDir::toNativeSeparators(fichier_courant)),
               style_boîte::information);
        ouvrir_fichier(fichier_courant, false);
    }
    return false;
}

void fenêtre_programme::montrée()
{
    fermée_ = false;
    // Whatever the window lets the user type reaches the data file.
    protège_saisies(feuille());
    place_sur_la_principale(feuille());
}

fenêtres_suspendues::fenêtres_suspendues(const std::function<bool(const fenêtre_programme&)>& garde,
                                         std::initializer_list<QWidget*> autres)
{
    for (fenêtre_programme* f : fenêtres_chargées())
        if (!garde || !garde(*f))
            suspend(&f->feuille());
    suspend(fenêtre_principale_ouverte());
    for (QWidget* w : autres)
        suspend(w);
}

fenêtres_suspendues::~fenêtres_suspendues()
{
    for (const QPointer<QWidget>& w : suspendues_)
        if (w)
            w->setEnabled(true);
}

void fenêtres_suspendues::suspend(QWidget* w)
{
    // Its own state, not isEnabled(): a window of the main window is disabled
    // with it.
    if (!w || w->testAttribute(Qt::WA_ForceDisabled) ||
        std::find(suspendues_.begin(), suspendues_.end(), w) != suspendues_.end())
        return;
    w->setEnabled(false);
    suspendues_.emplace_back(w);
}
