/*
 * Tests for the help: finding a topic's page in the help language's folder and opening it through
 * the shell service, installing shipped files with copie_aide, and asking at first start whether
 * to open the "commencer" page. The fixture puts in a recording shell that logs the paths it is
 * asked to open and can refuse, and sets the help language to français. It also takes that shell
 * out again before teardown. livre writes shipped files into a temporary source folder for
 * copie_aide to read. The aide_livree tests and the last fixture test check the help in the source
 * tree: one page per opened topic in both languages, quoted messages taken from the sources, the
 * welcome picture, selection files, and well-formed, linked pages.
 */
#include "ui_common/pages_aide.h"

#include "data/modele.h"
#include "support/dossier_test.h"
#include "ui_common/shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A shell service that records the local path of each URL it is asked to open and reports failure
// while refuse is set, so tests can see which page was chosen without a desktop.
class shell_noté : public service_shell {
public:
    QStringList ouverts;
    bool refuse = false;
    bool ouvre(const QUrl& adresse) override
    {
        // Only the path is kept, the form the expectations build with chemin().
        ouverts << adresse.toLocalFile();
        return !refuse;
    }
};

// The help as it ships, in the source tree (not __FILE__: a compiler cache
// may have made that path relative).
QString dossier_livré()
{
    // Two levels up from the fixtures folder, then down into src/main_window/aide; cleanPath folds
    // the ".." parts.
    return QDir::cleanPath(QStringLiteral(TROVANE_TEST_FIXTURES "/../../src/main_window/aide"));
}

// The files of a folder, in name order.
std::string fichiers(const QString& dossier)
{
    // The names are joined with spaces, so a folder's whole content compares as one string, e.g.
    // "index.html vieux.htm".
    return QDir(dossier).entryList(QDir::Files, QDir::Name).join(' ').toStdString();
}

// Every topic that a menu or a button of the program opens.
const QStringList sujets_ouverts = {
    // help menu of the main window
    "index", "commencer", "fichiers", "adherents", "offr_dem", "echanges", "statistiques", "techn_grille",
    "techn_choix", "FAQ", "perso",
    // help menus and buttons of the other windows
    "options", "Echange_de_fichier", "techn_adh", "offres_demandes", "techn_class", "techn_cat", "echange"};

class pages_aide : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        ASSERT_TRUE(source.isValid());
        // Every page opened during a test goes to the recorder.
        installe_shell(&bureau);
        // Each test starts in French whatever an earlier one chose.
        langue_aide = QStringLiteral("français");
    }
    void TearDown() override
    {
        // The service is taken out before the fixture, and bureau with it, is destroyed.
        installe_shell(nullptr);
        essai_dossier::TearDown();
    }
    void livre(const QString& nom, const QByteArray& octets = "page") const
    {
        // Files go into the temporary source folder, not the test folder; "page" is the default
        // content where it does not matter.
        QFile f(QDir(source.path()).filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    QTemporaryDir source;
    shell_noté bureau;
};

}  // namespace

TEST_F(pages_aide, une_page_html_passe_avant_la_page_htm)
{
    // Both extensions exist for one topic; only the .html one may be opened.
    écrit("Aide/français/index.htm", "htm");
    écrit("Aide/français/index.html", "html");
    ouvre_aide("index");
    EXPECT_EQ(bureau.ouverts, QStringList{chemin("Aide/français/index.html")});
}

