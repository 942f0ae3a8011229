/*
 * Tests the grid class grille, which keeps a table of texts with fixed header rows and columns, a
 * current cell (Row/Col) and a selection end (RowSel/ColSel), and which sorts, styles and resizes
 * that table. Observers registered on the grid are told of cell, structure, geometry, selection
 * and display changes. While Redraw is off, those reports are held back and later replaced by a
 * single refresh. The Qt model modele_grille and the view vue_grille read the grid through these
 * reports, and the view writes the user's selection and hand-set column widths back into the grid.
 * The tests drive the grid directly and check the model and view against it.
 */
#include "ui_common/grille.h"
#include "ui_common/grille_vue.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Data rows (TAB separated, from column 0) under the grid's header row.
void ajoute(grille& g, std::initializer_list<const char*> lignes)
{
    // Each string becomes one appended row; AddItem splits it on TABs starting at column 0.
    for (const char* l : lignes)
        g.AddItem(QString::fromUtf8(l));
}

QStringList colonne(const grille& g, int c)
{
    // Only data rows are read, from FixedRows down, so the header row never appears in the result.
    QStringList r;
    for (int i = g.FixedRows(); i < g.Rows(); ++i)
        r << g.TextMatrix(i, c);
    return r;
}

void trie(grille& g, int c1, int c2, int code)
{
    // Col is set before ColSel because setting Col also moves ColSel onto it; the two together
    // give the span of key columns that setSort uses.
    g.setCol(c1);
    g.setColSel(c2);
    g.setSort(code);
}

// Counts each kind of report. ouvertes rises on every announced structure change and falls when it
// is done, so a value of 0 shows the calls came in pairs.
struct compteur : observateur_grille {
    int structures = 0, cellules = 0, géométries = 0, sélections = 0, affichages = 0, détruite = 0;
    // A value of 0 after a batch means every announced structure change was also finished.
    int ouvertes = 0;  // structure changes announced and not yet done
    void avant_structure() override { ++ouvertes; }
    void après_structure() override
    {
        --ouvertes;
        ++structures;
    }
    void cellules_changées(int, int, int, int) override { ++cellules; }
    void géométrie_changée() override { ++géométries; }
    void sélection_changée() override { ++sélections; }
    void affichage_changé() override { ++affichages; }
    void grille_détruite() override { ++détruite; }
};

}  // namespace

// ---------------------------------------------------------------- shape and texts

TEST(grille, forme_de_départ_et_redimensionnement)
{
    // A new grid has 2 rows and 2 columns, one of each fixed, and the current cell is the first
    // data cell, (1,1).
    grille g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(2, 2, "c");
    g.setTextMatrix(1, 0, "a");
    // Growing keeps the texts already set, and the new cells read back as empty.
    g.setRows(10);
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(2, 2), "c");
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    EXPECT_EQ(g.TextMatrix(9, 4), "");
    // Cutting back to 2 rows drops row 2 with its "c"; growing again brings that row back empty.
    g.setRows(2);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(2, 2), "") << "a row cut off comes back empty";

    // The fixed counts and the current cell shrink with the grid.
    g.setRow(2);
    // With Row at 2, cutting the grid to one row clamps Row to 0. FixedRows stays at 1 because it
    // still fits, and it only drops when the rows go to 0.
    g.setRows(1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 0);
    g.setRows(0);
    EXPECT_EQ(g.FixedRows(), 0);
    // With no rows left, one fixed row cannot fit, so the call throws.
    EXPECT_THROW(g.setFixedRows(1), erreur_grille);
    EXPECT_THROW(g.setRows(-1), erreur_grille);
}

TEST(grille, hors_de_la_grille_est_une_erreur)
{
    // The grid has 3 rows and 4 columns, so valid indices are 0..2 and 0..3; the last check uses
    // the far corner (2,3).
    grille g(3, 4);
    EXPECT_THROW(g.TextMatrix(3, 0), erreur_grille);
    EXPECT_THROW(g.TextMatrix(0, 4), erreur_grille);
    EXPECT_THROW(g.TextMatrix(-1, 0), erreur_grille);
    EXPECT_THROW(g.setTextMatrix(0, -1, "x"), erreur_grille);
    EXPECT_THROW(g.setRow(3), erreur_grille);
    EXPECT_THROW(g.setColSel(4), erreur_grille);
    EXPECT_THROW(g.ColWidth(4), erreur_grille);
    EXPECT_THROW(g.setRowHeight(7, 100), erreur_grille);
    EXPECT_THROW(g.setCellBackColor(3, 0, 255), erreur_grille);
    // 9 is not a known sort code, so the call throws.
    EXPECT_THROW(g.setSort(9), erreur_grille);
    EXPECT_NO_THROW(g.TextMatrix(2, 3));
}

