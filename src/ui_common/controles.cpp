#include "ui_common/controles.h"

#include "data/cp1252.h"
#include "ui_common/fenetres.h"
#include "ui_common/fermetures_tenues.h"
#include "ui_common/repetitions_x.h"
#include "ui_common/surface_imprimante.h"
#include "ui_common/symboles.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Button pictures are drawn on 32 x 32 and kept this many times finer, so
// that they stay sharp on the larger buttons of a larger screen.
constexpr int finesse_images = 4;

}  // namespace

QIcon icône_symbole(const QString& glyphe, const QColor& couleur, int taille)
{
    // Each picture is drawn once: every window opened asks for the same few.
    // The pictures stay until the program ends.
    static auto* dessinées = new QHash<QString, QIcon>;
    const QString clé = glyphe + QLatin1Char('/') + QString::number(couleur.rgba(), 16) + QLatin1Char('/') +
                        QString::number(taille);
    if (const auto i = dessinées->constFind(clé); i != dessinées->constEnd())
        return *i;
    QPixmap image(32 * finesse_images, 32 * finesse_images);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont police(police_symboles());
    police.setPixelSize(taille * finesse_images);
    p.setFont(police);
    p.setPen(couleur);
    p.drawText(image.rect(), Qt::AlignCenter, glyphe);
    p.end();
    return *dessinées->insert(clé, QIcon(image));
}

QIcon icône_symbole(char32_t code, const QColor& couleur, int taille)
{
    return icône_symbole(QString::fromUcs4(&code, 1), couleur, taille);
}

QIcon icône_imprimante() { return icône_symbole(U'\U0001F5A8', QColor(0, 0, 128), 36); }

QIcon icône_retour()
{
    static const QIcon* dessinée = nullptr;
    if (dessinée)
        return *dessinée;
    QPixmap image(32 * finesse_images, 32 * finesse_images);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(finesse_images, finesse_images);
    const QColor bleu(40, 90, 200);
    p.setPen(QPen(bleu.darker(150), 1.5));
    p.setBrush(bleu);
    p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(16, 3), QPointF(30, 16)}));
    p.drawRect(QRectF(6, 16, 20, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 20, 6, 9));
    p.end();
    dessinée = new QIcon(image);
    return *dessinée;
}

QIcon icône_standard(QStyle::StandardPixmap image)
{
    // The style reads its pictures from files at each request.
    static auto* lues = new QHash<int, QIcon>;
    if (const auto i = lues->constFind(image); i != lues->constEnd())
        return *i;
    return *lues->insert(image, QApplication::style()->standardIcon(image));
}

void applique_image_retour(QPushButton& bouton)
{
    bouton.setIcon(icône_retour());
    bouton.setIconSize(QSize(32, 32));
}

void bouton_à_lignes::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const QString texte = o.text;
    o.text.clear();
    p.drawControl(QStyle::CE_PushButton, o);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect_texte(), Qt::AlignCenter | Qt::TextWordWrap, texte);
}

namespace {

// The control a window just shown gave the focus to as it became active: the
// application's key filter notes it as the focus event goes by.
QPointer<QObject> focus_d_ouverture;
// On a window: true from its first showing to its first focus, then false.
const char* const ouverture_fenêtre = "trovane_ouverture";
// On a box that the keys typed ahead never reach.
const char* const boîte_sans_touches = "trovane_sans_touches";
// On a window: the control its first opening gave the focus to.
const char* const contrôle_d_ouverture = "trovane_contrôle_d_ouverture";
// On a field that selects its whole text when it gets the focus: that text.
const char* const tout_au_focus = "trovane_tout_au_focus";

}  // namespace

bool focus_de_l_utilisateur(const QEvent* e)
{
    const auto raison = static_cast<const QFocusEvent*>(e)->reason();
    if (raison == Qt::ActiveWindowFocusReason)
        return e->type() == QEvent::FocusIn && focus_d_ouverture &&
               focus_d_ouverture == QApplication::focusWidget();
    return raison != Qt::PopupFocusReason && raison != Qt::MenuBarFocusReason;
}

