/*
 * The window where the user sets up a catalogue or an additif (ob_type 0 is the additif, 1 the
 * catalogue), then builds it and opens its preview. Each control writes straight into the shared
 * données, at index kc() of its two-entry paire. ob_type_Click reloads every control from données
 * and runs the handlers of the options it changes through choisit and coche. bt_préparer_Click
 * builds the catalogue in the general grid gg() while the rest of the program waits. rafraîchit
 * shows what the build left in affichage_cat, and enables Aperçu only when catalogue_à_refaire has
 * nothing to report. A grid observer and a printer watcher call rafraîchit when either changes;
 * options that change the layout call désactive_aperçu, which greys Aperçu until the next
 * rafraîchit checks the build.
 */
#include "catalogue/f_catalogue.h"

#include "catalogue/additifs.h"
#include "catalogue/colonnes.h"
#include "catalogue/construction.h"
#include "catalogue/grille_catalogue.h"
#include "catalogue/impression_catalogue.h"
#include "catalogue/mesures.h"
#include "catalogue/polices.h"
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
#include "ui_common/surface_imprimante.h"
#include "ui_common/symboles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <vector>

namespace {

// Twips in a millimetre: 1440 / 25.4 ≈ 56.69, rounded to 56.7.
constexpr double twips_mm = 56.7;
// The name the preview window is registered and loaded under.
const QString nom_aperçu = QStringLiteral("f_aperçu");

// The current kind as an index into the two-entry paires of données.
std::size_t kc() { return static_cast<std::size_t>(indice_catalogue()); }

// The five styles in the order of the Ob_font options.
const std::array<paire<QString> données_sel::*, 5> polices_styles = {
    &données_sel::police_offres, &données_sel::police_demandes, &données_sel::police_rubriques,
    &données_sel::police_sous_rubriques, &données_sel::police_sommaire};
// Same order as polices_styles, so one style index from 0 to 4 picks a style's font, size, italic
// and bold alike.
const std::array<paire<float> données_sel::*, 5> tailles_styles = {
    &données_sel::taille_offres, &données_sel::taille_demandes, &données_sel::taille_rubriques,
    &données_sel::taille_sous_rubriques, &données_sel::taille_sommaire};
const std::array<paire<bool> données_sel::*, 5> italiques_styles = {
    &données_sel::italique_offres, &données_sel::italique_demandes, &données_sel::italique_rubriques,
    &données_sel::italique_sous_rubriques, &données_sel::italique_sommaire};
const std::array<paire<bool> données_sel::*, 5> gras_styles = {
    &données_sel::gras_offres, &données_sel::gras_demandes, &données_sel::gras_rubriques,
    &données_sel::gras_sous_rubriques, &données_sel::gras_sommaire};

// The sample's caption: the style's name and, for a font this machine lacks,
// the face that prints in its place, in the window's own size.
QString légende_échantillon(const QString& titre, const QString& police, double taille_fenêtre)
{
    // With no substitute the caption is only the style's name.
    const QString remplaçante = police_remplaçante(police);
    if (remplaçante.isEmpty())
        return titre;
    // The note is HTML with every name escaped. It uses the window's point size and a normal
    // weight and slant, so it does not take the sample's bold or italic.
    return QStringLiteral("%1<br><span style=\"font-size:%2pt; font-weight:normal; font-style:normal\">"
                          "« %3 » absente de cette machine : imprimée en « %4 »</span>")
        .arg(titre.toHtmlEscaped(), QString::number(taille_fenêtre), police.trimmed().toHtmlEscaped(),
             remplaçante.toHtmlEscaped());
}

// Returns a reference into données for the style and the current kind, so assigning through it
// changes the stored setting directly. style must lie in 0..4.
template <class T>
T& de_style(const std::array<paire<T> données_sel::*, 5>& champs, int style)
{
    return (données.*champs[static_cast<std::size_t>(style)])[kc()];
}

// Selecting an option from code runs its handler, as a click does, when the
// selection changes (forcer: also when it is already the selected one).
template <std::size_t N, class F>
void choisit(const std::array<QRadioButton*, N>& options, int i, F&& clic, bool forcer = false)
{
    // An index outside 0..N−1, such as -1, selects nothing and runs no handler.
    if (i < 0 || i >= static_cast<int>(N))
        return;
    QRadioButton* o = options[static_cast<std::size_t>(i)];
    if (o->isChecked() && !forcer)
        return;
    {
        // The button's own signals are blocked while it is set; the handler is then called exactly
        // once, directly.
        const QSignalBlocker bloque(o);
        o->setChecked(true);
    }
    clic(i);
}

// Any non-zero value means ticked. The handler runs only when the state actually changes, with the
// box's signals blocked while it is set.
template <class F>
void coche(QCheckBox* c, int valeur, F&& clic)
{
    const bool oui = valeur != 0;
    if (c->isChecked() == oui)
        return;
    {
        const QSignalBlocker bloque(c);
        c->setChecked(oui);
    }
    clic();
}

// Converts a tick to the 1 or 0 stored in données.
int16 valeur(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }

// Shows a stored height (twips) in a list of millimetres whose entries keep
// their height in twips: its own entry when the list has one, else one more
// entry, in order, that gives the stored height back unchanged when chosen.
void montre_hauteur(QComboBox& liste, float hauteur)
{
    // Example with entries 2, 4 … 16 mm, kept as 113.4, 226.8 … twips, and a stored height of 300.
    // The first two entries are lower, and 340.2 is higher, so the loop stops at i = 2. The new
    // entry reads round(300 / 56.7 × 10) / 10 = 5.3 and carries 300 itself. The 0.05 tolerance
    // covers the float stored against the entries' doubles.
    const QSignalBlocker bloque(&liste);
    int i = 0;
    for (; i < liste.count(); ++i) {
        const double h = liste.itemData(i).toDouble();
        if (std::fabs(h - hauteur) < 0.05) {
            liste.setCurrentIndex(i);
            return;
        }
        if (h > hauteur)
            break;
    }
    const double mm = std::round(hauteur / twips_mm * 10) / 10;
    liste.insertItem(i, texte_nombre(mm), static_cast<double>(hauteur));
    liste.setCurrentIndex(i);
}

// The height of the entry chosen in such a list, twips.
float hauteur_choisie(const QComboBox& liste)
{
    // An entry carries its height in twips. Without one, the text is read as millimetres, so "5"
    // gives 283.5.
    const QVariant h = liste.currentData();
    return static_cast<float>(h.isValid() ? h.toDouble() : valeur_cellule(liste.currentText()) * twips_mm);
}


// Tells the window that the general grid was refilled or reordered.
class suit_la_grille : public observateur_grille {
public:
    // Sends both grid notifications to the same function, whatever cells changed.
    explicit suit_la_grille(std::function<void()> f) : f_(std::move(f)) {}
    void après_structure() override { f_(); }
    void cellules_changées(int, int, int, int) override { f_(); }

private:
    std::function<void()> f_;
};

}  // namespace