TEST(grille, col_fixe_colsel_et_row_fixe_rowsel)
{
    // Setting Col pulls ColSel onto it and leaves RowSel; setting Row pulls RowSel the same way;
    // setting RowSel moves only the moving end.
    grille g(10, 6);
    g.setRowSel(7);
    g.setColSel(5);
    g.setCol(3);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.ColSel(), 3);
    EXPECT_EQ(g.RowSel(), 7) << "setting Col leaves RowSel";
    g.setRow(4);
    EXPECT_EQ(g.RowSel(), 4);
    g.setRowSel(9);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.RowSel(), 9);
}

TEST(grille, clear_vide_textes_et_styles_et_garde_la_taille)
{
    grille g(3, 3);
    g.setTextMatrix(1, 1, "x");
    g.setCellBackColor(1, 1, couleur_rgb(0, 255, 0));
    g.setColWidth(2, 500);
    g.setRowHeight(2, 600);
    g.fixe_forme(forme_grille::codée);
    // Clear empties the texts, the cell styles and the forme but keeps the size and the column
    // widths and row heights.
    g.Clear();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_FALSE(g.a_un_style(1, 1));
    EXPECT_EQ(g.ColWidth(2), 500);
    EXPECT_EQ(g.RowHeight(2), 600);
    EXPECT_EQ(g.forme(), forme_grille::vide);
}

TEST(grille, additem_découpe_sur_les_tabulations)
{
    // The grid starts with only its header row, 4 columns, and one fixed row and column. After the
    // calls below it holds 5 rows: the header, the blank row inserted at index 1, "1…", "2…" and
    // the two-line text, which has no TAB and so stays whole in column 0.
    grille g(1, 4, 1, 1);
    g.AddItem("1\tDupont\tLyon");
    g.AddItem("2\t\t\tx\ty\tz");  // fields beyond the last column are dropped
    g.AddItem("", 1);             // inserted above the first data row
    g.AddItem("ligne\r\nsur deux");
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(colonne(g, 0), QStringList({"", "1", "2", "ligne\r\nsur deux"}));
    EXPECT_EQ(colonne(g, 1), QStringList({"", "Dupont", "", ""}));
    EXPECT_EQ(colonne(g, 2), QStringList({"", "Lyon", "", ""}));
    EXPECT_EQ(colonne(g, 3), QStringList({"", "", "x", ""}));
    // With 5 rows, index 5 appends at the end and 6 lies beyond it; a negative index is also
    // refused.
    EXPECT_THROW(g.AddItem("x", 6), erreur_grille);
    EXPECT_THROW(g.AddItem("x", -2), erreur_grille);
    g.AddItem("fin", 5);
    EXPECT_EQ(g.TextMatrix(5, 0), "fin");
}

TEST(grille, removeitem_jusqu_à_la_dernière_ligne_de_données)
{
    // The header plus rows a, b and c gives 4 rows in all, with data rows 1..3.
    grille g(1, 2, 1, 1);
    ajoute(g, {"a\t1", "b\t2", "c\t3"});
    g.setRow(3);
    g.RemoveItem(3);  // the bottom row, current: the current row moves up
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(colonne(g, 0), QStringList({"a", "b"}));
    g.RemoveItem(1);
    EXPECT_EQ(colonne(g, 0), QStringList({"b"}));
    g.RemoveItem(1);  // the last data row goes too
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 0);
    // With only the header left, index 0 is the header itself and index 1 is already past the end,
    // so both throws are expected.
    EXPECT_THROW(g.RemoveItem(0), erreur_grille) << "a header row is not a data row";
    EXPECT_THROW(g.RemoveItem(1), erreur_grille);
}

