// Both uninstallers over a program folder holding one link (or one folder
// of the user's) at each place where a link can do harm: where the help
// goes back into P, in the help folders and in the archives, and in place of
// those folders themselves. Whatever the link shows, nothing outside P nor
// the data file changes, and every step runs.
#include "essai_desinstallation.h"
#include "uninstall/delvorn.h"
#include "uninstall/quastel.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace désinstallation;

namespace {

enum class vers {
    fichier_dehors, dossier_dehors, nulle_part, dossier_dedans, données, programme, parent, physique, dossier_réel
};

const struct {
    vers v;
    const char* nom;
} sortes[] = {
    {vers::fichier_dehors, "un fichier dehors"}, {vers::dossier_dehors, "un dossier dehors"},
    {vers::nulle_part, "rien"},                  {vers::dossier_dedans, "un dossier du programme"},
    {vers::données, "le fichier de données"},    {vers::programme, "le dossier du programme"},
    {vers::parent, "le dossier parent"},         {vers::physique, "un fichier dehors (lien physique)"},
    {vers::dossier_réel, "(dossier réel)"},
};

// Where the link goes; `copie_de` is the help file Quastel copies there.
struct décrit_place {
    const char* où;
    const char* copie_de = nullptr;
};
void PrintTo(const décrit_place& p, std::ostream* os) { *os << p.où; }

const décrit_place places[] = {
    {"F_commencer.html", "Aide/français/commencer.html"},
    {"A_commencer.html", "Aide/anglais/commencer.html"},
    {"D_anfang.html", "Aide/allemand/anfang.html"},
    {"E_inicio.html", "Aide/espagnol/inicio.html"},
    {"I_inizio.html", "Aide/italien/inizio.html"},
    {"fleche.gif", "Aide/images/fleche.gif"},
    {"Aide/lien"},
    {"Aide/lien.html"},
    {"Aide/français/sous"},
    {"Aide/français/sous.html"},
    {"Aide/images/lien"},
    {"Aide/images/lien.gif"},
    {"archives/sous"},
    {"archives/sous.sel"},
    {"etats/lien.eta"},
    {"repère/lien"},
    {"images/lien"},
    {"photos/lien.jpg"},
    {"evolstat.dat"},
    // The folders themselves.
    {"archives"},
    {"Aide/images"},
    {"Aide/français"},
    {"Aide"},
};

// The folders that are Trovane's: after a run each one is gone or holds only
// what the user was told stays.
const char* const dossiers_de_trovane[] = {"archives", "etats", "repère", "Aide/images", "Aide/français",
                                          "Aide/allemand", "Aide/anglais", "Aide/espagnol", "Aide/italien", "Aide"};

class essai_liens : public essai_désinstallation,
                    public ::testing::WithParamInterface<std::tuple<bool, décrit_place>> {
protected:
    // A fresh P as Trovane leaves it, with a help page in every language,
    // beside a folder of somebody else's.
    void refait()
    {
        for (const QFileInfo& f : QDir(dossier.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                     QDir::NoDotAndDotDot)) {
            if (f.isDir() && !f.isSymLink())
                QDir(f.filePath()).removeRecursively();
            else
                QFile::remove(f.filePath());
        }
        SetUp();
        boîtes = {};
        lanceur = {};
        installe_trovane();
        écrit(QStringLiteral("Aide/allemand/anfang.html"), "Aide/allemand/anfang.html");
        écrit(QStringLiteral("Aide/espagnol/inicio.html"), "Aide/espagnol/inicio.html");
        écrit(QStringLiteral("Aide/italien/inizio.html"), "Aide/italien/inizio.html");
        dehors = dossier.filePath(QStringLiteral("Hors du programme"));
        QDir().mkpath(dehors + QStringLiteral("/dossier"));
        for (const char* f : {"page.html", "dossier/page.html"}) {
            QFile cible(dehors + QLatin1Char('/') + QString::fromUtf8(f));
            ASSERT_TRUE(cible.open(QIODevice::WriteOnly));
            cible.write(QByteArray("de dehors : ") + f);
        }
        // Read-only, as a file the user keeps safe.
        QFile::setPermissions(dehors + QStringLiteral("/page.html"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }

    // Puts at P/où a link to that kind of target, or a folder of the user's.
    void place(const QString& où, vers v)
    {
        const QString lien = chemin(où);
        const QFileInfo là(lien);
        if (là.isDir() && !là.isSymLink())
            ASSERT_TRUE(QDir(lien).removeRecursively());
        else
            QFile::remove(lien);
        QDir().mkpath(là.absolutePath());
        if (v == vers::dossier_réel) {
            écrit(où + QStringLiteral("/garde.html"), "à moi");
            return;
        }
        if (v == vers::physique) {
            ASSERT_EQ(::link(QFile::encodeName(dehors + QStringLiteral("/page.html")).constData(),
                             QFile::encodeName(lien).constData()),
                      0);
            return;
        }
        const QString cible = v == vers::fichier_dehors   ? dehors + QStringLiteral("/page.html")
                              : v == vers::dossier_dehors ? dehors + QStringLiteral("/dossier")
                              : v == vers::nulle_part     ? dehors + QStringLiteral("/nulle part")
                              : v == vers::dossier_dedans ? chemin(QStringLiteral("Aide/anglais"))
                              : v == vers::données        ? chemin(QStringLiteral("trovane.sel"))
                              : v == vers::programme      ? P
                                                          : QFileInfo(P).absolutePath();
        ASSERT_TRUE(QFile::link(cible, lien));
    }

    // Everything outside P, and the data file of P.
    QStringList hors_du_programme() const
    {
        const QString intérieur = QDir(dossier.path()).relativeFilePath(P);
        QStringList lignes;
        for (const QString& l : arbre(dossier.path()))
            if (!(l.startsWith(intérieur + QLatin1Char('\t')) || l.startsWith(intérieur + QLatin1Char('/'))) ||
                l.startsWith(intérieur + QStringLiteral("/trovane.sel\t")))
                lignes << l;
        return lignes;
    }

    // The paths the "kept" box names.
    QStringList nommés_gardés() const
    {
        for (const auto& m : boîtes.messages)
            if (m.texte.startsWith(QStringLiteral("Ces fichiers ne sont pas de Trovane")))
                return m.texte.split(crlf).mid(1);
        return {};
    }

    QString dehors;
};

// Each program over each place, every kind of link there in turn.
TEST_P(essai_liens, aucun_lien_n_est_suivi_et_chaque_étape_se_fait)
{
    const auto& [quastel, p] = GetParam();
    const QString où = QString::fromUtf8(p.où);
    const bool dossier_de_trovane = std::any_of(std::begin(dossiers_de_trovane), std::end(dossiers_de_trovane),
                                                [&où](const char* d) { return où == QString::fromUtf8(d); });
    for (const auto& s : sortes) {
        // A real folder in place of one of Trovane's is Trovane's; a hard
        // link has to be a file.
        if ((s.v == vers::dossier_réel && (p.copie_de || où == QLatin1String("evolstat.dat") || dossier_de_trovane)) ||
            (s.v == vers::physique && dossier_de_trovane))
            continue;
        SCOPED_TRACE(std::string(p.où) + " -> " + s.nom);
        refait();
        place(où, s.v);
        if (HasFatalFailure())
            return;
        const QStringList avant = hors_du_programme();
        const QString cible_avant = QFileInfo(chemin(où)).symLinkTarget();
        boîtes.réponses = {rép_oui};
        if (quastel)
            quastel::Form_Load(P, boîtes);
        else
            delvorn::Command1_Click({P, boîtes, lanceur});

        EXPECT_EQ(hors_du_programme(), avant);
        // Every step ran, and nothing that could go stayed.
        for (const QString& m : boîtes.textes()) {
            EXPECT_FALSE(m.contains(QStringLiteral("pas être complète"))) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("n'ont pas pu être supprimés"))) << m.toStdString();
        }
        EXPECT_TRUE(!existe(QStringLiteral("etats")) || (s.v == vers::dossier_réel && où.startsWith(QStringLiteral("etats/"))));
        EXPECT_FALSE(existe(QStringLiteral("evolstat.dat")));
        if (quastel)
            EXPECT_EQ(réglages().childGroups(), QStringList{QStringLiteral("Autre")});
        else
            EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));

