/*
 * Converts an edited grid back into the data tables, with one entry point each for offers, members
 * and rubric codes. Each entry point calls convertit with two lambdas that share captured vectors.
 * The first lambda checks the grid's form and reads every row through lecture_ligne into those
 * vectors, throwing faute_grille at the first bad cell. The second writes the rows into données
 * only if the whole check passed, so a refused grid leaves the data unchanged. For members, the
 * check also finds listed members missing from the grid who must be kept, and asks the user before
 * anything changes.
 */
#include "main_window/conversions.h"

#include "data/cp1252.h"
#include "data/dialogues.h"
#include "data/figures_comptes.h"
#include "data/modele.h"
#include "data/valeurs.h"
#include "ui_common/vues_tables.h"

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace {

// The first fault found in the grid, with the words that tell the user.
struct faute_grille {
    // An empty texte means nothing is shown: it is the silent refusal that
    // annonce_adhérents_gardés throws on Annuler.
    QString texte;
    // Only the column-count check in vérifie_forme sets this to false, which leaves
    // fin_refus_conversion off the message.
    bool avec_suite = true;  // followed by the sentence that nothing changed
};

// A 50-character cell shows its first 40 characters followed by "...".
QString extrait(const QString& t) { return t.size() > 40 ? t.left(40) + QStringLiteral("...") : t; }

// Reads the cells of one data row; each reader throws faute_grille.
class lecture_ligne {
public:
    // Holds a reference to the grid, so it must not outlive it. r_ is both the row read and the
    // row number given in messages.
    lecture_ligne(const grille& g, int r) : g_(g), r_(r) {}

    const QString& cellule(int c) const { return g_.TextMatrix(r_, c); }

    // A number rounded half to even into 16 bits; an empty cell is 0.
    int16 nombre(int c) const
    {
        const std::optional<int16> v = nombre_facultatif(c);
        return v ? *v : int16{0};
    }

    // The same, nothing for an empty cell.
    std::optional<int16> nombre_facultatif(int c) const
    {
        // The cell is trimmed before parsing, so a cell holding only blanks is empty.
        const QString t = cellule(c).trimmed();
        if (t.isEmpty())
            return std::nullopt;
        double v;
        // A parse failure from lit_nombre and an out-of-range erreur_basic from CInt both end in
        // the same fault below.
        if (lit_nombre(t, v)) {
            try {
                return CInt(v);
            } catch (const erreur_basic&) {
            }
        }
        throw faute_grille{QStringLiteral("Ligne %1, colonne %2 : « %3 » n'est pas un nombre de -32768 à 32767.")
                               .arg(r_)
                               .arg(c)
                               .arg(extrait(cellule(c)))};
    }

    // A number within min..max, required; `quoi` names it in the message.
    int16 indice(int c, int min, int max, const QString& quoi) const
    {
        // The fault from nombre_facultatif is caught and replaced with one that names the field.
        // An empty cell, which nombre_facultatif accepts, is refused here.
        std::optional<int16> v;
        try {
            v = nombre_facultatif(c);
        } catch (const faute_grille&) {
        }
        if (!v)
            throw faute_grille{
                cellule(c).trimmed().isEmpty()
                    ? QStringLiteral("Ligne %1 : %2 (colonne %3) est vide.").arg(r_).arg(quoi).arg(c)
                    : QStringLiteral("Ligne %1 : %2 « %3 » (colonne %4) n'est pas un nombre.")
                          .arg(QString::number(r_), quoi, extrait(cellule(c)), QString::number(c))};
        // For example, with min 1 and max 10, a cell holding "0" or "11" is refused with its own
        // text quoted.
        if (*v < min || *v > max)
            throw faute_grille{QStringLiteral("Ligne %1 : %2 « %3 » (colonne %4) n'est pas un nombre de %5 à %6.")
                                   .arg(QString::number(r_), quoi, extrait(cellule(c)), QString::number(c),
                                        QString::number(min), QString::number(max))};
        return *v;
    }

    // An amount with "," or "." as the decimal point; an empty cell is 0.
    monnaie montant(int c) const
    {
        const QString& t = cellule(c);
        monnaie m;
        // The text is trimmed only to test for emptiness; lit_montant gets the cell as it stands.
        if (t.trimmed().isEmpty())
            return m;
        if (!lit_montant(t, m))
            throw faute_grille{QStringLiteral("Ligne %1, colonne %2 : « %3 » n'est pas un montant.")
                                   .arg(r_)
                                   .arg(c)
                                   .arg(extrait(t))};
        return m;
    }

    // A date typed day first; nothing for an empty cell.
    std::optional<double> date_facultative(int c) const
    {
        const QString& t = cellule(c);
        if (t.trimmed().isEmpty())
            return std::nullopt;
        double d;
        if (!lit_date(t, d))
            throw faute_grille{QStringLiteral("Ligne %1, colonne %2 : « %3 » n'est pas une date.")
                                   .arg(r_)
                                   .arg(c)
                                   .arg(extrait(t))};
        return d;
    }

    // A text as it stands, which the data file must be able to hold.
    const QString& texte(int c) const
    {
        // Returns a reference into the grid's cell, which stays valid only while the grid is
        // unchanged.
        const QString& t = cellule(c);
        if (!représentable_cp1252(t))
            throw faute_grille{QStringLiteral("Ligne %1, colonne %2 : le texte contient un caractère que le fichier "
                                              "de données ne peut pas enregistrer.")
                                   .arg(r_)
                                   .arg(c)};
        return t;
    }

    // The same for a field of the data file's fixed width: a longer text
    // (its closing blanks aside) would be cut there, unseen.
    template <int N>
    void texte(int c, texte_fixe<N>& champ) const
    {
        // Trailing blanks are not counted. With N at 10, "Dupont" followed by 5 blanks has n = 6
        // and passes, while an 11-letter name is refused with its count.
        const QString& t = texte(c);
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == QLatin1Char(' '))
            --n;
        if (n > N)
            throw faute_grille{QStringLiteral("Ligne %1, colonne %2 : « %3 » a %4 caractères ; ce champ n'en garde "
                                              "que %5. Raccourcissez-le, puis recommencez.")
                                   .arg(QString::number(r_), QString::number(c), extrait(t.left(n)), QString::number(n),
                                        QString::number(N))};
        // The whole cell text, trailing blanks included, is assigned.
        champ = t;
    }

private:
    const grille& g_;
    int r_;
};

