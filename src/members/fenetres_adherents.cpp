// The member register: its controls, opening and closing, and the keys,
// mouse and focus that drive it.
#include "members/fenetres_adherents.h"

#include "accounts/ecritures.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "members/aides_saisie.h"
#include "members/p_filtrfam.h"
#include "members/fenetres_adherents_commun.h"
#include "ui_common/controles.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/filtre_membres.h"
#include "ui_common/listes_longues.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/vues_tables.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace registre_adhérents;

// Each factory builds its window and runs Form_Load before handing it over, so a window is filled
// before it is first shown.
void enregistre_fenêtres_adhérents()
{
    enregistre_fenêtre(noms_fenêtres::adhérents, [] {
        auto* f = new f_adhérents;
        f->Form_Load();
        return f;
    });
    enregistre_fenêtre(QStringLiteral("p_filtrfam"), [] {
        auto* f = new p_filtrfam;
        f->Form_Load();
        return f;
    });
    branchement_charge_etat = restaure_sélection;
}

// ---------------------------------------------------------------- controls

f_adhérents::f_adhérents()
{
    // The controls must exist before branche_contrôles connects them.
    setWindowTitle(QStringLiteral("Adhérent(e)s"));
    resize(800, 575);
    crée_contrôles();
    branche_contrôles();
    // A posting, an undo or a reset made while a member is shown: his
    // figures are read again once the operation is over.
    avis_comptes_changés = [registre = QPointer<f_adhérents>(this)] {
        if (!registre || registre->relecture_prévue_)
            return;
        registre->relecture_prévue_ = true;
        QTimer::singleShot(0, registre.data(), [registre] {
            registre->relecture_prévue_ = false;
            registre->relit_figures();
        });
    };
}