        // What stays in Trovane's folders is what the user is told stays:
        // his files, his folders, links to his files.
        const QStringList gardés = nommés_gardés();
        for (const QString& g : gardés) {
            const QFileInfo f(g);
            EXPECT_TRUE(f.isFile() || (f.isDir() && !f.isSymLink())) << g.toStdString();
        }
        for (const char* d : dossiers_de_trovane) {
            const QString dossier_t = chemin(QString::fromUtf8(d));
            if (!présent(dossier_t) || QFileInfo(dossier_t).isSymLink())
                continue;
            for (const auto& e : std::filesystem::directory_iterator(QFile::encodeName(dossier_t).toStdString())) {
                const QString entrée = QFile::decodeName(QByteArray::fromStdString(e.path().string()));
                const bool attendu = std::any_of(std::begin(dossiers_de_trovane), std::end(dossiers_de_trovane),
                                                 [&](const char* t) { return chemin(QString::fromUtf8(t)) == entrée; }) ||
                                     std::any_of(gardés.begin(), gardés.end(), [&entrée](const QString& g) {
                                         return entrée == g || entrée.startsWith(g + QLatin1Char('/'));
                                     });
                EXPECT_TRUE(attendu) << entrée.toStdString();
            }
        }

        const QFileInfo après(chemin(où));
        if (p.copie_de && quastel) {
            // The help page is a plain file of P again.
            EXPECT_TRUE(après.isFile() && !après.isSymLink());
            EXPECT_EQ(lit(où), QByteArray(p.copie_de));
        } else if (p.copie_de) {
            EXPECT_EQ(après.symLinkTarget(), cible_avant);
        } else if (s.v == vers::dossier_réel) {
            EXPECT_EQ(lit(où + QStringLiteral("/garde.html")), QByteArray("à moi"));
            EXPECT_TRUE(gardés.contains(chemin(où)));
        } else if (après.isSymLink()) {
            EXPECT_EQ(après.symLinkTarget(), cible_avant);
            EXPECT_TRUE(gardés.contains(chemin(où)));
        }
        // A link in a help folder is never copied from.
        if (s.v != vers::physique) {
            for (const char* c : {"F_sous.html", "lien.gif", "F_sous", "lien"})
                EXPECT_FALSE(existe(QString::fromUtf8(c))) << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, essai_liens, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(places)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "quastel_" : "delvorn_") +
                                    std::to_string(info.index);
                         });

}  // namespace
