// Delvorn: what each button removes, what it keeps, and the hand-over.
#include "essai_desinstallation.h"
#include "uninstall/delvorn.h"
#include "uninstall/journal_installation.h"

#include <QProcess>

using namespace désinstallation;

namespace {

// These files must all still be in P after a "non" answer and after "garder les données". They
// include the data copies, the reports, the pictures, the help and the side files.
const QStringList données_gardées = {"archives/trovane.sel", "repère/trovane.sel", "partages/1-envoi-a.sel", "etats/famille.eta",
                                     "images/logo.gif", "photos/dupont.jpg", "Aide/index.html",
                                     "Aide/images/fleche.gif", "Aide/français/commencer.html", "evolstat.dat",
                                     "trovane.sld", "trovane.rep"};

// e() bundles P with the scripted boxes and the recording starter, which are the environment each
// delvorn action takes.
class essai_delvorn : public essai_désinstallation {
protected:
    delvorn::environnement e() { return {P, boîtes, lanceur}; }
};

TEST_F(essai_delvorn, non_laisse_tout_en_place)
{
    installe_trovane();
    // The first answer is "non". No later answer is scripted, so any further box gets its default.
    boîtes.réponses = {rép_non};
    delvorn::Command1_Click(e());

    ASSERT_EQ(boîtes.messages.size(), 1u);
    // The year-end archive, the only copy of its year's lines, is named before it would go.
    EXPECT_TRUE(
        boîtes.messages[0].texte.startsWith(QStringLiteral("Etes-vous sûrs de vouloir désinstaller Trovane ?\r\n")));
    // The year-end copy trovane_2025.sel is named in the question in the singular.
    EXPECT_TRUE(boîtes.messages[0].texte.contains("sera supprimée : trovane_2025.sel. Elle seule"));
    // With two names, the same sentence switches to the plural and lists them separated by commas.
    EXPECT_TRUE(question(P, {"a.sel", "b.sel"}).contains("seront supprimées : a.sel, b.sel. Elles seules"));
    EXPECT_EQ(boîtes.messages[0].style, 36);
    for (const QString& f : données_gardées)
        EXPECT_TRUE(existe(f)) << f.toStdString();
    // All four groups written in SetUp are still there.
    EXPECT_EQ(réglages().childGroups().size(), 4);
    EXPECT_TRUE(lanceur.lignes.isEmpty());
}

TEST_F(essai_delvorn, tout_supprime_ce_que_trovane_a_écrit_garde_les_fichiers_de_l_utilisateur_puis_passe_la_main)
{
    installe_trovane();
    ajoute_fichiers_utilisateur();
    // The log's first line is P, which marks it as this folder's log; only such a log starts the
    // platform uninstaller.
    écrit(QStringLiteral("St5unst.log"), (P + QStringLiteral("\ntrovane\n")).toUtf8());
    boîtes.réponses = {rép_oui};
    delvorn::Command1_Click(e());

    for (const char* f : {"archives/trovane.sel", "archives/trovane_2025.sel", "etats", "repère", "partages", "Aide",
                          "evolstat.dat", "trovane.sld", "trovane.rep", "repère/trovane.rep"})
        EXPECT_FALSE(existe(QString::fromUtf8(f))) << f;
    // trovane.sel in P itself is still there after the click, with its bytes unchanged.
    EXPECT_EQ(lit(QStringLiteral("trovane.sel")), QByteArray("trovane.sel"));
    EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));

    // The pictures and the papers the user put there stay, with what they
    // held, and the user is told so.
    const QStringList à_l_utilisateur = {"archives/impots2023.pdf", "images/logo.gif", "images/vacances.jpg",
                                         "photos/dupont.jpg", "photos/famille.jpg"};
    for (const QString& f : à_l_utilisateur)
        EXPECT_TRUE(existe(f)) << f.toStdString();
    EXPECT_EQ(lit(QStringLiteral("archives/impots2023.pdf")), QByteArray("à moi : archives/impots2023.pdf"));
    // There are two boxes: the question, then the list of files kept.
    ASSERT_EQ(boîtes.messages.size(), 2u);
    QStringList liste{QStringLiteral("Ces fichiers ne sont pas de Trovane : ils restent en place, et leur dossier aussi :")};
    for (const QString& f : à_l_utilisateur)
        liste << chemin(f);
    // The list is the header followed by each kept file's full path, joined by CRLF in this order.
    EXPECT_EQ(boîtes.messages[1].texte, liste.join(QStringLiteral("\r\n")));
    EXPECT_EQ(boîtes.messages[1].style, 64);

    // The log path goes whole, blanks and all, to the platform's uninstaller.
    ASSERT_EQ(lanceur.lignes.size(), 1);
    // P contains a blank, so the log path is quoted. splitCommand then yields exactly three
    // arguments, with the path whole.
    EXPECT_EQ(lanceur.lignes[0], QStringLiteral("ST5UNST.EXE -n \"") + P + QStringLiteral("/St5unst.log\""));
    EXPECT_EQ(QProcess::splitCommand(lanceur.lignes[0]),
              QStringList({"ST5UNST.EXE", "-n", chemin(QStringLiteral("St5unst.log"))}));
}

