// The register used while the program loads another data file, converts a
// table from the grid, posts or takes back an exchange, or finds its file
// rewritten by another program: what the register holds reaches the file
// it was typed for, and only that file, with the balances adding up there.
#include "registre_et_offres.h"

TEST_F(registre_et_offres, un_autre_fichier_ouvert_ne_reçoit_rien_du_premier)
{
    // File B: the same association, whose member 1 and first offer differ.
    données_sel b_données = relu();
    b_données.table_adhérents[1].identifiant = QStringLiteral("Bérénice");
    b_données.table_adhérents[1].e_mail = QStringLiteral("berenice@autre.fr");
    b_données.table_adhérents[1].rue = QStringLiteral("1 place du Marché");
    b_données.table_propositions[1].désignation = QStringLiteral("Tricot");
    écrit("autre.sel", écrit_données(b_données));
    const QByteArray fichier_b = lit("autre.sel");

    // A change pending in the register, another in the editor.
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_e_mail->selectAll();
    colle_par_le_menu(r->ctt_e_mail, QStringLiteral("premier@fichier.fr"));
    f_base* b = ouvre_éditeur();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->proposition_éditée(), 1);
    b->ctt_offre_demande->moveCursor(QTextCursor::End);
    colle_par_le_menu(b->ctt_offre_demande, QStringLiteral(" du premier"));
    ASSERT_TRUE(r->modification_en_attente());
    ASSERT_TRUE(b->modification_en_attente());

    // File > Ouvrir on B.
    f->activateWindow();
    laisse_passer();
    boîtes.fichiers = {chemin("autre.sel")};
    boîtes.réponses = {rép_oui};
    f->menu("ouvrir_la_base")->trigger();
    laisse_passer();
    EXPECT_EQ(fichier_courant, chemin("autre.sel"));
    EXPECT_EQ(boîtes.textes(), QStringList{" Voulez-vous valider la modification? "});
    // Both changes went into the file they were made on...
    const données_sel a_relu = relu();
    EXPECT_EQ(a_relu.table_adhérents[1].e_mail.trimmed(), "premier@fichier.fr");
    EXPECT_EQ(a_relu.table_propositions[1].désignation, "Cours de cuisine du premier");
    // ...the windows that held them are gone, and B has nothing of A.
    EXPECT_FALSE(registre());
    EXPECT_FALSE(éditeur());
    EXPECT_EQ(a(1), b_données.table_adhérents[1]);
    EXPECT_EQ(p(1), b_données.table_propositions[1]);
    EXPECT_EQ(lit("autre.sel"), fichier_b);

    // A refused validation stops the load: nothing changes.
    r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_crédits->setEnabled(true);
    r->ctt_crédits->setText(QStringLiteral("70000"));
    f->activateWindow();
    laisse_passer();
    boîtes.fichiers = {chemin("trovane.sel")};
    boîtes.réponses = {rép_oui};
    f->menu("ouvrir_la_base")->trigger();
    laisse_passer();
    EXPECT_EQ(boîtes.textes().last(), "Le nombre de crédits doit être compris entre -32768 et 32767.");
    EXPECT_EQ(fichier_courant, chemin("autre.sel"));
    EXPECT_EQ(registre(), r);
    EXPECT_EQ(r->ctt_crédits->text(), "70000");
    EXPECT_EQ(a(1), b_données.table_adhérents[1]);
}

