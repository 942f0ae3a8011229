#include "data/fusion.h"

#include "data/ce_qui_serait_perdu.h"
#include "data/dialogues.h"
#include "data/elements.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/figures_comptes.h"
#include "data/partages.h"
#include "data/reponses.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Said by a decision: the record goes in the first number that neither list
// uses.
inline constexpr int place_libre_voulue = -1;

// The merged list: the other file's list, then, by number, what only the
// open file listed and the records placed in free numbers. For each number
// n of the other file's list, décide(n, listed here, tenu) gives where the
// other file's record n goes: n itself, another number of the open list (the
// same record kept there), a free number (place_libre_voulue), or nowhere
// (0: the open file's record stays, or the other one is refused); it sets
// tenu to the open list's number that holds that record already, if any. A
// number receives one record at most. The numbers the other file does not
// list come in their order, so that merging the same file again gives the
// same list. Returns the other file's numbers that found no free number;
// placées, when given, receives the number each record of the other file
// went to.
template <typename Record, typename Décide>
std::vector<int> fusionne_liste(std::vector<Record>& ouvert, int16& nombre_ouvert, const std::vector<Record>& autre,
                                int16 nombre_autre, int max, Décide décide, std::vector<int>* placées = nullptr)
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
    std::vector<int16> liste, ailleurs, hors;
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
        if (cible == place_libre_voulue) {
            cible = place_libre();
            if (cible == 0)
                non_repris.push_back(n);
            else
                ailleurs.push_back(static_cast<int16>(cible));
        }
        if (cible > 0)
            prend(cible, n);
        if (cible > 0 && placées)
            (*placées)[std::size_t(n)] = cible;
    }
    std::vector<bool> placé(max + 1, false);
    for (int16 n : liste_ouverte)
        if (n < 0 || n > max)
            hors.push_back(n);
        else if (!dans_autre[n] && !placé[n]) {
            placé[n] = true;
            ailleurs.push_back(n);
        }
    std::sort(ailleurs.begin(), ailleurs.end());
    for (const auto* reste : {&ailleurs, &hors})
        for (int16 n : *reste)
            if (static_cast<int>(liste.size()) < max)
                liste.push_back(n);
    nombre_ouvert = static_cast<int16>(liste.size());
    for (int i = 1; i <= nombre_ouvert; ++i)
        ouvert[i].ordre = liste[i - 1];
    return non_repris;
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

// A text without its accents, case or extra spaces: a name or an offer's
// words as two stations may each have typed them.
QString à_comparer(const QString& texte)
{
    QString t = comme_écrit(texte);
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        t = t.normalized(QString::NormalizationForm_D);
        t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    }
    return t.toCaseFolded().simplified();
}

// A member's name as the same person's on both stations, one of them having
// corrected its accents or case.
QString nom_comparé(const adhérent& a) { return à_comparer(nom_de(a)); }

// A member as the volunteer knows him: his name, then his number.
QString nom_et_numéro(const adhérent& a, int n) { return QStringLiteral("%1 (n° %2)").arg(nom_de(a)).arg(n); }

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
    const bool même_nom = nom_comparé(ici) == nom_comparé(là),
               même_date = ici.date_adhésion == là.date_adhésion;
    if (même_nom && même_date)
        return std::nullopt;
    return même_nom || même_date ? autre_nom : autre_personne;
}

// A deleted or eliminated record: a state of the offer, dated like an edit.
bool supprimée(const proposition& p) { return p.additif >= 2; }

// The kind of a record, as its window shows it.
QString sorte(const proposition& p)
{
    return p.type == 1 ? QStringLiteral("offre") : p.type == 2 ? QStringLiteral("demande") : QStringLiteral("offre-demande");
}

QString nom_proposition(const proposition& p)
{
    const QString qui = p.identifiant.trimmed();
    const bool voyelle = QStringLiteral("aeiouy").contains(à_comparer(qui).left(1));
    return QStringLiteral("« %1 » (%2%3, adhérent %4)")
        .arg(p.désignation.trimmed(), sorte(p),
             qui.isEmpty() ? QString() : (voyelle ? QStringLiteral(" d'") : QStringLiteral(" de ")) + qui)
        .arg(p.num_adh);
}

// One member's text of one type: all that tells two records apart as offers.
QString clé(const proposition& p)
{
    return QStringLiteral("%1\x1f%2\x1f%3").arg(p.num_adh).arg(p.type).arg(comme_écrit(p.désignation).trimmed());
}

// A record's state: all its fields but its slot and its member's identifier,
// which each station writes as its register has it.
auto état(const proposition& p)
{
    return std::tie(p.date, p.additif, p.genre, p.code_rubrique, p.kid, p.adulte, p.désignation);
}

bool même_état(const proposition& a, const proposition& b) { return état(a) == état(b); }

// Whether the other file's state r of a record replaces this file's h: the
// more recent wins, at an equal date a deletion; then, so that both stations
// keep the same one, the greater state.
bool l_emporte(const proposition& r, const proposition& h)
{
    if (r.date != h.date)
        return r.date > h.date;
    if (supprimée(r) != supprimée(h))
        return supprimée(r);
    return état(h) < état(r);
}

