#include "data/fusion.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/soldes.h"

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

namespace {

// Said by a decision: the record goes in the first number that neither list
// uses.
inline constexpr int place_libre_voulue = -1;

// The merged list: the other file's list, then what only the open file
// listed, in its order. For each number n of the other file's list, décide(n,
// listed here) gives where the other file's record n goes: n itself, another
// number of the open list (the same record kept there), a free number
// (place_libre_voulue), or nowhere (0: the open file's record stays, or the
// other one is refused). A number receives one record at most. Returns the
// other file's numbers that found no free number.
template <typename Record, typename Décide>
std::vector<int> fusionne_liste(std::vector<Record>& ouvert, int16& nombre_ouvert, const std::vector<Record>& autre,
                                int16 nombre_autre, int max, Décide décide)
{
    std::vector<int> non_repris;
    std::vector<bool> dans_ouvert(max + 1, false), dans_autre(max + 1, false), vu(max + 1, false),
        reçoit(max + 1, false);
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
        reçoit[cible] = true;
    };
    std::vector<int16> liste;
    for (int i = 1; i <= nombre_autre; ++i) {
        const int n = autre[i].ordre;
        if (n < 0 || n > max || vu[n]) {
            liste.push_back(static_cast<int16>(n));
            continue;
        }
        vu[n] = true;
        int cible = décide(n, static_cast<bool>(dans_ouvert[n]));
        if (cible > 0 && reçoit[cible])
            cible = place_libre_voulue;
        if (dans_ouvert[n] || cible == n)
            liste.push_back(static_cast<int16>(n));
        if (cible == place_libre_voulue) {
            cible = place_libre();
            if (cible == 0)
                non_repris.push_back(n);
            else
                liste.push_back(static_cast<int16>(cible));
        }
        if (cible > 0)
            prend(cible, n);
    }
    for (int16 n : liste_ouverte)
        if (static_cast<int>(liste.size()) < max && (n < 0 || n > max || !dans_autre[n]))
            liste.push_back(n);
    nombre_ouvert = static_cast<int16>(liste.size());
    for (int i = 1; i <= nombre_ouvert; ++i)
        ouvert[i].ordre = liste[i - 1];
    return non_repris;
}

QString nom_proposition(const données_sel& d, int s)
{
    const proposition& p = d.table_propositions[s];
    return QStringLiteral("« %1 » (adhérent %2)").arg(p.désignation.trimmed()).arg(p.num_adh);
}

bool sans_texte(const proposition& p) { return p.désignation.trimmed().isEmpty(); }