TEST_F(registre_et_offres, chaque_chargement_fait_valider_puis_fermer_les_fenêtres)
{
    données_sel b_données = relu();
    b_données.table_adhérents[1].e_mail = QStringLiteral("berenice@autre.fr");
    std::swap(données, b_données);  // a copy this program wrote
    copie_à_retenir();
    ASSERT_TRUE(enregistrer_fichier(chemin("autre.sel"), true));
    std::swap(données, b_données);
    const QString e_mail_départ = a(1).e_mail.trimmed();
    struct chargement {
        const char* nom;
        std::function<void()> fait;
        QString e_mail_après;  // member 1's, in memory, after the load
    };
    const QString saisi = QStringLiteral("saisi@avant.fr");
    // The exchange window from the main window's accounts mode; it sets its
    // restore point as it opens.
    const auto échanges = [&] {
        f->op(4)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        auto* c = dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
        if (!c)
            throw std::runtime_error("the exchange window did not open");
        return c;
    };
    const chargement chargements[] = {
        {"Récupérer",
         [&] {
             boîtes.fichiers = {chemin("autre.sel")};
             boîtes.réponses.push_front(rép_ok);
             f->récup_Click();
         },
         QStringLiteral("berenice@autre.fr")},
        {"Restaurer", [&] { boîtes.réponses.push_back(rép_ok); f->restaure_Click(); }, e_mail_départ},
        {"Restaurer le fichier repère", [&] { boîtes.réponses.push_back(rép_ok); f->restaure_repere_Click(); },
         e_mail_départ},
        // The exchange window's own restorings send the other windows away too.
        {"Restaurer le fichier repère des échanges",
         [&] {
             f_compta* c = échanges();
             boîtes.réponses.push_back(rép_ok);
             c->rest_rep->trigger();
         },
         e_mail_départ},
        {"Ctrl+clic sur le point de repère",
         [&] {
             f_compta* c = échanges();
             boîtes.réponses.push_back(rép_ok);
             QTest::mouseClick(c->Command1, Qt::LeftButton, Qt::ControlModifier);
         },
         e_mail_départ},
        {"Restaurer le fichier du départ depuis les échanges",
         [&] {
             f_compta* c = échanges();
             boîtes.réponses.push_back(rép_ok);
             c->restaure_départ->trigger();
         },
         e_mail_départ},
        {"Extraire en remplaçant",
         [&] {
             fichier_à_extraire = chemin("autre.sel");
             boîtes.réponses.push_back(rép_ok);
             extrait_données({true, {}});
         },
         QStringLiteral("berenice@autre.fr")},
        // A merge keeps the members in memory: the change validated stays.
        {"Extraire en fusionnant",
         [&] {
             fichier_à_extraire = chemin("autre.sel");
             boîtes.réponses.push_back(rép_ok);
             extrait_données({false, {false, true, false, true}});
         },
         saisi},
        // So does the archiving, which only lightens them.
        {"Archiver",
         [&] {
             boîtes.fichiers = {chemin("archives/fin.sel")};
             archive_période({});
         },
         saisi},
    };
    for (const chargement& c : chargements) {
        SCOPED_TRACE(c.nom);
        boîtes.messages.clear();
        adhérent_courant = 1;
        f_adhérents* r = ouvre_registre();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->numéro_affiché(), 1);
        const bool changé = a(1).e_mail.trimmed() != saisi;
        r->ctt_e_mail->selectAll();
        colle_par_le_menu(r->ctt_e_mail, saisi);
        f->activateWindow();
        laisse_passer();
        boîtes.réponses = {rép_oui};  // to validating, asked first; then to the load's own question
        c.fait();
        laisse_passer();
        EXPECT_EQ(boîtes.textes().contains(" Voulez-vous valider la modification? "), changé);
        EXPECT_FALSE(registre());
        EXPECT_EQ(a(1).e_mail.trimmed(), c.e_mail_après);
        // The change went to the former file before anything was loaded.
        EXPECT_TRUE(lit("trovane.sel").contains(saisi.toLatin1()) || lit("repère/trovane.sel").contains(saisi.toLatin1()));
    }
}

TEST_F(registre_et_offres, la_grille_convertie_reste_celle_que_l_utilisateur_a_laissée)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    r->ctt_e_mail->selectAll();
    colle_par_le_menu(r->ctt_e_mail, QStringLiteral("saisi@registre.fr"));
    f->activateWindow();
    laisse_passer();
    // The members grid, coded, edited by hand before its conversion.
    f->op(1)->click();
    affiche_adhérents(gg(), false);
    int ligne = gg().FixedRows();
    while (ligne < gg().Rows() && gg().TextMatrix(ligne, col_adhérents::numéro) != "1")
        ++ligne;
    ASSERT_LT(ligne, gg().Rows());
    gg().setTextMatrix(ligne, col_adhérents::e_mail, QStringLiteral("grille@exemple.fr"));

    boîtes.réponses = {rép_ok, rép_ok, rép_oui};  // then the register's pending change validated
    récupérer_Click();  // "Convertir les données de la grille pour Trovane"
    laisse_passer();
    // The register's change went to the file first, the register went, and
    // its going did not put the tables back into the grid being converted.
    EXPECT_TRUE(lit("trovane.sel").contains("saisi@registre.fr"));
    EXPECT_FALSE(registre());
    EXPECT_EQ(a(1).e_mail.trimmed(), "grille@exemple.fr");
}

// Every account's balance added up: an exchange moves none of it.
monnaie somme_des_soldes(données_sel d)
{
    monnaie s;
    pour_chaque_adhérent(d, [&](int, adhérent& m) { s += m.der_solde; });
    for (const compte_asso& c : d.comptes_asso)
        s += c.solde;
    return s;
}

