#pragma once
// Keys pressed and released on the tests' X server by a client of its own,
// as a keyboard sends them: the server repeats a key held down, as a release
// and a press of the same moment each time.
#include <QString>

class clavier_x {
public:
    // Connects to the X server of DISPLAY (a test's own) and turns its repeat
    // on: a key held repeats after délai ms, every intervalle ms. False
    // without an X server or its XTest extension.
    bool ouvre(int délai = 250, int intervalle = 15);
    ~clavier_x();
    // An X key name: "Return", "Alt_L", "f", "Up".
    void enfonce(const QString& touche);
    void relâche(const QString& touche);
    void tape(const QString& touche)
    {
        enfonce(touche);
        relâche(touche);
    }

    void ferme(unsigned long fenêtre);  // its frame's ×, as its manager passes it on (X id)
    // The window shown titled titre, of any program (X id), 0 when none; the
    // keyboard given to a window (0: to none), as a click on it would.
    unsigned long fenêtre(const QString& titre);
    void donne_le_clavier(unsigned long fenêtre);
    void active(unsigned long fenêtre);  // its taskbar entry clicked: _NET_ACTIVE_WINDOW asked of the manager

private:
    void envoie(const QString& touche, bool enfoncée);
    void* serveur_ = nullptr;
};
