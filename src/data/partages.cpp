#include "data/partages.h"

#include "data/dossiers.h"
#include "data/elements.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A bounded folder: a dozen states of a full association are some 45 MB.
constexpr int états_gardés = 12;
constexpr qint64 taille_gardée = 64LL * 1024 * 1024;

const char* nom_sorte(partage s)
{
    return s == partage::envoi ? "envoi" : s == partage::remplacement ? "remplacement" : "fusion";
}

// The kept states, newest first: their names begin with the moment kept.
QFileInfoList gardés()
{
    return QDir(dossier_partages())
        .entryInfoList({QStringLiteral("*.sel")}, QDir::Files, QDir::Name | QDir::Reversed);
}

QString empreinte_chemin(const QString& chemin)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFileInfo(chemin).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(8));
}

bool listé(const std::vector<bool>& l, int s) { return s >= 1 && s < int(l.size()) && l[std::size_t(s)]; }

template <typename T>
std::vector<bool> liste_de(const std::vector<T>& t, int nombre)
{
    std::vector<bool> l(t.size(), false);
    for (int i = 1; i <= std::min<int>(nombre, int(t.size()) - 1); ++i)
        if (const int s = t[std::size_t(i)].ordre; s >= 1 && s < int(t.size()))
            l[std::size_t(s)] = true;
    return l;
}

// A record as the file stores it, without its slot, its member's identifier
// (each station writes its register's) and a member's figures (the lines').
QByteArray tel_au_fichier(const proposition& p)
{
    écrivain_éléments é(128);
    é.date(p.date), é.entier(p.type), é.entier(p.genre), é.texte(p.désignation), é.entier(p.additif);
    é.entier(p.code_rubrique), é.texte(p.kid), é.texte(p.adulte), é.entier(p.num_adh);
    return é.octets();
}

QByteArray tel_au_fichier(const adhérent& a)
{
    écrivain_éléments é(256);
    é.date(a.dte_enr);
    for (const QString* t : {&a.identifiant.str(), &a.nom_adresse.str(), &a.e_mail.str(), &a.tel1.str(),
                             &a.tel2.str(), &a.rue.str(), &a.cp.str(), &a.ville.str(), &a.photo, &a.commentaire})
        é.texte(*t);
    for (int v : {a.civilité, a.additif, a.catégorie, a.sexe, a.critère0, a.qualité, a.critère1, a.critère2})
        é.entier(v);
    é.date(a.date_adhésion), é.date(a.date_cotisation), é.date(a.d_naiss);
    return é.octets();
}

double date_de(const proposition& p) { return p.date; }
double date_de(const adhérent& a) { return a.dte_enr; }

// One record in the base and in both copies: the same member in the slot.
bool même_membre(const proposition& a, const proposition& b) { return a.num_adh == b.num_adh; }
bool même_membre(const adhérent& a, const adhérent& b)
{
    return a.nom_adresse.str().trimmed().compare(b.nom_adresse.str().trimmed(), Qt::CaseInsensitive) == 0 ||
           a.date_adhésion == b.date_adhésion;
}

// What a kept state is worth as the base of a and b.
struct accord {
    int fiches = 0, alignées = 0, plus_récentes = 0;
};

template <typename T>
void compte(accord& r, const std::vector<T>& base, int nb, const std::vector<T>& a, int na, const std::vector<T>& b,
            int nbb)
{
    const std::vector<bool> lb = liste_de(base, nb), la = liste_de(a, na), lbb = liste_de(b, nbb);
    for (int s = 1; s < int(base.size()); ++s) {
        if (!lb[std::size_t(s)])
            continue;
        ++r.fiches;
        const T &x = base[std::size_t(s)], &y = a[std::size_t(s)], &z = b[std::size_t(s)];
        if (!la[std::size_t(s)] || !lbb[std::size_t(s)] || !même_membre(x, y) || !même_membre(x, z))
            continue;
        ++r.alignées;
        r.plus_récentes += date_de(x) > date_au_fichier(date_de(y)) || date_de(x) > date_au_fichier(date_de(z));
    }
}

