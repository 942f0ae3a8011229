#include "data/ce_qui_serait_perdu.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/elements.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/format_donnees.h"
#include "data/fusion.h"
#include "data/partages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr int textes_nommés = 20;

QString clé(const QStringList& champs) { return champs.join(QChar(0x1f)); }

// A date as the data file holds it: to the second, where memory keeps the
// milliseconds of the moment it was taken.
double au_fichier(double date) { return date_au_fichier(date); }

QString date_clé(double date) { return QString::number(au_fichier(date), 'g', 17); }

// A text as the data file holds it: a double quote typed here is written « ».
QString écrit(const QString& texte) { return comme_écrit(texte).trimmed(); }

// A member is his number (the slot) and what is typed in his record: not
// the list entry his slot also carries (`ordre`, which a reordering of the
// list moves), not his balance and figures, which the lines carry.
QString clé_de(int n, const adhérent& a)
{
    return clé({QString::number(n), écrit(a.identifiant), écrit(a.nom_adresse), écrit(a.e_mail),
                écrit(a.tel1), écrit(a.tel2), écrit(a.rue), écrit(a.cp), écrit(a.ville),
                QString::number(a.civilité), QString::number(a.additif), QString::number(a.catégorie), écrit(a.photo),
                date_clé(a.date_adhésion), date_clé(a.date_cotisation), QString::number(a.sexe),
                date_clé(a.d_naiss), écrit(a.commentaire), QString::number(a.qualité),
                QString::number(a.critère0), QString::number(a.critère1), QString::number(a.critère2)});
}

QString clé_de(int, const proposition& p)
{
    // Its status (new, withdrawn) too: a withdrawal is a correction.
    return clé({date_clé(p.date), QString::number(p.type), QString::number(p.genre), QString::number(p.additif),
                écrit(p.désignation), écrit(p.identifiant), QString::number(p.code_rubrique),
                écrit(p.kid), écrit(p.adulte), QString::number(p.num_adh)});
}

QString clé_de(int, const ligne_de_compte& l)
{
    return clé({date_clé(l.dte_enr), date_clé(l.dte_opé), écrit(l.description), QString::number(l.genre),
                QString::number(l.compte), QString::number(l.partenaire), l.sens.trimmed(),
                QString::number(l.montant.brut), QString::number(l.code_rub)});
}

// Takes the records of `restent` off those of `de`, each once: what is left
// over of `de` is not in `restent` (nomme(slot, record)). A record left as
// it was at the same place of the list is paired at once; only the others
// are compared by their keys, so that two full associations compare in a
// few milliseconds.
template <typename T, typename P, typename N>
void compte_absents(const std::vector<T>& de, int n_de, const std::vector<T>& restent, int n_restent, P&& place,
                    N&& nomme)
{
    const int fin_de = std::min<int>(n_de, int(de.size()) - 1),
              fin_restent = std::min<int>(n_restent, int(restent.size()) - 1);
    std::vector<bool> appariée(std::size_t(std::max(fin_restent, 0)) + 1, false);
    std::vector<int> seules;
    for (int i = 1; i <= fin_de; ++i) {
        const int s = place(de, i);
        if (s <= 0)
            continue;
        if (i <= fin_restent && place(restent, i) == s && de[s] == restent[s])
            appariée[i] = true;
        else
            seules.push_back(s);
    }
    if (seules.empty())
        return;
    QHash<QString, int> présents;
    for (int i = 1; i <= fin_restent; ++i)
        if (const int s = place(restent, i); s > 0 && !appariée[i])
            ++présents[clé_de(s, restent[s])];
    for (const int s : seules) {
        int& reste = présents[clé_de(s, de[s])];
        if (reste > 0)
            --reste;
        else
            nomme(s, de[s]);
    }
}

template <typename T>
int par_ordre(const std::vector<T>& t, int i)
{
    const int s = t[i].ordre;
    return s >= 1 && s < int(t.size()) ? s : 0;
}

}  // namespace

