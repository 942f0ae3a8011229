/*
 * Runs a window for editing each member's offers and demands: a member is picked by number, from a
 * combo box or with a scroll bar, and that member's propositions fill two lists. Selecting a line
 * copies its stored fields into the editor on the right, and any user change marks édition_ as
 * modified and enables "Valider". Validation goes through valide_proposition and
 * applique_validation, which update the line in the right list by slot. Shared state is édition_
 * (slot, member, new-entry and modified flags), saisie_ (tracking of the watched fields) and
 * adhérent_courant. Leaving the proposition shown by changing member, list, window or closing
 * first calls valide_en_attente, and a refused validation keeps everything on screen as it was.
 */
#include "classification/f_base.h"

#include "catalogue/additifs.h"
#include "classification/classement.h"
#include "classification/fenetres_classification.h"
#include "data/dialogues.h"
#include "data/elements.h"
#include "data/fichier_donnees.h"
#include "data/modele.h"
#include "data/valeurs.h"
#include "ui_common/controles.h"
#include "ui_common/grille.h"
#include "ui_common/listes_longues.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace t = textes_f_base;

namespace {

// Name of the statements window: it is shown by bt_imprimer_Click and unloaded by
// bt_quitter_Click.
const QString relevés = noms_fenêtres::relevés;

// Reads the proposition slot stored in a line's UserRole. A null item gives 0, which
// montre_proposition rejects because valid slots start at 1.
int donnée(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

// Linear search for the first line holding the given slot. It returns nullptr when no line has it,
// for example after the line was moved to the other list.
QListWidgetItem* item_du_slot(const QListWidget& liste, int slot)
{
    for (int i = 0; i < liste.count(); ++i)
        if (donnée(liste.item(i)) == slot)
            return liste.item(i);
    return nullptr;
}

// The item is created with the list as parent, so the list owns it. Signals are blocked so that
// adding a line never reaches the selection handlers.
void ajoute_ligne(QListWidget& liste, const QString& texte, int slot)
{
    const QSignalBlocker bloque(&liste);
    auto* item = new QListWidgetItem(texte, &liste);
    item->setData(Qt::UserRole, slot);
}


// Both the main Return key and the keypad Enter count.
bool est_entrée(int touche) { return touche == Qt::Key_Return || touche == Qt::Key_Enter; }

// The look of the description and of the status list for a status.
struct style_statut {
    bool barré;
    QColor texte;
    QColor fond;
};
// The status is the index in cb_statut: 0 Normal, 1 Nouvelle, 2 supprimée pour additif, 3
// éliminée. For example, index 2 gives struck-through red text on a red combo, and 3 gives
// struck-through text in the palette's disabled grey. Index -1, when no status is chosen, falls to
// the default of black text on white.
style_statut style_de(int statut)
{
    const QColor gris = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    switch (statut) {
    case 1: return {false, QColor(0, 128, 0), QColor(0, 255, 0)};
    case 2: return {true, QColor(255, 0, 0), QColor(255, 0, 0)};
    case 3: return {true, gris, gris};
    default: return {false, QColor(0, 0, 0), QColor(255, 255, 255)};
    }
}

}  // namespace

// With a parent the window would be embedded, so the Window flag makes it a top-level window.
// Controls must exist before the menus and the filling below, and the geometry is adapted once
// everything is built.
f_base::f_base(QWidget* parent) : fenêtre_principale(parent)
{
    if (parent)
        setWindowFlag(Qt::Window);
    setWindowTitle(t::titre);
    crée_contrôles();
    crée_menus();
    adapte_feuille_écran(*this);

    // Held until the constructor ends, while the member list and sections are filled.
    sablier attente;
    remplit_liste_adhérents();
    remplit_rubriques();
    // cb_rub3 holds the digits 1 to 9, so index = digit - 1. constitue_code adds 1 back and
    // constitue_liste_sous_rubriques subtracts it.
    for (int i = 1; i <= 9; ++i)
        cb_rub3->addItem(QString::number(i));
    for (const QString& genre : données.noms_genres)
        cb_genre->addItem(genre);
    cb_kid->addItems({QStringLiteral("pour tous"), QStringLiteral("pour enfants"), QStringLiteral("pour adultes")});
    cb_statut->addItems({QStringLiteral("Normal"), QStringLiteral("Nouvelle"),
                         QStringLiteral("supprimée pour additif"), QStringLiteral("éliminée")});
    // No entry is chosen until a proposition is shown, so an empty combo means "not set" and
    // champs() reads -1 from it.
    for (QComboBox* c : {cb_rub1, cb_rub2, cb_rub3, cb_genre, cb_kid, cb_statut})
        c->setCurrentIndex(-1);
    // Offer is the default type of the first proposition typed.
    ob_type[0]->setChecked(true);
    // Nothing has changed yet, so there is nothing to validate.
    bt_modifier->setEnabled(false);
    // The fields of the proposition, however they are changed.
    saisie_.suit({ob_type[0], ob_type[1], ctt_code_rubrique, cb_genre, cb_kid, cb_statut, ctt_offre_demande},
                 [this] { marque_changement(); });
}

// Every widget is placed by fixed geometry inside a 800 x 500 central widget. Widgets that need
// focus, key or mouse handling install this window as their event filter.
void f_base::crée_contrôles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    resize(800, 500);

