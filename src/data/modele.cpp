/*
 * Holds the program's global state: the open data, the open-file record (whose file name and
 * unsaved flag are also reachable through two reference aliases), and session flags for the
 * current member, account and display. Write permission is derived: fixe_droits_d_écriture stores
 * the folder's state, then fixe_fichier_tenu recomputes from it and the file's holder whether
 * saving is barred and whether the folder is in use. The account receiving prélèvements is stored
 * as a position among named association accounts. compte_du_prélèvement and position_prélèvement
 * convert between that position and an account number, and nomme_comptes_asso keeps the same
 * account chosen across a renaming. initialise_paramètres fills default catalogue, category,
 * account and prélèvement settings, and also resets some display globals.
 */
#include "data/modele.h"

données_sel données;

données_ouvertes ouvertes;
// These two are references bound to fields of ouvertes, so writing either one changes ouvertes
// itself.
QString& fichier_courant = ouvertes.fichier;
bool& tables_changées_non_enregistrées = ouvertes.modifiées;
int16 adhérent_courant = 0;
int16 compte_courant = 0;
QString appelant_filtre;
bool arrêt_demandé = false;
QString fichier_à_extraire;
bool poste_compta = false;
QString langue_aide;
bool grille_masquée = false;
bool sans_image_accueil = false;
bool sans_enregistrement = false;
bool dossier_occupé = false;
bool lecture_seule_annoncée = false;
float hauteur_ligne_vide = 0;
float hauteur_images = 0;
int16 nombre_lignes_vides = 0;

// The current holder is reapplied so that both derived flags are recomputed against the new folder
// state.
void fixe_droits_d_écriture(bool dossier_sans_écriture, bool dossier_tenu)
{
    ouvertes.dossier_sans_écriture = dossier_sans_écriture;
    ouvertes.dossier_tenu = dossier_tenu;
    fixe_fichier_tenu(ouvertes.tenu_par);
}

// Saving is barred when the folder cannot be written or someone holds the file; the folder counts
// as in use when it is held or the file is.
void fixe_fichier_tenu(const QString& tenu_par)
{
    const bool avant = sans_enregistrement;
    ouvertes.tenu_par = tenu_par;
    sans_enregistrement = ouvertes.dossier_sans_écriture || !tenu_par.isEmpty();
    dossier_occupé = ouvertes.dossier_tenu || !tenu_par.isEmpty();
    // Writing again: the next refusal is told again.
    if (avant && !sans_enregistrement)
        lecture_seule_annoncée = false;
}

std::function<void()> avis_fichier_chargé;
std::function<void()> avis_fusion_terminée;

// Any number outside the association range gives nullptr, so callers must check before
// dereferencing.
compte_asso* données_sel::compte_association(int numéro)
{
    if (numéro < premier_compte_asso || numéro >= premier_compte_asso + nombre_comptes_asso)
        return nullptr;
    return &comptes_asso[numéro - premier_compte_asso];
}

bool compte_asso_nommé(const données_sel& d, int numéro)
{
    const int k = numéro - premier_compte_asso;
    // A name made only of spaces counts as no name.
    return k >= 0 && k < nombre_comptes_asso && !d.comptes_asso[static_cast<std::size_t>(k)].nom.trimmed().isEmpty();
}

// The position counts named accounts only. With the first and third accounts named and the second
// blank, position 1 skips the blank one and returns the third account's number. The result is 0
// when the position is past the last named account or is negative, since a negative position never
// reaches 0 by decrementing.
int compte_du_prélèvement(const données_sel& d)
{
    int position = d.compte_prélèvement;
    for (int compte = premier_compte_asso; compte < premier_compte_asso + nombre_comptes_asso; ++compte)
        if (compte_asso_nommé(d, compte) && position-- == 0)
            return compte;
    return 0;
}

// Inverse of compte_du_prélèvement: the count of named accounts below this number, or -1 when this
// account itself has no name.
int16 position_prélèvement(const données_sel& d, int compte)
{
    if (!compte_asso_nommé(d, compte))
        return -1;
    int16 position = 0;
    for (int avant = premier_compte_asso; avant < compte; ++avant)
        position += compte_asso_nommé(d, avant) ? 1 : 0;
    return position;
}

QString nomme_comptes_asso(données_sel& d, const std::array<QString, nombre_comptes_asso>& noms)
{
    // The chosen account is found under the old names before they are overwritten. Its position
    // can shift with the new names: naming a blank account below it moves it from position 0 to 1.
    const int compte = compte_du_prélèvement(d);
    const QString ancien_nom = compte ? d.compte_association(compte)->nom : QString();
    for (std::size_t k = 0; k < nombre_comptes_asso; ++k)
        d.comptes_asso[k].nom = noms[k];
    // No account stays none, whatever positions the new list has.
    d.compte_prélèvement = position_prélèvement(d, compte);
    // A message is returned only when an account was chosen and then lost its name.
    if (!compte || d.compte_prélèvement >= 0)
        return {};
    return QStringLiteral("Le compte « %1 » (n° %2) qui recevait les prélèvements n'a plus de nom : aucun compte "
                          "n'est choisi pour les prélèvements.")
        .arg(ancien_nom.trimmed())
        .arg(compte);
}