void sélectionne_tout(QLineEdit& zone)
{
    zone.setProperty(tout_au_focus, zone.text());
    zone.selectAll();
    // A click places the caret once the focus is given: select after it.
    if (QApplication::mouseButtons() != Qt::NoButton)
        QTimer::singleShot(0, &zone, [z = &zone] { z->selectAll(); });
}

namespace {

template <class T>
T* placé(T* w, const QString& nom, int x, int y, int l, int h)
{
    if (!nom.isEmpty())
        w->setObjectName(nom);
    w->setGeometry(x, y, l, h);
    return w;
}

}  // namespace

QToolButton* crée_bouton_image(QWidget* parent, const QString& nom, const QIcon& image, const QString& texte,
                               const QString& bulle)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setIcon(image);
    b->setIconSize(QSize(24, 24));
    b->setText(texte);
    b->setToolTip(bulle);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

QGroupBox* crée_cadre(QWidget* parent, const QString& nom, const QString& titre, int x, int y, int l, int h)
{
    return placé(new QGroupBox(titre, parent), nom, x, y, l, h);
}

QRadioButton* crée_option(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l)
{
    return placé(new QRadioButton(texte, parent), nom, x, y, l, 22);
}

QPushButton* crée_bouton(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l, int h)
{
    return placé(new QPushButton(texte, parent), nom, x, y, l, h);
}

QLabel* crée_étiquette(QWidget* parent, const QString& texte, int x, int y, int l)
{
    return placé(new QLabel(texte, parent), {}, x, y, l, 20);
}

QComboBox* crée_liste_choix(QWidget* parent, const QString& nom, int x, int y, int l)
{
    return placé(new QComboBox(parent), nom, x, y, l, 24);
}

QCheckBox* crée_case(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l)
{
    return placé(new QCheckBox(texte, parent), nom, x, y, l, 22);
}

namespace {

bool hors_code(QChar c) { return octet_cp1252(c) < 0; }

// What cannot be saved is taken out of what was typed, committed by the
// input method or pasted, and the rest stays: refusing the whole edit would
// lose a pasted name for one character.
class validateur_cp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int& position) const override
    {
        if (std::none_of(texte.cbegin(), texte.cend(), hors_code))
            return Acceptable;
        QString propre;
        int avant = 0;
        for (int i = 0; i < texte.size(); ++i) {
            if (!hors_code(texte[i]))
                propre += texte[i];
            else if (i < position)
                ++avant;
        }
        texte = propre;
        position = std::max(0, position - avant);
        return Acceptable;
    }
};

// Removes from a text box what was just typed or pasted and cannot be saved.
template <class Boîte>
void nettoie(Boîte* boîte)
{
    const QString texte = boîte->toPlainText();
    if (!std::any_of(texte.cbegin(), texte.cend(), hors_code))
        return;
    QTextCursor curseur = boîte->textCursor();
    const int position = curseur.position();
    QString propre;
    int avant = 0;
    for (int i = 0; i < texte.size(); ++i) {
        if (hors_code(texte[i])) {
            if (i < position)
                ++avant;
            continue;
        }
        propre += texte[i];
    }
    const QSignalBlocker bloque(boîte);
    boîte->setPlainText(propre);
    curseur = boîte->textCursor();
    curseur.setPosition(std::max(0, position - avant));
    boîte->setTextCursor(curseur);
}

class touches_programme : public QObject, public QAbstractNativeEventFilter {
public:
    explicit touches_programme(QObject* parent) : QObject(parent)
    {
        délai_.setSingleShot(true);
        connect(&délai_, &QTimer::timeout, this, [this] { rejoue(); });
    }