// The grid's form must be one the conversion reads, with at least `colonnes`
// columns.
void vérifie_forme(const grille& gg, int colonnes)
{
    // The column check runs first, and it is the only fault here reported without the closing
    // sentence.
    if (gg.Cols() < colonnes)
        throw faute_grille{QStringLiteral(" La grille doit comporter au moins %1 colonnes, la conversion est "
                                          "impossible")
                               .arg(colonnes),
                           false};
    if (gg.forme() == forme_grille::décodée)
        throw faute_grille{QStringLiteral("La grille est affichée sous sa forme décodée : affichez-la sous sa forme "
                                          "codée (« Coder la grille ») avant de la convertir.")};
    // The grid must be in coded or imported form and have at least a header row. A grid with only
    // the header gives zero data rows.
    if ((gg.forme() != forme_grille::codée && gg.forme() != forme_grille::importée) || gg.Rows() < 1)
        throw faute_grille{QStringLiteral("La grille ne contient pas de tableau à convertir.")};
}

void vérifie_nombre_lignes(int lignes, int maximum, const QString& quoi)
{
    if (lignes > maximum)
        throw faute_grille{QStringLiteral("La grille compte %1 lignes : il ne peut y avoir plus de %2 %3.")
                               .arg(lignes)
                               .arg(maximum)
                               .arg(quoi)};
}

