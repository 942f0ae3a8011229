#include "programme.h"

#include "accounts/fenetres_comptes.h"
#include "catalogue/fenetres_catalogue.h"
#include "classification/fenetres_classification.h"
#include "data_windows/fenetres_donnees.h"
#include "main_window/f_vesk.h"
#include "ui_common/dialogues_qt.h"
#include "ui_common/shell.h"
#include "members/fenetres_adherents.h"
#include "printing/fenetres_impression.h"
#include "reports/fenetres_reports.h"
#include "statistics/fenetres_statistiques.h"
#include "ui_common/principale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QStringList>
#include <vector>

void enregistre_toutes_les_fenêtres()
{
    enregistre_fenêtres_adhérents();
    enregistre_fenêtres_comptes();
    enregistre_fenêtres_classification();
    enregistre_fenêtres_données();
    enregistre_fenêtres_statistiques(crochet_évolution);
    enregistre_fenêtres_catalogue();
    enregistre_fenêtres_comptes_rendus();
    enregistre_fenêtres_impression();
}

namespace {

// What the translations Qt ships leave in English: the kinds of the file
// dialog's list.
class traductions_restantes : public QTranslator {
public:
    QString translate(const char* contexte, const char* texte, const char*, int) const override
    {
        if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(texte, "Folder") == 0)
            return QStringLiteral("Dossier");
        if (qstrcmp(texte, "Drive") == 0)
            return QStringLiteral("Lecteur");
        if (qstrcmp(texte, "File") == 0)
            return QStringLiteral("Fichier");
        if (qstrcmp(texte, "%1 File") == 0)
            return QStringLiteral("Fichier %1");
        return {};
    }
    bool isEmpty() const override { return false; }
};

bool en_français(const QByteArray& nom) { return nom.startsWith("fr"); }

}  // namespace

void parle_français_avant_l_application()
{
    // The date and time formats of the system's locale, which the file
    // dialogs follow, come from the environment; a language forced for all
    // (LC_ALL) is left as the user wants it.
    const QByteArray tout = qgetenv("LC_ALL");
    if (!tout.isEmpty())
        return;
    const QByteArray heure = qEnvironmentVariableIsSet("LC_TIME") ? qgetenv("LC_TIME") : qgetenv("LANG");
    if (!en_français(heure))
        qputenv("LC_TIME", "fr_FR.UTF-8");
}

void parle_français()
{
    const QLocale français(QLocale::French, QLocale::France);
    QLocale::setDefault(français);
    static bool traduit = false;
    if (traduit || !QCoreApplication::instance())
        return;
    traduit = true;
    auto* traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load(français, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);
    else
        delete traduction;
    auto* restantes = new traductions_restantes;
    restantes->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(restantes);
}

int exécute_trovane(int& argc, char* argv[], const std::function<void(F_vesk&)>& démarré,
                    const std::function<void()>& préparé)
{
    parle_français_avant_l_application();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovane"));
    QApplication::setOrganizationName(QStringLiteral("Trovane"));
    parle_français();
    installe_dialogues_qt();
    installe_shell_bureau();
    enregistre_toutes_les_fenêtres();
    if (préparé)
        préparé();
    // A data file named on the command line opens in the extraction window.
    const QStringList arguments = QCoreApplication::arguments();
    F_vesk& principale = démarre_trovane(arguments.size() > 1 ? arguments.mid(1).join(QLatin1Char(' ')) : QString());
    const bool abandonné = principale.abandonné();
    if (démarré && !abandonné)
        démarré(principale);
    const int statut = abandonné ? 0 : app.exec();
    // The general grid lives as long as the program; the views that show it
    // go before the application does, whatever ended the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> restantes;
    for (QWidget* w : QApplication::topLevelWidgets())
        restantes.emplace_back(w);
    for (const QPointer<QWidget>& w : restantes)
        delete w.data();  // a window deleted with its owner is null by now
    return statut;
}