    // légendes and places are parallel arrays of ten entries, indexed together by the loop below.
    const char* légendes[] = {"Offres",        "Demandes",  "Rubrique", "Nature de l'échange", "Code rub",
                              "Cible de la proposition", "Sous rubrique", "Adhérent:",
                              "Statut pour l'édition d'additif:", "Description:"};
    const QRect places[] = {{15, 44, 200, 18},  {15, 262, 200, 18}, {400, 76, 200, 18},  {400, 174, 185, 18},
                            {600, 46, 66, 18},  {595, 174, 185, 18}, {400, 124, 200, 18}, {15, 12, 75, 18},
                            {400, 224, 195, 18}, {400, 252, 200, 18}};
    for (int i = 0; i < 10; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(légendes[i]), centre);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(places[i]);
    }

    // Combos and lists get the event filter so that eventFilter sees their focus changes.
    auto combo = [&](const QString& nom, const QRect& r) {
        auto* c = new QComboBox(centre);
        c->setObjectName(nom);
        c->setGeometry(r);
        c->installEventFilter(this);
        return c;
    };
    // Each button is wired to a member function through a pointer to member, called on this
    // window.
    auto bouton = [&](const QString& nom, const QString& texte, const QRect& r, void (f_base::*clic)()) {
        auto* b = new QPushButton(texte, centre);
        b->setObjectName(nom);
        b->setGeometry(r);
        QObject::connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    auto liste = [&](const QString& nom, const QRect& r) {
        auto* l = new QListWidget(centre);
        l->setObjectName(nom);
        l->setGeometry(r);
        l->installEventFilter(this);
        return l;
    };

    num_adhérent = new QLineEdit(centre);
    num_adhérent->setObjectName(QStringLiteral("num_adhérent"));
    // Member numbers are limited to four characters.
    num_adhérent->setMaxLength(4);
    num_adhérent->setGeometry(90, 9, 52, 24);
    num_adhérent->installEventFilter(this);
    Liste_adhérents = combo(QStringLiteral("Liste_adhérents"), {148, 9, 232, 24});
    QObject::connect(Liste_adhérents, &QComboBox::currentIndexChanged, this, [this] { liste_adhérents_Click(); });
    // The scroll bar steps through the member combo by index. Its range stays 0..0 until
    // spin_adh_GotFocus fits it to the list.
    spin_adh = new QScrollBar(Qt::Vertical, centre);
    spin_adh->setObjectName(QStringLiteral("spin_adh"));
    spin_adh->setGeometry(382, 4, 16, 34);
    spin_adh->setFocusPolicy(Qt::StrongFocus);
    spin_adh->setRange(0, 0);
    spin_adh->installEventFilter(this);
    QObject::connect(spin_adh, &QScrollBar::valueChanged, this, [this] { spin_adh_Change(); });

    bt_ajout_suppr_adh = bouton(QStringLiteral("bt_ajout_suppr_adh"), QStringLiteral("Adhérents..."),
                                {420, 8, 110, 26}, &f_base::bt_ajout_suppr_adh_Click);
    bt_imprimer = bouton(QStringLiteral("bt_imprimer"), QStringLiteral("relevé ..."), {540, 8, 110, 26},
                         &f_base::bt_imprimer_Click);
    bt_imprimer->setToolTip(QStringLiteral("Imprime"));

    Liste_offres = liste(QStringLiteral("Liste_offres"), {15, 62, 370, 192});
    liste_demandes = liste(QStringLiteral("liste_demandes"), {15, 280, 370, 192});
    QObject::connect(Liste_offres, &QListWidget::itemSelectionChanged, this, [this] { Liste_offres_Click(); });
    QObject::connect(liste_demandes, &QListWidget::itemSelectionChanged, this, [this] { liste_demandes_Click(); });

    ob_type[0] = new QRadioButton(QStringLiteral("Offre"), centre);
    ob_type[1] = new QRadioButton(QStringLiteral("Demande"), centre);
    for (int i = 0; i < 2; ++i) {
        ob_type[i]->setObjectName(QStringLiteral("ob_type_%1").arg(i));
        ob_type[i]->setGeometry(400 + 95 * i, 44, 90, 22);
        ob_type[i]->installEventFilter(this);
    }
    ctt_code_rubrique = new QLineEdit(centre);
    ctt_code_rubrique->setObjectName(QStringLiteral("ctt_code_rubrique"));
    ctt_code_rubrique->setGeometry(670, 43, 110, 24);
    ctt_code_rubrique->installEventFilter(this);

    cb_rub1 = combo(QStringLiteral("cb_rub1"), {400, 94, 380, 24});
    cb_rub2 = combo(QStringLiteral("cb_rub2"), {400, 142, 315, 24});
    cb_rub3 = combo(QStringLiteral("cb_rub3"), {722, 142, 58, 24});
    cb_genre = combo(QStringLiteral("cb_genre"), {400, 192, 185, 24});
    cb_kid = combo(QStringLiteral("cb_kid"), {595, 192, 185, 24});
    cb_statut = combo(QStringLiteral("cb_statut"), {598, 221, 182, 24});
    // activated is emitted only for a choice made by the user, so the programmatic choices made
    // through choisit and setCurrentIndex do not rebuild the code.
    QObject::connect(cb_rub1, &QComboBox::activated, this, [this] { cb_rub1_Click(); });
    QObject::connect(cb_rub2, &QComboBox::activated, this, [this] { cb_rub2_Click(); });
    QObject::connect(cb_rub3, &QComboBox::activated, this, [this] { cb_rub3_Click(); });
    QObject::connect(cb_statut, &QComboBox::activated, this, [this] { cb_statut_Click(); });

    ctt_offre_demande = new QPlainTextEdit(centre);
    ctt_offre_demande->setObjectName(QStringLiteral("ctt_offre_demande"));
    ctt_offre_demande->setGeometry(400, 270, 380, 150);
    ctt_offre_demande->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctt_offre_demande->installEventFilter(this);
    // textChanged also fires on setPlainText and clear, so filling the field programmatically
    // reaches ctt_offre_demande_Change too.
    QObject::connect(ctt_offre_demande, &QPlainTextEdit::textChanged, this, [this] { ctt_offre_demande_Change(); });

    bt_nouvelle = bouton(QStringLiteral("bt_nouvelle"), QStringLiteral("Nouvelle"), {400, 432, 120, 28},
                         &f_base::bt_nouvelle_Click);
    bt_modifier = bouton(QStringLiteral("bt_modifier"), QStringLiteral("Valider"), {530, 432, 120, 28},
                         &f_base::bt_modifier_Click);
    bt_supprimer =
        bouton(QStringLiteral("bt_supprimer"), t::supprimer, {660, 432, 120, 28}, &f_base::bt_supprimer_Click);

    bt_quitter = new QPushButton(centre);
    bt_quitter->setObjectName(QStringLiteral("bt_quitter"));
    bt_quitter->setToolTip(QStringLiteral("retour à la page de départ"));
    bt_quitter->setGeometry(720, 2, 60, 38);
    applique_image_retour(*bt_quitter);
    QObject::connect(bt_quitter, &QPushButton::clicked, this, [this] { bt_quitter_Click(); });

    // The tab order is chained pair by pair: 21 widgets give 20 setTabOrder calls, so the order is
    // exactly this array's order.
    QWidget* ordre[] = {num_adhérent, Liste_adhérents,   spin_adh,     bt_nouvelle, ctt_code_rubrique,
                        cb_rub1,      cb_genre,          cb_kid,       cb_rub2,     cb_rub3,
                        ob_type[1],   ob_type[0],        ctt_offre_demande, cb_statut, bt_modifier,
                        bt_supprimer, Liste_offres,      liste_demandes, bt_imprimer, bt_quitter,
                        bt_ajout_suppr_adh};
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
    num_adhérent->setFocus();
}