TEST(grille, styles_de_cellule)
{
    grille g(4, 4);
    // A cell without its own style follows the grid's font. The setCell… calls with no coordinates
    // act on the current cell, (2,3).
    g.setFontName("Arial");
    g.setFontSize(10);
    g.setRow(2);
    g.setCol(3);
    EXPECT_FALSE(g.a_un_style(2, 3));
    EXPECT_EQ(g.CellFontName(), "Arial") << "a cell follows the grid's font";
    g.setCellFontName("Times New Roman");
    g.setCellFontSize(14);
    g.setCellFontItalic(true);
    g.setCellFontBold(true);
    g.setCellBackColor(65280);
    EXPECT_EQ(g.CellFontName(2, 3), "Times New Roman");
    EXPECT_EQ(g.CellFontSize(2, 3), 14.0f);
    EXPECT_TRUE(g.CellFontBold(2, 3));
    EXPECT_TRUE(g.CellFontItalic(2, 3));
    EXPECT_EQ(g.CellBackColor(2, 3), couleur_rgb(0, 255, 0));
    EXPECT_EQ(g.CellForeColor(2, 3), couleur_défaut);
    EXPECT_EQ(g.CellFontName(2, 2), "Arial");
    EXPECT_FALSE(g.CellFontBold(2, 2));
    // Changing the grid's font size later reaches only the cells without their own size: (2,2)
    // follows it and (2,3) keeps 14.
    g.setFontSize(8);
    EXPECT_EQ(g.CellFontSize(2, 2), 8.0f);
    EXPECT_EQ(g.CellFontSize(2, 3), 14.0f);
    EXPECT_THROW(g.setCellFontSize(0), erreur_grille);
}

TEST(grille, largeurs_hauteurs_et_alignements)
{
    grille g(3, 3);
    // A width of 0 is kept as 0, while -1 puts the default width back.
    EXPECT_EQ(g.ColWidth(1), grille::largeur_défaut);
    EXPECT_EQ(g.RowHeight(1), grille::hauteur_défaut);
    g.setColWidth(1, 0);
    g.setRowHeight(2, 1200);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.RowHeight(2), 1200);
    g.setColWidth(1, -1);
    EXPECT_EQ(g.ColWidth(1), grille::largeur_défaut);
    EXPECT_EQ(g.ColAlignment(2), alignement_grille::général);
    g.setColAlignment(2, alignement_grille::droite_centre);
    EXPECT_EQ(g.ColAlignment(2), 7);
    // 10 is outside the alignment codes, so the call throws; droite_centre compares equal to 7.
    EXPECT_THROW(g.setColAlignment(2, 10), erreur_grille);
}

// ---------------------------------------------------------------- sorts

TEST(grille_tri, générique_croissant_stable_sur_plusieurs_colonnes)
{
    // Worked order: column 1 ignores case, so the a/A rows come first (4, 2, 6). Among them column
    // 2 compares as numbers, 2 before 10, so 4 leads, then 2 and 6 in their input order. The b
    // rows follow the same way: 1 and 5 (value 2), then 3.
    grille g(1, 4, 1, 1);
    // Column 0 numbers the rows so that the order of ties shows.
    g.AddItem("1\tb\t2\tx");
    g.AddItem("2\ta\t10\tx");
    g.AddItem("3\tb\t10\tx");
    g.AddItem("4\ta\t2\tx");
    g.AddItem("5\tb\t2\tx");
    g.AddItem("6\tA\t10\tx");
    trie(g, 1, 2, tri_grille::générique_croissant);
    // Column 1 first without regard to case, then column 2 as numbers; ties keep their order.
    EXPECT_EQ(colonne(g, 0), QStringList({"4", "2", "6", "1", "5", "3"}));

    // Successive sorts combine: the last sort is the main key.
    grille h(1, 3, 1, 1);
    h.AddItem("1\tz\t2");
    h.AddItem("2\ty\t1");
    h.AddItem("3\tx\t2");
    h.AddItem("4\tw\t1");
    // The first sort gives w, x, y, z (rows 4, 3, 2, 1). The stable second sort on column 2 then
    // gives the 1s (4, 2) followed by the 2s (3, 1).
    trie(h, 1, 1, tri_grille::générique_croissant);
    trie(h, 2, 2, tri_grille::générique_croissant);
    EXPECT_EQ(colonne(h, 0), QStringList({"4", "2", "3", "1"}));
}

