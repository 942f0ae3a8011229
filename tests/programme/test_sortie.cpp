// Quitting the program, by each way the user or the desktop can: the
// program ends with status 0 and leaves its data file whole. Each run is a
// process of its own, started as the executable starts, so that what is torn
// down after the message loop (the windows, the general grid) is torn down
// for real.
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data_windows/archivage.h"
#include "main_window/f_vesk.h"
#include "programme.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "support/pannes_fichiers.h"
#include "uninstall/delvorn.h"
#include "uninstall/quastel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

namespace {

class sortie : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        initialise_paramètres();
        remplit_association_essai(données, {40, 60, 80, 30});
        ASSERT_TRUE(enregistrer_fichier(chemin("trovane.sel"), false));
        QDir().mkpath(chemin("Aide"));  // not a first start: no question asked
        QDir().mkpath(chemin("réglages"));
    }

public:
    using essai_dossier::chemin;
    void lance(QProcess& p, const QStringList& arguments, bool disque_plein = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (disque_plein)
            env.insert("ESSAI_DISQUE_PLEIN", "1");
        env.insert("TROVANE_HOME", dossier.path());
        env.insert("XDG_CONFIG_HOME", chemin("réglages"));  // the user's own settings stay untouched
        p.setProcessEnvironment(env);
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath("essai_sortie"), arguments);
    }

protected:
    // The exit status, or -1 when the program crashed or hung.
    int quitte(const QString& façon, QString& sorties)
    {
        QProcess p;
        lance(p, {façon});
        const bool fini = p.waitForFinished(60000);
        sorties = QString::fromLocal8Bit(p.readAllStandardError());
        if (!fini) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

// One run of the program sharing its folder with others (essai_sortie's
// "marque"): it puts its name in the data and saves, and quits when told.
class poste {
public:
    poste(sortie& essai, const QString& nom, bool lecture_seule_acceptée, bool disque_plein = false)
        : signal_(essai.chemin("quitte " + nom))
    {
        QFile::remove(signal_);
        essai.lance(p_, {"marque", nom, signal_, lecture_seule_acceptée ? "oui" : "non"}, disque_plein);
    }
    ~poste()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    // Reads what it writes until it says `mot` or ends; false when it did not say it.
    bool attend(const QString& mot)
    {
        QElapsedTimer t;
        t.start();
        while (!sortie_.contains(mot) && t.elapsed() < 60000) {
            if (!p_.waitForReadyRead(200) && p_.state() == QProcess::NotRunning)
                break;
            sortie_ += QString::fromUtf8(p_.readAllStandardOutput());
        }
        sortie_ += QString::fromUtf8(p_.readAllStandardOutput());
        return sortie_.contains(mot);
    }
    // Its exit status once it has quit (told to, or of itself); -1 when it
    // crashed or hung.
    int quitte(bool dire = true)
    {
        if (dire)
            QFile(signal_).open(QIODevice::WriteOnly);
        if (!p_.waitForFinished(60000))
            return -1;
        sortie_ += QString::fromUtf8(p_.readAllStandardOutput());
        return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }
    void tue()
    {
        p_.kill();  // SIGKILL: nothing of the exit runs
        p_.waitForFinished();
    }
    const QString& écrit() const { return sortie_; }

private:
    QString signal_;
    QProcess p_;
    QString sortie_;
};

const QString déjà_ouvert = QStringLiteral("boîte: Trovane est déjà ouvert sur ce dossier (");
const QString rien_ne_sera_enregistré =
    QStringLiteral("boîte: Cette modification ne sera pas enregistrée, ni aucune autre jusqu'à la fermeture de "
                   "Trovane : ");

// Every entry under racine but the files named in sauf, with its bytes.
QStringList arbre(const QString& racine, const QStringList& sauf = {})
{
    QStringList lignes;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!sauf.contains(it.fileName()) && (it.fileInfo().isDir() || f.open(QIODevice::ReadOnly)))
            lignes << it.filePath() + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    lignes.sort();
    return lignes;
}

class boîtes_désinstallation : public désinstallation::boîtes {
public:
    QStringList textes;
    std::function<void()> pendant;  // run once, as the first question is open
    int message(const QString& texte, int style) override
    {
        textes << texte;
        const bool question = (style & 7) == désinstallation::style_boîte::oui_non ||
                              (style & 7) == désinstallation::style_boîte::ok_annuler;
        if (question && pendant)
            std::exchange(pendant, nullptr)();
        return (style & 7) == désinstallation::style_boîte::oui_non ? désinstallation::rép_oui
                                                                    : désinstallation::rép_ok;
    }
};