// 1 gives the catalogue's titles; any other value gives the additif's.
titres_type titres_pour_type(int k)
{
    if (k == 1)
        return {QStringLiteral("Polices des catalogues"), QStringLiteral("...dans les catalogues")};
    return {QStringLiteral("Polices des additifs"), QStringLiteral("...dans les additifs")};
}

// ---------------------------------------------------------------- construction

F_catalogue::F_catalogue(QWidget* parent) : fenêtre_principale(parent)
{
    // With a parent, the flag keeps this a top-level window.
    if (parent)
        setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Préparation catalogue ou additif"));
    // The design's small sans-serif type; "Arial" keeps its metrics here.
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(8);
    setFont(police);
    crée_contrôles();
    crée_menus();
    // The design's client area is 558 pixels; the menu bar's height is added so none of it is lost
    // under the menu.
    resize(800, 558 + menuBar()->sizeHint().height());
    adapte_feuille_écran(*this);
    affiche_fond(*this);

    sablier attente;
    // Nothing has been built yet in this window's life.
    affichage_cat = {};
    // Other code calls this hook to have the window show affichage_cat again; the destructor
    // clears it.
    avis_affichage_catalogue = [this] { rafraîchit(); };
    // The catalogue lives in the main window's grid and is laid out for the
    // printer's sheet: a refill of the one or a set-up of the other shows at
    // once here.
    suivi_grille_ = std::make_unique<suit_la_grille>([this] {
        // The observer refreshes only when the grid's generation differs from the one last shown,
        // and never during a build, since bt_préparer_Click refreshes at its end.
        if (!en_construction_ && gg().génération() != génération_montrée_)
            rafraîchit();
    });
    // suivi_grille_ owns the observer; the grid gets only its pointer.
    gg().ajoute_observateur(suivi_grille_.get());
    suit_l_imprimante(this, [this] { rafraîchit(); });
    charge_listes();
    // Kept so that Form_QueryUnload can give the printer back the orientation it had on opening.
    orientation_trouvée_ = imprimante().pageLayout().orientation();
    // Forced, so ob_type_Click runs and fills every control even when the option was already
    // ticked.
    choisit(ob_type, indice_catalogue(), [this](int k) { ob_type_Click(k); }, true);
    // true also fills the members list.
    rafraîchit(true);
}

F_catalogue::~F_catalogue() { avis_affichage_catalogue = nullptr; }

void F_catalogue::Form_Activate() { rafraîchit(); }