accord accord_de(const données_sel& base, const données_sel& a, const données_sel& b)
{
    accord r;
    compte(r, base.table_propositions, base.nombre_propositions, a.table_propositions, a.nombre_propositions,
           b.table_propositions, b.nombre_propositions);
    compte(r, base.table_adhérents, base.nombre_adhérents, a.table_adhérents, a.nombre_adhérents,
           b.table_adhérents, b.nombre_adhérents);
    return r;
}

// The kept states read, by file: each is read once while it stays the same.
struct lu {
    QDateTime quand;
    qint64 taille = 0;
    std::shared_ptr<const données_sel> d;
};
QMutex verrou_lus;
QHash<QString, lu> lus;

// The folder is the program's own bookkeeping: read and written straight,
// a failure there meaning only that nothing is known.
std::optional<QByteArray> contenu(const QFileInfo& f)
{
    QFile fichier(f.absoluteFilePath());
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fichier.readAll();
}

std::shared_ptr<const données_sel> lit_état(const QFileInfo& f)
{
    QMutexLocker garde(&verrou_lus);
    if (const auto it = lus.constFind(f.absoluteFilePath());
        it != lus.constEnd() && it->quand == f.lastModified() && it->taille == f.size())
        return it->d;
    std::shared_ptr<données_sel> d;
    if (const auto octets = contenu(f)) {
        try {
            d = std::make_shared<données_sel>();
            lit_données(*octets, *d);
        } catch (const erreur_lecture&) {
            d.reset();
        }
    }
    if (lus.size() > états_gardés * 2)
        lus.clear();
    lus.insert(f.absoluteFilePath(), {f.lastModified(), f.size(), d});
    return d;
}

// The groups compared against the base: not the tables (their records
// are), nor what no volunteer changes.
bool groupe_comparé(const QString& nom)
{
    for (const char* g : {groupe_adhérents, groupe_propositions, groupe_lignes, groupe_soldes, groupe_grille,
                          groupe_archivage})
        if (nom == QString::fromUtf8(g))
            return false;
    return true;
}

// The member of number n is one person in both files: the same name and
// the same date of joining (a record of an offer is his only then).
bool même_personne(const données_sel& a, const données_sel& b, int n)
{
    if (n < 1 || n > max_adhérents)
        return false;
    const auto nom = [](const adhérent& x) {
        const QString n = x.nom_adresse.str().trimmed();
        return n.isEmpty() ? x.identifiant.str().trimmed() : n;
    };
    const adhérent &x = a.table_adhérents[std::size_t(n)], &y = b.table_adhérents[std::size_t(n)];
    return x.date_adhésion == y.date_adhésion && nom(x).compare(nom(y), Qt::CaseInsensitive) == 0;
}