class lanceur_muet : public désinstallation::lanceur {
public:
    bool lance(const QString&) override { return false; }
};

}  // namespace

TEST_F(sortie, chaque_façon_de_quitter_finit_par_un_statut_nul)
{
    for (const char* façon : {"bouton", "menu", "case_de_fermeture", "fenetres_ouvertes", "fin_de_session", "fin_de_boucle"}) {
        SCOPED_TRACE(façon);
        QString sorties;
        EXPECT_EQ(quitte(QString::fromUtf8(façon), sorties), 0) << sorties.toStdString();
        // Whatever the windows saved as they closed reads back.
        données = données_sel{};
        EXPECT_TRUE(ouvrir_fichier(chemin("trovane.sel")));
        EXPECT_EQ(données.nombre_adhérents, 40);
    }
}

// A second start on a folder in use says so and opens read-only when asked:
// the first run's saves, its restore point and start-up copy, and its
// temporary files of a save under way stay as it leaves them, whichever run
// quits first; a second start that quits writes nothing. A third start once
// both have quit works as usual.
TEST_F(sortie, un_second_démarrage_sur_le_même_dossier_ne_perd_rien_du_premier)
{
    const QByteArray départ = lit("trovane.sel");
    for (const bool premier_d_abord : {true, false}) {
        SCOPED_TRACE(premier_d_abord ? "le premier quitte d'abord" : "le second quitte d'abord");
        écrit("trovane.sel", départ);
        QFile::remove(chemin("repère/trovane.sel"));
        poste a(*this, "Poste A", false);
        ASSERT_TRUE(a.attend("prêt")) << a.écrit().toStdString();
        EXPECT_FALSE(a.écrit().contains("boîte:")) << a.écrit().toStdString();
        const QByteArray de_a = lit("trovane.sel");
        ASSERT_TRUE(de_a.contains("Poste A"));
        // A's save under way, on a disk without unnamed temporary files.
        écrit(".trovane.sel.~k3x9q2", "en cours");

        if (premier_d_abord) {
            poste refus(*this, "Poste C", false);
            EXPECT_EQ(refus.quitte(false), 0);
            EXPECT_TRUE(refus.écrit().startsWith(déjà_ouvert)) << refus.écrit().toStdString();
            EXPECT_FALSE(refus.écrit().contains("prêt"));
        }
        poste b(*this, "Poste B", true);
        ASSERT_TRUE(b.attend("prêt")) << b.écrit().toStdString();
        EXPECT_TRUE(b.écrit().startsWith(déjà_ouvert)) << b.écrit().toStdString();
        EXPECT_TRUE(b.écrit().contains("(lecture seule : Trovane est déjà ouvert sur ce dossier, rien ne sera "
                                        "enregistré)\n"));
        EXPECT_TRUE(QFileInfo::exists(chemin(".trovane.sel.~k3x9q2")));
        EXPECT_TRUE(lit("archives/trovane.sel") == départ);  // A's start-up copy

        poste& premier = premier_d_abord ? a : b;
        poste& second = premier_d_abord ? b : a;
        EXPECT_EQ(premier.quitte(), 0);
        EXPECT_EQ(second.quitte(), 0);
        // The lock's question, and once, at the first change, that it will not be kept.
        EXPECT_EQ(b.écrit().count("boîte:"), 2) << b.écrit().toStdString();
        EXPECT_TRUE(b.écrit().contains(rien_ne_sera_enregistré + "un autre Trovane est ouvert sur ce dossier"))
            << b.écrit().toStdString();
        EXPECT_TRUE(lit("trovane.sel").contains("Poste A"));
        EXPECT_FALSE(lit("trovane.sel").contains("Poste B"));
        EXPECT_TRUE(lit("repère/trovane.sel").contains("Poste A"));  // written as A's exchange window closed
        EXPECT_TRUE(lit("archives/trovane.sel") == départ);
        EXPECT_FALSE(QFileInfo::exists(chemin("trovane.verrou")));
    }
    poste c(*this, "Poste C", false);
    ASSERT_TRUE(c.attend("prêt")) << c.écrit().toStdString();
    EXPECT_EQ(c.quitte(), 0);
    EXPECT_FALSE(c.écrit().contains("boîte:")) << c.écrit().toStdString();
    EXPECT_TRUE(lit("trovane.sel").contains("Poste C"));
}

