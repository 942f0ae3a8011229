#include "ui_common/shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

class shell_inerte : public service_shell {
public:
    bool ouvre(const QUrl&) override { return false; }
};

// On a free desktop the opening goes through xdg-open, which Qt starts and
// leaves: a desktop with no program for a page would fail unseen. It is
// started here, detached so that what it opens outlives the program, and its
// status is watched for a while without holding the window up; a program that
// it starts and waits for (no status by then) counts as opened.
bool ouvre_par_xdg_open(const QString& xdg_open, const QUrl& adresse, std::function<void()> refus_tardif)
{
    auto dossier = std::make_shared<QTemporaryDir>();
    if (!dossier->isValid())
        return QDesktopServices::openUrl(adresse);
    const QString statut = dossier->filePath(QStringLiteral("statut"));
    // A status that comes once the folder is gone is lost with it.
    const QString script = QStringLiteral(R"("$0" "$1"; s=$?; { echo $s > "$2.t" && mv "$2.t" "$2"; } 2>/dev/null)");
    const QString cible = adresse.isLocalFile() ? adresse.toLocalFile() : QString::fromUtf8(adresse.toEncoded());
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, xdg_open, cible, statut}))
        return false;
    auto* guet = new QTimer(QCoreApplication::instance());
    guet->setInterval(50);
    const QDeadlineTimer fin(5000);
    QObject::connect(guet, &QTimer::timeout, guet, [guet, dossier, statut, fin, refus = std::move(refus_tardif)] {
        QFile réponse(statut);
        const bool répondu = réponse.open(QIODevice::ReadOnly);
        if (!répondu && !fin.hasExpired())
            return;
        guet->stop();
        guet->deleteLater();
        if (répondu && réponse.readAll().trimmed() != "0" && refus)
            refus();
    });
    guet->start();
    return true;
}

class shell_bureau : public service_shell {
public:
    bool ouvre(const QUrl& adresse) override { return ouvre_ou_dis(adresse, {}); }
    bool ouvre_ou_dis(const QUrl& adresse, std::function<void()> refus_tardif) override
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // Mail links go to the desktop's own mail opener.
        if (adresse.scheme() != QLatin1String("mailto"))
            if (const QString xdg_open = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdg_open.isEmpty())
                return ouvre_par_xdg_open(xdg_open, adresse, std::move(refus_tardif));
#endif
        return QDesktopServices::openUrl(adresse);
    }
};

shell_inerte inerte;
service_shell* installé = nullptr;

}  // namespace

service_shell& shell() { return installé ? *installé : inerte; }

void installe_shell(service_shell* service) { installé = service; }

void installe_shell_bureau()
{
    static shell_bureau bureau;
    installe_shell(&bureau);
}

QUrl adresse_shell(const QString& cible)
{
    // Two letters at least before the colon, so that a drive letter is not
    // taken for a scheme.
    static const QRegularExpression schéma(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString c = cible.trimmed();
    if (c.isEmpty())
        return {};
    if (schéma.match(c).hasMatch())
        return QUrl(c, QUrl::TolerantMode);
    if (c.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + c, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(c).absoluteFilePath());
}

bool ouvre_avec_shell(const QString& cible)
{
    const QUrl adresse = adresse_shell(cible);
    return adresse.isValid() && shell().ouvre(adresse);
}