// Last row to convert: trailing rows whose cells are all empty are left out,
// row 1 always stays.
int dernière_ligne(const grille& gg)
{
    // Scans up from the bottom and stops at the first row with any non-empty cell. For example,
    // with rows 1 to 5 where rows 4 and 5 are all empty, it returns 3. Row 1 is kept even when
    // empty, and a grid with only a header gives 0.
    int r = gg.Rows() - 1;
    for (; r >= 2; --r) {
        bool vide = true;
        // A cell holding blanks is not empty here, so it keeps its row.
        for (int c = 0; c < gg.Cols() && vide; ++c)
            vide = gg.TextMatrix(r, c).isEmpty();
        if (!vide)
            break;
    }
    return r;
}

void retire_lignes_après(grille& gg, int dernière)
{
    if (gg.Rows() - 1 <= dernière)
        return;
    // Redrawing stays suspended while this object lives. Rows are removed from the bottom up.
    redraw_suspendu pause(gg);
    while (gg.Rows() - 1 > dernière)
        gg.RemoveItem(gg.Rows() - 1);
}

// Runs the check and, only when it passed, the writing.
template <class Vérifie, class Écrit>
bool convertit(Vérifie&& vérifie, Écrit&& écrit)
{
    // Only faute_grille is caught, and only during the check; the writer runs unguarded.
    try {
        vérifie();
    } catch (const faute_grille& f) {
        // An empty text: the user chose to convert nothing, and was told so.
        if (!f.texte.isEmpty())
            MsgBox(f.avec_suite ? f.texte + fin_refus_conversion : f.texte, style_boîte::critique);
        return false;
    }
    // Reached only when the whole check passed, so the data changes all together or not at all.
    écrit();
    return true;
}

// Keeps the first row of each key to name it when the key comes again.
class unicité {
public:
    explicit unicité(QString quoi, int colonne) : quoi_(std::move(quoi)), colonne_(colonne) {}
    void ajoute(int valeur, int ligne)
    {
        // emplace leaves the first row in place, so the message names the earliest row. For
        // example, value 7 in rows 3 and 9 reports row 9 as already taken by row 3.
        const auto [it, nouveau] = vues_.emplace(valeur, ligne);
        if (!nouveau)
            throw faute_grille{QStringLiteral("Ligne %1 : %2 %3 (colonne %4) est déjà celui de la ligne %5.")
                                   .arg(ligne)
                                   .arg(quoi_)
                                   .arg(valeur)
                                   .arg(colonne_)
                                   .arg(it->second)};
    }

private:
    QString quoi_;
    int colonne_;
    std::map<int, int> vues_;
};

// The members listed now that the grid does not name (dans_la_grille) and
// that hold a balance, have exchange lines or offers listed: a list without
// them would lose their money and leave their lines and offers to nobody.
std::vector<int> adhérents_à_garder(données_sel& d, const std::vector<bool>& dans_la_grille)
{
    // Indexed by member number, from 0 to max_adhérents. Numbers outside 1 to max_adhérents are
    // ignored.
    std::vector<bool> liés(max_adhérents + 1, false);
    const auto lie = [&](int n) {
        if (n >= 1 && n <= max_adhérents)
            liés[static_cast<std::size_t>(n)] = true;
    };
    // An account line links both its account and its partner. The loop is bounded by both the
    // count and the table size.
    for (int k = 1; k <= d.nombre_lignes_compte && k <= max_lignes_compte; ++k)
        for (const int n : {d.table_lignes_compte[k].compte, d.table_lignes_compte[k].partenaire})
            lie(n);
    // Offers are reached through ordre, the slot each one was written to. Slots outside 1 to
    // max_propositions are skipped.
    for (int k = 1; k <= d.nombre_propositions && k <= max_propositions; ++k)
        if (const int s = d.table_propositions[static_cast<std::size_t>(k)].ordre; s >= 1 && s <= max_propositions)
            lie(d.table_propositions[static_cast<std::size_t>(s)].num_adh);
    std::vector<int> gardés;
    // Starting from the grid's numbers means members already in the grid are never added. The
    // order of gardés follows pour_chaque_adhérent.
    std::vector<bool> pris = dans_la_grille;  // a number listed twice is kept once
    pour_chaque_adhérent(d, [&](int n, const adhérent& a) {
        const auto i = static_cast<std::size_t>(n);
        if (!pris[i] && (a.der_solde.brut != 0 || liés[i])) {
            pris[i] = true;
            gardés.push_back(n);
        }
    });
    return gardés;
}

