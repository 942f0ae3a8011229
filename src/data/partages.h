#pragma once
// The states of the data this station shared with the others: every data
// file it sends out of the program folder (a save there) and every file it
// reads in from elsewhere (a replace, a merge, a copy brought back), each
// kept byte for byte, as a data file, in the folder "partages" of the
// program folder; a bounded number, the oldest going first.
//
// The data file gives a record or a setting no identity and no history: two
// copies alone cannot say which side changed a thing. The last state both
// copies descend from can: compared with it, a record or group of the file
// that one side left as it was and the other changed is that side's change;
// one that both changed alike is one change; only one changed both ways is
// a conflict. A kept state is taken for that common state only when its
// records sit in the same slots, with the same member, in both copies
// (within a station's line of descent a record keeps its slot), and a record
// of it that is newer than in one copy (a copy that never saw that state) is
// compared as if no state were known. When none lines up, the records are
// compared as if nothing were known, and so are the other groups, but for
// a copy that holds nothing typed (a fresh station), whose groups are a new
// file's. A folder missing or damaged is read as nothing known.
#include "data/format_donnees.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

inline constexpr const char* nom_dossier_partages = "partages";
QString dossier_partages();  // P/partages

enum class partage { envoi, remplacement, fusion };
// octets, a data file written to chemin (envoi) or read from it, kept in the
// folder. Consecutive saves to one path keep their last state only. Nothing
// is said when it cannot be written: the exchange goes on as without it.
void retient_partage(const QByteArray& octets, partage sorte, const QString& chemin);
// Once the file at chemin has replaced the data or been merged into them:
// kept unless it is the station's own (its data file, the program's copies,
// a year-end archive, a kept state).
void retient_fichier_lu(const QByteArray& octets, partage sorte, const QString& chemin);

// A date as the data file holds it: to the second.
double date_au_fichier(double date);

// The state two copies descend from, and what it says of each record.
class état_commun {
public:
    état_commun();
    // Whether the record of c in slot s / under number n is the base's one,
    // as the file stores it (its identifier apart): c did not change it,
    // and the other copy, which lists it (listé_là), has seen that state.
    bool offre_inchangée(int s, const données_sel& c, const données_sel& autre, bool listé_là) const;
    bool adhérent_inchangé(int n, const données_sel& c, const données_sel& autre, bool listé_là) const;
    // Whether c's group of the file named nom, as groupes_du_fichier gives
    // it, is the base's: c did not change it.
    bool groupe_inchangé(const QString& nom, const QByteArray& octets) const;
    // The records and groups that one side only changed since the base
    // made the same on both sides: d takes autre's change of a record, autre
    // d's, members only with adhérents and offers only with offres (the
    // parts the merge takes); autre takes d's groups, against a kept state
    // only. A withdrawal on one
    // side and another change of the same offer on the other side give the
    // other side's offer withdrawn: autre's, for a withdrawal there, so that
    // the merge names d's change withdrawn. What both changed, and any record
    // the base cannot be trusted for, is left as it is. Returns the slots of
    // the offers both sides changed since the base, each its own way.
    std::vector<int> aligne(données_sel& d, données_sel& autre, bool adhérents, bool offres) const;

    std::shared_ptr<const données_sel> base;  // never null: a new file's when none lines up
    bool avec_fiches = false;                  // a kept state: the records too
    bool groupes_sûrs = true;                  // its groups may be trusted
    QString fichier;                           // its file, when it is a kept state
    std::vector<groupe_du_fichier> groupes;    // its groups, without the tables
    std::vector<bool> offres_listées, adhérents_listés;  // the base's
};
// The most recent kept state sent or taken whole (not a file merged in,
// which the merge may not have taken whole) that lines up with both copies,
// one with nothing newer than either copy first.
état_commun état_commun_de(const données_sel& a, const données_sel& b);