void F_catalogue::crée_contrôles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    // Small factories for the child widgets. Each names its widget after the member it fills.
    auto cadre = [](QWidget* parent, const QString& nom, const QString& titre, const QRect& r) {
        auto* g = new QGroupBox(titre, parent);
        g->setObjectName(nom);
        g->setGeometry(r);
        return g;
    };
    auto étiquette = [](QWidget* parent, const QString& nom, const QString& texte, const QRect& r) {
        auto* l = new QLabel(texte, parent);
        l->setObjectName(nom);
        l->setGeometry(r);
        return l;
    };
    auto case_à_cocher = [this](QWidget* parent, const QString& nom, const QString& texte, const QRect& r,
                                void (F_catalogue::*clic)()) {
        auto* c = new QCheckBox(texte, parent);
        c->setObjectName(nom);
        c->setGeometry(r);
        QObject::connect(c, &QCheckBox::clicked, this, [this, clic] { (this->*clic)(); });
        return c;
    };
    auto bouton = [this](QWidget* parent, const QString& nom, const QString& texte, const QRect& r,
                         void (F_catalogue::*clic)()) {
        auto* b = new QPushButton(texte, parent);
        b->setObjectName(nom);
        b->setGeometry(r);
        QObject::connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    auto liste_déroulante = [](QWidget* parent, const QString& nom, const QRect& r) {
        auto* c = new QComboBox(parent);
        c->setObjectName(nom);
        c->setGeometry(r);
        return c;
    };
    // An option array: one group, its handler takes the option's index.
    auto options = [this](auto& tableau, QWidget* parent, const QString& nom, std::initializer_list<const char*> textes,
                          const QRect& premier, int pas, void (F_catalogue::*clic)(int)) {
        auto* groupe = new QButtonGroup(this);
        int i = 0;
        for (const char* t : textes) {
            auto* o = new QRadioButton(QString::fromUtf8(t), parent);
            o->setObjectName(QStringLiteral("%1_%2").arg(nom).arg(i));
            // For op_classement the options land at y 44, 65, 86, 107 and 128.
            o->setGeometry(premier.translated(0, i * pas));
            groupe->addButton(o, i);
            tableau[static_cast<std::size_t>(i)] = o;
            ++i;
        }
        QObject::connect(groupe, &QButtonGroup::idClicked, this, [this, clic](int id) { (this->*clic)(id); });
    };

    // ---- sorting
    QGroupBox* Frame1 = cadre(centre, QStringLiteral("Frame1"), QStringLiteral("Classement"), {8, 4, 252, 250});
    Chk_écrire_offre = case_à_cocher(Frame1, QStringLiteral("Chk_écrire_offre"),
                                     QStringLiteral("Séparer par \"Offres \"ou \"Demandes\""), {10, 20, 236, 20},
                                     &F_catalogue::Chk_écrire_offre_Click);
    Chk_écrire_offre->setToolTip(
        QStringLiteral("Insére les mots \"Offres\" ou \"Demandes\" dans la catalogue pour bien les séparer."));
    options(op_classement, Frame1, QStringLiteral("op_classement"),
            {"Classer par rubrique puis par nature", "Classer par rubrique puis par offre/demande",
             "Classer par rubrique puis par adhérent", "Ne pas reclasser", "Classer par rubrique puis code postal"},
            {10, 44, 236, 20}, 21, &F_catalogue::op_classement_Click);
    // Classification sits inside the sorting frame, under its five options.
    QGroupBox* Frame2 = cadre(Frame1, QStringLiteral("Frame2"), QStringLiteral("Classification"), {8, 154, 236, 88});
    options(Op_niveau_rubrique, Frame2, QStringLiteral("Op_niveau_rubrique"),
            {"Au niveau de la rubrique", "Au niveau de la sous rubrique", "Au niveau de la sous-sous rubrique"},
            {8, 20, 222, 20}, 21, &F_catalogue::Op_niveau_rubrique_Click);

    // ---- extraction
    cadre_extraire = cadre(centre, QStringLiteral("cadre_extraire"), QStringLiteral("Extraction"), {8, 260, 252, 206});
    Chk_sauts = case_à_cocher(cadre_extraire, QStringLiteral("Chk_sauts"),
                              QStringLiteral("Désactiver les sauts de page automatiques"), {10, 20, 236, 20},
                              &F_catalogue::Chk_sauts_Click);
    Chk_sauts->setToolTip(QStringLiteral("Les sauts repoussent les titres en début de page"));
    étiquette(cadre_extraire, QStringLiteral("Label3"), QStringLiteral("Hauteur lignes vides:"), {10, 48, 140, 20});
    cb_hauteur_ligne_vide = liste_déroulante(cadre_extraire, QStringLiteral("cb_hauteur_ligne_vide"), {156, 46, 64, 22});
    bt_préparer = bouton(cadre_extraire, QStringLiteral("bt_préparer"), QStringLiteral("Extraire"), {10, 76, 100, 28},
                         &F_catalogue::bt_préparer_Click);
    // These labels start empty; rafraîchit fills them from affichage_cat.
    lbl_je_fais_quoi = étiquette(cadre_extraire, QStringLiteral("lbl_je_fais_quoi"), {}, {10, 110, 236, 18});
    lbl_per_cent = étiquette(cadre_extraire, QStringLiteral("lbl_per_cent"), {}, {10, 130, 50, 18});
    lbl_per_cent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = étiquette(cadre_extraire, QStringLiteral("Label2"), QStringLiteral("effectués"), {64, 130, 90, 18});
    Label4 = étiquette(cadre_extraire, QStringLiteral("Label4"), QStringLiteral("Nombre de pages:"), {10, 156, 120, 18});
    lbl_nbr_pages = étiquette(cadre_extraire, QStringLiteral("lbl_nbr_pages"), {}, {134, 156, 60, 18});
    lblpb = étiquette(cadre_extraire, QStringLiteral("lblpb"), QStringLiteral("Pages blanches:"), {10, 178, 120, 18});
    lbl_pages_blanches = étiquette(cadre_extraire, QStringLiteral("lbl_pages_blanches"), {}, {134, 178, 60, 18});

    bt_aperçu = bouton(centre, QStringLiteral("bt_aperçu"), QStringLiteral("Aperçu"), {8, 476, 120, 34},
                       &F_catalogue::bt_aperçu_Click);
    bt_grille = bouton(centre, QStringLiteral("bt_grille"), {}, {140, 476, 50, 34}, &F_catalogue::bt_grille_Click);
    bt_grille->setToolTip(QStringLiteral("Voir la grille d'extraction du catalogue"));
    bt_grille->setIcon(icône_symbole(U'\u25A6', QColor(0, 0, 128)));
    bt_annuler = bouton(centre, QStringLiteral("bt_annuler"), {}, {200, 476, 50, 34}, &F_catalogue::bt_annuler_Click);
    bt_annuler->setToolTip(QStringLiteral("retour à la page de départ"));
    bt_annuler->setIcon(icône_retour());

    // ---- what goes in
    cadre_quoi = cadre(centre, QStringLiteral("cadre_quoi"), {}, {268, 4, 262, 300});
    Chk_num_adh = case_à_cocher(cadre_quoi, QStringLiteral("Chk_num_adh"), QStringLiteral("Numéros"),
                                {10, 20, 244, 20}, &F_catalogue::Chk_num_adh_Click);
    Chk_num_adh->setToolTip(QStringLiteral("Ajoute le N° à l'identifiant dans le catalogue"));
    Chk_adhérents = case_à_cocher(cadre_quoi, QStringLiteral("Chk_adhérents"),
                                  QStringLiteral("Insérer la liste des adhérents"), {10, 41, 244, 20},
                                  &F_catalogue::Chk_adhérents_Click);
    Chk_sommaire = case_à_cocher(cadre_quoi, QStringLiteral("Chk_sommaire"), QStringLiteral("Insérer le sommaire"),
                                 {10, 62, 244, 20}, &F_catalogue::Chk_sommaire_Click);
    Chk_sous_rubriques = case_à_cocher(cadre_quoi, QStringLiteral("Chk_sous_rubriques"),
                                       QStringLiteral("Insérer les sous-rubriques"), {10, 83, 244, 20},
                                       &F_catalogue::chk_sous_rubriques_Click);
    options(ob_code, cadre_quoi, QStringLiteral("ob_code"),
            {"Imprimer les codes rubriques", "Imprimer les numéros d'offres/demandes", "N'imprimer aucun numéro",
             "Imprimer le code postal"},
            {10, 110, 244, 20}, 21, &F_catalogue::ob_code_Click);
    // Frame5 groups the choice between printed rubric names and images, with the image height
    // beneath.
    QGroupBox* Frame5 = cadre(cadre_quoi, QStringLiteral("Frame5"), {}, {8, 198, 246, 94});
    options(ob_rubriques, Frame5, QStringLiteral("ob_rubriques"),
            {"Impimer les noms de  rubriques", "Remplacer les rubriques par des images"}, {8, 8, 232, 20}, 21,
            &F_catalogue::ob_rubriques_Click);
    Label5 = étiquette(Frame5, QStringLiteral("Label5"), QStringLiteral("Hauteur des images en mm:"), {8, 60, 160, 20});
    cb_hauteur_images = liste_déroulante(Frame5, QStringLiteral("cb_hauteur_images"), {172, 58, 64, 22});

    // ---- paper
    QGroupBox* cadre_format = cadre(centre, QStringLiteral("cadre_format"), {}, {268, 310, 262, 70});
    bt_config_imprim = bouton(cadre_format, QStringLiteral("bt_config_imprim"), {}, {10, 16, 44, 44},
                              &F_catalogue::bt_config_imprim_Click);
    bt_config_imprim->setToolTip(QStringLiteral("Choix/configuration de l'imprimante"));
    bt_config_imprim->setIcon(icône_symbole(U'\U0001F5A8', QColor(0, 0, 128)));
    // The three icon-only buttons share one icon size.
    for (QPushButton* b : {bt_grille, bt_annuler, bt_config_imprim})
        b->setIconSize(QSize(26, 26));
    options(ob_format, cadre_format, QStringLiteral("ob_format"),
            {"Format A4 (portrait)", "Demi-format A4 (paysage)"}, {62, 16, 192, 20}, 24,
            &F_catalogue::ob_format_Click);

    // ---- who
    cadre_qui = cadre(centre, QStringLiteral("cadre_qui"), {}, {268, 386, 262, 92});
    QGroupBox* Frame3 = cadre(cadre_qui, QStringLiteral("Frame3"), {}, {8, 18, 164, 66});
    options(Op_liste_adh, Frame3, QStringLiteral("Op_liste_adh"), {"Tous les adhérents", "Les nouveaux adhérents"},
            {6, 10, 154, 20}, 24, &F_catalogue::Op_liste_adh_Click);
    options(ob_qui, cadre_qui, QStringLiteral("ob_qui"), {"Tous", "Adultes", "Enfants"}, {180, 20, 76, 20}, 21,
            &F_catalogue::ob_qui_Click);

    // ---- kind, numbers and dates
    QGroupBox* cadre_type = cadre(centre, QStringLiteral("cadre_type_catalogue"), {}, {538, 4, 254, 128});
    // The two kind options are placed by hand because they do not stand in one column.
    std::array<QRadioButton*, 2>& types = ob_type;
    {
        auto* groupe = new QButtonGroup(this);
        const char* textes[] = {"Additif", "Catalogue"};
        const QRect places[] = {{10, 14, 120, 20}, {40, 68, 120, 20}};
        for (int i = 0; i < 2; ++i) {
            types[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(textes[i]), cadre_type);
            types[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("ob_type_%1").arg(i));
            types[static_cast<std::size_t>(i)]->setGeometry(places[i]);
            groupe->addButton(types[static_cast<std::size_t>(i)], i);
        }
        QObject::connect(groupe, &QButtonGroup::idClicked, this, [this](int id) { ob_type_Click(id); });
    }
    // Builds a "N° … du …" row of number and date fields. The label names use indice and indice +
    // 1, so calls with 0 and 2 give Label1_0 to Label1_3 with no clash. Both fields go through
    // eventFilter for double-clicks and keys.
    auto ligne_numéro = [&](int y, QLineEdit*& numéro, QLineEdit*& date, const QString& nom_numéro,
                            const QString& nom_date, int indice) {
        étiquette(cadre_type, QStringLiteral("Label1_%1").arg(indice), QStringLiteral("N°"), {10, y + 2, 22, 20});
        numéro = new QLineEdit(cadre_type);
        numéro->setObjectName(nom_numéro);
        numéro->setGeometry(34, y, 50, 22);
        numéro->setToolTip(QStringLiteral("dbclick incrémente le N°"));
        étiquette(cadre_type, QStringLiteral("Label1_%1").arg(indice + 1), QStringLiteral("du"), {90, y + 2, 22, 20});
        date = new QLineEdit(cadre_type);
        date->setObjectName(nom_date);
        date->setGeometry(114, y, 132, 22);
        date->setToolTip(QStringLiteral("dbclick donne date du jour"));
        for (QLineEdit* champ : {numéro, date})
            champ->installEventFilter(this);
    };
    ligne_numéro(38, ctt_num_additif, ctt_date_additif, QStringLiteral("ctt_num_additif"),
                 QStringLiteral("ctt_date_additif"), 0);
    lbl_au = étiquette(cadre_type, QStringLiteral("lbl_au"), QStringLiteral("au "), {10, 70, 28, 18});
    ligne_numéro(94, ctt_numéro_catalogue, ctt_date_catalogue, QStringLiteral("ctt_numéro_catalogue"),
                 QStringLiteral("ctt_date_catalogue"), 2);
    // k = 0 wires the additif's fields, k = 1 the catalogue's, through champ_numéro and
    // champ_date.
    for (int k = 0; k < 2; ++k) {
        QObject::connect(champ_numéro(k), &QLineEdit::textChanged, this, [this, k] { ctt_num_Change(k); });
        QObject::connect(champ_date(k), &QLineEdit::textChanged, this, [this, k] { ctt_date_Change(k); });
    }

    // ---- styles
    cadre_polices = cadre(centre, QStringLiteral("cadre_polices"), {}, {538, 138, 254, 318});
    options(Ob_font, cadre_polices, QStringLiteral("Ob_font"),
            {"Offres", "Demandes", "Rubriques", "Sous rubriques", "Sommaire"}, {10, 24, 104, 20}, 40,
            &F_catalogue::Ob_font_Click);
    // The editor for one style: bold, italic, size, font and a sample. Ob_font_Click moves it
    // level with the chosen style, which are 40 pixels apart.
    cadre_font = new QWidget(cadre_polices);
    cadre_font->setObjectName(QStringLiteral("cadre_font"));
    cadre_font->setGeometry(116, 24, 132, 130);
    bt_gras = bouton(cadre_font, QStringLiteral("bt_gras"), QStringLiteral("G"), {2, 0, 30, 26},
                     &F_catalogue::bt_gras_Click);
    QFont gras = bt_gras->font();
    gras.setBold(true);
    bt_gras->setFont(gras);
    bt_ital = bouton(cadre_font, QStringLiteral("bt_ital"), QStringLiteral("I"), {36, 0, 30, 26},
                     &F_catalogue::bt_ital_Click);
    QFont italique = bt_ital->font();
    italique.setItalic(true);
    bt_ital->setFont(italique);
    cb_taille = liste_déroulante(cadre_font, QStringLiteral("cb_taille"), {70, 1, 60, 24});
    cb_police = liste_déroulante(cadre_font, QStringLiteral("cb_police"), {2, 30, 128, 24});
    lbl_aperçu = étiquette(cadre_font, QStringLiteral("lbl_aperçu"), {}, {2, 58, 128, 70});
    lbl_aperçu->setAlignment(Qt::AlignCenter);
    lbl_aperçu->setWordWrap(true);
    lbl_aperçu->setFrameShape(QFrame::Panel);
    lbl_aperçu->setFrameShadow(QFrame::Sunken);
    // activated fires only on a user's choice, not on setCurrentIndex, so selections made from
    // code do not write to données.
    QObject::connect(cb_police, &QComboBox::activated, this, [this] { cb_police_Click(); });
    QObject::connect(cb_taille, &QComboBox::activated, this, [this] { cb_taille_Click(); });
    QObject::connect(cb_hauteur_ligne_vide, &QComboBox::activated, this, [this] { cb_hauteur_ligne_vide_Click(); });
    QObject::connect(cb_hauteur_images, &QComboBox::activated, this, [this] { cb_hauteur_images_Click(); });

    // ---- members of the catalogue; the drawing aid of the page layout
    liste_adh = new QListWidget(centre);
    liste_adh->setObjectName(QStringLiteral("liste_adh"));
    liste_adh->setGeometry(538, 462, 254, 90);
    Image1 = new QLabel(centre);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
}

