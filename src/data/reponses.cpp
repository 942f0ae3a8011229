#include "data/reponses.h"

#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichiers.h"
#include "data/valeurs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QByteArray entête = QByteArrayLiteral("trovane réponses 1");
// Its last line: a record cut short after a whole line lacks it.
const QByteArray clôture = QByteArrayLiteral("fin des réponses");

// A ledger line's whole content as the data file keeps it, in a few bytes.
QByteArray empreinte(const ligne_de_compte& l)
{
    QByteArray o;
    for (const double d : {l.dte_enr, l.dte_opé})  // as the data file keeps them
        o += texte_date_fichier(d).toUtf8() + '|';
    for (const int n : {int{l.ligne_cat}, int{l.genre}, int{l.compte}, int{l.partenaire}, int{l.réservé1},
                        int{l.code_rub}, int{l.réservé2}})
        o += QByteArray::number(n) + '|';
    o += QByteArray::number(static_cast<qlonglong>(l.montant.brut)) + '|' +
         QByteArray::number(static_cast<qlonglong>(l.solde.brut)) + '|';
    for (const QString* t : {&l.description, &l.sens, &l.enf, &l.adu})
        o += t->toUtf8().toHex() + '|';
    return QCryptographicHash::hash(o, QCryptographicHash::Sha1).toHex();
}

// Line i of the ledger, when the ledger holds it.
const ligne_de_compte* ligne(int i)
{
    return i >= 1 && i <= données.nombre_lignes_compte && static_cast<std::size_t>(i) < données.table_lignes_compte.size()
               ? &données.table_lignes_compte[static_cast<std::size_t>(i)]
               : nullptr;
}

QByteArray empreinte_de(int i) { return ligne(i) ? empreinte(*ligne(i)) : QByteArray(); }

// Line i of the ledger has that content (line 0: the ledger's start).
bool ligne_tenue(int i, const QByteArray& e) { return i == 0 ? e.isEmpty() : ligne(i) && empreinte(*ligne(i)) == e; }

struct réponse_retenue {
    int réponse = 0, cliquée = 0;
    QByteArray e_réponse, e_cliquée;

    bool tient() const { return ligne_tenue(réponse, e_réponse) && ligne_tenue(cliquée, e_cliquée); }
};

struct registre {
    int depuis = 0;  // the postings after this line are followed
    QByteArray e_depuis;
    std::vector<réponse_retenue> réponses;

    bool tient() const { return ligne_tenue(depuis, e_depuis); }
};

registre& le_registre()
{
    static registre r;
    return r;
}

// From the ledger as it now is; the answers known are kept.
void suit_depuis_maintenant(registre& r)
{
    r.depuis = données.nombre_lignes_compte;
    r.e_depuis = empreinte_de(r.depuis);
}

// name, number, content of that line
std::optional<std::pair<int, QByteArray>> repère(const QByteArray& ligne, const char* nom)
{
    const QList<QByteArray> c = ligne.split('\t');
    bool ok = false;
    const int n = c.size() == 3 && c[0] == nom ? c[1].toInt(&ok) : -1;
    if (!ok || n < 0)
        return std::nullopt;
    return std::pair{n, c[2]};
}

// The record of a file, when it was written with the ledger now loaded:
// the ledger ends where it ended then, with the same line.
std::optional<registre> lu(const QByteArray& octets)
{
    QList<QByteArray> lignes = QByteArray(octets).replace('\r', QByteArray()).split('\n');
    while (!lignes.isEmpty() && lignes.back().isEmpty())
        lignes.removeLast();
    if (lignes.size() < 4 || lignes[0] != entête || lignes.takeLast() != clôture)
        return std::nullopt;
    const auto depuis = repère(lignes[1], "depuis"), fin = repère(lignes[2], "fin");
    if (!depuis || !fin || fin->first != données.nombre_lignes_compte || !ligne_tenue(fin->first, fin->second))
        return std::nullopt;
    registre r;
    r.depuis = depuis->first;
    r.e_depuis = depuis->second;
    if (!r.tient())
        return std::nullopt;
    for (qsizetype k = 3; k < lignes.size(); ++k) {
        const QList<QByteArray> c = lignes[k].split('\t');
        if (c.size() == 1 && c[0].isEmpty())
            continue;
        réponse_retenue h;
        bool ok = false, ok2 = false;
        if (c.size() != 4)
            return std::nullopt;
        h.réponse = c[0].toInt(&ok);
        h.cliquée = c[1].toInt(&ok2);
        if (!ok || !ok2)
            return std::nullopt;
        h.e_réponse = c[2];
        h.e_cliquée = c[3];
        r.réponses.push_back(h);
    }
    // Written, every answer held: one that no longer does tells of lines
    // changed since (by hand, by another program), which may as well have
    // been answers it named. What still holds is known; nothing is followed.
    if (!std::ranges::all_of(r.réponses, &réponse_retenue::tient))
        suit_depuis_maintenant(r);
    return r;
}

}  // namespace