// A text as two of one member's texts are compared: without its accents
// and case, and its words that tell what it offers (not the short ones, nor
// those that most offers begin with).
struct forme_texte {
    QString comparé;
    QStringList mots;
};
forme_texte forme(const QString& texte)
{
    static const QSet<QString> vides = {"les", "des", "pour", "avec", "aux", "une", "sur", "par", "dans", "que",
                                        "qui", "cours", "aide", "lecons", "initiation", "service"};
    forme_texte f{à_comparer(texte), {}};
    QString mot;
    for (const QChar c : f.comparé + QLatin1Char(' '))
        if (c.isLetterOrNumber())
            mot += c;
        else if (!mot.isEmpty()) {
            if (mot.size() >= 3 && !vides.contains(mot))
                f.mots << mot;
            mot.clear();
        }
    return f;
}

// Whether two texts of one member may be one offer, one of them corrected:
// the same text, or half the words of the shorter at least in the other (a
// word and its plural, or a word cut short, being one).
bool se_ressemblent(const forme_texte& a, const forme_texte& b)
{
    if (a.comparé == b.comparé)
        return true;
    const auto proches = [](const QString& u, const QString& v) {
        return u == v || (std::min(u.size(), v.size()) >= 5 && u.left(5) == v.left(5));
    };
    const auto communs = std::count_if(a.mots.begin(), a.mots.end(), [&](const QString& u) {
        return std::any_of(b.mots.begin(), b.mots.end(), [&](const QString& v) { return proches(u, v); });
    });
    return communs > 0 && 2 * communs >= std::min(a.mots.size(), b.mots.size());
}

// What the merge of the propositions has to tell, each a list of records;
// the refused ones by the other file's member number, one line a person.
struct compte_rendu_offres {
    std::vector<bool> conflit;  // by slot: changed on both sides since the common state, each its own way
    QStringList deux_côtés, peut_être_une, renumérotées, non_reprises, sorties, revenues, parties, retirées;
    std::array<QMap<int, QStringList>, sortes_refus> refusées;
    std::array<QMap<int, QString>, sortes_refus> qui;
};

