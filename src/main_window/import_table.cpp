/*
 * Brings a tab-separated table, pasted from the clipboard or read from a .txt file, into a grid
 * shaped for the offers, the members or the categories, then turns that grid into the program's
 * tables. importe_texte fills the grid through remplit_grille_texte and prepares it in
 * affecte_indices: header row, members' defaults, or the member numbers, identifiers and category
 * codes of the offers. récupère_grille later asks for confirmation, checks that the grid has the
 * mode's shape and runs the conversion. Every step reads and writes the shared `données`. A
 * members conversion posts each changed balance as account lines and puts the tables back whole if
 * that posting fails.
 */
#include "main_window/import_table.h"

#include "accounts/ecritures.h"
#include "data/cp1252.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/elements.h"
#include "data/fichiers.h"
#include "data/figures_comptes.h"
#include "data/modele.h"
#include "data/valeurs.h"
#include "main_window/conversions.h"
#include "ui_common/vues_tables.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/sablier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <algorithm>
#include <vector>

namespace {

// Joins the lines of every message; when text is split, it is first brought down to a plain "\n".
const QString crlf = QStringLiteral("\r\n");

// Leading number of a cell; the comma counts as a decimal point too, so that
// "0,5" is not taken for 0.
double nombre(const QString& cellule) { return val_fr(cellule); }

// A cell of spaces only counts as empty, so it gets the same default as a blank one.
bool vide(const QString& cellule) { return cellule.trimmed().isEmpty(); }

// Entry n is true when member n stands in the members' list.
std::vector<bool> adhérents_listés()
{
    // Indexed by member number from 0 to max_adhérents, so a cell's number can index it after a
    // range check; entry 0 stays false.
    std::vector<bool> listé(max_adhérents + 1, false);
    pour_chaque_adhérent(données, [&](int n, const adhérent&) { listé[static_cast<std::size_t>(n)] = true; });
    return listé;
}

// Column 6 := the identifier of the listed member column 9 names; other
// rows keep the identifier they brought.
void identifiants_des_membres(grille& gg);

// The listed member whose number an offers row gives, or 0.
int membre_de_la_ligne(const grille& gg, int r, const std::vector<bool>& listé)
{
    // The cell is read as a double and cast down, so "12,5" gives member 12, while "0,5" or an
    // empty cell gives a value below 1 and so 0. The range test comes first so that listé is never
    // indexed outside its bounds.
    const double n = nombre(gg.TextMatrix(r, col_offres::num_adh));
    return n >= 1 && n <= max_adhérents && listé[static_cast<std::size_t>(n)] ? static_cast<int>(n) : 0;
}

// Rows that still give a member number no listed member holds are told,
// with their row numbers: they would belong to nobody.
void signale_numéros_inconnus(const grille& gg)
{
    const std::vector<bool> listé = adhérents_listés();
    QStringList lignes;
    int autres = 0;
    for (int r = 1; r < gg.Rows(); ++r) {
        // Rows giving no number (below 1) are left out, as are rows whose number is listed. What
        // remains is a number of 1 or more that no listed member holds, including one above
        // max_adhérents.
        if (nombre(gg.TextMatrix(r, col_offres::num_adh)) < 1 || membre_de_la_ligne(gg, r, listé) != 0)
            continue;
        // At most 20 row numbers are named and the rest are only counted: with 25 such rows, rows
        // up to the 20th are listed, followed by et_autres(5).
        if (lignes.size() < 20)
            lignes << QString::number(r);
        else
            ++autres;
    }
    if (lignes.isEmpty())
        return;
    QString liste = lignes.join(QStringLiteral(", "));
    if (autres > 0)
        liste += QLatin1Char(' ') + et_autres(autres);
    // The singular text is chosen only when exactly one row is named.
    const QString texte =
        lignes.size() == 1
            ? QStringLiteral("Le numéro d'adhérent de la ligne %1 ne correspond à aucun adhérent de la liste : cette "
                             "ligne n'est associée à aucun adhérent. Corrigez son numéro dans la grille avant de la "
                             "convertir.")
            : QStringLiteral("Le numéro d'adhérent des lignes %1 ne correspond à aucun adhérent de la liste : ces "
                             "lignes ne sont associées à aucun adhérent. Corrigez leur numéro dans la grille avant de "
                             "la convertir.");
    MsgBox(texte.arg(liste), style_boîte::information);
}

// Today's date in short form, the value every import writes to its date columns.
QString aujourd_hui() { return date_courte(date_depuis(aujourdhui())); }

// Only trailing rows are removed. The walk stops at the first row, counted from the bottom, that
// has any cell that is not empty, and row 1 is never removed.
void retire_lignes_vides_finales(grille& gg)
{
    // A cell holding only spaces is not empty here (isEmpty, not vide), so it keeps its row.
    for (int r = gg.Rows() - 1; r >= 2; --r) {
        for (int c = 0; c < gg.Cols(); ++c)
            if (!gg.TextMatrix(r, c).isEmpty())
                return;
        gg.RemoveItem(r);
    }
}

// Fills the members' gaps. Number, address, category, sex, quality and balance get a value only
// when the cell is empty; the registration date is always set to today.
void défauts_adhérents(grille& gg)
{
    using namespace col_adhérents;
    const QString date = aujourd_hui();
    const QString solde = texte_affiché(données.solde_départ);
    for (int i = 1; i < gg.Rows(); ++i) {
        // The default number is the row's index: an empty number on row 3 becomes "3".
        if (vide(gg.TextMatrix(i, numéro)))
            gg.setTextMatrix(i, numéro, QString::number(i));
        if (vide(gg.TextMatrix(i, nom_adresse)))
            gg.setTextMatrix(i, nom_adresse, gg.TextMatrix(i, identifiant));
        // Only what the table left empty gets a default: 0 is a category, a
        // quality and a balance like any other.
        if (vide(gg.TextMatrix(i, catégorie)))
            gg.setTextMatrix(i, catégorie, QStringLiteral("1"));
        if (vide(gg.TextMatrix(i, date_adhésion)))
            gg.setTextMatrix(i, date_adhésion, date);
        if (vide(gg.TextMatrix(i, sexe)))
            gg.setTextMatrix(i, sexe, QStringLiteral("1"));
        if (vide(gg.TextMatrix(i, qualité)))
            gg.setTextMatrix(i, qualité, QStringLiteral("2"));
        // The default balance is the starting balance of the data, written as displayed text for
        // the later conversion to read.
        if (vide(gg.TextMatrix(i, der_solde)))
            gg.setTextMatrix(i, der_solde, solde);
        gg.setTextMatrix(i, dte_enr, date);
    }
}

// Prepares an offers grid: it splits comma lists of numbers, finds each row's member, names the
// numbers no member holds, turns category names into codes and numbers the rows. The caller's flag
// makes rows without a number be looked up by identifier too.
void prépare_offres(grille& gg, bool identifiants_des_lignes_sans_numéro)
{
    // If the user answers yes here, the numéro case of the switch splits again, which changes
    // nothing, since no cell holds a comma after the first split.
    if (MsgBox(QStringLiteral("Si vous importez depuis Accès, votre colonne d'adhérents comporte-t-elle plusieurs "
                              "numéros séparés par des virgules ?"),
               style_boîte::oui_non | style_boîte::question) == rép_oui)
        éclate_numéros_adhérents(gg);

    // Without members there is nothing to link the rows to. The function returns before the
    // identifier, category and date steps, so the grid stays as imported.
    if (données.nombre_adhérents <= 1) {
        MsgBox(QStringLiteral("Trovane n'a détecté aucune donnée adhérents. Vous devez importer la grille adhérents "
                              "avant d'importer le catalogue. Consultez l'aide."),
               style_boîte::information);
        return;
    }
    // The identifier lookup runs when the caller asks for it or when identifiers are the grid's
    // more complete key. A numeric key only has its comma lists split.
    bool par_identifiant = identifiants_des_lignes_sans_numéro;
    switch (clé_identifiant(gg)) {
    case clé_adhérent::numéro_incomplet:
        MsgBox(QStringLiteral("La colonne des numéros d'adhérents est incomplète. Certaines lignes du catalogue ne "
                              "pourront être associées à aucun adhérent."),
               style_boîte::information);
        [[fallthrough]];
    case clé_adhérent::numéro: éclate_numéros_adhérents(gg); break;
    case clé_adhérent::identifiant_incomplet:
        MsgBox(QStringLiteral("La colonne des identifiants d'adhérents est incomplète. Certaines lignes du catalogue "
                              "ne pourront être associées à aucun adhérent."),
               style_boîte::information);
        [[fallthrough]];
    case clé_adhérent::identifiant: par_identifiant = true; break;
    }
    // The number a row gives holds when it names a listed member; the rows
    // without one are looked up by identifier; then every row that has its
    // member shows that member's identifier.
    if (par_identifiant)
        retrouve_num_adhérents(gg);
    // Runs after the numbers are settled, so each row that names a listed member shows that
    // member's identifier; the unknown numbers are reported afterwards.
    identifiants_des_membres(gg);
    signale_numéros_inconnus(gg);

    // As for the members, a missing classification ends the preparation. The rows keep their
    // category names, and their position and date stay unset.
    if (données.nombre_codes_classification <= 1) {
        MsgBox(QStringLiteral("Trovane n'a détecté aucune classification. Vous devez importer la classification avant "
                              "d'importer le catalogue. Consultez l'aide."),
               style_boîte::information);
        return;
    }
    // clé_numéro returns identifiant_incomplet when at least one category cell is empty; here it
    // only decides whether to warn.
    if (clé_numéro(gg) == clé_adhérent::identifiant_incomplet)
        MsgBox(QStringLiteral("La colonne des rubriques est incomplète. Certaines lignes du catalogue ne ne seront pas "
                              "correctement classées."),
               style_boîte::information);
    affecte_noms_rubriques(gg);

    const QString date = aujourd_hui();
    // The position column takes the row index (row 5 gets "5"), and every row is dated today.
    for (int i = 1; i < gg.Rows(); ++i) {
        gg.setTextMatrix(i, col_offres::emplacement, QString::number(i));
        gg.setTextMatrix(i, col_offres::date, date);
    }
}

bool confirme(const QStringList& lignes)
{
    // The message's lines are joined with CRLF; only OK confirms, and closing the box counts as a
    // refusal.
    return MsgBox(lignes.join(crlf), style_boîte::ok_annuler | style_boîte::information) == rép_ok;
}

// What Annuler leaves, in each question of the conversion.
const QString rien_de_converti =
    QStringLiteral("[Annuler] ne convertit rien : la grille et les données restent telles qu'elles sont");

// The balances that the conversion of the members grid has just set, each
// posted as an opening movement between the member and the association
// account debited for new members, so that no balance moves without its
// account line and the sum of all balances stays as it was. A member's
// balance is measured from the one it had while listed before, else from
// 0. False after a message when they cannot be posted; the caller then puts
// the tables back.
bool poste_soldes_importés(const données_sel& avant)
{
    // Marks the numbers that held a member before the conversion, taken from the `ordre` of the
    // first nombre_adhérents entries of the old table and range-checked like the grid's numbers.
    std::vector<bool> listé_avant(max_adhérents + 1, false);
    for (int i = 1; i <= avant.nombre_adhérents && i <= max_adhérents; ++i) {
        const int n = avant.table_adhérents[static_cast<std::size_t>(i)].ordre;
        if (n >= 1 && n <= max_adhérents)
            listé_avant[static_cast<std::size_t>(n)] = true;
    }
    // A number listed before keeps the counts and volume its lines made: the
    // grid's, when they differ (a member renumbered, swapped or typed over),
    // are named and not taken.
    QStringList compteurs_nommés;
    int compteurs_écartés = 0;
    // Runs on the converted tables. A member that was listed before and whose grid counters differ
    // gets its old debits, credits and volume back, while the balance from the grid is kept.
    pour_chaque_adhérent(données, [&](int n, adhérent& a) {
        const adhérent& b = avant.table_adhérents[static_cast<std::size_t>(n)];
        if (!listé_avant[static_cast<std::size_t>(n)] ||
            (a.débits == b.débits && a.crédits == b.crédits && a.volume == b.volume))
            return;
        // Counts every replaced member but names only the first 20, as the other messages do.
        if (++compteurs_écartés <= 20)
            compteurs_nommés << QStringLiteral("n° %1 %2 : %3 crédits, %4 débits, volume %5 (la grille : %6, %7, %8)")
                             .arg(QString::number(n), a.identifiant.trimmed(), QString::number(b.crédits),
                                  QString::number(b.débits), texte_affiché(b.volume), QString::number(a.crédits),
                                  QString::number(a.débits), texte_affiché(a.volume));
        fixe_figures(données, n, {b.débits, b.crédits, a.der_solde.brut, b.volume.brut});
    });
    if (compteurs_écartés > 20)
        compteurs_nommés << et_autres(compteurs_écartés - 20) + QLatin1Char('.');
    // fixe_figures has already changed `données`. If the user cancels here, false leads
    // convertit_adhérents_et_leurs_soldes to swap the old tables back.
    if (compteurs_écartés > 0 &&
        MsgBox(QStringLiteral("Les crédits, débits et volumes de la grille ne sont pas ceux des lignes d'échanges "
                              "inscrites sous ces numéros : chacun garde ceux de ses lignes.\r\n") +
                   compteurs_nommés.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n[OK] convertit la grille en gardant les crédits, débits et volumes des "
                                  "lignes\r\n") +
                   rien_de_converti,
               style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
        return false;

    struct écart {
        int numéro;
        monnaie montant;  // above 0: the member is credited
    };
    std::vector<écart> écarts;
    QStringList nommés;
    // The reference is the balance the member had while listed, else 0. A difference is recorded,
    // and the balance is set back to the reference so that the posted lines carry it: old 50 and
    // grid 80 give an écart of +30, and the member goes back to 50.
    pour_chaque_adhérent(données, [&](int n, adhérent& a) {
        const monnaie référence =
            listé_avant[static_cast<std::size_t>(n)] ? avant.table_adhérents[static_cast<std::size_t>(n)].der_solde
                                                     : monnaie{};
        if (a.der_solde == référence)
            return;
        écarts.push_back({n, a.der_solde - référence});
        if (nommés.size() < 20)
            nommés << QStringLiteral("n° %1 %2 : %3 → %4")
                          .arg(QString::number(n), a.identifiant.trimmed(), texte_affiché(référence),
                               texte_affiché(a.der_solde));
        fixe_solde(données, n, référence);
    });
    // When no balance moved, nothing is asked and no line is posted.
    if (écarts.empty())
        return true;

    // The lines need an association account with a name. Without one, the refusal returns false
    // and the caller restores the tables.
    const int asso = données.compte_asso_débité;
    const compte_asso* c = données.compte_association(asso);
    if (!c || c->nom.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Les soldes de la grille doivent être portés au débit d'un compte de l'association : "
                              "choisissez-le dans les paramètres (« Débiter sur: »).") +
                   fin_refus_conversion,
               style_boîte::information);
        return false;
    }
    // Money credited or debited by the grid (a new member with a balance, a
    // number changed in the table): named before it is posted.
    const int n = static_cast<int>(écarts.size());
    // nommés holds at most 20 entries while n counts every gap; the others are summed up in one
    // line.
    if (n > static_cast<int>(nommés.size()))
        nommés << et_autres(n - static_cast<int>(nommés.size())) + QLatin1Char('.');
    // Names the count and the association account before anything is posted.
    if (MsgBox(QStringLiteral("Les soldes de la grille changent le solde %1 : chaque écart sera porté en deux lignes "
                              "« Solde importé » entre l'adhérent et le compte %2 %3, pour que les comptes restent "
                              "justes.\r\n")
                       .arg(n == 1 ? QStringLiteral("d'un adhérent") : QStringLiteral("de %1 adhérents").arg(n))
                       .arg(asso)
                       .arg(c->nom.trimmed()) +
                   nommés.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n[OK] convertit la grille et porte ces soldes\r\n") + rien_de_converti,
               style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
        return false;
    champs_ligne champs;
    champs.date_opération = date_depuis(aujourdhui());
    champs.description = QStringLiteral("Solde importé");
    std::vector<mouvement_à_poster> lignes;
    lignes.reserve(écarts.size() * 2);
    // Each gap gives two lines of opposite senses for its absolute amount, one keyed first on the
    // association account and one keyed first on the member. Montant −20 gives m = 20, with the
    // association line in the credit sense and the member line in the debit sense.
    for (const écart& e : écarts) {
        const bool crédit = e.montant.brut > 0;
        const monnaie m = crédit ? e.montant : -e.montant;
        lignes.push_back({crédit ? sens_débit : sens_crédit, asso, e.numéro, m, champs});
        lignes.push_back({crédit ? sens_crédit : sens_débit, e.numéro, asso, m, champs});
    }
    // The members' counters and volumes are the grid's: the lines that carry
    // the difference of balance are no exchange of theirs to count again.
    std::vector<std::pair<int, figures_du_compte>> compteurs;
    // The counters are recorded before posting, while the balances still hold their reference
    // values.
    for (const écart& e : écarts)
        compteurs.emplace_back(e.numéro, figures_du(données, e.numéro));
    // A posting failure returns false, and the caller puts the old tables back.
    if (!poste_lignes(lignes))
        return false;
    // Only the balance left by the posting is kept. Debits, credits and volume return to the
    // recorded values, so the posted lines add no exchange to them.
    for (const auto& [numéro, f] : compteurs) {
        figures_du_compte après = f;
        après.solde = figures_du(données, numéro).solde;
        fixe_figures(données, numéro, après);
    }
    // Not an operation of the exchange window: nothing there to undo.
    efface_journal_écritures();
    return true;
}

// A line shared by the three confirmations of récupère_grille.
const QString ligne_grille_collée =
    QStringLiteral("Elle doit être activée si vous avez renseigné la grille en y collant des données.");

}  // namespace

// Converts the members grid, then posts its balances. If the posting is refused or fails, the
// whole tables from before the conversion are put back.
bool convertit_adhérents_et_leurs_soldes(grille& gg)
{
    // The tables as they were, put back whole if the balances cannot be
    // posted. The copy's tables are kept from one conversion to the next, as
    // the loader keeps its own.
    static données_sel avant;
    avant = données;
    if (!convertit_grille_adhérents(gg))
        return false;
    if (poste_soldes_importés(avant))
        return true;
    // The swap puts the old tables back into `données`; avant then holds the rejected ones until
    // the next call overwrites it.
    std::swap(données, avant);
    gg.fixe_version_comptes(version_comptes());  // the grid's figures, still to convert
    return false;
}

// Maps a display mode to the table its grid holds: "base" is the offers. Any other mode gives
// nullopt, which récupère_grille reports to the user.
std::optional<table_importée> table_du_mode(const QString& mode)
{
    if (mode == QLatin1String("base"))
        return table_importée::offres;
    if (mode == QStringLiteral("adhérents"))
        return table_importée::adhérents;
    if (mode == QLatin1String("rubriques"))
        return table_importée::rubriques;
    return std::nullopt;
}

// The column count includes the fixed column 0, so a table has one data column fewer than this
// value; importe_texte subtracts that column.
int colonnes_table(table_importée table)
{
    switch (table) {
    case table_importée::offres: return col_offres::nombre;
    case table_importée::adhérents: return col_adhérents::nombre;
    case table_importée::rubriques: return col_rubriques::nombre;
    }
    return 0;
}

// Returns an empty string when the clipboard has no content.
QString texte_presse_papiers()
{
    const QMimeData* contenu = QGuiApplication::clipboard()->mimeData();
    if (!contenu)
        return {};
    // The raw bytes when there are some, so that a Windows-1252 text put
    // there by another program keeps its accents.
    const QByteArray octets = contenu->data(QStringLiteral("text/plain"));
    // Raw "text/plain" bytes go through texte_importé. Only when there are none does the text that
    // Qt decodes itself get used.
    return octets.isEmpty() ? contenu->text() : texte_importé(octets);
}

// Returns the decoded content of a chosen .txt file, or an empty string when the dialog is
// cancelled or the file cannot be read (that failure is reported with the file's name).
QString ouvrir_fichier_txt()
{
    dialogue_commun& d = dialogue1();
    d.Filter = QStringLiteral("Ascii tabulé(.txt)|*.txt");
    d.DefaultExt = QStringLiteral("txt");
    d.InitDir = dossier_programme();
    if (!d.ShowOpen())
        return {};
    QString erreur;
    const std::optional<QByteArray> octets = lit_fichier(d.FileName, erreur);
    if (!octets) {
        MsgBox(erreur + QStringLiteral(" dans la lecture de ") + QLatin1Char(' ') + d.FileName);
        return {};
    }
    return texte_importé(*octets);
}

// Rebuilds the grid with a single header row and a single fixed column, then adds one row per line
// of text. Returns how many cells the widest non-empty line has.
int remplit_grille_texte(grille& gg, const QString& texte, int colonnes)
{
    redraw_suspendu pause(gg);
    gg.Clear();
    gg.setRows(1);
    gg.setCols(colonnes);
    gg.setFixedRows(1);
    gg.setFixedCols(1);
    QString t = texte;
    t.replace(crlf, QStringLiteral("\n"));
    QStringList lignes = t.split(QLatin1Char('\n'));
    if (t.isEmpty() || t.endsWith(QLatin1Char('\n')))
        lignes.removeLast();  // what follows the last line end is no line
    int cellules = 0;
    for (const QString& ligne : lignes) {
        if (!ligne.isEmpty())
            cellules = std::max(cellules, static_cast<int>(ligne.count(QLatin1Char('\t'))) + 1);
        // The leading tab puts the line's first cell in column 1, beside the fixed column 0.
        gg.AddItem(QLatin1Char('\t') + ligne);
    }
    gg.fixe_forme(forme_grille::importée);
    gg.fixe_version_comptes(version_comptes());
    return cellules;
}

// Trailing empty rows go first, so the header question is about row 1, the first row left; it is
// removed only if it exists. Category grids get no further step.
void affecte_indices(grille& gg, table_importée table, bool identifiants_des_lignes_sans_numéro)
{
    redraw_suspendu pause(gg);
    retire_lignes_vides_finales(gg);
    if (MsgBox(QStringLiteral("La première ligne blanche répète-t-elle les intitulés des colonnes (noms des champs)?"),
               style_boîte::oui_non) == rép_oui &&
        gg.Rows() > 1)
        gg.RemoveItem(1);
    if (table == table_importée::adhérents)
        défauts_adhérents(gg);
    else if (table == table_importée::offres)
        prépare_offres(gg, identifiants_des_lignes_sans_numéro);
}

// Counts the rows with a number above 0 and the rows with an identifier. The more frequent key
// wins, and a tie goes to the identifier. The key is complete when its count reaches the number of
// data rows: 10 rows with 8 numbers and 3 identifiers give numéro_incomplet. An empty grid gives
// identifiant.
clé_adhérent clé_identifiant(const grille& gg)
{
    int numéros = 0, identifiants = 0;
    for (int r = 1; r < gg.Rows(); ++r) {
        if (nombre(gg.TextMatrix(r, col_offres::num_adh)) > 0)
            ++numéros;
        if (!vide(gg.TextMatrix(r, col_offres::identifiant)))
            ++identifiants;
    }
    const int lignes = gg.Rows() - 1;
    if (numéros > identifiants)
        return numéros >= lignes ? clé_adhérent::numéro : clé_adhérent::numéro_incomplet;
    return identifiants >= lignes ? clé_adhérent::identifiant : clé_adhérent::identifiant_incomplet;
}

// The identifier values are reused as a flag: complete when no category cell is empty, which is
// also the case when there are no rows.
clé_adhérent clé_numéro(const grille& gg)
{
    for (int r = 1; r < gg.Rows(); ++r)
        if (vide(gg.TextMatrix(r, col_offres::rubrique)))
            return clé_adhérent::identifiant_incomplet;
    return clé_adhérent::identifiant;
}

void éclate_numéros_adhérents(grille& gg)
{
    redraw_suspendu pause(gg);
    // Taken before the loop, so the copies appended below are never visited again.
    const int n = gg.Rows();  // the rows appended hold one number each
    for (int r = gg.FixedRows(); r < n; ++r) {
        const QString cellule = gg.TextMatrix(r, col_offres::num_adh);
        if (!cellule.contains(QLatin1Char(',')))
            continue;
        QStringList numéros;
        for (const QString& morceau : cellule.split(QLatin1Char(','))) {
            if (!vide(morceau))
                numéros << morceau.trimmed();
        }
        if (numéros.isEmpty())
            continue;
        // "3, 7, 12" appends two copies of the row, holding 3 and 7, at the end of the grid; the
        // original row keeps 12. A cell of commas and spaces only is left as it is.
        for (qsizetype k = 0; k + 1 < numéros.size(); ++k) {
            gg.setRows(gg.Rows() + 1);
            const int nouvelle = gg.Rows() - 1;
            for (int c = 0; c < gg.Cols(); ++c)
                gg.setTextMatrix(nouvelle, c, gg.TextMatrix(r, c));
            gg.setTextMatrix(nouvelle, col_offres::num_adh, numéros[k]);
        }
        gg.setTextMatrix(r, col_offres::num_adh, numéros.last());
    }
}

// Splits the comma lists before writing identifiers, so each row names a single member.
void affecte_identifiants(grille& gg)
{
    éclate_numéros_adhérents(gg);
    identifiants_des_membres(gg);
}

namespace {

// Overwrites the identifier column of every row that names a listed member with that member's
// identifier, as it stands in the member table.
void identifiants_des_membres(grille& gg)
{
    const std::vector<bool> listé = adhérents_listés();
    redraw_suspendu pause(gg);
    for (int r = 1; r < gg.Rows(); ++r) {
        // A row without a listed member keeps whatever identifier it brought:
        // the record under an unlisted number is no member's.
        const int numéro = membre_de_la_ligne(gg, r, listé);
        if (numéro == 0)
            continue;
        const adhérent& a = données.table_adhérents[static_cast<std::size_t>(numéro)];
        gg.setTextMatrix(r, col_offres::identifiant, a.identifiant);
    }
}

}  // namespace

// Fills the number of the rows that name no listed member when their trimmed identifier belongs to
// exactly one member. Identifiers shared by several members are reported and leave their rows
// without a member; unknown identifiers leave the row untouched.
void retrouve_num_adhérents(grille& gg)
{
    // One pass over the members, not one per row: tables of thousands.
    QHash<QString, QList<int>> numéros;
    const std::vector<bool> listé = adhérents_listés();
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        const QString id = a.identifiant.trimmed();
        if (!id.isEmpty()) {
            QList<int>& porteurs = numéros[id];
            if (!porteurs.contains(n))
                porteurs << n;
        }
    });
    QStringList partagés;  // in the order the rows meet them
    redraw_suspendu pause(gg);
    for (int r = 1; r < gg.Rows(); ++r) {
        // A row that already names a listed member keeps its number, even when its identifier
        // points to someone else.
        if (membre_de_la_ligne(gg, r, listé) != 0)
            continue;  // the row names its member
        const QString id = gg.TextMatrix(r, col_offres::identifiant).trimmed();
        const auto it = numéros.constFind(id);
        if (it == numéros.cend())
            continue;
        if (it->size() == 1)
            gg.setTextMatrix(r, col_offres::num_adh, QString::number(it->first()));
        else if (!partagés.contains(id))
            partagés << id;
    }
    // With no shared identifier, the lookup ends without a message.
    if (partagés.isEmpty())
        return;
    constexpr qsizetype nommés = 20;
    QStringList lignes{QStringLiteral("Plusieurs adhérents portent le même identifiant : les lignes du catalogue qui "
                                      "ne donnent que l'un de ces identifiants, sans numéro d'adhérent valable, n'ont "
                                      "été associées à aucun adhérent.")};
    // Names at most 20 shared identifiers with their holders; the rest are counted in one line.
    for (qsizetype k = 0; k < partagés.size() && k < nommés; ++k) {
        QStringList porteurs;
        for (const int p : numéros.value(partagés[k]))
            porteurs << QString::number(p);
        lignes << QStringLiteral("« %1 » : adhérents n° %2").arg(partagés[k], porteurs.join(QStringLiteral(", ")));
    }
    if (partagés.size() > nommés)
        lignes << et_autres(partagés.size() - nommés, QStringLiteral("identifiant")) + QLatin1Char('.');
    lignes << QStringLiteral("Indiquez le numéro de l'adhérent de ces lignes dans la colonne des numéros "
                             "d'adhérents avant de convertir la grille.");
    MsgBox(lignes.join(crlf), style_boîte::information);
}

