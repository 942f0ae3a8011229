#include "accounts/prelevement.h"

#include "data/dialogues.h"

#include <algorithm>

barème_prélèvement barème_des_paramètres(const données_sel& d)
{
    return {d.taux_prélèvement, d.solde_mini_prélèvement, d.montant_mini_prélèvement, d.montant_maxi_prélèvement,
            d.sans_prélèvement != 0};
}

monnaie calcule_prélèvement(const barème_prélèvement& b, monnaie solde_offreur, monnaie montant)
{
    if (b.sans_prélèvement || solde_offreur <= b.solde_mini || b.montant_mini >= montant)
        return {};
    const monnaie base = std::min(montant, b.montant_maxi);
    const monnaie prélèvement = base.pourcentage(b.taux, règle_arrondi::unité_inférieure);
    return prélèvement > monnaie{} ? prélèvement : monnaie{};
}

std::optional<monnaie> lit_montant_saisi(const QString& texte, monnaie vide_vaut)
{
    if (texte.trimmed().isEmpty())
        return vide_vaut;
    monnaie m;
    if (!lit_montant(texte, m))
        return std::nullopt;
    return m;
}

std::optional<barème_prélèvement> lit_barème(const champs_prélèvement& c)
{
    barème_prélèvement b;
    b.sans_prélèvement = c.sans_prélèvement;
    const struct {
        const QString& texte;
        monnaie& valeur;
        const char* nom;
    } champs[] = {{c.taux, b.taux, "Le pourcentage à prélever"},
                  {c.solde_mini, b.solde_mini, "Le seuil de solde du prélèvement"},
                  {c.montant_mini, b.montant_mini, "Le montant minimum du prélèvement"},
                  {c.montant_maxi, b.montant_maxi, "Le montant maximum du prélèvement"}};
    for (const auto& champ : champs) {
        const std::optional<monnaie> m = lit_montant_saisi(champ.texte);
        if (!m) {
            MsgBox(QString::fromUtf8(champ.nom) + QStringLiteral(" « ") + champ.texte +
                       QStringLiteral(" » n'est pas un nombre."),
                   style_boîte::exclamation);
            return std::nullopt;
        }
        champ.valeur = *m;
    }
    return b;
}
