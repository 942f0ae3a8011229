#pragma once
// Closes from a window's frame that a key held down would repeat. The window
// manager repeats its own keys: Alt+F4 held closes the box it went down on,
// then each window that comes up or gets the focus while it is still down
// (the main window under the box, and the program with it). A window is
// closed from its frame only by a key pressed since it showed, since it last
// got the focus and since a window over it went, or by a click: the keys down
// then, asked of the X server (no window sees the manager's keys), keep
// their close from it until they are all let go. Header-only: Delvorn and
// Quastel, which link nothing of the program's windows, keep the rule too.
// A file that includes it defines TROVANE_ETAT_CLAVIER and links libxcb.
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <bitset>
#include <cstdlib>
#include <memory>

#ifdef TROVANE_ETAT_CLAVIER
#include <xcb/xcb.h>
#endif

class fermetures_tenues : public QObject {
public:
    using état_clavier = std::bitset<256>;

    explicit fermetures_tenues(QObject* parent = nullptr) : QObject(parent)
    {
        // Once the keys are let go, a window may be closed from its frame.
        relâchement_.setInterval(40);
        connect(&relâchement_, &QTimer::timeout, this, [this] { regarde_les_touches(); });
    }

    // Every event of the application, as its event filter sees it: true for
    // a close from a frame that a key held since elsewhere would do.
    bool refusée(QObject* o, QEvent* e)
    {
        const QEvent::Type t = e->type();
        if ((t == QEvent::Show || t == QEvent::WindowActivate) && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            if (const état_clavier k = enfoncées(); k.any())
                tenues_[o] = {tenues_.value(o).touches | k, 0}, relâchement_.start();
        } else if (t == QEvent::Close && e->spontaneous() && tenues_.contains(o)) {
            e->ignore();
            return true;
        } else if (t == QEvent::Hide && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            tenues_.remove(o);
            // The manager gives the focus to a window under it, which may
            // hear of it after the manager's next repeat.
            if (const état_clavier k = enfoncées(); k.any())
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != o && w->isVisible())
                        tenues_[w] = {tenues_.value(w).touches | k, 0}, relâchement_.start();
        }
        return false;
    }

    // The keys the keyboard holds down now, by their code, modifiers left
    // out: asked of the X server (none known elsewhere).
    static état_clavier enfoncées()
    {
        état_clavier r;
#ifdef TROVANE_ETAT_CLAVIER
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return r;
        const auto libère = [](void* p) { std::free(p); };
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

private:
    // The keys held as each window showed or got the focus, still down since;
    // let go, they still refuse for two more looks (40 to 80 ms) the closes
    // that the manager's last repeats sent before and the program reads after.
    void regarde_les_touches()
    {
        const état_clavier maintenant = enfoncées();
        for (auto i = tenues_.begin(); i != tenues_.end();)
            i = (i->touches &= maintenant).any() || ++i->relevées < 2 ? std::next(i) : tenues_.erase(i);
        if (tenues_.isEmpty())
            relâchement_.stop();
    }

    struct tenue {
        état_clavier touches;
        int relevées = 0;  // looks since they were all let go
    };
    QHash<QObject*, tenue> tenues_;
    QTimer relâchement_;
};
