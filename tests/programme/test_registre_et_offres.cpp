// The member register and the propositions editor used together, from the
// main window, with the windows really taking turns as the active one: what
// is typed, pasted or picked with the mouse in one window is validated by
// that window, never taken for a change of the other, and never dropped on
// the way.
#include "registre_et_offres.h"

#include <QComboBox>
#include <QListWidget>
#include <functional>

namespace {

// One edit of the register, and how to see that it reached member 1.
struct saisie {
    const char* nom;
    std::function<void(f_adhérents&)> fait;
    std::function<bool(const adhérent&)> arrivée;
};

const saisie saisies[] = {
    {"Adresse courrier",
     [](f_adhérents& r) {
         r.ctt_rue->clear();
         tape(r.ctt_rue, "3 rue Neuve");
     },
     [](const adhérent& m) { return m.rue.trimmed() == "3 rue Neuve"; }},
    {"Tel 1",
     [](f_adhérents& r) {
         r.ctt_tel1->clear();
         tape(r.ctt_tel1, "02 98 00 11 22");
     },
     [](const adhérent& m) { return m.tel1.trimmed() == "02 98 00 11 22"; }},
    {"Date d'adhésion",
     [](f_adhérents& r) {
         r.ctt_date_adh->clear();
         tape(r.ctt_date_adh, "01.02.2021");
     },
     [](const adhérent& m) { return m.date_adhésion == date_depuis(QDate(2021, 2, 1)); }},
    {"Sexe",
     [](f_adhérents& r) {
         entre_dans(r.cb_sexe);
         r.cb_sexe->setCurrentIndex(r.cb_sexe->currentIndex() == 0 ? 1 : 0);
     },
     [](const adhérent& m) { return m.sexe == 0 || m.sexe == 1; }},
};

}  // namespace

TEST_F(registre_et_offres, le_registre_valide_avant_d_ouvrir_les_offres)
{
    for (const saisie& s : saisies) {
        SCOPED_TRACE(s.nom);
        boîtes.messages.clear();
        f_adhérents* r = ouvre_registre();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->numéro_affiché(), 1);
        const proposition offre = p(1);
        s.fait(*r);
        const int sexe_choisi = r->cb_sexe->currentIndex();
        ASSERT_TRUE(r->bt_valider->isEnabled());

        clique(r->bt_offres_demandes);
        f_base* b = éditeur();
        ASSERT_TRUE(b);
        EXPECT_TRUE(active(b));
        EXPECT_FALSE(r->isVisible());
        // The register validated its own change, as choosing another member does.
        EXPECT_TRUE(s.arrivée(a(1)));
        EXPECT_EQ(a(1).sexe, sexe_choisi);
        EXPECT_TRUE(s.arrivée(relu().table_adhérents[1]));
        // The editor took nothing for a change of its own.
        EXPECT_FALSE(boîtes.textes().contains("Il n'y a rien de nouveau à valider")) << boîtes.textes().join(" | ").toStdString();
        EXPECT_EQ(b->proposition_éditée(), 1);
        EXPECT_FALSE(b->bt_modifier->isEnabled());
        EXPECT_EQ(p(1), offre);

        // Back in the register: choosing another member keeps member 1 as stored.
        clique(b->bt_ajout_suppr_adh);
        ASSERT_TRUE(active(r));
        const adhérent validé = a(1);
        r->Liste_adhérents->setCurrentIndex(2);
        Q_EMIT r->Liste_adhérents->activated(2);
        EXPECT_EQ(a(1), validé);
        EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();

        ASSERT_TRUE(décharge_fenêtre("f_adhérents"));
        ASSERT_TRUE(décharge_fenêtre("f_base"));
        laisse_passer();
        adhérent_courant = 1;
    }
}