TEST_F(pages_aide, une_page_que_le_bureau_ne_sait_pas_ouvrir_est_nommee)
{
    écrit("Aide/français/commencer.html", "html");
    bureau.refuse = true;
    ouvre_aide("commencer");
    ASSERT_EQ(boîtes.messages.size(), 1u);
    // The box must name the page in native separators.
    EXPECT_TRUE(boîtes.messages[0].texte.contains(QDir::toNativeSeparators(chemin("Aide/français/commencer.html"))));

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's own opener: xdg-open is there, but it has no program for
    // the page and says so by its status only. It is given the page's path.
    écrit("bin/xdg-open", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/donné\"\nexit 3\n");
    // The script must be executable by its owner to stand in for xdg-open.
    ASSERT_TRUE(QFile::setPermissions(chemin("bin/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray chemin_avant = qgetenv("PATH");
    // Put first on PATH, this script is found before any other xdg-open.
    qputenv("PATH", QFile::encodeName(chemin("bin")) + ':' + chemin_avant);
    // From here on pages go through the desktop shell, not the recorder.
    installe_shell_bureau();
    // Its answer is awaited without holding the window up: the box comes
    // when it is there.
    const auto attend = [](const std::function<bool()>& fait) {
        // Polls for up to 8 seconds, handling events in slices of 20 ms, and stops as soon as the
        // condition holds.
        for (QDeadlineTimer fin(8000); !fait() && !fin.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    ouvre_aide("commencer");
    // Right after the call only the earlier box exists: the report of the opener's failure comes
    // later, while events are handled.
    EXPECT_EQ(boîtes.messages.size(), 1u);
    attend([&] { return boîtes.messages.size() == 2; });
    ASSERT_EQ(boîtes.messages.size(), 2u);
    EXPECT_TRUE(boîtes.messages[1].texte.contains(QDir::toNativeSeparators(chemin("Aide/français/commencer.html"))));
    // The script wrote its first argument to bin/donné: the page's path.
    EXPECT_EQ(lit("bin/donné").trimmed(), chemin("Aide/français/commencer.html").toUtf8());
    // One that opens it says nothing more.
    écrit("bin/xdg-open", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ouvert\"\nexit 0\n");
    ouvre_aide("commencer");
    attend([&] { return QFile::exists(chemin("bin/ouvert")); });
    // Once the page has been opened, a further 300 ms lets any late box arrive before counting.
    QDeadlineTimer encore(300);
    attend([&] { return encore.hasExpired(); });
    EXPECT_EQ(boîtes.messages.size(), 2u);
    // PATH is put back as it was.
    qputenv("PATH", chemin_avant);
#endif
}

TEST_F(pages_aide, la_page_est_prise_dans_la_langue_de_l_aide)
{
    // The page in anglais exists only as .htm and must still be taken over the French .html.
    langue_aide = QStringLiteral("anglais");
    écrit("Aide/français/index.html", "fr");
    écrit("Aide/anglais/index.htm", "en");
    ouvre_aide("index");
    EXPECT_EQ(bureau.ouverts, QStringList{chemin("Aide/anglais/index.htm")});
}

TEST_F(pages_aide, une_page_modifiee_a_la_main_est_trouvee_quelle_que_soit_sa_casse)
{
    écrit("Aide/français/Perso.HTML", "notre page");
    // The name and extension match whatever their case.
    EXPECT_EQ(page_aide("perso"), chemin("Aide/français/Perso.HTML"));
}

TEST_F(pages_aide, une_page_absente_ne_fait_rien_ni_ne_dit_rien)
{
    // Four ways for a page to be absent; none opens anything or shows a box.
    ouvre_aide("FAQ");  // no help folder at all
    écrit("Aide/anglais/FAQ.html", "en");
    ouvre_aide("FAQ");  // only in the other language
    QDir().mkpath(chemin("Aide/français/FAQ.html"));
    ouvre_aide("FAQ");  // a folder is not a page
    langue_aide = QStringLiteral("allemand");
    ouvre_aide("FAQ");  // a language that has no folder
    EXPECT_TRUE(bureau.ouverts.isEmpty());
    EXPECT_TRUE(boîtes.messages.empty());
}

TEST_F(pages_aide, chaque_fichier_livre_va_a_sa_place)
{
    livre("F_index.html", "sommaire");
    livre("A_index.html", "contents");
    livre("F_vieux.htm", "ancienne page");
    livre("index.html");
    livre("f_minuscule.html");
    livre("TROVANE.gif", "GIF89a");
    livre("photo.JPG", "jpeg");
    livre("femmes.eta", "-1\r\n");
    livre("adultes.eta", "livrée");
    livre("enfants.eta", "livrée");
    livre("lisez-moi.txt");
    QDir().mkpath(chemin("etats"));
    // A selection the user saved under a shipped name stays his.
    écrit("etats/adultes.eta", "la mienne");
    écrit("etats/ENFANTS.eta", "la mienne aussi");

    // F_ files go to Aide/français and A_ files to Aide/anglais with the prefix dropped, pictures
    // to Aide/images, and .eta files to etats unless that folder already holds one of that name in
    // any case; other files are not copied.
    EXPECT_TRUE(copie_aide(source.path()));

    EXPECT_EQ(lit("Aide/français/index.html"), "sommaire");
    EXPECT_EQ(lit("Aide/anglais/index.html"), "contents");
    EXPECT_EQ(lit("Aide/français/vieux.htm"), "ancienne page");
    EXPECT_EQ(lit("Aide/images/TROVANE.gif"), "GIF89a");
    EXPECT_EQ(lit("Aide/images/photo.JPG"), "jpeg");
    EXPECT_EQ(lit("etats/femmes.eta"), "-1\r\n");
    EXPECT_EQ(lit("etats/adultes.eta"), "la mienne");
    EXPECT_EQ(lit("etats/ENFANTS.eta"), "la mienne aussi");
    // "ENFANTS.eta" counts as the same name: no lower-case copy is added beside it.
    EXPECT_FALSE(QFileInfo::exists(chemin("etats/enfants.eta")));
    // Only what carries a language prefix is a page; the rest stays put.
    EXPECT_EQ(fichiers(chemin("Aide/français")), "index.html vieux.htm");
    EXPECT_EQ(fichiers(chemin("Aide/anglais")), "index.html");
    EXPECT_EQ(fichiers(chemin("Aide/images")), "TROVANE.gif photo.JPG");
    EXPECT_FALSE(QFileInfo::exists(chemin("index.html")));
    EXPECT_FALSE(QFileInfo::exists(chemin("lisez-moi.txt")));
    EXPECT_TRUE(QFileInfo::exists(QDir(source.path()).filePath("F_index.html")));  // the shipped files stay
    EXPECT_TRUE(boîtes.messages.empty());
}

TEST_F(pages_aide, la_premiere_copie_qui_echoue_arrete_l_installation)
{
    livre("A_aide.html", "a");
    livre("A_index.html", "b");
    livre("F_index.html", "c");
    livre("TROVANE.gif", "d");
    // A folder where A_index.html must be copied makes that copy fail.
    QDir().mkpath(chemin("Aide/anglais/index.html"));  // a folder stands in the way

    EXPECT_FALSE(copie_aide(source.path()));

    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.endsWith(" Les fichiers d'aide n'ont pas pu être correctement copiés"));
    // The message starts with the error's description, before the fixed sentence.
    EXPECT_FALSE(boîtes.messages[0].texte.startsWith(' '));  // the error's description comes first
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::information);
    // A_aide.html was copied before the failing A_index.html and stays; F_index.html and
    // TROVANE.gif, not yet copied, are never copied.
    EXPECT_EQ(lit("Aide/anglais/aide.html"), "a");  // done before the failure, kept
    EXPECT_FALSE(QFileInfo::exists(chemin("Aide/français/index.html")));
    EXPECT_FALSE(QFileInfo::exists(chemin("Aide/images/TROVANE.gif")));

    // The folder alone does not count: the next start installs again, whole.
    EXPECT_TRUE(premier_démarrage());
    // With the blocking folder gone, the next install can succeed.
    QDir().rmdir(chemin("Aide/anglais/index.html"));
    QDir().mkpath(chemin("etats"));
    boîtes.messages.clear();
    // Installs everything again; with no F_commencer file there is no page to offer, so no
    // question.
    propose_aide_premier_démarrage(source.path());
    EXPECT_TRUE(boîtes.messages.empty());  // no page "commencer": no question
    EXPECT_EQ(lit("Aide/français/index.html"), "c");
    EXPECT_EQ(lit("Aide/images/TROVANE.gif"), "d");
    // The successful install ends the first start.
    EXPECT_FALSE(premier_démarrage());
}

TEST_F(pages_aide, un_dossier_d_aide_impossible_a_creer_est_signale)
{
    // A file named Aide keeps the help folder from being made; the box names it.
    écrit("Aide", "un fichier, pas un dossier");
    livre("F_index.html");
    EXPECT_FALSE(copie_aide(source.path()));
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("Aide"));
    EXPECT_TRUE(boîtes.messages[0].texte.endsWith(" Les fichiers d'aide n'ont pas pu être correctement copiés"));
}

TEST_F(pages_aide, le_premier_demarrage_installe_puis_propose_l_aide)
{
    livre("F_commencer.html", "bienvenue");
    QDir().mkpath(chemin("etats"));
    // The scripted boxes will answer Yes to the question.
    boîtes.réponses = {rép_oui};
    ASSERT_TRUE(premier_démarrage());

    propose_aide_premier_démarrage(source.path());

    EXPECT_FALSE(premier_démarrage());
    for (const char* d : {"Aide/images", "Aide/français", "Aide/anglais"})
        EXPECT_TRUE(QFileInfo(chemin(d)).isDir()) << d;
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].texte, "Voulez-vous consulter l'aide [Commencer avec Trovane] maintenant ?");
    // The question has Yes and No buttons and the question style.
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::oui_non + style_boîte::question);
    EXPECT_EQ(bureau.ouverts, QStringList{chemin("Aide/français/commencer.html")});

    // The next start finds the help in place: no question.
    propose_aide_premier_démarrage(source.path());
    EXPECT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(bureau.ouverts.size(), 1);
}