// Every control is placed at fixed pixel positions in an 800×575 window. Labels are stored in
// Label1 under the index given to étiquette, which is not their order on screen.
void f_adhérents::crée_contrôles()
{
    auto étiquette = [this](int i, const QString& texte, int x, int y, int l) {
        auto* lbl = new QLabel(texte, this);
        lbl->setGeometry(x, y, l, 16);
        Label1[static_cast<std::size_t>(i)] = lbl;
    };
    auto zone = [this](int x, int y, int l, int h = 24) {
        auto* z = new QLineEdit(this);
        z->setGeometry(x, y, l, h);
        return z;
    };
    // Editable lists use NoInsert, so typed text never becomes an item by itself; entries are
    // added by this class's own code.
    auto liste = [this](int x, int y, int l, bool modifiable) {
        auto* c = new QComboBox(this);
        c->setEditable(modifiable);
        if (modifiable)
            c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(12);
        c->setGeometry(x, y, l, 24);
        return c;
    };
    auto bouton = [this](const QString& texte, int x, int y, int l, int h = 24) {
        auto* b = new QPushButton(texte, this);
        b->setGeometry(x, y, l, h);
        return b;
    };

    barre_menus = new QMenuBar(this);
    barre_menus->setGeometry(0, 0, 800, 22);
    edition = barre_menus->addMenu(QStringLiteral("Edition"));
    maj_adh = edition->addAction(QStringLiteral("Enlever des additifs tous les nouveaux adhérents "));
    maj_prop = edition->addAction(QStringLiteral("Enlever des additifs toutes les offres-demandes nouvelles"));
    aide = barre_menus->addMenu(QStringLiteral("Aide"));
    sommaire_aide = aide->addAction(QStringLiteral("Sommaire de l'aide"));
    aide_adhérents = aide->addAction(QStringLiteral("Aide pour cette page"));
    tec_adh = aide->addAction(QStringLiteral("Technique et importation"));

    // Who: number, list of members (or the identifier being typed), spinner.
    étiquette(0, QStringLiteral("Prénom / Identifiant pour catalogue"), 80, 30, 260);
    // The number field takes a code; Enter in it is handled by num_adhérent_Entrée.
    num_adhérent = zone(10, 48, 62);
    num_adhérent->setToolTip(QStringLiteral("le code + [entrée] donne l'adhérent"));
    Liste_adhérents = liste(80, 48, 240, false);
    // ctt_prénom has the same geometry as Liste_adhérents and starts hidden; it is shown over the
    // list while an identifier is typed.
    ctt_prénom = zone(80, 48, 240);
    ctt_prénom->hide();
    spin_adh = new QScrollBar(Qt::Vertical, this);
    spin_adh->setGeometry(322, 44, 16, 32);
    // The spinner has no range until règle_spin sets one at the end of Form_Load.
    spin_adh->setRange(0, 0);
    bt_modif_nom = bouton(QStringLiteral("modifier identifiant"), 346, 48, 140);

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(500, 28, 290, 48);
    const char* catégories[] = {"Enfant", "Adulte", "Autre"};
    // The three radio buttons are spaced 92 pixels apart, at x = 14, 106 and 198 inside Frame1.
    for (int i = 0; i < 3; ++i) {
        ob_kid[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(catégories[i]), Frame1);
        ob_kid[static_cast<std::size_t>(i)]->setGeometry(14 + 92 * i, 14, 86, 24);
    }

    // Address and contact, left column.
    étiquette(1, QStringLiteral("Nom/prénom pour courrier"), 10, 86, 300);
    ctt_nom_pour_adresse = zone(10, 102, 300);
    étiquette(2, QStringLiteral("Mlle Mme M."), 320, 86, 80);
    cb_civilité = liste(320, 102, 80, true);
    étiquette(3, QStringLiteral("Adresse courrier"), 10, 132, 390);
    ctt_rue = zone(10, 148, 390);
    étiquette(4, QStringLiteral("Code postal"), 10, 178, 80);
    ctt_cp = zone(10, 194, 80);
    étiquette(7, QStringLiteral("Ville"), 100, 178, 300);
    cb_ville = liste(100, 194, 300, true);
    étiquette(8, QStringLiteral("Tel 1"), 10, 224, 190);
    ctt_tel1 = zone(10, 240, 190);
    étiquette(9, QStringLiteral("Tel2"), 210, 224, 190);
    ctt_tel2 = zone(210, 240, 190);
    étiquette(10, QStringLiteral("Adresse éléctronique"), 10, 270, 390);
    ctt_e_mail = zone(10, 286, 390);
    étiquette(5, QStringLiteral("Date d'adhésion"), 10, 316, 190);
    ctt_date_adh = zone(10, 332, 190);
    étiquette(6, QStringLiteral("Date de cotisation"), 210, 316, 190);
    ctt_date_cot = zone(210, 332, 190);
    étiquette(12, QStringLiteral("Sexe"), 10, 362, 120);
    cb_sexe = liste(10, 378, 120, false);
    étiquette(13, QStringLiteral("Statut"), 140, 362, 260);
    cb_statut = liste(140, 378, 260, false);
    étiquette(11, QStringLiteral("Nom du fichier photo"), 10, 408, 300);
    ctt_nom_photo = zone(10, 424, 300);
    bt_parcourir = bouton(QStringLiteral("parcourir..."), 315, 424, 85);
    étiquette(15, QStringLiteral("Notes"), 10, 454, 390);
    ctt_comm = new QPlainTextEdit(this);
    ctt_comm->setGeometry(10, 470, 390, 54);

    // Criteria, photo and account, right column. The criteria titles are
    // fields too: they name the lists for every member.
    auto titre = [&](int x, int y) {
        // Frameless and 18 pixels high, so an editable title looks like a label above its list.
        QLineEdit* t = zone(x, y, 130, 18);
        t->setFrame(false);
        t->setToolTip(QStringLiteral("cette étiquette est modifiable :-)"));
        return t;
    };
    ctt_cr0 = titre(420, 84);
    cb_nat = liste(420, 102, 125, true);
    étiquette(14, QStringLiteral("Qualité"), 552, 86, 120);
    cb_qual = liste(552, 102, 125, true);
    ctt_cr1 = titre(420, 130);
    cb_cr1 = liste(420, 148, 125, true);
    ctt_cr2 = titre(552, 130);
    cb_cr2 = liste(552, 148, 125, true);

    picture1 = new QLabel(this);
    picture1->setGeometry(686, 84, 104, 138);
    picture1->setFrameShape(QFrame::Box);
    picture1->setAlignment(Qt::AlignCenter);
    picture1->setToolTip(QStringLiteral("format idéal 30mm*40mm"));

    étiquette(16, QStringLiteral("Solde du compte :"), 420, 236, 125);
    ctt_solde = zone(420, 252, 125);
    étiquette(19, QStringLiteral("Volume échanges"), 552, 236, 125);
    ctt_volume = zone(552, 252, 125);
    bt_modifier_solde = bouton(QStringLiteral("corriger"), 686, 252, 104);
    étiquette(17, QStringLiteral("Nombre débits"), 420, 282, 125);
    ctt_débits = zone(420, 298, 125);
    étiquette(18, QStringLiteral("Nombre crédits"), 552, 282, 125);
    ctt_crédits = zone(552, 298, 125);
    bt_créditer_adh = bouton(QStringLiteral("Attribuer crédit par défaut à l'inscription"), 420, 334, 370, 28);

    // Actions.
    const int haut_boutons = 538, pas = 131, largeur = 124;
    bt_nouvelle = bouton(QStringLiteral("Nouvel(le)"), 10, haut_boutons, largeur, 28);
    bt_valider = bouton(QStringLiteral("Valider"), 10 + pas, haut_boutons, largeur, 28);
    bt_supprimer = bouton(caption_supprimer, 10 + 2 * pas, haut_boutons, largeur, 28);
    bt_offres_demandes = bouton(QStringLiteral("offres-demandes..."), 10 + 3 * pas, haut_boutons, largeur, 28);
    bt_imprimer = bouton(QStringLiteral("listes/étiquettes..."), 10 + 4 * pas, haut_boutons, largeur, 28);
    bt_quitter = bouton(QStringLiteral("Retour"), 10 + 5 * pas, haut_boutons, largeur, 28);
    // bt_modifier is hidden but still connected, so bt_modifier_Click stays reachable through its
    // button.
    bt_modifier = bouton(QStringLiteral("Modifier"), 0, 0, 10);
    bt_modifier->hide();

    // A field of fixed width takes no more than the record keeps, typed or
    // pasted: what it shows is what validation stores.
    const std::pair<QLineEdit*, int> largeurs[] = {
        {ctt_prénom, decltype(adhérent::identifiant)::largeur},
        {ctt_nom_pour_adresse, decltype(adhérent::nom_adresse)::largeur},
        {ctt_rue, decltype(adhérent::rue)::largeur},
        {ctt_cp, decltype(adhérent::cp)::largeur},
        {cb_ville->lineEdit(), decltype(adhérent::ville)::largeur},
        {ctt_tel1, decltype(adhérent::tel1)::largeur},
        {ctt_tel2, decltype(adhérent::tel2)::largeur},
        {ctt_e_mail, decltype(adhérent::e_mail)::largeur}};
    // For cb_ville the limit goes on its edit line, the part that takes typing.
    for (const auto& [champ, largeur] : largeurs)
        champ->setMaxLength(largeur);

    // The tab order follows the Enter order of the fields.
    QWidget* ordre[] = {num_adhérent, Liste_adhérents, ctt_prénom, ctt_date_adh, ctt_date_cot, ctt_tel1, ctt_tel2,
                        ctt_nom_pour_adresse, ctt_rue, cb_ville, ctt_cp, ctt_e_mail, bt_parcourir, ctt_nom_photo,
                        cb_civilité, cb_sexe, cb_statut, ob_kid[0], ob_kid[1], ob_kid[2], ctt_cr0, cb_nat, cb_qual,
                        ctt_cr1, cb_cr1, ctt_cr2, cb_cr2, ctt_comm, ctt_solde, ctt_débits, ctt_crédits, ctt_volume};
    // Chains each widget to the next in the array.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

void f_adhérents::branche_contrôles()
{
    // activated fires only on a user choice, so the program's own setCurrentIndex calls do not run
    // these handlers.
    QObject::connect(Liste_adhérents, &QComboBox::activated, this, [this](int) { liste_adhérents_Click(); });
    QObject::connect(spin_adh, &QScrollBar::valueChanged, this, [this](int) { spin_adh_Change(); });
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = ob_kid[static_cast<std::size_t>(i)];
        // pressed comes before clicked, so ob_kid_MouseDown always runs before ob_kid_Click for
        // the same button.
        QObject::connect(o, &QRadioButton::pressed, this, [this, i] { ob_kid_MouseDown(i); });
        QObject::connect(o, &QRadioButton::clicked, this, [this, i] { ob_kid_Click(i); });
    }
    QObject::connect(cb_statut, &QComboBox::activated, this, [this](int i) { cb_statut_Click(i); });
    QObject::connect(cb_ville, &QComboBox::activated, this, [this](int) { cherche_code_p(); });
    // Remembers the index the user last chose in each criteria list; renomme_entrée and validation
    // depend on these positions.
    QObject::connect(cb_nat, &QComboBox::activated, this, [this](int i) { position_nat = i; });
    QObject::connect(cb_qual, &QComboBox::activated, this, [this](int i) { position_qual = i; });
    QObject::connect(cb_cr1, &QComboBox::activated, this, [this](int i) { position_cr1 = i; });
    QObject::connect(cb_cr2, &QComboBox::activated, this, [this](int i) { position_cr2 = i; });

    QObject::connect(bt_nouvelle, &QPushButton::clicked, this, [this] { bt_nouvelle_Click(); });
    QObject::connect(bt_valider, &QPushButton::clicked, this, [this] { bt_valider_Click(); });
    QObject::connect(bt_modifier, &QPushButton::clicked, this, [this] { bt_modifier_Click(); });
    QObject::connect(bt_supprimer, &QPushButton::clicked, this, [this] { bt_supprimer_Click(); });
    QObject::connect(bt_offres_demandes, &QPushButton::clicked, this, [this] { bt_offres_demandes_Click(); });
    QObject::connect(bt_imprimer, &QPushButton::clicked, this, [this] { bt_imprimer_Click(); });
    QObject::connect(bt_quitter, &QPushButton::clicked, this, [this] { bt_quitter_Click(); });
    QObject::connect(bt_modif_nom, &QPushButton::clicked, this, [this] { bt_modif_nom_Click(); });
    QObject::connect(bt_créditer_adh, &QPushButton::clicked, this, [this] { bt_créditer_adh_Click(); });
    QObject::connect(bt_modifier_solde, &QPushButton::clicked, this, [this] { bt_modifier_solde_Click(); });
    QObject::connect(bt_parcourir, &QPushButton::clicked, this, [this] { bt_parcourir_Click(); });

    QObject::connect(maj_adh, &QAction::triggered, this, [this] { maj_adh_Click(); });
    QObject::connect(maj_prop, &QAction::triggered, this, [this] { maj_prop_Click(); });
    QObject::connect(sommaire_aide, &QAction::triggered, this, [this] { sommaire_aide_Click(); });
    // This help page is opened directly by name, with no handler of its own.
    QObject::connect(aide_adhérents, &QAction::triggered, this, [] { ouvre_aide(QStringLiteral("adherents")); });
    QObject::connect(tec_adh, &QAction::triggered, this, [this] { tec_adh_Click(); });

    // Keys, mouse and focus of the fields go through eventFilter. A combo
    // box forwards its keys to its edit line directly: filter the box.
    for (QWidget* w : std::initializer_list<QWidget*>{
             num_adhérent, ctt_prénom, ctt_date_adh, ctt_date_cot, ctt_tel1, ctt_tel2, ctt_nom_pour_adresse, ctt_rue,
             cb_ville, ctt_cp, ctt_e_mail, ctt_nom_photo, ctt_comm, ctt_cr0, ctt_cr1, ctt_cr2, cb_nat, cb_qual,
             cb_cr1, cb_cr2, cb_sexe, cb_statut, cb_civilité, ctt_solde, ctt_débits, ctt_crédits, ctt_volume,
             spin_adh})
        w->installEventFilter(this);

    // The fields of the record, however they are changed.
    saisie_.suit({ctt_prénom, ctt_nom_pour_adresse, cb_civilité, ctt_rue, ctt_cp, cb_ville, ctt_tel1, ctt_tel2,
                  ctt_e_mail, ctt_nom_photo, ctt_date_adh, ctt_date_cot, cb_sexe, ob_kid[0], ob_kid[1], ob_kid[2],
                  cb_statut, cb_nat, cb_qual, cb_cr1, cb_cr2, ctt_comm, ctt_solde, ctt_débits, ctt_crédits,
                  ctt_volume},
                 [this] { marque_modifiée(); });
}

