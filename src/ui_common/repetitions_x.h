#pragma once
// The X server's repeats of a key held down. The server sends each repeat as
// a release and a press of the same moment, which Qt flags as a repeat only
// when it happens to find both in its queue together: some come unflagged,
// and would act as new presses. The server's key events are read as they
// arrive (a native event filter), before Qt drops the release meant for a
// window that a modal one blocks or that is gone; Qt hands the keys on later,
// the release of a tap often read before its press. Header-only: Delvorn and
// Quastel, which link nothing of the program's windows, judge their keys with
// it too.
#include <QByteArray>
#include <QHash>
#include <QKeyEvent>
#include <algorithm>
#include <deque>

#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
#define TROVANE_TOUCHES_XCB 1
#endif

class répétitions_x {
public:
    // One event of the platform, as a native event filter receives it: a
    // press of the moment of its key's last release is the server's repeat.
    void lit(const QByteArray& type, const void* message)
    {
#ifdef TROVANE_TOUCHES_XCB
        if (type != "xcb_generic_event_t")
            return;
        const auto* x = static_cast<const xcb_key_press_event_t*>(message);
        const int genre = x->response_type & 0x7f;
        if (genre == XCB_KEY_RELEASE) {
            touches_[x->detail].relâchée = x->time;
        } else if (genre == XCB_KEY_PRESS) {
            touche& t = touches_[x->detail];
            if (x->time == t.relâchée) {
                t.répétitions.push_back(x->time);
                if (t.répétitions.size() > 32)
                    t.répétitions.pop_front();
            }
        }
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
    }

    // A release as Qt hands it on.
    void relâchée(const QKeyEvent* k) { touches_[k->nativeScanCode()].relâchée_à = k->timestamp(); }

    // The press is a repeat of its key held down: flagged by Qt, one of the
    // server's (each is asked once), or of the moment of its key's last
    // release. A key pressed after its release, seen or not, is a new press.
    bool répétée(const QKeyEvent* k)
    {
        touche& t = touches_[k->nativeScanCode()];
        std::deque<quint32>& r = t.répétitions;
        if (const auto i = std::find(r.begin(), r.end(), k->timestamp()); i != r.end()) {
            r.erase(r.begin(), i + 1);
            return true;
        }
        return k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == t.relâchée_à);
    }

private:
    struct touche {
        quint32 relâchée = 0;              // time of its last release on the server
        std::deque<quint32> répétitions;  // the server's repeats not yet handed on
        quint64 relâchée_à = 0;            // time of its last release Qt handed on
    };
    QHash<quint32, touche> touches_;
};