TEST_F(essai_delvorn, ce_qui_reste_est_dit_et_sans_journal_le_message_le_dit)
{
    installe_trovane();
    // A sub-folder is the user's: not descended into, kept, and so is its folder.
    écrit(QStringLiteral("archives/2025/trovane.sel"), "ancien");
    // A hidden file does not keep etats from being removed.
    écrit(QStringLiteral("etats/.caché.eta"), "caché");
    boîtes.réponses = {rép_oui};
    delvorn::Command1_Click(e());

    EXPECT_TRUE(existe(QStringLiteral("archives/2025/trovane.sel")));
    EXPECT_FALSE(existe(QStringLiteral("archives/trovane.sel")));
    EXPECT_FALSE(existe(QStringLiteral("etats")));
    EXPECT_FALSE(existe(QStringLiteral("Aide")));
    EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));
    EXPECT_TRUE(lanceur.lignes.isEmpty());

    // Three boxes appear: the question, the kept list, and the notice that there is no log.
    ASSERT_EQ(boîtes.messages.size(), 3u);
    EXPECT_TRUE(boîtes.messages[1].texte.startsWith(QStringLiteral("Ces fichiers ne sont pas de Trovane")));
    EXPECT_TRUE(boîtes.messages[1].texte.split(QStringLiteral("\r\n")).contains(chemin(QStringLiteral("archives/2025"))));
    // No tool of another system: where the program files stay.
    EXPECT_EQ(boîtes.messages[2].texte,
              QStringLiteral("Le fichier journal de la désinstallation (St5unst.log) n'a pas été trouvé ou n'existe "
                             "plus : les fichiers du programme restent dans %1. Supprimez-les vous-même, en gardant "
                             "vos données (trovane.sel) si vous en avez besoin.")
                  .arg(QDir::toNativeSeparators(P)));
    EXPECT_EQ(boîtes.messages[2].style, 0);
    // A long list says how many it leaves out.
    for (const auto& [n, fin] : {std::pair{16, "et 1 autre"}, {17, "et 2 autres"}})
        EXPECT_TRUE(désinstallation::message_gardés(QStringList(n, P)).endsWith(fin)) << n;
    // One path is named in the singular.
    EXPECT_TRUE(désinstallation::message_gardés({P}).startsWith("Ce dossier n'est pas de Trovane : il reste en place, et son dossier aussi :"));
}