template <typename T, typename Garde, typename Même>
std::vector<int> aligne_table(std::vector<T>& d, int nd, std::vector<T>& autre, int na, const std::vector<T>& base,
                              int nb, Garde garde, Même personne)
{
    std::vector<int> conflits;
    const std::vector<bool> ld = liste_de(d, nd), la = liste_de(autre, na), lb = liste_de(base, nb);
    std::optional<QSet<QString>> textes;  // each text of both copies
    const auto ailleurs = [&](const T& b, int s) {
        if constexpr (std::is_same_v<T, proposition>) {
            const auto clé = [](const proposition& p) {
                return QStringLiteral("%1\x1f%2\x1f%3").arg(p.num_adh).arg(p.type).arg(p.désignation.trimmed());
            };
            if (!textes) {
                textes.emplace();
                for (const auto* t : {&ld, &la})
                    for (int i = 1; i < int(t->size()); ++i)
                        if ((*t)[std::size_t(i)])
                            textes->insert(clé((t == &ld ? d : autre)[std::size_t(i)]));
            }
            // Held in its own slot by a copy, it is that one, whatever other
            // slot holds the same text (a member offering one thing twice).
            const QString k = clé(b);
            return textes->contains(k) && clé(d[std::size_t(s)]) != k && clé(autre[std::size_t(s)]) != k;
        } else
            return false;
    };
    for (int s = 1; s < int(base.size()); ++s) {
        if (!ld[std::size_t(s)] || !la[std::size_t(s)] || !lb[std::size_t(s)])
            continue;
        T &x = d[std::size_t(s)], &y = autre[std::size_t(s)];
        const T& b = base[std::size_t(s)];
        if (!même_membre(b, x) || !même_membre(b, y) || date_de(b) > date_au_fichier(date_de(x)) ||
            date_de(b) > date_au_fichier(date_de(y)) || !personne(x))
            continue;
        const QByteArray kx = tel_au_fichier(x), ky = tel_au_fichier(y);
        if (kx == ky)
            continue;
        // A record of the base held by a copy in another slot is not the
        // one of its slot there: two stations gave new offers one slot.
        if (ailleurs(b, s))
            continue;
        const QByteArray kb = tel_au_fichier(b);
        if (kx == kb)
            garde(x, y);
        else if (ky == kb)
            garde(y, x);
        else if constexpr (std::is_same_v<T, proposition>) {
            // A change of status alone on one side (a withdrawal, a "new"
            // mark cleared), another change on the other side: both.
            const auto statut_seul = [&](const proposition& p, const proposition& autre_côté) {
                proposition q = p;
                std::tie(q.additif, q.date) = std::pair(b.additif, b.date);
                return p.additif != b.additif && autre_côté.additif == b.additif && tel_au_fichier(q) == kb;
            };
            const bool sx = statut_seul(x, y), sy = statut_seul(y, x);
            if (sx == sy) {
                conflits.push_back(s);
                continue;
            }
            // The other side's withdrawal of what this side changed: there,
            // so that the merge takes it as the more recent state and says so.
            const bool retrait_là = sy && y.additif >= 2 && x.additif < 2;
            proposition changée = sx ? y : x;
            const proposition& statut = sx ? x : y;
            std::tie(changée.additif, changée.date) = std::pair(statut.additif, std::max(changée.date, statut.date));
            if (retrait_là)
                conflits.push_back(s);
            else
                garde(sx ? y : x, changée);
            garde(sx ? x : y, changée);
        }
    }
    return conflits;
}

}  // namespace

QString dossier_partages() { return chemin_programme(QString::fromUtf8(nom_dossier_partages)); }

double date_au_fichier(double date)
{
    écrivain_éléments é(64);
    é.date(date);
    try {
        return lecteur_éléments(é.octets()).date();
    } catch (const erreur_lecture&) {
        return date;
    }
}

