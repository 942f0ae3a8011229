// Quitting the program, by each way the user or the desktop can: the
// program ends with status 0 and leaves its data file whole. Each run is a
// process of its own, started as the executable starts, so that what is torn
// down after the message loop (the windows, the general grid) is torn down
// for real.
#include "data/fichier_donnees.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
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
    void lance(QProcess& p, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    poste(sortie& essai, const QString& nom, bool lecture_seule_acceptée)
        : signal_(essai.chemin("quitte " + nom))
    {
        QFile::remove(signal_);
        essai.lance(p_, {"marque", nom, signal_, lecture_seule_acceptée ? "oui" : "non"});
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
        EXPECT_EQ(b.écrit().count("boîte:"), 1) << b.écrit().toStdString();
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