TEST_F(essai_delvorn, un_lien_s_en_va_comme_lien_et_ce_qu_il_montre_reste)
{
    installe_trovane();
    const QString dehors = dossier.filePath(QStringLiteral("Mes photos"));
    QDir().mkpath(dehors);
    for (const char* f : {"/vacances.jpg", "/ancienne.sel"}) {
        QFile cible(dehors + QString::fromUtf8(f));
        ASSERT_TRUE(cible.open(QIODevice::WriteOnly));
        cible.write(f);
    }
    // This takes a picture of the outside folder (entries, bytes, modes and times) to compare
    // after removal.
    const QStringList avant = arbre(dehors);
    // photos is replaced by a link to the outside folder, so removal must take away the link and
    // not what it shows.
    QDir(chemin(QStringLiteral("photos"))).removeRecursively();
    ASSERT_TRUE(QFile::link(dehors, chemin(QStringLiteral("photos"))));
    ASSERT_TRUE(QFile::link(dehors + QStringLiteral("/ancienne.sel"), chemin(QStringLiteral("archives/ancienne.sel"))));
    // A link the user put among the pictures is the user's.
    ASSERT_TRUE(QFile::link(dehors + QStringLiteral("/vacances.jpg"), chemin(QStringLiteral("images/vacances.jpg"))));

    boîtes.réponses = {rép_oui};
    delvorn::Command1_Click(e());

    EXPECT_EQ(arbre(dehors), avant);
    EXPECT_FALSE(existe(QStringLiteral("photos")));
    // archives held only a Trovane file and a link to an outside .sel, so the whole folder goes.
    EXPECT_FALSE(existe(QStringLiteral("archives")));
    EXPECT_TRUE(QFileInfo(chemin(QStringLiteral("images/vacances.jpg"))).isSymLink());
    // Asked, kept, no log: nothing failed.
    ASSERT_EQ(boîtes.messages.size(), 3u);
    // The link among the pictures is listed last among the kept paths.
    EXPECT_TRUE(boîtes.messages[1].texte.endsWith(chemin(QStringLiteral("images/vacances.jpg"))));
}

TEST_F(essai_delvorn, garder_les_données_n_efface_que_les_réglages)
{
    installe_trovane();
    écrit(QStringLiteral("St5unst.log"), (P + QStringLiteral("\ntrovane\n")).toUtf8());
    écrit(QStringLiteral("trovane"), "programme");
    // "annuler" stops before anything: the settings keep their four groups and nothing is started.
    boîtes.réponses = {rép_annuler};
    delvorn::Command3_Click(e());
    EXPECT_EQ(réglages().childGroups().size(), 4);
    EXPECT_TRUE(lanceur.lignes.isEmpty());

    boîtes.réponses = {rép_ok};
    delvorn::Command3_Click(e());
    EXPECT_EQ(boîtes.messages.back().texte,
              QStringLiteral("Les réglages de Trovane vont être supprimés, puis les fichiers installés du programme, "
                             "ceux que liste le journal d'installation St5unst.log.\r\nCe sont vos données qui sont "
                             "préservées : trovane.sel, trovane.sld, trovane.rep, evolstat.dat et les dossiers "
                             "archives, etats, images, photos, repère, partages et Aide restent dans %1.")
                  .arg(QDir::toNativeSeparators(P)));
    for (const QString& f : données_gardées)
        EXPECT_TRUE(existe(f)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));
    // This folder's log is present, so the uninstaller is started once.
    EXPECT_EQ(lanceur.lignes.size(), 1);
    // The removal it starts asks nothing more, so no answer leaves the program without its settings.
    const auto questions = boîtes.messages.size();
    // Running the log-driven removal directly returns 0, removes the installed "trovane" file and
    // shows exactly one more box.
    EXPECT_EQ(journal_installation::désinstalle_selon_journal(P, chemin(QStringLiteral("St5unst.log")), boîtes), 0);
    // The variable named by variable_accord is cleared so it does not carry over into later tests.
    qunsetenv(journal_installation::variable_accord);
    EXPECT_FALSE(existe(QStringLiteral("trovane")));
    EXPECT_EQ(boîtes.messages.size(), questions + 1);
}

TEST_F(essai_delvorn, un_désinstallateur_qui_ne_démarre_pas_est_signalé)
{
    écrit(QStringLiteral("St5unst.log"), (P + QStringLiteral("\ntrovane\n")).toUtf8());
    // lance now returns false, as when the uninstaller fails to start.
    lanceur.réussit = false;
    delvorn::win_uninstall(e());
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.endsWith(QStringLiteral("ses réglages restent en place.")));
    // When the start fails, the settings file is left in place and the message says so.
    EXPECT_TRUE(QFileInfo::exists(fichier_réglages()));
}

