#include "data/fusion.h"

#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/figures_comptes.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Said by a decision: the record goes in the first number that neither list
// uses.
inline constexpr int place_libre_voulue = -1;

// The merged list: the other file's list, then what only the open file
// listed, in its order. For each number n of the other file's list, décide(n,
// listed here, tenu) gives where the other file's record n goes: n itself,
// another number of the open list (the same record kept there), a free
// number (place_libre_voulue), or nowhere (0: the open file's record stays,
// or the other one is refused); it sets tenu to the open list's number that
// holds that record already, if any. A number receives one record at most.
// A record of the other file's list that stands at another number here is
// listed at its place in the other file's order, so that merging the same
// file again gives the same list. Returns the other file's numbers that
// found no free number.
template <typename Record, typename Décide>
std::vector<int> fusionne_liste(std::vector<Record>& ouvert, int16& nombre_ouvert, const std::vector<Record>& autre,
                                int16 nombre_autre, int max, Décide décide)
{
    std::vector<int> non_repris;
    std::vector<bool> dans_ouvert(max + 1, false), dans_autre(max + 1, false), vu(max + 1, false),
        reçoit(max + 1, false), placé(max + 1, false);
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
        int tenu = 0;
        int cible = décide(n, static_cast<bool>(dans_ouvert[n]), tenu);
        if (cible > 0 && reçoit[cible])
            cible = place_libre_voulue;
        if (dans_ouvert[n] || cible == n)
            liste.push_back(static_cast<int16>(n));
        const int là = cible > 0 ? cible : tenu;
        if (là > 0 && là != n && dans_ouvert[là] && !dans_autre[là] && !placé[là]) {
            placé[là] = true;
            liste.push_back(static_cast<int16>(là));
        }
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
        if (static_cast<int>(liste.size()) < max && (n < 0 || n > max || (!dans_autre[n] && !placé[n])))
            liste.push_back(n);
    nombre_ouvert = static_cast<int16>(liste.size());
    for (int i = 1; i <= nombre_ouvert; ++i)
        ouvert[i].ordre = liste[i - 1];
    return non_repris;
}

QString nom_proposition(const proposition& p)
{
    return QStringLiteral("« %1 » (adhérent %2)").arg(p.désignation.trimmed()).arg(p.num_adh);
}

bool sans_texte(const proposition& p) { return p.désignation.trimmed().isEmpty(); }

// A record's own fields, without the list entry that its slot also carries.
bool même_fiche(proposition a, proposition b)
{
    a.ordre = b.ordre = 0;
    return a == b;
}

std::vector<bool> listés(données_sel& d)
{
    std::vector<bool> l(max_propositions + 1, false);
    pour_chaque_proposition(d, [&](int s, proposition&) { l[s] = true; });
    return l;
}

// A member's name for the address, or his identifier when it is blank.
QString nom_de(const adhérent& a)
{
    const QString nom = a.nom_adresse.trimmed();
    return nom.isEmpty() ? a.identifiant.trimmed() : nom;
}

QString présente(const adhérent& a)
{
    const QString id = a.identifiant.trimmed(), nom = nom_de(a);
    const QString date = date_courte(a.date_adhésion);
    return (nom == id ? id : QStringLiteral("%1 (%2)").arg(id, nom)) +
           (date.isEmpty() ? QStringLiteral(", sans date d'adhésion") : QStringLiteral(", adhésion le ") + date);
}

// Whether two files' records of one member number are one person: nobody
// is here, another person is (another name and another date of joining),
// the two agree on one of them only, or the other file's person is
// registered here under another number. Identifiers say nothing: one station
// may have corrected one, and newcomers often share a first name.
enum refus_offre { personne, autre_personne, autre_nom, ailleurs, sortes_refus };
std::optional<refus_offre> autre_que(const adhérent& ici, const adhérent& là)
{
    const bool même_nom = nom_de(ici).compare(nom_de(là), Qt::CaseInsensitive) == 0,
               même_date = ici.date_adhésion == là.date_adhésion;
    if (même_nom && même_date)
        return std::nullopt;
    return même_nom || même_date ? autre_nom : autre_personne;
}

// A deleted or eliminated record: a state of the offer, dated like an edit.
bool supprimée(const proposition& p) { return p.additif >= 2; }

// What the merge of the propositions has to tell, each a list of records;
// the refused ones by the other file's member number, one line a person.
struct compte_rendu_offres {
    QStringList remplacées, plus_anciennes, peut_être_une, non_reprises, sorties, revenues, parties,
        gardées;
    std::array<QMap<int, QStringList>, sortes_refus> refusées;
    std::array<QMap<int, QString>, sortes_refus> qui;
};