// The lock of a run killed outright stays on disk; the next start takes it
// over without a question and saves as usual.
TEST_F(sortie, le_verrou_d_un_programme_tué_est_repris)
{
    {
        poste a(*this, "Poste A", false);
        ASSERT_TRUE(a.attend("prêt")) << a.écrit().toStdString();
        a.tue();
    }
    ASSERT_TRUE(QFileInfo::exists(chemin("trovane.verrou")));
    poste b(*this, "Poste B", false);
    ASSERT_TRUE(b.attend("prêt")) << b.écrit().toStdString();
    EXPECT_FALSE(b.écrit().contains("boîte:")) << b.écrit().toStdString();
    EXPECT_FALSE(b.écrit().contains("lecture seule"));
    EXPECT_EQ(b.quitte(), 0);
    EXPECT_TRUE(lit("trovane.sel").contains("Poste B"));
    EXPECT_FALSE(QFileInfo::exists(chemin("trovane.verrou")));
}

// A run opened read-only beside another writes nothing in the folder, even
// where a first start would install the help; while the other runs, neither
// uninstaller removes anything.
TEST_F(sortie, une_course_en_lecture_seule_n_écrit_rien_et_les_désinstallateurs_attendent)
{
    poste a(*this, "Poste A", false);
    ASSERT_TRUE(a.attend("prêt")) << a.écrit().toStdString();
    QDir(chemin("Aide")).removeRecursively();  // the help is not installed yet
    // Once A's restore point, written in the background, is on disk.
    QStringList avant;
    for (QStringList vu; avant.isEmpty() || vu != avant; QThread::msleep(500))
        vu = std::exchange(avant, arbre(dossier.path(), {"quitte Poste B"}));

    poste b(*this, "Poste B", true);
    ASSERT_TRUE(b.attend("prêt")) << b.écrit().toStdString();
    EXPECT_EQ(b.quitte(), 0);
    EXPECT_FALSE(b.écrit().contains("aide")) << b.écrit().toStdString();
    EXPECT_EQ(b.écrit().count(rien_ne_sera_enregistré), 1) << b.écrit().toStdString();
    EXPECT_EQ(arbre(dossier.path(), {"quitte Poste B"}), avant);

    boîtes_désinstallation boîtes_d;
    lanceur_muet lanceur;
    quastel::Form_Load(dossier.path(), boîtes_d);
    delvorn::Command1_Click({dossier.path(), boîtes_d, lanceur});
    delvorn::Command3_Click({dossier.path(), boîtes_d, lanceur});
    ASSERT_EQ(boîtes_d.textes.size(), 3) << boîtes_d.textes.join("\n").toStdString();
    for (const QString& t : boîtes_d.textes) {
        EXPECT_TRUE(t.startsWith("Trovane est ouvert sur ce dossier (")) << t.toStdString();
        EXPECT_TRUE(t.endsWith("Rien n'a été supprimé.")) << t.toStdString();
    }
    EXPECT_EQ(arbre(dossier.path(), {"quitte Poste B"}), avant);
    EXPECT_EQ(a.quitte(), 0);
    EXPECT_EQ(désinstallation::refus_dossier(dossier.path()), QString());
}

// A lock that names no run (empty, damaged) is taken over once it is old
// enough to be no run's that is starting; a fresh one is named in the box,
// to be deleted, and left as it is.
TEST_F(sortie, un_verrou_illisible_est_repris_s_il_est_ancien_sinon_nommé)
{
    const struct {
        QByteArray contenu;
        int âge_s;
        bool repris;
    } cas[] = {{"", 3600, true}, {"n'importe quoi\n", 3600, true}, {"", 0, false}, {"abc\ndef\n", 0, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.contenu.toStdString() + " " + std::to_string(c.âge_s));
        écrit("trovane.verrou", c.contenu);
        QFile verrou(chemin("trovane.verrou"));
        ASSERT_TRUE(verrou.open(QIODevice::ReadWrite));
        verrou.setFileTime(QDateTime::currentDateTime().addSecs(-c.âge_s), QFileDevice::FileModificationTime);
        verrou.close();
        poste p(*this, "Poste B", false);
        if (c.repris) {
            ASSERT_TRUE(p.attend("prêt")) << p.écrit().toStdString();
            EXPECT_FALSE(p.écrit().contains("boîte:")) << p.écrit().toStdString();
            EXPECT_EQ(p.quitte(), 0);
            EXPECT_TRUE(lit("trovane.sel").contains("Poste B"));
            EXPECT_FALSE(QFileInfo::exists(chemin("trovane.verrou")));
        } else {
            EXPECT_EQ(p.quitte(false), 0);
            EXPECT_TRUE(p.écrit().startsWith("boîte: Le dossier du programme (")) << p.écrit().toStdString();
            EXPECT_TRUE(p.écrit().contains("Si aucun Trovane n'est ouvert sur ce dossier, supprimez le fichier " +
                                           QDir::toNativeSeparators(chemin("trovane.verrou"))))
                << p.écrit().toStdString();
            EXPECT_EQ(lit("trovane.verrou"), c.contenu);
        }
    }
}

