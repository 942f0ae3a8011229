#include "data/fusion.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/soldes.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace {

// What became of the other file's records that could not keep their number
// or slot: another free one, or none (the table is full).
struct places_changées {
    std::vector<std::pair<int, int>> déplacés;  // the other file's number, then the new one
    std::vector<int> non_repris;                // the other file's numbers left out
};

// The merged list: the other file's list, then what only the open file
// listed, in its order. A record the open file does not list is taken
// whatever its date; a listed one only when the other's is more recent.
// When the two records of one number are not the same (même), both are
// kept: the open one where it is, the other one in the smallest number
// that neither list uses.
template <typename Record, typename Date, typename Même>
places_changées fusionne_liste(std::vector<Record>& ouvert, int16& nombre_ouvert, const std::vector<Record>& autre,
                               int16 nombre_autre, int max, Date date, Même même)
{
    places_changées changées;
    std::vector<bool> dans_ouvert(max + 1, false), dans_autre(max + 1, false), vu(max + 1, false);
    std::vector<int16> liste_ouverte;
    for (int i = 1; i <= nombre_ouvert; ++i) {
        const int n = ouvert[i].ordre;
        liste_ouverte.push_back(static_cast<int16>(n));
        if (n >= 0 && n <= max)
            dans_ouvert[n] = true;
    }
    for (int i = 1; i <= nombre_autre; ++i)
        if (const int n = autre[i].ordre; n >= 0 && n <= max)
            dans_autre[n] = true;
    int libre = 1;
    auto place_libre = [&]() {
        while (libre <= max && (dans_ouvert[libre] || dans_autre[libre]))
            ++libre;
        return libre <= max ? libre++ : 0;
    };
    auto prend = [&](int cible, int n) {
        const int16 place = ouvert[cible].ordre;  // belongs to the list, not to the record
        ouvert[cible] = autre[n];
        ouvert[cible].ordre = place;
    };
    std::vector<int16> liste;
    for (int i = 1; i <= nombre_autre; ++i) {
        const int n = autre[i].ordre;
        liste.push_back(static_cast<int16>(n));
        if (n < 0 || n > max || vu[n])
            continue;
        vu[n] = true;
        if (!dans_ouvert[n] || (même(ouvert[n], autre[n]) && date(autre[n]) > date(ouvert[n]))) {
            prend(n, n);
        } else if (!même(ouvert[n], autre[n])) {
            const int s = place_libre();
            if (s == 0) {
                changées.non_repris.push_back(n);
                continue;
            }
            prend(s, n);
            liste.push_back(static_cast<int16>(s));
            changées.déplacés.emplace_back(n, s);
        }
    }
    for (int16 n : liste_ouverte)
        if (static_cast<int>(liste.size()) < max && (n < 0 || n > max || !dans_autre[n]))
            liste.push_back(n);
    nombre_ouvert = static_cast<int16>(liste.size());
    for (int i = 1; i <= nombre_ouvert; ++i)
        ouvert[i].ordre = liste[i - 1];
    return changées;
}

// A blank record holds nobody: it is the same as any other, and the more
// recent one is kept.
bool même_adhérent(const adhérent& a, const adhérent& b)
{
    const QString x = a.identifiant.trimmed(), y = b.identifiant.trimmed();
    return x.isEmpty() || y.isEmpty() || x.compare(y, Qt::CaseInsensitive) == 0;
}

bool même_proposition(const proposition& a, const proposition& b)
{
    const QString x = a.désignation.trimmed(), y = b.désignation.trimmed();
    return x.isEmpty() || y.isEmpty() || (a.num_adh == b.num_adh && x == y);
}

QString nom_adhérent(const données_sel& d, int n)
{
    return QStringLiteral("%1 (%2)").arg(d.table_adhérents[n].identifiant.trimmed()).arg(n);
}

QString nom_proposition(const données_sel& d, int s)
{
    const proposition& p = d.table_propositions[s];
    return QStringLiteral("« %1 » (adhérent %2)").arg(p.désignation.trimmed()).arg(p.num_adh);
}

}  // namespace