TEST_F(registre_et_offres, une_proposition_intacte_n_est_jamais_revalidée)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    clique(r->bt_offres_demandes);
    f_base* b = éditeur();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->proposition_éditée(), 1);
    const proposition offre = p(1);
    ASSERT_EQ(jour_de(offre.date), cinq_mai);

    // One keystroke in the register, then back to the offers.
    clique(b->bt_ajout_suppr_adh);
    ASSERT_TRUE(active(r));
    tape(r->ctt_tel1, "9");
    clique(r->bt_offres_demandes);
    ASSERT_TRUE(active(b));
    EXPECT_EQ(p(1), offre);
    EXPECT_EQ(jour_de(relu().table_propositions[1].date), cinq_mai);
    EXPECT_TRUE(a(1).tel1.trimmed().endsWith('9'));

    // The same from the main window's buttons: the register left with a
    // change pending (deactivation keeps it), then the editor opened from
    // the offers mode.
    clique(b->bt_ajout_suppr_adh);
    tape(r->ctt_tel2, "7");
    ASSERT_EQ(ouvre_éditeur(), b);
    ASSERT_TRUE(active(b));
    EXPECT_EQ(p(1), offre);
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    // The register kept its own change and validates it when it leaves the member.
    EXPECT_TRUE(r->bt_valider->isEnabled());
    EXPECT_FALSE(a(1).tel2.trimmed().endsWith('7'));
    r->Liste_adhérents->setCurrentIndex(3);
    Q_EMIT r->Liste_adhérents->activated(3);
    EXPECT_TRUE(a(1).tel2.trimmed().endsWith('7'));
    EXPECT_EQ(p(1), offre);
}

TEST_F(registre_et_offres, la_saisie_de_l_éditeur_reste_la_sienne)
{
    // The register shows member 1; the editor, opened from the offers mode,
    // gets its description typed in.
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->numéro_affiché(), 1);
    const adhérent premier = a(1);
    f_base* b = ouvre_éditeur();
    ASSERT_TRUE(b);
    ASSERT_TRUE(active(b));
    ASSERT_EQ(b->proposition_éditée(), 1);
    b->ctt_offre_demande->moveCursor(QTextCursor::End);
    tape(b->ctt_offre_demande, " bio");

    // Back in the register: choosing another member does not take the
    // editor's typing for a change of the member shown.
    montre_fenêtre("f_adhérents");
    laisse_passer();
    ASSERT_TRUE(active(r));
    r->Liste_adhérents->setCurrentIndex(1);
    Q_EMIT r->Liste_adhérents->activated(1);
    EXPECT_EQ(a(1), premier);
    EXPECT_NE(adhérent_courant, 1);
    EXPECT_EQ(p(1).désignation, "Cours de cuisine");

    // Back in the editor, its own change is validated into the proposition
    // it was typed on, then the member chosen in the register is shown.
    montre_fenêtre("f_base");
    laisse_passer();
    ASSERT_TRUE(active(b));
    EXPECT_EQ(p(1).désignation, "Cours de cuisine bio");
    EXPECT_EQ(p(1).num_adh, 1);
    EXPECT_EQ(jour_de(p(1).date), QDate(2026, 3, 14));
    EXPECT_EQ(b->num_adhérent->text(), QString::number(adhérent_courant));
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
}

TEST_F(registre_et_offres, une_validation_refusée_garde_la_saisie_et_dit_pourquoi)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_crédits->setEnabled(true);
    r->ctt_crédits->clear();
    tape(r->ctt_crédits, "70000");
    const adhérent avant = a(1);

    // Another window opened from the register: refused, the register stays.
    clique(r->bt_offres_demandes);
    EXPECT_EQ(boîtes.textes().last(), "Le nombre de crédits doit être compris entre -32768 et 32767.");
    EXPECT_TRUE(r->isVisible());
    f_base* b = éditeur();
    EXPECT_TRUE(!b || !b->isVisible());
    EXPECT_EQ(r->ctt_crédits->text(), "70000");
    EXPECT_TRUE(r->bt_valider->isEnabled());
    EXPECT_EQ(a(1).crédits, avant.crédits);

    // The main window closing: the register asks, its validation is
    // refused again, and neither it nor the program goes.
    boîtes.réponses.push_back(rép_oui);
    EXPECT_FALSE(f->close());
    laisse_passer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(registre(), r);
    EXPECT_EQ(r->ctt_crédits->text(), "70000");
    EXPECT_EQ(boîtes.textes().last(), "Le nombre de crédits doit être compris entre -32768 et 32767.");

    // Corrected, the change goes through and the editor opens.
    r->ctt_crédits->setText("7");
    clique(r->bt_offres_demandes);
    EXPECT_EQ(a(1).crédits, 7);
    ASSERT_TRUE(éditeur());
    EXPECT_TRUE(active(éditeur()));
}