TEST_F(pages_aide, non_a_la_question_n_ouvre_rien)
{
    livre("F_commencer.html");
    propose_aide_premier_démarrage(source.path());  // the scripted boxes answer No
    EXPECT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(bureau.ouverts.isEmpty());
}

TEST_F(pages_aide, sans_page_installee_la_question_n_est_pas_posee)
{
    écrit("Aide", "un fichier, pas un dossier");
    livre("F_commencer.html");
    // An answer for the failure box and a Yes are queued, yet only the failure box may appear.
    boîtes.réponses = {rép_ok, rép_oui};
    propose_aide_premier_démarrage(source.path());
    ASSERT_EQ(boîtes.messages.size(), 1u);  // the failure alone
    EXPECT_TRUE(boîtes.messages[0].texte.endsWith(" Les fichiers d'aide n'ont pas pu être correctement copiés"));
    EXPECT_TRUE(bureau.ouverts.isEmpty());
}

// ------------------------------------------------------------ the shipped help

TEST(aide_livree, chaque_sujet_ouvert_a_sa_page_dans_les_deux_langues)
{
    const QDir livré(dossier_livré());
    ASSERT_TRUE(livré.exists()) << livré.path().toStdString();
    // Each topic must have a page with each prefix, as .html or .htm.
    for (const QString& sujet : sujets_ouverts)
        for (const char* préfixe : {"F_", "A_"}) {
            const QString nom = QString::fromLatin1(préfixe) + sujet;
            EXPECT_TRUE(livré.exists(nom + ".html") || livré.exists(nom + ".htm")) << nom.toStdString();
        }
    // No page that nothing opens nor links to, and the same pages in both languages.
    QStringList français, anglais;
    // Prefix and extension are dropped, so "F_index.html" gives "index".
    for (const QString& nom : livré.entryList({"F_*.htm*"}, QDir::Files))
        français << QFileInfo(nom.mid(2)).completeBaseName();
    for (const QString& nom : livré.entryList({"A_*.htm*"}, QDir::Files))
        anglais << QFileInfo(nom.mid(2)).completeBaseName();
    // Both languages have the same topics in the same order.
    EXPECT_EQ(français, anglais);
    // As sets: no page beyond the topics opened, and none of them missing.
    EXPECT_EQ(QSet<QString>(français.begin(), français.end()),
              QSet<QString>(sujets_ouverts.begin(), sujets_ouverts.end()));
}