// ---------------------------------------------------------------- creation

void f_adhérents::Form_Load()
{
    // Held until Form_Load returns, so every fill below happens within it.
    const auto remplissage = saisie_.remplit();
    adapte_feuille_écran(*this);
    // The wait cursor lasts for the whole load.
    sablier attente;
    affiche_fond(*this);
    modifiée_ = false;
    Liste_adhérents->clear();
    prépare_police_impression();

    std::vector<entrée_liste_longue> entrées;
    // One entry per table row, up to nombre_adhérents and never past max_adhérents. Each row's
    // ordre names the record whose identifiant is shown. An ordre outside 1..max_adhérents gives
    // an empty text but keeps its number.
    for (int i = 1; i <= données.nombre_adhérents && i <= max_adhérents; ++i) {
        const int n = données.table_adhérents[static_cast<std::size_t>(i)].ordre;
        const bool fiche = n >= 1 && n <= max_adhérents;
        entrées.push_back(
            {fiche ? données.table_adhérents[static_cast<std::size_t>(n)].identifiant.str() : QString(), n});
    }
    remplit_liste_longue(*Liste_adhérents, entrées);
    {
        // The blocker keeps clearing the selection from emitting signals; nothing is shown as
        // selected until Form_Activate picks the entry.
        const QSignalBlocker b(Liste_adhérents);
        Liste_adhérents->setCurrentIndex(-1);
    }

    const noms_critères noms = noms_critères_actuels();
    remplit(cb_cr1, QStringList(noms.critère1.begin(), noms.critère1.end()));
    remplit(cb_cr2, QStringList(noms.critère2.begin(), noms.critère2.end()));
    remplit(cb_nat, QStringList(noms.critère0.begin(), noms.critère0.end()));
    remplit(cb_qual, QStringList(noms.qualité.begin(), noms.qualité.end()));
    for (auto [titre, texte] : {std::pair{ctt_cr0, noms.titre0}, {ctt_cr1, noms.titre1}, {ctt_cr2, noms.titre2}}) {
        titre->setText(texte);
        titre->setCursorPosition(0);  // a long title shows its beginning
    }

    remplit(cb_sexe, {QStringLiteral("masculin"), QStringLiteral("féminin"), QStringLiteral("sans objet")});
    remplit(cb_civilité, {QStringLiteral(" "), QStringLiteral("Mme."), QStringLiteral("Mlle."), QStringLiteral("M."),
                          QStringLiteral("Mme & M."), QStringLiteral("Ass.")});
    remplit(cb_statut, {QStringLiteral("normal"), QStringLiteral("nouvel(le) pour additif"),
                        QStringLiteral("supprimé pour additif"), QStringLiteral("éliminé")});

    // A current number of 0 becomes 1, so Form_Activate always has a member to look for.
    if (adhérent_courant == 0)
        adhérent_courant = 1;
    // Towns go through ajoute_ville one by one, the same path a town typed later takes.
    for (const QString& ville : villes_des_adhérents())
        ajoute_ville(ville);
    {
        const QSignalBlocker b(cb_ville);
        cb_ville->setCurrentIndex(-1);
    }

    // Account fields start disabled, as do validation and the credit button, until a member or a
    // new entry enables them.
    ctt_solde->setEnabled(false);
    ctt_crédits->setEnabled(false);
    ctt_débits->setEnabled(false);
    ctt_volume->setEnabled(false);
    bt_valider->setEnabled(false);
    bt_créditer_adh->setEnabled(false);
    // These buttons are usable only when the window they open has been registered.
    bt_offres_demandes->setEnabled(fenêtre_enregistrée(noms_fenêtres::base));
    bt_imprimer->setEnabled(fenêtre_enregistrée(noms_fenêtres::impression));
    règle_spin();
}