    // The X server's key events as they arrive: its repeats.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        serveur_.lit(type, message);
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Alt+F4 held on a box closes the box, never the window under it
        // (the main window, which would quit): the manager's repeats close
        // no window that showed or got the focus while the key was down.
        if (fermetures_tenues_.refusée(o, e))
            return true;
        if (écarte_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                        e->type() == QEvent::ShortcutOverride || clic(e)))
            return true;
        // A box opening: what was clicked meanwhile, or closed from the
        // window's frame, is left undone: it would act under the box, on the
        // window the box belongs to.
        if (boîte_en_ouverture_ && (clic(e) || (e->type() == QEvent::Close && e->spontaneous())))
            return true;
        // A window closed from its frame while a print ends, or while the
        // program suspends it for its work (a run of prints, the catalogue
        // being built), would go under the work that reads it: it closes
        // once the work is done, as the volunteer asked.
        if (e->type() == QEvent::Close && e->spontaneous() && (écarte_ || suspendue(o))) {
            ferme_plus_tard(fenêtre_de(o));
            return true;
        }
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            // The first focus a window gives after it is first shown is its
            // opening focus; shown again, it is come back to.
            if (!o->property(ouverture_fenêtre).isValid())
                o->setProperty(ouverture_fenêtre, true);
            attend_le_focus(static_cast<QWidget*>(o));
            return false;
        }
        // A box gone: the keys typed ahead that waited for its answer go on.
        if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget*>(o)->isModal() &&
            !attente_.touches.empty())
            délai_.start(0);
        if (e->type() == QEvent::FocusIn && o->isWidgetType()) {
            QWidget* fenêtre = static_cast<QWidget*>(o)->window();
            const bool ouverture = fenêtre->property(ouverture_fenêtre).toBool();
            if (ouverture)
                fenêtre->setProperty(ouverture_fenêtre, false);
            if (ouverture && !fenêtre->property(contrôle_d_ouverture).isValid())
                fenêtre->setProperty(contrôle_d_ouverture, QVariant::fromValue(QPointer<QObject>(o)));
            focus_d_ouverture =
                ouverture && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason ? o : nullptr;
            if (std::exchange(revenue_, nullptr) == fenêtre &&
                static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
                resélectionne(o);
            focus_venu(fenêtre);
        }
        if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            activée(static_cast<QWidget*>(o));
        // A window with no control to focus is there once active.
        if (e->type() == QEvent::WindowActivate && o->isWidgetType() && !static_cast<QWidget*>(o)->focusWidget())
            focus_venu(static_cast<QWidget*>(o));
        // Closed before it had the focus, or the user clicks elsewhere: the
        // keys go where the focus is.
        if (attente_.fenêtre && !attente_.venu &&
            ((e->type() == QEvent::Hide && o == attente_.fenêtre) ||
             (e->type() == QEvent::MouseButtonPress && o->isWidgetType() &&
              static_cast<QWidget*>(o)->window() != attente_.fenêtre)))
            délai_.start(0);
        if (e->type() == QEvent::ShortcutOverride)
            return raccourci(o, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::Polish) {
            // A multi-line field takes no tab character: a page of help
            // keeps Tab for its links.
            if (auto* t = qobject_cast<QPlainTextEdit*>(o))
                t->setTabChangesFocus(true);
            else if (auto* t = qobject_cast<QTextEdit*>(o); t && !qobject_cast<QTextBrowser*>(o))
                t->setTabChangesFocus(true);
            return false;
        }
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o->isWindowType())
            return touche_tenue(o, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::KeyPress)
            return appuie(o, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::FocusOut) {
            // Losing the focus because it is being disabled.
            if (auto* b = qobject_cast<QAbstractButton*>(o); b && !b->isEnabled())
                cédé_ = b;
        } else if (e->type() == QEvent::EnabledChange) {
            ne_passe_pas_le_focus(o);
        }
        return false;
    }

