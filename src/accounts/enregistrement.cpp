/*
 * Checks a typed exchange between two accounts and turns it into ledger lines. prépare_échange is
 * the one path every public entry point takes. It checks the accounts, then the amount, the
 * description and the catalogue fields, then works out the levy, and builds the lines.
 * valide_échange keeps only the levy, enregistre_échange posts the lines, and lignes_échange hands
 * them back. Each check that fails shows its own message box before returning empty, so a caller
 * only has to test the optional.
 */
#include "accounts/enregistrement.h"

#include "accounts/saisie_compta.h"
#include "data/cp1252.h"
#include "data/dialogues.h"

#include <limits>

namespace {

// Every refusal in this file goes through here, and the caller then returns an empty result; the
// icon is the exclamation unless one is given.
void refuse(const QString& texte, int icône = style_boîte::exclamation) { MsgBox(texte, icône); }

// A typed whole number of the 16-bit range; empty gives 0.
std::optional<int16> lit_entier_saisi(const QString& texte)
{
    // The text is read as an amount, whose raw value is taken here as a whole number times 10000.
    // A raw value that is not a multiple of 10000 (a fraction) gives no number, and neither does
    // unreadable text.
    const std::optional<monnaie> m = lit_montant_saisi(texte);
    if (!m || m->brut % 10000 != 0)
        return std::nullopt;
    const std::int64_t n = m->brut / 10000;
    // Range of int16, -32768 to 32767: "40000" gives a raw value of 400000000, then 40000 after
    // the division, and is refused.
    if (n < std::numeric_limits<int16>::min() || n > std::numeric_limits<int16>::max())
        return std::nullopt;
    return static_cast<int16>(n);
}

// The result of a successful preparation: the two or four lines to post, and the levy as figured
// (zero when there is none), kept for valide_échange to return.
struct échange_préparé {
    std::vector<mouvement_à_poster> lignes;
    monnaie prélèvement;
};

// Shared reading of the exchange amount: unreadable text is refused with its own message, but the
// sign is not checked here.
std::optional<monnaie> lit_montant_échange(const QString& texte)
{
    const std::optional<monnaie> m = lit_montant_saisi(texte);
    if (!m)
        refuse(montant_saisi_refusé(QStringLiteral("Le montant"), texte));
    return m;
}

// Declared ahead because the public functions below call it; its body is in the second unnamed
// namespace further down.
std::optional<échange_préparé> prépare_échange(const saisie_échange& s);

}  // namespace

// The amount the user typed, with negatives refused; zero still passes here and is refused only by
// montant_à_poster.
std::optional<monnaie> montant_saisi(const QString& texte)
{
    const std::optional<monnaie> m = lit_montant_échange(texte);
    if (m && m->brut < 0) {
        refuse(QStringLiteral("Le montant de l'opération ne peut pas être négatif."));
        return std::nullopt;
    }
    return m;
}

// The levy the entry would carry. The amount is read first, so a bad amount is refused even when
// no levy applies. The levy is zero when "no levy" is ticked or the credited account is an
// association account (numbered from premier_compte_asso up). Otherwise it is figured from the
// typed scale, the credited account's balance and the amount.
std::optional<monnaie> prélèvement_saisie(const saisie_échange& s)
{
    const std::optional<monnaie> montant = lit_montant_échange(s.montant);
    if (!montant)
        return std::nullopt;
    if (s.prélèvement.sans_prélèvement || s.crédité >= premier_compte_asso)
        return monnaie{};
    // An unreadable levy scale makes the whole result empty, so no levy is invented from bad
    // settings.
    const std::optional<barème_prélèvement> b = lit_barème(s.prélèvement);
    if (!b)
        return std::nullopt;
    return calcule_prélèvement(*b, solde_compte(s.crédité), *montant);
}

// Runs the full preparation without posting anything and returns its levy, so the window can show
// the levy that will be recorded.
std::optional<monnaie> valide_échange(const saisie_échange& s)
{
    const std::optional<échange_préparé> p = prépare_échange(s);
    if (!p)
        return std::nullopt;
    return p->prélèvement;
}

// The entry is prepared again from scratch here, so every check runs once more at recording time.
// False when any check refuses or when posting the lines fails.
bool enregistre_échange(const saisie_échange& s, const std::vector<grille*>& grilles)
{
    const std::optional<échange_préparé> p = prépare_échange(s);
    return p && poste_lignes(p->lignes, grilles);
}

std::optional<std::vector<mouvement_à_poster>> lignes_échange(const saisie_échange& s)
{
    std::optional<échange_préparé> p = prépare_échange(s);
    if (!p)
        return std::nullopt;
    // p is not const so the lines can be moved out of it rather than copied.
    return std::move(p->lignes);
}

// Adds the refusal of zero to montant_saisi: an empty field reads as 0 and gets the "not
// indicated" message.
std::optional<monnaie> montant_à_poster(const QString& texte)
{
    const std::optional<monnaie> montant = montant_saisi(texte);
    if (montant && montant->brut == 0) {
        refuse(QStringLiteral("Vous n'avez pas indiqué le montant de l'opération"));
        return std::nullopt;
    }
    return montant;
}