TEST(grille_tri, générique_nombres_dates_et_texte_français)
{
    grille g(1, 2, 1, 1);
    // A decimal comma and a decimal point are both read as numbers here, so 2,5 lands between 0.75
    // and 9, and 10 comes after 9 rather than before it as it would in a text order.
    ajoute(g, {"\t10", "\t9", "\t2,5", "\t-1", "\t0.75"});
    trie(g, 1, 1, tri_grille::générique_croissant);
    EXPECT_EQ(colonne(g, 1), QStringList({"-1", "0.75", "2,5", "9", "10"}));

    grille d(1, 2, 1, 1);
    // Day/month/year texts sort as dates, so 15/12/2025 comes before January 2026; the entry with
    // a time still falls in its date order.
    ajoute(d, {"\t02/01/2026", "\t15/12/2025", "\t01/02/2026", "\t14/03/2026 10:30"});
    trie(d, 1, 1, tri_grille::générique_croissant);
    EXPECT_EQ(colonne(d, 1), QStringList({"15/12/2025", "02/01/2026", "01/02/2026", "14/03/2026 10:30"}));

    grille t(1, 2, 1, 1);
    // In the French order the empty text comes first, case and accents only break ties, and "Abri"
    // is placed before "abri".
    ajoute(t, {"\tzèbre", "\tÉcole", "\teffet", "\tAbri", "\tétat", "\t", "\tabri"});
    trie(t, 1, 1, tri_grille::générique_croissant);
    EXPECT_EQ(colonne(t, 1), QStringList({"", "Abri", "abri", "École", "effet", "état", "zèbre"}));
}

TEST(grille_tri, listes_à_la_française_comme_comparées_une_à_une)
{
    struct entrée {
        QString texte;
        int n;
    };
    std::vector<entrée> v;
    int n = 0;
    for (const char* t : {"zoé", "Élodie", "Zoé", "élodie", "Eloi", "Annick", "annick", "Œuvre", "Oeuf", "Ève", "Zoe",
                          "Annick", "l'Abbé", "Labbé"})
        v.push_back({QString::fromUtf8(t), n++});
    // The expected order comes from a stable sort that compares pairs with the same collator. n
    // records each entry's input position, so ties such as the two "Annick" must keep their input
    // order.
    std::vector<entrée> attendu = v;
    std::stable_sort(attendu.begin(), attendu.end(), [](const entrée& a, const entrée& b) {
        return collation_française().compare(a.texte, b.texte) < 0;
    });
    trie_à_la_française(v, [](const entrée& e) { return e.texte; });
    ASSERT_EQ(v.size(), attendu.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].n, attendu[i].n) << i << " " << v[i].texte.toStdString();
}

TEST(grille_tri, générique_décroissant_stable)
{
    grille g(1, 3, 1, 1);
    // Descending, case ignored: c (row 4), then b and B (rows 1 and 3 in input order), then the
    // two a's (rows 2 and 5).
    ajoute(g, {"1\tb\t", "2\ta\t", "3\tB\t", "4\tc\t", "5\ta\t"});
    trie(g, 1, 1, tri_grille::générique_décroissant);
    EXPECT_EQ(colonne(g, 0), QStringList({"4", "1", "3", "2", "5"}));

    grille n(1, 3, 1, 1);
    // Descending on both columns: (10,1) for rows 2 and 4 in input order, then (2,5) for row 3,
    // then (2,1) for row 1.
    ajoute(n, {"1\t2\t1", "2\t10\t1", "3\t2\t5", "4\t10\t1"});
    trie(n, 1, 2, tri_grille::générique_décroissant);
    EXPECT_EQ(colonne(n, 0), QStringList({"2", "4", "3", "1"}));
}