private:
    // A key the keyboard holds down repeats (serveur_ tells the repeats from
    // new presses). A key pressed after its release, seen or not, is a new
    // press: the release is lost whenever the press closes its window or
    // opens a modal one. Held, a key acts in the window it went down in and
    // nowhere else, and Enter, or Space on a button, presses once. The other keys repeat as they always do in the
    // window they went down in: letters, arrows, deletion.
    struct touche {
        QPointer<QObject> lieu;  // the window it went down in
    };
    répétitions_x serveur_;

    // What a press of the keyboard is, judged once though Qt shows it twice
    // (as a shortcut, then as a key): a repeat of a key held, or a key that
    // went down in another window than the one it now reaches.
    struct jugement {
        quint32 code = 0;
        quint64 moment = 0;
        bool répétée = false;
        bool ailleurs = false;
        bool retenue = false;  // typed ahead for a window that is opening
    };

    const jugement& juge(QObject* o, const QKeyEvent* k)
    {
        if (jugé_.code == k->nativeScanCode() && jugé_.moment == k->timestamp())
            return jugé_;
        touche& t = touches_[k->nativeScanCode()];
        // The window of the focus: a menu or a list that drops down from it
        // takes the keys on its behalf.
        QObject* lieu = o;
        if (QWidget* focus = QApplication::focusWidget())
            lieu = focus->window();
        else if (o->isWidgetType())
            lieu = static_cast<QWidget*>(o)->window();
        jugé_ = {k->nativeScanCode(), k->timestamp()};
        jugé_.répétée = serveur_.répétée(k);
        if (!jugé_.répétée) {
            // A box opened meanwhile takes the keys typed at it.
            const QWidget* boîte = QApplication::activeModalWidget();
            jugé_.retenue = attente_.fenêtre && !attente_.venu && (!boîte || boîte == attente_.fenêtre) &&
                            se_retient(k);
            t.lieu = jugé_.retenue ? attente_.fenêtre.data() : lieu;
        }
        jugé_.ailleurs = jugé_.répétée && t.lieu != lieu;
        return jugé_;
    }

    // Qt offers each press to the shortcuts (a button's or a menu's "&"
    // letter) before any window sees it as a key. A repeat, or a key that
    // went down elsewhere, is taken from them: it goes on as a key, which the
    // held-key rule judges; so does a key typed ahead, which waits.
    bool raccourci(QObject* o, QKeyEvent* k)
    {
        if (k->nativeScanCode() == 0 || rejoue_)
            return false;
        if (attente_.venu)
            rejoue();
        const jugement& j = juge(o, k);
        if (!j.répétée && !j.retenue && !boîte_en_ouverture_)
            return false;
        k->accept();
        return true;
    }

    bool touche_tenue(QObject* fenêtre, const QKeyEvent* k)
    {
        // The keys a program sends itself come without the keyboard's code.
        if (k->nativeScanCode() == 0 || rejoue_)
            return false;
        // Keys typed ahead go first, to the window that has just taken the focus.
        if (attente_.venu)
            rejoue();
        if (k->type() == QEvent::KeyRelease) {
            serveur_.relâchée(k);
            if (attente_.enfoncées.remove(k->nativeScanCode())) {
                attente_.touches.emplace_back(k->clone());
                return true;
            }
            return false;
        }
        const jugement& j = juge(fenêtre, k);
        if (j.retenue) {
            attente_.touches.emplace_back(k->clone());
            attente_.enfoncées.insert(k->nativeScanCode());
            return true;
        }
        // A shortcut of the window under a box that opens does not act.
        if (boîte_en_ouverture_)
            return true;
        if (!j.répétée) {
            // A window this press opens waits for the keys that follow it,
            // whatever the window it went to does with itself meanwhile.
            touche_ouvrante_ = true;
            QTimer::singleShot(0, this, [this] { touche_ouvrante_ = false; });
            return false;
        }
        if (j.ailleurs)
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        // A mnemonic acts once per press.
        if (k->modifiers() & Qt::AltModifier)
            return true;
        return k->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    }

    // Typed ahead: the keys typed between the showing of a window and its
    // taking the focus (the window manager gives it a moment later, longer on
    // a slow machine) reach the window that was there, which takes "1" "2"
    // for itself and leaves the new one "2": they wait, and reach the new
    // window's field in their order once it has the focus. Those with Ctrl or
    // Alt act where they were typed, as shortcuts of that window.
    static bool se_retient(const QKeyEvent* k)
    {
        switch (k->key()) {
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr: return false;
        default: return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        }
    }

    // A window shown while another has the focus, or by a key whose window
    // hid itself: a window of the program. A box the user does not type into
    // at once (a modal one blocks the window under it, whose keys Qt drops)
    // is not waited for; shown while a window waits, it takes the keyboard.
    // An input box that a key opens waits too: the keys typed after that
    // key are its text.
    void attend_le_focus(QWidget* w)
    {
        const Qt::WindowType genre = w->windowType();
        QWidget* active = QApplication::activeWindow();
        const bool saisie = w->isModal() && touche_ouvrante_ && boîte_de_saisie(w);
        if (w->isModal() && !saisie && attente_.fenêtre && attente_.fenêtre != w)
            prend_le_clavier(w);
        boîte_au_rejeu_ = boîte_au_rejeu_ || (rejoue_ && w->isModal() && !saisie);
        if ((genre != Qt::Window && genre != Qt::Dialog) || (w->isModal() && !saisie) ||
            w->property(boîte_sans_touches).toBool() || active == w ||
            (active ? active->isModal() : !touche_ouvrante_))
            return;
        // Shown while brought forward, it waits once.
        if (attente_.fenêtre == w && attente_.venu)
            return;
        attente_.fenêtre = w;
        attente_.venu = false;
        délai_.start(attente_maximale);
        // The keys already read go to the window under the box, which it is
        // about to block: they are held before Qt drops them.
        if (saisie && !boîte_en_ouverture_) {
            boîte_en_ouverture_ = true;
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
            boîte_en_ouverture_ = false;
        }
    }

    // The control of the window that waits for what was validated in it.
    static QWidget* contrôle_qui_attend(QWidget& w)
    {
        const auto* f = dynamic_cast<fenêtre_programme*>(&w);
        QWidget* c = f ? f->contrôle_en_attente() : nullptr;
        return c && c->window() == &w && c->isEnabled() && c->isVisible() ? c : nullptr;
    }

    // A window becomes the user's again, whatever brought it (its opener, a
    // click on it or its frame, Alt+Tab, a taskbar, restored from
    // minimised), unless it only gets the focus back from a box of its own:
    // the field it gives the focus to selects its whole text as it did when
    // it got the focus (a number typed at once replaces the one shown); the
    // control that waits for what was validated in the window has it.
    void activée(QWidget* w)
    {
        const bool de_sa_boîte = après_boîte_ && w != dernière_activée_;
        dernière_activée_ = w;
        après_boîte_ = w->isModal();
        if (de_sa_boîte)
            return;
        revenue_ = w;
        if (QWidget* c = contrôle_qui_attend(*w); c && c != w->focusWidget())
            c->setFocus(Qt::OtherFocusReason);
    }
    QPointer<QWidget> dernière_activée_;  // the window last made active
    bool après_boîte_ = false;            // it was a modal one
    QPointer<QWidget> revenue_;           // come back to the user, its focus not given yet

    static void resélectionne(QObject* o)
    {
        auto* zone = qobject_cast<QLineEdit*>(o);
        if (auto* liste = qobject_cast<QComboBox*>(o))
            zone = liste->lineEdit();
        // A name the user was typing in it keeps its caret: what follows
        // completes it. A number, or a text as it was at its focus, is
        // replaced by what is typed.
        const QVariant au_focus = zone ? zone->property(tout_au_focus) : QVariant();
        const QString texte = zone ? zone->text() : QString();
        if (au_focus.isValid() && (au_focus.toString() == texte ||
                                   std::none_of(texte.begin(), texte.end(), [](QChar c) { return c.isLetter(); })))
            zone->selectAll();
    }