// Returns true when the window may be left. With nothing pending, it leaves at once. When
// ouvertes.abandonnées is set, changes are dropped without a question. Otherwise the user is
// asked: any answer but No returns the result of validation, and No drops the changes. laissée_
// marks input that was left unvalidated.
bool f_adhérents::valide_ou_laisse()
{
    laissée_ = false;
    if (!nouveau_en_cours_ && !modification_en_attente())
        return true;
    if (ouvertes.abandonnées) {
        modifiée_ = false;
        laissée_ = true;
        return true;
    }
    const QString question = nouveau_en_cours_
                                 ? QStringLiteral(" Voulez-vous valider le(la) nouvel(le) adhérent(e)? ")
                                 : QStringLiteral(" Voulez-vous valider la modification? ");
    if (MsgBox(question, style_boîte::oui_non | style_boîte::question) != rép_non)
        return bt_valider_Click();  // a refused validation has said why
    modifiée_ = false;
    laissée_ = true;
    return true;
}

// Describes the unvalidated input for a caller, naming the new identifier or the shown record's
// number and identifier. It is empty when the input was left or nothing is pending.
QString f_adhérents::saisie_en_attente() const
{
    if (laissée_)
        return {};
    if (nouveau_en_cours_)
        return QStringLiteral("le nouvel adhérent « %1 » en cours de saisie").arg(ctt_prénom->text().trimmed());
    if (modification_en_attente() && numéro_affiché_)
        return QStringLiteral("la modification en cours de la fiche n° %1 %2")
            .arg(numéro_affiché_)
            .arg(identifiant_montré_.trimmed());
    return {};
}