// The help quotes the program's messages (class "msg"): each one is the
// program's own text, pieced together as the sources build it (literals that
// follow each other, a line break, a number given to "%1"); "…" stands for
// what a message names.
TEST(aide_livree, chaque_message_cite_est_un_texte_du_programme)
{
    QString sources;
    // All .cpp and .h files under src, two levels above the help folder.
    QDirIterator fichiers(QDir::cleanPath(dossier_livré() + "/../.."), {"*.cpp", "*.h"}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (fichiers.hasNext()) {
        QFile f(fichiers.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sources += QString::fromUtf8(f.readAll()) + '\n';
    }
    // Literals that follow each other are joined ("abc" "def" becomes "abcdef"), the \r\n escape
    // becomes a space, \" becomes a quote, and whitespace runs shrink to one space, so the sources
    // read as the program's texts.
    sources.replace(QRegularExpression(R"("\s*")"), QString())
        .replace(R"(\r\n)", " ")
        .replace(R"(\")", "\"")
        .replace(QRegularExpression(R"(\s+)"), " ");
    // Whether the text is made of pieces of the sources, each the longest
    // that they hold (a piece of a text is in them when the whole is).
    const auto tiré_des_sources = [&](const QString& texte) {
        // Greedy walk: digits and spaces are skipped, since numbers come from "%1" and breaks from
        // line ends; elsewhere a binary search finds the longest piece, from i on, that the
        // sources contain.
        for (qsizetype i = 0; i < texte.size();) {
            if (texte[i].isDigit() || texte[i].isSpace()) {
                ++i;
                continue;
            }
            qsizetype bas = 0, haut = texte.size() - i;
            while (bas < haut) {
                // Rounding up lets bas = milieu always move on: with bas 0 and haut 1, milieu is
                // 1.
                const qsizetype milieu = (bas + haut + 1) / 2;
                if (sources.contains(QStringView(texte).mid(i, milieu)))
                    bas = milieu;
                else
                    haut = milieu - 1;
            }
            // A piece shorter than 12 characters, or than the rest of the text if that is shorter,
            // fails, so short chance matches do not count.
            if (bas < std::min<qsizetype>(12, texte.size() - i))
                return false;
            i += bas;
        }
        return true;
    };
    // Takes the content of a p or span of class "msg" up to the matching closing tag; lazy and
    // dot-all, so a quote may run over several lines.
    const QRegularExpression cité(R"(<(p|span) class="msg">(.*?)</\1>)",
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression balise("<[^>]+>"), blancs(R"(\s+)"), ellipse(R"(\(…\)|…)");
    int cités = 0;
    for (const QString& nom : QDir(dossier_livré()).entryList({"*.htm*"}, QDir::Files)) {
        QFile page(QDir(dossier_livré()).filePath(nom));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (auto m = cité.globalMatch(html); m.hasNext();) {
            QString texte = m.next().captured(2);
            // Tags are stripped, whitespace shrunk, and the four entities the pages use decoded;
            // then the text is cut at "…" or "(…)" and each piece checked on its own.
            texte.remove(balise).replace(blancs, " ");
            texte.replace("&lt;", "<").replace("&gt;", ">").replace("&nbsp;", " ").replace("&amp;", "&");
            for (const QString& morceau : texte.split(ellipse, Qt::SkipEmptyParts)) {
                ++cités;
                EXPECT_TRUE(tiré_des_sources(morceau.trimmed())) << nom.toStdString() << " : " << morceau.toStdString();
            }
        }
    }
    // More than 100 pieces must be checked, so the test cannot pass with nothing found.
    EXPECT_GT(cités, 100);
}

TEST(aide_livree, l_image_d_accueil_se_lit)
{
    const QImage image(QDir(dossier_livré()).filePath("TROVANE.gif"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 200);
    EXPECT_GE(image.height(), 100);
}

// The sample selections are read back by the selection loader line by line:
// ten key flags, twelve list positions, eight quoted texts, CR LF after each.
TEST(aide_livree, les_selections_livrees_ont_la_forme_d_un_fichier_d_etat)
{
    const QDir livré(dossier_livré());
    const QStringList noms = livré.entryList({"*.eta"}, QDir::Files);
    EXPECT_FALSE(noms.isEmpty());
    for (const QString& nom : noms) {
        QFile f(livré.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Thirty lines each ending CR LF split on '\n' into 31 parts, the last empty.
        const QList<QByteArray> lignes = f.readAll().split('\n');
        ASSERT_EQ(lignes.size(), 31) << nom.toStdString();
        EXPECT_TRUE(lignes.last().isEmpty()) << nom.toStdString();
        for (int i = 0; i < 30; ++i) {
            const QByteArray& l = lignes[i];
            ASSERT_TRUE(l.endsWith('\r')) << nom.toStdString() << " line " << i + 1;
            const QByteArray valeur = l.chopped(1);
            if (i < 10) {
                EXPECT_TRUE(valeur == "0" || valeur == "-1") << nom.toStdString() << " line " << i + 1;
            } else if (i < 22) {
                bool nombre = false;
                EXPECT_GE(valeur.toInt(&nombre), -1) << nom.toStdString() << " line " << i + 1;
                EXPECT_TRUE(nombre) << nom.toStdString() << " line " << i + 1;
            } else {
                EXPECT_TRUE(valeur.size() >= 2 && valeur.startsWith('"') && valeur.endsWith('"'))
                    << nom.toStdString() << " line " << i + 1;
            }
        }
    }
}

// Installed as at a first start, every page is well-formed UTF-8 HTML and
// every link, picture and anchor it names exists in the installed help.
TEST_F(pages_aide, les_liens_des_pages_installees_menent_quelque_part)
{
    // The etats folder is made first, as in the other install tests.
    QDir().mkpath(chemin("etats"));
    // The shipped help itself is installed, then each opened topic is looked up in both languages.
    ASSERT_TRUE(copie_aide(dossier_livré()));
    for (const char* langue : {"français", "anglais"}) {
        langue_aide = QString::fromUtf8(langue);
        for (const QString& sujet : sujets_ouverts)
            EXPECT_FALSE(page_aide(sujet).isEmpty()) << langue << " " << sujet.toStdString();
    }

    // lien takes double-quoted href and src values, ancre the id values; balise captures the
    // closing slash, the tag name and a self-closing slash; vides lists tags that never close.
    static const QRegularExpression lien(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    static const QRegularExpression ancre(QStringLiteral(R"re(\bid\s*=\s*"([^"]*)")re"));
    static const QRegularExpression balise(QStringLiteral(R"re(<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*?(/?)>)re"));
    static const QSet<QString> vides = {"meta", "br", "img", "hr", "link", "col", "wbr", "input"};

    for (const char* langue : {"français", "anglais"}) {
        const QDir dossier(chemin(QStringLiteral("Aide/") + QString::fromUtf8(langue)));
        for (const QString& nom : dossier.entryList(QDir::Files)) {
            const QString page = QString::fromUtf8(langue) + QLatin1Char('/') + nom;
            const QByteArray octets = lit(QStringLiteral("Aide/%1/%2").arg(QString::fromUtf8(langue), nom));
            auto décodeur = QStringDecoder(QStringDecoder::Utf8);
            const QString texte = décodeur(octets);
            // Any byte sequence that is not valid UTF-8 sets the decoder's error.
            EXPECT_FALSE(décodeur.hasError()) << page.toStdString();
            EXPECT_TRUE(texte.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << page.toStdString();
            EXPECT_TRUE(texte.contains(QStringLiteral("<title>"))) << page.toStdString();

            QStringList ouvertes;
            // Opening tags are stacked and each closing tag must match the top; void and
            // self-closed tags are skipped.
            for (auto b = balise.globalMatch(texte); b.hasNext();) {
                const auto m = b.next();
                const QString nom_balise = m.captured(2).toLower();
                if (vides.contains(nom_balise) || !m.captured(3).isEmpty())
                    continue;
                if (m.captured(1).isEmpty()) {
                    ouvertes << nom_balise;
                } else {
                    EXPECT_TRUE(!ouvertes.isEmpty() && ouvertes.last() == nom_balise)
                        << page.toStdString() << ": </" << nom_balise.toStdString() << "> after <"
                        << (ouvertes.isEmpty() ? std::string() : ouvertes.last().toStdString()) << ">";
                    if (!ouvertes.isEmpty())
                        ouvertes.removeLast();
                }
            }
            EXPECT_TRUE(ouvertes.isEmpty()) << page.toStdString() << " leaves " << ouvertes.join(' ').toStdString();

            for (auto l = lien.globalMatch(texte); l.hasNext();) {
                const QString cible = l.next().captured(1);
                // Web and mail links are not checked.
                if (cible.startsWith("http:") || cible.startsWith("https:") || cible.startsWith("mailto:"))
                    continue;
                const QString fichier = cible.section('#', 0, 0);
                const QString fragment = cible.section('#', 1);
                // A link with only a fragment points into the page itself.
                const QString chemin_cible = fichier.isEmpty() ? dossier.filePath(nom) : dossier.filePath(fichier);
                // The test stops at the first link to no file.
                ASSERT_TRUE(QFileInfo(chemin_cible).isFile()) << page.toStdString() << " -> " << cible.toStdString();
                if (fragment.isEmpty())
                    continue;
                QFile f(chemin_cible);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                // The fragment must be an id in the target page.
                QSet<QString> ids;
                for (auto a = ancre.globalMatch(QString::fromUtf8(f.readAll())); a.hasNext();)
                    ids << a.next().captured(1);
                EXPECT_TRUE(ids.contains(fragment)) << page.toStdString() << " -> " << cible.toStdString();
            }
        }
    }
}