TEST_F(registre_et_offres, les_étiquettes_s_ouvrent_même_quand_le_nouveau_est_refusé)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->bt_nouvelle_Click();
    ASSERT_TRUE(r->mode_nouveau());
    // No identifier yet: the validation is refused, with its reason.
    r->bt_imprimer_Click();
    laisse_passer();
    EXPECT_EQ(boîtes.textes(), QStringList{"Vous n'avez pas indiqué de prénom "});
    fenêtre_programme* étiquettes = fenêtre_chargée("f_impression");
    ASSERT_TRUE(étiquettes);
    EXPECT_TRUE(étiquettes->feuille().isVisible());
    // The new member stays pending in the register.
    EXPECT_TRUE(r->mode_nouveau());
    EXPECT_EQ(données.nombre_adhérents, 40);

    // Completed, it is validated before the labels window shows again.
    r->ctt_prénom->setText("Zoé");
    r->bt_imprimer_Click();
    laisse_passer();
    EXPECT_FALSE(r->mode_nouveau());
    EXPECT_EQ(données.nombre_adhérents, 41);
    EXPECT_EQ(relu().nombre_adhérents, 41);
}

TEST_F(registre_et_offres, une_saisie_à_la_souris_attend_sa_validation)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->numéro_affiché(), 1);
    ASSERT_FALSE(r->bt_valider->isEnabled());

    // A civility picked from its list, a street pasted: no key pressed.
    const int civilité = a(1).civilité == 3 ? 4 : 3;
    choisit_à_la_souris(r->cb_civilité, civilité);
    ASSERT_EQ(r->cb_civilité->currentIndex(), civilité);
    EXPECT_TRUE(r->bt_valider->isEnabled());
    r->ctt_rue->selectAll();
    colle_par_le_menu(r->ctt_rue, QStringLiteral("12 chemin des Écoliers"));
    ASSERT_EQ(r->ctt_rue->text(), "12 chemin des Écoliers");

    // Another member chosen: both are validated first, without a question.
    const int autre = r->Liste_adhérents->itemData(2).toInt();
    r->Liste_adhérents->setCurrentIndex(2);
    Q_EMIT r->Liste_adhérents->activated(2);
    EXPECT_EQ(r->numéro_affiché(), autre);
    EXPECT_EQ(a(1).civilité, civilité);
    EXPECT_EQ(a(1).rue.trimmed(), "12 chemin des Écoliers");
    EXPECT_EQ(relu().table_adhérents[1].rue.trimmed(), "12 chemin des Écoliers");
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();

    // Closing with a pasted e-mail asks about it, and Yes stores it.
    colle_par_le_menu(r->ctt_e_mail, QStringLiteral("coller@exemple.fr"));
    boîtes.réponses.push_back(rép_oui);
    ASSERT_TRUE(décharge_fenêtre("f_adhérents"));
    laisse_passer();
    EXPECT_EQ(boîtes.textes(), QStringList{" Voulez-vous valider la modification? "});
    EXPECT_TRUE(a(autre).e_mail.trimmed().endsWith("coller@exemple.fr"));

    // The editor: a description pasted, then another member chosen.
    boîtes.messages.clear();
    adhérent_courant = 1;
    f_base* b = ouvre_éditeur();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->proposition_éditée(), 1);
    b->ctt_offre_demande->moveCursor(QTextCursor::End);
    colle_par_le_menu(b->ctt_offre_demande, QStringLiteral(" bio"));
    ASSERT_EQ(b->ctt_offre_demande->toPlainText(), "Cours de cuisine bio");
    EXPECT_TRUE(b->bt_modifier->isEnabled());
    b->Liste_adhérents->setCurrentIndex(b->Liste_adhérents->findData(autre));
    EXPECT_EQ(adhérent_courant, autre);
    EXPECT_EQ(p(1).désignation, "Cours de cuisine bio");
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
}