// No lock can be written (no byte fits on the disk): the start says why and
// offers the read-only run, which says so; it never opens as a writer.
TEST_F(sortie, un_dossier_impossible_à_verrouiller_est_dit_et_ouvert_en_lecture_seule)
{
    const QByteArray avant = lit("trovane.sel");
    for (const bool lecture_seule : {false, true}) {
        SCOPED_TRACE(lecture_seule);
        poste p(*this, "Poste B", lecture_seule, true);
        if (lecture_seule) {
            ASSERT_TRUE(p.attend("prêt")) << p.écrit().toStdString();
            EXPECT_TRUE(p.écrit().contains("(lecture seule : rien ne sera enregistré)\n")) << p.écrit().toStdString();
            EXPECT_EQ(p.quitte(), 0);
        } else {
            EXPECT_EQ(p.quitte(false), 0);
            EXPECT_FALSE(p.écrit().contains("prêt"));
        }
        EXPECT_TRUE(p.écrit().startsWith(QStringLiteral("boîte: Le dossier du programme (%1) n'a pas pu être "
                                                        "verrouillé : Le fichier dépasse la taille permise")
                                             .arg(QDir::toNativeSeparators(dossier.path()))))
            << p.écrit().toStdString();
        EXPECT_EQ(lit("trovane.sel"), avant);
        EXPECT_FALSE(QFileInfo::exists(chemin("trovane.verrou")));
    }
}

// A lock that names no running process here but that another process holds
// (a copy in a sandbox, with its own process numbers) is never taken over,
// by the program nor by the uninstallers; once free, one this account may not
// remove names the account that owns it; then the next start takes it over.
TEST_F(sortie, un_verrou_tenu_par_un_processus_invisible_n_est_jamais_repris)
{
    {
        poste a(*this, "Poste A", false);
        ASSERT_TRUE(a.attend("prêt")) << a.écrit().toStdString();
        a.tue();
    }
    const QString fichier = chemin("trovane.verrou");
    const QByteArray verrou = lit("trovane.verrou");
    QProcess bac_à_sable;  // flock holds the lock itself, and ends with its input
    bac_à_sable.start("flock", {"--close", fichier, "sh", "-c", "echo pris; cat"});
    ASSERT_TRUE(bac_à_sable.waitForReadyRead(60000));
    poste b(*this, "Poste B", false);
    EXPECT_EQ(b.quitte(false), 0);
    EXPECT_TRUE(b.écrit().startsWith(déjà_ouvert)) << b.écrit().toStdString();
    boîtes_désinstallation boîtes_d;
    lanceur_muet lanceur;
    quastel::Form_Load(dossier.path(), boîtes_d);
    delvorn::Command1_Click({dossier.path(), boîtes_d, lanceur});
    EXPECT_EQ(boîtes_d.textes.filter("Trovane est ouvert sur ce dossier (").size(), 2)
        << boîtes_d.textes.join("\n").toStdString();
    EXPECT_EQ(lit("trovane.verrou"), verrou);
    bac_à_sable.kill();
    bac_à_sable.closeWriteChannel();
    bac_à_sable.waitForFinished();

    // Qt's own takeover fails first where this account may not remove the
    // lock; here because its guard file cannot be made.
    QDir().mkpath(fichier + ".rmlock");
    {
        pannes_fichiers pannes;
        pannes.fait_échouer(appel_fichier::efface, 1, EACCES);
        const QString refus = désinstallation::refus_dossier(dossier.path());
        EXPECT_TRUE(refus.contains(QStringLiteral(
            "mais il a été laissé par un Trovane arrêté sans être fermé et ne peut pas être supprimé (accès refusé) : "
            "il appartient au compte « %1 ». Si aucun Trovane n'est ouvert sur ce dossier, demandez au compte « %1 » "
            "(ou à un administrateur de l'ordinateur) de supprimer ce fichier").arg(QFileInfo(fichier).owner())))
            << refus.toStdString();
    }
    QDir().rmdir(fichier + ".rmlock");
    poste c(*this, "Poste C", false);
    ASSERT_TRUE(c.attend("prêt")) << c.écrit().toStdString();
    EXPECT_FALSE(c.écrit().contains("boîte:")) << c.écrit().toStdString();
    EXPECT_EQ(c.quitte(), 0);
}