// A new member given the registration credit, then another window activated
// (the register saves as it is deactivated), then the register left by every
// way it can be left: the file on disk holds the credit's lines and balances
// exactly when the new member was kept, and the balances still add up.
TEST_F(registre_et_offres, le_crédit_d_un_nouvel_abandonné_quitte_aussi_le_fichier)
{
    // The exchange window opened anew from the main window's accounts mode:
    // it writes its restore point as it opens.
    const auto échanges = [this] {
        décharge_fenêtre("f_compta");
        f->op(4)->click();
        f->Bt_appel_feuilles->click();
        laisse_passer();
        return dynamic_cast<f_compta*>(fenêtre_chargée("f_compta"));
    };
    const auto quitte = [this] {
        f->bt_annuler->click();
        laisse_passer();
        ASSERT_FALSE(f && f->isVisible());
        f = &démarre_trovane();
    };
    écrit("autre.sel", lit("trovane.sel"));
    struct sortie {
        const char* nom;
        std::function<void(f_adhérents*)> fait;
        bool gardé;  // the new member validated, with its credit
    };
    const sortie sorties[] = {
        {"Annuler",
         [](f_adhérents* r) {
             r->activateWindow();
             laisse_passer();
             clique(r->bt_supprimer);
             décharge_fenêtre("f_adhérents");
         },
         false},
        {"Retour, puis Non", [](f_adhérents* r) { clique(r->bt_quitter); }, false},
        {"Retour, puis Oui",
         [this](f_adhérents* r) {
             boîtes.réponses.assign(1, rép_oui);
             clique(r->bt_quitter);
         },
         true},
        {"Quitter, puis Non", [&](f_adhérents*) { quitte(); }, false},
        {"Quitter, puis Oui",
         [&](f_adhérents*) {
             boîtes.réponses.assign(1, rép_oui);
             quitte();
         },
         true},
        {"Échanges ouverts, puis Quitter et Non",
         [&](f_adhérents*) {
             ASSERT_TRUE(échanges());
             quitte();
         },
         false},
        {"Échanges ouverts, le registre fermé par la croix, puis Non",
         [&](f_adhérents* r) {
             ASSERT_TRUE(échanges());
             r->close();
             laisse_passer();
         },
         false},
        // The exchange window wrote its restore point as it opened; brought
        // back after the register went, it holds nothing of the new member.
        {"Échanges ouverts, Retour et Non, puis le point de repère restauré",
         [&](f_adhérents* r) {
             f_compta* c = échanges();
             ASSERT_TRUE(c);
             clique(r->bt_quitter);
             c->rest_rep->trigger();
             laisse_passer();
         },
         false},
        // Brought back with the new member pending: the register validates
        // it into the file first, then the data go back to before it, and
        // are saved so.
        {"Échanges ouverts, puis le point de repère restauré et enregistré",
         [&](f_adhérents*) {
             f_compta* c = échanges();
             ASSERT_TRUE(c);
             boîtes.réponses.insert(boîtes.réponses.begin(), {rép_oui, rép_ok});
             c->rest_rep->trigger();
             laisse_passer();
             f->enregistrer_click();
         },
         false},
        // Another file opened: the new member is asked about first, and
        // validated in the file it was typed for.
        {"Fichier > Ouvrir",
         [&](f_adhérents*) {
             boîtes.réponses.assign(1, rép_oui);
             boîtes.fichiers = {chemin("autre.sel")};
             f->menu("ouvrir_la_base")->trigger();
             laisse_passer();
             ASSERT_EQ(fichier_courant, chemin("autre.sel"));
         },
         true},
    };
    for (const sortie& s : sorties) {
        SCOPED_TRACE(s.nom);
        adhérent_courant = 1;
        const données_sel départ = relu();
        QFile::remove(chemin("repère/trovane.sel"));
        données.compte_asso_débité = 9996;
        données.solde_départ = monnaie::unités(50);
        f_adhérents* r = ouvre_registre();
        ASSERT_TRUE(r);
        clique(r->bt_nouvelle);
        const int n = lit_numéro_adhérent(r->num_adhérent->text());
        ASSERT_GT(n, 0);
        tape(r->ctt_prénom, "Zoé");
        // A starting balance typed in the account field, then the credit.
        tape(r->ctt_solde, "20");
        clique(r->bt_créditer_adh);
        ASSERT_EQ(données.nombre_lignes_compte, départ.nombre_lignes_compte + 2);

        // The register saves as it is deactivated, without the credit of a
        // member not validated yet.
        f->activateWindow();
        laisse_passer();
        ASSERT_EQ(relu().nombre_lignes_compte, départ.nombre_lignes_compte);
        ASSERT_EQ(somme_des_soldes(relu()), somme_des_soldes(départ));

        boîtes.réponses.assign(8, rép_non);
        s.fait(r);
        laisse_passer();
        EXPECT_FALSE(registre());
        const données_sel disque = relu();
        const auto& lignes = disque.table_lignes_compte;
        const monnaie crédit = monnaie::unités(50), de_départ = monnaie::unités(20);
        const adhérent& nouveau = disque.table_adhérents[static_cast<std::size_t>(n)];
        if (s.gardé) {
            // Both lines, the association's then the member's, and the
            // balances they leave; only the typed starting balance is new money.
            const int l = disque.nombre_lignes_compte;
            ASSERT_EQ(l, départ.nombre_lignes_compte + 2);
            EXPECT_EQ(lignes[l - 1].compte, 9996);
            EXPECT_EQ(lignes[l].compte, n);
            EXPECT_EQ(lignes[l].solde, nouveau.der_solde);
            EXPECT_EQ(nouveau.der_solde, de_départ + crédit);
            EXPECT_EQ(lignes[l - 1].solde, disque.comptes_asso[1].solde);
            EXPECT_EQ(disque.comptes_asso[1].solde, départ.comptes_asso[1].solde - crédit);
            EXPECT_EQ(somme_des_soldes(disque), somme_des_soldes(départ) + de_départ);
        } else {
            EXPECT_EQ(disque.nombre_lignes_compte, départ.nombre_lignes_compte);
            for (int i = 1; i <= disque.nombre_lignes_compte; ++i)
                EXPECT_NE(lignes[static_cast<std::size_t>(i)].compte, n);
            EXPECT_EQ(disque.comptes_asso[1], départ.comptes_asso[1]);
            EXPECT_EQ(nouveau.der_solde, départ.table_adhérents[static_cast<std::size_t>(n)].der_solde);
            EXPECT_EQ(disque.nombre_adhérents, départ.nombre_adhérents);
            EXPECT_EQ(somme_des_soldes(disque), somme_des_soldes(départ));
        }
        // What is in memory is what is on disk. Any restore point written
        // meanwhile holds the credit exactly when it holds the member.
        const bool même_fichier = fichier_courant == chemin("trovane.sel");
        if (même_fichier)
            EXPECT_EQ(somme_des_soldes(données), somme_des_soldes(disque));
        if (QFile::exists(chemin("repère/trovane.sel"))) {
            données_sel repère;
            lit_données(lit("repère/trovane.sel"), repère);
            bool listé = false, lignes = false;
            pour_chaque_adhérent(repère, [&](int m, const adhérent&) { listé = listé || m == n; });
            for (int i = 1; i <= repère.nombre_lignes_compte; ++i)
                lignes = lignes || repère.table_lignes_compte[static_cast<std::size_t>(i)].compte == n;
            EXPECT_EQ(lignes, listé);
            if (même_fichier)
                EXPECT_EQ(somme_des_soldes(repère), somme_des_soldes(départ) + (listé ? de_départ : monnaie{}));
        }
    }
}

