#pragma once
// A new window's picture memory, made ready while the window is still being
// filled. The first paint of a window writes every pixel of a buffer that
// the system has only promised: each of its pages is then fetched at the
// first touch, which on some machines costs more than the paint itself. The
// pages are asked for ahead, on a thread of their own, while the window
// fills its lists; the window waits for them as it is shown, or when it goes
// without being shown.
//
// Measured on the window benchmark (Release, full association, xcb at
// 1600 x 900, medians of three runs on a machine at a load of 6 to 13): the
// eight work windows opened from the main window took 249 ms with the
// preparation and 273 ms without it, about 3 ms a window; the exchange
// window 42 ms against 50 ms, the members' card 23 against 26 ms.
class QWidget;

// Off, no window prepares its memory: false from the start when the
// environment sets TROVANE_SANS_PREPARATION_MEMOIRE (to measure its gain).
extern bool préparation_mémoire_affichage;

// For a window not shown yet, at the size it will be shown at, opened from
// another window; does nothing when préparation_mémoire_affichage is off,
// for the first window of the program, a window already shown or a control
// inside a window.
void prépare_mémoire_affichage(QWidget& feuille);