public:
    // A window brought forward again takes what is typed next as at its
    // opening: its first control has the focus (or the one that waits for
    // what was validated in it), and the keys typed before it is active wait
    // for it.
    void ramène(QWidget& w)
    {
        w.setProperty(ouverture_fenêtre, true);
        if (w.isActiveWindow())
            return;
        const auto contrôle = w.property(contrôle_d_ouverture).value<QPointer<QObject>>();
        QWidget* c = contrôle_qui_attend(w);
        if (!c)
            c = qobject_cast<QWidget*>(contrôle.data());
        if (c && c->window() == &w && c->isEnabled())
            c->setFocus(Qt::OtherFocusReason);
        if (w.isVisible())
            attend_le_focus(&w);
    }

private:
    // The window of the program o is, or whose platform window it is.
    static QWidget* fenêtre_de(const QObject* o)
    {
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window();
        const QWidgetList fenêtres = QApplication::topLevelWidgets();
        const auto w = std::find_if(fenêtres.begin(), fenêtres.end(), [o](QWidget* f) { return f->windowHandle() == o; });
        return w != fenêtres.end() ? *w : nullptr;
    }
    static bool suspendue(const QObject* o)
    {
        const QWidget* w = fenêtre_de(o);
        return w && !w->isEnabled();
    }
    // Once the window is given back, the print done with and no box open
    // over it (a box that tells how the print went).
    void ferme_plus_tard(QWidget* w)
    {
        if (!w || fermetures_.contains(w))
            return;
        fermetures_.insert(w);
        QTimer::singleShot(100, this, [this, p = QPointer<QWidget>(w), w] {
            fermetures_.remove(w);
            if (!p || !p->isVisible())
                return;
            if (écarte_ || !p->isEnabled() || QApplication::activeModalWidget())
                return ferme_plus_tard(p);
            p->close();
        });
    }
    QSet<QWidget*> fermetures_;  // the windows whose close waits

    static bool clic(const QEvent* e)
    {
        return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
               e->type() == QEvent::MouseButtonDblClick;
    }

    // A box that asks for a text (an input box, or a window of the program
    // with a field): Qt's own boxes (files, printer, messages) are answered,
    // and keys typed ahead never answer them.
    static bool boîte_de_saisie(QWidget* w)
    {
        return (qobject_cast<QInputDialog*>(w) || dynamic_cast<fenêtre_programme*>(w)) && w->findChild<QLineEdit*>();
    }

    // A box that opens before the keys typed for a window have reached it
    // (a window that tells something as it comes back) takes the keyboard
    // at once. They were typed blind of what it says: they neither answer
    // it nor reach the window once it is answered.
    void prend_le_clavier(QWidget* boîte)
    {
        boîte->activateWindow();
        délai_.stop();
        attente_ = en_attente{};
    }

    void focus_venu(QWidget* fenêtre)
    {
        // A dialog gives its field a focus of its own as it shows, before
        // it is active.
        if (!attente_.fenêtre || attente_.fenêtre != fenêtre || attente_.venu || !fenêtre->isActiveWindow())
            return;
        attente_.venu = true;
        // Once the field has done with its focus (its number selected).
        QTimer::singleShot(0, this, [this] {
            if (attente_.venu)
                rejoue();
        });
    }

    // The keys typed ahead, to the active window, as they were typed; a
    // window the manager never gave the focus, or that closed first, leaves
    // them to the window that has it.
    void rejoue()
    {
        const QWidget* boîte = QApplication::activeModalWidget();
        if (boîte && attente_.fenêtre && boîte != attente_.fenêtre && attente_.fenêtre->isVisible() &&
            !attente_.touches.empty()) {
            délai_.start(attente_maximale);  // a box on the way: its answer first
            return;
        }
        délai_.stop();
        std::vector<std::unique_ptr<QKeyEvent>> touches = std::move(attente_.touches);
        const QPointer<QWidget> attendue = attente_.fenêtre;
        attente_ = en_attente{};
        rejoue_ = true;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            // A key that opens another window: the rest waits for that one.
            if (attente_.fenêtre && !attente_.venu) {
                for (; i < touches.size(); ++i) {
                    if (touches[i]->type() == QEvent::KeyPress)
                        attente_.enfoncées.insert(touches[i]->nativeScanCode());
                    else
                        attente_.enfoncées.remove(touches[i]->nativeScanCode());
                    attente_.touches.push_back(std::move(touches[i]));
                }
                break;
            }
            // Another program has the focus, or a box: the window they were
            // typed for.
            QWidget* active = QApplication::activeWindow();
            if (!active || (active->isModal() && active != attendue) || active->property(boîte_sans_touches).toBool() ||
                (attendue && attendue->isModal() && attendue->isVisible()))
                active = attendue.data();
            if (QWindow* cible = active ? active->windowHandle() : nullptr)
                QCoreApplication::sendEvent(cible, touches[i].get());
            // A key that raised a box (a refusal): the keys typed after it,
            // blind of what it says, do not follow its answer either.
            if (std::exchange(boîte_au_rejeu_, false))
                break;
        }
        rejoue_ = false;
    }