void f_adhérents::Form_Activate()
{
    laissée_ = false;  // shown again: what is typed from now on is asked about
    // A new member being typed stays as it is: selecting an entry now would
    // show another member over it.
    if (nouveau_en_cours_)
        return;
    // -1 means no list entry carries the current number, so a new member is started instead.
    const int i = entrée_du_numéro(adhérent_courant);
    if (i < 0) {
        bt_nouvelle_Click();
        return;
    }
    // Reselecting the same entry would reload its fields and lose pending edits, so only the
    // figures are read again.
    if (i == Liste_adhérents->currentIndex() && numéro_affiché_ == adhérent_courant) {
        // Already shown: its pending changes stay in the fields, its
        // figures are the ledger's.
        relit_figures();
        return;
    }
    sélectionne_entrée(i);
}

// Stores the criteria names and refreshes the grid unless the filter was called from the base
// window. It then resets appelant_filtre and writes the current file.
void f_adhérents::Form_Deactivate()
{
    range_noms_critères(noms_affichés(), true);
    if (appelant_filtre != noms_fenêtres::base)
        affiche_adhérents(gg(), false);
    appelant_filtre = noms_fenêtres::adhérents;
    enregistrer_fichier(fichier_courant, false);
}

// The failed-save question comes first and only when nothing is pending. Pending input is then
// validated or left, and only a window left with nothing pending refreshes the grid.
void f_adhérents::Form_QueryUnload(bool& cancel)
{
    gg().setRedraw(true);
    if (!nouveau_en_cours_ && !modification_en_attente() && dernier_enregistrement_échoué()) {
        // What was validated here is in memory only: not left unsaid.
        switch (MsgBox(QStringLiteral("Le dernier enregistrement dans le fichier %1 a échoué : ce que vous avez "
                                      "validé n'est qu'en mémoire.\r\n[Oui] l'enregistre de nouveau, puis ferme la "
                                      "fenêtre\r\n[Non] ferme la fenêtre sans l'enregistrer : Trovane le demandera "
                                      "encore en quittant\r\n[Annuler] reste dans la fenêtre")
                           .arg(QDir::toNativeSeparators(fichier_courant)),
                       style_boîte::oui_non_annuler | style_boîte::question)) {
        // Yes saves again and keeps the window open if that save fails too.
        case rép_oui: cancel = !enregistrer_fichier(fichier_courant, false); return;
        case rép_non: break;
        default: cancel = true; return;
        }
    }
    // laissée_ may already be set by an earlier valide_ou_laisse; only otherwise is the user
    // asked. After a validation the base window is unloaded. A new member left unvalidated has its
    // pending credit abandoned.
    if (laissée_ || nouveau_en_cours_ || modification_en_attente()) {
        if (!laissée_ && !valide_ou_laisse()) {
            cancel = true;
            return;
        }
        if (!laissée_)
            décharge_fenêtre(noms_fenêtres::base);
        else if (nouveau_en_cours_)
            abandonne_crédit();
        return;
    }
    if (appelant_filtre != noms_fenêtres::base)
        affiche_adhérents(gg(), false);
    appelant_filtre = noms_fenêtres::adhérents;
}

