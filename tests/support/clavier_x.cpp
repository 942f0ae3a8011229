/*
 * Drives the X server named by DISPLAY through one Xlib connection, which ouvre opens and keeps in
 * serveur_ as an untyped pointer. Keys go through the XTest extension. Windows are found by
 * walking the window tree for a _NET_WM_NAME, and they are closed or activated with the client
 * messages a window manager would send. ouvre must succeed before the other calls, and without
 * TROVANE_XTEST every call is an empty stub.
 */
#include "support/clavier_x.h"

#ifdef TROVANE_XTEST
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
// Turns the stored untyped pointer back into the Xlib connection that every call here uses.
Display* écran(void* s) { return static_cast<Display*>(s); }
}  // namespace

bool clavier_x::ouvre(int délai, int intervalle)
{
    Display* d = XOpenDisplay(nullptr);
    int événement, erreur, majeure, mineure;
    // Both the connection and XTest are required; if the extension is missing, the connection is
    // closed again and serveur_ stays null, so envoie does nothing.
    if (!d || !XTestQueryExtension(d, &événement, &erreur, &majeure, &mineure)) {
        if (d)
            XCloseDisplay(d);
        return false;
    }
    serveur_ = d;
    XAutoRepeatOn(d);
    // The rate is set on the core keyboard: délai ms before the first repeat, then one every
    // intervalle ms. XSync waits until the server has applied it, so no key is sent before.
    XkbSetAutoRepeatRate(d, XkbUseCoreKbd, static_cast<unsigned>(délai), static_cast<unsigned>(intervalle));
    XSync(d, False);
    return true;
}

clavier_x::~clavier_x()
{
    if (serveur_)
        XCloseDisplay(écran(serveur_));
}

void clavier_x::envoie(const QString& touche, bool enfoncée)
{
    if (!serveur_)
        return;
    Display* d = écran(serveur_);
    // The key name becomes a keysym, then the keycode that the server's current layout gives it.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(touche.toLatin1().constData()));
    XTestFakeKeyEvent(d, code, enfoncée ? True : False, CurrentTime);
    // Xlib buffers requests, and the flush sends the event now.
    XFlush(d);
}

void clavier_x::ferme(unsigned long f)
{
    Display* d = écran(serveur_);
    // An ICCCM WM_DELETE_WINDOW message: type WM_PROTOCOLS, 32-bit data whose first item is the
    // WM_DELETE_WINDOW atom, sent straight to window f.
    XEvent e{.xclient = {ClientMessage, 0, True, d, f, XInternAtom(d, "WM_PROTOCOLS", False), 32, {.l = {static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False))}}}};
    XSendEvent(d, f, False, NoEventMask, &e), XFlush(d);
}

unsigned long clavier_x::fenêtre(const QString& titre)
{
    Display* d = écran(serveur_);
    // Depth-first search in which the lambda receives itself as soi, since a lambda cannot name
    // itself. A window matches only when its _NET_WM_NAME equals titre exactly and it is viewable;
    // the first match stops the walk.
    const auto cherche = [d, &titre](auto& soi, Window w, int profondeur) -> Window {
        Atom genre;
        int format;
        unsigned long n, reste;
        unsigned char* nom = nullptr;
        XWindowAttributes a;
        XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False, AnyPropertyType, &genre, &format, &n, &reste, &nom);
        const bool trouvée = nom && QString::fromUtf8(reinterpret_cast<char*>(nom), static_cast<int>(n)) == titre &&
                             XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
        XFree(nom);
        Window racine, parent, *enfants = nullptr, r = trouvée ? w : 0;
        unsigned nombre = 0;
        if (!r && profondeur > 0 && XQueryTree(d, w, &racine, &parent, &enfants, &nombre))
            for (unsigned i = 0; i < nombre && !r; ++i) r = soi(soi, enfants[i], profondeur - 1);
        XFree(enfants);
        return r;
    };
    // Depth 3 from the root checks the root, its children, grandchildren and great-grandchildren;
    // nothing deeper.
    return cherche(cherche, DefaultRootWindow(d), 3);
}

void clavier_x::donne_le_clavier(unsigned long f)
{
    XSetInputFocus(écran(serveur_), f ? f : None, RevertToParent, CurrentTime), XSync(écran(serveur_), False);
}

void clavier_x::active(unsigned long f)
{
    // EWMH activation request: data.l[0] = 2 marks the source as a pager. EWMH has such messages
    // sent to the root with the substructure masks, where the window manager listens.
    XEvent e{.xclient = {ClientMessage, 0, True, écran(serveur_), f, XInternAtom(écran(serveur_), "_NET_ACTIVE_WINDOW", False), 32, {.l = {2, CurrentTime, 0}}}};
    XSendEvent(écran(serveur_), DefaultRootWindow(écran(serveur_)), False, SubstructureRedirectMask | SubstructureNotifyMask, &e), XFlush(écran(serveur_));
}
#else

bool clavier_x::ouvre(int, int) { return false; }
void clavier_x::ferme(unsigned long) {}
unsigned long clavier_x::fenêtre(const QString&) { return 0; }
void clavier_x::donne_le_clavier(unsigned long) {}
void clavier_x::active(unsigned long) {}
clavier_x::~clavier_x() = default;
void clavier_x::envoie(const QString&, bool) {}

#endif

void clavier_x::enfonce(const QString& touche) { envoie(touche, true); }
void clavier_x::relâche(const QString& touche) { envoie(touche, false); }
