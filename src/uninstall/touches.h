#pragma once
// The keys of the uninstallers, as in Trovane: a key held down acts once, in
// the window it went down in. Its repeats click no button again and answer no
// question; a question is answered only by a key pressed while it shows, and
// a key already down when the program starts answers nothing. The other keys
// repeat in the window they went down in (the arrows in the file list). The
// window manager's keys repeat too: Alt+F4 held closes the box it went down
// on, and no window that shows or gets the focus while it is still down.
namespace désinstallation {

// Installed once on the application, before its first window shows.
void installe_touches();

}  // namespace désinstallation