TEST(grille_tri, numérique_croissant_par_val)
{
    // Val: the leading number, blanks ignored, the point only; a text is 0.
    grille g(1, 3, 1, 1);
    // Val reads "12abc"→12, "abc"→0, "1 000"→1000, "2,9"→2 (it stops at the comma), "2.5"→2.5, an
    // empty cell→0 and "-3"→-3. So the order is 7, then 2 and 6 tied at 0 in input order, then 4,
    // 5, 1 and 3.
    ajoute(g, {"1\t12abc\t", "2\tabc\t", "3\t1 000\t", "4\t2,9\t", "5\t2.5\t", "6\t\t", "7\t-3\t"});
    trie(g, 1, 1, tri_grille::numérique_croissant);
    EXPECT_EQ(colonne(g, 0), QStringList({"7", "2", "6", "4", "5", "1", "3"}));

    grille h(1, 3, 1, 1);
    // Numeric on two columns: (1,9) for row 3, then (5,1) for rows 2 and 4 in input order, then
    // (5,2) for row 1.
    ajoute(h, {"1\t5\t2", "2\t5\t1", "3\t1\t9", "4\t5\t1"});
    trie(h, 1, 2, tri_grille::numérique_croissant);
    EXPECT_EQ(colonne(h, 0), QStringList({"3", "2", "4", "1"}));
}

TEST(grille_tri, lignes_row_à_rowsel_ou_toutes)
{
    grille g(1, 2, 1, 1);
    // The data rows 1..5 hold 5, 4, 3, 2, 1. Rows 2..4 (4, 3, 2) are sorted to 2, 3, 4, and rows 1
    // and 5 stay where they are.
    ajoute(g, {"\t5", "\t4", "\t3", "\t2", "\t1"});
    g.setCol(1);
    g.setRow(4);
    g.setRowSel(2);  // rows 2..4, given backwards
    g.setSort(tri_grille::générique_croissant);
    EXPECT_EQ(colonne(g, 1), QStringList({"5", "2", "3", "4", "1"}));

    // The range 0..2 takes in the header. Only data rows 1..2 (5 and 2) are reordered, and the
    // header text stays in row 0.
    g.setRow(0);
    g.setRowSel(2);  // reaching into the header: the header stays
    g.setSort(tri_grille::générique_croissant);
    EXPECT_EQ(g.TextMatrix(0, 1), "");
    EXPECT_EQ(colonne(g, 1), QStringList({"2", "5", "3", "4", "1"}));

    // setRow also moves RowSel onto 3, so with Row equal to RowSel the sort covers every data row.
    g.setRow(3);  // Row == RowSel: every data row
    g.setSort(tri_grille::générique_croissant);
    EXPECT_EQ(colonne(g, 1), QStringList({"1", "2", "3", "4", "5"}));
}

TEST(grille_tri, une_ligne_emporte_ses_styles_et_sa_hauteur)
{
    // Row 1 ("b") carries its back colour and its 900 height down to row 2, and row 1 takes the
    // default values of the row that moved up.
    grille g(1, 2, 1, 1);
    ajoute(g, {"\tb", "\ta"});
    g.setCellBackColor(1, 1, 255);
    g.setRowHeight(1, 900);
    trie(g, 1, 1, tri_grille::générique_croissant);
    EXPECT_EQ(g.TextMatrix(2, 1), "b");
    EXPECT_EQ(g.CellBackColor(2, 1), 255);
    EXPECT_EQ(g.RowHeight(2), 900);
    EXPECT_EQ(g.CellBackColor(1, 1), couleur_défaut);
    EXPECT_EQ(g.RowHeight(1), grille::hauteur_défaut);
}

TEST(grille_tri, colonne_mêlée_garde_toutes_ses_lignes)
{
    // Numbers, dates and texts mixed make an order that is not transitive;
    // the sort must still only reorder the rows.
    const char* sortes[] = {"9", "10", "5x", "", "abc", "01/02/2026", "3,5", "Zut", "12:30", "-4"};
    // The grid has zero fixed columns so that column 0 can hold each row's serial number. The
    // fixed seed makes the mix the same on every run.
    grille g(1, 2, 1, 0);
    QRandomGenerator hasard(42);
    for (int i = 0; i < 3000; ++i)
        g.AddItem(QString::number(i) + QLatin1Char('\t') + QString::fromUtf8(sortes[hasard.bounded(10)]));
    trie(g, 1, 1, tri_grille::générique_croissant);
    QList<int> vus;
    for (const QString& n : colonne(g, 0))
        vus << n.toInt();
    // After sorting the serial numbers, they must be exactly 0..2999, so no row was lost or copied
    // by the non-transitive comparison.
    std::sort(vus.begin(), vus.end());
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(vus[i], i);
}

// ---------------------------------------------------------------- Redraw and observers

