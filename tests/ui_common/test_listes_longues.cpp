/*
 * Checks that remplit_liste_longue fills a QListWidget or QComboBox in one call with the same
 * texts, numbers, order and scroll extent that adding entries one at a time gives, and that
 * largeur_la_plus_grande finds the widest text while measuring only some of them. Each test pairs
 * a reference widget, filled item by item or measured by Qt, with one filled in a single call. The
 * helpers number entries, read rows back as text and number pairs, and read scroll maxima and row
 * height after forcing a layout pass. In the scrolling test, prépare_liste_longue is called on the
 * bulk-filled list before it is filled.
 */
#include "ui_common/listes_longues.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Identifiers as members type them: accents, capitals, kerning pairs
// ("AV", "Te", "LT"), one far wider than the others, equal ones.
const QStringList identifiants = {
    "Zoé",       "Annick L.",  "AVATAR Tévé",       "Loïc",  "Bernard", "Élodie",
    "LTAVWAYAT", "WWWWWWWWWW WWWW", "Annick L.", "Hervé", "Inès",    "Annick L.", "Téo",
};

// Numbers the texts from 1 in the order given, so equal texts stay apart by their number: the
// three "Annick L." get 2, 9 and 12.
std::vector<entrée_liste_longue> entrées(const QStringList& textes)
{
    std::vector<entrée_liste_longue> e;
    for (int i = 0; i < textes.size(); ++i)
        e.push_back({textes[i], i + 1});
    return e;
}

// Reads the rows in display order as text and UserRole integer; a row given no data reads as 0,
// which is the number expected for the "Céline" added later.
std::vector<std::pair<QString, int>> contenu(const QListWidget& l)
{
    std::vector<std::pair<QString, int>> c;
    for (int i = 0; i < l.count(); ++i)
        c.emplace_back(l.item(i)->text(), l.item(i)->data(Qt::UserRole).toInt());
    return c;
}

// Reference fill: clears the list, then adds one item per text with UserRole i + 1, the same
// numbering as entrées, so both lists compare pair for pair.
void un_par_un(QListWidget& l, const QStringList& textes)
{
    l.clear();
    for (int i = 0; i < textes.size(); ++i) {
        auto* e = new QListWidgetItem(textes[i], &l);
        e->setData(Qt::UserRole, i + 1);
    }
}

// What the view shows of its entries: how far it scrolls and how tall a row is.
struct étendue {
    // Maxima of the horizontal and vertical scroll bars, and the height of the first row (0 when
    // the list is empty).
    int défilement_h, défilement_v, hauteur_ligne;
    bool operator==(const étendue&) const = default;
};

étendue étendue_de(QListWidget& l)
{
    // Pending events are handled and the layout is forced, so the ranges read below match the
    // current items and font.
    QApplication::processEvents();
    l.doItemsLayout();
    return {l.horizontalScrollBar()->maximum(), l.verticalScrollBar()->maximum(),
            l.count() ? l.visualItemRect(l.item(0)).height() : 0};
}

}  // namespace

TEST(listes_longues, remplie_d_un_coup_comme_entrée_par_entrée)
{
    // The same checks run once with self-sorting and once without.
    for (const bool triée : {true, false}) {
        SCOPED_TRACE(triée ? "liste triée" : "liste dans l'ordre donné");
        QListWidget une, d_un_coup;
        une.setSortingEnabled(triée);
        d_un_coup.setSortingEnabled(triée);
        un_par_un(une, identifiants);
        remplit_liste_longue(d_un_coup, entrées(identifiants));
        if (triée) {
            // A list that sorts itself is in French order (Ç as C, Œ as OE),
            // not in the order of character codes that entries added one by
            // one would take; equal identifiers, the last given first.
            const std::vector<std::pair<QString, int>> français = {
                {"Annick L.", 12}, {"Annick L.", 9}, {"Annick L.", 2}, {"AVATAR Tévé", 3}, {"Bernard", 5},
                {"Élodie", 6},     {"Hervé", 10},    {"Inès", 11},      {"Loïc", 4},         {"LTAVWAYAT", 7},
                {"Téo", 13},       {"WWWWWWWWWW WWWW", 8},              {"Zoé", 1}};
            EXPECT_EQ(contenu(d_un_coup), français);
            QListWidget f;
            f.setSortingEnabled(true);
            remplit_liste_longue(f, entrées({"Zoé", "élise", "Œillet", "Ève", "Çelik", "Élodie", "Œdipe"}));
            QStringList vu;
            for (int i = 0; i < f.count(); ++i)
                vu << f.item(i)->text();
            EXPECT_EQ(vu, (QStringList{"Çelik", "élise", "Élodie", "Ève", "Œdipe", "Œillet", "Zoé"}));
        } else {
            EXPECT_EQ(contenu(d_un_coup), contenu(une));
        }
        // Filling leaves the sorting flag as the list had it.
        EXPECT_EQ(d_un_coup.isSortingEnabled(), triée);
        // Later entries still go to their places.
        auto avant = contenu(d_un_coup);
        new QListWidgetItem(QStringLiteral("Céline"), &d_un_coup);
        // Sorted, "Céline" belongs at index 5, after "Bernard" and before "Élodie"; unsorted, a
        // new item goes to the end.
        avant.insert(triée ? avant.begin() + 5 : avant.end(), {QStringLiteral("Céline"), 0});
        EXPECT_EQ(contenu(d_un_coup), avant);
    }
    QListWidget l;
    remplit_liste_longue(l, entrées(identifiants));
    // An empty vector must still remove all thirteen earlier entries.
    remplit_liste_longue(l, {});
    EXPECT_EQ(l.count(), 0) << "a new fill replaces the former entries";
}

