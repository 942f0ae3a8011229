/*
 * Builds a member's label, mailing or card text from the member table, with lines joined by CR LF.
 * Also splits a card's text into its title line and the rest, and scales a photo's height to a
 * given width.
 */
#include "printing/texte_etiquette.h"

#include "data/modele.h"
#include "printing/feuille_etiquettes.h"

namespace {

const QString saut = QStringLiteral("\r\n");

}  // namespace

QString préfixe_civilité(int civilité)
{
    switch (civilité) {
    case 1: return QStringLiteral("Mme ");
    case 2: return QStringLiteral("Mlle ");
    case 3: return QStringLiteral("Mr ");
    case 4: return QStringLiteral("Mme & Mr ");
    case 5: return QStringLiteral("Ass. ");
    default: return {};
    }
}

QString compose_texte(int numéro, const QString& type_sortie)
{
    if (numéro < 0 || numéro > max_adhérents)
        return {};
    const adhérent& a = données.table_adhérents[static_cast<std::size_t>(numéro)];
    // Name, street, an empty line, then postcode and town two spaces apart, each field trimmed.
    const QString adresse =
        a.nom_adresse.trimmed() + saut + a.rue.trimmed() + saut + saut + a.cp.trimmed() + QStringLiteral("  ") +
        a.ville.trimmed();
    const QString n = QString::number(numéro);
    // Labels and mailings open with an empty line; the civility prefix runs into the name line.
    if (type_sortie == sorties::étiquette || type_sortie == sorties::publipostage)
        return saut + préfixe_civilité(a.civilité) + adresse;
    // On cards a line holding a lone "." stands between the title and the
    // address.
    const QString point = saut + saut + QStringLiteral(".") + saut;
    if (type_sortie == sorties::carte_adh)
        return QStringLiteral("Carte d'Adhérent n° ") + n + point + adresse;
    if (type_sortie == sorties::carte_id)
        return n + QStringLiteral(" - ") + a.identifiant.trimmed() + point + adresse + saut + a.tel1.trimmed() +
               QStringLiteral("  ") + a.tel2.trimmed();
    return {};
}

titre_et_reste sépare_titre(const QString& contenu)
{
    const qsizetype fin = contenu.indexOf(saut);
    if (fin < 0)
        return {contenu, {}};
    // The rest keeps its leading line break, so the address starts below the title.
    return {contenu.left(fin), contenu.mid(fin)};
}

double hauteur_photo(double largeur, QSize image)
{
    // An empty size gives 0 rather than dividing by zero; width 1000 on a 300×400 image gives
    // 1333.3.
    if (image.width() <= 0 || image.height() <= 0)
        return 0;
    return largeur * image.height() / image.width();
}
