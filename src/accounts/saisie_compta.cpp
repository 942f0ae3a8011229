/*
 * Computes, apart from any widget, what the exchange window lists and checks. Account lists come
 * from one walk of the member table plus the named association accounts. Classification lists are
 * read from the code table. The date fields and the catalogue-line field are parsed from typed
 * text. The purely computing functions return empty lists or std::nullopt, while
 * comptes_au_registre, dt and cherche_ligne_catalogue also tell the user through MsgBox. All of
 * them read the global données, and only range_paramètres_prélèvement writes to it.
 */
#include "accounts/saisie_compta.h"

#include "accounts/ecritures.h"
#include "data/dialogues.h"
#include "ui_common/grille.h"
#include "ui_common/vues_tables.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A member appears in the lists only while additif is below 2; parti_à_solder decides for those at
// 2 or above.
bool membre_listé(const adhérent& a) { return a.additif < 2; }

// Member numbers run from 1 to max_adhérents; any other number is never used to index
// table_adhérents in this file.
bool membre_numéroté(int compte) { return compte >= 1 && compte <= max_adhérents; }

void ajoute_comptes_asso(std::vector<entrée_liste>& l)
{
    // Slot k of comptes_asso holds account premier_compte_asso + k; unnamed slots are skipped, so
    // the list may be shorter than nombre_comptes_asso.
    for (int k = 0; k < nombre_comptes_asso; ++k)
        if (compte_asso_nommé(données, premier_compte_asso + k))
            l.push_back({données.comptes_asso[k].nom, premier_compte_asso + k});
}

// A whole number typed in a date field; nothing for any other text.
std::optional<int> entier_saisi(const QString& texte)
{
    bool ok = false;
    // Surrounding spaces are dropped; text such as "3a" or an empty field fails toInt and gives
    // nothing.
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

// Someone at additif 2 or above stays listable while der_solde differs from a default monnaie;
// once it equals it, he drops out of every list.
bool parti_à_solder(const adhérent& a) { return a.additif >= 2 && a.der_solde != monnaie{}; }

std::vector<entrée_liste> comptes_à_lister()
{
    std::vector<entrée_liste> l;
    // A listed member gets his identifier as stored, one with a balance left gets it followed by
    // marque_parti, and every other member is skipped.
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        if (membre_listé(a))
            l.push_back({a.identifiant.str(), n});
        else if (parti_à_solder(a))
            l.push_back({a.identifiant.str() + marque_parti, n});
    });
    // Association accounts are added before the sort, so they are mixed alphabetically with the
    // members.
    ajoute_comptes_asso(l);
    // A sorted list keeps its entries in the order of their texts, whatever
    // the case.
    trie_à_la_française(l, [](const entrée_liste& e) { return e.texte; });
    return l;
}

std::vector<entrée_liste> comptes_asso_à_lister()
{
    std::vector<entrée_liste> l;
    ajoute_comptes_asso(l);
    return l;
}

std::vector<entrée_liste> membres_pour_plusieurs(bool toutes_catégories)
{
    std::vector<entrée_liste> l;
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        // Without toutes_catégories only catégorie below 2 is kept; no sort follows, so the order
        // is that of pour_chaque_adhérent.
        if (membre_listé(a) && (toutes_catégories || a.catégorie < 2))
            l.push_back({a.identifiant.str(), n});
    });
    return l;
}

bool comptes_au_registre(const std::vector<int>& comptes, bool pour_plusieurs)
{
    // The register is read once: a list may hold thousands of accounts.
    std::vector<char> tenus(max_adhérents + 1, 0);
    // Slot n is set for a listed member, or, only for a single-account list, for one who left with
    // a balance; slots the walk does not visit stay 0.
    pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
        tenus[static_cast<std::size_t>(n)] = membre_listé(a) || (!pour_plusieurs && parti_à_solder(a));
    });
    QStringList partis;
    int autres = 0;
    for (const int c : comptes) {
        // A non-member number is accepted only for a single-account list and only if
        // compte_utilisable accepts it.
        const bool tenu = membre_numéroté(c) ? tenus[static_cast<std::size_t>(c)] != 0
                                             : !pour_plusieurs && compte_utilisable(c);
        if (tenu)
            continue;
        // Only the first 20 refused accounts are named; with 25 refused, 20 names are followed by
        // et_autres(5).
        if (partis.size() >= 20) {
            ++autres;
            continue;
        }
        const QString nom =
            membre_numéroté(c) ? données.table_adhérents[static_cast<std::size_t>(c)].identifiant.trimmed() : QString();
        // A non-member number or a blank identifier shows as "n° 12"; otherwise as "ABC (n° 12)".
        partis += nom.isEmpty() ? QStringLiteral("n° %1").arg(c) : QStringLiteral("%1 (n° %2)").arg(nom).arg(c);
    }
    if (partis.isEmpty())
        return true;
    if (autres > 0)
        partis += et_autres(autres);
    MsgBox(QStringLiteral("Le registre ne tient plus ces comptes (supprimés, partis ou sans nom) : %1. Rien n'est "
                          "enregistré ; choisissez les comptes de nouveau.")
               .arg(partis.join(QStringLiteral(", "))),
           style_boîte::exclamation);
    return false;
}