public:
    // The keys and clicks made while a print ran, which the program reads
    // only now, start nothing: a second Enter on "Imprimer", typed before
    // the first was done with, does not print again; a window closed from
    // its frame meanwhile closes once the print is done with.
    void écarte_la_saisie_en_attente()
    {
        écarte_ = true;
        QCoreApplication::processEvents();
        écarte_ = false;
    }

private:
    fermetures_tenues fermetures_tenues_;  // the closes a held key would repeat
    bool écarte_ = false;
    bool boîte_en_ouverture_ = false;  // the keys read as an input box opens are being held
    QHash<quint32, touche> touches_;
    jugement jugé_;
    struct en_attente {
        QPointer<QWidget> fenêtre;  // the window shown, waiting for the focus
        bool venu = false;          // it has the focus
        std::vector<std::unique_ptr<QKeyEvent>> touches;
        QSet<quint32> enfoncées;  // keys whose press waits, so does their release
    } attente_;
    // A window that never gets the focus (a manager that gives none) leaves
    // the keys to the window that has it after this long (ms).
    static constexpr int attente_maximale = 10000;
    QTimer délai_;
    bool rejoue_ = false;
    bool touche_ouvrante_ = false;  // a press is being handled
    bool boîte_au_rejeu_ = false;   // a key replayed raised a box

    // A focused button that its own press disables hands the focus on to the
    // next control; when that is another button, an Enter or a Space that
    // follows would press a button nobody chose ("Supprimer" after "Valider"):
    // no control keeps the focus then, and Tab starts again from the first.
    void ne_passe_pas_le_focus(QObject* o)
    {
        auto* bouton = qobject_cast<QAbstractButton*>(o);
        if (!bouton || bouton->isEnabled() || cédé_ != bouton)
            return;
        cédé_ = nullptr;
        auto* héritier = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (héritier && héritier != bouton && héritier->window() == bouton->window())
            héritier->clearFocus();
    }

    QPointer<QAbstractButton> cédé_;  // a button that its disabling took the focus from

    static bool appuie(QObject* o, const QKeyEvent* k)
    {
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* bouton = qobject_cast<QAbstractButton*>(o);
        if (!bouton || !(qobject_cast<QPushButton*>(o) || qobject_cast<QToolButton*>(o)))
            return false;
        // Qt's own dialogs (files, printer, messages) keep their keys.
        if (qobject_cast<QDialog*>(bouton->window()) && !dynamic_cast<fenêtre_programme*>(bouton->window()))
            return false;
        // A default button presses itself.
        if (auto* p = qobject_cast<QPushButton*>(o); p && (p->autoDefault() || p->isDefault()))
            return false;
        if (!bouton->isEnabled() || !bouton->hasFocus())
            return false;
        // Held down, the key presses once.
        if (!k->isAutoRepeat())
            bouton->click();
        return true;
    }
};

