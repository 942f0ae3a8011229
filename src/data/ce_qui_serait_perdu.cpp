#include "data/ce_qui_serait_perdu.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/format_donnees.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

constexpr int textes_nommés = 20;

QString clé(const QStringList& champs) { return champs.join(QChar(0x1f)); }

// A member is his number (the slot) and what is typed in his record: not
// the list entry his slot also carries (`ordre`, which a reordering of the
// list moves), not his balance and figures, which the lines carry.
QString clé_de(int n, const adhérent& a)
{
    return clé({QString::number(n), a.identifiant.trimmed(), a.nom_adresse.trimmed(), a.e_mail.trimmed(),
                a.tel1.trimmed(), a.tel2.trimmed(), a.rue.trimmed(), a.cp.trimmed(), a.ville.trimmed(),
                QString::number(a.civilité), QString::number(a.additif), QString::number(a.catégorie), a.photo,
                QString::number(a.date_adhésion, 'g', 12), QString::number(a.date_cotisation, 'g', 12),
                QString::number(a.sexe), QString::number(a.d_naiss, 'g', 12), a.commentaire.trimmed(),
                QString::number(a.qualité), QString::number(a.critère0), QString::number(a.critère1),
                QString::number(a.critère2)});
}

QString clé_de(int, const proposition& p)
{
    // Its status (new, withdrawn) too: a withdrawal is a correction.
    return clé({QString::number(p.date, 'g', 12), QString::number(p.type), QString::number(p.genre),
                QString::number(p.additif), p.désignation.trimmed(), p.identifiant.trimmed(),
                QString::number(p.code_rubrique), p.kid.trimmed(),
                p.adulte.trimmed(), QString::number(p.num_adh)});
}

QString clé_de(int, const ligne_de_compte& l)
{
    return clé({QString::number(l.dte_enr, 'g', 12), QString::number(l.dte_opé, 'g', 12), l.description.trimmed(),
                QString::number(l.genre), QString::number(l.compte), QString::number(l.partenaire), l.sens.trimmed(),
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

différence_données différence(const données_sel& de, const données_sel& restent)
{
    différence_données d;
    QStringList adhérents, offres, lignes;
    compte_absents(de.table_adhérents, de.nombre_adhérents, restent.table_adhérents, restent.nombre_adhérents,
                   par_ordre<adhérent>, [&](int n, const adhérent& a) {
                       ++d.adhérents;
                       adhérents << QStringLiteral("n° %1 %2").arg(n).arg(a.identifiant.trimmed());
                   });
    compte_absents(de.table_propositions, de.nombre_propositions, restent.table_propositions,
                   restent.nombre_propositions, par_ordre<proposition>, [&](int, const proposition& p) {
                       ++d.offres;
                       offres << QStringLiteral("« %1 »").arg(p.désignation.trimmed());
                   });
    const auto en_place = [](const std::vector<ligne_de_compte>&, int i) { return i; };
    compte_absents(de.table_lignes_compte, de.nombre_lignes_compte, restent.table_lignes_compte,
                   restent.nombre_lignes_compte, en_place, [&](int, const ligne_de_compte& l) {
                       ++d.lignes;
                       lignes << QStringLiteral("« %1 » du %2").arg(l.description.trimmed(), date_courte(l.dte_opé));
                   });
    // Each kind named in turn, so that members corrected by the dozen do
    // not hide the exchange posted; a text is said once.
    QSet<QString> dits;
    const qsizetype fin = std::max({adhérents.size(), offres.size(), lignes.size()});
    for (qsizetype i = 0; i < fin; ++i)
        for (const QStringList* t : {&adhérents, &offres, &lignes})
            if (i < t->size() && !dits.contains(t->at(i))) {
                dits.insert(t->at(i));
                d.textes << t->at(i);
            }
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
    compte(d.lignes, "ligne d'échange", "lignes d'échange");
    const QString nombres = comptes.size() > 1 ? comptes.mid(0, comptes.size() - 1).join(QStringLiteral(", ")) +
                                                     QStringLiteral(" et ") + comptes.last()
                                               : comptes.first();
    QString textes = d.textes.mid(0, textes_nommés).join(QStringLiteral(", "));
    if (d.textes.size() > textes_nommés)
        textes += QLatin1Char(' ') + et_autres(d.textes.size() - textes_nommés);
    return nombres + QStringLiteral(" (") + textes + QLatin1Char(')');
}

namespace {

// The difference between the data in memory and the file at chemin, in the
// direction asked, in one sentence.
QString comparé_au_fichier(const QString& chemin, bool ce_que_perd_le_fichier)
{
    QString erreur;
    const std::optional<données_sel> là = données_du_disque(chemin, erreur);
    if (!là)
        return QStringLiteral("le fichier %1 ne peut pas être lu (%2), et ce qui serait perdu ne peut pas être dit.")
            .arg(QDir::toNativeSeparators(chemin), erreur.trimmed());
    const QString perdu = texte_différence(ce_que_perd_le_fichier ? différence(*là, données) : différence(données, *là));
    return perdu.isEmpty() ? QString() : perdu + QLatin1Char('.');
}

}  // namespace

QString ce_qui_serait_perdu(const QString& chemin) { return comparé_au_fichier(chemin, false); }

QString ce_que_le_fichier_perdrait(const QString& chemin) { return comparé_au_fichier(chemin, true); }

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
    const QString perdu = texte_différence(différence(données, *là));
    QString texte = préambule.isEmpty() ? QString() : préambule + QStringLiteral("\r\n");
    texte += QStringLiteral("Les données vont revenir à celles du fichier %1, enregistré le %2 : les modifications "
                            "enregistrées depuis seront défaites.")
                 .arg(QDir::toNativeSeparators(copie), quand);
    texte += perdu.isEmpty() ? QStringLiteral("\r\nLes données en cours n'ont rien que ce fichier n'ait pas.")
                             : QStringLiteral("\r\nLes données en cours perdront : ") + perdu + QLatin1Char('.');
    texte += QStringLiteral("\r\n[OK] restaure ce fichier\r\n[Annuler] garde les données telles qu'elles sont");
    return MsgBox(texte, style_boîte::ok_annuler | style_boîte::exclamation) == rép_ok;
}