// Why an offer of the other file is not one of the members listed in d
// under its number: empty when it is (or when it names nobody by name).
QString adhérent_inconnu(const données_sel& d, const std::vector<bool>& inscrit, const proposition& p)
{
    const QString qui = p.identifiant.trimmed();
    if (p.num_adh < 1 || p.num_adh > max_adhérents || !inscrit[p.num_adh])
        return QStringLiteral("aucun adhérent n° %1 chez vous").arg(p.num_adh);
    const QString ici = d.table_adhérents[p.num_adh].identifiant.trimmed();
    if (qui.isEmpty() || qui.compare(ici, Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("chez vous, le n° %1 est %2").arg(p.num_adh).arg(ici);
}

// The propositions of autre merged into d. Two records are the same
// proposition when they name the same member: in one slot the more recent
// wins (at an equal date the open file's, unless the texts differ: two
// offers of that day, both kept); the same member's same text elsewhere in
// the open list is that record too, so that a record merged back and forth
// comes back once. An offer whose member number names here nobody, or a
// member of another identifier, is not taken: refusés gets its slot and why.
std::vector<int> fusionne_propositions(données_sel& d, const données_sel& autre,
                                       std::vector<std::pair<int, QString>>& refusés)
{
    std::vector<bool> inscrit(max_adhérents + 1, false);
    pour_chaque_adhérent(d, [&](int n, adhérent&) { inscrit[n] = true; });
    QHash<std::pair<int, QString>, int> places;  // the open list's slot of each member's text
    pour_chaque_proposition(d, [&](int s, proposition& p) {
        if (!sans_texte(p))
            places.insert({p.num_adh, p.désignation.trimmed()}, s);
    });
    auto décide = [&](int n, bool listé) -> int {
        const proposition& reçu = autre.table_propositions[n];
        const proposition* ici = listé && !sans_texte(d.table_propositions[n]) ? &d.table_propositions[n] : nullptr;
        if (sans_texte(reçu))  // a blank record holds nobody: the more recent one is kept
            return !listé || reçu.date > d.table_propositions[n].date ? n : 0;
        const std::pair<int, QString> clé{reçu.num_adh, reçu.désignation.trimmed()};
        const int même = ici && ici->num_adh == reçu.num_adh && ici->désignation.trimmed() == clé.second
                             ? n
                             : places.value(clé, 0);
        if (même > 0 && reçu.date <= d.table_propositions[même].date)
            return 0;  // held here already, or a later state of it
        if (const QString pourquoi = adhérent_inconnu(d, inscrit, reçu); !pourquoi.isEmpty()) {
            refusés.emplace_back(n, pourquoi);
            return 0;
        }
        if (même > 0)
            return même;
        if (!listé)
            return n;
        if (!ici)  // a blank record here: the more recent one is kept
            return reçu.date > d.table_propositions[n].date ? n : 0;
        if (ici->num_adh == reçu.num_adh && reçu.date != ici->date)
            return reçu.date > ici->date ? n : 0;
        return place_libre_voulue;  // another member's offer, or another one of that day
    };
    return fusionne_liste(d.table_propositions, d.nombre_propositions, autre.table_propositions,
                          autre.nombre_propositions, max_propositions, décide);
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
        // One number, one member: the more recent record wins, an equal date
        // keeps the open file's. A listed member whose name changes is told
        // (a corrected name, or another person registered under that number
        // on the other station); the open file's offers of a member taken
        // from the other file carry his identifier from now on.
        std::vector<bool> repris(max_adhérents + 1, false);
        QStringList renommés;
        fusionne_liste(d.table_adhérents, d.nombre_adhérents, autre.table_adhérents, autre.nombre_adhérents,
                       max_adhérents, [&](int n, bool listé) {
                           repris[n] = !listé || autre.table_adhérents[n].dte_enr > d.table_adhérents[n].dte_enr;
                           const QString ici = d.table_adhérents[n].identifiant.trimmed(),
                                         là = autre.table_adhérents[n].identifiant.trimmed();
                           if (listé && repris[n] && ici.compare(là, Qt::CaseInsensitive) != 0)
                               renommés << QStringLiteral("n° %1 : %2 devient %3").arg(n).arg(ici, là);
                           return repris[n] ? n : 0;
                       });
        if (!renommés.isEmpty())
            à_dire << QStringLiteral("Ces adhérents de votre fichier ont été remplacés par la fiche plus récente "
                                     "que l'autre fichier tient sous le même numéro : ") +
                          renommés.join(QStringLiteral(", ")) + QLatin1Char('.');
        pour_chaque_proposition(d, [&](int, proposition& p) {
            if (p.num_adh >= 1 && p.num_adh <= max_adhérents && repris[p.num_adh])
                p.identifiant = d.table_adhérents[p.num_adh].identifiant.str();
        });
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
        std::vector<std::pair<int, QString>> refusés;
        const std::vector<int> non_repris = fusionne_propositions(d, autre, refusés);
        if (!refusés.empty()) {
            QStringList noms;
            for (const auto& [s, pourquoi] : refusés) {
                const proposition& p = autre.table_propositions[s];
                noms << QStringLiteral("« %1 » (adhérent %2, %3 ; %4)")
                            .arg(p.désignation.trimmed())
                            .arg(p.num_adh)
                            .arg(p.identifiant.trimmed(), pourquoi);
            }
            à_dire << QStringLiteral("Ces offres-demandes de l'autre fichier n'ont pas été récupérées, car leur "
                                     "adhérent n'est pas inscrit sous ce numéro dans votre fichier : ") +
                          noms.join(QStringLiteral(", ")) +
                          QStringLiteral(". Inscrivez ces adhérents dans votre fichier, puis saisissez leurs "
                                         "offres-demandes ou récupérez-les à nouveau.");
        }
        if (!non_repris.empty()) {
            QStringList noms;
            for (int s : non_repris)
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