TEST(grille_observée, redraw_regroupe_les_changements)
{
    // With Redraw on, one text change and one move of the current row are each reported once,
    // straight away.
    grille g(3, 3);
    compteur o;
    g.ajoute_observateur(&o);
    g.setTextMatrix(1, 1, "x");
    g.setRow(2);
    EXPECT_EQ(o.cellules, 1);
    EXPECT_EQ(o.sélections, 1);

    // While Redraw is off, neither the 100 text changes nor the resize, the width or the AddItem
    // reach the observer.
    g.setRedraw(false);
    const int affichages = o.affichages;
    for (int i = 0; i < 100; ++i)
        g.setTextMatrix(1, 1, QString::number(i));
    g.setRows(50);
    g.setColWidth(1, 100);
    g.AddItem("a\tb");
    EXPECT_EQ(o.cellules, 1);
    EXPECT_EQ(o.structures, 0);
    EXPECT_EQ(o.géométries, 0);
    // Turning Redraw back on sends one paired structure refresh and one display change in place of
    // everything held back.
    g.setRedraw(true);
    EXPECT_EQ(o.structures, 1) << "one refresh when Redraw comes back on";
    EXPECT_EQ(o.ouvertes, 0);
    EXPECT_EQ(o.affichages, affichages + 1);

    // With Redraw on again, each structure change is reported on its own, still in pairs.
    g.setRows(60);
    EXPECT_EQ(o.structures, 2);
    EXPECT_EQ(o.ouvertes, 0);
}

TEST(grille_observée, redraw_suspendu_remet_l_état_d_avant)
{
    grille g;
    {
        // Each redraw_suspendu puts back the Redraw value it found, so the inner one restores
        // false and only the outer one restores true.
        redraw_suspendu p(g);
        EXPECT_FALSE(g.Redraw());
        {
            redraw_suspendu q(g);
        }
        EXPECT_FALSE(g.Redraw()) << "an inner service does not end the caller's batch";
    }
    EXPECT_TRUE(g.Redraw());
}

TEST(grille_observée, la_grille_prévient_de_sa_fin)
{
    // The observer outlives the grid and receives grille_détruite exactly once.
    compteur o;
    {
        grille g;
        g.ajoute_observateur(&o);
    }
    EXPECT_EQ(o.détruite, 1);
    {
        grille g;
        // Locals are destroyed in reverse order, so court, declared after g, is destroyed before
        // the grid it watches.
        compteur court;
        g.ajoute_observateur(&court);
    }  // an observer that goes first leaves the grid clean
}

// ---------------------------------------------------------------- view

