// A walk through the whole program as a volunteer would take it: the main
// window on an association's file, each mode, each action button, each work
// window opened and closed again.
#include "accounts/f_compta.h"
#include "data/dossiers.h"
#include "programme_ouvert.h"
#include "data/fichier_donnees.h"
#include "main_window/f_vesk.h"
#include "main_window/menus_grille.h"
#include "programme.h"
#include "support/dossier_test.h"
#include "support/jeu_essai.h"
#include "ui_common/principale.h"
#include "ui_common/vues_tables.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using parcours = programme_ouvert;

}  // namespace

TEST_F(parcours, chaque_bouton_de_chaque_mode_ouvre_sa_fenêtre)
{
    const QString sortie = QDir(QCoreApplication::applicationDirPath()).filePath("captures");
    QDir().mkpath(sortie);
    struct étape {
        int mode;
        QPushButton* F_vesk::*bouton;
        const char* fenêtre;
    };
    const étape étapes[] = {
        {1, &F_vesk::Bt_appel_feuilles, "f_adhérents"}, {1, &F_vesk::bt_imprimer, "f_impression"},
        {1, &F_vesk::bt_imprim_2, "f_relevés_comptes"}, {0, &F_vesk::Bt_appel_feuilles, "f_base"},
        {0, &F_vesk::bt_imprimer, "f_relevés_comptes"}, {2, &F_vesk::Bt_appel_feuilles, "f_rubriques"},
        {4, &F_vesk::Bt_appel_feuilles, "f_compta"},    {4, &F_vesk::bt_imprimer, "f_états_comptes"},
        {0, &F_vesk::bt_imprim_2, "F_catalogue"},
    };
    for (const étape& é : étapes) {
        const QString nom = QString::fromUtf8(é.fenêtre);
        SCOPED_TRACE(nom.toStdString());
        f->op(é.mode)->click();
        QPushButton* b = f->*é.bouton;
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled());
        // Visible is not enough: a click on its middle must reach it.
        ASSERT_EQ(f->childAt(b->mapTo(f, b->rect().center())), b);
        b->click();
        QApplication::processEvents();
        fenêtre_programme* w = fenêtre_chargée(nom);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->feuille().isVisible());
        const QImage image = w->feuille().grab().toImage();
        EXPECT_GT(image.width(), 300);
        image.save(QDir(sortie).filePath(QStringLiteral("parcours_%1.png").arg(nom)));
        EXPECT_TRUE(décharge_fenêtre(nom));
        QApplication::processEvents();
    }
    // The statistics mode opens its window by itself.
    f->op(5)->click();
    QApplication::processEvents();
    ASSERT_NE(fenêtre_chargée("f_statistiques"), nullptr);
    EXPECT_TRUE(décharge_fenêtre("f_statistiques"));
}

TEST_F(parcours, consulter_sans_rien_changer_ne_change_pas_le_fichier)
{
    for (int mode : {0, 1, 2, 4})
        f->op(mode)->click();
    // The editors open on the file and close again without a change.
    for (const char* nom : {"f_adhérents", "f_base", "f_rubriques"}) {
        montre_fenêtre(QString::fromUtf8(nom));
        QApplication::processEvents();
        EXPECT_TRUE(décharge_fenêtre(QString::fromUtf8(nom)));
    }
    f->close();
    QApplication::processEvents();
    données = données_sel{};
    ASSERT_TRUE(ouvrir_fichier(chemin("trovane.sel")));
    données.mode_grille.clear();  // the mode last shown is kept in the file, as it should
    enregistrer_fichier(chemin("relu.sel"), false);
    const QList<QByteArray> avant = original.split('\n'), après = lit("relu.sel").split('\n');
    for (qsizetype i = 0; i < std::min(avant.size(), après.size()); ++i)
        if (avant[i] != après[i]) {
            ADD_FAILURE() << "ligne " << i + 1 << " : " << avant[i].toStdString() << " devenu " << après[i].toStdString();
            break;
        }
    EXPECT_EQ(avant.size(), après.size());
}