// Names the members kept after the grid's before anything changes; on
// "Annuler" nothing is converted (an empty fault: nothing more to say).
void annonce_adhérents_gardés(const données_sel& d, const std::vector<int>& gardés, int lignes_grille)
{
    // Nothing to ask when no member has to be kept.
    if (gardés.empty())
        return;
    const int n = static_cast<int>(gardés.size());
    // The grid's rows plus the kept members must fit within max_adhérents.
    if (lignes_grille + n > max_adhérents)
        throw faute_grille{QStringLiteral("Avec les %1 adhérents de la liste qui ne figurent pas dans la grille mais "
                                          "ont un solde, des lignes d'échanges ou des offres, la liste compterait %2 "
                                          "adhérents : "
                                          "il ne peut y en avoir plus de %3.")
                               .arg(n)
                               .arg(lignes_grille + n)
                               .arg(max_adhérents)};
    QStringList lignes{n == 1 ? QStringLiteral("Un adhérent de la liste ne figure pas dans la grille mais a un solde, "
                                               "des lignes d'échanges ou des offres : il reste dans la liste des "
                                               "adhérents, après ceux de la grille, avec son solde, ses lignes et ses "
                                               "offres, pour que les comptes restent justes.")
                              : QStringLiteral("%1 adhérents de la liste ne figurent pas dans la grille mais ont un "
                                               "solde, des lignes d'échanges ou des offres : ils restent dans la liste "
                                               "des adhérents, après ceux de la grille, avec leur solde, leurs lignes "
                                               "et leurs offres, pour que les comptes restent justes.")
                                    .arg(n)};
    // At most 20 members are named, and the rest are summed up by et_autres.
    constexpr int nommés = 20;
    for (int k = 0; k < n && k < nommés; ++k) {
        const int numéro = gardés[static_cast<std::size_t>(k)];
        const adhérent& a = d.table_adhérents[static_cast<std::size_t>(numéro)];
        int offres = 0;
        // The offers are counted with the same ordre walk that adhérents_à_garder uses.
        for (int k2 = 1; k2 <= d.nombre_propositions && k2 <= max_propositions; ++k2)
            if (const int s = d.table_propositions[static_cast<std::size_t>(k2)].ordre;
                s >= 1 && s <= max_propositions && d.table_propositions[static_cast<std::size_t>(s)].num_adh == numéro)
                ++offres;
        lignes << QStringLiteral("n° %1 %2 : solde %3").arg(QString::number(numéro), a.identifiant.trimmed(),
                                                            texte_affiché(a.der_solde)) +
                      (offres == 0 ? QString()
                                   : offres == 1 ? QStringLiteral(", 1 offre")
                                                 : QStringLiteral(", %1 offres").arg(offres));
    }
    if (n > nommés)
        lignes << et_autres(n - nommés) + QLatin1Char('.');
    lignes << QStringLiteral("[OK] convertit la grille en les gardant")
           << QStringLiteral("[Annuler] ne convertit rien : la grille et les données restent telles qu'elles sont");
    // Any answer other than OK throws an empty fault, which convertit takes as a silent refusal
    // and returns false.
    if (MsgBox(lignes.join(QStringLiteral("\r\n")), style_boîte::ok_annuler | style_boîte::exclamation) != rép_ok)
        throw faute_grille{};
}

}  // namespace