void initialise_paramètres(données_sel& d)
{
    // Both entries of each two-entry setting get the same value here; the settings set after the
    // loop differ between their entries.
    for (int k = 0; k <= 1; ++k) {
        d.police_offres[k] = d.police_demandes[k] = d.police_sous_rubriques[k] = d.police_rubriques[k] =
            d.police_sommaire[k] = QStringLiteral("Arial");
        d.taille_offres[k] = d.taille_demandes[k] = 10;
        d.taille_sous_rubriques[k] = 14;
        d.taille_rubriques[k] = 16;
        d.taille_sommaire[k] = 0;  // none chosen: the title page takes the size that holds its contents
        d.italique_offres[k] = d.gras_offres[k] = d.gras_demandes[k] = false;
        d.italique_demandes[k] = true;
        d.italique_sous_rubriques[k] = d.gras_sous_rubriques[k] = true;
        d.italique_rubriques[k] = false;
        d.gras_rubriques[k] = true;
        d.gras_sommaire[k] = true;
        d.italique_sommaire[k] = false;
        d.cat_qui[k] = 0;
        d.cat_rubriques_images[k] = 1;
        d.cat_sommaire[k] = 1;
        d.cat_liste_adhérents[k] = 0;
        d.cat_code[k] = 0;
        d.cat_sous_rubriques[k] = 1;
        d.cat_format[k] = 1;
        d.cat_numéro[k] = 1;
        // The catalogue date is the day the defaults are applied.
        d.cat_date[k] = date_courte(date_depuis(aujourdhui()));
    }
    d.cat_nouveaux_adhérents = {1, 0};
    d.symbole_enfant = QStringLiteral("J");
    d.symbole_adulte = QStringLiteral("$");
    d.catégories_public = {variante::de_texte(QStringLiteral("Enfant")), variante::de_texte(QStringLiteral("Adulte")),
                           variante::de_texte(QStringLiteral("Sel"))};
    d.symboles_catégories[0] = variante::de_nombre(74);
    d.symboles_catégories[1] = variante::de_nombre(36);
    d.noms_genres = {QStringLiteral("produit"), QStringLiteral("service"), QStringLiteral("savoir"), QString(),
                     QString()};
    d.symboles_genres = {QStringLiteral("108"), QStringLiteral("118"), QStringLiteral("110"), QStringLiteral("119"),
                         QStringLiteral("182")};
    // These globals sit outside d, so they are reset whichever data set is passed.
    hauteur_ligne_vide = 300;
    hauteur_images = 1750;
    d.cat_écrire_offre = {0, 1};
    d.cat_num_adh = {1, 1};
    // Each list gets "aucun(e)" at index 0 and "critère" followed by index+1 at indices 1 to 9, so
    // index 1 reads "critère2" and index 9 reads "critère10".
    for (auto* valeurs : {&d.valeurs_critère0, &d.valeurs_critère1, &d.valeurs_critère2}) {
        (*valeurs)[0] = QStringLiteral("aucun(e)");
        for (int i = 1; i <= 9; ++i)
            (*valeurs)[i] = QStringLiteral("critère") + QString::number(i + 1);
    }
    d.titre_critère1 = d.titre_critère2 = QStringLiteral("Critères1 utilisateurs");
    d.titre_critère0 = QStringLiteral("Critères0 util");
    d.valeurs_qualité = {QStringLiteral("membre du bureau"), QStringLiteral("membre du C.A"), QStringLiteral("membre "),
                         QStringLiteral("membre bienfaiteur "), QStringLiteral("membre honoraire"),
                         QStringLiteral("autre "), QStringLiteral("autre "), QStringLiteral("autre "),
                         QStringLiteral("autre "), QStringLiteral("autre ")};
    // Every account gets a non-blank name, so all of them count as named, and the prélèvement
    // position 0 set below selects the first account.
    for (int k = 0; k < nombre_comptes_asso; ++k)
        d.comptes_asso[k].nom = QStringLiteral("_compte asso") + QString::number(k + 1);
    d.nom_monnaie = QStringLiteral("grains");
    d.abréviation_monnaie = QStringLiteral("grs");
    d.utilise_monnaie_locale = 1;
    d.taux_prélèvement = monnaie::depuis_brut(5000);
    d.compte_prélèvement = 0;
    d.solde_mini_prélèvement = monnaie::unités(0);
    d.montant_mini_prélèvement = monnaie::unités(50);
    d.montant_maxi_prélèvement = monnaie::unités(1000);
    langue_aide = QStringLiteral("français");
    grille_masquée = true;
    sans_image_accueil = false;
    d.cat_niveau_rubrique = {0, 1};
}

// Applies the defaults to the global données.
void initialise_paramètres() { initialise_paramètres(données); }