// The propositions of autre merged into d, every decision taken against
// the open file as it was before the merge. The file gives a record no
// identity: two records are one offer only when they hold the same text of
// the same type for the same member. A record of the other file is matched
// with one of this file of its text (each once), and the more recent state
// wins; one that matches none is added, in its own slot when that is free
// here, else in a slot free in both lists. Two different texts are never
// made one: a record is never replaced by another text, whatever its slot,
// date or status. An offer is taken for this file's member of its number
// only when the other file's member of that number is the same person: the
// same name and the same date of joining; one taken for a member who has
// left here leaves with him. Every record that the merge deletes, brings
// back, leaves out or may hold twice is told.
void fusionne_propositions(données_sel& d, données_sel& autre, compte_rendu_offres& cr)
{
    std::vector<bool> inscrit(max_adhérents + 1, false), inscrit_là(max_adhérents + 1, false);
    QHash<std::pair<QString, double>, int> numéro_ici;  // each person here by name and date of joining
    pour_chaque_adhérent(d, [&](int n, adhérent& a) {
        inscrit[n] = true;
        numéro_ici.insert({nom_comparé(a), a.date_adhésion}, n);
    });
    pour_chaque_adhérent(autre, [&](int n, adhérent&) { inscrit_là[n] = true; });
    auto sous = [&](int n) {  // the number here of the other file's member n, 0 when none
        const adhérent& là = autre.table_adhérents[n];
        return numéro_ici.value({nom_comparé(là), là.date_adhésion}, 0);
    };
    // Whether the other file's member n is another than this file's, once a member.
    std::vector<std::optional<std::optional<refus_offre>>> comparé(max_adhérents + 1);
    auto autre_que_n = [&](int n) {
        if (!comparé[n])
            comparé[n] = autre_que(d.table_adhérents[n], autre.table_adhérents[n]);
        return *comparé[n];
    };
    auto refus = [&](const proposition& p) -> std::optional<refus_offre> {
        const int n = p.num_adh;
        if (n < 1 || n > max_adhérents)
            return personne;
        if (inscrit[n] && inscrit_là[n] && !autre_que_n(n))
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
        return autre_que_n(n);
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

    auto parti = [](const données_sel& f, const std::vector<bool>& l, int m) {
        return m >= 1 && m <= max_adhérents && l[m] && f.table_adhérents[m].additif >= 2;
    };
    const auto en_conflit = [&](int s) { return s < int(cr.conflit.size()) && cr.conflit[std::size_t(s)]; };
    auto du_membre = [&](const proposition& p) {
        const int n = p.num_adh;
        return n >= 1 && n <= max_adhérents && inscrit[n] ? nom_et_numéro(d.table_adhérents[n], n)
                                                           : QStringLiteral("adhérent %1").arg(n);
    };
    auto décrit = [](const proposition& p) {
        return QStringLiteral("« %1 » (%2%3)")
            .arg(p.désignation.trimmed(), sorte(p), supprimée(p) ? QStringLiteral(", supprimée") : QString());
    };
    // Told when the other file's state wins and the record's status changes.
    auto dit_l_état = [&](const proposition& r, const proposition& h, int s) {
        if (supprimée(r) != supprimée(h) && supprimée(r) && en_conflit(s))
            cr.deux_côtés << QStringLiteral("%1 : n° %2 %3, modifiée chez vous et supprimée sur l'autre poste")
                                 .arg(du_membre(h))
                                 .arg(s)
                                 .arg(décrit(r));
        else if (supprimée(r) != supprimée(h))
            (supprimée(r) ? cr.parties : cr.revenues) << nom_proposition(h);
    };

    const std::vector<proposition> avant(d.table_propositions.begin(), d.table_propositions.end());
    const std::vector<bool> listé_avant = listés(d);
    const int ouvert_avant = d.nombre_propositions;
    QHash<QString, std::vector<int>> places;  // this file's slots of each text, in ascending order
    for (int s = 1; s <= max_propositions; ++s)
        if (listé_avant[s] && !sans_texte(avant[s]))
            places[clé(avant[s])].push_back(s);
    std::vector<int> slots_là;  // the other file's, each once
    std::vector<bool> vu(max_propositions + 1, false);
    pour_chaque_proposition(autre, [&](int n, proposition& p) {
        if (!vu[n] && !sans_texte(p))
            slots_là.push_back(n);
        vu[n] = true;
    });
    std::sort(slots_là.begin(), slots_là.end());

    // jumeau: this file's record of the same text matched by each of the
    // other file's, each once: first a record equal in every field, then
    // the one in the same slot, then one of the same status, then any; in
    // the same slot, else the first one, so that merging the same file
    // again pairs them alike. Two texts are never paired.
    std::vector<int> jumeau(max_propositions + 1, 0);
    std::vector<bool> réclamé(max_propositions + 1, false);
    const std::array<std::function<bool(int, int)>, 4> accords = {
        [&](int n, int s) { return même_état(autre.table_propositions[n], avant[s]); },
        [](int n, int s) { return n == s; },
        [&](int n, int s) { return supprimée(autre.table_propositions[n]) == supprimée(avant[s]); },
        [](int, int) { return true; }};
    for (const auto& accord : accords)
        for (int n : slots_là) {
            if (jumeau[n])
                continue;
            int choix = 0;
            for (int s : places.value(clé(autre.table_propositions[n])))
                if (!réclamé[s] && accord(n, s) && (choix == 0 || s == n))
                    choix = s;
            if (choix > 0) {
                jumeau[n] = choix;
                réclamé[choix] = true;
            }
        }

    std::vector<bool> refusé(max_propositions + 1, false);
    auto décide = [&](int n, bool listé, int& tenu) -> int {
        const proposition& reçu = autre.table_propositions[n];
        const proposition& ici = avant[n];
        if (sans_texte(reçu))  // a blank record holds nobody: it never replaces one that does
            return !listé || (sans_texte(ici) && reçu.date > ici.date) ? n : 0;
        const int même = tenu = jumeau[n];
        const bool l_emporte_ici = même > 0 && l_emporte(reçu, avant[même]);
        // Changed on both sides, one text still: one version goes, told.
        if (même == n && en_conflit(n) && supprimée(reçu) == supprimée(ici)) {
            const QString gardée =
                l_emporte_ici ? QStringLiteral("de l'autre fichier") : QStringLiteral("de votre fichier");
            cr.deux_côtés << QStringLiteral("%1 : n° %2 %3, changée sur les deux postes : Trovane garde la plus "
                                            "récente, celle %4")
                                 .arg(du_membre(ici))
                                 .arg(n)
                                 .arg(décrit(l_emporte_ici ? reçu : ici), gardée);
        }
        if (même > 0 && !l_emporte_ici)
            return 0;  // held here already, or a later state of it
        if (const auto pourquoi = refus(reçu)) {
            refuse(reçu, *pourquoi);
            refusé[n] = true;
            return 0;
        }
        if (même > 0) {
            if (supprimée(reçu) || !parti(d, inscrit, reçu.num_adh))  // else told as withdrawn below
                dit_l_état(reçu, avant[même], même);
            return même;
        }
        return !listé || sans_texte(ici) ? n : place_libre_voulue;
    };
    std::vector<bool> perdu(max_propositions + 1, false);
    std::vector<int> placée(max_propositions + 1, 0);
    for (int n : fusionne_liste(d.table_propositions, d.nombre_propositions, autre.table_propositions,
                                autre.nombre_propositions, max_propositions, décide, &placée)) {
        perdu[n] = true;
        cr.non_reprises << nom_proposition(autre.table_propositions[n]);
    }

    // The list keeps this file's order, the records added after it by slot:
    // with three stations or more, taking each other's order would turn
    // the list round at every merge.
    const std::vector<bool> listé_après = listés(d);
    std::vector<int16> liste, hors;
    std::vector<bool> placé(max_propositions + 1, false);
    auto place = [&](int s) {
        if (s >= 1 && s <= max_propositions && listé_après[s] && !placé[s])
            liste.push_back(static_cast<int16>(s)), placé[s] = true;
    };
    for (int i = 1; i <= std::min<int>(ouvert_avant, max_propositions); ++i)
        place(avant[i].ordre);
    for (int s = 1; s <= max_propositions; ++s)
        place(s);
    for (int i = 1; i <= d.nombre_propositions; ++i)
        if (const int16 s = d.table_propositions[i].ordre; s < 1 || s > max_propositions)
            hors.push_back(s);
    liste.insert(liste.end(), hors.begin(), hors.end());
    d.nombre_propositions = static_cast<int16>(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i)
        d.table_propositions[i + 1].ordre = liste[i];
    for (int s = 1; s <= max_propositions; ++s) {
        proposition& p = d.table_propositions[s];
        if (listé_avant[s] && !sans_texte(avant[s]) && !listé_après[s])
            cr.sorties << nom_proposition(avant[s]);
        if (!listé_après[s] || sans_texte(p) || (listé_avant[s] && même_fiche(p, avant[s])))
            continue;
        // A record that came from the other file takes its member's identifier
        // here, and the status of a member who has left here.
        if (p.num_adh >= 1 && p.num_adh <= max_adhérents && inscrit[p.num_adh])
            p.identifiant = d.table_adhérents[p.num_adh].identifiant.str();
        if (parti(d, inscrit, p.num_adh) && !supprimée(p)) {
            p.additif = d.table_adhérents[p.num_adh].additif;
            cr.retirées << nom_proposition(p);
        }
    }

    // A new record whose number here holds another takes a free one: a number
    // printed there (catalogue, supplement) now names another offer.
    // One changed on both sides each its own way is kept both ways, told with both.
    for (int n : slots_là)
        if (const int s = placée[std::size_t(n)]; s > 0 && s != n && !jumeau[n] && en_conflit(n))
            cr.deux_côtés << QStringLiteral("%1 : chez vous, n° %2 %3 ; de l'autre fichier, maintenant n° %4 chez vous "
                                            "%5")
                                 .arg(du_membre(avant[n]))
                                 .arg(n)
                                 .arg(décrit(d.table_propositions[n]))
                                 .arg(s)
                                 .arg(décrit(d.table_propositions[s]));
        else if (s > 0 && s != n && !jumeau[n] && !supprimée(d.table_propositions[s]))
            cr.renumérotées << QStringLiteral("%1 : n° %2 dans l'autre fichier, n° %3 chez vous")
                                   .arg(nom_proposition(autre.table_propositions[n]))
                                   .arg(n)
                                   .arg(s);

    // The file tells no record's history: a text that comes here for the
    // first time may be another station's correction or change of kind of
    // one of its member's texts here, or the text that this station
    // corrected or changed into another. Each such new text is named beside
    // its member's texts here that look like it, when one of the two is
    // active; a new text like none of his is another offer, and is not told.
    QMap<int, QMap<std::pair<QString, int>, bool>> nouveaux, tenus;  // by text and kind: whether active
    auto texte = [](const proposition& p) { return std::pair(p.désignation.trimmed(), static_cast<int>(p.type)); };
    for (int n : slots_là)
        if (const proposition& p = autre.table_propositions[n]; !jumeau[n] && !refusé[n] && !perdu[n] && !en_conflit(n))
            nouveaux[p.num_adh][texte(p)] |= !supprimée(p) && !parti(d, inscrit, p.num_adh);
    for (int s = 1; s <= max_propositions; ++s)
        if (const proposition& p = d.table_propositions[s];
            listé_avant[s] && listé_après[s] && !sans_texte(avant[s]) && nouveaux.contains(p.num_adh))
            tenus[p.num_adh][texte(p)] |= !supprimée(p);
    auto décrit_texte = [&](const std::pair<QString, int>& t, bool active) {
        proposition p;
        std::tie(p.désignation, p.type, p.additif) =
            std::tuple(t.first, static_cast<int16>(t.second), static_cast<int16>(active ? 0 : 2));
        return décrit(p);
    };
    QHash<QString, forme_texte> formes;
    auto forme_de = [&](const QString& t) {  // a copy: a later insertion moves the table's
        auto it = formes.find(t);
        return it != formes.end() ? *it : *formes.insert(t, forme(t));
    };
    for (auto m = nouveaux.cbegin(); m != nouveaux.cend(); ++m) {
        const auto ici = tenus.value(m.key());
        for (auto t = m.value().cbegin(); t != m.value().cend(); ++t) {
            QStringList pareils;
            for (auto h = ici.cbegin(); h != ici.cend(); ++h)
                if ((t.value() || h.value()) && se_ressemblent(forme_de(t.key().first), forme_de(h.key().first)))
                    pareils << décrit_texte(h.key(), h.value());
            const int n = m.key();
            if (!pareils.isEmpty())
                cr.peut_être_une << QStringLiteral("%1 : %2 de l'autre fichier ; chez vous : %3")
                                        .arg(n >= 1 && n <= max_adhérents && inscrit[n]
                                                 ? nom_et_numéro(d.table_adhérents[n], n)
                                                 : QStringLiteral("adhérent %1").arg(n),
                                             décrit_texte(t.key(), t.value()), pareils.join(QStringLiteral(", ")));
        }
    }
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
    dit(cr.deux_côtés,
        QStringLiteral("Ces offres-demandes ont été changées sur les deux postes depuis le dernier état que les deux "
                       "fichiers avaient en commun, chacun autrement :"),
        QStringLiteral("Où Trovane en garde deux versions, gardez la bonne et supprimez l'autre ; où il garde la plus "
                       "récente, refaites-y au besoin le changement de l'autre. Une offre-demande supprimée sur "
                       "l'autre poste l'est maintenant chez vous : si elle est toujours proposée, remettez son statut "
                       "à « Normal »."));
    dit(cr.peut_être_une,
        QStringLiteral("Ces offres-demandes nouvelles venues de l'autre fichier ressemblent à une offre-demande du "
                       "même adhérent chez vous : ce peut être la même, corrigée ou changée d'offre en demande (ou "
                       "l'inverse) sur l'un des postes. Trovane les garde toutes :"),
        QStringLiteral("Si deux d'entre elles sont une seule, supprimez celle de trop ; si celle-ci est retirée, "
                       "supprimez aussi l'autre."));
    dit(cr.renumérotées,
        QStringLiteral("Ces offres-demandes de l'autre fichier ont un autre numéro chez vous, car leur numéro y est "
                       "celui d'une autre :"),
        QStringLiteral("Si l'un de ces numéros a été imprimé (catalogue, supplément), il désigne maintenant une autre "
                       "offre-demande : donnez le nouveau à qui le cherche."));
    dit(cr.parties,
        QStringLiteral("Ces offres-demandes de votre fichier sont maintenant supprimées, comme sur l'autre poste, "
                       "qui les a supprimées après votre dernière modification (ou le même jour) :"),
        QStringLiteral("Si l'une est toujours proposée, remettez son statut à « Normal »."));
    dit(cr.revenues,
        QStringLiteral("Ces offres-demandes que vous aviez supprimées reviennent, car l'autre poste les a modifiées "
                       "depuis :"),
        QStringLiteral("Si l'une est bien retirée, supprimez-la à nouveau."));
    dit(cr.retirées,
        QStringLiteral("Ces offres-demandes de l'autre fichier sont celles d'un adhérent parti chez vous : elles ont "
                       "été récupérées supprimées, comme ses autres offres-demandes :"),
        QStringLiteral("Si l'adhérent est revenu, remettez son statut à « Normal » : ses offres-demandes reviendront "
                       "avec lui."));
    // A number is one person on both stations, and a person has one number:
    // the accounting station keeps its numbers, and the other station takes
    // its whole file.
    const QString remplace =
        QStringLiteral(" (« remplacer toutes les données en cours par le fichier reçu ») : les deux registres seront "
                       "les mêmes.");
    const QString compta = QStringLiteral("Ce poste tient la compta : il garde ses numéros. "),
                  ailleurs_compta = QStringLiteral("Le poste qui tient la compta garde ses numéros. Quand il aura "
                                                   "récupéré ces offres-demandes et les vôtres"),
                  d_abord = QStringLiteral("Demandez d'abord à l'autre poste son dernier fichier et récupérez-le "
                                           "ici (« Récupérer certaines données et préserver les autres »), pour que "
                                           "rien de ce qui y a été saisi depuis ne se perde. Puis "),
                  remplace_là = QStringLiteral(" ; enfin, envoyez-lui votre fichier et remplacez-y toutes les "
                                               "données par lui") +
                                remplace,
                  remplace_ici = QStringLiteral(", remplacez ici toutes vos données par son fichier") + remplace;
    const QString accord =
        poste_compta ? compta + d_abord +
                           QStringLiteral("inscrivez ici la personne de l'autre fichier, une seule fois, sous un "
                                          "numéro libre sur les deux postes, et saisissez-y ces offres-demandes") +
                           remplace_là
                     : ailleurs_compta + QStringLiteral(" et inscrit, une seule fois, sous un numéro libre sur les "
                                                        "deux postes la personne que vous avez sous ce numéro") +
                           remplace_ici;
    const QString déjà_inscrite =
        QStringLiteral("Ne l'inscrivez pas une seconde fois. ") +
        (poste_compta ? compta + d_abord + QStringLiteral("saisissez ces offres-demandes sous son numéro chez vous") +
                            remplace_là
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

// Said first when both stations keep the accounts: the other file holds
// exchanges that this one lacks, so the other station records them too.
QString deux_postes_comptables(const données_sel& d, const données_sel& autre)
{
    auto ligne = [](const ligne_de_compte& l) {
        return QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5")
            .arg(l.dte_enr, 0, 'g', 17)
            .arg(l.description.trimmed())
            .arg(l.compte)
            .arg(l.partenaire)
            .arg(l.montant.brut);
    };
    QSet<QString> ici;
    for (int i = 1; i <= std::min<int>(d.nombre_lignes_compte, max_lignes_compte); ++i)
        ici.insert(ligne(d.table_lignes_compte[i]));
    int manquent = 0;
    const ligne_de_compte* dernière = nullptr;
    for (int i = 1; i <= std::min<int>(autre.nombre_lignes_compte, max_lignes_compte); ++i)
        if (!ici.contains(ligne(autre.table_lignes_compte[i]))) {
            ++manquent;
            dernière = &autre.table_lignes_compte[i];
        }
    if (manquent == 0)
        return {};
    return QStringLiteral("Les deux postes tiennent la compta : l'autre fichier a %1 ligne(s) d'échanges que votre "
                          "fichier n'a pas, jusqu'à « %2 » du %3. Un seul poste doit tenir la compta : sur l'autre, "
                          "choisissez « La compta n'est pas  effectuée sur ma machine », et saisissez ici les échanges "
                          "qu'il a enregistrés.")
        .arg(manquent)
        .arg(dernière->description.trimmed(), date_courte(dernière->dte_opé));
}

// Whether a file's classification holds that entry.
bool indice(const données_sel& f, int entrée)
{
    const auto début = f.codes_classification.begin() + 1,
               fin = début + std::clamp<int>(f.nombre_codes_classification, 0, max_codes_classification);
    return std::find(début, fin, entrée) != fin;
}

// The listed offers of d whose classification entry this file's table
// holds and the other's lacks: taking the other's table would leave them
// with a code it does not know.
QStringList sans_rubrique(données_sel& d, const données_sel& autre)
{
    auto tient = [](const données_sel& f, int code) { return code < 100 || indice(f, code / 10); };
    QStringList sans;
    pour_chaque_proposition(d, [&](int, proposition& p) {
        if (!sans_texte(p) && tient(d, p.code_rubrique) && !tient(autre, p.code_rubrique))
            sans << nom_proposition(p) + QStringLiteral(", code %1").arg(p.code_rubrique);
    });
    return sans;
}

// The sections and sub-sections of this file's offers (avant, listed
// before the merge) that the other file holds under the same code with
// another name, none of them holding an offer of both files: both stations
// created one under the first free code. Taking the other's classification
// would file this file's offers under the other's section.
QStringList rubriques_à_part(const données_sel& d, const données_sel& autre, const std::vector<proposition>& avant,
                             const std::vector<bool>& listée_avant)
{
    const auto entrées = [](const proposition& p) {
        return std::array{p.code_rubrique / 100 * 10, p.code_rubrique / 10};
    };
    QSet<QString> là;
    for (int i = 1; i <= std::min<int>(autre.nombre_propositions, max_propositions); ++i)
        if (const int s = autre.table_propositions[i].ordre; s >= 1 && s <= max_propositions)
            for (int e : entrées(autre.table_propositions[s]))
                là.insert(QString::number(e) + clé(autre.table_propositions[s]));
    QMap<int, bool> deux;  // each entry named two ways: whether an offer of both is in it
    QHash<int, bool> deux_noms;  // each entry's names compared once
    const auto nommée_deux_fois = [&](int e) {
        if (const auto it = deux_noms.constFind(e); it != deux_noms.cend())
            return *it;
        return *deux_noms.insert(e, à_comparer(d.noms_rubriques[e]) != à_comparer(autre.noms_rubriques[e]));
    };
    for (int s = 1; s < std::min<int>(int(avant.size()), int(listée_avant.size())); ++s)
        if (const proposition& p = avant[std::size_t(s)]; listée_avant[std::size_t(s)] && !sans_texte(p))
            for (int e : entrées(p))
                if (e >= 10 && e <= max_noms_rubriques && indice(d, e) && indice(autre, e) && nommée_deux_fois(e))
                    deux[e] |= là.contains(QString::number(e) + clé(p));
    QStringList noms;
    for (auto it = deux.cbegin(); it != deux.cend(); ++it)
        if (!it.value())
            noms << QStringLiteral("%1 (code %2), dans l'autre fichier %3")
                        .arg(d.noms_rubriques[it.key()].trimmed())
                        .arg(it.key())
                        .arg(autre.noms_rubriques[it.key()].trimmed());
    return noms;
}

// A section or sub-section this file lacks, which an offer taken from the
// other file is filed under, comes with it as the other file names it (and
// a section with its picture, where this file has none); the entries this
// file has keep their names. A section, or a sub-section of one section,
// that both files hold under one code with two names, and no offer of both
// files in it (both stations took the first free code), is two: the other
// file's comes under the code this file gives that name, else under a code
// free in both, with its offers, and is named once, when an offer of it
// comes here; one that holds an offer of both was renamed on a station, and
// keeps this file's name. An offer neither file classifies is named.
// An offer of this file left in its slot (avant, listed before) came from
// nowhere.
QStringList rubriques_des_offres_reçues(données_sel& d, const données_sel& autre,
                                        const std::vector<proposition>& avant, const std::vector<bool>& listée_avant)
{
    // The sections and sub-sections that hold one offer in both files, found
    // when first asked.
    std::optional<QSet<int>> communes;
    const auto commune = [&](int entrée) {
        if (!communes) {
            const auto rangs = [](const proposition& p) {
                const int section = p.code_rubrique / 100 * 10, sous = p.code_rubrique / 10;
                return std::array{std::pair{section, QStringLiteral("%1\x1f").arg(section) + clé(p)},
                                  std::pair{sous, QStringLiteral("%1\x1e").arg(sous) + clé(p)}};
            };
            QSet<QString> là_par_rubrique;
            for (int i = 1; i <= std::min<int>(autre.nombre_propositions, max_propositions); ++i)
                if (const int s = autre.table_propositions[i].ordre; s >= 1 && s <= max_propositions)
                    for (const auto& [e, k] : rangs(autre.table_propositions[s]))
                        là_par_rubrique.insert(k);
            communes.emplace();
            for (int s = 1; s < std::min<int>(int(avant.size()), int(listée_avant.size())); ++s)
                if (listée_avant[std::size_t(s)])
                    for (const auto& [e, k] : rangs(avant[std::size_t(s)]))
                        if (là_par_rubrique.contains(k))
                            communes->insert(e);
        }
        return communes->contains(entrée);
    };
    // What nom_proposition shows of an offer, and its code.
    const auto clé = [](const proposition& p) {
        return QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5")
            .arg(p.désignation.trimmed(), sorte(p), p.identifiant.trimmed())
            .arg(p.num_adh)
            .arg(p.code_rubrique);
    };
    QSet<QString> reçues;
    for (int i = 1; i <= std::min<int>(autre.nombre_propositions, max_propositions); ++i)
        if (const int s = autre.table_propositions[i].ordre; s >= 1 && s <= max_propositions)
            reçues.insert(clé(autre.table_propositions[s]));
    // The entry of this file that stands for the other file's entry r: a
    // section, or a sub-section of the section sous here. What is said of
    // an entry filed apart waits for an offer that it changes here.
    QHash<int, int> rangée;
    QMap<int, QString> déplacées, confondues;
    QSet<int> à_dire;
    QStringList ajoutées, sans;
    const auto entrée_ici = [&](int r, int sous) {
        const int section = r % 10 == 0, direct = section ? r : sous + r % 10;
        if (r > max_noms_rubriques || direct > max_noms_rubriques || rangée.contains(r))
            return rangée.value(r, direct);
        const QString nom = à_comparer(autre.noms_rubriques[r]);
        if (!indice(d, direct) || !indice(autre, r) || à_comparer(d.noms_rubriques[direct]) == nom || commune(r)) {
            rangée.insert(r, direct);
            return direct;
        }
        const int premier = section ? 10 : sous + 1, pas = section ? 10 : 1,
                  dernier = std::min(section ? max_rubriques * 10 : sous + 9, max_noms_rubriques);
        int ici = 0;
        for (int e = premier; e <= dernier && !ici; e += pas)
            if (indice(d, e) && à_comparer(d.noms_rubriques[e]) == nom)
                ici = e;
        for (int e = premier; e <= dernier && !ici; e += pas)
            if (!indice(d, e) && !indice(autre, section ? e : e - sous + r / 10 * 10))
                ici = e;
        if (ici)
            déplacées[r] = QStringLiteral("%1 : code %2 dans l'autre fichier, %3 chez vous, où le code %5 est celui de "
                                          "la rubrique %4")
                               .arg(autre.noms_rubriques[r].trimmed())
                               .arg(r)
                               .arg(ici)
                               .arg(d.noms_rubriques[direct].trimmed())
                               .arg(direct);
        else
            confondues[r] = QStringLiteral("%1 (code %2), chez vous %3")
                                .arg(autre.noms_rubriques[r].trimmed())
                                .arg(r)
                                .arg(d.noms_rubriques[direct].trimmed());
        rangée.insert(r, ici ? ici : direct);
        return ici ? ici : direct;
    };
    pour_chaque_proposition(d, [&](int s, proposition& p) {
        if (sans_texte(p) || p.code_rubrique < 100 || !reçues.contains(clé(p)) ||
            (listée_avant[std::size_t(s)] && clé(avant[std::size_t(s)]) == clé(p)))
            return;
        const int code = p.code_rubrique, r = code / 100 * 10, ici = entrée_ici(r, 0),
                  sous = code / 10 % 10 ? entrée_ici(code / 10, ici) : ici;
        if (sous != code / 10 && sous * 10 + code % 10 <= 32767)
            p.code_rubrique = static_cast<int16>(sous * 10 + code % 10);
        if (!listée_avant[std::size_t(s)] || !même_fiche(p, avant[std::size_t(s)]))
            à_dire << r << code / 10;
        for (const auto& [entrée, là] : {std::pair{p.code_rubrique / 100 * 10, r}, std::pair{p.code_rubrique / 10, code / 10}}) {
            if (entrée > max_noms_rubriques || là > max_noms_rubriques || indice(d, entrée))
                continue;
            if (!indice(autre, là) || d.nombre_codes_classification >= max_codes_classification) {
                sans << nom_proposition(p) + QStringLiteral(", code %1").arg(p.code_rubrique);
                return;
            }
            d.codes_classification[++d.nombre_codes_classification] = static_cast<int16>(entrée);
            std::stable_sort(d.codes_classification.begin() + 1,
                             d.codes_classification.begin() + 1 + d.nombre_codes_classification);
            d.noms_rubriques[entrée] = autre.noms_rubriques[là];
            if (entrée == là)
                ajoutées << QStringLiteral("%1 (%2)").arg(autre.noms_rubriques[là].trimmed()).arg(entrée);
            if (const int k = entrée / 10, k_là = là / 10;
                entrée % 10 == 0 && k_là <= autre.nombre_rubriques && k <= max_rubriques && k_là <= max_rubriques &&
                d.images_rubriques[k].trimmed().isEmpty()) {
                d.images_rubriques[k] = autre.images_rubriques[k_là];
                d.nombre_rubriques = static_cast<int16>(std::max<int>(d.nombre_rubriques, k));
            }
        }
    });
    const auto dites = [&](const QMap<int, QString>& entrées) {
        QStringList l;
        for (auto it = entrées.cbegin(); it != entrées.cend(); ++it)
            if (à_dire.contains(it.key()))
                l << it.value();
        return l;
    };
    QStringList dire;
    if (!ajoutées.isEmpty())
        dire << QStringLiteral("Ces rubriques de l'autre fichier ont été ajoutées à votre classification, avec les "
                               "offres-demandes qui y sont classées : ") +
                    ajoutées.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!dites(déplacées).isEmpty())
        dire << QStringLiteral("Ces rubriques de l'autre fichier, créées sous un code que votre fichier donne à une "
                               "autre rubrique, ont été classées avec leurs offres-demandes sous un autre code : ") +
                    dites(déplacées).join(QStringLiteral(" ; ")) + QLatin1Char('.');
    if (!dites(confondues).isEmpty())
        dire << QStringLiteral("Ces rubriques de l'autre fichier ont chez vous le code d'une autre rubrique, et votre "
                               "classification n'a plus de code libre : leurs offres-demandes sont sous la rubrique de "
                               "ce code chez vous : ") +
                    dites(confondues).join(QStringLiteral(" ; ")) +
                    QStringLiteral(". Reclassez-les dans la rubrique qui leur convient.");
    if (!sans.isEmpty())
        dire << QStringLiteral("Ces offres-demandes reprises de l'autre fichier sont classées sous un code qu'aucun "
                               "des deux fichiers n'a dans sa classification : ") +
                    sans.join(QStringLiteral(" ; ")) +
                    QStringLiteral(". Classez-les dans une rubrique de votre classification.");
    return dire;
}

// The other file read (the archive dates the same), or nothing, told when
// dit: a failure is then offered again.
std::optional<données_sel> autre_fichier(const QString& chemin, bool dit, QByteArray* lus = nullptr)
{
    if (chemin.isEmpty())
        return std::nullopt;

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
                    if (dit)
                        MsgBox(message_date_archivage_différente, style_boîte::critique);
                    return std::nullopt;
                }
                lit_données(*octets, autre, 3);
                if (lus)
                    *lus = *octets;
                break;
            } catch (const erreur_lecture& e) {
                erreur = e.description;
            }
        }
        if (!dit || MsgBox(erreur, style_boîte::réessayer_annuler | style_boîte::critique) != rép_réessayer)
            return std::nullopt;
        autre = données;
    }
    return autre;
}