std::vector<entrée_liste> sections_classification()
{
    std::vector<entrée_liste> l;
    // The stored count is capped by the table size, and slots are read from 1.
    const int nombre = std::min<int>(données.nombre_codes_classification, max_codes_classification);
    for (int i = 1; i <= nombre; ++i) {
        const int valeur = données.codes_classification[static_cast<std::size_t>(i)];
        // A section is a positive multiple of 10 within the name table: code 30 gives section 3,
        // named by noms_rubriques[30].
        if (valeur > 0 && valeur % 10 == 0 && valeur <= max_noms_rubriques)
            l.push_back({données.noms_rubriques[static_cast<std::size_t>(valeur)], valeur / 10});
    }
    return l;
}

std::vector<entrée_liste> sous_rubriques_de(int section)
{
    std::vector<entrée_liste> l;
    if (section <= 0)
        return l;
    const int nombre = std::min<int>(données.nombre_codes_classification, max_codes_classification);
    for (int i = 1; i <= nombre; ++i) {
        const int e = données.codes_classification[static_cast<std::size_t>(i)];
        // Section 3 takes codes 31 to 39, and code 34 gives digit 4; a section of 0 or below has
        // already returned an empty list.
        if (e > section * 10 && e < (section + 1) * 10 && e <= max_noms_rubriques)
            l.push_back({données.noms_rubriques[static_cast<std::size_t>(e)], e - section * 10});
    }
    return l;
}

int numéro_lu(const QString& texte)
{
    const double v = Val(texte);
    // A fraction such as 12.5, a non-finite value or a value beyond int gives 0, the same as no
    // number.
    if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

std::optional<double> date_saisie(const QString& jour, const QString& mois, const QString& an)
{
    const std::optional<int> j = entier_saisi(jour), m = entier_saisi(mois), a = entier_saisi(an);
    // The year runs from 1999 to next year and the month from 1 to 12.
    if (!j || !m || !a || *a < 1999 || *a > aujourdhui().year() + 1 || *m < 1 || *m > 12)
        return std::nullopt;
    // Day 1 is valid in any month, so the month length can be asked before the typed day is known
    // to exist: 29/2/2023 fails, since that month has 28 days.
    const QDate d(*a, *m, 1);
    if (*j < 1 || *j > d.daysInMonth())
        return std::nullopt;
    return date_depuis(QDate(*a, *m, *j));
}

bool dt(const QString& jour, const QString& mois, const QString& an)
{
    if (date_saisie(jour, mois, an))
        return true;
    // The message repeats the three fields exactly as typed, joined by slashes.
    MsgBox(QStringLiteral("Le ") + jour + QLatin1Char('/') + mois + QLatin1Char('/') + an +
               QStringLiteral(" n'est pas une date correcte ou dans les limites des dates possibles"),
           style_boîte::exclamation);
    return false;
}

std::optional<ligne_catalogue> cherche_ligne_catalogue(const QString& texte, const QString& sinon)
{
    const double v = Val(texte);
    int n = 0;
    // A value that is not finite or lies outside the int16 range is looked up as 0.
    if (std::isfinite(v) && v >= std::numeric_limits<int16>::min() && v <= std::numeric_limits<int16>::max())
        n = CInt(v);
    // The number the catalogue prints, not a place in the list: after a purge
    // or an archive the list is shorter than the slots it names.
    const int s = proposition_numérotée(n);
    // sinon, when given, follows the message on a new line.
    if (s == 0) {
        MsgBox(QStringLiteral("Le code tapé ne correspond pas à une ligne du catalogue") +
                   (sinon.isEmpty() ? QString() : QStringLiteral("\r\n") + sinon),
               style_boîte::information);
        return std::nullopt;
    }
    const proposition& p = données.table_propositions[static_cast<std::size_t>(s)];
    // A request is still returned after the warning; offre is true only for type 1.
    if (p.type == 2)
        MsgBox(QStringLiteral("Attention, le n°tapé correspond à une demande. Le compte à créditer ne peut pas être "
                              "trouvé automatiquement."),
               style_boîte::exclamation);
    ligne_catalogue l;
    l.désignation = p.désignation;
    l.code_rubrique = p.code_rubrique;
    l.pour_enfants = !p.kid.isEmpty();
    // A genre outside noms_genres becomes -1, so any other value can index noms_genres.
    l.genre = p.genre >= 0 && p.genre < static_cast<int>(données.noms_genres.size()) ? p.genre : -1;
    l.offre = p.type == 1;
    l.membre = p.num_adh;
    return l;
}

std::optional<chiffres_code> chiffres_du_code(const QString& code)
{
    // At least three characters are needed: "123" gives sub-section 2 and last digit 3, "12" gives
    // nothing.
    if (code.size() <= 2)
        return std::nullopt;
    const QChar dizaine = code[code.size() - 2], unité = code[code.size() - 1];
    if (!dizaine.isDigit() || !unité.isDigit())
        return std::nullopt;
    return chiffres_code{dizaine.digitValue(), unité.digitValue()};
}

bool range_paramètres_prélèvement(const champs_prélèvement& champs, int compte)
{
    const std::optional<barème_prélèvement> b = lit_barème(champs);
    if (!b)
        return false;
    // Nothing is written until lit_barème has accepted every field, so a refused field leaves the
    // previous settings whole.
    données.taux_prélèvement = b->taux;
    données.solde_mini_prélèvement = b->solde_mini;
    données.montant_mini_prélèvement = b->montant_mini;
    données.montant_maxi_prélèvement = b->montant_maxi;
    données.compte_prélèvement = position_prélèvement(données, compte);
    return true;
}