bool convertit_grille_offres(grille& gg)
{
    struct ligne_offre {
        int16 emplacement = 0;
        proposition p;       // fields read from the row (ordre, kid and adulte aside)
        QString symbole;     // column 4 as written
    };
    std::vector<ligne_offre> lignes;

    // Every grid row counts here, trailing empty rows included, and an empty slot cell is refused
    // by indice.
    return convertit(
        [&] {
            vérifie_forme(gg, col_offres::nombre);
            const int n = gg.Rows() - 1;
            vérifie_nombre_lignes(n, max_propositions, QStringLiteral("offres-demandes"));
            unicité emplacements(QStringLiteral("l'emplacement"), col_offres::emplacement);
            // Entries follow the grid's row order.
            lignes.resize(static_cast<std::size_t>(n));
            for (int i = 1; i <= n; ++i) {
                const lecture_ligne l(gg, i);
                ligne_offre& o = lignes[static_cast<std::size_t>(i - 1)];
                o.emplacement = l.indice(col_offres::emplacement, 1, max_propositions, QStringLiteral("l'emplacement"));
                emplacements.ajoute(o.emplacement, i);
                o.p.num_adh = l.nombre(col_offres::num_adh);
                o.p.type = l.nombre(col_offres::type);
                o.p.code_rubrique = l.nombre(col_offres::rubrique);
                o.p.genre = l.nombre(col_offres::genre);
                o.symbole = l.cellule(col_offres::public_visé);
                o.p.désignation = l.texte(col_offres::désignation);
                o.p.identifiant = l.texte(col_offres::identifiant);
                o.p.additif = l.nombre(col_offres::additif);
                // An empty date cell becomes 0.
                o.p.date = l.date_facultative(col_offres::date).value_or(0.0);
            }
        },
        [&] {
            données_sel& d = données;
            // The offer count is the number of grid rows.
            d.nombre_propositions = static_cast<int16>(lignes.size());
            for (std::size_t i = 1; i <= lignes.size(); ++i) {
                const ligne_offre& o = lignes[i - 1];
                // Row i's entry in the order table points to its slot, and the proposition is
                // written into that slot. unicité has already made sure that no two rows share a
                // slot.
                d.table_propositions[i].ordre = o.emplacement;
                proposition& p = d.table_propositions[static_cast<std::size_t>(o.emplacement)];
                p.num_adh = o.p.num_adh;
                p.type = o.p.type;
                p.code_rubrique = o.p.code_rubrique;
                p.genre = o.p.genre;
                // One column holds the public: the child symbol, the adult one,
                // or anything else for everybody.
                if (o.symbole == d.symbole_enfant) {
                    // The comparison is exact text against the data's current symbols.
                    p.kid = o.symbole;
                } else if (o.symbole == d.symbole_adulte) {
                    p.adulte = o.symbole;
                } else {
                    p.kid.clear();
                    p.adulte.clear();
                }
                p.désignation = o.p.désignation;
                p.identifiant = o.p.identifiant;
                p.additif = o.p.additif;
                p.date = o.p.date;
            }
        });
}

