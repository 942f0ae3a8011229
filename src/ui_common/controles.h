#pragma once
// Small pieces every window is built from: button pictures drawn from the
// symbol font (so that they stay sharp whatever font the window is fitted
// to), the blue house of the return buttons, and the focus rule of the
// program's fields.
#include <QColor>
#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QStyle>

class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

// A symbol (one glyph of the symbol font) as a button picture.
QIcon icône_symbole(const QString& glyphe, const QColor& couleur = QColor(0, 0, 128), int taille = 28);
QIcon icône_symbole(char32_t code, const QColor& couleur = QColor(0, 0, 128), int taille = 28);

// The printer of the buttons that print, drawn to the picture's edges: its
// thin strokes would fade at the size of a button's picture otherwise.
QIcon icône_imprimante();

// The blue house of the buttons that go back to the main window.
QIcon icône_retour();

// One of the style's own pictures.
QIcon icône_standard(QStyle::StandardPixmap image);
void applique_image_retour(QPushButton& bouton);

// A focus change the user made by moving between fields, or the focus a
// window gives as it opens, as a Tab into the field would: not a popup or a
// menu opening or closing, nor the window losing the focus or getting it
// back from another.
bool focus_de_l_utilisateur(const QEvent* e);

// The whole text of a field that gets the focus selected, so that what is
// typed at once replaces it; also after the click that gave the focus, and
// whenever its window comes back to the user with the focus in it (Alt+Tab,
// a taskbar, its frame clicked, restored from minimised).
void sélectionne_tout(QLineEdit& zone);

// The keys of every window, installed once on the application by the first
// window of the program: Tab leaves a multi-line field as it leaves any
// other, and Enter (or the keypad's) presses the focused button, outside
// dialog boxes too (Qt's own dialogs keep theirs). The key that presses the
// button goes no further: the window does not take it for an Enter in a
// field. A key held down, or still down when another window opens, acts
// once, in the window it went down in; pressed again, it acts anew, even
// when its release went to a window that closed or that a box covered. So
// does a button's or a menu's underlined letter with Alt. Keys typed while a
// window opens, before it has the focus, reach it in their order once it has,
// whatever the window that opened it did with itself; a box never takes them,
// and a modal box that opens meanwhile takes the keyboard at once. Keys and
// clicks made while a print ran, read once it is done, start nothing.
void installe_touches_programme();
// A box the user does not type into (the print-abort box): the keys typed
// ahead as it opens are not kept for it.
void sans_touches_d_avance(QWidget& boîte);
// A window brought forward again (hidden, left open behind, minimised) takes
// what is typed next as at its opening: the control it opened on has the
// focus, and the keys typed before it is active wait for it.
void ouvre_comme_neuve(QWidget& fenêtre);

// Every text field of the window (line edits, editable lists, text boxes)
// refuses the characters the data file cannot hold (Windows-1252): they are
// dropped as they are typed or pasted. Fields with a validator of their own
// keep it. Run again on a window adds nothing twice.
void protège_saisies(QWidget& fenêtre);

// A button whose caption runs over as many lines as its width asks.
class bouton_à_lignes : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Where the caption is drawn, word-wrapped and centred.
    QRect rect_texte() const { return rect().adjusted(4, 2, -4, -2); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A picture button whose caption, under the picture, says what it does; the
// tooltip says it at more length.
QToolButton* crée_bouton_image(QWidget* parent, const QString& nom, const QIcon& image, const QString& texte,
                               const QString& bulle);

// Controls named and placed (pixels of the 800 x 600 design) in one call.
QGroupBox* crée_cadre(QWidget* parent, const QString& nom, const QString& titre, int x, int y, int l, int h);
QRadioButton* crée_option(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l);
QPushButton* crée_bouton(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l, int h);
QLabel* crée_étiquette(QWidget* parent, const QString& texte, int x, int y, int l);
QComboBox* crée_liste_choix(QWidget* parent, const QString& nom, int x, int y, int l);
QCheckBox* crée_case(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l);