namespace {

template <typename T>
std::vector<bool> listés(const std::vector<T>& t, int nombre)
{
    std::vector<bool> l(t.size(), false);
    for (int i = 1; i <= std::min<int>(nombre, int(t.size()) - 1); ++i)
        if (const int s = par_ordre(t, i); s > 0)
            l[std::size_t(s)] = true;
    return l;
}

// An offer as the volunteer finds it: its kind, its text and its member.
QString nom_offre(const proposition& p)
{
    const QString qui = p.identifiant.trimmed().isEmpty() ? QStringLiteral("n° %1").arg(p.num_adh)
                                                          : p.identifiant.trimmed();
    return QStringLiteral("%1 « %2 » de %3")
        .arg(p.type == 2 ? QStringLiteral("la demande") : QStringLiteral("l'offre"), p.désignation.trimmed(), qui);
}

bool est_rubrique(int entrée) { return entrée % 10 == 0; }

QString nom_entrée(const données_sel& d, int e)
{
    const QString nom = e >= 0 && e <= max_noms_rubriques ? d.noms_rubriques[std::size_t(e)].trimmed() : QString();
    return QStringLiteral("%1 « %2 »")
        .arg(est_rubrique(e) ? QStringLiteral("la rubrique") : QStringLiteral("la sous-rubrique"),
             nom.isEmpty() ? QString::number(e) : nom);
}

// The classification entries of d, each with its name as the file holds it.
QHash<int, QByteArray> entrées(const données_sel& d)
{
    QHash<int, QByteArray> e;
    for (int i = 1; i <= std::clamp<int>(d.nombre_codes_classification, 0, max_codes_classification); ++i)
        if (const int c = d.codes_classification[std::size_t(i)]; c >= 0 && c <= max_noms_rubriques) {
            écrivain_éléments é;
            é.texte(d.noms_rubriques[std::size_t(c)]);
            e.insert(c, é.octets());
        }
    return e;
}

QString image(const données_sel& d, int k)
{
    return k <= std::clamp<int>(d.nombre_rubriques, 0, max_rubriques) ? d.images_rubriques[std::size_t(k)].trimmed()
                                                                       : QString();
}

// The classification's differences, a section by its name: entries added,
// renamed or taken off in de, section pictures changed. What restent alone
// holds is not taken off in de when restent is de merged with another file:
// a merge only adds it.
QStringList classification_différente(const données_sel& de, const données_sel& restent, bool fusion)
{
    QStringList dites;
    const QHash<int, QByteArray> ici = entrées(de), là = entrées(restent);
    QList<int> codes = ici.keys();
    std::sort(codes.begin(), codes.end());
    for (const int c : codes)
        if (!là.contains(c) || là.value(c) != ici.value(c))
            dites << nom_entrée(de, c);
    codes = fusion ? QList<int>() : là.keys();
    std::sort(codes.begin(), codes.end());
    for (const int c : codes)
        if (!ici.contains(c))
            dites << QStringLiteral("le retrait de ") + nom_entrée(restent, c);
    return dites;
}

QStringList images_différentes(const données_sel& de, const données_sel& restent, bool fusion)
{
    QStringList dites;
    for (int k = 0; k <= max_rubriques; ++k)
        if (image(de, k) != image(restent, k) && !(fusion && image(de, k).isEmpty()))
            dites << (k == 0 ? QStringLiteral("l'image du sommaire")
                             : QStringLiteral("l'image de ") +
                                   nom_entrée(de.noms_rubriques[std::size_t(k * 10)].trimmed().isEmpty() ? restent : de,
                                              k * 10));
    return dites;
}

}  // namespace