TEST(listes_longues, défile_comme_une_liste_mesurée_entrée_par_entrée)
{
    // Once with a proportional font and once with a fixed-pitch one.
    for (const QString& police : {QStringLiteral("Arial"), QStringLiteral("Courier New")}) {
        SCOPED_TRACE(police.toStdString());
        QListWidget mesurée, longue;
        for (QListWidget* l : {&mesurée, &longue}) {
            l->setFont(QFont(police, 9));
            // Both lists are shown at the same small size, so their scroll bars have a real
            // viewport and the widest entries overflow it.
            l->resize(90, 120);
            l->show();
        }
        // Only the bulk-filled list is prepared; the reference relies on Qt measuring each item.
        prépare_liste_longue(longue);
        un_par_un(mesurée, identifiants);
        remplit_liste_longue(longue, entrées(identifiants));
        // Scroll ranges and row height must be equal.
        EXPECT_EQ(étendue_de(longue), étendue_de(mesurée));
        EXPECT_GT(étendue_de(longue).défilement_h, 0) << "the widest entry needs scrolling";

        // The widest goes: the list scrolls less, as a measured one does.
        for (QListWidget* l : {&mesurée, &longue})
            delete l->takeItem(7);
        // The item removed at index 7 is "WWWWWWWWWW WWWW", the widest one.
        EXPECT_EQ(étendue_de(longue), étendue_de(mesurée));
        // A wider one comes at the top, then an entry changes its text.
        for (QListWidget* l : {&mesurée, &longue})
            l->insertItem(0, QStringLiteral("Marie-Dominique Le Goff de Kerbrat"));
        EXPECT_EQ(étendue_de(longue), étendue_de(mesurée));
        // After the insertion at 0, item 3 is "AVATAR Tévé"; giving it a longer text must widen
        // the range again.
        for (QListWidget* l : {&mesurée, &longue})
            l->item(3)->setText(QStringLiteral("Marie-Dominique Le Goff de Kerbrat et Tévé"));
        EXPECT_EQ(étendue_de(longue), étendue_de(mesurée));
        // A larger font is measured again.
        for (QListWidget* l : {&mesurée, &longue})
            l->setFont(QFont(police, 14));
        EXPECT_EQ(étendue_de(longue), étendue_de(mesurée));
    }
}

TEST(listes_longues, la_plus_grande_largeur_est_celle_du_texte_le_plus_large)
{
    // Floating-point metrics, so the widest text found and the expected width can be compared
    // exactly.
    const QFontMetricsF m(QFont(QStringLiteral("Times New Roman"), 11));
    QStringList textes = identifiants;
    // Many texts of nearly one width: kerning decides which is the widest.
    for (const char* t : {"AVAVAVAV", "AWAWAWAW", "WAVEWAVE", "To To To", "LYLYLYLY", "ffiffiffi"})
        textes << QString::fromUtf8(t);
    // With the far wider text gone, the widest is one of the near-equal ones, where kerning
    // decides.
    textes.removeAll(QStringLiteral("WWWWWWWWWW WWWW"));
    // Expected value: every text measured whole.
    double attendue = 0;
    for (const QString& t : textes)
        attendue = std::max(attendue, m.horizontalAdvance(t));
    int mesurés = 0;
    // Arguments: the count, the text at an index, the advance of one character, and the whole-text
    // measurement, whose calls are counted.
    const double trouvée = largeur_la_plus_grande(
        static_cast<int>(textes.size()), [&](int i) { return textes[i]; },
        [&](QChar c) { return m.horizontalAdvance(c); },
        [&](int i) {
            ++mesurés;
            return m.horizontalAdvance(textes[i]);
        });
    EXPECT_DOUBLE_EQ(trouvée, attendue);
    // Whole-text measurement must be used on fewer texts than there are.
    EXPECT_LT(mesurés, textes.size()) << "only the texts near the widest are measured";
    // With no texts the result is 0.0, even with empty callbacks.
    EXPECT_EQ(largeur_la_plus_grande(0, {}, {}, {}), 0.0);
}

TEST(listes_longues, liste_déroulante_remplie_d_un_coup)
{
    QComboBox une, d_un_coup;
    for (int i = 0; i < identifiants.size(); ++i)
        une.addItem(identifiants[i], i + 1);
    // The reference combo box is filled with addItem, with the same numbers as data.
    remplit_liste_longue(d_un_coup, entrées(identifiants));
    ASSERT_EQ(d_un_coup.count(), une.count());
    for (int i = 0; i < une.count(); ++i) {
        EXPECT_EQ(d_un_coup.itemText(i), une.itemText(i));
        EXPECT_EQ(d_un_coup.itemData(i), une.itemData(i));
    }
    EXPECT_EQ(d_un_coup.currentIndex(), une.currentIndex()) << "the first entry is the current one";
    // Refilling replaces the thirteen entries rather than adding to them.
    remplit_liste_longue(d_un_coup, entrées({"Zoé"}));
    EXPECT_EQ(d_un_coup.count(), 1);
}