TEST(premier_démarrage, accueil_avec_l_image_et_les_boutons_actifs)
{
    QTemporaryDir dossier;
    fixe_dossier_programme(dossier.path());
    dialogues_scriptés boîtes;
    installe_dialogues(&boîtes);
    enregistre_toutes_les_fenêtres();
    données = données_sel{};
    QPointer<F_vesk> f = &démarre_trovane();
    EXPECT_EQ(boîtes.textes(), QStringList{"Voulez-vous consulter l'aide [Commencer avec Trovane] maintenant ?"});
    f->op(1)->click();
    QApplication::processEvents();
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    EXPECT_TRUE(f->Bt_appel_feuilles->isEnabled());
    const QString sortie = QDir(QCoreApplication::applicationDirPath()).filePath("captures");
    QDir().mkpath(sortie);
    f->grab().save(QDir(sortie).filePath("accueil.png"));
    f->close();
    QApplication::processEvents();
    installe_dialogues(nullptr);
    fixe_dossier_programme({});
}

// After a damaged start, members imported from a text file and converted live
// in memory only: opening and closing the exchange window (which writes its
// restore point) saves nothing of them, and neither another file opened nor
// the exit drops them without a question that says what each answer does.
TEST_F(parcours, un_import_non_enregistré_n_est_jamais_perdu_sans_question)
{
    f->close();
    QApplication::processEvents();
    const QByteArray abîmé = original.left(original.size() / 2);
    écrit("trovane.sel", abîmé);
    écrit("autre.sel", original);
    données = données_sel{};
    f = &démarre_trovane();
    ASSERT_TRUE(fichier_courant.isEmpty());

    QStringList titres, ligne;
    for (int c = 1; c < col_adhérents::nombre; ++c) {
        titres << QStringLiteral("c%1").arg(c);
        ligne << QString();
    }
    ligne[col_adhérents::numéro - 1] = "7";
    ligne[col_adhérents::identifiant - 1] = "Nouvelle7";
    écrit("membres.txt", (titres.join('\t') + "\r\n" + ligne.join('\t') + "\r\n").toLatin1());
    f->op(1)->click();
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok, rép_oui, rép_oui, rép_ok, rép_ok, rép_ok};
    boîtes.fichiers = {chemin("membres.txt")};
    options_Click(*f);  // the menu opened
    f->menu("ouvrir_ascii")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(données.table_adhérents[7].identifiant.trimmed(), "Nouvelle7");

    f->op(4)->click();
    f->Bt_appel_feuilles->click();
    QApplication::processEvents();
    auto* échanges = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
    ASSERT_NE(échanges, nullptr);
    // Its restore of the start-up copy, which this damaged start has not,
    // is refused before anything is asked.
    boîtes.messages.clear();
    échanges->restaure_départ_Click();
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("Il n'est pas restauré"));
    EXPECT_EQ(données.table_adhérents[7].identifiant.trimmed(), "Nouvelle7");
    EXPECT_TRUE(décharge_fenêtre("f_compta"));
    QApplication::processEvents();
    const QByteArray repère = lit("repère/trovane.sel");
    EXPECT_TRUE(repère.contains("Nouvelle7"));

    // Another file: asked; Cancel loads nothing and writes nothing.
    boîtes.messages.clear();
    boîtes.fichiers = {chemin("autre.sel")};
    f->ouvrir_la_base_Click();
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("[Annuler] ne charge rien"));
    EXPECT_EQ(données.table_adhérents[7].identifiant.trimmed(), "Nouvelle7");
    EXPECT_EQ(lit("repère/trovane.sel"), repère);
    EXPECT_EQ(lit("trovane.sel"), abîmé);

    // The exit asks too; Cancel keeps the program open with the members.
    boîtes.messages.clear();
    EXPECT_FALSE(f->close());
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_TRUE(boîtes.messages[0].texte.contains("[Non] quitte sans les enregistrer"));
    EXPECT_TRUE(f->isVisible());
    // Yes, then the file dialog left: nothing is saved and nothing closes.
    boîtes.messages.clear();
    boîtes.réponses = {rép_oui};
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(lit("trovane.sel"), abîmé);
    // Yes and a name: saved there, named as the only file that holds the
    // work, then the program ends.
    boîtes.réponses = {rép_oui, rép_ok, rép_ok};
    boîtes.fichiers = {chemin("sauvé.sel")};
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(boîtes.textes().last().contains("« Récupérer un fichier de sauvegarde », puis le fichier"));
    EXPECT_TRUE(lit("sauvé.sel").contains("Nouvelle7"));
    EXPECT_EQ(lit("trovane.sel"), abîmé);
}