void F_catalogue::crée_menus()
{
    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("aide"));
    aide_sommaire = aide->addAction(QStringLiteral("Sommaire de l'aide"), this, [this] { aide_sommaire_Click(); });
    aide_sommaire->setObjectName(QStringLiteral("aide_sommaire"));
    aide_cat = aide->addAction(QStringLiteral("Aide de la page"), this, [this] { aide_cat_Click(); });
    aide_cat->setObjectName(QStringLiteral("aide_cat"));
    QMenu* edition = menuBar()->addMenu(QStringLiteral("Edition"));
    edition->setObjectName(QStringLiteral("edition"));
    maj_adh = edition->addAction(QStringLiteral("Enelever des additifs tous les nouveaux adhérents"), this,
                                 [this] { maj_adh_Click(); });
    maj_adh->setObjectName(QStringLiteral("maj_adh"));
    maj_offr = edition->addAction(QStringLiteral("Enlever des additifs toutes les offres-demandes nouvelles ou supprimées"),
                                  this, [this] { maj_offr_Click(); });
    maj_offr->setObjectName(QStringLiteral("maj_offr"));
}

void F_catalogue::charge_listes()
{
    // The fonts offered are those of the printer.
    cb_police->addItems(polices_imprimante());
    for (int t = 8; t <= 20; ++t)
        cb_taille->addItem(QString::number(t));
    // Each entry shows millimetres and keeps twips: 2 mm is 113.4.
    for (int mm = 2; mm <= 16; mm += 2)
        cb_hauteur_ligne_vide->addItem(QString::number(mm), mm * twips_mm);
    for (int mm = 20; mm <= 40; mm += 5)
        cb_hauteur_images->addItem(QString::number(mm), mm * twips_mm);
    // The heights the data file holds, until the user picks others.
    montre_hauteur(*cb_hauteur_ligne_vide, hauteur_ligne_vide);
    montre_hauteur(*cb_hauteur_images, hauteur_images);
}