différence_données différence(const données_sel& de, const données_sel& restent, bool fusion, bool commun_cherché)
{
    différence_données d;
    QStringList adhérents, offres, lignes, plus_anciennes;
    // What de holds as the state both copies descend from has it, de did
    // not change: it is restent's to change, not lost. restent merged from
    // de has no such state.
    état_commun commun = fusion || !commun_cherché ? état_commun() : état_commun_de(de, restent);
    commun.groupes_sûrs = commun.groupes_sûrs && commun_cherché && !fusion;
    const std::vector<bool> adhérents_là = listés(restent.table_adhérents, restent.nombre_adhérents),
                            offres_là = listés(restent.table_propositions, restent.nombre_propositions);
    // The year-end done there took to the archive what was older than it:
    // the members who had left and their offers, the offers withdrawn, the
    // lines; it set the new offers back to plain ones. None of it is lost.
    const bool archivées_là = au_fichier(restent.date_archivage) > au_fichier(de.date_archivage);
    const double archivage = au_fichier(restent.date_archivage);
    const auto parti_avant = [&](int n) {
        const adhérent* a = n >= 1 && n <= max_adhérents ? &de.table_adhérents[std::size_t(n)] : nullptr;
        return archivées_là && a && a->additif >= 2 && au_fichier(a->dte_enr) <= archivage;
    };
    compte_absents(de.table_adhérents, de.nombre_adhérents, restent.table_adhérents, restent.nombre_adhérents,
                   par_ordre<adhérent>, [&](int n, const adhérent& a) {
                       if ((!adhérents_là[std::size_t(n)] && parti_avant(n)) || commun.adhérent_inchangé(n, de, restent, adhérents_là[std::size_t(n)]))
                           return;
                       const QString nom = QStringLiteral("n° %1 %2").arg(n).arg(a.identifiant.trimmed());
                       // Older only where the number there is the same person's: two stations give a
                       // newcomer the same free number.
                       const adhérent& là_même = restent.table_adhérents[std::size_t(n)];
                       if (adhérents_là[std::size_t(n)] && peut_être_la_même_personne(a, là_même) &&
                           au_fichier(là_même.dte_enr) > au_fichier(a.dte_enr)) {
                           ++d.plus_anciennes;
                           plus_anciennes << nom + QStringLiteral(" (plus ancien ici)");
                       } else {
                           ++d.adhérents;
                           adhérents << nom;
                       }
                   });
    compte_absents(de.table_propositions, de.nombre_propositions, restent.table_propositions,
                   restent.nombre_propositions, par_ordre<proposition>, [&](int s, const proposition& p) {
                       if (commun.offre_inchangée(s, de, restent, offres_là[std::size_t(s)]))
                           return;
                       const bool retrait = p.additif >= 2;
                       const QString nom = (retrait ? QStringLiteral("le retrait de ") : QString()) + nom_offre(p);
                       // Older only where the slot there holds the same member's record: two stations
                       // give a new offer the same free slot.
                       const proposition& là_même = restent.table_propositions[std::size_t(s)];
                       proposition remise = p;
                       std::tie(remise.additif, remise.ordre) = std::tuple(int16{0}, là_même.ordre);
                       if (archivées_là && au_fichier(p.date) < archivage &&
                           (offres_là[std::size_t(s)] ? p.additif == 1 && remise == là_même
                                                      : retrait || parti_avant(p.num_adh)))
                           return;
                       if (offres_là[std::size_t(s)] && là_même.num_adh == p.num_adh &&
                           au_fichier(là_même.date) > au_fichier(p.date)) {
                           ++d.plus_anciennes;
                           plus_anciennes << nom + QStringLiteral(" (plus ancienne ici)");
                       } else {
                           ++(retrait ? d.retraits : d.offres);
                           offres << nom;
                       }
                   });
    const auto en_place = [](const std::vector<ligne_de_compte>&, int i) { return i; };
    compte_absents(de.table_lignes_compte, de.nombre_lignes_compte, restent.table_lignes_compte,
                   restent.nombre_lignes_compte, en_place, [&](int, const ligne_de_compte& l) {
                       if (archivées_là && l.dte_enr < restent.date_archivage && l.dte_opé < restent.date_archivage)
                           return;
                       ++d.lignes;
                       lignes << QStringLiteral("« %1 » du %2").arg(l.description.trimmed(), date_courte(l.dte_opé));
                   });
    // Every other group the file writes, by its name; the classification
    // and its pictures by the entries that differ. The balances of the
    // association's accounts are the lines', like the members'; the grid
    // last shown is no one's work.
    const std::vector<groupe_du_fichier> ici = groupes_du_fichier(de, false),
                                        là = groupes_du_fichier(restent, false);
    for (std::size_t g = 0; g < ici.size() && g < là.size(); ++g) {
        const QString& nom = ici[g].nom;
        const auto est = [&](const char* groupe) { return nom == QString::fromUtf8(groupe); };
        if (ici[g].octets == là[g].octets || commun.groupe_inchangé(nom, ici[g].octets) || est(groupe_adhérents) || est(groupe_propositions) ||
            est(groupe_lignes) || est(groupe_soldes) || est(groupe_grille) || (est(groupe_archivage) && archivées_là))
            continue;
        QStringList dites;
        const bool rubriques = est(groupe_classification) || est(groupe_images_rubriques);
        if (est(groupe_classification))
            dites = classification_différente(de, restent, fusion);
        else if (est(groupe_images_rubriques))
            dites = images_différentes(de, restent, fusion);
        if (dites.isEmpty() && rubriques && fusion)  // only added to
            continue;
        d.groupes << (dites.isEmpty() ? QStringList{nom} : dites);
    }
    // Each kind named in turn, so that members corrected by the dozen do
    // not hide the exchange posted; a text is said once; what is only older
    // here comes after what is lost.
    QSet<QString> dits;
    const auto dit = [&](const QString& t, QStringList& où) {
        if (!dits.contains(t)) {
            dits.insert(t);
            où << t;
        }
    };
    const qsizetype fin = std::max({adhérents.size(), offres.size(), lignes.size()});
    for (qsizetype i = 0; i < fin; ++i)
        for (const QStringList* t : {&adhérents, &offres, &lignes})
            if (i < t->size())
                dit(t->at(i), d.textes);
    for (const QString& t : plus_anciennes)
        dit(t, d.textes_plus_anciens);
    return d;
}

