#include "catalogue/colonnes.h"

#include "catalogue/grille_catalogue.h"
#include "catalogue/mesures.h"
#include "catalogue/polices.h"
#include "data/dialogues.h"
#include "data/modele.h"
#include "ui_common/listes_longues.h"
#include "ui_common/outils.h"

#include <algorithm>

marges_colonnes marges_des_colonnes(const surface_page& imprimante, int format)
{
    // What the printer cannot reach at either side of the sheet, plus a
    // little room for the legend's frame drawn 80 twips left of the numbers.
    constexpr float garde = 80;
    const QRectF zone = imprimante.zone_imprimable();
    const auto gauche = static_cast<float>(zone.left()) + garde;
    const auto droite = static_cast<float>(imprimante.Width() - zone.right()) + garde;
    // The left page starts at the sheet's left edge; the right page of a
    // half-A4 sheet ends at its right edge, where the second telephone of the
    // member list ends 900 twips inside (1000 on an A4 page).
    const float gauche_prévue = format == 0 ? 1200 : 500;
    const float fin_prévue = format == 0 ? 1000 : 900;
    return {std::max(gauche_prévue, gauche), std::max(0.0f, droite - fin_prévue)};
}

void calcule_colonnes_catalogue(surface_page& imprimante)
{
    données_sel& d = données;
    const int k = indice_catalogue();
    const QString échantillon = QStringLiteral("abcdefghijklmno");
    // A font this machine lacks is drawn in a stand-in: the volunteer is told
    // once, and the columns are measured in what will be printed.
    bool absente_dite = false;
    const auto choisit = [&](style_catalogue style) {
        const police_page police = police_catalogue(style, k);
        if (!absente_dite && !police_remplaçante(police.nom).isEmpty()) {
            absente_dite = true;
            MsgBox(QStringLiteral("Trovane ne trouve pas une des polices choisies sur votre machine. Le résultats ne "
                                  "sera pas celui attendu."),
                   style_boîte::critique);
        }
        imprimante.setPolice(police);
    };

    choisit(style_catalogue::demandes);
    const double largeur_demandes = imprimante.TextWidth(échantillon);
    choisit(style_catalogue::offres);
    const double largeur_offres = imprimante.TextWidth(échantillon);
    if (largeur_demandes - largeur_offres > 200)
        MsgBox(QStringLiteral("La police et la taille que vous avez choisies pour vos offres tiennent moins de place "
                              "que celles choisies pour vos demandes.\r\n"
                              "Si la différence est trop grande, cela risque de provoquer les alignements bizarres "
                              "dans la mise en page du catalogue."),
               style_boîte::information);

    // Every member counts, deleted and eliminated ones too.
    std::vector<QString> identifiants;
    pour_chaque_adhérent(d, [&](int, const adhérent& a) { identifiants.push_back(a.identifiant.trimmed()); });
    const float plus_large = static_cast<float>(largeur_la_plus_grande(
        static_cast<int>(identifiants.size()), [&](int i) { return identifiants[static_cast<std::size_t>(i)]; },
        [&](QChar c) { return imprimante.TextWidth(QString(c)); },
        [&](int i) { return imprimante.TextWidth(identifiants[static_cast<std::size_t>(i)]); }));
    largeur_identifiant = plus_large + static_cast<float>(imprimante.TextWidth(QStringLiteral("WW")));

    const int format = d.cat_format[static_cast<std::size_t>(k)];
    if (format != 0 && format != 1)
        return;
    const marges_colonnes m = marges_des_colonnes(imprimante, format);
    const auto page = static_cast<float>(format == 0 ? imprimante.Width() : imprimante.Width() / 2);
    d.x_numéro = m.gauche;
    const int code = d.cat_code[static_cast<std::size_t>(k)];
    if (code == 0 || code == 1)
        d.x_symbole = d.x_numéro + static_cast<float>(imprimante.TextWidth(QStringLiteral("99999")));
    else if (code == 3)
        d.x_symbole = d.x_numéro + static_cast<float>(imprimante.TextWidth(QStringLiteral("999999")));
    else
        d.x_symbole = d.x_numéro;
    d.x_texte = d.x_symbole + static_cast<float>(imprimante.TextWidth(QStringLiteral("WW")));
    d.x_identifiant = page - 1000 - m.retrait_droit - largeur_identifiant;
    largeur_texte = d.x_identifiant - d.x_texte - 100;
    x_liste_adh1 = d.x_symbole;
    x_liste_adh2 = d.x_numéro;

    choisit(style_catalogue::sommaire);
    const auto t = static_cast<float>(imprimante.TextWidth(QStringLiteral("00.00.00.00.000")));
    if (format == 0) {
        x_liste_adh3 = page - 2000 - m.retrait_droit - 2 * t;
        x_liste_adh4 = page - 1000 - m.retrait_droit - t;
    } else {
        x_liste_adh3 = page - 1800 - m.retrait_droit - 2 * t;
        x_liste_adh4 = page - 900 - m.retrait_droit - t;
    }

    // Margins so wide that the descriptions have less room than a few words:
    // the volunteer hears it now, before anything is printed.
    choisit(style_catalogue::offres);
    if (largeur_texte < imprimante.TextWidth(échantillon))
        MsgBox(QStringLiteral("Les marges de l'imprimante laissent trop peu de place aux désignations du catalogue : "
                              "elles seront coupées en lignes très courtes. Choisissez une autre imprimante, ou des "
                              "polices plus petites pour les offres, les demandes et le sommaire."),
               style_boîte::exclamation);
}