QString nom_fichier_réponses(const QString& fichier_données)
{
    const QFileInfo info(fichier_données);
    QString nom = info.fileName();
    const qsizetype point = nom.indexOf(QLatin1Char('.'));
    nom = point >= 0 ? nom.left(point + 1) + QStringLiteral("rep") : nom + QStringLiteral(".rep");
    return fichier_données.left(fichier_données.size() - info.fileName().size()) + nom;
}

void retient_réponse(int réponse, int cliquée)
{
    if (cliquée >= 1 && cliquée < réponse && réponse <= données.nombre_lignes_compte)
        le_registre().réponses.push_back({réponse, cliquée, empreinte_de(réponse), empreinte_de(cliquée)});
}

std::map<int, int> réponses_retenues()
{
    std::map<int, int> connues;
    for (const réponse_retenue& h : le_registre().réponses)
        if (h.tient())
            connues[h.réponse] = h.cliquée;
    return connues;
}

int réponses_suivies_depuis()
{
    registre& r = le_registre();
    return r.tient() ? r.depuis : données.nombre_lignes_compte;
}

void oublie_réponses_retenues()
{
    le_registre().réponses.clear();
    suit_depuis_maintenant(le_registre());
}

void ne_suit_que_depuis_maintenant() { suit_depuis_maintenant(le_registre()); }

void décale_réponses_retenues(int écart)
{
    registre& r = le_registre();
    if (r.tient()) {
        r.depuis = std::max(0, r.depuis - écart);
        // Its line moves with it; the ledger's start needs none.
        if (r.depuis == 0)
            r.e_depuis.clear();
    }
    std::erase_if(r.réponses, [&](réponse_retenue& h) {
        h.réponse -= écart;
        h.cliquée -= écart;
        return h.cliquée < 1;
    });
}

QByteArray réponses_à_écrire()
{
    registre& r = le_registre();
    if (!r.tient())
        suit_depuis_maintenant(r);
    // Only what still holds: the record follows the ledger written.
    std::erase_if(r.réponses, [](const réponse_retenue& h) { return !h.tient(); });
    const int fin = données.nombre_lignes_compte;
    QByteArray o = entête + "\r\ndepuis\t" + QByteArray::number(r.depuis) + '\t' + r.e_depuis + "\r\nfin\t" +
                   QByteArray::number(fin) + '\t' + empreinte_de(fin) + "\r\n";
    for (const réponse_retenue& h : r.réponses)
        o += QByteArray::number(h.réponse) + '\t' + QByteArray::number(h.cliquée) + '\t' + h.e_réponse + '\t' +
             h.e_cliquée + "\r\n";
    return o + clôture + "\r\n";
}

void reprend_réponses(const QByteArray& octets)
{
    if (std::optional<registre> r = lu(octets))
        le_registre() = std::move(*r);
    else
        oublie_réponses_retenues();
}

bool écrit_réponses(const QString& fichier_données, const QByteArray& octets, QString& erreur)
{
    return fichier_données.isEmpty() ||
           écrit_fichier_sûr(nom_fichier_réponses(fichier_données), octets, erreur, nullptr, fichier_données);
}

void signale_réponses_non_enregistrées(const QString& erreur, const QString& fichier_données)
{
    MsgBox(erreur + QStringLiteral(" : le fichier %1, qui garde à quelle ligne répond chaque annulation, n'a pas pu "
                                   "être enregistré. Les données sont bien enregistrées ; après un redémarrage, "
                                   "Trovane demandera, entre des lignes pareilles, laquelle une annulation "
                                   "concerne.")
                        .arg(QDir::toNativeSeparators(nom_fichier_réponses(fichier_données))),
           style_boîte::exclamation);
}

bool écrit_réponses(const QString& fichier_données)
{
    QString erreur;
    if (écrit_réponses(fichier_données, réponses_à_écrire(), erreur))
        return true;
    signale_réponses_non_enregistrées(erreur, fichier_données);
    return false;
}

void lit_réponses(const QString& fichier_données)
{
    registre& r = le_registre();
    QString erreur;
    const QString chemin = nom_fichier_réponses(fichier_données);
    std::optional<registre> du_fichier;
    if (QFileInfo(chemin).isFile())
        if (const std::optional<QByteArray> octets = lit_fichier(chemin, erreur))
            du_fichier = lu(*octets);
    if (!du_fichier) {
        // What the session knew still holds where the lines are the same;
        // what the loaded ledger holds was not followed, unless it goes on
        // from the very line the session began to follow in a copy the
        // session took itself, brought back. Any other file may hold, after
        // that line, lines posted elsewhere (another station's copy, a file
        // changed by hand or by another program).
        const bool copie_de_la_session =
            mêmes_chemins(fichier_données, fichier_repère()) || mêmes_chemins(fichier_données, copie_départ());
        if (r.depuis == 0 || !r.tient() || !copie_de_la_session)
            suit_depuis_maintenant(r);
        return;
    }
    // What the session posted and the loaded ledger still holds stays known.
    du_fichier->réponses.insert(du_fichier->réponses.begin(), r.réponses.begin(), r.réponses.end());
    r = std::move(*du_fichier);
}