TEST(grille_vue, modèle_et_en_têtes)
{
    // The grid starts with its header row and 4 columns, one of them fixed. The model shows only
    // data rows and non-fixed columns, so grid cell (r,c) is model cell (r-1,c-1). The tester set
    // to Fatal stops at the first inconsistent model signal.
    grille g(1, 4, 1, 1);
    modele_grille m(g);
    QAbstractItemModelTester testeur(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.setTextMatrix(0, 1, "Nom");
    g.setTextMatrix(0, 2, "Ville");
    g.AddItem("1\tDupont\tLyon\t12");
    g.AddItem("2\tMartin\tNice\tabc");
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 3);
    // The horizontal headers come from the fixed row's texts and the vertical ones from the fixed
    // column, so model row 1 is labelled "2".
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Nom");
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toString(), "2");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), "Nice");

    // General alignment: numbers on the right, texts on the left.
    EXPECT_TRUE(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m.data(m.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    // Grid cell (2,2) is model cell (1,1).
    g.setCellBackColor(2, 2, couleur_rgb(0, 0, 255));
    g.setCellFontBold(2, 2, true);
    EXPECT_EQ(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_TRUE(m.data(m.index(1, 1), Qt::FontRole).value<QFont>().bold());
    // A cell without its own font gives no font role, which leaves the view's font in effect.
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::FontRole).isValid());

    // 20 rows are added while Redraw is off, then the data is sorted and one row removed, so 2 +
    // 20 - 1 = 21 rows show once Redraw is back on.
    g.setRedraw(false);
    for (int i = 0; i < 20; ++i)
        g.AddItem(QString::number(i));
    g.setSort(tri_grille::générique_croissant);
    g.RemoveItem(1);
    g.setRedraw(true);
    EXPECT_EQ(m.rowCount(), 21);
    // With no fixed column, all 4 grid columns become model columns.
    g.setFixedCols(0);
    EXPECT_EQ(m.columnCount(), 4);
    // Clear keeps the size, and setRows(1) then leaves only the header, so the model has no rows.
    g.Clear();
    g.setRows(1);
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(grille_vue, vue_suit_la_grille)
{
    grille g(1, 3, 1, 1);
    g.AddItem("1\ta\tb");
    g.AddItem("2\tc\td");
    g.AddItem("3\te\tf");
    g.setColWidth(1, 1500);
    g.setColWidth(0, 600);
    g.setRowHeight(2, 480);
    vue_grille v(g);
    QAbstractItemModelTester testeur(v.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Grid widths are in twips and the view's sections in pixels. Grid column 1 is section 0 and
    // grid row 2 is section 1, and the fixed column's width caps the vertical header's width.
    EXPECT_EQ(v.horizontalHeader()->sectionSize(0), twips_en_pixels(1500));
    EXPECT_EQ(v.verticalHeader()->sectionSize(1), twips_en_pixels(480));
    EXPECT_EQ(v.verticalHeader()->maximumWidth(), twips_en_pixels(600));

    // Grid to view: Row/Col is the anchor, RowSel/ColSel the moving end.
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    EXPECT_EQ(v.currentIndex(), v.model()->index(2, 1));
    EXPECT_EQ(v.selectionModel()->selectedIndexes().size(), 6);

    // View to grid.
    v.selectionModel()->setCurrentIndex(v.model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), 2);
    // The current cell stays at model (0,1), so the grid's anchor takes the opposite corner, model
    // (2,0), which is grid cell (3,1).
    v.selectionModel()->select(QItemSelection(v.model()->index(0, 0), v.model()->index(2, 1)),
                               QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g.Row(), 3) << "the corner away from the current cell is the anchor";
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), 2);

    // A column widened by hand is the grid's width.
    v.horizontalHeader()->resizeSection(1, 40);
    EXPECT_EQ(g.ColWidth(2), pixels_en_twips(40));

    g.setRedraw(false);
    EXPECT_FALSE(v.updatesEnabled());
    g.setRedraw(true);
    EXPECT_TRUE(v.updatesEnabled());
    v.show();
    g.setVisible(false);
    EXPECT_TRUE(v.isHidden());
    g.setVisible(true);
    EXPECT_FALSE(v.isHidden());
    g.setSelectionMode(mode_sélection::par_ligne);
    EXPECT_EQ(v.selectionBehavior(), QAbstractItemView::SelectRows);

    // Widths set on the grid lay the table out at once, scroll bars and
    // all; a column widened by hand still lays it out, a moment later.
    v.resize(200, 150);
    QApplication::processEvents();
    g.setColWidth(1, 9000);
    EXPECT_GT(v.horizontalScrollBar()->maximum(), 0);
    g.setColWidth(1, 300);
    g.setColWidth(2, 300);
    EXPECT_EQ(v.horizontalScrollBar()->maximum(), 0);
    v.horizontalHeader()->resizeSection(1, 600);
    QApplication::processEvents();
    EXPECT_GT(v.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(g.ColWidth(2), pixels_en_twips(600));
}

// Tab, Shift+Tab and Ctrl+Tab leave the grid for the next or the previous
// control, as in every other field; the arrows move inside it.
TEST(grille_vue, la_tabulation_sort_de_la_grille)
{
    grille g(1, 3, 1, 1);
    g.AddItem("1\ta\tb");
    g.AddItem("2\tc\td");
    QWidget fenêtre;
    // The widgets are created in this order, which makes the tab chain avant, grid, après.
    auto* avant = new QLineEdit(&fenêtre);
    auto* v = new vue_grille(g, &fenêtre);
    auto* après = new QLineEdit(&fenêtre);
    avant->move(0, 0);
    v->setGeometry(0, 30, 200, 100);
    après->move(0, 140);
    fenêtre.show();
    fenêtre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenêtre));

    struct touche {
        Qt::Key clé;
        Qt::KeyboardModifiers modifs;
        QWidget* vers;
    };
    for (const touche& t : {touche{Qt::Key_Tab, Qt::NoModifier, après}, touche{Qt::Key_Backtab, Qt::ShiftModifier, avant},
                            touche{Qt::Key_Tab, Qt::ControlModifier, après},
                            touche{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, avant}}) {
        // Each round starts with the focus on the grid at cell (1,1), and leaving the grid must
        // not move that cell.
        v->setFocus(Qt::OtherFocusReason);
        g.setRow(1);
        g.setCol(1);
        QTest::keyClick(v, t.clé, t.modifs);
        EXPECT_EQ(QApplication::focusWidget(), t.vers) << t.clé << " " << t.modifs;
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
    }
    v->setFocus(Qt::OtherFocusReason);
    // The arrows keep the focus inside the grid and move the selection's end from (1,1) to (2,2).
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), v);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 2);
}