QLineEdit* F_catalogue::champ_numéro(int k) const { return k == 0 ? ctt_num_additif : ctt_numéro_catalogue; }
QLineEdit* F_catalogue::champ_date(int k) const { return k == 0 ? ctt_date_additif : ctt_date_catalogue; }

// ---------------------------------------------------------------- what the build left

void F_catalogue::rafraîchit(bool liste)
{
    // The generation is recorded first, so the grid observer does not refresh again for the state
    // shown here.
    génération_montrée_ = gg().génération();
    QString à_refaire;
    // During a build there is no check; à_refaire stays empty, and Aperçu is disabled anyway by
    // en_construction_.
    if (!en_construction_) {
        const surface_imprimante papier(imprimante());
        à_refaire = catalogue_à_refaire(gg(), papier);
    }
    // A catalogue built whole, then refilled or meant for another sheet, says
    // so where the build tells its steps.
    const bool périmé = affichage_cat.aperçu_actif && !à_refaire.isEmpty();
    // Example: a whole build, then a grid refill. The label reads " A extraire de nouveau" and
    // carries catalogue_à_refaire's reason as its tooltip. The percentage is blanked and Label2
    // hidden.
    lbl_je_fais_quoi->setText(périmé ? QStringLiteral(" A extraire de nouveau") : affichage_cat.je_fais_quoi);
    lbl_je_fais_quoi->setToolTip(périmé ? à_refaire : QString());
    // The build's progress no longer describes what the grid holds.
    const QString per_cent = périmé ? QString() : affichage_cat.per_cent;
    lbl_per_cent->setText(per_cent);
    lbl_nbr_pages->setText(affichage_cat.nbr_pages);
    lbl_pages_blanches->setText(affichage_cat.pages_blanches);
    // A caption stands only beside its figure.
    Label2->setVisible(!per_cent.trimmed().isEmpty());
    for (QLabel* l : {Label4, lbl_nbr_pages, lblpb, lbl_pages_blanches})
        l->setVisible(affichage_cat.pages_visibles);
    bt_aperçu->setEnabled(!en_construction_ && à_refaire.isEmpty());
    if (!liste)
        return;
    // The members by number and identifier; the placeholder item and the
    // positions are the pagination's business.
    liste_adh->clear();
    // Index 0 of the global list is skipped. A number in 1..max_adhérents shows with its member's
    // trimmed identifier; any other value keeps the entry's own text. The number is kept under
    // Qt::UserRole.
    for (std::size_t i = 1; i < ::liste_adh.size(); ++i) {
        const int n = ::liste_adh[i].données;
        const QString texte = n >= 1 && n <= max_adhérents
                                  ? QStringLiteral("%1  %2").arg(n).arg(
                                        données.table_adhérents[static_cast<std::size_t>(n)].identifiant.trimmed())
                                  : ::liste_adh[i].texte;
        auto* élément = new QListWidgetItem(texte, liste_adh);
        élément->setData(Qt::UserRole, n);
    }
}

// Only the flag and the button change; rafraîchit may enable Aperçu again once the build is found
// current.
void F_catalogue::désactive_aperçu()
{
    affichage_cat.aperçu_actif = false;
    bt_aperçu->setEnabled(false);
}

// Dependent controls follow the ones they hang on. The number option needs the members list,
// "Offres/Demandes" only fits sorting 1, and the image height shows only with images. Sub-rubrics
// need at least the sub-rubric level, so a level of 0 is raised to 1.
void F_catalogue::accorde_dépendances()
{
    Chk_num_adh->setEnabled(Chk_adhérents->isChecked());
    Chk_écrire_offre->setEnabled(op_classement[1]->isChecked());
    cb_hauteur_images->setVisible(ob_rubriques[1]->isChecked());
    if (Chk_sous_rubriques->isChecked() && données.cat_niveau_rubrique[kc()] == 0)
        choisit(Op_niveau_rubrique, 1, [this](int i) { Op_niveau_rubrique_Click(i); });
}

// ---------------------------------------------------------------- kind