void retient_partage(const QByteArray& octets, partage sorte, const QString& chemin)
{
    const QString dossier = dossier_partages();
    if (sans_enregistrement || !QDir().mkpath(dossier))
        return;
    const QString empreinte = empreinte_chemin(chemin);
    QFileInfoList états = gardés();
    // The same state kept again is kept once, as the newest; a save over
    // the copy just sent replaces it.
    const QString dernière = états.isEmpty() ? QString() : états.first().fileName();
    for (const QFileInfo& f : états) {
        const bool même_envoi = sorte == partage::envoi && f.fileName() == dernière &&
                                f.fileName().contains(QStringLiteral("-envoi-") + empreinte);
        const bool même = !même_envoi && f.size() == octets.size() && contenu(f) == octets;
        // A state sent or taken whole stays one when it comes back merged;
        // the newest state kept again stays as it is.
        if (même && ((sorte == partage::fusion && !f.fileName().contains(QStringLiteral("-fusion-"))) ||
                     (f.fileName() == dernière && f.fileName().contains(QString::fromLatin1(nom_sorte(sorte))))))
            return;
        if (même_envoi || même)
            QFile::remove(f.absoluteFilePath());
    }
    // Named by the moment, in milliseconds, after the newest one whatever
    // the clock did.
    const QFileInfoList restants = gardés();
    const qint64 après = restants.isEmpty() ? 0 : restants.first().fileName().left(15).toLongLong() + 1;
    const QString nom = QStringLiteral("%1-%2-%3.sel")
                            .arg(std::max(QDateTime::currentMSecsSinceEpoch(), après), 15, 10, QLatin1Char('0'))
                            .arg(QString::fromLatin1(nom_sorte(sorte)), empreinte);
    QSaveFile fichier(QDir(dossier).filePath(nom));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        return;
    // As private as the data file.
    if (const QFileInfo données_ici(fichier_données_défaut()); données_ici.exists())
        QFile::setPermissions(fichier.fileName(), données_ici.permissions());
    qint64 taille = 0;
    int n = 0;
    for (const QFileInfo& f : gardés())
        if ((taille += f.size(), ++n) > états_gardés || (n > 1 && taille > taille_gardée))
            QFile::remove(f.absoluteFilePath());
}

void retient_fichier_lu(const QByteArray& octets, partage sorte, const QString& chemin)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (mêmes_chemins(chemin, fichier_données_défaut()) || !copie_du_programme(chemin).isEmpty() ||
        mêmes_chemins(dossier, dossier_partages()) || mêmes_chemins(dossier, chemin_programme("archives")))
        return;
    retient_partage(octets, sorte, chemin);
}

état_commun::état_commun() : base(std::make_shared<const données_sel>()), groupes(groupes_du_fichier(*base, false))
{
}

état_commun état_commun_de(const données_sel& a, const données_sel& b)
{
    état_commun e;
    std::optional<std::pair<QFileInfo, std::shared_ptr<const données_sel>>> repli;
    // Against a new file's groups, only a copy that holds nothing typed (a
    // fresh station) is known to have changed none of them.
    e.groupes_sûrs = a.nombre_adhérents + a.nombre_propositions + a.nombre_lignes_compte == 0;
    for (const QFileInfo& f : gardés()) {
        // A file merged in is not what the data became: a record the merge
        // kept both ways would seem changed here since.
        if (f.fileName().contains(QStringLiteral("-fusion-")))
            continue;
        const std::shared_ptr<const données_sel> d = lit_état(f);
        if (!d || date_au_fichier(d->date_archivage) != date_au_fichier(a.date_archivage) ||
            date_au_fichier(d->date_archivage) != date_au_fichier(b.date_archivage))
            continue;
        const accord r = accord_de(*d, a, b);
        if (r.fiches == 0 || r.alignées * 10 < r.fiches * 9)
            continue;
        if (r.plus_récentes == 0) {
            repli = std::pair(f, d);
            e.groupes_sûrs = true;
            break;
        }
        if (!repli)
            repli = std::pair(f, d), e.groupes_sûrs = false;
    }
    // After a year-end done on b's side, b descends from the state a last
    // took whole from there: a's groups still as they were in it, a did not
    // change. Its records are compared as if nothing were known.
    if (!repli && date_au_fichier(b.date_archivage) > date_au_fichier(a.date_archivage))
        for (const QFileInfo& f : gardés()) {
            const std::shared_ptr<const données_sel> d =
                f.fileName().contains(QStringLiteral("-remplacement-")) ? lit_état(f) : nullptr;
            if (!d || date_au_fichier(d->date_archivage) != date_au_fichier(a.date_archivage))
                continue;
            if (const accord r = accord_de(*d, a, a); r.alignées * 10 >= r.fiches * 9 && r.plus_récentes == 0) {
                e.base = d, e.fichier = f.absoluteFilePath(), e.groupes_sûrs = true;
                e.groupes = groupes_du_fichier(*d, false);
                return e;
            }
        }
    if (repli) {
        e.base = repli->second;
        e.fichier = repli->first.absoluteFilePath();
        e.avec_fiches = true;
        e.groupes = groupes_du_fichier(*e.base, false);
        e.offres_listées = liste_de(e.base->table_propositions, e.base->nombre_propositions);
        e.adhérents_listés = liste_de(e.base->table_adhérents, e.base->nombre_adhérents);
    }
    return e;
}