// Replaces each category cell that holds a known category name with its code, which is the name's
// index times 10: a name at index 4 becomes "40". Cells that match no name, codes included, stay
// as they are.
void affecte_noms_rubriques(grille& gg)
{
    const données_sel& d = données;
    QHash<QString, int> codes;
    for (int j = 1; j <= d.nombre_codes_classification && j <= max_codes_classification; ++j) {
        const int e = d.codes_classification[static_cast<std::size_t>(j)];
        if (e < 0 || e > max_noms_rubriques)
            continue;
        const QString nom = d.noms_rubriques[static_cast<std::size_t>(e)].trimmed();
        if (!nom.isEmpty() && !codes.contains(nom))
            codes.insert(nom, e * 10);
    }
    redraw_suspendu pause(gg);
    for (int r = 1; r < gg.Rows(); ++r) {
        const auto it = codes.constFind(gg.TextMatrix(r, col_offres::rubrique).trimmed());
        if (it != codes.cend())
            gg.setTextMatrix(r, col_offres::rubrique, QString::number(*it));
    }
}

// Imports the text into the grid and prepares it for `table`. A paste also looks up by identifier
// the rows without a number. Returns true when the user wants to convert now.
bool importe_texte(grille& gg, table_importée table, const QString& texte, provenance_import provenance)
{
    int cellules = 0;
    {
        // The hourglass lives only while the grid is filled, so it is gone before the questions of
        // affecte_indices.
        sablier attente;
        cellules = remplit_grille_texte(gg, remplace_guillemets(texte), colonnes_table(table));
    }
    const bool collage = provenance == provenance_import::presse_papiers;
    affecte_indices(gg, table, collage);
    const QString réussite =
        collage ? QStringLiteral("Le collage a réussi.") : QStringLiteral("L'importation a réussi.");
    QStringList lignes{réussite + QStringLiteral(" Vous devez maintenant convertir les données au format de trovane "
                                                 "en utilisant le menu [Options/avancées/convertir...)]."),
                       QStringLiteral("Vous pourrez compléter les données manquantes plus tard à l'aide des pages "
                                      "[Ajouter/modifier/supprimer].")};
    // A table of another shape is poured into the grid all the same: the
    // user converts it knowing what was cut or left empty.
    if (const int attendues = colonnes_table(table) - 1; cellules != attendues && cellules > 0) {
        const QString grille_de = table == table_importée::offres      ? QStringLiteral("des offres-demandes")
                                  : table == table_importée::adhérents ? QStringLiteral("des adhérents")
                                                                        : QStringLiteral("des rubriques");
        lignes << (collage ? QStringLiteral("Attention : le tableau collé compte %1 colonnes, la grille %2 en "
                                            "attend %3 : ")
                           : QStringLiteral("Attention : le fichier compte %1 colonnes, la grille %2 en attend %3 : "))
                              .arg(cellules)
                              .arg(grille_de)
                              .arg(attendues) +
                      (cellules > attendues
                           ? QStringLiteral("les colonnes au-delà de la %1e ont été ignorées.").arg(attendues)
                           : QStringLiteral("les cellules manquantes sont restées vides."));
    }
    lignes << QStringLiteral("Voulez-vous convertir vos données maintenant ?");
    return MsgBox(lignes.join(crlf), style_boîte::oui_non | style_boîte::question) == rép_oui;
}