void F_catalogue::ob_type_Click(int k)
{
    // Reloads every control for kind k from données. Most are set through choisit or coche, so
    // their handlers run and store again what was read.
    données_sel& d = données;
    d.type_catalogue = static_cast<int16>(k);
    const auto i = static_cast<std::size_t>(k);
    {
        const QSignalBlocker bloque(Chk_sauts);
        // Set with signals blocked: the stored value is shown and its handler is not run.
        Chk_sauts->setChecked(d.cat_sans_sauts[i].en_nombre() != 0);
    }
    // Only the additif's number and date are editable for an additif; the "au" label shows only
    // then.
    ctt_num_additif->setEnabled(k == 0);
    ctt_date_additif->setEnabled(k == 0);
    lbl_au->setVisible(k == 0);
    const titres_type titres = titres_pour_type(k);
    cadre_polices->setTitle(titres.polices);
    cadre_qui->setTitle(titres.qui_quoi);
    cadre_quoi->setTitle(titres.qui_quoi);
    // The hook is optional and is only called when set.
    if (liens_cat().affiche_offres_demandes)
        liens_cat().affiche_offres_demandes(gg(), false);

    // Ticking style 0 makes style_choisi return 0 for the font and size chosen below. The same
    // call at the end runs its handler only if the option was unticked in between.
    choisit(Ob_font, 0, [this](int s) { Ob_font_Click(s); });
    choisit(ob_qui, d.cat_qui[i], [this](int s) { ob_qui_Click(s); });
    choisit(ob_rubriques, d.cat_rubriques_images[i], [this](int s) { ob_rubriques_Click(s); });
    choisit(ob_code, d.cat_code[i], [this](int s) { ob_code_Click(s); });
    coche(Chk_sous_rubriques, d.cat_sous_rubriques[i], [this] { chk_sous_rubriques_Click(); });
    coche(Chk_sommaire, d.cat_sommaire[i], [this] { Chk_sommaire_Click(); });
    coche(Chk_adhérents, d.cat_liste_adhérents[i], [this] { Chk_adhérents_Click(); });

    // The stored format follows the printer's orientation at every loading.
    const bool portrait = imprimante().pageLayout().orientation() == QPageLayout::Portrait;
    // Forced, so ob_format_Click runs even if the option is unchanged, storing the format and
    // recomputing the columns.
    choisit(ob_format, portrait ? 0 : 1, [this](int s) { ob_format_Click(s); }, true);

    {
        // Blocked so textChanged does not run ctt_num_Change and ctt_date_Change for the values
        // just read.
        const QSignalBlocker a(ctt_numéro_catalogue), b(ctt_num_additif), c(ctt_date_catalogue), e(ctt_date_additif);
        ctt_numéro_catalogue->setText(QString::number(d.cat_numéro[1]));
        ctt_num_additif->setText(QString::number(d.cat_numéro[0]));
        ctt_date_catalogue->setText(d.cat_date[1]);
        ctt_date_additif->setText(d.cat_date[0]);
    }
    coche(Chk_écrire_offre, d.cat_écrire_offre[i], [this] { Chk_écrire_offre_Click(); });
    coche(Chk_num_adh, d.cat_num_adh[i], [this] { Chk_num_adh_Click(); });

    QString police = d.police_offres[i];
    sélectionne_police(police);
    int taille = 0;
    // When CInt throws, taille stays 0 and sélectionne_taille clears the size and the sample.
    try {
        taille = CInt(static_cast<double>(d.taille_offres[i]));
    } catch (const erreur_basic&) {
    }
    sélectionne_taille(taille);
    choisit(Ob_font, 0, [this](int s) { Ob_font_Click(s); });

    choisit(Op_liste_adh, d.cat_nouveaux_adhérents[i], [this](int s) { Op_liste_adh_Click(s); });
    choisit(op_classement, d.cat_classement[i], [this](int s) { op_classement_Click(s); });
    choisit(Op_niveau_rubrique, d.cat_niveau_rubrique[i], [this](int s) { Op_niveau_rubrique_Click(s); });
    accorde_dépendances();
}

// ---------------------------------------------------------------- style editor