std::optional<données_sel> données_du_disque(const QString& chemin, QString& erreur)
{
    données_sel d;
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return d;
    const auto octets = lit_fichier(chemin, erreur);
    if (!octets)
        return std::nullopt;
    try {
        lit_données(*octets, d);
    } catch (const erreur_lecture& e) {
        erreur = e.description;
        return std::nullopt;
    }
    return d;
}

QString texte_différence(const différence_données& d)
{
    if (d.vide())
        return {};
    QStringList comptes;
    const auto compte = [&](int n, const char* un, const char* plusieurs) {
        if (n > 0)
            comptes << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? plusieurs : un));
    };
    compte(d.adhérents, "adhérent nouveau ou corrigé", "adhérents nouveaux ou corrigés");
    compte(d.offres, "offre nouvelle ou corrigée", "offres nouvelles ou corrigées");
    compte(d.retraits, "offre retirée", "offres retirées");
    compte(d.lignes, "ligne d'échange", "lignes d'échange");
    comptes << d.groupes;
    compte(d.plus_anciennes, "fiche plus ancienne ici que dans l'autre fichier",
           "fiches plus anciennes ici que dans l'autre fichier");
    const QString nombres = comptes.size() > 1 ? comptes.mid(0, comptes.size() - 1).join(QStringLiteral(", ")) +
                                                     QStringLiteral(" et ") + comptes.last()
                                               : comptes.first();
    const QStringList tous = d.textes + d.textes_plus_anciens;
    if (tous.isEmpty())
        return nombres;
    QString textes = tous.mid(0, textes_nommés).join(QStringLiteral(", "));
    if (tous.size() > textes_nommés)
        textes += QLatin1Char(' ') + et_autres(tous.size() - textes_nommés);
    return nombres + QStringLiteral(" (") + textes + QLatin1Char(')');
}

namespace {

QString illisible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("le fichier %1 ne peut pas être lu (%2), et ce qui serait perdu ne peut pas être dit.")
        .arg(QDir::toNativeSeparators(chemin), erreur.trimmed());
}

