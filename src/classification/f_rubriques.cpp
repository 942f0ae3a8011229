/*
 * Edits the classification: a list of sections, the sub-sections of the section that is current,
 * and the code, name and image fields that follow the current section. Each list item carries its
 * section number or sub-section digit as item data, and the names are read from
 * données.noms_rubriques at index section×10 or section×10+digit. Adding a section or a
 * sub-section takes two clicks on the same button: the first clears the fields and relabels the
 * buttons, and the second stores the entry. While an addition is under way, the matching
 * "Supprimer" button reads "Annuler" and cancels it. Each change is passed to the classification
 * functions, and the main grid is then redrawn through rafraîchit_grille.
 */
#include "classification/f_rubriques.h"

#include "classification/classement.h"
#include "classification/fenetres_classification.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/modele.h"
#include "data/valeurs.h"
#include "ui_common/controles.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/outils.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace t = textes_f_rubriques;

namespace {

// These button captions are shared by both lists. boutons_au_repos puts them back after an
// addition relabelled the buttons to "Valider" and "Annuler".
const QString ajouter = QStringLiteral("Ajouter");
const QString valider = QStringLiteral("Valider");
const QString supprimer = QStringLiteral("Supprimer");
const QString annuler = QStringLiteral("Annuler");

// charge shows this help text again each time the lists are reloaded.
const QString texte_info = QStringLiteral(
    "Quand vous tapez un code rubrique (entre 100 et 4999), Trovane cherche les rubriques et sous-rubriques "
    "correspondantes.\r\nIl vous propose de les créer si elles n'existent pas.\r\nTapez le code rubrique avant "
    "de cliquer [ajouter] si vous désirez ajouter un code particulier.\r\nSi vous cliquez sur  [Ajouter] sans "
    "taper de code rubrique, Trovane attribue le premier code disponible.");
// Shown as the tooltip of both name fields, where Shift+F3 is handled by est_maj_f3 and
// change_casse.
const QString casse = QStringLiteral("[maj] + F3 change la casse ");

// The main grid shows the classification again.
void rafraîchit_grille() { clique_op(2); }

// A missing item gives 0. The rest of the window reads 0 as "no section", for example in
// constitue_code and bt_modifier_Click.
int donnée(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

// Looks up the row whose item data equals the value, scanning from the top. It returns -1 when no
// row matches, and callers use that to offer creating the section or sub-section.
int ligne_de(const QListWidget& liste, int donnée_cherchée)
{
    for (int i = 0; i < liste.count(); ++i)
        if (donnée(liste.item(i)) == donnée_cherchée)
            return i;
    return -1;
}

// The item is created with the list as its parent, so the list owns it and it is appended as the
// last row.
void ajoute_item(QListWidget& liste, const QString& texte, int valeur)
{
    auto* item = new QListWidgetItem(texte, &liste);
    item->setData(Qt::UserRole, valeur);
}

// Item data of the selected items, in list order.
std::vector<int> sélectionnés(const QListWidget& liste)
{
    // The extended selection mode set in crée_contrôles allows several items to be selected here.
    // This vector is the input of the swap functions.
    std::vector<int> r;
    for (int i = 0; i < liste.count(); ++i)
        if (liste.item(i)->isSelected())
            r.push_back(donnée(liste.item(i)));
    return r;
}


// Both the main Return key and the keypad Enter key count as Enter.
bool est_entrée(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

// Passing a parent only makes the window a top-level window with that owner.
f_rubriques::f_rubriques(QWidget* parent) : fenêtre_principale(parent)
{
    if (parent)
        setWindowFlag(Qt::Window);
    setWindowTitle(t::titre);
    crée_contrôles();
    crée_menus();
    adapte_feuille_écran(*this);
    affiche_fond(*this);
    // The grid is switched to the classification view only when it is not already showing it. That
    // matters because charge reads the grid's current row to choose the first section shown.
    if (données.mode_grille != QLatin1String("rubriques"))
        rafraîchit_grille();
    charge();
    // A name or an image changed, however: its "Modifier" can store it.
    saisie_rubrique_.suit({ctt_rubrique, txt_nom_image}, [this] { bt_modifier->setEnabled(!ajout_rubrique_); });
    saisie_sous_rubrique_.suit({ctt_sous_rubrique},
                               [this] { bt_modifier_sous_rubriques->setEnabled(!ajout_sous_rubrique_); });
}

void f_rubriques::crée_contrôles()
{
    // The layout uses fixed pixel geometry at a 680×470 base. adapte_feuille_écran rescales it
    // afterwards in the constructor.
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    resize(680, 470);

    auto étiquette = [&](const QString& nom, const QString& texte, int x, int y, int l) {
        auto* e = new QLabel(texte, centre);
        e->setObjectName(nom);
        e->setGeometry(x, y, l, 18);
        return e;
    };
    // Every line edit gets this window as its event filter. That is how eventFilter receives the
    // focus and key events that drive the _GotFocus and key handlers.
    auto zone = [&](const QString& nom, int x, int y, int l) {
        auto* z = new QLineEdit(centre);
        z->setObjectName(nom);
        z->setGeometry(x, y, l, 24);
        z->installEventFilter(this);
        return z;
    };
    // Every button is wired to one member function through a pointer-to-member. The lambda
    // captures both this and the pointer, so one helper can serve all eight buttons.
    auto bouton = [&](const QString& nom, const QString& texte, int x, int y, void (f_rubriques::*clic)()) {
        auto* b = new QPushButton(texte, centre);
        b->setObjectName(nom);
        b->setGeometry(x, y, 76, 26);
        QObject::connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    // Both lists share one geometry row (y = 98) and only the x position differs. They also get
    // the event filter, for the focus handling that cancels an addition.
    auto liste = [&](const QString& nom, int x) {
        auto* l = new QListWidget(centre);
        l->setObjectName(nom);
        l->setGeometry(x, 98, 320, 180);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->installEventFilter(this);
        return l;
    };

    étiquette(QStringLiteral("Label2"), QStringLiteral("Code"), 15, 8, 90);
    ctt_code_rubrique = zone(QStringLiteral("ctt_code_rubrique"), 15, 28, 90);
    info = new QLabel(texte_info, centre);
    info->setObjectName(QStringLiteral("info"));
    info->setWordWrap(true);
    info->setGeometry(120, 4, 545, 88);
    // The help text is shrunk to 85% of the default point size so that the four sentences fit into
    // the 88-pixel-high label.
    QFont petite = info->font();
    petite.setPointSizeF(petite.pointSizeF() * 0.85);
    info->setFont(petite);

    cb_rub1 = liste(QStringLiteral("cb_rub1"), 15);
    cb_rub2 = liste(QStringLiteral("cb_rub2"), 345);
    // Both signals are connected: currentRowChanged follows keyboard moves, and itemClicked reruns
    // the handler when the item clicked is already current. The handler may then run twice for one
    // click, which is harmless because it only refills fields from the tables.
    QObject::connect(cb_rub1, &QListWidget::currentRowChanged, this, [this] { cb_rub1_Click(); });
    QObject::connect(cb_rub1, &QListWidget::itemClicked, this, [this] { cb_rub1_Click(); });
    QObject::connect(cb_rub1, &QListWidget::itemDoubleClicked, this, [this] { cb_rub1_DblClick(); });
    QObject::connect(cb_rub2, &QListWidget::currentRowChanged, this, [this] { cb_rub2_Click(); });
    QObject::connect(cb_rub2, &QListWidget::itemClicked, this, [this] { cb_rub2_Click(); });
    QObject::connect(cb_rub2, &QListWidget::itemDoubleClicked, this, [this] { cb_rub2_DblClick(); });

    étiquette(QStringLiteral("Label1"), QStringLiteral("Description de la rubrique"), 15, 284, 320);
    ctt_rubrique = zone(QStringLiteral("ctt_rubrique"), 15, 302, 320);
    ctt_rubrique->setToolTip(casse);
    étiquette(QStringLiteral("Label1"), QStringLiteral("Description de la sous-rubrique"), 345, 284, 320);
    ctt_sous_rubrique = zone(QStringLiteral("ctt_sous_rubrique"), 345, 302, 320);
    ctt_sous_rubrique->setToolTip(casse);

    // The sub-section buttons are laid out on one row, 81 pixels apart, under the sub-section name
    // field.
    bt_ajouter_sous_rubrique = bouton(QStringLiteral("bt_ajouter_sous_rubrique"), ajouter, 345, 334,
                                      &f_rubriques::bt_ajouter_sous_rubrique_Click);
    bt_modifier_sous_rubriques = bouton(QStringLiteral("bt_modifier_sous_rubriques"), QStringLiteral("Modifier"),
                                        426, 334, &f_rubriques::bt_modifier_sous_rubriques_Click);
    bt_permuter_sous_rubriques = bouton(QStringLiteral("bt_permuter_sous_rubriques"), QStringLiteral("Permuter"),
                                        507, 334, &f_rubriques::bt_permuter_sous_rubriques_Click);
    bt_supprimer_sous_rubriques = bouton(QStringLiteral("bt_supprimer_sous_rubriques"), supprimer, 588, 334,
                                         &f_rubriques::bt_supprimer_sous_rubriques_Click);

    étiquette(QStringLiteral("Label1"), QStringLiteral("Nom du fichier image correspondant à la rubrique"), 15,
              334, 320);
    txt_nom_image = zone(QStringLiteral("txt_nom_image"), 15, 352, 225);
    txt_nom_image->setToolTip(
        QStringLiteral("Largeur maxi en mm < largeur catalogue  * hauteur par défaut = 30 mm"));
    bt_parcourir = new QPushButton(QStringLiteral("parcourir..."), centre);
    bt_parcourir->setObjectName(QStringLiteral("bt_parcourir"));
    bt_parcourir->setGeometry(245, 351, 90, 26);
    QObject::connect(bt_parcourir, &QPushButton::clicked, this, [this] { bt_parcourir_Click(); });

    bt_ajouter_rubrique =
        bouton(QStringLiteral("bt_ajouter_rubrique"), ajouter, 15, 410, &f_rubriques::bt_ajouter_rubrique_Click);
    bt_modifier = bouton(QStringLiteral("bt_modifier"), QStringLiteral("Modifier"), 96, 410,
                         &f_rubriques::bt_modifier_Click);
    bt_permuter_rubriques = bouton(QStringLiteral("bt_permuter_rubriques"), QStringLiteral("Permuter"), 177, 410,
                                   &f_rubriques::bt_permuter_rubriques_Click);
    bt_supprimer = bouton(QStringLiteral("bt_supprimer"), supprimer, 258, 410, &f_rubriques::bt_supprimer_Click);

    bt_annuler = new QPushButton(centre);
    bt_annuler->setObjectName(QStringLiteral("bt_annuler"));
    bt_annuler->setToolTip(QStringLiteral("retour à la page de départ"));
    bt_annuler->setGeometry(600, 400, 64, 44);
    applique_image_retour(*bt_annuler);
    // Closing the window goes through Form_QueryUnload, which saves the file and redraws the grid.
    QObject::connect(bt_annuler, &QPushButton::clicked, this, [this] { close(); });

    // The tab order runs code → sections → section name → image → sub-sections → sub-section name.
    // It follows the order in which an entry is built.
    setTabOrder(ctt_code_rubrique, cb_rub1);
    setTabOrder(cb_rub1, ctt_rubrique);
    setTabOrder(ctt_rubrique, txt_nom_image);
    setTabOrder(txt_nom_image, cb_rub2);
    setTabOrder(cb_rub2, ctt_sous_rubrique);
}

void f_rubriques::crée_menus()
{
    QMenu* edition = menuBar()->addMenu(QStringLiteral("Edition"));
    edition->setObjectName(QStringLiteral("edition"));
    supp_class = edition->addAction(QStringLiteral("Supprimer toute la classification"));
    supp_class->setObjectName(QStringLiteral("supp_class"));
    QObject::connect(supp_class, &QAction::triggered, this, [this] { supp_class_Click(); });

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    // The captions in articles[i] and the help topics in sujets[i] are parallel arrays. Index i of
    // one belongs with index i of the other, and the loop runs over all three pairs.
    const std::pair<const char*, const char*> articles[] = {
        {"aide_sommaire", "Sommaire de l'aide"},
        {"aide_page", "Aide pour cette page"},
        {"tec_class", "Technique et import-export"},
    };
    const QString sujets[] = {QStringLiteral("index"), QStringLiteral("offres_demandes"),
                              QStringLiteral("techn_class")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = aide->addAction(QString::fromUtf8(articles[i].second));
        a->setObjectName(QString::fromUtf8(articles[i].first));
        const QString sujet = sujets[i];
        // The topic is captured by value, so each action keeps its own string after the loop
        // variable goes away.
        QObject::connect(a, &QAction::triggered, this, [sujet] { ouvre_aide(sujet); });
    }
}

// ---------------------------------------------------------------- loading and closing

void f_rubriques::charge()
{
    // Both guards are held for the whole reload. The fields are then filled from the tables, and
    // this is not typing by the user.
    const auto remplissage = saisie_rubrique_.remplit();
    const auto remplissage_sous = saisie_sous_rubrique_.remplit();
    sablier attente;
    info->setText(texte_info);
    remplit_rubriques();
    // The main grid's row names the entry the user stood on.
    int ligne = -1;
    const grille& g = gg();
    // The grid row is used only in classification mode and only on a data row (row 2 or below,
    // within the row count, with a column 1). The value in column 1 divided by ten is the section
    // number; a value of 123, for instance, looks up section 12.
    if (données.mode_grille == QLatin1String("rubriques") && g.Row() >= 2 && g.Row() < g.Rows() && g.Cols() > 1)
        ligne = ligne_de(*cb_rub1, static_cast<int>(Val(g.TextMatrix(g.Row(), 1))) / 10);
    // When there is no matching row, the first section is shown. When there are no sections at
    // all, the fields are cleared, and active_boutons then disables everything that needs a
    // section.
    if (ligne < 0 && cb_rub1->count() > 0)
        ligne = 0;
    if (ligne >= 0) {
        rend_courante_rubrique(ligne);
    } else {
        ctt_code_rubrique->clear();
        ctt_rubrique->clear();
        txt_nom_image->clear();
        cb_rub2->clear();
        ctt_sous_rubrique->clear();
        active_boutons();
    }
    sélection_r();
}

void f_rubriques::remplit_rubriques()
{
    // Signals are blocked so that clearing and refilling the list does not fire cb_rub1_Click for
    // each row change.
    const QSignalBlocker bloque(cb_rub1);
    cb_rub1->clear();
    for (int n : numéros_rubriques())
        ajoute_item(*cb_rub1, données.noms_rubriques[n * 10], n);
}

void f_rubriques::Form_QueryUnload(bool&)
{
    // The cancel flag is ignored: closing always saves the file without asking (false) and lets
    // the grid redraw again.
    enregistrer_fichier(fichier_courant, false);
    rafraîchit_grille();
    gg().setRedraw(true);
}

// The classification is adjusted whenever the window loses activation, not only when it closes.
void f_rubriques::Form_Deactivate() { ajuste_nombre_rubriques(); }

bool f_rubriques::valide_avant_chargement()
{
    // A name or an image typed and not stored yet goes into the file it was
    // typed for.
    if (!ajout_rubrique_ && saisie_rubrique_.modifiée())
        bt_modifier_Click();
    if (!ajout_sous_rubrique_ && saisie_sous_rubrique_.modifiée())
        bt_modifier_sous_rubriques_Click();
    // This always returns true: pending edits are stored above, so another file may then be
    // loaded.
    return true;
}

// ---------------------------------------------------------------- the two lists

int f_rubriques::rubrique_courante() const { return donnée(cb_rub1->currentItem()); }
int f_rubriques::chiffre_courant() const { return donnée(cb_rub2->currentItem()); }

void f_rubriques::rend_courante_rubrique(int ligne)
{
    {
        // The row change is made with signals blocked, and the handler is then called once
        // explicitly. Otherwise currentRowChanged would run cb_rub1_Click a second time.
        const QSignalBlocker bloque(cb_rub1);
        cb_rub1->setCurrentRow(ligne);
    }
    cb_rub1_Click();
}

void f_rubriques::rend_courante_sous_rubrique(int ligne)
{
    {
        const QSignalBlocker bloque(cb_rub2);
        cb_rub2->setCurrentRow(ligne);
    }
    cb_rub2_Click();
}

void f_rubriques::sélection_r()
{
    const QSignalBlocker bloque(cb_rub1);
    // Every other row is deselected. An extended selection left over from a swap would otherwise
    // stay highlighted next to the new current row.
    for (int i = 0; i < cb_rub1->count(); ++i)
        cb_rub1->item(i)->setSelected(i == cb_rub1->currentRow());
}

void f_rubriques::sélection_sous_r()
{
    const QSignalBlocker bloque(cb_rub2);
    for (int i = 0; i < cb_rub2->count(); ++i)
        cb_rub2->item(i)->setSelected(i == cb_rub2->currentRow());
}

void f_rubriques::cb_rub1_Click()
{
    const QListWidgetItem* item = cb_rub1->currentItem();
    if (!item)
        return;
    const auto remplissage = saisie_rubrique_.remplit();
    const auto remplissage_sous = saisie_sous_rubrique_.remplit();
    const int n = donnée(item);
    // The code is rewritten only when it names another section. For example, a field of 1230
    // divided by 100 gives 12 and is kept when section 12 is chosen, so the digit typed there can
    // still pick the sub-section in constitue_liste_sous_rubriques.
    if (valeur_code(ctt_code_rubrique->text()) / 100 != n)
        ctt_code_rubrique->setText(QString::number(::constitue_code(n)));
    // Any number outside 0..max_rubriques gets an empty image field instead of an index into
    // images_rubriques.
    txt_nom_image->setText(n >= 0 && n <= max_rubriques ? données.images_rubriques[n] : QString());
    constitue_liste_sous_rubriques(n);
    ctt_rubrique->setText(item->text());
    // This runs last, because the enabling depends on whether the sub-section list just built has
    // any rows.
    active_boutons();
}

void f_rubriques::active_boutons()
{
    // The section buttons and "add sub-section" need at least one section. The Modifier, Permuter
    // and Supprimer buttons of the sub-sections need at least one sub-section. bt_ajouter_rubrique
    // is never disabled here.
    const bool sous_rubriques = cb_rub2->count() > 0;
    const bool rubriques = cb_rub1->count() > 0;
    bt_supprimer_sous_rubriques->setEnabled(sous_rubriques);
    bt_permuter_sous_rubriques->setEnabled(sous_rubriques);
    bt_modifier_sous_rubriques->setEnabled(sous_rubriques);
    for (QPushButton* b : {bt_ajouter_sous_rubrique, bt_supprimer, bt_modifier, bt_permuter_rubriques})
        b->setEnabled(rubriques);
}

void f_rubriques::constitue_liste_sous_rubriques(int rubrique)
{
    const auto remplissage = saisie_sous_rubrique_.remplit();
    {
        const QSignalBlocker bloque(cb_rub2);
        cb_rub2->clear();
    }
    ctt_sous_rubrique->clear();
    {
        const QSignalBlocker bloque(cb_rub2);
        for (int k : chiffres_sous_rubriques(rubrique))
            ajoute_item(*cb_rub2, données.noms_rubriques[rubrique * 10 + k], k);
        // With no current row left by the fill, the choice made below is the only one that sets a
        // row.
        cb_rub2->setCurrentRow(-1);
    }
    if (cb_rub2->count() == 0)
        return;
    // A code field that names one of the sub-sections keeps it; otherwise the last one.
    const int d = chiffre_tapé(ctt_code_rubrique->text());
    // A digit typed in the code field selects that sub-section; if it does not exist, nothing is
    // made current. With no digit (0), the last sub-section is chosen.
    const int ligne = d > 0 ? ligne_de(*cb_rub2, d) : cb_rub2->count() - 1;
    if (ligne < 0)
        return;
    rend_courante_sous_rubrique(ligne);
    sélection_sous_r();
}

void f_rubriques::cb_rub2_Click()
{
    if (!cb_rub2->currentItem())
        return;
    const auto remplissage = saisie_sous_rubrique_.remplit();
    // The field is cleared before constitue_code runs, so the sub-section shown before never sits
    // next to the new code.
    ctt_sous_rubrique->clear();
    constitue_code();
    ctt_sous_rubrique->setText(cb_rub2->currentItem()->text());
}

void f_rubriques::constitue_code()
{
    const int n = rubrique_courante();
    // With no current section (0), no code can be built, so the field is emptied.
    if (n == 0) {
        ctt_code_rubrique->clear();
        return;
    }
    // An empty sub-section list gives digit 0, so the code names the section alone.
    const int k = cb_rub2->count() > 0 ? chiffre_courant() : 0;
    ctt_code_rubrique->setText(QString::number(::constitue_code(n, k)));
}

void f_rubriques::cb_rub1_DblClick()
{
    if (cb_rub1->currentItem())
        ctt_rubrique->setText(cb_rub1->currentItem()->text());
}

void f_rubriques::cb_rub2_DblClick()
{
    if (cb_rub2->currentItem())
        ctt_sous_rubrique->setText(cb_rub2->currentItem()->text());
}

// ---------------------------------------------------------------- focus and keys

void f_rubriques::cb_rub1_GotFocus()
{
    // Entering either list abandons any addition in progress. The fields then show the stored
    // entries again before the user picks another one.
    if (ajout_rubrique_)
        annule_ajout_rubrique();
    if (ajout_sous_rubrique_)
        annule_ajout_sous_rubrique();
}

void f_rubriques::cb_rub2_GotFocus() { cb_rub1_GotFocus(); }

void f_rubriques::ctt_code_rubrique_GotFocus()
{
    // The whole code is selected when the field is entered, so typing replaces it.
    sélectionne_tout(*ctt_code_rubrique);
    cb_rub1_GotFocus();
}

// An empty name field begins an addition of its kind, unless an addition of
// either kind is under way: a sub-section begun during a section's addition
// would go under the former section, and each would leave the other's
// buttons disabled.
void f_rubriques::ctt_rubrique_GotFocus()
{
    if (ctt_rubrique->text().trimmed().isEmpty() && !ajout_rubrique_ && !ajout_sous_rubrique_)
        bt_ajouter_rubrique_Click();
}

void f_rubriques::ctt_sous_rubrique_GotFocus()
{
    if (ctt_sous_rubrique->text().trimmed().isEmpty() && !ajout_rubrique_ && !ajout_sous_rubrique_)
        bt_ajouter_sous_rubrique_Click();
}

bool f_rubriques::eventFilter(QObject* objet, QEvent* e)
{
    // Only focus moves made by the user run the handlers. Calls to setFocus from this file are
    // therefore silent, which is why bt_ajouter_sous_rubrique_Click runs ctt_rubrique_GotFocus
    // itself. Returning false lets the widget receive the focus as usual.
    if (e->type() == QEvent::FocusIn && focus_de_l_utilisateur(e)) {
        if (objet == cb_rub1)
            cb_rub1_GotFocus();
        else if (objet == cb_rub2)
            cb_rub2_GotFocus();
        else if (objet == ctt_code_rubrique)
            ctt_code_rubrique_GotFocus();
        else if (objet == ctt_rubrique)
            ctt_rubrique_GotFocus();
        else if (objet == ctt_sous_rubrique)
            ctt_sous_rubrique_GotFocus();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (objet == ctt_code_rubrique) {
        // Enter is passed on as character 13. ctt_code_rubrique_KeyPress returns false for it in
        // every case, so Enter never reaches the field.
        if (est_entrée(k))
            return !ctt_code_rubrique_KeyPress(QChar(13));
        // Control characters (Delete, Backspace) are no typed characters.
        return !k->text().isEmpty() && k->text().at(0).isPrint() && !ctt_code_rubrique_KeyPress(k->text().at(0));
    }
    // Shift+F3 is tried first. Otherwise every printable character is inserted upper-case by hand
    // and the original event is swallowed, so lowercase text can come only from change_casse.
    if (objet == ctt_rubrique) {
        if (ctt_rubrique_KeyDown(k->key(), k->modifiers()))
            return true;
        // Section names are typed in capitals.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            ctt_rubrique->insert(k->text().toUpper());
            return true;
        }
        return false;
    }
    if (objet == ctt_sous_rubrique) {
        if (ctt_sous_rubrique_KeyDown(k->key(), k->modifiers()))
            return true;
        // Any key that produces text offers Modifier, which takes the place of a change signal for
        // this field.
        if (!k->text().isEmpty())
            bt_modifier_sous_rubriques->setEnabled(!ajout_sous_rubrique_);
        return false;
    }
    if (objet == txt_nom_image) {
        // Any key enables Modifier, outside a section addition. Enter also stores the image
        // straight away and is swallowed.
        bt_modifier->setEnabled(!ajout_rubrique_);
        if (est_entrée(k)) {
            txt_nom_image_Entrée();
            return true;
        }
    }
    return false;
}

namespace {
bool est_maj_f3(int touche, Qt::KeyboardModifiers modificateurs)
{
    // Only Shift counts as the modifier; the keypad flag is ignored. Ctrl+Shift+F3 therefore does
    // not match.
    return touche == Qt::Key_F3 && (modificateurs & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}
}  // namespace

bool f_rubriques::ctt_rubrique_KeyDown(int touche, Qt::KeyboardModifiers modificateurs)
{
    // Every key, including Shift+F3, offers Modifier for the section name, outside an addition.
    bt_modifier->setEnabled(!ajout_rubrique_);
    if (!est_maj_f3(touche, modificateurs))
        return false;
    ctt_rubrique->setText(change_casse(*ctt_rubrique, ctt_rubrique->text()));
    return true;
}

bool f_rubriques::ctt_sous_rubrique_KeyDown(int touche, Qt::KeyboardModifiers modificateurs)
{
    if (!est_maj_f3(touche, modificateurs))
        return false;
    ctt_sous_rubrique->setText(change_casse(*ctt_sous_rubrique, ctt_sous_rubrique->text()));
    return true;
}

bool f_rubriques::ctt_code_rubrique_KeyPress(QChar caractère)
{
    // Characters above '9' (letters, for instance) are refused with a message. Digits and
    // punctuation below '9' reach the field.
    if (caractère.unicode() > u'9') {
        MsgBox(t::attend_nombre, style_boîte::information);
        return false;
    }
    if (caractère.unicode() != 13)
        return true;

    // A code that code_tapé_classement cannot parse is replaced by the code of the current
    // selection.
    const auto parties = code_tapé_classement(ctt_code_rubrique->text());
    if (!parties) {
        constitue_code();
        return false;
    }
    const int ligne = ligne_de(*cb_rub1, parties->rubrique);
    if (ligne < 0) {
        // An unknown section offers its creation. Yes begins an addition, which keeps the typed
        // code as code_pour_ajout_rubrique allows, and No empties the field.
        if (MsgBox(t::créer_rubrique, style_boîte::oui_non | style_boîte::question) == rép_oui)
            bt_ajouter_rubrique_Click();
        else
            ctt_code_rubrique->clear();
        return false;
    }
    rend_courante_rubrique(ligne);
    sélection_r();

    // Choosing the section may have put one of its sub-sections in the field.
    const int d = chiffre_tapé(ctt_code_rubrique->text());
    // A code without a sub-section digit leaves the section with an empty sub-section list and
    // name.
    if (d == 0) {
        const QSignalBlocker bloque(cb_rub2);
        cb_rub2->clear();
        ctt_sous_rubrique->clear();
        return false;
    }
    const int ligne_sous = ligne_de(*cb_rub2, d);
    if (ligne_sous < 0) {
        if (MsgBox(t::créer_sous_rubrique, style_boîte::oui_non | style_boîte::question) == rép_oui)
            bt_ajouter_sous_rubrique_Click();
        else
            ctt_code_rubrique->clear();
        return false;
    }
    rend_courante_sous_rubrique(ligne_sous);
    sélection_sous_r();
    // The code divided by ten is the entry key, for instance 1234 gives 123. It becomes the
    // current entry only when indice_entrée finds it (a result above 0).
    if (const int i = indice_entrée(valeur_code(ctt_code_rubrique->text()) / 10); i > 0)
        entrée_courante = i;
    return false;
}

// ---------------------------------------------------------------- renaming and images

void f_rubriques::bt_modifier_Click()
{
    QListWidgetItem* item = cb_rub1->currentItem();
    const int n = donnée(item);
    // With no current section, nothing is renamed. The item pointer is used only past this check.
    if (n == 0)
        return;
    item->setText(ctt_rubrique->text());
    renomme_rubrique(n, ctt_rubrique->text(), txt_nom_image->text());
    // The current field contents become the stored state, so the tracker no longer reports a
    // pending change.
    saisie_rubrique_.retiens();
    rafraîchit_grille();
    bt_modifier->setEnabled(false);
}

void f_rubriques::bt_parcourir_Click()
{
    // A cancelled choice keeps the image the section has.
    const QString image = choisit_image();
    // An empty result is a cancelled choice and keeps the section's image. Outside an addition, a
    // chosen image is stored at once; during an addition it goes in with the new section on
    // validation.
    if (!image.isEmpty()) {
        txt_nom_image->setText(image);
        if (!ajout_rubrique_)
            bt_modifier_Click();
    }
    bt_modifier->setEnabled(!ajout_rubrique_);
}

void f_rubriques::txt_nom_image_Entrée()
{
    // Only the image is stored, and only the image field is marked as stored. A name typed in
    // ctt_rubrique stays pending for Modifier.
    fixe_image_rubrique(rubrique_courante(), txt_nom_image->text());
    saisie_rubrique_.retiens(txt_nom_image);
}

void f_rubriques::bt_modifier_sous_rubriques_Click()
{
    QListWidgetItem* item = cb_rub2->currentItem();
    // An empty name typed for the sub-section, or an item with no text, leaves it unchanged.
    if (!item || item->text().isEmpty() || ctt_sous_rubrique->text().trimmed().isEmpty())
        return;
    item->setText(ctt_sous_rubrique->text());
    renomme_sous_rubrique(rubrique_courante(), chiffre_courant(), ctt_sous_rubrique->text());
    saisie_sous_rubrique_.retiens();
    bt_modifier_sous_rubriques->setEnabled(false);
}

// ---------------------------------------------------------------- adding

void f_rubriques::bt_ajouter_rubrique_Click()
{
    // First click: the window enters addition mode. The name and image fields are cleared, a free
    // or typed code is proposed, the button becomes "Valider" and Supprimer becomes "Annuler".
    if (!ajout_rubrique_) {
        ctt_rubrique->clear();
        ctt_code_rubrique->setText(code_pour_ajout_rubrique(ctt_code_rubrique->text(), rubrique_courante()));
        ajout_rubrique_ = true;
        bt_ajouter_rubrique->setText(valider);
        bt_supprimer->setText(annuler);
        bt_supprimer->setEnabled(true);
        bt_modifier->setEnabled(false);
        bt_permuter_rubriques->setEnabled(false);
        {
            const QSignalBlocker bloque(cb_rub2);
            cb_rub2->clear();
        }
        ctt_sous_rubrique->clear();
        ctt_rubrique->setFocus(Qt::OtherFocusReason);
        txt_nom_image->clear();
        // The four sub-section buttons stay disabled until the addition is validated or cancelled;
        // boutons_au_repos enables them again.
        for (QPushButton* b : {bt_ajouter_sous_rubrique, bt_modifier_sous_rubriques, bt_permuter_sous_rubriques,
                               bt_supprimer_sous_rubriques})
            b->setEnabled(false);
        return;
    }

    // Second click: ajoute_rubrique returns the new section number, or 0 when it refuses. On 0 the
    // window stays in addition mode so that the entry can be corrected.
    const int n = ajoute_rubrique(ctt_rubrique->text(), ctt_code_rubrique->text(), txt_nom_image->text());
    if (n == 0)
        return;
    ajout_rubrique_ = false;
    {
        const QSignalBlocker bloque(cb_rub1);
        // The new section is appended at the end of the list and then made current by its last
        // row. It may not match its place in numéros_rubriques until the next charge.
        ajoute_item(*cb_rub1, ctt_rubrique->text(), n);
    }
    rend_courante_rubrique(cb_rub1->count() - 1);
    sélection_r();
    constitue_code();
    // The section's own entry key is its number times ten.
    entrée_courante = indice_entrée(n * 10);
    rafraîchit_grille();
    boutons_au_repos();
}

void f_rubriques::bt_ajouter_sous_rubrique_Click()
{
    const int n = rubrique_courante();
    // sans_rubrique means there is no current section: focus goes to the section name, where an
    // empty field begins a section addition. complet means the addition is refused, and nothing
    // changes.
    switch (contrôle_ajout_sous_rubrique(n)) {
    case contrôle_sous_rubrique::sans_rubrique:
        // The section name field's rule may begin a section's addition. Its
        // focus may come only once the window is active again after the box,
        // a move that is nobody's: the rule is run here.
        ctt_rubrique->setFocus(Qt::OtherFocusReason);
        ctt_rubrique_GotFocus();
        return;
    case contrôle_sous_rubrique::complet: return;
    case contrôle_sous_rubrique::accepté: break;
    }

    if (!ajout_sous_rubrique_) {
        // The name is cleared only for a section that has no sub-sections yet. Otherwise the shown
        // name stays in the field.
        if (cb_rub2->count() == 0)
            ctt_sous_rubrique->clear();
        ctt_code_rubrique->setText(
            code_pour_ajout_sous_rubrique(ctt_code_rubrique->text(), cb_rub2->count(), chiffre_courant()));
        ajout_sous_rubrique_ = true;
        bt_ajouter_sous_rubrique->setText(valider);
        bt_supprimer_sous_rubriques->setText(annuler);
        bt_supprimer_sous_rubriques->setEnabled(true);
        bt_permuter_sous_rubriques->setEnabled(false);
        bt_modifier_sous_rubriques->setEnabled(false);
        ctt_sous_rubrique->setFocus(Qt::OtherFocusReason);
        txt_nom_image->clear();
        // The whole section group is frozen during a sub-section addition, Parcourir included,
        // because the entry belongs to the current section.
        for (QPushButton* b : {bt_ajouter_rubrique, bt_modifier, bt_permuter_rubriques, bt_supprimer, bt_parcourir})
            b->setEnabled(false);
        return;
    }

    // A result of 0 means refused, and the mode stays. A name made only of blanks is emptied, so
    // that the next try starts from an empty field.
    const int k = ajoute_sous_rubrique(n, ctt_sous_rubrique->text(), ctt_code_rubrique->text());
    if (k == 0) {
        if (ctt_sous_rubrique->text().trimmed().isEmpty())
            ctt_sous_rubrique->clear();
        return;
    }
    ajout_sous_rubrique_ = false;
    {
        const QSignalBlocker bloque(cb_rub2);
        ajoute_item(*cb_rub2, ctt_sous_rubrique->text(), k);
    }
    rend_courante_sous_rubrique(cb_rub2->count() - 1);
    sélection_sous_r();
    // The entry key is section×10+digit; for example section 12, digit 3 gives 123.
    entrée_courante = indice_entrée(n * 10 + k);
    rafraîchit_grille();
    boutons_au_repos();
    // The image field was emptied for the entry: the section's own comes back.
    txt_nom_image->setText(données.images_rubriques[n]);
    ctt_sous_rubrique->clear();
}

void f_rubriques::boutons_au_repos()
{
    bt_ajouter_rubrique->setText(ajouter);
    bt_supprimer->setText(supprimer);
    bt_ajouter_sous_rubrique->setText(ajouter);
    bt_supprimer_sous_rubriques->setText(supprimer);
    // bt_ajouter_rubrique and bt_parcourir are enabled unconditionally. The other buttons follow
    // the list contents through active_boutons.
    bt_ajouter_rubrique->setEnabled(true);
    bt_parcourir->setEnabled(true);
    active_boutons();
}

// A cancelled addition shows the current section again as it stands in the
// tables, so that no field emptied for the entry (the image above all) is
// stored by a later "Modifier".
void f_rubriques::annule_ajout_rubrique()
{
    const auto remplissage = saisie_rubrique_.remplit();
    const auto remplissage_sous = saisie_sous_rubrique_.remplit();
    ajout_rubrique_ = false;
    // The code proposed for the addition is dropped before cb_rub1_Click rebuilds it from the
    // current section.
    ctt_code_rubrique->clear();
    boutons_au_repos();
    if (cb_rub1->currentItem())
        cb_rub1_Click();
    else
        ctt_rubrique->clear();
}

void f_rubriques::annule_ajout_sous_rubrique()
{
    const auto remplissage = saisie_rubrique_.remplit();
    const auto remplissage_sous = saisie_sous_rubrique_.remplit();
    ajout_sous_rubrique_ = false;
    // The code goes back to the current sub-section before the lists are refreshed from the
    // tables.
    constitue_code();
    boutons_au_repos();
    if (cb_rub1->currentItem())
        cb_rub1_Click();
    sélection_sous_r();
}

// ---------------------------------------------------------------- swapping and deleting

// A swap recodes propositions: the propositions editor first validates the
// change it holds, under the code it was typed for; refused, no swap.
static bool éditeur_validé()
{
    fenêtre_programme* base = fenêtre_chargée(noms_fenêtres::base);
    // With no propositions editor loaded, there is nothing to validate, so the swap may go ahead.
    return !base || base->valide_avant_chargement();
}

void f_rubriques::bt_permuter_rubriques_Click()
{
    // The sections swapped are the selected ones, in list order. A refusal from the editor or from
    // permute_rubriques leaves everything as it was.
    if (!éditeur_validé() || !permute_rubriques(sélectionnés(*cb_rub1)))
        return;
    // The swap is saved at once, as the classification is rebuilt.
    enregistrer_fichier(fichier_courant, false);
    rafraîchit_grille();
    // The lists are rebuilt from the tables, because the sections have new numbers.
    charge();
}

void f_rubriques::bt_permuter_sous_rubriques_Click()
{
    const int n = rubrique_courante();
    if (!éditeur_validé() || !permute_sous_rubriques(n, sélectionnés(*cb_rub2)))
        return;
    // Only the current section's sub-section list is rebuilt, and the code follows the sub-section
    // that becomes current.
    constitue_liste_sous_rubriques(n);
    constitue_code();
    rafraîchit_grille();
}

void f_rubriques::bt_supprimer_Click()
{
    // During an addition this button reads "Annuler" and only cancels the addition.
    if (ajout_rubrique_) {
        annule_ajout_rubrique();
        return;
    }
    // With an empty code field, or when supprime_rubrique refuses, the list is left as it is.
    if (ctt_code_rubrique->text().isEmpty() || !supprime_rubrique(rubrique_courante()))
        return;
    {
        const QSignalBlocker bloque(cb_rub1);
        // takeItem removes the row from the list, and the window then deletes the item it owned.
        delete cb_rub1->takeItem(cb_rub1->currentRow());
    }
    rafraîchit_grille();
    // After a deletion, the first section is shown. The code is cleared first, so cb_rub1_Click
    // builds it from that section.
    if (cb_rub1->count() > 0) {
        ctt_code_rubrique->clear();
        rend_courante_rubrique(0);
    } else {
        ctt_code_rubrique->clear();
        ctt_rubrique->clear();
        txt_nom_image->clear();
        {
            const QSignalBlocker bloque(cb_rub2);
            cb_rub2->clear();
        }
        ctt_sous_rubrique->clear();
        active_boutons();
    }
    sélection_r();
}

void f_rubriques::bt_supprimer_sous_rubriques_Click()
{
    if (ajout_sous_rubrique_) {
        annule_ajout_sous_rubrique();
        return;
    }
    const int n = rubrique_courante();
    // The deleted sub-section is the current one under the current section. Nothing is deleted
    // while the code field is empty.
    if (ctt_code_rubrique->text().isEmpty() || !supprime_sous_rubrique(n, chiffre_courant()))
        return;
    rafraîchit_grille();
    // The remaining sub-sections are listed again. With no current section, only the name field is
    // emptied.
    if (n != 0)
        constitue_liste_sous_rubriques(n);
    else
        ctt_sous_rubrique->clear();
    active_boutons();
}

// ---------------------------------------------------------------- whole classification

void f_rubriques::supp_class_Click()
{
    // When the deletion goes through, any addition in progress is dropped as well. The buttons are
    // reset, the grid is redrawn and the now-empty lists are reloaded.
    if (!supprime_classification())
        return;
    ajout_rubrique_ = ajout_sous_rubrique_ = false;
    boutons_au_repos();
    rafraîchit_grille();
    charge();
}