bool convertit_grille_adhérents(grille& gg)
{
    struct ligne_adhérent {
        int16 numéro = 0;
        adhérent a;  // fields read from the row
        std::optional<double> date_adhésion, date_cotisation, dte_enr, d_naiss;
        std::optional<int16> critère0, critère2;
    };
    std::vector<ligne_adhérent> lignes;
    std::vector<int> gardés;
    int dernière = 0;

    return convertit(
        [&] {
            vérifie_forme(gg, col_adhérents::nombre);
            // Its figures written back over a posting made since would undo it.
            if (gg.version_comptes() != version_comptes())
                throw faute_grille{QStringLiteral(
                    "Des comptes ont changé (un échange, une annulation, une correction) depuis que cette grille des "
                    "adhérents a été affichée ou importée : ses soldes ne sont plus à jour, rien n'est converti. "
                    "Affichez de nouveau les adhérents (ou importez de nouveau le tableau) puis convertissez : la "
                    "grille est alors redessinée et ce que vous y avez tapé est perdu ; notez-le d'abord pour le "
                    "reporter.")};
            // Trailing empty rows are not converted.
            dernière = dernière_ligne(gg);
            vérifie_nombre_lignes(dernière, max_adhérents, QStringLiteral("adhérents"));
            unicité numéros(QStringLiteral("le numéro d'adhérent"), col_adhérents::numéro);
            // Entries follow the grid's row order.
            lignes.resize(static_cast<std::size_t>(dernière));
            for (int i = 1; i <= dernière; ++i) {
                using namespace col_adhérents;
                const lecture_ligne l(gg, i);
                ligne_adhérent& o = lignes[static_cast<std::size_t>(i - 1)];
                adhérent& a = o.a;
                // The member number must be in 1 to max_adhérents, and it is unique thanks to
                // numéros.
                o.numéro = l.indice(numéro, 1, max_adhérents, QStringLiteral("le numéro d'adhérent"));
                numéros.ajoute(o.numéro, i);
                l.texte(identifiant, a.identifiant);
                l.texte(tel1, a.tel1);
                l.texte(tel2, a.tel2);
                l.texte(nom_adresse, a.nom_adresse);
                l.texte(rue, a.rue);
                l.texte(cp, a.cp);
                l.texte(ville, a.ville);
                a.additif = l.nombre(additif);
                a.catégorie = l.nombre(catégorie);
                l.texte(e_mail, a.e_mail);
                o.date_adhésion = l.date_facultative(date_adhésion);
                o.date_cotisation = l.date_facultative(date_cotisation);
                a.sexe = l.nombre(sexe);
                o.critère0 = l.nombre_facultatif(critère0);
                a.qualité = l.nombre(qualité);
                a.critère1 = l.nombre(critère1);
                o.critère2 = l.nombre_facultatif(critère2);
                // The comment is checked only for cp1252, with no width limit.
                a.commentaire = l.texte(commentaire);
                o.dte_enr = l.date_facultative(dte_enr);
                a.der_solde = l.montant(der_solde);
                a.débits = l.nombre(débits);
                a.crédits = l.nombre(crédits);
                a.volume = l.montant(volume);
                o.d_naiss = l.date_facultative(d_naiss);
            }
            // Marks the numbers present in the grid, which adhérents_à_garder then skips.
            std::vector<bool> dans_la_grille(max_adhérents + 1, false);
            for (const ligne_adhérent& o : lignes)
                dans_la_grille[static_cast<std::size_t>(o.numéro)] = true;
            // Both calls run inside the check, so the size limit or a Cancel can still refuse
            // while nothing has changed.
            gardés = adhérents_à_garder(données, dans_la_grille);
            annonce_adhérents_gardés(données, gardés, dernière);
        },
        [&] {
            // Trailing empty rows leave the grid only once the conversion is certain.
            retire_lignes_après(gg, dernière);
            données_sel& d = données;
            for (std::size_t i = 1; i <= lignes.size(); ++i) {
                const ligne_adhérent& o = lignes[i - 1];
                // Position i in the order table gets the i-th row's member number. The member's
                // fields go into the slot of that number.
                d.table_adhérents[i].ordre = o.numéro;
                adhérent& a = d.table_adhérents[static_cast<std::size_t>(o.numéro)];
                a.identifiant = o.a.identifiant;
                a.tel1 = o.a.tel1;
                a.tel2 = o.a.tel2;
                a.nom_adresse = o.a.nom_adresse;
                a.rue = o.a.rue;
                a.cp = o.a.cp;
                a.ville = o.a.ville;
                a.additif = o.a.additif;
                a.catégorie = o.a.catégorie;
                a.e_mail = o.a.e_mail;
                // An empty optional cell keeps the value the slot already held.
                a.date_adhésion = o.date_adhésion.value_or(a.date_adhésion);
                a.date_cotisation = o.date_cotisation.value_or(a.date_cotisation);
                a.sexe = o.a.sexe;
                a.critère0 = o.critère0.value_or(a.critère0);
                a.qualité = o.a.qualité;
                a.critère1 = o.a.critère1;
                a.critère2 = o.critère2.value_or(a.critère2);
                a.commentaire = o.a.commentaire;
                a.dte_enr = o.dte_enr.value_or(a.dte_enr);
                // The figures go through fixe_figures: debits, credits, and the raw balance and
                // volume.
                fixe_figures(d, o.numéro, {o.a.débits, o.a.crédits, o.a.der_solde.brut, o.a.volume.brut});
                a.d_naiss = o.d_naiss.value_or(a.d_naiss);
            }
            // Kept members follow the grid's members in the order table. For example, 10 grid rows
            // and 2 kept members take positions 11 and 12, and the count becomes 12.
            for (std::size_t k = 0; k < gardés.size(); ++k)
                d.table_adhérents[lignes.size() + k + 1].ordre = static_cast<int16>(gardés[k]);
            d.nombre_adhérents = static_cast<int16>(lignes.size() + gardés.size());
            // The grid's figures are now the tables'.
            gg.fixe_version_comptes(version_comptes());
        });
}