int F_catalogue::style_choisi(bool sommaire_par_défaut) const
{
    // With sommaire_par_défaut, a ticked option among 0..3 gives its index, and anything else
    // gives 4, Sommaire. Without it, all five are scanned and -1 means none is ticked.
    const int dernier = sommaire_par_défaut ? 3 : 4;
    for (int i = 0; i <= dernier; ++i)
        if (Ob_font[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return sommaire_par_défaut ? 4 : -1;
}

void F_catalogue::montre_échantillon()
{
    // Starts from the sample's current font, so its bold and italic stay. An unreadable or zero
    // size leaves the previous size.
    QFont police = lbl_aperçu->font();
    if (cb_police->currentIndex() >= 0)
        police.setFamily(cb_police->currentText());
    const double taille = valeur_cellule(cb_taille->currentText());
    if (taille > 0)
        police.setPointSizeF(taille);
    lbl_aperçu->setFont(police);
    montre_légende(style_choisi(true));
}

void F_catalogue::montre_légende(int style)
{
    // Takes the caption from the option's text and the font from the stored style, not from the
    // list, so a substitute shows in the note.
    lbl_aperçu->setText(légende_échantillon(Ob_font[static_cast<std::size_t>(style)]->text(),
                                            de_style(polices_styles, style), cadre_font->font().pointSizeF()));
}

void F_catalogue::Ob_font_Click(int i)
{
    // The editor keeps its design rectangle but takes the chosen option's top. Style 2, for
    // example, sits at 24 + 2 × 40 = 104.
    QRect place = place_conception(*cadre_font);
    place.moveTop(place_conception(*Ob_font[static_cast<std::size_t>(i)]).y());
    place_contrôle(*cadre_font, place);
    désactive_aperçu();
    // A local copy: sélectionne_police may swap in a substitute name, and données keeps the
    // style's own font.
    QString police = de_style(polices_styles, i);
    sélectionne_police(police);
    int taille = 0;
    try {
        taille = CInt(static_cast<double>(de_style(tailles_styles, i)));
    } catch (const erreur_basic&) {
    }
    sélectionne_taille(taille);
    QFont échantillon = lbl_aperçu->font();
    échantillon.setItalic(de_style(italiques_styles, i));
    échantillon.setBold(de_style(gras_styles, i));
    lbl_aperçu->setFont(échantillon);
    montre_légende(i);
}

// nom is in and out. It tries the name, then Arial, then Times New Roman, by exact, case-sensitive
// match, and on a hit nom becomes the face shown. An empty name clears the list and the sample.
// When none is found a critical message is shown and the list is left as it was.
void F_catalogue::sélectionne_police(QString& nom)
{
    if (nom.isEmpty()) {
        cb_police->setCurrentIndex(-1);
        lbl_aperçu->clear();
        return;
    }
    for (const QString& essai : {nom, QStringLiteral("Arial"), QStringLiteral("Times New Roman")}) {
        const int i = cb_police->findText(essai, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0)
            continue;
        nom = essai;
        {
            const QSignalBlocker bloque(cb_police);
            cb_police->setCurrentIndex(i);
        }
        // Shown only: a font that stands in for one this machine lacks
        // becomes the style's when the user picks a font or a size, so that
        // the data file keeps the association's own font names.
        désactive_aperçu();
        montre_échantillon();
        return;
    }
    MsgBox(QStringLiteral("Trovane ne trouve ni la Police 'Arial' ni 'Times New Roman'. L'une des deux au moins doit "
                          "être installée sur la machine. Trovane ne pourra pas fonctionner normalement"),
           style_boîte::critique);
}

// A size in the list is selected and stored through retient_taille. Any other size, such as 7 or
// 22, selects index 0, the 8-point entry, and retient_taille writes that to the style before the
// sample is cleared.
void F_catalogue::sélectionne_taille(int& taille)
{
    if (taille == 0) {
        cb_taille->setCurrentIndex(-1);
        lbl_aperçu->clear();
        return;
    }
    for (int i = 0; i < cb_taille->count(); ++i) {
        if (valeur_cellule(cb_taille->itemText(i)) == taille) {
            {
                const QSignalBlocker bloque(cb_taille);
                cb_taille->setCurrentIndex(i);
            }
            retient_taille();
            return;
        }
    }
    {
        const QSignalBlocker bloque(cb_taille);
        cb_taille->setCurrentIndex(0);
    }
    retient_taille();
    lbl_aperçu->clear();
}

// A list with no selection writes nothing.
void F_catalogue::cb_police_Click()
{
    if (cb_police->currentIndex() < 0)
        return;
    désactive_aperçu();
    de_style(polices_styles, style_choisi(true)) = cb_police->currentText();
    montre_échantillon();
}

// Stores the font shown as well as the size.
void F_catalogue::cb_taille_Click()
{
    if (cb_taille->currentIndex() < 0)
        return;
    // The style becomes what it shows, its font included.
    if (cb_police->currentIndex() >= 0)
        de_style(polices_styles, style_choisi(true)) = cb_police->currentText();
    retient_taille();
}

// Writes the size read from the list to the style that style_choisi(true) picks, then redraws the
// sample.
void F_catalogue::retient_taille()
{
    désactive_aperçu();
    de_style(tailles_styles, style_choisi(true)) = static_cast<float>(valeur_cellule(cb_taille->currentText()));
    montre_échantillon();
}

// Does nothing when no style option is ticked. It toggles the stored bold and the sample's without
// touching the Aperçu button.
void F_catalogue::bt_gras_Click()
{
    const int style = style_choisi(false);
    if (style < 0)
        return;
    bool& gras = de_style(gras_styles, style);
    gras = !gras;
    QFont échantillon = lbl_aperçu->font();
    échantillon.setBold(gras);
    lbl_aperçu->setFont(échantillon);
}

// Same as bt_gras_Click, for italics.
void F_catalogue::bt_ital_Click()
{
    const int style = style_choisi(false);
    if (style < 0)
        return;
    bool& italique = de_style(italiques_styles, style);
    italique = !italique;
    QFont échantillon = lbl_aperçu->font();
    échantillon.setItalic(italique);
    lbl_aperçu->setFont(échantillon);
}

// ---------------------------------------------------------------- options

void F_catalogue::op_classement_Click(int i)
{
    // Stored for the current kind. "Offres/Demandes" can be ticked only with sorting 1.
    données.cat_classement[kc()] = static_cast<int16>(i);
    Chk_écrire_offre->setEnabled(i == 1);
    // The warning is shown unless the choice is 3, "Ne pas reclasser", when sub-sub-rubrics are
    // the level.
    if (i != 3 && données.cat_niveau_rubrique[kc()] == 2)
        MsgBox(QStringLiteral("Attention, le classemment par sous-sous-rubriques risque de rendre votre choix peu "
                              "visible. Préférez un classement au niveau de la rubrique ou de la sous-rubrique "
                              "seulement"),
               style_boîte::information);
    // Sorting 4, by postal code, ticks ob_code 3 and runs its handler, unless it is already
    // ticked.
    if (i == 4 && !ob_code[3]->isChecked()) {
        MsgBox(QStringLiteral("Trovane commande automatiquement l'impression des codes postaux avec les propositions. "
                              "Décochez l'option si vous n'en voulez pas. "),
               style_boîte::information);
        choisit(ob_code, 3, [this](int s) { ob_code_Click(s); });
    }
}

// Level 0 has no sub-rubrics, so that box is unticked through its handler, which leaves the level
// alone and does not call back here.
void F_catalogue::Op_niveau_rubrique_Click(int i)
{
    données.cat_niveau_rubrique[kc()] = static_cast<int16>(i);
    if (i == 0)
        coche(Chk_sous_rubriques, 0, [this] { chk_sous_rubriques_Click(); });
}

void F_catalogue::Chk_écrire_offre_Click() { données.cat_écrire_offre[kc()] = valeur(Chk_écrire_offre); }

void F_catalogue::Chk_num_adh_Click() { données.cat_num_adh[kc()] = valeur(Chk_num_adh); }

// This option is stored as a variante made from the tick's number.
void F_catalogue::Chk_sauts_Click() { données.cat_sans_sauts[kc()] = variante::de_nombre(valeur(Chk_sauts)); }

// The number option depends on the members list being ticked.
void F_catalogue::Chk_adhérents_Click()
{
    données.cat_liste_adhérents[kc()] = valeur(Chk_adhérents);
    Chk_num_adh->setEnabled(Chk_adhérents->isChecked());
    désactive_aperçu();
}

void F_catalogue::Chk_sommaire_Click()
{
    données.cat_sommaire[kc()] = valeur(Chk_sommaire);
    désactive_aperçu();
}

// Ticking sub-rubrics at level 0 raises the level to 1. Op_niveau_rubrique_Click(1) does not touch
// this box, so nothing loops.
void F_catalogue::chk_sous_rubriques_Click()
{
    données.cat_sous_rubriques[kc()] = valeur(Chk_sous_rubriques);
    if (Chk_sous_rubriques->isChecked() && données.cat_niveau_rubrique[kc()] == 0)
        choisit(Op_niveau_rubrique, 1, [this](int s) { Op_niveau_rubrique_Click(s); });
    désactive_aperçu();
}

void F_catalogue::ob_code_Click(int i)
{
    données.cat_code[kc()] = static_cast<int16>(i);
    désactive_aperçu();
}

void F_catalogue::ob_rubriques_Click(int i)
{
    données.cat_rubriques_images[kc()] = static_cast<int16>(i);
    cb_hauteur_images->setVisible(i == 1);
    désactive_aperçu();
}

void F_catalogue::ob_qui_Click(int i)
{
    données.cat_qui[kc()] = static_cast<int16>(i);
    désactive_aperçu();
}

void F_catalogue::Op_liste_adh_Click(int i) { données.cat_nouveaux_adhérents[kc()] = static_cast<int16>(i); }

// A format that does not match the printer's orientation opens the printer set-up. If the sheet is
// still portrait afterwards, bt_config_imprim_Click has already chosen A4 through a nested
// ob_format_Click(0); the message then explains it and this call stores 0 too. The stored format
// then drives calcule_colonnes_catalogue on the current sheet.
void F_catalogue::ob_format_Click(int i)
{
    désactive_aperçu();
    const bool paysage = imprimante().pageLayout().orientation() == QPageLayout::Landscape;
    if ((i == 0 && paysage) || (i == 1 && !paysage))
        bt_config_imprim_Click();
    // Two half pages stand side by side only on a landscape sheet: a printer
    // left in portrait keeps the catalogue on A4, as the window then shows.
    if (i == 1 && imprimante().pageLayout().orientation() != QPageLayout::Landscape) {
        MsgBox(QStringLiteral("Le demi-format A4 s'imprime sur des feuilles en paysage : choisissez l'orientation "
                              "« Paysage » dans la configuration de l'imprimante. Le catalogue reste au format A4 "
                              "(portrait)."),
               style_boîte::information);
        i = 0;
        const QSignalBlocker bloque(ob_format[0]);
        ob_format[0]->setChecked(true);
    }
    données.cat_format[kc()] = static_cast<int16>(i);
    surface_imprimante papier(imprimante());
    calcule_colonnes_catalogue(papier);
}

// The set-up dialog proposes a PDF name built as in the preview, from "additif" or "catalogue".
void F_catalogue::bt_config_imprim_Click()
{
    // A PDF file chosen here is offered under the catalogue's name.
    const QString document = titre_travail(indice_catalogue() == 0 ? QStringLiteral("additif") : QStringLiteral("catalogue"));
    // When règle_imprimante returns false, the format is left as it is.
    if (!règle_imprimante(imprimante(), fichier_pdf_proposé(document)))
        return;
    // A portrait sheet can only carry A4, so option 0 is chosen and its handler run.
    if (imprimante().pageLayout().orientation() == QPageLayout::Portrait)
        choisit(ob_format, 0, [this](int s) { ob_format_Click(s); });
}

// ---------------------------------------------------------------- numbers, dates, heights

void F_catalogue::ctt_num_Change(int k)
{
    try {
        données.cat_numéro[static_cast<std::size_t>(k)] = CInt(champ_numéro(k)->text());
    } catch (const erreur_basic&) {
        // Not a number, or out of range: the last valid number stays.
    }
}

// Only a readable number is raised by one, so "12" becomes "13"; other text is left as it is.
void F_catalogue::ctt_num_DblClick(int k)
{
    double v = 0;
    if (!lit_nombre(champ_numéro(k)->text(), v))
        return;
    champ_numéro(k)->setText(texte_nombre(v + 1));
}

void F_catalogue::ctt_date_Change(int k) { données.cat_date[static_cast<std::size_t>(k)] = champ_date(k)->text(); }

void F_catalogue::ctt_date_DblClick(int k)
{
    // Today's date in the long French format.
    champ_date(k)->setText(QLocale(QLocale::French).toString(aujourdhui(), QLocale::LongFormat));
}

// Stores the height in twips and greys Aperçu, since the blank-line height changes the layout.
void F_catalogue::cb_hauteur_ligne_vide_Click()
{
    hauteur_ligne_vide = hauteur_choisie(*cb_hauteur_ligne_vide);
    désactive_aperçu();
}

// Stores the image height in twips; Aperçu is left as it is.
void F_catalogue::cb_hauteur_images_Click() { hauteur_images = hauteur_choisie(*cb_hauteur_images); }

// Handles only the four number and date fields and passes every other event to the base class.
// Returning true swallows the double-click or key.
bool F_catalogue::eventFilter(QObject* objet, QEvent* e)
{
    for (int k = 0; k < 2; ++k) {
        if (objet == champ_numéro(k) && e->type() == QEvent::MouseButtonDblClick) {
            ctt_num_DblClick(k);
            return true;
        }
        if (objet != champ_date(k))
            continue;
        if (e->type() == QEvent::MouseButtonDblClick) {
            ctt_date_DblClick(k);
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            // Any of these between day, month and year is taken for a slash.
            const QString texte = static_cast<QKeyEvent*>(e)->text();
            // Example: a "." typed after the day inserts "/" in its place.
            if (texte.size() == 1 && QStringLiteral(".:-*+").contains(texte)) {
                champ_date(k)->insert(QStringLiteral("/"));
                return true;
            }
        }
    }
    return fenêtre_principale::eventFilter(objet, e);
}

// ---------------------------------------------------------------- buttons and menus

void F_catalogue::bt_préparer_Click()
{
    // A second click during a build is ignored. While en_construction_ is set, the grid observer
    // does not refresh and Form_QueryUnload refuses to close.
    if (en_construction_)
        return;
    en_construction_ = true;
    {
        // While the build runs, nothing else of the program takes a click:
        // the other windows and this one's options wait.
        const fenêtres_suspendues attente(
            [this](const fenêtre_programme& f) { return &f == this; },
            {centralWidget()->findChild<QWidget*>(QStringLiteral("Frame1")), cadre_quoi, cadre_qui, cadre_polices,
             centralWidget()->findChild<QWidget*>(QStringLiteral("cadre_type_catalogue")),
             centralWidget()->findChild<QWidget*>(QStringLiteral("cadre_format")), Chk_sauts, cb_hauteur_ligne_vide,
             bt_préparer, bt_aperçu, bt_grille, bt_annuler, menuBar()});
        // attente lives for this block only, so it ends before en_construction_ is cleared and the
        // window refreshes.
        surface_imprimante papier(imprimante());
        prépare_catalogue(gg(), papier);
    }
    en_construction_ = false;
    // true refills the members list from the build's result.
    rafraîchit(true);
}

void F_catalogue::bt_aperçu_Click()
{
    // Nothing happens unless a preview window is registered under nom_aperçu.
    if (!fenêtre_enregistrée(nom_aperçu))
        return;
    // A catalogue that cannot print on the current sheet is not previewed; the refresh shows the
    // reason beside the build's steps.
    if (const surface_imprimante papier(imprimante()); !catalogue_imprimable(gg(), papier)) {
        rafraîchit();
        return;
    }
    // The modal preview may close or delete this window. QPointer becomes null in that case, and
    // the window reappears only if it still exists, is not closed and is hidden.
    QPointer<F_catalogue> moi(this);
    hide();
    if (fenêtre_programme* aperçu = charge_fenêtre(nom_aperçu))
        montre_modale(*aperçu);
    if (moi && !moi->fermée() && !moi->isVisible())
        moi->show();
}

// Hides this window and shows the general grid with the extraction.
void F_catalogue::bt_grille_Click()
{
    hide();
    gg().setVisible(true);
}

void F_catalogue::bt_annuler_Click() { close(); }

void F_catalogue::aide_sommaire_Click() { ouvre_aide(QStringLiteral("index")); }

void F_catalogue::aide_cat_Click() { ouvre_aide(QStringLiteral("offres_demandes")); }

void F_catalogue::maj_adh_Click() { enlève_additif_adhérents(); }

void F_catalogue::maj_offr_Click() { enlève_additif_offres_demandes(); }

// Refused only while a build runs. Otherwise it gives the printer back its opening orientation and
// saves the data file. It then returns the grid to "base" mode, with drawing off while the hook
// and the mode change.
void F_catalogue::Form_QueryUnload(bool& cancel)
{
    // The build works on the general grid and reports here until its end: the
    // window waits for it rather than refill the grid under it.
    cancel = en_construction_;
    if (cancel)
        return;
    imprimante().setPageOrientation(orientation_trouvée_);
    enregistrer_fichier(fichier_courant, false);
    grille& g = gg();
    g.setRedraw(false);
    if (liens_cat().affiche_offres_demandes)
        liens_cat().affiche_offres_demandes(g, true);
    données.mode_grille = QStringLiteral("base");
    g.setRedraw(true);
}