// Each button with each log: the question says where the files stay; only this folder's log starts their removal.
TEST_F(essai_delvorn, le_journal_est_jugé_avant_la_question)
{
    // Each case pairs a log with the phrase the question must contain when program files stay. A
    // null phrase means this folder's own log, which starts their removal.
    const struct {
        const char* nom;
        QByteArray journal;  // "": none
        const char* dit;     // in the question when the files stay
    } cas[] = {{"sans journal", "", "n'a pas été trouvé"},
               {"d'un autre dossier", dossier.filePath("Ancien").toUtf8() + "\ntrovane\n", "ne vient pas de l'"},
               {"de ce dossier", P.toUtf8() + "\ntrovane\n", nullptr}};
    for (const auto& k : cas)
        for (const bool tout : {false, true}) {
            SCOPED_TRACE(std::string(k.nom) + (tout ? " tout" : " garder"));
            // SetUp runs again for each case to rewrite the settings that the previous click
            // removed.
            SetUp();
            installe_trovane();
            // This removes the log left by the previous case, so "sans journal" really has none.
            QFile::remove(chemin(QStringLiteral("St5unst.log")));
            if (!k.journal.isEmpty())
                écrit(QStringLiteral("St5unst.log"), k.journal);
            (boîtes = {}).réponses = {tout ? rép_oui : rép_ok};
            lanceur = {};
            tout ? delvorn::Command1_Click(e()) : delvorn::Command3_Click(e());
            // With a phrase, the question contains it. Without one, the question must not say that
            // the program files remain.
            EXPECT_EQ(boîtes.messages.front().texte.contains(k.dit ? k.dit : "les fichiers du programme restent"),
                      k.dit != nullptr);
            // Only this folder's log leads to a start of the uninstaller.
            EXPECT_EQ(lanceur.lignes.size(), k.dit ? 0 : 1);
            // The settings file is removed whichever button is used and whichever log is present.
            EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));
        }
}

TEST_F(essai_delvorn, aucun_lien_n_est_suivi_et_chaque_étape_se_fait)
{
    installe_trovane();
    const QString dehors = ajoute_liens();
    // This is a checksum of the outside tree (bytes, link targets, modes and times) to prove no
    // link was followed.
    const QByteArray avant = empreinte(dehors);
    boîtes.réponses = {rép_oui};
    delvorn::Command1_Click(e());

    EXPECT_EQ(empreinte(dehors), avant);
    // Links and dangling links inside Trovane's folders are removed as links, whether they point
    // to a file, to a folder or nowhere.
    for (const char* f : {"archives/photos", "archives/trovane.sel", "etats", "repère", "Aide/français", "Aide/lien",
                          "Aide/images/fleche.gif", "Aide/images/perdue.gif", "Aide/index.html", "evolstat.dat",
                          "trovane.sld"})
        EXPECT_FALSE(existe(QString::fromUtf8(f))) << f;
    // The user's sub-folders and their contents stay, as does a real picture in photos.
    for (const char* f : {"archives/2024/trovane.sel", "Aide/images/mes images/photo.jpg", "photos/dupont.jpg"})
        EXPECT_TRUE(existe(QString::fromUtf8(f))) << f;
    EXPECT_FALSE(QFileInfo::exists(fichier_réglages()));
    // Asked, kept, no log: nothing failed.
    ASSERT_EQ(boîtes.messages.size(), 3u);
    // Both user sub-folders are named in the kept list.
    for (const char* f : {"archives/2024", "Aide/images/mes images"})
        EXPECT_TRUE(boîtes.messages[1].texte.split(QStringLiteral("\r\n")).contains(chemin(QString::fromUtf8(f))))
            << f;
    EXPECT_TRUE(boîtes.messages[2].texte.startsWith(QStringLiteral("Le fichier journal de la désinstallation")));
}

}  // namespace
