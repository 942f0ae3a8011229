// What one window posted is never undone by figures another window showed
// before it, and a save that failed is never forgotten: each step read back
// from the data file and the balances file on disk.
#include "accounts/f_compta.h"
#include "data/soldes.h"
#include "main_window/menus_grille.h"
#include "members/fenetres_adherents.h"
#include "programme_ouvert.h"
#include "support/pannes_fichiers.h"
#include "support/soldes_sur_disque.h"
#include "ui_common/principale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>

namespace {

void laisse_passer()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void tape(QWidget* w, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &k);
    }
}

void clique(QPushButton* b)
{
    b->click();
    laisse_passer();
}

class comptes_et_enregistrements : public programme_ouvert {
protected:
    void SetUp() override
    {
        programme_ouvert::SetUp();
        poste_compta = true;
    }
    void TearDown() override
    {
        boîtes.réponses.assign(8, rép_non);
        programme_ouvert::TearDown();
        poste_compta = false;
    }
    // A work window opened from its mode of the main window.
    fenêtre_programme* ouvre(int mode, const char* nom)
    {
        f->activateWindow();
        laisse_passer();
        f->op(mode)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        return fenêtre_chargée(QString::fromUtf8(nom));
    }
    f_adhérents* ouvre_registre(int n)
    {
        adhérent_courant = static_cast<int16>(n);
        return dynamic_cast<f_adhérents*>(ouvre(1, "f_adhérents"));
    }
    // `débité` pays `crédité` so many units, recorded in the exchange window.
    f_compta* poste(int débité, int crédité, int unités)
    {
        return poste_dans(dynamic_cast<f_compta*>(ouvre(4, "f_compta")), débité, crédité, unités);
    }
    static f_compta* poste_dans(f_compta* c, int débité, int crédité, int unités)
    {
        if (!c)
            return nullptr;
        c->activateWindow();
        laisse_passer();
        choisit_dans(c->Liste_comptes, débité);
        choisit_dans(c->liste_comptes_à_créditer, crédité);
        if (c->bt_nouvelle->text() == QLatin1String("Nouvelle"))
            clique(c->bt_nouvelle);
        c->ctt_libellé->setText(QStringLiteral("Jardinage"));
        c->ctt_montant->setText(QString::number(unités));
        QTest::keyClick(c->ctt_montant, Qt::Key_Return);
        clique(c->bt_créditer_adh);
        return c;
    }
    données_sel relu() const
    {
        données_sel d;
        lit_données(lit("trovane.sel"), d);
        return d;
    }
    monnaie solde_du_fichier_des_soldes(int n) const
    {
        const std::map<int, monnaie> s = soldes_du_fichier(lit(nom_fichier_soldes("trovane.sel")));
        return s.count(n) ? s.at(n) : monnaie{};
    }
    static monnaie somme(const données_sel& d)
    {
        monnaie s;
        soldes_des_membres(d, s);
        return s;
    }
};

// Member 2's balance corrected by +31,25 in the register, not yet
// validated, while the exchange window makes him pay 100: "Valider" carries
// the correction over to the balance the exchange left and says so; the
// exchange window, activated again, shows that balance.
TEST_F(comptes_et_enregistrements, une_correction_validée_après_un_échange_ne_le_défait_pas)
{
    f_adhérents* r = ouvre_registre(2);
    ASSERT_TRUE(r && r->numéro_affiché() == 2);
    const données_sel départ = relu();
    const monnaie avant = départ.table_adhérents[2].der_solde, correction = monnaie::depuis_brut(312500);
    boîtes.réponses = {rép_oui};
    clique(r->bt_modifier_solde);
    r->ctt_solde->clear();
    tape(r->ctt_solde, texte_affiché(avant + correction));

    f_compta* c = poste(2, 5, 100);
    ASSERT_TRUE(c);
    const monnaie posté = avant - monnaie::unités(100);
    EXPECT_EQ(c->lbl_der_solde->text(), texte_affiché(posté));

    r->activateWindow();
    laisse_passer();
    EXPECT_EQ(r->ctt_solde->text(), texte_affiché(avant + correction));  // what he typed stays
    boîtes.messages.clear();
    clique(r->bt_valider);
    EXPECT_TRUE(boîtes.textes().join('|').startsWith("Le solde est passé de " + texte_affiché(avant) + " à " +
                                                     texte_affiché(posté)))
        << boîtes.textes().join('|').toStdString();
    const données_sel d = relu();
    EXPECT_EQ(d.table_adhérents[2].der_solde, posté + correction);
    EXPECT_EQ(d.table_adhérents[2].débits, départ.table_adhérents[2].débits + 1);
    EXPECT_EQ(solde_du_fichier_des_soldes(2), posté + correction);
    EXPECT_EQ(somme(d), somme(départ) + correction);  // the books move by the correction alone

    c->activateWindow();
    laisse_passer();
    EXPECT_EQ(c->lbl_der_solde->text(), texte_affiché(posté + correction));
}