// An exchange entered in the exchange window, the register then used (its
// deactivation saves the exchange), then the exchange undone back in the
// exchange window: it leaves the file too, and the balances add up there.
TEST_F(registre_et_offres, un_échange_défait_après_le_registre_quitte_aussi_le_fichier)
{
    const données_sel départ = relu();
    f_compta* const c = poste_un_échange(2, 30);
    ASSERT_TRUE(c);
    ASSERT_GT(données.nombre_lignes_compte, départ.nombre_lignes_compte);

    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    f->activateWindow();
    laisse_passer();
    ASSERT_GT(relu().nombre_lignes_compte, départ.nombre_lignes_compte);

    c->activateWindow();
    laisse_passer();
    ASSERT_TRUE(c->bt_annul_ligne_adh->isEnabled());
    clique(c->bt_annul_ligne_adh);
    const données_sel disque = relu();
    EXPECT_EQ(disque.nombre_lignes_compte, départ.nombre_lignes_compte);
    EXPECT_EQ(disque.table_adhérents[1].der_solde, départ.table_adhérents[1].der_solde);
    EXPECT_EQ(disque.table_adhérents[2].der_solde, départ.table_adhérents[2].der_solde);
    EXPECT_EQ(disque.comptes_asso, départ.comptes_asso);
    EXPECT_EQ(somme_des_soldes(disque), somme_des_soldes(départ));
}

