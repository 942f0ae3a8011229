// The exchange window: its controls and colours, opening and closing, and the
// keys, focus and mouse that drive the entry.
#include "accounts/f_compta.h"
#include "accounts/f_compta_commun.h"

#include "accounts/extraction_comptes.h"
#include "accounts/grilles_comptes.h"
#include "accounts/reprise.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/reglages.h"
#include "ui_common/ajuste_grille.h"
#include "ui_common/controles.h"
#include "ui_common/filtre_membres.h"
#include "ui_common/grille_vue.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/selections_enregistrees.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <functional>

namespace {

// The window is laid out in pixels of the 800 x 600 design (15 twips each),
// then fitted to the real screen by adapte_feuille_écran.
constexpr int largeur_client = 758, hauteur_client = 500;

const QColor rose(255, 192, 192), jaune(255, 255, 192), bleu_pâle(192, 192, 255), vert(192, 255, 192),
    saumon(255, 128, 128), bleu(128, 128, 255), orange(255, 192, 128), abricot(255, 224, 192);

// Without autoFillBackground a group box or the window would not paint its Window colour.
void fond(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The Base role is the text area of a line edit, so only the typing field changes colour.
void fond_saisie(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// Set through a style sheet, which also gives disabled and focused buttons their own look.
void fond_bouton(QPushButton* b, const QColor& c)
{
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #806060; "
                                    "border-radius: 3px; padding: 2px; }"
                                    "QPushButton:disabled { color: #8a7070; }"
                                    "QPushButton:focus { border: 2px solid #402020; }")
                         .arg(c.name()));
}

// Both the main Return key and the keypad Enter count.
bool touche_entrée(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Keys of the number fields: a character above "9" is refused; digits,
// space, "," "." "-" and the control keys pass.
bool caractère_refusé(const QKeyEvent* k)
{
    // The test is on the first character the key types. "a" or ":" come after "9" and are refused,
    // while "," "." "-", space and digits come before and pass. Keys typing nothing, or a
    // non-printing character such as Tab, always pass.
    const QString t = k->text();
    return !t.isEmpty() && t[0].isPrint() && t[0] > QLatin1Char('9');
}

}  // namespace

using namespace fenêtre_échanges;

f_compta::f_compta()
{
    // The window is built in a fixed order: controls, then menus, then tab order, colours and
    // size. Form_Load then fills the controls with data, and the tracking of changes to the entry
    // starts only once that is done.
    setWindowTitle(QStringLiteral("Trovane : les échanges"));
    // The design's small sans-serif type; "Arial" keeps its metrics here.
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(8);
    setFont(police);
    crée_contrôles();
    crée_menus();
    ordre_tabulation();
    colore();
    // The menu bar's height is added so the client area keeps the design's 500 pixels.
    resize(largeur_client, hauteur_client + menuBar()->sizeHint().height());
    Form_Load();
    // Any change of the entry once validated, however it is made, drops the
    // validation: only what was validated is recorded.
    suivi_entrée_.suit({Liste_comptes, liste_comptes_à_créditer, ctt_jour_op, ctt_mois_op, ctt_an_op, ctt_ligne_cat,
                        ctt_libellé, ctt_code_rubrique, cb_genre, cb_kid, ctt_montant, ctt_per_cent, ctt_solde_mini,
                        ctt_montant_min, ctt_montant_max, chk_prélever, cb_comptes_asso},
                       [this] {
                           if (saisie_validée_)
                               abandonne_validation();
                       });
}

// eventFilter returns at once while this is set: the child widgets are destroyed after this body
// and can still send focus events to the filter.
f_compta::~f_compta() { détruite_ = true; }

// ---------------------------------------------------------------- building the window

void f_compta::crée_contrôles()
{
    // Every control is placed in design pixels. The lambdas below create a child, name it and size
    // it, and the parent widget owns each one.
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    auto cadre = [](const QString& titre, QWidget* parent, int x, int y, int l, int h, const QString& nom) {
        auto* g = new QGroupBox(titre, parent);
        g->setObjectName(nom);
        g->setGeometry(x, y, l, h);
        return g;
    };
    auto étiquette = [](const QString& texte, QWidget* parent, int x, int y, int l, int h = 18) {
        auto* e = new QLabel(texte, parent);
        e->setGeometry(x, y, l, h);
        return e;
    };
    auto champ = [](QWidget* parent, const QString& nom, int x, int y, int l, int h = 22) {
        auto* c = new QLineEdit(parent);
        c->setObjectName(nom);
        c->setGeometry(x, y, l, h);
        return c;
    };
    auto liste = [](QWidget* parent, const QString& nom, int x, int y, int l, int h = 22) {
        auto* c = new QComboBox(parent);
        c->setObjectName(nom);
        c->setGeometry(x, y, l, h);
        return c;
    };
    auto bouton = [](const QString& texte, QWidget* parent, const QString& nom, int x, int y, int l, int h = 26) {
        auto* b = new QPushButton(texte, parent);
        b->setObjectName(nom);
        b->setGeometry(x, y, l, h);
        return b;
    };
    // A sunken right-aligned panel for a balance; its "solde" text is replaced by montre_soldes.
    auto solde = [](QWidget* parent, const QString& nom, int x, int y) {
        auto* l = new QLabel(QStringLiteral("solde"), parent);
        l->setObjectName(nom);
        l->setGeometry(x, y, 110, 22);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room on the right only: on a small screen the figure keeps its height.
        l->setIndent(3);
        return l;
    };

    Frame1 = cadre(QStringLiteral("Opérations"), centre, 4, 2, 750, 280, QStringLiteral("Frame1"));

    // ---- the debited account
    cadre_adhérent =
        cadre(QStringLiteral("Comptes à débiter"), Frame1, 6, 16, 236, 120, QStringLiteral("cadre_adhérent"));
    cadre_adhérent->setToolTip(QStringLiteral("C'est celui qui paye :-("));
    num_cpt = champ(cadre_adhérent, QStringLiteral("num_cpt"), 8, 22, 46);
    num_cpt->setToolTip(QStringLiteral("[Entrée]  sélectionne le compte dans la liste"));
    Liste_comptes = liste(cadre_adhérent, QStringLiteral("Liste_comptes"), 58, 22, 152);
    spin_adh = new QScrollBar(Qt::Vertical, cadre_adhérent);
    spin_adh->setObjectName(QStringLiteral("spin_adh"));
    spin_adh->setGeometry(212, 20, 16, 26);
    spin_adh->setFocusPolicy(Qt::StrongFocus);
    Label7 = étiquette(QStringLiteral("dernier solde"), cadre_adhérent, 8, 58, 80);
    lbl_der_solde = solde(cadre_adhérent, QStringLiteral("lbl_der_solde"), 92, 55);
    bt_extraire_relevé =
        bouton(QStringLiteral("Extraire ??..."), cadre_adhérent, QStringLiteral("bt_extraire_relevé"), 8, 86, 130);
    bt_extraire_relevé->setToolTip(QStringLiteral("Extrait les lignes de compte du demandeur en fonction des options"));

    // ---- one credited account, and the levy
    cadre_compte_adhérent = cadre(QStringLiteral("Compte à créditer"), Frame1, 248, 16, 496, 120,
                                  QStringLiteral("cadre_compte_adhérent"));
    cadre_compte_adhérent->setToolTip(QStringLiteral("Ici, c'est celui qui reçoit :-)"));
    num_compt_dest1 = champ(cadre_compte_adhérent, QStringLiteral("num_compt_dest1"), 8, 22, 46);
    num_compt_dest1->setToolTip(QStringLiteral("[Entrée]  sélectionne le compte dans la liste"));
    liste_comptes_à_créditer = liste(cadre_compte_adhérent, QStringLiteral("liste_comptes_à_créditer"), 58, 22, 160);
    Label10 = étiquette(QStringLiteral("dernier solde"), cadre_compte_adhérent, 8, 58, 80);
    lbl_der_solde_offreur = solde(cadre_compte_adhérent, QStringLiteral("lbl_der_solde_offreur"), 92, 55);
    bt_extraire_offreur = bouton(QStringLiteral("Extraire ??..."), cadre_compte_adhérent,
                                 QStringLiteral("bt_extraire_offreur"), 8, 86, 130);
    bt_extraire_offreur->setToolTip(
        QStringLiteral("Extrait les lignes de compte de l'offreur en fonction des options"));
    // This button and bt_plusieurs[1] sit in the two frames that share one place, each one
    // switching to the other frame.
    bt_plusieurs[0] =
        bouton(QStringLiteral("plusieurs..."), cadre_compte_adhérent, QStringLiteral("bt_plusieurs0"), 142, 86, 76);

    cadre_prélever_sur_échange = cadre(QStringLiteral("Prélever sur l'échange"), cadre_compte_adhérent, 224, 8, 266,
                                       106, QStringLiteral("cadre_prélever_sur_échange"));
    QGroupBox* p = cadre_prélever_sur_échange;
    // The labels are placed by index, not in order, so each line reads as a sentence. Labels 0 and
    // 6 give "[rate] % vers [account]", labels 1 and 2 give "Si solde > [threshold]", and labels
    // 4, 3 and 5 give "[min] < Si échange < [max]".
    const char* textes11[] = {"% ", "Si solde", ">", "Si échange", "<", "<", "vers"};
    for (int i = 0; i < 7; ++i) {
        Label11[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(textes11[i]), p);
        Label11[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label11_%1").arg(i));
    }
    // Three lines that read as sentences.
    ctt_per_cent = champ(p, QStringLiteral("ctt_per_cent"), 6, 20, 40, 20);
    ctt_per_cent->setToolTip(QStringLiteral("poucentage à prélever sur l'échange"));
    Label11[0]->setGeometry(48, 21, 16, 18);
    Label11[6]->setGeometry(64, 21, 26, 18);
    cb_comptes_asso = liste(p, QStringLiteral("cb_comptes_asso"), 92, 19, 168);
    Label11[1]->setGeometry(6, 46, 50, 18);
    Label11[2]->setGeometry(58, 46, 10, 18);
    ctt_solde_mini = champ(p, QStringLiteral("ctt_solde_mini"), 70, 45, 60, 20);
    ctt_solde_mini->setToolTip(QStringLiteral("définit le seuil minimal à partir duquel prélever"));
    chk_prélever = new QCheckBox(QStringLiteral("Ne rien prélever"), p);
    chk_prélever->setObjectName(QStringLiteral("chk_prélever"));
    chk_prélever->setGeometry(142, 45, 118, 20);
    ctt_montant_min = champ(p, QStringLiteral("ctt_montant_min"), 6, 72, 50, 20);
    ctt_montant_min->setToolTip(QStringLiteral("définit le montant minimum donnant lieu à prélèvement"));
    Label11[4]->setGeometry(58, 73, 10, 18);
    Label11[3]->setGeometry(70, 73, 58, 18);
    Label11[5]->setGeometry(130, 73, 10, 18);
    ctt_montant_max = champ(p, QStringLiteral("ctt_montant_max"), 142, 72, 60, 20);
    ctt_montant_max->setToolTip(
        QStringLiteral("Limite supérieure à partir de laquelle le prélèvement ne sera plus calculé"));
    ctt_montant_à_prélever = champ(p, QStringLiteral("ctt_montant_à_prélever"), 210, 72, 50, 20);
    ctt_montant_à_prélever->setToolTip(QStringLiteral("affiche le montant du prélèvement (entier par tronquature)"));
    // It shows the levy of the validated entry, which is what gets recorded.
    ctt_montant_à_prélever->setReadOnly(true);
    ctt_montant_à_prélever->setAlignment(Qt::AlignRight);

    // ---- several accounts, in the same place
    cadre_compte_asso = cadre(QStringLiteral("Comptes à débiter/créditer"), Frame1, 248, 16, 496, 120,
                              QStringLiteral("cadre_compte_asso"));
    cadre_compte_asso->setToolTip(QStringLiteral("ici, on paye ou on reçoit :-)"));
    liste_comptes_asso = new QListWidget(cadre_compte_asso);
    liste_comptes_asso->setObjectName(QStringLiteral("liste_comptes_asso"));
    liste_comptes_asso->setGeometry(8, 18, 260, 96);
    liste_comptes_asso->setSelectionMode(QAbstractItemView::ExtendedSelection);
    num_compt_dest2 = étiquette(QString(), cadre_compte_asso, 276, 20, 60, 20);
    num_compt_dest2->setObjectName(QStringLiteral("num_compt_dest2"));
    bt_initialiser =
        bouton(QStringLiteral("initialiser"), cadre_compte_asso, QStringLiteral("bt_initialiser"), 276, 46, 90);
    bt_initialiser->setToolTip(QStringLiteral("liste tous les comptes"));
    bt_filtres_eleves = bouton(QString(), cadre_compte_asso, QStringLiteral("bt_filtres_eleves"), 372, 46, 30);
    bt_filtres_eleves->setIcon(icône_standard(QStyle::SP_FileDialogContentsView));
    bt_filtres_eleves->setToolTip(QStringLiteral("filtrer la liste et/ou créer des filtres de tri"));
    bt_trier = bouton(QString(), cadre_compte_asso, QStringLiteral("bt_trier"), 406, 46, 30);
    bt_trier->setIcon(icône_standard(QStyle::SP_FileDialogListView));
    bt_trier->setToolTip(QStringLiteral("trier la liste"));
    bt_plusieurs[1] =
        bouton(QStringLiteral("un seul..."), cadre_compte_asso, QStringLiteral("bt_plusieurs1"), 276, 80, 90);
    bt_plusieurs[1]->setToolTip(QStringLiteral("Utile pour les transferts de compte-asso à compte-asso"));
    cadre_compte_asso->hide();

    // ---- the entry
    cadre_transaction = cadre(QStringLiteral("Libellé"), Frame1, 6, 140, 738, 134, QStringLiteral("cadre_transaction"));
    QGroupBox* t = cadre_transaction;
    Command1 = bouton(QString(), t, QStringLiteral("Command1"), 8, 18, 28);
    Command1->setIcon(icône_standard(QStyle::SP_DialogSaveButton));
    Command1->setToolTip(QStringLiteral(
        "Click Pose un point de repère pour annulation, Ctrl+click restaure la base au point de repère."));
    bt_nouvelle = bouton(QStringLiteral("Nouvelle"), t, QStringLiteral("bt_nouvelle"), 40, 18, 76);
    Label4[1] = étiquette(QStringLiteral("Date de l'opération"), t, 124, 22, 108);
    ctt_jour_op = champ(t, QStringLiteral("ctt_jour_op"), 234, 20, 26);
    ctt_mois_op = champ(t, QStringLiteral("ctt_mois_op"), 262, 20, 26);
    ctt_an_op = champ(t, QStringLiteral("ctt_an_op"), 290, 20, 44);
    Label3 = étiquette(QStringLiteral("Code catalogue"), t, 344, 22, 90);
    ctt_ligne_cat = champ(t, QStringLiteral("ctt_ligne_cat"), 436, 20, 56);
    ctt_ligne_cat->setToolTip(QStringLiteral("Entrée pour renseigner automatiquement la ligne d'échange"));
    Bt_extraire_deux_comptes =
        bouton(QStringLiteral("??..??"), t, QStringLiteral("Bt_extraire_deux_comptes"), 500, 18, 60);
    Bt_extraire_deux_comptes->setToolTip(
        QStringLiteral("Extrait les 25 derniers échanges entre les deux comptes en cours"));
    ctt_libellé = champ(t, QStringLiteral("ctt_libellé"), 8, 50, 552);
    const QString pour_stats = QStringLiteral("données pour stats");
    cb_rub1 = liste(t, QStringLiteral("cb_rub1"), 8, 78, 150);
    cb_rub2 = liste(t, QStringLiteral("cb_rub2"), 162, 78, 146);
    cb_rub3 = liste(t, QStringLiteral("cb_rub3"), 312, 78, 42);
    ctt_code_rubrique = champ(t, QStringLiteral("ctt_code_rubrique"), 358, 78, 56);
    cb_genre = liste(t, QStringLiteral("cb_genre"), 418, 78, 142);
    Label4[0] = étiquette(QStringLiteral("Catégorie"), t, 8, 108, 64);
    cb_kid = liste(t, QStringLiteral("cb_kid"), 74, 106, 120);
    for (QWidget* w : std::initializer_list<QWidget*>{cb_rub1, cb_rub2, cb_rub3, ctt_code_rubrique, cb_genre, cb_kid})
        w->setToolTip(pour_stats);
    Label1 = étiquette(QStringLiteral("Montant"), t, 568, 80, 78);
    // Empty until typed: an amount shown is one the user entered.
    ctt_montant = champ(t, QStringLiteral("ctt_montant"), 568, 100, 78, 26);
    ctt_montant->setAlignment(Qt::AlignRight);
    ctt_montant->setToolTip(QStringLiteral("Tapez le montant de l'échange et validez avec entrée"));
    // The right-hand column: three places, the buttons of a place share it.
    bt_annul_lig_asso = bouton(QStringLiteral("Annuler"), t, QStringLiteral("bt_annul_lig_asso"), 652, 16, 80);
    bt_annul_ligne_adh = bouton(QStringLiteral("Annuler"), t, QStringLiteral("bt_annul_ligne_adh"), 652, 54, 80);
    bt_prélever = bouton(QStringLiteral("prélever"), t, QStringLiteral("bt_prélever"), 652, 54, 80);
    bt_prélever->setToolTip(
        QStringLiteral("Crédite le compte demandeur et débite tous les comptes de la liste de droite"));
    bt_créditer_adh = bouton(QStringLiteral("créditer"), t, QStringLiteral("bt_créditer_adh"), 652, 96, 80, 30);
    bt_créditer_adh->setToolTip(QStringLiteral("Crédite de compte de l'offreur et débite celui du demandeur"));
    bt_créditer_asso = bouton(QStringLiteral("reverser"), t, QStringLiteral("bt_créditer_asso"), 652, 96, 80, 30);
    bt_créditer_asso->setToolTip(
        QStringLiteral("débite un compte demandeur et crédite tous les comptes de la liste de droite"));
    bt_valider = bouton(QStringLiteral("Valider"), t, QStringLiteral("bt_valider"), 652, 96, 80, 30);

    // ---- the lines
    gg_compte.setFontName(QStringLiteral("Arial"));
    vue_gg_compte = new vue_grille(gg_compte, centre);
    vue_gg_compte->setObjectName(QStringLiteral("gg_compte"));
    vue_gg_compte->setGeometry(4, 286, 750, 140);
    vue_gg_compte->setToolTip(
        QStringLiteral("un click puis double_click permet de créer automatiquement une ligne d'annulation"));

    // ---- the period
    cadre_période = cadre(QStringLiteral("Extraire un relevé du compte demandeur"), centre, 4, 430, 640, 66,
                          QStringLiteral("cadre_période"));
    cadre_période->setToolTip(QStringLiteral("Donnée pour l'extraction d'un relevé du compte demandeur"));
    QGroupBox* d = cadre_période;
    op_test_d[0] = new QRadioButton(QStringLiteral("Trier par date : "), d);
    op_test_d[0]->setGeometry(8, 18, 112, 20);
    op_test_d[1] = new QRadioButton(QStringLiteral("Les dernières opérations :"), d);
    op_test_d[1]->setGeometry(8, 42, 170, 20);
    op_test_d[0]->setObjectName(QStringLiteral("op_test_d0"));
    op_test_d[1]->setObjectName(QStringLiteral("op_test_d1"));
    // At the start the period is "last operations", so the six date fields below stay disabled.
    op_test_d[1]->setChecked(true);
    Label2 = étiquette(QStringLiteral("Du "), d, 122, 20, 20);
    ctt_jour_dep = champ(d, QStringLiteral("ctt_jour_dep"), 144, 18, 26);
    ctt_mois_dep = champ(d, QStringLiteral("ctt_mois_dep"), 172, 18, 26);
    ctt_an_dep = champ(d, QStringLiteral("ctt_an_dep"), 200, 18, 44);
    Label6 = étiquette(QStringLiteral("au"), d, 250, 20, 18);
    ctt_jour_fin = champ(d, QStringLiteral("ctt_jour_fin"), 270, 18, 26);
    ctt_mois_fin = champ(d, QStringLiteral("ctt_mois_fin"), 298, 18, 26);
    ctt_an_fin = champ(d, QStringLiteral("ctt_an_fin"), 326, 18, 44);
    cb_mois = liste(d, QStringLiteral("cb_mois"), 378, 18, 110);
    cb_mois->setToolTip(QStringLiteral("Pour plusieurs mois, modifiez la zone mois de la date de droite."));
    cb_dernières = liste(d, QStringLiteral("cb_dernières"), 180, 40, 120);
    for (QLineEdit* c : {ctt_jour_dep, ctt_mois_dep, ctt_an_dep, ctt_jour_fin, ctt_mois_fin, ctt_an_fin})
        c->setEnabled(false);

    bt_imprimer = bouton(QString(), centre, QStringLiteral("bt_imprimer"), 652, 440, 48, 48);
    bt_imprimer->setText(QStringLiteral("Imprimer"));
    bt_imprimer->setToolTip(QStringLiteral("Imprime la grille en cours"));
    bt_quitter = bouton(QString(), centre, QStringLiteral("bt_quitter"), 704, 440, 48, 48);
    bt_quitter->setText(QStringLiteral("Quitter"));
    bt_quitter->setToolTip(QStringLiteral("retour à la page de départ"));

    // Design state of the action buttons.
    for (QPushButton* b : {bt_créditer_adh, bt_prélever, bt_créditer_asso, bt_annul_lig_asso}) {
        b->hide();
        b->setEnabled(false);
    }
    bt_annul_ligne_adh->setEnabled(false);
    bt_valider->hide();

    // Without the member filter box (a set-up without the members), its
    // button stays disabled rather than doing nothing when pressed.
    if (!fenêtre_enregistrée(QStringLiteral("p_filtrfam")))
        sans_action_.insert(bt_filtres_eleves);
    // The controls in sans_action_ are disabled here, and active() never enables them again.
    for (QWidget* w : sans_action_)
        w->setEnabled(false);

    // ---- wiring: user actions only; code that changes a selection runs the
    // handler itself (choisis).
    connect(bt_quitter, &QPushButton::clicked, this, [this] { bt_quitter_Click(); });
    connect(bt_nouvelle, &QPushButton::clicked, this, [this] { bt_nouvelle_Click(); });
    connect(bt_valider, &QPushButton::clicked, this, [this] { bt_valider_Click(); });
    connect(bt_créditer_adh, &QPushButton::clicked, this, [this] { bt_créditer_adh_Click(); });
    connect(bt_initialiser, &QPushButton::clicked, this, [this] { bt_initialiser_Click(); });
    connect(Liste_comptes, &QComboBox::activated, this, [this] { Liste_comptes_Click(); });
    connect(liste_comptes_à_créditer, &QComboBox::activated, this, [this] { liste_comptes_à_créditer_Click(); });
    connect(spin_adh, &QScrollBar::valueChanged, this, [this] { spin_adh_Change(); });
    connect(num_cpt, &QLineEdit::returnPressed, this,
            [this] { prend_numéro_tapé(Liste_comptes, num_cpt, QStringLiteral("débiter")); });
    connect(num_compt_dest1, &QLineEdit::returnPressed, this, [this] { num_compt_dest1_Entrée(); });
    connect(ctt_ligne_cat, &QLineEdit::returnPressed, this, [this] { ctt_ligne_cat_Entrée(); });
    connect(ctt_libellé, &QLineEdit::returnPressed, this, [this] { ctt_libellé_Entrée(); });
    // Enter in the amount validates, as the Valider button does.
    connect(ctt_montant, &QLineEdit::returnPressed, this, [this] { bt_valider_Click(); });
    connect(ctt_code_rubrique, &QLineEdit::returnPressed, this, [this] { ctt_code_rubrique_Entrée(); });
    // activated fires only on the user's choice, so changing the list from code through choisis
    // does not drop the validation here.
    connect(cb_rub1, &QComboBox::activated, this, [this] {
        abandonne_validation();
        cb_rub1_Click();
    });
    for (QComboBox* c : {cb_rub2, cb_rub3})
        connect(c, &QComboBox::activated, this, [this] {
            abandonne_validation();
            constitue_code();
        });
    for (QComboBox* c : {cb_genre, cb_kid})
        connect(c, &QComboBox::activated, this, [this] { abandonne_validation(); });
    for (QLineEdit* c : {ctt_jour_op, ctt_mois_op, ctt_an_op, ctt_code_rubrique})
        connect(c, &QLineEdit::textEdited, this, [this] { abandonne_validation(); });
    // A new receiving account for the levy also forbids undoing the last exchange, as changing the
    // levy fields does.
    connect(cb_comptes_asso, &QComboBox::activated, this, [this] {
        active(bt_annul_ligne_adh, false);
        abandonne_validation();
    });
    connect(chk_prélever, &QCheckBox::clicked, this, [this] {
        abandonne_validation();
        chk_prélever_Click();
    });

    connect(vue_gg_compte, &QAbstractItemView::doubleClicked, this, [this] { gg_compte_DblClick(); });
    connect(bt_annul_ligne_adh, &QPushButton::clicked, this, [this] { bt_annul_ligne_adh_Click(); });
    connect(bt_annul_lig_asso, &QPushButton::clicked, this, [this] { bt_annul_lig_asso_Click(); });
    for (QPushButton* b : bt_plusieurs)
        connect(b, &QPushButton::clicked, this, [this] { bt_plusieurs_Click(); });
    connect(bt_créditer_asso, &QPushButton::clicked, this, [this] { bt_créditer_asso_Click(); });
    connect(bt_prélever, &QPushButton::clicked, this, [this] { bt_prélever_Click(); });
    // currentRowChanged also fires when code changes the row, as Form_Load does with
    // setCurrentRow.
    connect(liste_comptes_asso, &QListWidget::currentRowChanged, this, [this] { liste_comptes_asso_Click(); });
    connect(cb_dernières, &QComboBox::activated, this, [this] { cb_dernières_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(op_test_d[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { op_test_d_Click(i); });
    connect(cb_mois, &QComboBox::activated, this, [this] { cb_mois_Click(); });
    connect(bt_extraire_relevé, &QPushButton::clicked, this, [this] { bt_extraire_relevé_Click(); });
    connect(bt_extraire_offreur, &QPushButton::clicked, this, [this] { bt_extraire_offreur_Click(); });
    connect(Bt_extraire_deux_comptes, &QPushButton::clicked, this, [this] { Bt_extraire_deux_comptes_Click(); });
    connect(bt_imprimer, &QPushButton::clicked, this, [this] { bt_imprimer_Click(); });
    connect(bt_filtres_eleves, &QPushButton::clicked, this, [this] { bt_filtres_eleves_Click(); });
    connect(bt_trier, &QPushButton::clicked, this, [this] { bt_trier_Click(); });
    // The mouse acts as its button goes down (eventFilter); Enter and Space
    // press the button as a click does, Ctrl held restoring.
    connect(Command1, &QPushButton::clicked, this,
            [this] { Command1_MouseDown(QGuiApplication::keyboardModifiers()); });

    // The controls whose keys, focus or mouse eventFilter handles; any other control gets only its
    // default behaviour.
    for (QObject* o : std::initializer_list<QObject*>{
             num_cpt, num_compt_dest1, ctt_jour_op, ctt_mois_op, ctt_an_op, ctt_ligne_cat, ctt_libellé, ctt_montant,
             ctt_per_cent, ctt_solde_mini, ctt_montant_min, ctt_montant_max, cb_rub1, vue_gg_compte->viewport(),
             Command1, ctt_jour_dep, ctt_mois_dep, ctt_an_dep, ctt_jour_fin, ctt_mois_fin, ctt_an_fin})
        o->installEventFilter(this);
}

void f_compta::crée_menus()
{
    QMenuBar* barre = menuBar();
    // branche enables an entry and connects it at once, so an entry left unwired stays greyed.
    auto entrée = [](QMenu* menu, const QString& nom, const QString& titre) {
        QAction* a = menu->addAction(titre);
        a->setObjectName(nom);
        a->setEnabled(false);  // enabled once an action is wired to it
        return a;
    };

    fic = barre->addMenu(QStringLiteral("Fichier"));
    fic->setObjectName(QStringLiteral("fic"));
    enr_rep = entrée(fic, QStringLiteral("enr_rep"), QStringLiteral("Enregistrer un fichier repère"));
    rest_rep = entrée(fic, QStringLiteral("rest_rep"), QStringLiteral("Restaurer le fichier repère"));
    fic->addSeparator();
    restaure_départ =
        entrée(fic, QStringLiteral("restaure_départ"), QStringLiteral("Restaurer le fichier du départ de la session"));

    extraire = barre->addMenu(QStringLiteral("Extraire"));
    extraire->setObjectName(QStringLiteral("extraire"));
    ext[0] = entrée(extraire, QStringLiteral("ext0"), QStringLiteral("Garder les éléments sélectionnés"));
    ext[1] = entrée(extraire, QStringLiteral("ext1"), QStringLiteral("NE garder QUE les éléments NON sélectionnés"));
    extraire->addSeparator();
    ext[4] = entrée(extraire, QStringLiteral("ext4"), QStringLiteral("état"));

    édition = barre->addMenu(QStringLiteral("&Edition"));
    édition->setObjectName(QStringLiteral("édition"));
    ed[0] = entrée(édition, QStringLiteral("ed0"), QStringLiteral("Copier la grille"));
    ed[1] = entrée(édition, QStringLiteral("ed1"), QStringLiteral("Copier la sélection"));
    ed[2] = entrée(édition, QStringLiteral("ed2"), QStringLiteral("Imprimer la grille"));

    avancées = barre->addMenu(QStringLiteral("Avancées"));
    avancées->setObjectName(QStringLiteral("avancées"));
    zéro_adh = entrée(avancées, QStringLiteral("zéro_adh"), QStringLiteral("Mettre à zéro les soldes des comptes"));
    zéro_cumuls =
        entrée(avancées, QStringLiteral("zéro_cumuls"), QStringLiteral("mettre à zéro les débits/crédits/volumes"));

    aide = barre->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    aide_sommaire = entrée(aide, QStringLiteral("aide_sommaire"), QStringLiteral("Sommaire de l'aide"));
    aide_echanges = entrée(aide, QStringLiteral("aide_echanges"), QStringLiteral("Aide de la page"));
    aide_gr = entrée(aide, QStringLiteral("aide_gr"), QStringLiteral("Astuces des grilles"));
    aide_choix = entrée(aide, QStringLiteral("aide_choix"), QStringLiteral("Sélection d'un compte"));

    const auto branche = [this](QAction* a, std::function<void()> action) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, std::move(action));
    };
    branche(enr_rep, [this] { enr_rep_Click(); });
    branche(rest_rep, [this] { rest_rep_Click(); });
    branche(restaure_départ, [this] { restaure_départ_Click(); });
    for (const int i : {0, 1})
        branche(ext[i], [this, i] { ext_Click(i); });
    // "état" is connected without branche, so it stays disabled until remplit_menu_états enables
    // it.
    connect(ext[4], &QAction::triggered, this, [this] { ext_Click(4); });
    // The menu is refreshed each time it is about to open, before its entries are shown.
    connect(extraire, &QMenu::aboutToShow, this, [this] { extraire_Click(); });
    for (int i = 0; i < 3; ++i)
        branche(ed[static_cast<std::size_t>(i)], [this, i] { ed_Click(i); });
    branche(zéro_adh, [this] { zéro_adh_Click(); });
    branche(zéro_cumuls, [this] { zéro_cumuls_Click(); });
    branche(aide_sommaire, [] { ouvre_aide(QStringLiteral("index")); });
    branche(aide_echanges, [] { ouvre_aide(QStringLiteral("echange")); });
    branche(aide_gr, [] { ouvre_aide(QStringLiteral("techn_grille")); });
    branche(aide_choix, [] { ouvre_aide(QStringLiteral("techn_choix")); });
}

void f_compta::ordre_tabulation()
{
    // The window's own order. The grid, which it leaves out, comes after the
    // entry above it; the period fields let Tab go on in this order, their
    // own chain being Enter's and Space's.
    const std::vector<QWidget*> ordre = {
        num_cpt, Liste_comptes, spin_adh, bt_plusieurs[0], num_compt_dest1, liste_comptes_à_créditer, ctt_per_cent,
        cb_comptes_asso, ctt_solde_mini, ctt_montant_min, ctt_montant_max, chk_prélever, ctt_montant_à_prélever,
        bt_filtres_eleves, bt_trier, bt_initialiser, bt_plusieurs[1], bt_nouvelle, ctt_jour_op, ctt_mois_op,
        ctt_an_op, ctt_ligne_cat, ctt_libellé, ctt_code_rubrique, cb_rub1, cb_rub2, cb_rub3, cb_kid, cb_genre,
        ctt_montant, bt_créditer_adh, bt_annul_ligne_adh, bt_annul_lig_asso, bt_prélever, bt_créditer_asso,
        bt_valider, vue_gg_compte, cb_mois, ctt_jour_dep, ctt_mois_dep, ctt_an_dep, ctt_jour_fin, ctt_mois_fin,
        ctt_an_fin, cb_dernières, bt_imprimer, bt_quitter, liste_comptes_asso, op_test_d[0], op_test_d[1],
        Bt_extraire_deux_comptes, bt_extraire_relevé, bt_extraire_offreur, Command1};
    // Each pair is chained in turn, so Tab goes through the whole list in order, from num_cpt to
    // Command1.
    for (std::size_t i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

void f_compta::colore()
{
    // The window and its large frames are pink, and each area's key fields and buttons get their
    // own colour.
    fond(this, rose);
    for (QGroupBox* g : {Frame1, cadre_compte_adhérent, cadre_prélever_sur_échange, cadre_transaction, cadre_période})
        fond(g, rose);
    fond(cadre_adhérent, jaune);
    fond(cadre_compte_asso, bleu_pâle);
    fond_saisie(num_cpt, jaune);
    fond_saisie(num_compt_dest1, jaune);
    fond_saisie(ctt_montant, orange);
    fond_saisie(ctt_ligne_cat, abricot);
    for (QPushButton* b : {bt_extraire_relevé, bt_extraire_offreur, Bt_extraire_deux_comptes})
        fond_bouton(b, vert);
    for (QPushButton* b : {bt_créditer_adh, bt_annul_ligne_adh})
        fond_bouton(b, saumon);
    for (QPushButton* b : {bt_prélever, bt_créditer_asso, bt_annul_lig_asso})
        fond_bouton(b, bleu);
    for (QPushButton* b : {bt_nouvelle, bt_valider})
        fond_bouton(b, orange);
}

// ---------------------------------------------------------------- small helpers

void f_compta::active(QWidget* w, bool oui) { w->setEnabled(oui && !sans_action_.contains(w)); }

void f_compta::abandonne_validation()
{
    // "créditer" is disabled directly, the other two through active, so a button in sans_action_
    // is never enabled here by mistake.
    saisie_validée_.reset();
    bt_créditer_adh->setEnabled(false);
    for (QPushButton* b : {bt_créditer_asso, bt_prélever})
        active(b, false);
}

bool f_compta::validation_tient()
{
    // A validation whose entry was changed since, by any means, is dropped here before the caller
    // relies on it.
    if (saisie_validée_ && suivi_entrée_.modifiée())
        abandonne_validation();
    return saisie_validée_.has_value();
}

bool f_compta::cadre_membre_visible() const { return !cadre_compte_adhérent->isHidden(); }

void f_compta::Form_Activate()
{
    // On each activation, changes made to the register from elsewhere are taken in, then the
    // balances are shown again.
    suit_le_registre();
    montre_soldes();
}

void f_compta::suit_le_registre()
{
    // Each account list is compared with the register. An unchanged list is left as it is. A
    // changed list is refilled, keeping the chosen account by its number, and an account that left
    // is reported and no longer chosen.
    const std::vector<entrée_liste> comptes = comptes_à_lister(), comptes_asso = comptes_asso_à_lister();
    QStringList partis, soldés;
    // A leaver is "settled" when its text bears marque_parti, its number is a member's, and
    // parti_à_solder no longer holds for it. Settled leavers get an information box; any other
    // account gone gets a warning.
    const auto parti = [&](const QString& texte, int compte, const char* liste) {
        // A member who had left, listed until settled, goes once settled:
        // the register has not changed for that.
        const bool soldé = texte.endsWith(marque_parti) && compte >= 1 && compte < premier_compte_asso &&
                           !parti_à_solder(données.table_adhérents[static_cast<std::size_t>(compte)]);
        (soldé ? soldés : partis) += QStringLiteral("« %1 » (n° %2), liste des comptes %3")
                                         .arg(texte.trimmed())
                                         .arg(compte)
                                         .arg(QString::fromUtf8(liste));
    };
    // validé is the account the validated entry holds for that list, 0 when nothing is validated.
    const struct {
        QComboBox* liste;
        const std::vector<entrée_liste>& registre;
        int validé;
        const char* nom;
    } listes[] = {{Liste_comptes, comptes, saisie_validée_ ? saisie_validée_->débité : 0, "à débiter"},
                  {liste_comptes_à_créditer, comptes, saisie_validée_ ? saisie_validée_->crédité : 0, "à créditer"},
                  {cb_comptes_asso, comptes_asso,
                   saisie_validée_ ? saisie_validée_->prélèvement.compte : 0, "qui reçoivent le prélèvement"}};
    for (const auto& l : listes) {
        std::vector<entrée_liste> montrées;
        // The list as displayed, text and number, is read back to be compared entry by entry with
        // the register.
        for (int i = 0; i < l.liste->count(); ++i)
            montrées.push_back({l.liste->itemText(i), l.liste->itemData(i).toInt()});
        if (montrées == l.registre)
            continue;
        const int position = l.liste->currentIndex();
        const int compte = valeur_choisie(l.liste);
        remplit(l.liste, l.registre);
        // -1 when the chosen account is no longer in the refilled list, or when nothing was chosen
        // before.
        const int nouvelle = position >= 0 ? position_de_valeur(l.liste, compte) : -1;
        if (position >= 0 && nouvelle < 0) {
            // The account has left the register: nothing is chosen in its place.
            parti(montrées[static_cast<std::size_t>(position)].texte, compte, l.nom);
            // The levy list has no handler to run, so only the validation is dropped. The two
            // account lists go through choisis, which runs their handler with nothing chosen.
            if (l.liste == cb_comptes_asso)
                abandonne_validation();
            else
                choisis(l.liste, -1);
            if (QLineEdit* numéro = l.liste == Liste_comptes              ? num_cpt
                                    : l.liste == liste_comptes_à_créditer ? num_compt_dest1
                                                                          : nullptr)
                numéro->clear();
            continue;
        }
        {
            // Choosing the same account again at its new place is not the user's choice, so no
            // handler runs.
            const QSignalBlocker bloque(l.liste);
            l.liste->setCurrentIndex(nouvelle);
        }
        // The same account at another place: what was validated still stands.
        if (saisie_validée_ && l.validé == compte)
            suivi_entrée_.retiens(l.liste);
    }

    // The list of several accounts keeps the members it holds, or all of
    // them when it was filled with all.
    if (const auto parties = liste_suit_le_registre(
            *liste_comptes_asso, longue(membres_pour_plusieurs(!liste_asso_entière_)), liste_asso_entière_)) {
        for (const entrée_liste_longue& e : *parties)
            parti(e.texte, e.valeur.toInt(), "à débiter/créditer");
        // Refilled by the register, not chosen by the volunteer: a catalogue
        // number still names the credited account as before.
        const bool offreur_déjà_choisi = offreur_choisi;
        compte_liste_asso();
        // compte_liste_asso is given back the flag it found, so a refill by the register leaves it
        // as it was.
        offreur_choisi = offreur_déjà_choisi;
        // The operation validated on the list as it was waits for a new validation.
        if (!cadre_membre_visible())
            abandonne_validation();
    }
    // The debited list may have changed length or position, and the scroll bar follows it.
    synchronise_spin();
    if (!partis.isEmpty())
        MsgBox(QStringLiteral("Le registre a changé pendant que la fenêtre était ouverte : ces comptes n'y sont plus, "
                              "ils ne sont plus choisis et rien ne leur sera porté.\r\n") +
                   partis.join(QStringLiteral("\r\n")),
               style_boîte::exclamation);
    if (!soldés.isEmpty())
        MsgBox(QStringLiteral("Ces adhérents partis sont soldés : ils quittent les listes des comptes et ne sont plus "
                              "choisis.\r\n") +
                   soldés.join(QStringLiteral("\r\n")),
               style_boîte::information);
}

// For each of the two account lists, a number typed in its field must be that of the account
// chosen. For example, "12" typed while the list shows account 7, or any number with nothing
// chosen, gives a message and false. An empty field always passes.
bool f_compta::numéros_concordent()
{
    const struct {
        QLineEdit* champ;
        QComboBox* liste;
        const char* comptes;
    } paires[] = {{num_cpt, Liste_comptes, "débiter"}, {num_compt_dest1, liste_comptes_à_créditer, "créditer"}};
    for (const auto& p : paires) {
        const QString num = p.champ->text().trimmed();
        if (num.isEmpty() || (p.liste->currentIndex() >= 0 && numéro_lu(num) == valeur_choisie(p.liste)))
            continue;
        MsgBox(QStringLiteral("Le n° %1 tapé n'est pas celui du compte choisi dans la liste des comptes à %2 : rien "
                              "n'est enregistré. Tapez Entrée dans le numéro, ou choisissez le compte dans la liste.")
                   .arg(num, QString::fromUtf8(p.comptes)),
               style_boîte::exclamation);
        return false;
    }
    return true;
}

void f_compta::montre_soldes()
{
    // compte_courant and offreur are the accounts whose last balances are shown under each list.
    lbl_der_solde->setText(texte_affiché(solde_compte(compte_courant)));
    lbl_der_solde_offreur->setText(texte_affiché(solde_compte(offreur)));
}

void f_compta::remet_saisie()
{
    // The levy fields and the category list are left as they are. Only the date, the texts and the
    // rubric and genre lists are reset.
    abandonne_validation();
    const QDate jour = aujourdhui();
    ctt_jour_op->setText(Format(jour.day(), QStringLiteral("00")));
    ctt_mois_op->setText(Format(jour.month(), QStringLiteral("00")));
    ctt_an_op->setText(QString::number(jour.year()));
    ctt_ligne_cat->clear();
    ctt_libellé->clear();
    ctt_code_rubrique->clear();
    ctt_montant->clear();
    for (QComboBox* l : {cb_rub1, cb_rub2, cb_rub3, cb_genre}) {
        // Signals are blocked so that clearing a list runs none of its handlers.
        const QSignalBlocker bloque(l);
        l->setCurrentIndex(-1);
    }
}

void f_compta::rafraîchit_grille_principale()
{
    // The main window's grid is refreshed only while it shows the accounts.
    if (données.mode_grille == QLatin1String("comptes"))
        clique_op(4);
}

// A position beyond the list chooses nothing (-1). The list is set with its signals blocked, then
// its handler is called directly. The handler thus runs exactly once, even when the position does
// not change and the list itself would emit nothing.
void f_compta::choisis(QComboBox* liste, int position)
{
    {
        const QSignalBlocker bloque(liste);
        liste->setCurrentIndex(position < liste->count() ? position : -1);
    }
    if (liste == Liste_comptes)
        Liste_comptes_Click();
    else if (liste == liste_comptes_à_créditer)
        liste_comptes_à_créditer_Click();
    else if (liste == cb_rub1)
        cb_rub1_Click();
    else if (liste == cb_rub2 || liste == cb_rub3)
        constitue_code();
}

void f_compta::synchronise_spin()
{
    // The value is set without running spin_adh_Change. An empty list gives the range 0 to 0 and
    // value 0.
    const QSignalBlocker bloque(spin_adh);
    spin_adh->setRange(0, std::max(0, Liste_comptes->count() - 1));
    spin_adh->setValue(std::max(0, Liste_comptes->currentIndex()));
}

void f_compta::remplit_menu_états()
{
    // The entries from 4 on are the saved selections. They are enabled only when
    // branchement_charge_etat is set.
    remplit_menu_sélections(*extraire, ext, 4, [this](int n) { ext_Click(n); });
    // Saved selections are read by the members' filter, when it is there.
    for (auto& [n, action] : ext)
        if (n >= 4)
            action->setEnabled(static_cast<bool>(branchement_charge_etat));
}

saisie_échange f_compta::saisie_en_cours() const
{
    // A snapshot of the entry as the window shows it. The date is taken from date_opération, not
    // from the three date fields, and genre and category are list positions, -1 when nothing is
    // chosen.
    saisie_échange s;
    s.débité = valeur_choisie(Liste_comptes);
    s.crédité = valeur_choisie(liste_comptes_à_créditer);
    s.montant = ctt_montant->text();
    s.date_opération = date_opération;
    s.description = ctt_libellé->text();
    s.ligne_cat = ctt_ligne_cat->text();
    s.genre = cb_genre->currentIndex();
    s.code_rubrique = ctt_code_rubrique->text();
    s.catégorie = cb_kid->currentIndex();
    s.prélèvement = {ctt_per_cent->text(),          ctt_solde_mini->text(),  ctt_montant_min->text(),
                     ctt_montant_max->text(),       chk_prélever->isChecked(), valeur_choisie(cb_comptes_asso)};
    return s;
}

// ---------------------------------------------------------------- opening and closing

void f_compta::Form_Load()
{
    // The window is fitted to the screen before anything is filled, and the restore point is
    // started before the data can change.
    adapte_feuille_écran(*this);
    // The restore point that the Fichier menu can bring back, of the data as
    // they are now; it is written while the window opens.
    pose_point_repère_en_fond();

    sablier attente;
    affiche_fond(*this);
    // With utilise_monnaie_locale at 0, the amount is read as a plain number.
    Label1->setText(données.utilise_monnaie_locale == 0 ? QStringLiteral("Nombre") : QStringLiteral("Montant"));
    const QDate jour = aujourdhui();
    const auto date_du_jour = [&] {
        ctt_jour_op->setText(Format(jour.day(), QStringLiteral("00")));
        ctt_mois_op->setText(Format(jour.month(), QStringLiteral("00")));
        ctt_an_op->setText(QString::number(jour.year()));
    };
    date_du_jour();

    // The debited and credited lists hold the same accounts; the list of several accounts is
    // filled by bt_initialiser_Click once these are in.
    const std::vector<entrée_liste> comptes = comptes_à_lister();
    remplit(Liste_comptes, comptes);
    remplit(liste_comptes_à_créditer, comptes);
    remplit(cb_comptes_asso, comptes_asso_à_lister());
    bt_initialiser_Click();

    remplit(cb_rub1, sections_classification());
    std::vector<entrée_liste> chiffres;
    for (int k = 1; k <= 9; ++k)
        chiffres.push_back({QString::number(k), k});
    remplit(cb_rub3, chiffres);
    std::vector<entrée_liste> genres;
    // A genre's value is its position, which is what champs_saisis checks against the size of
    // noms_genres.
    for (std::size_t g = 0; g < données.noms_genres.size(); ++g)
        genres.push_back({données.noms_genres[g], static_cast<int>(g)});
    remplit(cb_genre, genres);
    // The values 0, 1 and 2 equal the positions, and saisie_en_cours takes the position as the
    // category.
    remplit(cb_kid, {{QStringLiteral("Enfant"), 0}, {QStringLiteral("Adulte"), 1}, {QStringLiteral("Autre SEL"), 2}});

    const char* mois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                          "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
    std::vector<entrée_liste> noms_mois;
    for (int m = 0; m < 12; ++m)
        noms_mois.push_back({QString::fromUtf8(mois[m]), m + 1});
    remplit(cb_mois, noms_mois);
    // The day counts of the current year, used by période_du_mois when the typed year cannot be
    // read.
    jours_mois = jours_des_mois(jour.year());
    remplit(cb_dernières, {{QStringLiteral("toutes"), 0},
                           {QStringLiteral("5 dernières"), 1},
                           {QStringLiteral("10 dernières"), 2},
                           {QStringLiteral("15 dernières"), 3},
                           {QStringLiteral("20 dernières"), 4},
                           {QStringLiteral("25 dernières"), 5}});
    // The stored position of the "last operations" list, "4" by default, giving "20 dernières". A
    // value outside 0 to 5 leaves the list as it is.
    const int dernières = numéro_lu(réglages::lit(QStringLiteral("Utilisateur"), QStringLiteral("clef_ext"),
                                                  QStringLiteral("4")));
    if (dernières >= 0 && dernières <= 5) {
        cb_dernières->setCurrentIndex(dernières);
        cb_dernières_Click();
    }
    ctt_an_dep->setText(QString::number(jour.year()));
    ctt_an_fin->setText(QString::number(jour.year()));
    cb_mois->setCurrentIndex(jour.month() - 1);
    cb_mois_Click();
    cb_mois->setEnabled(false);  // until the period is chosen by dates
    date_du_jour();

    entête_grille_écritures(gg_compte, false);
    élargit_grille(gg_compte);  // no header cut to its first letters

    // The levy fields start from the stored settings, which Form_QueryUnload writes back when the
    // window closes.
    ctt_per_cent->setText(texte_affiché(données.taux_prélèvement));
    {
        // A stored position beyond the list chooses nothing.
        const QSignalBlocker bloque(cb_comptes_asso);
        cb_comptes_asso->setCurrentIndex(position_de_valeur(cb_comptes_asso, compte_du_prélèvement(données)));
    }
    ctt_solde_mini->setText(texte_affiché(données.solde_mini_prélèvement));
    ctt_montant_min->setText(texte_affiché(données.montant_mini_prélèvement));
    ctt_montant_max->setText(texte_affiché(données.montant_maxi_prélèvement));
    chk_prélever->setChecked(données.sans_prélèvement != 0);
    mode_extraction = 0;
    remplit_menu_états();

    // The sixth account of each list; a shorter list stays without selection.
    if (Liste_comptes->count() > 5)
        choisis(Liste_comptes, 5);
    if (liste_comptes_asso->count() > 0)
        liste_comptes_asso->setCurrentRow(0);
    if (liste_comptes_à_créditer->count() > 5)
        choisis(liste_comptes_à_créditer, 5);
    // The window's own choices are nobody's: a catalogue number still names
    // the offer's author until the volunteer picks the credited account.
    offreur_choisi = false;
    synchronise_spin();

    // Near its limit the ledger is told at once, not at the first refusal.
    if (const QString alerte = alerte_lignes_compte(); !alerte.isEmpty())
        MsgBox(alerte, style_boîte::exclamation);
    // Set when fewer ledger lines remain than one exchange needs, before suit_place_lignes adjusts
    // the window.
    grand_livre_plein_ = lignes_compte_restantes() < lignes_par_échange;
    suit_place_lignes();
}

// Closing is refused while a levy setting cannot be stored. A validated exchange not yet credited
// is then offered to the user, and last the data file is written.
void f_compta::Form_QueryUnload(bool& cancel)
{
    // A levy setting that is no number is refused as the validation refuses
    // it: the window stays open with it rather than store something else.
    if (!range_paramètres_prélèvement({ctt_per_cent->text(), ctt_solde_mini->text(), ctt_montant_min->text(),
                                       ctt_montant_max->text(), chk_prélever->isChecked(), 0},
                                      valeur_choisie(cb_comptes_asso))) {
        cancel = true;
        return;
    }
    // An exchange validated and not credited is not left behind unsaid.
    if (!ouvertes.abandonnées && validation_tient() && cadre_membre_visible()) {
        QString échange = échange_validé_non_crédité();
        // The sentence starts in lower case, "l'échange validé …", and becomes "L'échange validé
        // …" at the head of the message.
        échange[0] = échange[0].toUpper();
        switch (MsgBox(échange + QStringLiteral(".\r\n[Oui] le crédite, puis ferme la fenêtre\r\n[Non] ferme la "
                                                "fenêtre sans l'enregistrer\r\n[Annuler] reste dans la fenêtre"),
                       style_boîte::oui_non_annuler | style_boîte::question)) {
        // Yes credits the exchange and closes unless crediting refused, No drops the validation
        // and closes, and Cancel or closing the box keeps the window open.
        case rép_oui:
            bt_créditer_adh_Click();
            if (saisie_validée_) {  // refused: said why, stays to be seen
                cancel = true;
                return;
            }
            break;
        case rép_non: abandonne_validation(); break;
        default: cancel = true; return;
        }
    }
    // Also writes the balances file on the accounting station.
    enregistrer_fichier(fichier_courant, false);
}

QString f_compta::échange_validé_non_crédité() const
{
    // Only called while a validation stands: it is dereferenced without a check.
    const saisie_échange& s = *saisie_validée_;
    return QStringLiteral("l'échange validé « %1 » de %2 du compte n° %3 au compte n° %4, pas encore crédité")
        .arg(s.description.trimmed(), s.montant.trimmed())
        .arg(s.débité)
        .arg(s.crédité);
}

QString f_compta::saisie_en_attente() const
{
    // Empty unless a validation stands, the entry is unchanged since, and the frame for a credited
    // member is the one shown.
    if (!saisie_validée_ || suivi_entrée_.modifiée() || cadre_compte_adhérent->isHidden())
        return {};
    return échange_validé_non_crédité();
}

// An exchange validated and not credited waits on "créditer".
QWidget* f_compta::contrôle_en_attente() const
{
    // The "créditer" button only when an exchange waits and the button can still be pressed;
    // otherwise null.
    return !saisie_en_attente().isEmpty() && bt_créditer_adh->isEnabled() ? bt_créditer_adh : nullptr;
}

void f_compta::bt_quitter_Click() { close(); }

// ---------------------------------------------------------------- keys, focus and mouse

bool f_compta::eventFilter(QObject* objet, QEvent* e)
{
    // nouvelle is true while bt_nouvelle still reads "Nouvelle", that is, while no entry has been
    // started. Typing in the description, or entering the amount or the catalogue field, then
    // starts one first.
    if (détruite_)
        return false;
    const bool nouvelle = bt_nouvelle->text() == QLatin1String("Nouvelle");

    if (objet == Command1) {
        // The button acts as soon as a mouse button goes down, whichever it
        // is; the second press of a double-click is not a new one.
        if (e->type() == QEvent::MouseButtonPress)
            Command1_MouseDown(static_cast<QMouseEvent*>(e)->modifiers());
        // Mouse presses and double-clicks are consumed, so the button never sees them and its
        // clicked signal comes only from the keyboard. A press therefore acts once, not twice.
        return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    }

    if (objet == vue_gg_compte->viewport()) {
        // A right click in the grid opens the Edition menu at the cursor and goes no further.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            édition->popup(QCursor::pos());
            return true;
        }
        return false;
    }

    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const std::array<QLineEdit*, 3> date = {ctt_jour_op, ctt_mois_op, ctt_an_op};
        // Enter or Space in a date field moves to the next one, and from the year on to the
        // catalogue code. Any other key is dropped only when caractère_refusé refuses it.
        for (std::size_t i = 0; i < date.size(); ++i) {
            if (objet != date[i])
                continue;
            if (touche_entrée(k) || k->key() == Qt::Key_Space) {
                (i + 1 < date.size() ? static_cast<QWidget*>(date[i + 1]) : ctt_ligne_cat)->setFocus();
                return true;
            }
            return caractère_refusé(k);
        }
        // The period fields: no letter; Enter or Space goes on to the next,
        // and from the last to the statement's button. Tab follows the
        // window, to the month and the other controls of the period.
        const std::array<QWidget*, 7> période = {ctt_jour_dep, ctt_mois_dep, ctt_an_dep,        ctt_jour_fin,
                                                  ctt_mois_fin, ctt_an_fin,   bt_extraire_relevé};
        // The button ends the chain: it is a target for Enter and Space but its own keys are not
        // filtered here.
        for (std::size_t i = 0; i + 1 < période.size(); ++i) {
            if (objet != période[i])
                continue;
            if (touche_entrée(k) || k->key() == Qt::Key_Space) {
                période[i + 1]->setFocus(Qt::TabFocusReason);
                return true;
            }
            return caractère_refusé(k);
        }
        if (objet == ctt_per_cent || objet == ctt_solde_mini || objet == ctt_montant_min || objet == ctt_montant_max) {
            // The last exchange can no longer be undone once the levy data change.
            active(bt_annul_ligne_adh, false);
            if (caractère_refusé(k))
                return true;
            // A key that types something, or Backspace or Delete, drops the validation; arrows and
            // other moves keep it.
            if (!k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
                abandonne_validation();
            return false;
        }
        // Any key but Enter starts a new entry before it is typed into the description.
        if (objet == ctt_libellé && nouvelle && !touche_entrée(k))
            bt_nouvelle_Click();
        return false;
    }

    if (e->type() == QEvent::FocusIn && focus_de_l_utilisateur(static_cast<QFocusEvent*>(e))) {
        auto* champ = qobject_cast<QLineEdit*>(objet);
        if (objet == ctt_montant || objet == ctt_ligne_cat) {
            if (nouvelle)
                bt_nouvelle_Click();
            if (objet == ctt_montant)
                sélectionne_tout(*ctt_montant);
        } else if (objet == num_cpt || objet == num_compt_dest1) {
            sélectionne_tout(*champ);
        } else if (objet == ctt_jour_op || objet == ctt_mois_op || objet == ctt_an_op || objet == ctt_jour_dep ||
                   objet == ctt_mois_dep || objet == ctt_an_dep || objet == ctt_jour_fin || objet == ctt_mois_fin ||
                   objet == ctt_an_fin) {
            // Deferred because the filter runs before the field's own focus handling, which would
            // otherwise place the cursor or selection again.
            QTimer::singleShot(0, champ, [champ] { champ->end(false); });
        }
        return false;
    }

    if (e->type() == QEvent::FocusOut && focus_de_l_utilisateur(static_cast<QFocusEvent*>(e))) {
        // Leaving a number field only on the user's own move to another control acts like Enter,
        // so a change made by code does not reread the typed number.
        if (objet == num_cpt) {
            // Leaving the number of the account already chosen changes nothing:
            // choosing an association account again would refill the list of
            // several accounts and lose the members kept in it.
            if (Liste_comptes->currentIndex() < 0 || numéro_lu(num_cpt->text()) != valeur_choisie(Liste_comptes))
                prend_numéro_tapé(Liste_comptes, num_cpt, QStringLiteral("débiter"));
        } else if (objet == num_compt_dest1) {
            // Leaving the credited number always rereads it, as Enter does.
            num_compt_dest1_Entrée();
        }
    }
    return false;
}
