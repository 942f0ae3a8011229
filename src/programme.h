#pragma once
// Every window of the program registered under its name, and the hooks
// between subsystems plugged in: what the executable does before it shows
// the main window (the tests of the whole program do the same).
void enregistre_toutes_les_fenêtres();

// The program speaks French whatever the desktop's language, as its own
// texts do: Qt's dialogs and boxes, the dates and figures they show. The
// first before the application is made (the dates of the file dialogs follow
// the environment's locale), the second once it exists.
void parle_français_avant_l_application();
void parle_français();

class F_vesk;
#include <functional>

// The whole run of the program: the application, its windows, the main
// window on the data file named on the command line, the message loop, and
// the windows still standing taken down before the application ends, so that
// no window outlives what it is drawn with. démarré runs once the main window
// is up (the tests script a session there); préparé, once the application and
// its services stand, before the start-up (the tests put their dialog
// service there). Returns the exit status.
int exécute_trovane(int& argc, char* argv[], const std::function<void(F_vesk&)>& démarré = {},
                    const std::function<void()>& préparé = {});