// The Edition entries remove flags from the additifs; the Aide entries open help pages by name.
void f_base::crée_menus()
{
    QMenu* edition = menuBar()->addMenu(QStringLiteral("Edition"));
    edition->setObjectName(QStringLiteral("edition"));
    maj_offr_dem = edition->addAction(
        QStringLiteral("Enlever des additifs toutes les offres-demandes nouvelles et  supprimées"));
    maj_offr_dem->setObjectName(QStringLiteral("maj_offr_dem"));
    QObject::connect(maj_offr_dem, &QAction::triggered, this, [this] { maj_offr_dem_Click(); });
    maj_add = edition->addAction(QStringLiteral("Enlever des additifs tous les nouveaux adhérents"));
    maj_add->setObjectName(QStringLiteral("maj_add"));
    QObject::connect(maj_add, &QAction::triggered, this, [this] { maj_add_Click(); });

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    aide_sommaire = aide->addAction(QStringLiteral("Sommaire de l'aide"));
    aide_sommaire->setObjectName(QStringLiteral("aide_sommaire"));
    QObject::connect(aide_sommaire, &QAction::triggered, this, [] { ouvre_aide(QStringLiteral("index")); });
    tec_cat = aide->addAction(QStringLiteral("Technique et import-export"));
    tec_cat->setObjectName(QStringLiteral("tec_cat"));
    QObject::connect(tec_cat, &QAction::triggered, this, [] { ouvre_aide(QStringLiteral("techn_cat")); });
}

// ---------------------------------------------------------------- events