// The difference between the data ici and the file at chemin, in the
// direction asked, in one sentence.
// Data brought back from a copy went back in this station's own line: no
// state shared with another station tells who changed what (commun false).
QString comparé_au_fichier(const QString& chemin, bool ce_que_perd_le_fichier, const données_sel& ici,
                           bool commun = true)
{
    QString erreur;
    const std::optional<données_sel> là = données_du_disque(chemin, erreur);
    if (!là)
        return illisible(chemin, erreur);
    différence_données d =
        ce_que_perd_le_fichier ? différence(*là, ici, false, commun) : différence(ici, *là, false, commun);
    // What the file holds only in an older version than ici is not lost by
    // writing ici over it: the file has nothing of it that ici lacks.
    if (ce_que_perd_le_fichier) {
        d.textes_plus_anciens.clear();
        d.plus_anciennes = 0;
    }
    const QString perdu = texte_différence(d);
    return perdu.isEmpty() ? QString() : perdu + QLatin1Char('.');
}

}  // namespace

QString ce_qui_serait_perdu(const QString& chemin)
{
    return comparé_au_fichier(chemin, false, données, !données_restaurées());
}

QString ce_que_le_fichier_perdrait(const QString& chemin)
{
    return comparé_au_fichier(chemin, true, données, !données_restaurées());
}

QString ce_que_le_fichier_a_de_plus(const QString& chemin, const QString& autre)
{
    QString erreur;
    const std::optional<données_sel> là = données_du_disque(autre, erreur);
    return là ? comparé_au_fichier(chemin, true, *là) : illisible(autre, erreur);
}

QString refus_données_illisibles(const QString& rien_fait)
{
    if (ouvertes.origine != provenance::illisible)
        return {};
    return QStringLiteral("Le fichier %1 n'a pas pu être lu au démarrage : les données en cours sont vides, et %2 "
                          "pour ne pas les écrire sur le point de repère %3, qui garde les dernières données "
                          "valides.\r\nOuvrez d'abord un fichier (Fichier > Ouvrir, ou Récupérer un fichier de "
                          "sauvegarde).")
        .arg(QDir::toNativeSeparators(fichier_données_défaut()), rien_fait,
             QDir::toNativeSeparators(fichier_repère()));
}

bool accepte_restauration(const QString& copie, const QString& préambule)
{
    // A copy still being written is waited for; one that does not hold what
    // it was last meant to is refused, told, before anything is asked.
    if (!attend_enregistrement_en_fond() || !copie_restaurable(copie))
        return false;
    // A copy that is not there or does not read is refused before anything
    // is asked: a "Non" to saving the data in memory would otherwise be
    // answered for a restore that then fails, and forgotten.
    const QFileInfo info(copie);
    QString erreur;
    const std::optional<données_sel> là =
        info.exists() ? données_du_disque(copie, erreur) : std::optional<données_sel>();
    if (!là) {
        MsgBox(QStringLiteral("Rien n'a été restauré : le fichier %1 %2. Les données actuelles restent telles "
                              "qu'elles sont.")
                   .arg(QDir::toNativeSeparators(copie),
                        info.exists() ? QStringLiteral("ne peut pas être lu (%1)").arg(erreur.trimmed())
                                      : QStringLiteral("n'existe pas")),
               style_boîte::exclamation);
        return false;
    }
    const QString quand = info.lastModified().toString(QStringLiteral("dd/MM/yyyy à HH:mm"));
    const QString perdu = texte_différence(différence(données, *là, false, false));
    QString texte = préambule.isEmpty() ? QString() : préambule + QStringLiteral("\r\n");
    texte += QStringLiteral("Les données vont revenir à celles du fichier %1, enregistré le %2 : les modifications "
                            "enregistrées depuis seront défaites.")
                 .arg(QDir::toNativeSeparators(copie), quand);
    texte += perdu.isEmpty() ? QStringLiteral("\r\nLes données en cours n'ont rien que ce fichier n'ait pas.")
                             : QStringLiteral("\r\nLes données en cours perdront : ") + perdu + QLatin1Char('.');
    texte += QStringLiteral("\r\n[OK] restaure ce fichier\r\n[Annuler] garde les données telles qu'elles sont");
    return MsgBox(texte, style_boîte::ok_annuler | style_boîte::exclamation) == rép_ok;
}