// The propositions of autre merged into d, every decision taken against
// the open file as it was before the merge. Two records are the same
// proposition when they are one member's same text, wherever it stands, or
// when they are one member's in one slot and the open file's text there is
// one the other file no longer holds: an edit, or a deletion, which is a
// state of the record too. The more recent wins, so that an edit comes once
// (at an equal date a deletion wins; two texts are both kept: two offers of
// that day, or one corrected that day). An offer is taken for this file's
// member of its number only when the other file's member of that number is
// the same person: the same name and the same date of joining. Every record
// of either file that the merge replaces, leaves out, brings back, deletes or
// may hold twice is told.
void fusionne_propositions(données_sel& d, données_sel& autre, compte_rendu_offres& cr)
{
    std::vector<bool> inscrit(max_adhérents + 1, false), inscrit_là(max_adhérents + 1, false);
    QHash<std::pair<QString, double>, int> numéro_ici;  // each person here by name and date of joining
    pour_chaque_adhérent(d, [&](int n, adhérent& a) {
        inscrit[n] = true;
        numéro_ici.insert({nom_de(a).toCaseFolded(), a.date_adhésion}, n);
    });
    pour_chaque_adhérent(autre, [&](int n, adhérent&) { inscrit_là[n] = true; });
    auto sous = [&](int n) {  // the number here of the other file's member n, 0 when none
        const adhérent& là = autre.table_adhérents[n];
        return numéro_ici.value({nom_de(là).toCaseFolded(), là.date_adhésion}, 0);
    };
    auto refus = [&](const proposition& p) -> std::optional<refus_offre> {
        const int n = p.num_adh;
        if (n < 1 || n > max_adhérents)
            return personne;
        if (inscrit[n] && inscrit_là[n] && !autre_que(d.table_adhérents[n], autre.table_adhérents[n]))
            return std::nullopt;
        if (const int m = inscrit_là[n] ? sous(n) : 0; m > 0 && m != n)
            return ailleurs;
        if (!inscrit[n])
            return personne;
        if (!inscrit_là[n]) {  // only the offer's identifier tells who it is
            const QString qui = p.identifiant.trimmed();
            return qui.isEmpty() || qui.compare(d.table_adhérents[n].identifiant.trimmed(), Qt::CaseInsensitive) == 0
                       ? std::nullopt
                       : std::optional(autre_nom);
        }
        return autre_que(d.table_adhérents[n], autre.table_adhérents[n]);
    };
    auto refuse = [&](const proposition& p, refus_offre pourquoi) {
        const int n = p.num_adh;
        cr.refusées[pourquoi][n] << QStringLiteral("« %1 »").arg(p.désignation.trimmed());
        if (cr.qui[pourquoi].contains(n))
            return;
        const bool connu = n >= 1 && n <= max_adhérents;
        const int m = pourquoi == ailleurs ? sous(n) : connu && inscrit[n] ? n : 0;
        const QString là = connu && inscrit_là[n] ? présente(autre.table_adhérents[n]) : p.identifiant.trimmed();
        const QString ici = m == 0   ? QStringLiteral("personne")
                            : m == n ? présente(d.table_adhérents[m])
                                     : QStringLiteral("n° %1, %2").arg(m).arg(présente(d.table_adhérents[m]));
        cr.qui[pourquoi][n] =
            QStringLiteral("(adhérent %1 de l'autre fichier : %2 ; chez vous : %3)").arg(n).arg(là, ici);
    };

    const std::vector<proposition> avant(d.table_propositions.begin(), d.table_propositions.end());
    const std::vector<bool> listé_avant = listés(d), listé_là = listés(autre);
    QSet<std::pair<int, QString>> textes_ici, textes_là;
    QHash<std::pair<int, QString>, int> places;  // the open list's slot of each member's text
    auto clé = [](const proposition& p) { return std::pair<int, QString>{p.num_adh, p.désignation.trimmed()}; };
    for (int s = 1; s <= max_propositions; ++s) {
        if (listé_avant[s] && !sans_texte(avant[s])) {
            textes_ici.insert(clé(avant[s]));
            places.insert(clé(avant[s]), s);
        }
        if (const proposition& p = autre.table_propositions[s]; listé_là[s] && !sans_texte(p))
            textes_là.insert(clé(p));
    }
    // One member's two states of one slot, told as a pair already.
    std::vector<bool> apparié(max_propositions + 1, false);
    // The other file's state r against this file's h of the same record:
    // whether r wins, and what is told when the deletion state changes.
    auto l_emporte = [&](const proposition& r, const proposition& h) {
        return r.date > h.date || (r.date == h.date && supprimée(r) && !supprimée(h));
    };
    auto dit_l_état = [&](const proposition& r, const proposition& h, bool gagne) {
        if (supprimée(r) == supprimée(h))
            return;
        if (gagne)
            (supprimée(r) ? cr.parties : cr.revenues) << nom_proposition(h);
        else if (supprimée(r))
            cr.gardées << nom_proposition(h);
    };
    auto décide = [&](int n, bool listé, int& tenu) -> int {
        const proposition& reçu = autre.table_propositions[n];
        const proposition& ici = avant[n];
        if (sans_texte(reçu))  // a blank record holds nobody: it never replaces one that does
            return !listé || (sans_texte(ici) && reçu.date > ici.date) ? n : 0;
        const int même = listé && clé(ici) == clé(reçu) ? n : places.value(clé(reçu), 0);
        tenu = même;
        if (même > 0 && !l_emporte(reçu, avant[même])) {
            dit_l_état(reçu, avant[même], false);
            return 0;  // held here already, or a later state of it
        }
        if (const auto pourquoi = refus(reçu)) {
            refuse(reçu, *pourquoi);
            return 0;
        }
        if (même > 0) {
            dit_l_état(reçu, avant[même], true);
            apparié[même] = supprimée(reçu) != supprimée(avant[même]);
            return même;
        }
        if (!listé || sans_texte(ici))
            return n;
        // This file's text in that slot, still held by the other file, is
        // another offer of the member: never an earlier state of this one.
        if (ici.num_adh == reçu.num_adh && !textes_là.contains(clé(ici)) &&
            (reçu.date != ici.date || supprimée(reçu) != supprimée(ici))) {
            apparié[n] = true;
            const bool gagne = l_emporte(reçu, ici);
            dit_l_état(reçu, ici, gagne);
            if (gagne || supprimée(reçu) != supprimée(ici))
                return gagne ? n : 0;  // a plain replacement is told below
            cr.plus_anciennes << QStringLiteral("« %1 » (adhérent %2 ; chez vous « %3 »)")
                                     .arg(clé(reçu).second)
                                     .arg(reçu.num_adh)
                                     .arg(ici.désignation.trimmed());
            return 0;
        }
        return place_libre_voulue;  // another offer, or another text of that day
    };
    for (int n : fusionne_liste(d.table_propositions, d.nombre_propositions, autre.table_propositions,
                                autre.nombre_propositions, max_propositions, décide))
        cr.non_reprises << nom_proposition(autre.table_propositions[n]);

    const std::vector<bool> listé_après = listés(d);
    QMap<int, QStringList> seules_ici, reçues;
    for (int s = 1; s <= max_propositions; ++s) {
        proposition& p = d.table_propositions[s];
        const bool dite = apparié[s] && supprimée(p) != supprimée(avant[s]);
        if (listé_avant[s] && !sans_texte(avant[s])) {
            if (!listé_après[s])
                cr.sorties << nom_proposition(avant[s]);
            else if (!dite && clé(p) != clé(avant[s]))
                cr.remplacées << QStringLiteral("%1 par « %2 »").arg(nom_proposition(avant[s]), clé(p).second);
        }
        if (!listé_après[s] || sans_texte(p))
            continue;
        // A record that came from the other file takes its member's identifier here.
        if ((!listé_avant[s] || !même_fiche(p, avant[s])) && p.num_adh >= 1 && p.num_adh <= max_adhérents &&
            inscrit[p.num_adh])
            p.identifiant = d.table_adhérents[p.num_adh].identifiant.str();
        // A text received may be the edit of one only here, even of one
        // deleted here; a deleted record received offers nothing twice.
        if (apparié[s])
            continue;
        const QString texte = QStringLiteral("« %1 »").arg(clé(p).second);
        if (!textes_ici.contains(clé(p))) {
            if (!supprimée(p))
                reçues[p.num_adh] << texte;
        } else if (!textes_là.contains(clé(p)))
            seules_ici[p.num_adh] << texte + (supprimée(p) ? QStringLiteral(" (supprimée)") : QString());
    }
    for (auto it = reçues.cbegin(); it != reçues.cend(); ++it)
        if (seules_ici.contains(it.key()))
            cr.peut_être_une << QStringLiteral("adhérent %1 : %2 (votre fichier) et %3 (l'autre fichier)")
                                    .arg(it.key())
                                    .arg(seules_ici[it.key()].join(QStringLiteral(", ")),
                                         it.value().join(QStringLiteral(", ")));
}