namespace {

// The paints of a table's cells, and the part of the table each covered.
struct peintures_cellules : QObject {
    std::vector<QRect> zones;
    // The filter never consumes an event; it only records the bounding rectangle of each paint on
    // the viewport.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            zones.push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
        return false;
    }
};

void laisse_peindre()
{
    // Alternating short event passes and waits lets queued updates and deferred paints happen
    // before the paints are counted.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(5);
    }
}

}  // namespace

// A grid filled again, in a new font, has its cells painted once, not again
// a moment later; the focus coming and going, or the window coming to the
// front and leaving it, repaints the current cell alone when the palette
// draws a selection alike in every case, and all of them when it does not.
TEST(grille_vue, les_cellules_peintes_une_fois)
{
    grille g(1, 4, 1, 1);
    QWidget fenêtre;
    fenêtre.resize(500, 400);
    auto* v = new vue_grille(g, &fenêtre);
    v->setGeometry(0, 0, 500, 360);
    auto* autre = new QLineEdit(&fenêtre);
    autre->setGeometry(0, 365, 200, 30);
    fenêtre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenêtre));
    laisse_peindre();
    // The filter is installed only after the first paints have settled, so the window's first
    // exposure is not counted.
    peintures_cellules p;
    v->viewport()->installEventFilter(&p);

    {
        // The grid is refilled and its font changed inside one suspension, which must give exactly
        // one paint once the suspension ends.
        const redraw_suspendu une_fois(g);
        g.Clear();
        g.setRows(200);
        for (int r = 1; r < 200; ++r)
            for (int c = 0; c < 4; ++c)
                g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        g.setFontBold(true);
        g.setFontSize(11);
    }
    laisse_peindre();
    EXPECT_EQ(p.zones.size(), 1u);

    g.setRow(3);
    g.setCol(2);
    laisse_peindre();
    // visualRect is in viewport coordinates, the same coordinates as the recorded paint regions.
    const QRect cellule = v->visualRect(v->currentIndex());
    ASSERT_TRUE(cellule.isValid());
    // The focus moves into the grid and then away from it; each paint that follows must lie within
    // the current cell.
    for (QWidget* vers : {static_cast<QWidget*>(v), static_cast<QWidget*>(autre)}) {
        p.zones.clear();
        vers->setFocus();
        laisse_peindre();
        for (const QRect& z : p.zones)
            EXPECT_TRUE(cellule.contains(z)) << z.x() << "," << z.y() << " " << z.width() << "x" << z.height();
    }
    // The window events are sent straight to the viewport. With the default palette the test
    // expects them to cause no paint at all.
    for (const QEvent::Type t : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        p.zones.clear();
        QEvent e(t);
        QApplication::sendEvent(v->viewport(), &e);
        laisse_peindre();
        EXPECT_TRUE(p.zones.empty());
    }

    // Giving the inactive Highlight a grey colour makes the selection look different when the
    // window is inactive, so a deactivation must repaint the whole viewport, and the last paint
    // covers it all.
    QPalette autre_palette = v->palette();
    autre_palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    v->setPalette(autre_palette);
    laisse_peindre();
    p.zones.clear();
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(v->viewport(), &e);
    v->setFocus();
    laisse_peindre();
    // A paint must have happened at all, otherwise the check on the last recorded paint below
    // would have nothing to read.
    ASSERT_FALSE(p.zones.empty());
    EXPECT_EQ(p.zones.back(), v->viewport()->rect());
}