bool f_base::eventFilter(QObject* objet, QEvent* e)
{
    // Every branch returns false except the key presses it consumes, so widgets still get their
    // own focus and mouse events.
    switch (e->type()) {
    case QEvent::FocusIn:
        if (!focus_de_l_utilisateur(e))
            return false;
        // A number typed as the window opens replaces the one shown.
        if (objet == num_adhérent)
            sélectionne_tout(*num_adhérent);
        else if (objet == Liste_offres)
            Liste_offres_GotFocus();
        else if (objet == liste_demandes)
            liste_demandes_GotFocus();
        else if (objet == spin_adh)
            spin_adh_GotFocus();
        else if (objet == cb_genre || objet == cb_kid || objet == cb_rub1 || objet == cb_rub2 || objet == cb_rub3 ||
                 objet == cb_statut)
            marque_changement();
        // Entering any section, genre, target or status combo counts as a change even if no entry
        // is picked afterwards.
        return false;
    case QEvent::FocusOut:
        // Leaving the number field looks the typed number up in the member list.
        if (objet == num_adhérent && focus_de_l_utilisateur(e))
            cherche_adh_par_num();
        return false;
    case QEvent::MouseButtonPress:
        // The press arrives before the radio button toggles, so ob_type_MouseDown still sees the
        // stored type. Returning false lets the toggle happen.
        if (objet == ob_type[0] || objet == ob_type[1])
            ob_type_MouseDown(objet == ob_type[0] ? 0 : 1);
        return false;
    case QEvent::KeyPress: {
        const int touche = static_cast<const QKeyEvent*>(e)->key();
        // The handler returns true to let the key reach the editor, so the filter returns its
        // negation. Enter is therefore swallowed and no newline is inserted.
        if (objet == ctt_offre_demande)
            return !ctt_offre_demande_KeyPress(touche);
        if (objet == num_adhérent && est_entrée(touche)) {
            num_adhérent_Entrée();
            return true;
        }
        if (objet == ctt_code_rubrique && est_entrée(touche)) {
            ctt_code_rubrique_Entrée();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

// Selects an index without emitting signals. -1 clears the choice, and an index past the end keeps
// the current one: a combo of 3 entries asked for 5 stays as it was. Because findData gives -1
// when nothing matches, a missing value clears the combo.
void f_base::choisit(QComboBox& liste, int index)
{
    const QSignalBlocker bloque(&liste);
    liste.setCurrentIndex(index >= -1 && index < liste.count() ? index : liste.currentIndex());
}

// ---------------------------------------------------------------- activation and the member

void f_base::remplit_liste_adhérents()
{
    // Each of the first nombre_adhérents entries names, through its ordre field, the table index
    // of a member. An index outside 0..max_adhérents is skipped.
    std::vector<std::pair<QString, int>> entrées;
    entrées.reserve(static_cast<std::size_t>(std::max<int>(0, données.nombre_adhérents)));
    for (int i = 1; i <= données.nombre_adhérents; ++i) {
        const int n = données.table_adhérents[i].ordre;
        if (n >= 0 && n <= max_adhérents)
            entrées.emplace_back(données.table_adhérents[n].identifiant.str(), n);
    }
    // The list already holds these members (the window has just been built,
    // or no member changed since): it is not sorted and filled again.
    if (entrées != membres_listés_) {
        // The stored copy is taken before sorting, so the next comparison is made on the unsorted
        // order read from the table.
        membres_listés_ = entrées;
        trie_à_la_française(entrées, [](const auto& e) { return e.first; });
        std::vector<entrée_liste_longue> longue;
        longue.reserve(entrées.size());
        for (const auto& [texte, numéro] : entrées)
            longue.push_back({texte, numéro});
        remplit_liste_longue(*Liste_adhérents, longue);
    }
    // Clearing the choice without signals leaves Form_Activate or the constructor to choose the
    // member.
    const QSignalBlocker bloque(Liste_adhérents);
    Liste_adhérents->setCurrentIndex(-1);
}

// The sections as the tables hold them now: the classification editor may
// have added, renamed or swapped some since. The section chosen stays chosen.
void f_base::remplit_rubriques()
{
    // Section n is named at noms_rubriques[n * 10] and its number is kept as item data. The
    // previous choice is found again by that number, or cleared if the section no longer exists.
    const QSignalBlocker bloque(cb_rub1);
    const QVariant choisie = cb_rub1->currentData();
    cb_rub1->clear();
    for (int n : numéros_rubriques())
        cb_rub1->addItem(données.noms_rubriques[n * 10], n);
    cb_rub1->setCurrentIndex(choisie.isValid() ? cb_rub1->findData(choisie) : -1);
}

// Runs when the window is brought forward.
void f_base::Form_Activate()
{
    // A change left pending here when another window took over is validated,
    // not lost; refused, it stays on screen as it was. What was typed in
    // another window is that window's business.
    if (!valide_en_attente()) {
        garde_le_membre_montré();
        return;
    }
    sablier attente;
    affiche_fond(*this);
    remplit_rubriques();
    // The list is left with no choice, so setting it in cherche_adh_par_num always changes the
    // index. That emits currentIndexChanged and runs liste_adhérents_Click, which rebuilds the
    // member's lists.
    remplit_liste_adhérents();
    num_adhérent->setText(QString::number(adhérent_courant));
    cherche_adh_par_num();
}

// A refused validation keeps on screen the member of the proposition shown,
// which stays the current member.
void f_base::garde_le_membre_montré()
{
    // édition_.adhérent is the member of the proposition on screen, which may differ from the one
    // just picked.
    const int n = édition_.adhérent;
    choisit(*Liste_adhérents, Liste_adhérents->findData(n));
    num_adhérent->setText(QString::number(n));
    adhérent_courant = static_cast<int16>(n);
    const QSignalBlocker bloque(spin_adh);
    // A member missing from the list gives index -1, clamped to 0 for the scroll bar.
    spin_adh->setValue(std::max(0, Liste_adhérents->currentIndex()));
}

// With an empty list there is nothing to search, and the typed number is left alone.
void f_base::cherche_adh_par_num()
{
    if (Liste_adhérents->count() == 0)
        return;
    const double v = Val(num_adhérent->text());
    // A value of 0 selects the first member of the list.
    if (v == 0) {
        Liste_adhérents->setCurrentIndex(0);
        return;
    }
    // Item data is compared with the double from Val: "12" matches member 12, while "12.5" matches
    // no one and ends in the message below.
    for (int i = 0; i < Liste_adhérents->count(); ++i)
        if (Liste_adhérents->itemData(i).toInt() == v) {
            Liste_adhérents->setCurrentIndex(i);
            return;
        }
    MsgBox(t::aucun_adhérent, style_boîte::information);
    // The choice is cleared without signals, so no member is loaded; the number field is emptied
    // to match.
    choisit(*Liste_adhérents, -1);
    num_adhérent->clear();
}

void f_base::num_adhérent_Entrée() { Liste_offres->setFocus(Qt::TabFocusReason); }

// Runs on every change of the combo's index, whether from the user, the scroll bar or
// cherche_adh_par_num.
void f_base::liste_adhérents_Click()
{
    if (!valide_en_attente()) {
        garde_le_membre_montré();
        return;
    }
    // The guard returned by saisie_.remplit() is held until the method returns, across the changes
    // made to the fields below.
    const auto remplissage = saisie_.remplit();
    ctt_offre_demande->clear();
    const int i = Liste_adhérents->currentIndex();
    // An index of -1 (choice cleared) leaves only the description emptied.
    if (i < 0)
        return;
    const int n = Liste_adhérents->itemData(i).toInt();
    num_adhérent->setText(QString::number(n));
    adhérent_courant = static_cast<int16>(n);
    constitue_listes_offres_demandes();
    // The scroll bar follows the combo without its own handler setting the index back.
    const QSignalBlocker bloque(spin_adh);
    spin_adh->setValue(i);
}

// The range is fitted each time focus arrives, since the member list can change: 25 members give
// 0..24.
void f_base::spin_adh_GotFocus()
{
    const QSignalBlocker bloque(spin_adh);
    spin_adh->setRange(0, std::max(0, Liste_adhérents->count() - 1));
    if (Liste_adhérents->currentIndex() >= 0)
        spin_adh->setValue(Liste_adhérents->currentIndex());
}

// Moving the scroll bar selects the member at that index, which runs liste_adhérents_Click.
void f_base::spin_adh_Change()
{
    const int v = spin_adh->value();
    if (v >= 0 && v < Liste_adhérents->count())
        Liste_adhérents->setCurrentIndex(v);
}

// ---------------------------------------------------------------- the member's lists

void f_base::constitue_listes_offres_demandes()
{
    // Nothing of the former member stays shown: "Valider" has nothing to write
    // until one of this member's propositions is.
    if (!édition_.nouvelle)
        édition_.slot = 0;
    // Both lists are cleared without signals, so no handler runs on an empty selection.
    const listes_adhérent l = listes_offres_demandes(adhérent_courant);
    for (QListWidget* liste : {Liste_offres, liste_demandes}) {
        const QSignalBlocker bloque(liste);
        liste->clear();
    }
    for (const ligne_proposition& p : l.offres)
        ajoute_ligne(*Liste_offres, p.texte, p.slot);
    for (const ligne_proposition& p : l.demandes)
        ajoute_ligne(*liste_demandes, p.texte, p.slot);
    // setCurrentRow emits the selection change, so the first demand goes to montre_proposition and
    // then the first offer does, replacing it. Each other list is then deselected without signals.
    // In the end, if there are offers, the first offer is the one handed over last and only the
    // offers list keeps a highlighted line. With no offers, the first demand is handed over but
    // its highlight is cleared.
    if (liste_demandes->count() > 0)
        liste_demandes->setCurrentRow(0);
    déselectionne_offres();
    if (Liste_offres->count() > 0)
        Liste_offres->setCurrentRow(0);
    déselectionne_demandes();
}

// Clears the highlight without running Liste_offres_Click.
void f_base::déselectionne_offres()
{
    const QSignalBlocker bloque(Liste_offres);
    Liste_offres->clearSelection();
}

void f_base::déselectionne_demandes()
{
    const QSignalBlocker bloque(liste_demandes);
    liste_demandes->clearSelection();
}

// Entering either list validates the change pending on the proposition shown,
// before another one can be shown.
void f_base::Liste_offres_GotFocus()
{
    // The demand highlight is cleared only if the pending change was accepted. On refusal both
    // lists stay as they were.
    if (valide_en_attente())
        déselectionne_demandes();
}

void f_base::liste_demandes_GotFocus()
{
    if (valide_en_attente())
        déselectionne_offres();
}

// Type 1 is an offer and 2 a demand; ob_type[type - 1] is the matching radio button.
void f_base::Liste_offres_Click() { montre_proposition(*Liste_offres, 1); }
void f_base::liste_demandes_Click() { montre_proposition(*liste_demandes, 2); }

void f_base::montre_proposition(QListWidget& liste, int type)
{
    const QList<QListWidgetItem*> choisis = liste.selectedItems();
    if (choisis.isEmpty())
        return;
    // While a new entry is pending, no listed proposition can be shown over it.
    if (édition_.nouvelle) {
        MsgBox(t::validez_ou_annulez, style_boîte::information);
        return;
    }
    const int slot = donnée(choisis.front());
    if (slot < 1 || slot > max_propositions)
        return;
    // Selecting another line while a change is pending puts the highlight back on the proposition
    // being edited, without signals. If that proposition is not in this list, nothing stays
    // highlighted.
    if (modification_en_attente() && slot != édition_.slot) {
        // A change refused by its validation stays with its proposition.
        const QSignalBlocker bloque(&liste);
        liste.clearSelection();
        if (QListWidgetItem* montré = item_du_slot(liste, édition_.slot))
            montré->setSelected(true);
        return;
    }
    const auto remplissage = saisie_.remplit();
    // From here the shown proposition is the selected slot of the current member, and it is no
    // longer a new entry.
    édition_.slot = slot;
    édition_.adhérent = adhérent_courant;
    édition_.nouvelle = false;
    const champs_proposition c = champs_de_proposition(slot);
    ctt_code_rubrique->setText(c.code);
    // Only the four statuses of cb_statut are applied; any other value keeps the previous choice.
    // cb_statut_Click then applies the matching look.
    if (c.statut >= 0 && c.statut <= 3)
        choisit(*cb_statut, c.statut);
    cb_statut_Click();
    ctt_offre_demande->setPlainText(c.description);
    const int code = valeur_code(c.code);
    // The code is clamped to the int16 range before the section lookup: 70000 becomes 32767.
    const int i = indice_rubrique_liste(*cb_rub1, static_cast<int16>(std::clamp(code, -32768, 32767)));
    choisit(*cb_rub1, i);
    if (i >= 0)
        constitue_liste_sous_rubriques(cb_rub1->itemData(i).toInt());
    // Genres outside 0..4 keep the previous choice. The target relies on choisit's own range
    // check.
    if (c.genre >= 0 && c.genre <= 4)
        choisit(*cb_genre, c.genre);
    choisit(*cb_kid, c.cible);
    ob_type[type - 1]->setChecked(true);
    bt_supprimer->setEnabled(true);
}

// ---------------------------------------------------------------- the code

void f_base::constitue_liste_sous_rubriques(int rubrique)
{
    const QSignalBlocker bloque(cb_rub2);
    cb_rub2->clear();
    if (rubrique == 0)
        return;
    // Sub-section k of section r is named at noms_rubriques[r * 10 + k], and k is kept as item
    // data.
    for (int k : chiffres_sous_rubriques(rubrique))
        cb_rub2->addItem(données.noms_rubriques[rubrique * 10 + k], k);
    cb_rub2->setCurrentIndex(-1);
    const QString texte = ctt_code_rubrique->text();
    // A code of two characters or fewer keeps no sub-section choice and leaves cb_rub3 unchanged.
    if (texte.size() <= 2)
        return;
    // Worked example: code "1234" gives right(2) = "34", so sous = 34 / 10 = 3, and right(1) =
    // "4", so cb_rub3 gets index 3 (digit 4). A last digit of 0 clears cb_rub3.
    const int sous = static_cast<int>(Val(texte.right(2))) / 10;
    const int chiffre = static_cast<int>(Val(texte.right(1)));
    choisit(*cb_rub2, cb_rub2->findData(sous));
    choisit(*cb_rub3, chiffre >= 1 && chiffre <= 9 ? chiffre - 1 : -1);
}

// Without a section no code is built, and the typed one is kept.
void f_base::constitue_code()
{
    if (cb_rub1->currentIndex() < 0)
        return;
    const int rubrique = cb_rub1->currentData().toInt();
    // No sub-section counts as 0; with no digit chosen, index -1 + 1 also gives 0.
    const int sous = cb_rub2->currentIndex() >= 0 ? cb_rub2->currentData().toInt() : 0;
    ctt_code_rubrique->setText(QString::number(::constitue_code(rubrique, sous, cb_rub3->currentIndex() + 1)));
}

void f_base::cb_rub1_Click()
{
    if (cb_rub1->currentIndex() < 0)
        return;
    // The sub-section list is rebuilt from the code still in the field before constitue_code
    // rewrites it from the combos.
    constitue_liste_sous_rubriques(cb_rub1->currentData().toInt());
    constitue_code();
}

void f_base::cb_rub2_Click() { constitue_code(); }
void f_base::cb_rub3_Click() { constitue_code(); }

// Enter in the code field marks the proposition changed and brings the section combos in line with
// the typed code.
void f_base::ctt_code_rubrique_Entrée()
{
    édition_.modifiée = true;
    // The change is open to "Valider" like any other.
    bt_modifier->setEnabled(true);
    const int code = valeur_code(ctt_code_rubrique->text());
    const int i = indice_rubrique_liste(*cb_rub1, static_cast<int16>(std::clamp(code, -32768, 32767)));
    choisit(*cb_rub1, i);
    if (i >= 0)
        constitue_liste_sous_rubriques(cb_rub1->itemData(i).toInt());
}

// ---------------------------------------------------------------- changes and validation

void f_base::marque_changement()
{
    // Any user change opens "Valider" and, for a listed proposition, turns off Supprimer until the
    // change is validated or refused.
    édition_.modifiée = true;
    bt_modifier->setEnabled(true);
    // A new entry keeps its "Annuler": touching a field must not remove the
    // way to abandon it.
    if (!édition_.nouvelle)
        bt_supprimer->setEnabled(false);
}

bool f_base::ctt_offre_demande_KeyPress(int touche)
{
    // Every key counts as a change, navigation keys included.
    marque_changement();
    if (!est_entrée(touche))
        return true;
    // On Enter the whole text is rewritten by remplace_guillemets and the cursor is put back at
    // its end. Returning false stops the key, so no line break is added.
    ctt_offre_demande->setPlainText(remplace_guillemets(ctt_offre_demande->toPlainText()));
    ctt_offre_demande->moveCursor(QTextCursor::End);
    return false;
}

champs_proposition f_base::champs() const
{
    champs_proposition c;
    // Type 0 is returned when neither radio button is checked. Combos with no choice give -1.
    c.type = ob_type[0]->isChecked() ? 1 : ob_type[1]->isChecked() ? 2 : 0;
    c.code = ctt_code_rubrique->text();
    c.genre = cb_genre->currentIndex();
    c.cible = cb_kid->currentIndex();
    c.statut = cb_statut->currentIndex();
    c.description = ctt_offre_demande->toPlainText();
    return c;
}

void f_base::bt_modifier_Click()
{
    // Changes tracked by saisie_ are folded into édition_.modifiée before validation.
    if (saisie_.modifiée())
        édition_.modifiée = true;
    applique_validation(valide_proposition(édition_, champs()));
}

// Returns true when nothing was pending, or when validation left édition_.modifiée false. Any
// caller that leaves the shown proposition depends on this answer.
bool f_base::valide_en_attente()
{
    if (!modification_en_attente())
        return true;
    bt_modifier_Click();
    return !édition_.modifiée;
}

// Once the data in memory are dropped, what is typed here is not validated.
bool f_base::valide_avant_chargement() { return ouvertes.abandonnées || valide_en_attente(); }

void f_base::applique_validation(résultat_validation r)
{
    // saisie_ forgets its tracked changes only when the validation was not refused.
    if (r != résultat_validation::refusée)
        saisie_.retiens();  // stored, or nothing there to store
    switch (r) {
    case résultat_validation::refusée: return;
    case résultat_validation::rien_à_valider:
        bt_modifier->setEnabled(false);
        if (!édition_.nouvelle) {
            bt_nouvelle->setEnabled(true);
            bt_ajout_suppr_adh->setEnabled(true);
        }
        return;
    case résultat_validation::validée: break;
    }
    // Type 1 goes to the offers list and any other type to the demands list.
    const proposition& p = données.table_propositions[édition_.slot];
    QListWidget* sa_liste = p.type == 1 ? Liste_offres : liste_demandes;
    QListWidget* autre = p.type == 1 ? liste_demandes : Liste_offres;
    // A type changed from the keyboard leaves its line in the other list.
    if (QListWidgetItem* ancien = item_du_slot(*autre, édition_.slot)) {
        const QSignalBlocker bloque(autre);
        // Deleting a QListWidgetItem removes it from its list; signals are blocked so that no
        // selection handler runs.
        delete ancien;
    }
    if (QListWidgetItem* item = item_du_slot(*sa_liste, édition_.slot))
        item->setText(p.désignation);
    else
        ajoute_ligne(*sa_liste, p.désignation, édition_.slot);
    // After a successful validation every action is open again and Supprimer is back to its delete
    // role.
    bt_ajout_suppr_adh->setEnabled(true);
    bt_supprimer->setText(t::supprimer);
    bt_supprimer->setEnabled(true);
    bt_modifier->setEnabled(false);
    bt_nouvelle->setEnabled(true);
    bt_imprimer->setEnabled(true);
}

// ---------------------------------------------------------------- new, delete, restore

void f_base::bt_nouvelle_Click()
{
    // The proposition shown is left: its pending change is validated first.
    if (!valide_en_attente())
        return;
    // commence_nouvelle_proposition receives these fields by reference, and its genre, status and
    // target become the new entry's starting choices.
    champs_proposition c = champs();
    if (!commence_nouvelle_proposition(édition_, adhérent_courant, c))
        return;
    const auto remplissage = saisie_.remplit();
    ctt_code_rubrique->clear();
    ctt_offre_demande->clear();
    // The new entry starts on the first section, with no sub-section and digit 1 (index 0), and
    // its code is built from these choices.
    choisit(*cb_rub1, cb_rub1->count() > 0 ? 0 : -1);
    constitue_liste_sous_rubriques(cb_rub1->currentIndex() >= 0 ? cb_rub1->currentData().toInt() : 0);
    choisit(*cb_rub2, -1);
    choisit(*cb_rub3, 0);
    choisit(*cb_genre, c.genre);
    choisit(*cb_statut, c.statut);
    cb_statut_Click();
    choisit(*cb_kid, c.cible);
    constitue_code();
    bt_nouvelle->setEnabled(false);
    bt_modifier->setEnabled(true);
    bt_imprimer->setEnabled(false);
    // The delete button becomes "Annuler", the only way to drop the new entry, while printing and
    // member editing stay off.
    bt_supprimer->setText(t::annuler);
    bt_supprimer->setEnabled(true);
    bt_ajout_suppr_adh->setEnabled(false);
}

// One button with three roles, chosen in order: cancel a new entry, restore a struck proposition,
// or delete the one shown.
void f_base::bt_supprimer_Click()
{
    if (édition_.nouvelle) {
        annule_nouvelle();
        return;
    }
    if (bt_supprimer->text() == t::restaurer) {
        restaure_proposition(édition_);
        // Restoring sets the status back to Normal and leaves "Valider" to store it.
        choisit(*cb_statut, 0);
        cb_statut_Click();
        bt_modifier->setEnabled(true);
        bt_supprimer->setEnabled(false);
        return;
    }
    // Slot 0 means no proposition is shown, so there is nothing to delete.
    if (édition_.slot == 0)
        return;
    // Status 2 (supprimée pour additif) is chosen before validation, so champs() carries it to
    // supprime_proposition.
    choisit(*cb_statut, 2);
    cb_statut_Click();
    bt_ajout_suppr_adh->setEnabled(false);
    applique_validation(supprime_proposition(édition_, champs()));
    // Set after applique_validation, which puts back "Supprimer" when the deletion is validated,
    // so the label ends as "Restaurer".
    bt_supprimer->setText(t::restaurer);
}

void f_base::annule_nouvelle()
{
    const auto remplissage = saisie_.remplit();
    annule_nouvelle_proposition(édition_);
    bt_ajout_suppr_adh->setEnabled(true);
    bt_nouvelle->setEnabled(true);
    bt_imprimer->setEnabled(true);
    bt_supprimer->setText(t::supprimer);
    // Clearing the selection first makes setCurrentRow emit a selection change even for the row
    // already current, so the first offer is shown again through montre_proposition.
    déselectionne_offres();
    if (Liste_offres->count() > 0)
        Liste_offres->setCurrentRow(0);
    // These come after re-showing the offer, overriding the Supprimer that montre_proposition
    // enables.
    bt_modifier->setEnabled(false);
    bt_supprimer->setEnabled(false);
}

void f_base::cb_statut_Click()
{
    // Example: status 3 (éliminée) gives grey struck-through description text, a grey combo and
    // the label "Restaurer" on a listed proposition.
    const style_statut s = style_de(cb_statut->currentIndex());
    QFont police = ctt_offre_demande->font();
    police.setStrikeOut(s.barré);
    ctt_offre_demande->setFont(police);
    QPalette palette = ctt_offre_demande->palette();
    palette.setColor(QPalette::Text, s.texte);
    ctt_offre_demande->setPalette(palette);
    cb_statut->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(s.fond.name()));
    // A pending new entry keeps "Annuler", its only way out.
    if (!édition_.nouvelle)
        bt_supprimer->setText(s.barré ? t::restaurer : t::supprimer);
}

void f_base::ctt_offre_demande_Change()
{
    // Each text change, including setPlainText from montre_proposition, applies the status look
    // again; a new entry is left alone.
    if (!édition_.nouvelle)
        cb_statut_Click();
}

void f_base::ob_type_MouseDown(int index)
{
    marque_changement();
    const int type = index + 1;
    const int slot = édition_.slot;
    // Only a listed proposition whose stored type differs needs its line moved; a new entry has no
    // line yet.
    const bool listée = !édition_.nouvelle && slot >= 1 && slot <= max_propositions;
    const bool change = listée && données.table_propositions[slot].type != type;
    // The type is recorded in édition_ whether or not the line moves.
    change_type_proposition(édition_, type);
    if (!change)
        return;
    QListWidget* vers = index == 0 ? Liste_offres : liste_demandes;
    QListWidget* depuis = index == 0 ? liste_demandes : Liste_offres;
    QListWidgetItem* item = item_du_slot(*depuis, slot);
    if (!item)
        return;
    // The text is copied before the item is deleted, and the deletion is done without signals from
    // the old list.
    const QString texte = item->text();
    {
        const QSignalBlocker bloque(depuis);
        delete item;
    }
    ajoute_ligne(*vers, texte, slot);
    // The moved line is selected in its new list without blocking signals, so its selection
    // handler runs.
    vers->setCurrentRow(vers->count() - 1);
}

// ---------------------------------------------------------------- closing and other windows

QString f_base::saisie_en_attente() const
{
    if (!modification_en_attente())
        return {};
    return QStringLiteral("l'offre-demande « %1 » en cours de saisie").arg(ctt_offre_demande->toPlainText().trimmed());
}

void f_base::Form_QueryUnload(bool& cancel)
{
    // The data in memory dropped ("Non"): what is typed here goes with them,
    // as the question said.
    if (ouvertes.abandonnées) {
        // A pending new entry is dropped with the data; nothing is saved.
        if (édition_.nouvelle)
            annule_nouvelle_proposition(édition_);
        return;
    }
    if (édition_.nouvelle) {
        // Any answer but yes drops the new entry and lets the window close without saving.
        if (MsgBox(t::valider_nouvelle, style_boîte::oui_non | style_boîte::question) != rép_oui) {
            annule_nouvelle_proposition(édition_);
            return;
        }
        // Asked to validate: the entry is checked even when no field was touched.
        édition_.modifiée = true;
    }
    // A refused validation has said why: the window stays open with the change.
    if (!valide_en_attente()) {
        // Setting cancel keeps the window open.
        cancel = true;
        return;
    }
    // The file is saved only after the pending change was validated.
    enregistrer_fichier(fichier_courant, false);
}

void f_base::bt_quitter_Click()
{
    // When the close is refused, nothing else happens.
    if (!close())
        return;
    clique_op(0);
    // The statements window is unloaded with this one.
    décharge_fenêtre(relevés);
}

void f_base::bt_ajout_suppr_adh_Click()
{
    // The members window edits the same data, so the pending change is validated and the file
    // saved before it opens.
    if (!valide_en_attente())
        return;
    enregistrer_fichier(fichier_courant, false);
    if (fenêtre_programme* f = montre_fenêtre(noms_fenêtres::adhérents))
        f->feuille().showMaximized();
    // Records this window as the one that opened the members window.
    appelant_filtre = noms_fenêtres::base;
}

void f_base::bt_imprimer_Click()
{
    // The statements read the propositions: a pending change goes in first.
    if (valide_en_attente())
        montre_fenêtre(relevés);
}

// Both menu actions call shared routines and leave the window's fields untouched.
void f_base::maj_offr_dem_Click() { enlève_additif_offres_demandes(); }

void f_base::maj_add_Click() { enlève_additif_adhérents(); }