// Builds the fields shared by both lines of the exchange. The description must fit Windows-1252,
// the genre is kept only when it is a known index, and the catalogue and rubric codes must be
// 16-bit whole numbers, an empty field giving 0.
std::optional<champs_ligne> champs_saisis(const saisie_échange& s)
{
    // The description goes into the data file, written in Windows-1252.
    QString hors_jeu;
    // A negative result means the character has no Windows-1252 byte. Each such character is
    // listed once: "€€ø" cannot give a repeated "€".
    for (const QChar c : s.description)
        if (octet_cp1252(c) < 0 && !hors_jeu.contains(c))
            hors_jeu += c;
    if (!hors_jeu.isEmpty()) {
        refuse(QStringLiteral("La description contient des caractères que le fichier de données ne peut pas "
                              "enregistrer : %1")
                   .arg(hors_jeu));
        return std::nullopt;
    }

    champs_ligne champs;
    champs.date_opération = s.date_opération;
    champs.description = s.description;
    // The index comes from the genre list, -1 when nothing is chosen; anything outside noms_genres
    // is stored as -1.
    const bool genre_connu = s.genre >= 0 && s.genre < static_cast<int>(données.noms_genres.size());
    champs.genre = static_cast<int16>(genre_connu ? s.genre : -1);
    champs.catégorie = s.catégorie;
    const std::optional<int16> ligne_cat = lit_entier_saisi(s.ligne_cat);
    if (!ligne_cat) {
        refuse(QStringLiteral("Le code catalogue « %1 » n'est pas un nombre entier.").arg(s.ligne_cat));
        return std::nullopt;
    }
    champs.ligne_cat = *ligne_cat;
    const std::optional<int16> code = lit_entier_saisi(s.code_rubrique);
    if (!code) {
        refuse(QStringLiteral("Le code rubrique « %1 » n'est pas un nombre entier.").arg(s.code_rubrique));
        return std::nullopt;
    }
    champs.code_rub = *code;
    return champs;
}

namespace {

// The order of the checks decides which message the user sees first. The two accounts must exist,
// still be in the register and differ from each other. Only then are the amount and the fields
// read, and last the levy and the room left in the ledger.
std::optional<échange_préparé> prépare_échange(const saisie_échange& s)
{
    for (const int compte : {s.débité, s.crédité})
        if (!compte_utilisable(compte)) {
            refuse_compte_inexistant(compte);
            return std::nullopt;
        }
    // A member deleted in the register since the window listed him is no
    // longer paid nor charged.
    if (!comptes_au_registre({s.débité, s.crédité}))
        return std::nullopt;
    // Compared only after both accounts are known to exist, so a missing account gets its own
    // message rather than this one.
    if (s.débité == s.crédité) {
        refuse(QStringLiteral("Il est impossible d'effectuer une opération d'un compte sur lui-même"),
               style_boîte::information);
        return std::nullopt;
    }

    const std::optional<monnaie> montant = montant_à_poster(s.montant);
    if (!montant)
        return std::nullopt;
    const std::optional<champs_ligne> champs = champs_saisis(s);
    if (!champs)
        return std::nullopt;

    // The levy figured at validation is reused, so what is recorded is what was shown. It is
    // figured anew only when there is none.
    std::optional<monnaie> prélèvement = s.prélèvement_validé;
    if (s.crédité >= premier_compte_asso)
        prélèvement = monnaie{};  // an association account pays no levy
    else if (!prélèvement)
        prélèvement = prélèvement_saisie(s);
    if (!prélèvement)
        return std::nullopt;
    const int compte_prélèvement = s.prélèvement.compte;
    // A positive levy needs a receiving account that is an association account and usable. A zero
    // levy needs neither, and the account is then ignored.
    if (prélèvement->brut > 0 &&
        (compte_prélèvement < premier_compte_asso || !compte_utilisable(compte_prélèvement))) {
        refuse(QStringLiteral("Choisissez le compte de l'association qui reçoit le prélèvement."));
        return std::nullopt;
    }

    // The levy lines carry their own description and no catalogue data.
    champs_ligne champs_prélèvement;
    champs_prélèvement.date_opération = s.date_opération;
    // For a rate "5" and the description "Cours", the levy lines read "~ 5% sur Cours".
    champs_prélèvement.description =
        QStringLiteral("~ ") + s.prélèvement.taux + QStringLiteral("% sur ") + s.description;

    // Each movement is written twice, once per side. The debit line sits on the paying account,
    // with the credited one as counterpart, and the credit line goes the other way round. A
    // positive levy moves from the credited account to the association account in the same way, so
    // there are 2 or 4 lines.
    std::vector<mouvement_à_poster> lignes = {{sens_débit, s.débité, s.crédité, *montant, *champs},
                                              {sens_crédit, s.crédité, s.débité, *montant, *champs}};
    if (prélèvement->brut > 0) {
        lignes.push_back({sens_débit, s.crédité, compte_prélèvement, *prélèvement, champs_prélèvement});
        lignes.push_back({sens_crédit, compte_prélèvement, s.crédité, *prélèvement, champs_prélèvement});
    }
    // Told as the entry is validated, not only when it is recorded.
    if (!place_pour_lignes(static_cast<int>(lignes.size())))
        return std::nullopt;
    // The levy returned is the one the lines carry, zero when no levy lines were added.
    return échange_préparé{std::move(lignes), *prélèvement};
}

}  // namespace