// The coded members grid drawn, then an exchange posted: converting that
// grid is refused, saying it is no longer current, and leaves the exchange
// in the tables and on disk; drawn again, it converts without a line.
TEST_F(comptes_et_enregistrements, une_grille_des_adhérents_d_avant_un_échange_ne_le_défait_pas)
{
    f_compta* const c = dynamic_cast<f_compta*>(ouvre(4, "f_compta"));
    ASSERT_TRUE(c);
    f->activateWindow();
    f->op(1)->click();
    m_adh_Click(17);  // "Coder la grille"
    ASSERT_EQ(gg().forme(), forme_grille::codée);
    poste_dans(c, 1, 3, 100);
    clique(c->bt_quitter);
    const données_sel posté = relu();
    f->activateWindow();
    laisse_passer();

    boîtes.messages.clear();
    boîtes.réponses = {rép_ok, rép_ok, rép_ok};
    récupérer_Click();
    EXPECT_TRUE(boîtes.textes().join('|').contains("ses soldes ne sont plus à jour"))
        << boîtes.textes().join('|').toStdString();
    f->enregistrer_click();
    const données_sel d = relu();
    EXPECT_EQ(d.nombre_lignes_compte, posté.nombre_lignes_compte);
    for (const int n : {1, 3})
        EXPECT_EQ(d.table_adhérents[n], posté.table_adhérents[n]) << n;
    EXPECT_EQ(solde_du_fichier_des_soldes(1), posté.table_adhérents[1].der_solde);

    f->op(1)->click();
    m_adh_Click(17);
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok, rép_ok, rép_ok};
    récupérer_Click();
    EXPECT_FALSE(boîtes.textes().join('|').contains("plus à jour"));
    f->enregistrer_click();
    EXPECT_EQ(relu().nombre_lignes_compte, posté.nombre_lignes_compte);
    EXPECT_EQ(relu().table_adhérents[1].der_solde, posté.table_adhérents[1].der_solde);
}

// A new member validated on a full disk, "Annuler" to the failure: closing
// the register, then quitting, ask about it; "Oui" at the exit writes him.
// Then the start-up copy restored: the exit asks before dropping it.
TEST_F(comptes_et_enregistrements, un_enregistrement_échoué_est_demandé_en_fermant_et_en_quittant)
{
    f_adhérents* r = ouvre_registre(1);
    ASSERT_TRUE(r);
    clique(r->bt_nouvelle);
    tape(r->ctt_prénom, QStringLiteral("Zoé Nouvelle"));
    {
        pannes_fichiers disque_plein;
        disque_plein.fait_échouer(appel_fichier::écrit, 1, ENOSPC);
        boîtes.messages.clear();
        boîtes.réponses = {rép_annuler};
        clique(r->bt_valider);
        EXPECT_TRUE(boîtes.textes().join('|').contains("Le disque est plein")) << boîtes.textes().join('|').toStdString();
    }
    const auto écrite = [this] {
        données_sel d = relu();
        bool trouvée = false;
        pour_chaque_adhérent(d, [&](int, adhérent& a) { trouvée = trouvée || a.identifiant.trimmed() == "Zoé Nouvelle"; });
        return trouvée;
    };
    EXPECT_FALSE(écrite());

    boîtes.messages.clear();
    boîtes.réponses = {rép_annuler};
    clique(r->bt_quitter);
    ASSERT_TRUE(fenêtre_chargée("f_adhérents"));
    EXPECT_TRUE(boîtes.textes().join('|').contains("a échoué")) << boîtes.textes().join('|').toStdString();
    boîtes.réponses = {rép_non};
    clique(r->bt_quitter);
    EXPECT_FALSE(fenêtre_chargée("f_adhérents"));
    EXPECT_FALSE(écrite());

    boîtes.messages.clear();
    boîtes.réponses = {rép_annuler};
    f->bt_annuler->click();
    laisse_passer();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_TRUE(boîtes.textes().join('|').contains("Le dernier enregistrement dans le fichier"))
        << boîtes.textes().join('|').toStdString();
    boîtes.réponses = {rép_oui};
    f->enregistrer_click();
    EXPECT_TRUE(écrite());

    // The start-up copy brought back reaches the file only when saved.
    boîtes.messages.clear();
    f->restaure_Click();
    laisse_passer();
    EXPECT_TRUE(écrite());
    boîtes.réponses = {rép_annuler};
    f->bt_annuler->click();
    laisse_passer();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_TRUE(boîtes.textes().join('|').contains("restauré")) << boîtes.textes().join('|').toStdString();
    boîtes.réponses = {rép_oui};
    f->bt_annuler->click();
    laisse_passer();
    EXPECT_FALSE(écrite());
    données_sel au_départ;
    lit_données(original, au_départ);
    EXPECT_EQ(relu().nombre_adhérents, au_départ.nombre_adhérents);
}

}  // namespace