bool récupérer_données(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres)
{
    if (chemin.isEmpty())
        return false;

    QString erreur;
    std::optional<QByteArray> octets;
    données_sel autre = données;
    while (true) {
        octets = lit_fichier(chemin, erreur);
        if (octets) {
            // The archive date decides first, whatever follows it.
            try {
                lecteur_éléments en_tête(*octets);
                en_tête.saute();
                if (en_tête.date() != données.date_archivage) {
                    MsgBox(message_date_archivage_différente, style_boîte::critique);
                    return false;
                }
                lit_données(*octets, autre, 3);
                break;
            } catch (const erreur_lecture& e) {
                erreur = e.description;
            }
        }
        if (MsgBox(erreur, style_boîte::réessayer_annuler | style_boîte::critique) != rép_réessayer)
            return false;
        autre = données;
    }

    données_sel& d = données;
    QStringList à_dire;
    if (adhérents) {
        const places_changées changés =
            fusionne_liste(d.table_adhérents, d.nombre_adhérents, autre.table_adhérents, autre.nombre_adhérents,
                           max_adhérents, [](const adhérent& a) { return a.dte_enr; }, même_adhérent);
        if (!changés.déplacés.empty()) {
            // The other file's offers and account lines go with its member.
            std::vector<int16> nouveau(max_adhérents + 1, 0);
            QStringList noms;
            for (const auto& [n, s] : changés.déplacés) {
                nouveau[n] = static_cast<int16>(s);
                noms << QStringLiteral("%1 : n° %2 devient n° %3")
                            .arg(autre.table_adhérents[n].identifiant.trimmed())
                            .arg(n)
                            .arg(s);
            }
            auto suit = [&](int16& numéro) {
                if (numéro >= 1 && numéro <= max_adhérents && nouveau[numéro])
                    numéro = nouveau[numéro];
            };
            pour_chaque_proposition(autre, [&](int, proposition& p) { suit(p.num_adh); });
            for (int i = 1; i <= autre.nombre_lignes_compte && i <= max_lignes_compte; ++i) {
                suit(autre.table_lignes_compte[i].compte);
                suit(autre.table_lignes_compte[i].partenaire);
            }
            à_dire << QStringLiteral("Ces adhérents de l'autre fichier portaient le numéro d'un autre adhérent de "
                                     "votre fichier ; ils ont été ajoutés sous un numéro libre : ") +
                          noms.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
        if (!changés.non_repris.empty()) {
            QStringList noms;
            for (int n : changés.non_repris)
                noms << nom_adhérent(autre, n);
            à_dire << QStringLiteral("La table des adhérents est pleine : ces adhérents de l'autre fichier, qui "
                                     "portaient le numéro d'un autre adhérent, n'ont pas été récupérés : ") +
                          noms.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
        d.catégories_public = autre.catégories_public;
        d.symboles_catégories = autre.symboles_catégories;
        d.valeurs_critère0 = autre.valeurs_critère0;
        d.valeurs_critère1 = autre.valeurs_critère1;
        d.valeurs_critère2 = autre.valeurs_critère2;
        d.valeurs_qualité = autre.valeurs_qualité;
        d.titre_critère0 = autre.titre_critère0;
        d.titre_critère1 = autre.titre_critère1;
        d.titre_critère2 = autre.titre_critère2;
        d.solde_départ = autre.solde_départ;
    }
    if (catalogue) {
        d.nombre_codes_classification = autre.nombre_codes_classification;
        d.codes_classification = autre.codes_classification;
        d.noms_rubriques = autre.noms_rubriques;
        d.x_numéro = autre.x_numéro;
        d.x_symbole = autre.x_symbole;
        d.x_texte = autre.x_texte;
        d.x_identifiant = autre.x_identifiant;
        d.réservé_simple = autre.réservé_simple;
        d.type_catalogue = autre.type_catalogue;
        d.symbole_enfant = autre.symbole_enfant;
        d.symbole_adulte = autre.symbole_adulte;
        d.police_offres = autre.police_offres;
        d.police_demandes = autre.police_demandes;
        d.police_sous_rubriques = autre.police_sous_rubriques;
        d.police_rubriques = autre.police_rubriques;
        d.police_sommaire = autre.police_sommaire;
        d.taille_offres = autre.taille_offres;
        d.taille_demandes = autre.taille_demandes;
        d.taille_sous_rubriques = autre.taille_sous_rubriques;
        d.taille_rubriques = autre.taille_rubriques;
        d.taille_sommaire = autre.taille_sommaire;
        d.italique_offres = autre.italique_offres;
        d.italique_demandes = autre.italique_demandes;
        d.italique_sous_rubriques = autre.italique_sous_rubriques;
        d.italique_rubriques = autre.italique_rubriques;
        d.italique_sommaire = autre.italique_sommaire;
        d.gras_offres = autre.gras_offres;
        d.gras_demandes = autre.gras_demandes;
        d.gras_sous_rubriques = autre.gras_sous_rubriques;
        d.gras_rubriques = autre.gras_rubriques;
        d.gras_sommaire = autre.gras_sommaire;
        d.cat_qui = autre.cat_qui;
        d.cat_rubriques_images = autre.cat_rubriques_images;
        d.cat_sommaire = autre.cat_sommaire;
        d.cat_liste_adhérents = autre.cat_liste_adhérents;
        d.cat_code = autre.cat_code;
        d.cat_sous_rubriques = autre.cat_sous_rubriques;
        d.cat_format = autre.cat_format;
        d.cat_numéro = autre.cat_numéro;
        d.cat_date = autre.cat_date;
        d.nombre_rubriques = autre.nombre_rubriques;
        d.images_rubriques = autre.images_rubriques;
        d.dossier_images = autre.dossier_images;
        d.noms_genres = autre.noms_genres;
        d.symboles_genres = autre.symboles_genres;
        d.cat_classement = autre.cat_classement;
        d.cat_niveau_rubrique = autre.cat_niveau_rubrique;
        d.cat_nouveaux_adhérents = autre.cat_nouveaux_adhérents;
    }
    if (comptes) {
        d.comptes_asso = autre.comptes_asso;
        d.nombre_lignes_compte = autre.nombre_lignes_compte;
        d.table_lignes_compte = autre.table_lignes_compte;
        d.taux_prélèvement = autre.taux_prélèvement;
        d.compte_prélèvement = autre.compte_prélèvement;
        d.solde_mini_prélèvement = autre.solde_mini_prélèvement;
        d.montant_mini_prélèvement = autre.montant_mini_prélèvement;
        d.montant_maxi_prélèvement = autre.montant_maxi_prélèvement;
        d.sans_prélèvement = autre.sans_prélèvement;
        d.numérotation_suivante = autre.numérotation_suivante;
        d.nom_monnaie = autre.nom_monnaie;
    }
    if (offres) {
        const places_changées changées =
            fusionne_liste(d.table_propositions, d.nombre_propositions, autre.table_propositions,
                           autre.nombre_propositions, max_propositions, [](const proposition& p) { return p.date; },
                           même_proposition);
        if (!changées.non_repris.empty()) {
            QStringList noms;
            for (int s : changées.non_repris)
                noms << nom_proposition(autre, s);
            à_dire << QStringLiteral("La table des offres et demandes est pleine : ces offres-demandes de l'autre "
                                     "fichier n'ont pas été récupérées : ") +
                          noms.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
    }
    if (!à_dire.isEmpty())
        MsgBox(à_dire.join(QStringLiteral("\r\n")), style_boîte::exclamation);

    if (avis_fusion_terminée)
        avis_fusion_terminée();
    if (adhérents && poste_compta) {
        const QString soldes = trouve_sans_casse(dossier_programme(), QStringLiteral("Trovane.sld"));
        if (!soldes.isEmpty()) {
            const QString défaut = trouve_sans_casse(dossier_programme(), QString::fromUtf8(nom_fichier_défaut));
            lire_soldes(soldes, défaut.isEmpty() ? fichier_données_défaut() : défaut);
        }
    }
    return true;
}