// Proposition 1 changed in the propositions editor, then two sections (or
// two sub-sections) swapped in the classification editor: the change is
// validated first, under the code it was typed for; the swap then files the
// proposition under its new code, and the editor shows it again from the
// tables, so that what is typed next is validated under the new code too.
TEST_F(registre_et_offres, une_permutation_de_rubriques_valide_d_abord_l_éditeur)
{
    // The change the editor holds: typed, pasted, or a genre picked with the mouse.
    const auto tapée = [](f_base* b) { tape(b->ctt_offre_demande, " maison"); };
    const auto collée = [](f_base* b) { colle_par_le_menu(b->ctt_offre_demande, QStringLiteral(" maison")); };
    const auto à_la_souris = [](f_base* b) { choisit_à_la_souris(b->cb_genre, b->cb_genre->currentIndex() == 1 ? 2 : 1); };
    struct permutation {
        const char* nom;
        int avant, après;  // proposition 1's code
        QListWidget* f_rubriques::*liste;
        QPushButton* f_rubriques::*bouton;
        int rubrique;  // the section whose sub-sections are swapped, or 0
        std::function<void(f_base*)> édite;
        QString texte;  // the description the change leaves
    };
    const permutation permutations[] = {
        {"rubriques, texte tapé", 101, 201, &f_rubriques::cb_rub1, &f_rubriques::bt_permuter_rubriques, 0, tapée,
         "Cours de cuisine maison"},
        {"rubriques, genre à la souris", 101, 201, &f_rubriques::cb_rub1, &f_rubriques::bt_permuter_rubriques, 0,
         à_la_souris, "Cours de cuisine"},
        {"sous-rubriques, texte collé", 112, 122, &f_rubriques::cb_rub2, &f_rubriques::bt_permuter_sous_rubriques, 1,
         collée, "Cours de cuisine maison"},
    };
    for (const permutation& x : permutations) {
        SCOPED_TRACE(x.nom);
        adhérent_courant = 1;
        p(1).code_rubrique = static_cast<int16>(x.avant);
        f_base* b = ouvre_éditeur();
        ASSERT_TRUE(b);
        ASSERT_EQ(b->proposition_éditée(), 1);
        ASSERT_EQ(b->ctt_code_rubrique->text(), QString::number(x.avant));
        b->ctt_offre_demande->moveCursor(QTextCursor::End);
        const int genre = p(1).genre;
        x.édite(b);
        const int genre_choisi = b->cb_genre->currentIndex();
        ASSERT_TRUE(b->modification_en_attente());

        f->activateWindow();
        laisse_passer();
        f->op(2)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        auto* r = dynamic_cast<f_rubriques*>(fenêtre_chargée("f_rubriques"));
        ASSERT_TRUE(r);
        if (x.rubrique)
            r->cb_rub1->setCurrentRow(x.rubrique - 1);
        QListWidget* liste = r->*(x.liste);
        ASSERT_GE(liste->count(), 2);
        liste->clearSelection();
        liste->item(0)->setSelected(true);
        liste->item(1)->setSelected(true);
        clique(r->*(x.bouton));

        EXPECT_EQ(p(1).code_rubrique, x.après);
        EXPECT_EQ(p(1).désignation, x.texte);
        EXPECT_EQ(p(1).genre, genre_choisi);
        if (!x.rubrique)  // a section swap is saved at once
            EXPECT_EQ(relu().table_propositions[1].code_rubrique, x.après);

        // Back in the editor, the proposition as the tables now hold it;
        // typed on, it stays under its new code.
        b->activateWindow();
        laisse_passer();
        EXPECT_FALSE(b->modification_en_attente());
        EXPECT_EQ(b->ctt_code_rubrique->text(), QString::number(x.après));
        EXPECT_EQ(b->cb_rub1->currentText(), données.noms_rubriques[x.après / 100 * 10]);
        EXPECT_EQ(b->ctt_offre_demande->toPlainText(), x.texte);
        b->ctt_offre_demande->moveCursor(QTextCursor::End);
        tape(b->ctt_offre_demande, " bio");
        clique(b->bt_modifier);
        EXPECT_EQ(p(1).code_rubrique, x.après);
        EXPECT_EQ(p(1).désignation, x.texte + " bio");
        EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();

        // Both editors closed: the file holds the proposition where it now stands.
        ASSERT_TRUE(décharge_fenêtre("f_rubriques"));
        ASSERT_TRUE(décharge_fenêtre("f_base"));
        laisse_passer();
        const proposition disque = relu().table_propositions[1];
        EXPECT_EQ(disque.code_rubrique, x.après);
        EXPECT_EQ(disque.désignation, x.texte + " bio");
        EXPECT_EQ(disque.genre, genre_choisi);
        p(1).désignation = "Cours de cuisine";
        p(1).genre = static_cast<decltype(p(1).genre)>(genre);
    }
}