// Member 1 shown in the register while the exchange window makes him pay
// member 3: the register shows his figures as the exchange left them, and
// a phone number validated there keeps what the exchange posted, in the
// data file and in the balances file.
TEST_F(registre_et_offres, un_échange_posté_pendant_que_le_registre_montre_le_membre_reste_posté)
{
    poste_compta = true;
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->numéro_affiché(), 1);
    const données_sel départ = relu();
    const adhérent avant = a(1);
    ASSERT_EQ(r->ctt_solde->text(), texte_affiché(avant.der_solde));

    f->activateWindow();
    laisse_passer();
    f_compta* const c = poste_un_échange(3, 50);
    ASSERT_TRUE(c);
    clique(c->bt_quitter);
    ASSERT_FALSE(fenêtre_chargée("f_compta"));
    const monnaie après = avant.der_solde - monnaie::unités(50);
    EXPECT_EQ(relu().table_adhérents[1].der_solde, après);
    EXPECT_EQ(r->ctt_solde->text(), texte_affiché(après));
    EXPECT_EQ(r->ctt_débits->text(), QString::number(avant.débits + 1));

    r->activateWindow();
    laisse_passer();
    r->ctt_tel1->clear();
    tape(r->ctt_tel1, QStringLiteral("0612345678"));
    ASSERT_TRUE(r->bt_valider->isEnabled());
    clique(r->bt_valider);
    const données_sel disque = relu();
    const adhérent& m = disque.table_adhérents[1];
    EXPECT_EQ(m.tel1.trimmed(), "0612345678");
    EXPECT_EQ(m.der_solde, après);
    EXPECT_EQ(m.débits, avant.débits + 1);
    EXPECT_EQ(m.volume, avant.volume + monnaie::unités(50));
    EXPECT_EQ(disque.nombre_lignes_compte, départ.nombre_lignes_compte + 2);
    EXPECT_EQ(somme_des_soldes(disque), somme_des_soldes(départ));
    const std::map<int, monnaie> soldes = soldes_du_fichier(lit(nom_fichier_soldes("trovane.sel")));
    EXPECT_EQ(soldes.count(1) ? soldes.at(1) : monnaie{}, après);
    EXPECT_EQ(soldes.count(3) ? soldes.at(3) : monnaie{}, disque.table_adhérents[3].der_solde);
}

// A member validated after another program rewrote the data file, and "Non"
// to replacing it: the change is in memory only, so quitting asks about it
// as about the grid's changes; "Annuler" keeps the program open, "Non"
// quits without it.
TEST_F(registre_et_offres, un_enregistrement_refusé_est_demandé_en_quittant)
{
    f_adhérents* r = ouvre_registre();
    ASSERT_TRUE(r);
    const QByteArray autre = lit("trovane.sel") + "\r\n";
    écrit("autre_programme.sel", autre);
    ASSERT_EQ(std::rename(QFile::encodeName(chemin("autre_programme.sel")).constData(),
                          QFile::encodeName(chemin("trovane.sel")).constData()),
              0);
    tape(r->ctt_tel1, QStringLiteral("99"));
    boîtes.messages.clear();
    boîtes.réponses = {rép_non};
    clique(r->bt_valider);
    ASSERT_EQ(boîtes.messages.size(), 1u) << boîtes.textes().join(" | ").toStdString();
    EXPECT_TRUE(boîtes.messages[0].texte.contains("a été modifié par un autre programme"));
    EXPECT_TRUE(a(1).tel1.trimmed().endsWith("99"));
    EXPECT_EQ(lit("trovane.sel"), autre);

    boîtes.messages.clear();
    boîtes.réponses = {rép_annuler};
    f->bt_annuler->click();
    laisse_passer();
    ASSERT_TRUE(f && f->isVisible());
    ASSERT_EQ(boîtes.messages.size(), 1u) << boîtes.textes().join(" | ").toStdString();
    EXPECT_TRUE(boîtes.messages[0].texte.contains("vos dernières modifications ne sont qu'en mémoire"));
    EXPECT_TRUE(boîtes.messages[0].texte.contains("[Non] quitte sans les enregistrer"));
    EXPECT_TRUE(a(1).tel1.trimmed().endsWith("99"));

    boîtes.messages.clear();
    boîtes.réponses = {rép_non};
    f->bt_annuler->click();
    laisse_passer();
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(boîtes.messages.size(), 1u) << boîtes.textes().join(" | ").toStdString();
    EXPECT_EQ(lit("trovane.sel"), autre);
}