bool convertit_grille_rubriques(grille& gg)
{
    struct ligne_rubrique {
        int16 code = 0;
        QString nom, image;
    };
    std::vector<ligne_rubrique> lignes;
    int dernière = 0;
    bool avec_images = false;

    return convertit(
        [&] {
            // Columns up to, but not including, the image column are required; the image column
            // itself is optional.
            vérifie_forme(gg, col_rubriques::image);
            // The image column is present only when the grid has more than col_rubriques::image
            // columns.
            avec_images = gg.Cols() > col_rubriques::image;
            dernière = dernière_ligne(gg);
            vérifie_nombre_lignes(dernière, max_codes_classification, QStringLiteral("rubriques"));
            lignes.resize(static_cast<std::size_t>(dernière));
            for (int i = 1; i <= dernière; ++i) {
                const lecture_ligne l(gg, i);
                ligne_rubrique& o = lignes[static_cast<std::size_t>(i - 1)];
                // An empty code is 0; a code whose name could not be kept is
                // refused rather than listed without its name.
                if (!l.cellule(col_rubriques::code).trimmed().isEmpty())
                    o.code = l.indice(col_rubriques::code, 0, max_noms_rubriques, QStringLiteral("le code rubrique"));
                // The name is read for every row, so a bad name refuses the whole grid.
                o.nom = l.texte(col_rubriques::nom);
                // Only codes that are multiples of 10 carry an image.
                if (avec_images && o.code % 10 == 0)
                    o.image = l.texte(col_rubriques::image);
            }
        },
        [&] {
            retire_lignes_après(gg, dernière);
            données_sel& d = données;
            for (std::size_t i = 1; i <= lignes.size(); ++i) {
                const ligne_rubrique& o = lignes[i - 1];
                // The codes go in row order. Each name goes into the slot of its own code, so an
                // empty code writes its name into slot 0.
                d.codes_classification[i] = o.code;
                // Images go into slot code / 10, so code 30 goes to slot 3 and code 35 has no
                // image.
                d.noms_rubriques[static_cast<std::size_t>(o.code)] = o.nom;
                if (avec_images && o.code % 10 == 0)
                    d.images_rubriques[static_cast<std::size_t>(o.code / 10)] = o.image;
            }
            // The rubric count is the number of converted rows.
            d.nombre_codes_classification = static_cast<int16>(lignes.size());
        });
}