QPointer<touches_programme> filtre_touches;

void fin_d_impression()
{
    if (filtre_touches)
        filtre_touches->écarte_la_saisie_en_attente();
}

}  // namespace

void installe_touches_programme()
{
    QPointer<touches_programme>& filtre = filtre_touches;
    if (filtre || !qApp)
        return;
    filtre = new touches_programme(qApp);
    à_la_fin_de_chaque_impression(fin_d_impression);
    qApp->installEventFilter(filtre);
    qApp->installNativeEventFilter(filtre);
}

void sans_touches_d_avance(QWidget& boîte) { boîte.setProperty(boîte_sans_touches, true); }

void ouvre_comme_neuve(QWidget& fenêtre)
{
    if (filtre_touches)
        filtre_touches->ramène(fenêtre);
    else
        fenêtre.setProperty(ouverture_fenêtre, true);
}

void protège_saisies(QWidget& fenêtre)
{
    static const char* marque = "trovane_protégé";
    for (QLineEdit* l : fenêtre.findChildren<QLineEdit*>()) {
        if (l->validator() || l->property(marque).toBool())
            continue;
        l->setValidator(new validateur_cp1252(l));
        l->setProperty(marque, true);
    }
    for (QPlainTextEdit* t : fenêtre.findChildren<QPlainTextEdit*>()) {
        if (t->property(marque).toBool())
            continue;
        t->setProperty(marque, true);
        QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] { nettoie(t); });
    }
    for (QTextEdit* t : fenêtre.findChildren<QTextEdit*>()) {
        if (t->property(marque).toBool())
            continue;
        t->setProperty(marque, true);
        QObject::connect(t, &QTextEdit::textChanged, t, [t] { nettoie(t); });
    }
}
