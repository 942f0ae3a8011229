// The program speaks French on every desktop, its own texts as the boxes and
// file dialogs that Qt draws for it: what they call a folder, the dates they
// show.
#include "programme.h"
#include "support/dossier_test.h"

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTest>

TEST(langue, les_dialogues_de_qt_parlent_français_quel_que_soit_le_bureau)
{
    const QLocale avant;
    parle_français();
    EXPECT_EQ(QLocale().language(), QLocale::French);
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir("archives"));
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(dossier.filePath("archives"))), "Dossier");

    // The file dialog's list: the kind and the date of each file.
    QFile fichier(dossier.filePath("trovane.sel"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    const QDateTime quand(QDate(2026, 3, 1), QTime(14, 30));
    ASSERT_TRUE(fichier.setFileTime(quand, QFileDevice::FileModificationTime));
    fichier.close();
    QFileSystemModel modèle;
    const QModelIndex racine = modèle.setRootPath(dossier.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return modèle.rowCount(racine) == 2; }, 10000));
    const QModelIndex archives = modèle.index(dossier.filePath("archives"), 2);
    EXPECT_EQ(modèle.data(archives).toString(), "Dossier");
    // Its dates follow the system's locale, as the environment gives it
    // when the application starts (here, as the tests were started).
    if (QLocale::system().language() == QLocale::French) {
        const QModelIndex date = modèle.index(dossier.filePath("trovane.sel"), 3);
        EXPECT_EQ(modèle.data(date).toString(), QLocale(QLocale::French).toString(quand, QLocale::ShortFormat));
    }
    QLocale::setDefault(avant);
}

TEST(langue, les_dates_du_bureau_sont_en_français_sauf_langue_imposée)
{
    const QByteArray lc_all = qgetenv("LC_ALL"), lc_time = qgetenv("LC_TIME"), lang = qgetenv("LANG");
    const auto pose = [](const char* tout, const char* heure, const char* langue) {
        for (const auto& [nom, valeur] : {std::pair{"LC_ALL", tout}, {"LC_TIME", heure}, {"LANG", langue}})
            valeur ? qputenv(nom, valeur) : qunsetenv(nom);
    };
    const auto heure_après = [&](const char* tout, const char* heure, const char* langue) {
        pose(tout, heure, langue);
        parle_français_avant_l_application();
        return qgetenv("LC_TIME");
    };
    EXPECT_EQ(heure_après(nullptr, nullptr, "C.UTF-8"), "fr_FR.UTF-8");
    EXPECT_EQ(heure_après(nullptr, "en_GB.UTF-8", "fr_FR.UTF-8"), "fr_FR.UTF-8");
    EXPECT_EQ(heure_après(nullptr, nullptr, "fr_BE.UTF-8"), "");      // French already
    EXPECT_EQ(heure_après("de_DE.UTF-8", nullptr, "C.UTF-8"), "");     // the user's choice for all
    pose(lc_all.isNull() ? nullptr : lc_all.constData(), lc_time.isNull() ? nullptr : lc_time.constData(),
         lang.isNull() ? nullptr : lang.constData());
}