// The end message's part on the propositions, one paragraph per case, each
// with what the volunteer can do.
QStringList à_dire_des_offres(const compte_rendu_offres& cr)
{
    QStringList à_dire;
    // One record (or one person) a line, between what happened and what to do.
    auto dit = [&](const QStringList& noms, const QString& avant, const QString& après) {
        if (!noms.isEmpty())
            à_dire << QStringList{avant, noms.join(QStringLiteral("\r\n")), après}
                          .join(QStringLiteral("\r\n"))
                          .trimmed();
    };
    dit(cr.remplacées,
        QStringLiteral("Ces offres-demandes de votre fichier ont été remplacées par la fiche plus récente du même "
                       "adhérent que l'autre fichier tient à leur place :"),
        QStringLiteral("Si c'était une autre offre-demande et non une correction, saisissez-la à nouveau."));
    dit(cr.plus_anciennes,
        QStringLiteral("Ces offres-demandes de l'autre fichier n'ont pas été récupérées, car votre fichier tient à "
                       "leur place une fiche plus récente du même adhérent :"),
        QStringLiteral("Si c'était une autre offre-demande et non l'ancien texte de la vôtre, saisissez-la."));
    dit(cr.parties,
        QStringLiteral("Ces offres-demandes de votre fichier sont maintenant supprimées, comme sur l'autre poste, "
                       "qui les a supprimées après votre dernière modification (ou le même jour) :"),
        QStringLiteral("Si l'une est toujours proposée, remettez son statut à « Normal »."));
    dit(cr.revenues,
        QStringLiteral("Ces offres-demandes que vous aviez supprimées reviennent, car l'autre poste les a modifiées "
                       "depuis :"),
        QStringLiteral("Si l'une est bien retirée, supprimez-la à nouveau."));
    dit(cr.gardées,
        QStringLiteral("Ces offres-demandes de votre fichier, supprimées sur l'autre poste, restent proposées, car "
                       "vous les avez modifiées depuis :"),
        QStringLiteral("Si l'une est bien retirée, supprimez-la."));
    dit(cr.peut_être_une,
        QStringLiteral("Ces offres-demandes d'un même adhérent, l'une de votre fichier, l'autre de l'autre fichier, "
                       "sont peut-être une seule, corrigée sur l'un des postes :"),
        QStringLiteral("Si c'est le cas, supprimez celle de trop."));
    // A number is one person on both stations, and a person has one number:
    // the accounting station keeps its numbers, and the other station takes
    // its whole file.
    const QString remplace =
        QStringLiteral(" (« remplacer toutes les données en cours par le fichier reçu ») : les deux registres seront "
                       "les mêmes.");
    const QString compta = QStringLiteral("Ce poste tient la compta : il garde ses numéros. "),
                  ailleurs_compta = QStringLiteral("Le poste qui tient la compta garde ses numéros, et ces "
                                                   "offres-demandes y sont déjà. Quand il aura récupéré les vôtres"),
                  remplace_là = QStringLiteral(" ; puis, juste avant d'envoyer votre fichier, récupérez de nouveau "
                                               "les offres-demandes du dernier fichier de l'autre poste (ce qu'il a "
                                               "saisi depuis), et seulement alors, sur l'autre poste, remplacez "
                                               "toutes les données par votre fichier") + remplace,
                  remplace_ici = QStringLiteral(", remplacez ici toutes vos données par son fichier") + remplace;
    const QString accord =
        poste_compta ? compta + QStringLiteral("Inscrivez ici la personne de l'autre fichier, une seule fois, sous un "
                                               "numéro libre sur les deux postes, et saisissez-y ces offres-demandes") +
                           remplace_là
                     : ailleurs_compta + QStringLiteral(" et inscrit, une seule fois, sous un numéro libre sur les "
                                                        "deux postes la personne que vous avez sous ce numéro") +
                           remplace_ici;
    const QString déjà_inscrite =
        QStringLiteral("Ne l'inscrivez pas une seconde fois. ") +
        (poste_compta ? compta + QStringLiteral("Saisissez ces offres-demandes sous son numéro chez vous") + remplace_là
                      : ailleurs_compta + remplace_ici);
    const QString pas_récupérées = QStringLiteral("Ces offres-demandes de l'autre fichier n'ont pas été récupérées, ");
    const std::array<std::pair<QString, QString>, sortes_refus> refus = {{
        {QStringLiteral("car votre fichier n'a aucun adhérent sous leur numéro :"),
         QStringLiteral("Si leur adhérent est inscrit sur l'autre poste, inscrivez-le aussi chez vous sous le même "
                        "numéro, avec le même nom/prénom pour courrier et la même date d'adhésion, puis récupérez à "
                        "nouveau les offres-demandes.")},
        {QStringLiteral("car leur numéro est chez vous celui d'une autre personne :"), accord},
        {QStringLiteral("car sous leur numéro les deux fichiers n'ont pas le même nom/prénom pour courrier ou pas la "
                        "même date d'adhésion :"),
         QStringLiteral("Si c'est la même personne, corrigez sa fiche sur l'un des postes pour qu'elle soit la même "
                        "sur les deux, puis récupérez à nouveau les offres-demandes. Si ce sont deux personnes : ") +
             accord.left(1).toLower() + accord.mid(1)},
        {QStringLiteral("car leur adhérent est inscrit chez vous sous un autre numéro :"), déjà_inscrite},
    }};
    for (int k = 0; k < sortes_refus; ++k) {
        QStringList lignes;
        for (auto it = cr.refusées[k].cbegin(); it != cr.refusées[k].cend(); ++it)
            lignes << it.value().join(QStringLiteral(", ")) + QLatin1Char(' ') + cr.qui[k].value(it.key());
        dit(lignes, pas_récupérées + refus[k].first, refus[k].second);
    }
    dit(cr.non_reprises,
        QStringLiteral("La table des offres et demandes est pleine : ces offres-demandes de l'autre fichier n'ont "
                       "pas été récupérées :"),
        {});
    dit(cr.sorties,
        QStringLiteral("La table des offres et demandes est pleine : ces offres-demandes de votre fichier n'y sont "
                       "plus listées :"),
        QStringLiteral("Saisissez-les à nouveau après avoir purgé le catalogue."));
    return à_dire;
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
        // from the other file carry his identifier from now on. The accounting
        // station's books are its own: a record taken from the other file
        // keeps the figures this file holds under that number (none for a
        // number it does not list), or the books would no longer balance.
        std::vector<bool> repris(max_adhérents + 1, false);
        std::vector<figures_du_compte> figures(max_adhérents + 1);
        if (poste_compta)
            pour_chaque_adhérent(d, [&](int n, adhérent&) { figures[n] = figures_du(d, n); });
        QStringList renommés;
        fusionne_liste(d.table_adhérents, d.nombre_adhérents, autre.table_adhérents, autre.nombre_adhérents,
                       max_adhérents, [&](int n, bool listé, int&) {
                           repris[n] = !listé || autre.table_adhérents[n].dte_enr > d.table_adhérents[n].dte_enr;
                           const adhérent &ici = d.table_adhérents[n], &là = autre.table_adhérents[n];
                           const QString id_ici = ici.identifiant.trimmed(), id_là = là.identifiant.trimmed();
                           if (listé && repris[n] && id_ici.compare(id_là, Qt::CaseInsensitive) != 0)
                               renommés << QStringLiteral("n° %1 : %2 devient %3").arg(n).arg(id_ici, id_là);
                           else if (listé && repris[n] && autre_que(ici, là))
                               renommés << QStringLiteral("n° %1 : %2 devient %3")
                                               .arg(n)
                                               .arg(présente(ici), présente(là));
                           return repris[n] ? n : 0;
                       });
        if (!renommés.isEmpty())
            à_dire << QStringLiteral("Ces adhérents de votre fichier ont été remplacés par la fiche plus récente "
                                     "que l'autre fichier tient sous le même numéro : ") +
                          renommés.join(QStringLiteral(" ; ")) +
                          (renommés.last().endsWith(QLatin1Char('.')) ? "" : ".");
        if (poste_compta)
            for (int n = 1; n <= max_adhérents; ++n)
                if (repris[n])
                    fixe_figures(d, n, figures[n]);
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
        compte_rendu_offres cr;
        fusionne_propositions(d, autre, cr);
        à_dire << à_dire_des_offres(cr);
    }
    if (!à_dire.isEmpty())
        MsgBox(à_dire.join(QStringLiteral("\r\n\r\n")), style_boîte::exclamation);

    if (avis_fusion_terminée)
        avis_fusion_terminée();
    return true;
}
