// The program as its executable runs it, quitted one way once the main
// window is up: the way is the first argument, the program folder comes
// from TROVANE_HOME. The exit status is the program's.
//
// "marque <texte> <signal> <oui|non>": a run that shares its folder with
// others. Every box it shows is written on the standard output and answered,
// a yes-or-no question with the third argument; once up, it writes its
// caption, puts texte in the data's heading, saves as a validation does,
// opens the exchange window (which saves as it closes), says "prêt" and quits
// by its button when the file signal appears. With ESSAI_DISQUE_PLEIN set,
// no file it writes may hold a byte, as on a full disk.
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "main_window/f_vesk.h"
#include "programme.h"
#include "ui_common/fenetres.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <cstring>
#include <string>

namespace {

void dit(const QString& ligne)
{
    std::fputs((ligne + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class réponses_données : public service_dialogues {
public:
    explicit réponses_données(bool oui) : oui_(oui) {}
    int message(const QString& texte, int style, const QString&) override
    {
        dit(QStringLiteral("boîte: ") + QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        return (style & 7) == style_boîte::oui_non && oui_ ? rép_oui : réponse_sûre(style);
    }
    std::optional<QString> saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString fichier_à_ouvrir(const QString&, const QString&, const QString&) override { return {}; }
    QString fichier_à_enregistrer(const QString&, const QString&, const QString&) override { return {}; }
    bool réglage_imprimante(QPrinter&, const QString&) override { return false; }

private:
    bool oui_;
};

int marque(int argc, char* argv[])
{
    if (argc < 5)
        return 2;
    const QString texte = QString::fromUtf8(argv[2]);
    const QString signal = QString::fromUtf8(argv[3]);
    réponses_données réponses(std::strcmp(argv[4], "oui") == 0);
    if (qEnvironmentVariableIsSet("ESSAI_DISQUE_PLEIN")) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails, the program goes on
        const rlimit aucun_octet{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &aucun_octet);
    }
    int n = 1;
    return exécute_trovane(
        n, argv,
        [&](F_vesk& f) {
            QTimer::singleShot(0, &f, [&f, texte, signal] {
                dit(QStringLiteral("titre: ") + f.windowTitle());
                données.entête = texte;
                enregistrer_fichier(fichier_courant, false);
                montre_fenêtre(noms_fenêtres::compta);
                dit(QStringLiteral("prêt"));
                auto* attente = new QTimer(&f);
                QObject::connect(attente, &QTimer::timeout, &f, [&f, signal] {
                    if (QFileInfo::exists(signal))
                        f.bt_annuler->click();
                });
                attente->start(50);
            });
        },
        [&] { installe_dialogues(&réponses); });
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string façon = argc > 1 ? argv[1] : "";
    if (façon == "marque")
        return marque(argc, argv);
    int n = 1;  // the way is not a data file to open
    return exécute_trovane(n, argv, [façon](F_vesk& f) {
        QTimer::singleShot(200, &f, [&f, façon] {
            f.op(1)->click();
            if (façon == "fenetres_ouvertes") {
                for (const char* nom : {"f_adhérents", "f_compta", "F_catalogue"})
                    montre_fenêtre(QString::fromUtf8(nom));
                f.op(5)->click();  // the statistics window
            }
            if (façon == "bouton" || façon == "fenetres_ouvertes") {
                f.bt_annuler->click();
            } else if (façon == "menu") {
                f.menu(QStringLiteral("quitter"))->trigger();
            } else if (façon == "case_de_fermeture") {
                // What the window manager's close box sends.
                QCloseEvent fermeture;
                QCoreApplication::sendEvent(f.windowHandle(), &fermeture);
            } else if (façon == "fin_de_session") {
                // The desktop ends the loop while the windows stand.
                QCoreApplication::quit();
            } else if (façon == "fin_de_boucle") {
                QCoreApplication::exit(0);
            } else {
                QCoreApplication::exit(3);
            }
        });
    });
}