namespace {

template <typename T>
bool inchangé(const T& b, const T& ici, const T& là, bool listé_là)
{
    return listé_là && même_membre(b, ici) && même_membre(b, là) && date_de(b) <= date_au_fichier(date_de(là)) &&
           tel_au_fichier(b) == tel_au_fichier(ici);
}

}  // namespace

bool état_commun::offre_inchangée(int s, const données_sel& c, const données_sel& autre, bool listé_là) const
{
    return avec_fiches && listé(offres_listées, s) &&
           inchangé(base->table_propositions[std::size_t(s)], c.table_propositions[std::size_t(s)],
                    autre.table_propositions[std::size_t(s)], listé_là);
}

bool état_commun::adhérent_inchangé(int n, const données_sel& c, const données_sel& autre, bool listé_là) const
{
    return avec_fiches && listé(adhérents_listés, n) &&
           inchangé(base->table_adhérents[std::size_t(n)], c.table_adhérents[std::size_t(n)],
                    autre.table_adhérents[std::size_t(n)], listé_là);
}

bool état_commun::groupe_inchangé(const QString& nom, const QByteArray& octets) const
{
    if (!groupes_sûrs || !groupe_comparé(nom))
        return false;
    return std::any_of(groupes.begin(), groupes.end(),
                       [&](const auto& g) { return g.nom == nom && g.octets == octets; });
}

std::vector<int> état_commun::aligne(données_sel& d, données_sel& autre, bool adhérents, bool offres) const
{
    std::vector<int> conflits;
    if (avec_fiches && offres)
        conflits = aligne_table(d.table_propositions, d.nombre_propositions, autre.table_propositions,
                     autre.nombre_propositions, base->table_propositions, base->nombre_propositions,
                     [](proposition& inchangée, const proposition& changée) {
                         const auto garde = std::pair(inchangée.ordre, inchangée.identifiant);
                         inchangée = changée;
                         std::tie(inchangée.ordre, inchangée.identifiant) = garde;
                     },
                     [&](const proposition& p) {
                         return même_personne(d, autre, p.num_adh) && même_personne(d, *base, p.num_adh);
                     });
    if (avec_fiches && adhérents)
        aligne_table(d.table_adhérents, d.nombre_adhérents, autre.table_adhérents, autre.nombre_adhérents,
                     base->table_adhérents, base->nombre_adhérents,
                     [](adhérent& inchangé, const adhérent& changé) {
                         const adhérent garde = inchangé;
                         inchangé = changé;
                         inchangé.ordre = garde.ordre;
                         std::tie(inchangé.der_solde, inchangé.débits, inchangé.crédits, inchangé.volume) =
                             std::tuple(garde.der_solde, garde.débits, garde.crédits, garde.volume);
                     },
                     [](const adhérent&) { return true; });
    // A new file's groups tell what a copy never set, not what a merge may
    // leave out: only a kept state decides there.
    if (!groupes_sûrs || !avec_fiches)
        return conflits;
    QStringList siens;
    const std::vector<groupe_du_fichier> ici = groupes_du_fichier(d, false), là = groupes_du_fichier(autre, false);
    for (std::size_t g = 0; g < ici.size() && g < là.size(); ++g)
        if (ici[g].octets != là[g].octets && groupe_inchangé(là[g].nom, là[g].octets))
            siens << ici[g].nom;
    if (!siens.isEmpty())
        prend_groupes(autre, d, siens);
    return conflits;
}
