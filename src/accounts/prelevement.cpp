/*
 * Computes the association's levy on an exchange and reads levy settings and amounts as typed.
 * lit_barème reads each field through lit_montant_saisi; at the first field refused it shows
 * montant_saisi_refusé's message and stops.
 */
#include "accounts/prelevement.h"

#include "data/dialogues.h"

#include <algorithm>

barème_prélèvement barème_des_paramètres(const données_sel& d)
{
    // Any nonzero value of the stored flag turns the levy off.
    return {d.taux_prélèvement, d.solde_mini_prélèvement, d.montant_mini_prélèvement, d.montant_maxi_prélèvement,
            d.sans_prélèvement != 0};
}

monnaie calcule_prélèvement(const barème_prélèvement& b, monnaie solde_offreur, monnaie montant)
{
    // The tests are strict: a balance equal to the threshold, or an amount equal to the minimum,
    // gives no levy.
    if (b.sans_prélèvement || solde_offreur <= b.solde_mini || b.montant_mini >= montant)
        return {};
    const monnaie base = std::min(montant, b.montant_maxi);
    // Example: rate 5, maximum 200, amount 350 gives base 200 and a levy of 10. An amount of 130
    // gives 6.5, rounded down to 6.
    const monnaie prélèvement = base.pourcentage(b.taux, règle_arrondi::unité_inférieure);
    // A result at or below zero, as from a negative rate, gives zero.
    return prélèvement > monnaie{} ? prélèvement : monnaie{};
}

std::optional<monnaie> lit_montant_saisi(const QString& texte, monnaie vide_vaut)
{
    // A blank text is not parsed at all.
    if (texte.trimmed().isEmpty())
        return vide_vaut;
    monnaie m;
    int décimales = 0;
    // Rounded silently, a fifth significant decimal would post another amount
    // than the one typed; zeros after the last one change nothing.
    if (!lit_montant(texte, m, &décimales) || décimales > 4)
        return std::nullopt;
    return m;
}

QString montant_saisi_refusé(const QString& nom, const QString& texte)
{
    monnaie m;
    int décimales = 0;
    // When the text parses but carries more than four decimals, the message names that cause;
    // every other refusal is reported as not a number.
    if (lit_montant(texte, m, &décimales) && décimales > 4)
        return QStringLiteral("%1 « %2 » a plus de quatre décimales : Trovane n'en garde que quatre. "
                              "Tapez-le avec quatre décimales au plus.")
            .arg(nom, texte);
    return QStringLiteral("%1 « %2 » n'est pas un nombre.").arg(nom, texte);
}

std::optional<barème_prélèvement> lit_barème(const champs_prélèvement& c)
{
    barème_prélèvement b;
    b.sans_prélèvement = c.sans_prélèvement;
    // Binds each typed text to the barème member it fills and to the name used in its message, so
    // a single loop reads all four in order.
    const struct {
        const QString& texte;
        monnaie& valeur;
        const char* nom;
    } champs[] = {{c.taux, b.taux, "Le pourcentage à prélever"},
                  {c.solde_mini, b.solde_mini, "Le seuil de solde du prélèvement"},
                  {c.montant_mini, b.montant_mini, "Le montant minimum du prélèvement"},
                  {c.montant_maxi, b.montant_maxi, "Le montant maximum du prélèvement"}};
    for (const auto& champ : champs) {
        // An empty field reads as 0 through the default vide_vaut.
        const std::optional<monnaie> m = lit_montant_saisi(champ.texte);
        if (!m) {
            MsgBox(montant_saisi_refusé(QString::fromUtf8(champ.nom), champ.texte), style_boîte::exclamation);
            // The fields already read are dropped together with b.
            return std::nullopt;
        }
        champ.valeur = *m;
    }
    return b;
}