// A Trovane started while an uninstaller's question is open stops it: the
// answer removes nothing, and the uninstaller says why.
TEST_F(sortie, un_trovane_démarré_pendant_la_question_arrête_les_désinstallateurs)
{
    lanceur_muet lanceur;
    écrit("evolstat.dat", "historique");
    for (int cas = 0; cas < 3; ++cas) {
        SCOPED_TRACE(cas);
        std::unique_ptr<poste> a;
        boîtes_désinstallation b;
        b.pendant = [&] {
            a = std::make_unique<poste>(*this, "Poste A", false);
            ASSERT_TRUE(a->attend("prêt")) << a->écrit().toStdString();
        };
        if (cas == 0)
            quastel::Form_Load(dossier.path(), b);
        else
            (cas == 1 ? delvorn::Command1_Click : delvorn::Command3_Click)({dossier.path(), b, lanceur});
        ASSERT_EQ(b.textes.size(), 2) << b.textes.join("\n").toStdString();
        EXPECT_TRUE(b.textes[1].startsWith("Trovane est ouvert sur ce dossier (")) << b.textes[1].toStdString();
        for (const char* f : {"archives/trovane.sel", "repère/trovane.sel", "evolstat.dat", "Aide"})
            EXPECT_TRUE(QFileInfo::exists(chemin(f))) << f;
        EXPECT_EQ(a->quitte(), 0);
    }
}

// Another running copy's data file, chosen in this run's File menu:
// "Sauvegarder sous" writes nothing over it, "Ouvrir" opens it read-only on
// "Oui" only, and Archiver then gives that copy as its reason.
TEST_F(sortie, le_fichier_d_un_dossier_tenu_par_un_autre_trovane_ne_s_ouvre_qu_en_lecture_seule)
{
    poste a(*this, "Poste A", false);
    ASSERT_TRUE(a.attend("prêt")) << a.écrit().toStdString();
    const QString de_a = chemin("trovane.sel");
    const QByteArray écrit_par_a = lit("trovane.sel");
    const QString tenu = "Trovane est déjà ouvert sur le dossier " + QDir::toNativeSeparators(dossier.path());
    QTemporaryDir autre;
    fixe_dossier_programme(autre.path());
    const QString à_moi = QDir(autre.path()).filePath("trovane.sel");
    ASSERT_TRUE(enregistrer_fichier(à_moi, false));
    QDir().mkpath(QDir(autre.path()).filePath("Aide"));
    enregistre_toutes_les_fenêtres();
    QPointer<F_vesk> f = &démarre_trovane();
    const std::pair<const char*, int> gestes[] = {
        {"enregistrer_sous", rép_non}, {"ouvrir_la_base", rép_non}, {"ouvrir_la_base", rép_oui}};
    for (const auto& [menu, réponse] : gestes) {
        boîtes.messages.clear();
        boîtes.fichiers = {de_a};
        boîtes.réponses = {réponse};
        f->menu(menu)->trigger();
        ASSERT_FALSE(boîtes.messages.empty()) << menu;
        EXPECT_TRUE(boîtes.messages[0].texte.contains(tenu)) << boîtes.messages[0].texte.toStdString();
        EXPECT_EQ(fichier_courant, réponse == rép_oui ? de_a : à_moi);
        EXPECT_EQ(sans_enregistrement, réponse == rép_oui);
        EXPECT_EQ(lit("trovane.sel"), écrit_par_a);
    }
    EXPECT_EQ(données.entête, "Poste A");
    boîtes.messages.clear();
    EXPECT_EQ(archive_période({}), fin_archivage::abandonné);
    EXPECT_EQ(boîtes.textes(), QStringList{"L'archivage est impossible (un autre Trovane est ouvert sur ce dossier, "
                                           "et celui-ci est en lecture seule) : aucun fichier d'archive ne pourrait "
                                           "être enregistré."});
    f->close();
    EXPECT_EQ(a.quitte(), 0);
    EXPECT_TRUE(lit("trovane.sel").contains("Poste A"));
}