// Converts the grid of `mode` into its table after a general confirmation, then one for the table.
// The grid's shape is checked and the caller's avant_conversion hook must agree. Returns true only
// when the table was replaced.
bool récupère_grille(grille& gg, const QString& mode, const std::function<bool()>& avant_conversion)
{
    if (!confirme({QStringLiteral("Si vous effectuez cette opération pour d'autres raisons que l'importation de "
                                  "données, Assurez-vous que la grille soit affichée sous sa forme codée.")}))
        return false;
    const std::optional<table_importée> table = table_du_mode(mode);
    if (!table) {
        MsgBox(QStringLiteral("Cette opération n'est possible que pour la gestion des catalogues et des adhérents"),
               style_boîte::information);
        return false;
    }
    const QString dernière_ligne =
        QStringLiteral("Toutes les données éventuellement existantes sont remplacées par celles de la grille. Aucun "
                       "cumul n'est possible");
    switch (*table) {
    case table_importée::offres:
        if (!confirme({QStringLiteral("Cette action constitue un nouveau fichier d'offres-demandes à partir des "
                                      "données de la grille."),
                       ligne_grille_collée, dernière_ligne}))
            return false;
        break;
    case table_importée::adhérents:
        if (!confirme({QStringLiteral("Cette action constitue un nouveau fichier d'adhérents à partir des données de "
                                      "la grille."),
                       ligne_grille_collée, dernière_ligne}))
            return false;
        break;
    case table_importée::rubriques:
        if (!confirme({QStringLiteral("Cette action redéfinit la classification des rubriques et sous rubriques à "
                                      "partir des données de la grille."),
                       ligne_grille_collée,
                       QStringLiteral("Les codifications éventuellement déjà existantes ne seront pas modifiées.")}))
            return false;
        break;
    }

    // A hidden grid may still hold another table than the mode's; read as
    // this one it would wreck the table.
    if (gg.Cols() != colonnes_table(*table)) {
        MsgBox(QStringLiteral("La grille ne contient pas le tableau de ce mode : affichez-le ou importez-le "
                              "d'abord. La grille n'a pas été convertie, aucune donnée n'a été modifiée."),
               style_boîte::information);
        return false;
    }
    // The hook is optional; when it is given and returns false, nothing is converted.
    if (avant_conversion && !avant_conversion())
        return false;

    bool converti = false;
    switch (*table) {
    case table_importée::offres:
        converti = convertit_grille_offres(gg);
        if (converti)
            affiche_offres_demandes(gg, false);
        break;
    case table_importée::adhérents:
        converti = convertit_adhérents_et_leurs_soldes(gg);
        if (converti)
            affiche_adhérents(gg, false);
        break;
    case table_importée::rubriques:
        // Starts at row 0, so the header row is read too. Any code above 499 stops the conversion
        // before any data change.
        for (int r = 0; r < gg.Rows(); ++r) {
            if (nombre(gg.TextMatrix(r, col_rubriques::code)) > 499) {
                MsgBox(QStringLiteral("Les codes rubriques dans la classification doivent être compris entre 10 et "
                                      "499.") +
                           crlf +
                           QStringLiteral("Cette grille ne peut pas être convertie car une valeur au moins est en "
                                          "dehors de la plage."),
                       style_boîte::information);
                return false;
            }
        }
        converti = convertit_grille_rubriques(gg);
        if (converti)
            affiche_rubriques(gg);
        break;
    }
    // Only a successful conversion marks the tables as unsaved, so the save question is asked at
    // the next load or exit.
    if (converti)
        tables_changées_non_enregistrées = true;
    return converti;
}
