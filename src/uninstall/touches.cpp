#include "uninstall/touches.h"

#include "ui_common/repetitions_x.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <bitset>
#include <memory>

#ifdef TROVANE_ETAT_CLAVIER
#include <xcb/xcb.h>
#endif

namespace désinstallation {

namespace {

using état_clavier = std::bitset<256>;

// The keys the keyboard holds down now, by their code, modifiers left out:
// asked of the X server (none known elsewhere).
état_clavier enfoncées()
{
    état_clavier r;
#ifdef TROVANE_ETAT_CLAVIER
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return r;
    const auto libère = [](void* p) { free(p); };
    static const état_clavier modificateurs = [&] {
        état_clavier m;
        const std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(libère)> rép(
            xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr), libère);
        if (rép)
            for (int i = 0; i < xcb_get_modifier_mapping_keycodes_length(rép.get()); ++i)
                m.set(xcb_get_modifier_mapping_keycodes(rép.get())[i]);
        m.reset(0);
        return m;
    }();
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(libère)> rép(
        xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), libère);
    if (rép)
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = (rép->keys[i / 8] >> (i % 8)) & 1;
    r &= ~modificateurs;
#endif
    return r;
}

class touches_tenues : public QObject, public QAbstractNativeEventFilter {
public:
    explicit touches_tenues(QObject* parent) : QObject(parent)
    {
        // Once the keys are let go, a window may be closed from its frame.
        relâchement_.setInterval(40);
        connect(&relâchement_, &QTimer::timeout, this, [this] { regarde_les_touches(); });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        serveur_.lit(type, message);
        return false;
    }

protected:
    // Each key reaches its window before the control that has the focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window manager repeats its own keys too: Alt+F4 held closes each
        // window that comes up. A window is closed from its frame only by a
        // key pressed since it showed (or by a click).
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            if (const état_clavier t = enfoncées(); t.any())
                tenues_.insert(o, t), relâchement_.start();
            return false;
        }
        if (e->type() == QEvent::Close && e->spontaneous() && tenues_.contains(o)) {
            regarde_les_touches();
            if (tenues_.contains(o)) {
                e->ignore();
                return true;
            }
            return false;
        }
        if (e->type() == QEvent::Hide)
            tenues_.remove(o);
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !o->isWindowType())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // The keys a program sends itself come without the keyboard's code.
        if (k->nativeScanCode() == 0)
            return false;
        if (e->type() == QEvent::KeyRelease) {
            serveur_.relâchée(k);
            return false;
        }
        QPointer<QObject>& lieu = lieux_[k->nativeScanCode()];
        if (!serveur_.répétée(k)) {
            lieu = o;
            return false;
        }
        // Down in another window, one gone, or before the program started.
        if (lieu != o)
            return true;
        // Held, Enter and Space answer or click once.
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: return true;
        default: return false;
        }
    }

private:
    // The keys held as each window showed, still down since.
    void regarde_les_touches()
    {
        const état_clavier maintenant = enfoncées();
        for (auto i = tenues_.begin(); i != tenues_.end();)
            i = (*i &= maintenant).any() ? std::next(i) : tenues_.erase(i);
        if (tenues_.isEmpty())
            relâchement_.stop();
    }

    QHash<QObject*, état_clavier> tenues_;
    QTimer relâchement_;
    répétitions_x serveur_;
    QHash<quint32, QPointer<QObject>> lieux_;  // the window each key went down in
};

}  // namespace

void installe_touches()
{
    auto* filtre = new touches_tenues(qApp);
    qApp->installEventFilter(filtre);
    qApp->installNativeEventFilter(filtre);
}

}  // namespace désinstallation