// The chosen parts of autre merged into d: what is to be told of it.
QStringList fusionne(données_sel& d, données_sel autre, bool adhérents, bool catalogue, bool comptes,
                     bool offres)
{
    QStringList à_dire;
    // What one side only changed since the state both descend from is
    // that side's change, taken without a question.
    const std::vector<int> conflits = état_commun_de(d, autre).aligne(d, autre, adhérents, offres);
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
    const std::vector<proposition> offres_avant = offres ? d.table_propositions : std::vector<proposition>();
    const std::vector<bool> listées_avant = offres ? listés(d) : std::vector<bool>();
    if (offres) {
        compte_rendu_offres cr;
        cr.conflit.assign(max_propositions + 1, false);
        for (const int s : conflits)
            cr.conflit[std::size_t(s)] = true;
        fusionne_propositions(d, autre, cr);
        // Advice on numbers holds for one accounting station: two are told first.
        const bool numéros = std::any_of(cr.refusées.begin() + autre_personne, cr.refusées.end(),
                                         [](const auto& r) { return !r.isEmpty(); });
        if (const QString deux = poste_compta && numéros ? deux_postes_comptables(d, autre) : QString();
            !deux.isEmpty())
            à_dire.prepend(deux);
        à_dire << à_dire_des_offres(cr);
    }
    // The classification comes last, when the offers it has to hold are known.
    if (catalogue) {
        const QStringList à_part = offres ? rubriques_à_part(d, autre, offres_avant, listées_avant)
                                          : rubriques_à_part(d, autre, d.table_propositions, listés(d));
        if (!à_part.isEmpty())
            à_dire << QStringList{QStringLiteral("La classification de l'autre fichier n'a pas été récupérée, car "
                                                 "elle donne le code de ces rubriques de votre fichier, créées sur "
                                                 "les deux postes, à une autre rubrique :"),
                                  à_part.join(QStringLiteral("\r\n")),
                                  QStringLiteral("Vos offres-demandes y restent classées. Si c'est la même rubrique, "
                                                 "renommez-la sur l'un des postes comme sur l'autre, puis récupérez à "
                                                 "nouveau le paramétrage du catalogue.")}
                          .join(QStringLiteral("\r\n"));
        else if (QStringList sans = sans_rubrique(d, autre); sans.isEmpty()) {
            d.nombre_codes_classification = autre.nombre_codes_classification;
            d.codes_classification = autre.codes_classification;
            d.noms_rubriques = autre.noms_rubriques;
            // The sections' pictures go with the sections.
            d.nombre_rubriques = autre.nombre_rubriques;
            d.images_rubriques = autre.images_rubriques;
        } else {
            if (const qsizetype n = sans.size(); n > 20)  // the first twenty, and how many more
                sans = sans.mid(0, 20) << et_autres(n - 20);
            à_dire << QStringList{QStringLiteral("La classification de l'autre fichier n'a pas été récupérée, car "
                                                 "elle n'a pas la rubrique de ces offres-demandes :"),
                                  sans.join(QStringLiteral("\r\n")),
                                  QStringLiteral("Ajoutez-y ces rubriques sur l'autre poste, ou reclassez ces "
                                                 "offres-demandes chez vous, puis récupérez à nouveau le paramétrage "
                                                 "du catalogue.")}
                              .join(QStringLiteral("\r\n"));
        }
    }
    if (offres)
        à_dire << rubriques_des_offres_reçues(d, autre, offres_avant, listées_avant);
    return à_dire;
}

}  // namespace

bool peut_être_la_même_personne(const adhérent& ici, const adhérent& là)
{
    return autre_que(ici, là) != autre_personne;
}

QString ce_qu_une_fusion_perdrait(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres)
{
    std::optional<données_sel> autre = autre_fichier(chemin, false);
    if (!autre)
        return {};
    données_sel après = données;
    fusionne(après, std::move(*autre), adhérents, catalogue, comptes, offres);
    const QString perdu = texte_différence(différence(données, après, true));
    return perdu.isEmpty() ? QString() : perdu + QLatin1Char('.');
}

bool récupérer_données(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres)
{
    QByteArray lus;
    std::optional<données_sel> autre = autre_fichier(chemin, true, &lus);
    if (!autre)
        return false;
    const QStringList à_dire = fusionne(données, std::move(*autre), adhérents, catalogue, comptes, offres);
    retient_fichier_lu(lus, partage::fusion, chemin);
    // The other file's ledger comes with what its lines answer, when it keeps that.
    if (comptes)
        lit_réponses(chemin);
    if (!à_dire.isEmpty())
        MsgBox(à_dire.join(QStringLiteral("\r\n\r\n")), style_boîte::exclamation);

    if (avis_fusion_terminée)
        avis_fusion_terminée();
    return true;
}