// ---------------------------------------------------------------- keys, mouse, focus

bool f_adhérents::eventFilter(QObject* objet, QEvent* e)
{
    // A key is consumed when touche_contrôle returns true. Focus handlers run only for changes
    // that focus_de_l_utilisateur accepts, so moves made by the program through setFocus may not
    // count.
    switch (e->type()) {
    case QEvent::KeyPress: return touche_contrôle(objet, static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
        if (focus_de_l_utilisateur(e))
            focus_reçu(objet);
        break;
    case QEvent::FocusOut:
        if (focus_de_l_utilisateur(e))
            focus_perdu(objet);
        break;
    // Double-click shortcuts: today's date in a date field, dialling in a phone field, and the
    // identifier copied into the mail name.
    case QEvent::MouseButtonDblClick:
        if (objet == ctt_date_adh || objet == ctt_date_cot) {
            static_cast<QLineEdit*>(objet)->setText(date_courte(date_depuis(aujourdhui())));
            return true;
        }
        if (objet == ctt_tel1 || objet == ctt_tel2) {
            compose_téléphone(static_cast<QLineEdit*>(objet)->text());
            return true;
        }
        if (objet == ctt_nom_pour_adresse) {
            ctt_nom_pour_adresse->setText(ctt_prénom->text());
            marque_modifiée();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // Shift-click writes today and Ctrl-click writes "00:00:00". The press is not consumed, so
        // the field still handles the click normally.
        if (objet == ctt_date_adh || objet == ctt_date_cot) {
            const auto modifs = static_cast<QMouseEvent*>(e)->modifiers();
            auto* zone = static_cast<QLineEdit*>(objet);
            if (modifs & Qt::ShiftModifier)
                zone->setText(date_courte(date_depuis(aujourdhui())));
            else if (modifs & Qt::ControlModifier)
                zone->setText(QStringLiteral("00:00:00"));
        }
        break;
    default: break;
    }
    return fenêtre::eventFilter(objet, e);
}

void f_adhérents::focus_reçu(QObject* objet)
{
    // On entry, number and date fields select all their text and address fields put the caret at
    // the end. Several lists mark the record changed just by receiving focus, even if nothing is
    // typed.
    if (objet == num_adhérent)
        num_adhérent_GotFocus();
    else if (objet == spin_adh)
        spin_adh_GotFocus();
    else if (objet == ctt_prénom || objet == ctt_date_adh || objet == ctt_date_cot || objet == ctt_solde ||
             objet == ctt_débits || objet == ctt_crédits || objet == ctt_volume)
        sélectionne_tout(*static_cast<QLineEdit*>(objet));
    else if (objet == ctt_tel1 || objet == ctt_tel2 || objet == ctt_rue || objet == ctt_nom_pour_adresse)
        caret_à_la_fin(static_cast<QLineEdit*>(objet));
    else if (objet == cb_ville) {
        if (QLineEdit* l = cb_ville->lineEdit())
            caret_à_la_fin(l);
        marque_modifiée();
    } else if (objet == ctt_nom_photo || objet == cb_nat || objet == cb_qual || objet == cb_cr1 ||
               objet == cb_cr2 || objet == cb_sexe || objet == cb_statut)
        marque_modifiée();
    else if (objet == ctt_cr0 || objet == ctt_cr1 || objet == ctt_cr2)
        inf_modif();
}

void f_adhérents::focus_perdu(QObject* objet)
{
    // ctt_prénom is handled only while visible, since it is hidden while the identifier list
    // stands in its place.
    if (objet == num_adhérent)
        num_adhérent_LostFocus();
    else if (objet == ctt_prénom && ctt_prénom->isVisible())
        ctt_prénom_LostFocus();
    else if (objet == cb_ville)
        prend_ville();
}

// Keys of the fields; true when the key is used up here.
bool f_adhérents::touche_contrôle(QObject* objet, QKeyEvent* k)
{
    // Moving between fields is not typing.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    // Each Enter handled below returns true, so the field does not also act on it.
    const bool entrée = est_entrée(k);
    auto vers = [](QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        return true;
    };

    // Only Enter does something in the number field; other keys type normally.
    if (objet == num_adhérent) {
        if (!entrée)
            return false;
        num_adhérent_Entrée();
        return true;
    }
    if (objet == spin_adh)
        return false;

    // Account fields: digits, sign, separators and control keys only.
    if (objet == ctt_solde || objet == ctt_débits || objet == ctt_crédits || objet == ctt_volume) {
        // Any printable character with a code above '9', such as a letter, is swallowed. Digits
        // and punctuation below it, like '-', ',' and '.', get through. Enter moves débits to
        // crédits, crédits to volume and volume to solde; in solde it is consumed without moving.
        if (!k->text().isEmpty() && k->text()[0].isPrint() && k->text()[0].unicode() > '9')
            return true;
        marque_modifiée();
        if (!entrée)
            return false;
        if (objet == ctt_débits)
            return vers(ctt_crédits);
        if (objet == ctt_crédits)
            return vers(ctt_volume);
        if (objet == ctt_volume)
            return vers(ctt_solde);
        return true;
    }

    // The criteria and quality lists: a new name for the chosen entry.
    if (objet == cb_nat || objet == cb_qual || objet == cb_cr1 || objet == cb_cr2) {
        marque_modifiée();
        // Enter and Insert both rename the chosen entry; the second argument tells renomme_entrée
        // which key was used.
        if (entrée || k->key() == Qt::Key_Insert) {
            renomme_entrée(static_cast<QComboBox*>(objet), !entrée);
            return true;
        }
        return false;
    }

    // Enter takes the typed town and moves to the postcode; Shift+Delete removes the town.
    if (objet == cb_ville) {
        if (entrée) {
            prend_ville();
            return vers(ctt_cp);
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ShiftModifier)) {
            retire_ville();
            return true;
        }
        const QString t = k->text();
        // A single lowercase letter is inserted in uppercase: typing "é" gives "É". Characters
        // whose uppercase is themselves go through as typed.
        if (t.size() == 1 && t[0].unicode() > 'Z' && t[0].toUpper() != t[0] && cb_ville->lineEdit()) {
            cb_ville->lineEdit()->insert(t.toUpper());
            return true;
        }
        return false;
    }

    // These lists only mark the record changed; their keys work as usual.
    if (objet == cb_sexe || objet == cb_statut || objet == cb_civilité) {
        marque_modifiée();
        return false;
    }

    // The text fields of the record: any typing marks it changed.
    marque_modifiée();
    auto* zone = qobject_cast<QLineEdit*>(objet);

    // The F3 shortcut changes the case of the identifier, the mail name and the street through
    // change_casse.
    if (est_maj_f3(k) && (objet == ctt_prénom || objet == ctt_nom_pour_adresse || objet == ctt_rue)) {
        zone->setText(change_casse(*zone, zone->text()));
        return true;
    }
    // Delete writes "000:00:00" and Insert writes today. Enter moves from the adhesion date to the
    // contribution date, then to the first phone. A separator such as '.' is inserted as '/'
    // through caractère_date.
    if (objet == ctt_date_adh || objet == ctt_date_cot) {
        if (k->key() == Qt::Key_Delete) {
            zone->setText(QStringLiteral("000:00:00"));
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            zone->setText(date_courte(date_depuis(aujourdhui())));
            return true;
        }
        if (entrée)
            return vers(objet == ctt_date_adh ? static_cast<QWidget*>(ctt_date_cot) : ctt_tel1);
        const QString t = k->text();
        if (t.size() == 1 && caractère_date(t[0]) != t[0]) {
            zone->insert(QString(caractère_date(t[0])));
            return true;
        }
        return false;
    }
    // Enter applies the identifier and moves to the adhesion date. For an existing member the
    // field hides again and the modify button returns. The first letter typed into an empty field
    // is capitalised.
    if (objet == ctt_prénom) {
        if (entrée) {
            applique_identifiant();
            vers(ctt_date_adh);
            if (!nouveau_en_cours_) {
                ctt_prénom->hide();
                bt_modif_nom->show();
            }
            return true;
        }
        const QString t = k->text();
        if (zone->text().isEmpty() && t.size() == 1 && t[0].isPrint() && t[0].toUpper() != t[0]) {
            zone->insert(t.toUpper());
            return true;
        }
        return false;
    }
    // For the remaining fields only Enter is used. It chains the phones, mail name, street and
    // town; in the postcode it looks up the town first, and the e-mail leads to the browse button.
    if (!entrée)
        return false;
    if (objet == ctt_tel1)
        return vers(ctt_tel2);
    if (objet == ctt_tel2)
        return vers(ctt_nom_pour_adresse);
    if (objet == ctt_nom_pour_adresse)
        return vers(ctt_rue);
    if (objet == ctt_rue)
        return vers(cb_ville);
    if (objet == ctt_cp) {
        cherche_ville();
        return vers(ctt_e_mail);
    }
    if (objet == ctt_e_mail)
        return vers(bt_parcourir);
    return false;
}
