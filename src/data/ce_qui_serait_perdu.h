#pragma once
// What an action would drop of the data in memory: a replace by a received
// file, a restore, "Non" to saving them, written over by other data. The
// data compared are the model as it is now, which holds what the open
// windows have recorded (an exchange posted in the exchange window, an
// offer validated in the offers window) until their closing saves it.
#include "data/modele.h"

#include <QString>
#include <QStringList>
#include <optional>

struct différence_données {
    int adhérents = 0, offres = 0, retraits = 0, lignes = 0;  // members, offers, withdrawals, exchange lines
    int plus_anciennes = 0;  // records held here in an older version than there
    QStringList groupes;     // the other parts of the file, by name (a section by its name)
    QStringList textes;      // the texts of the records lost, one kind after the other in turn
    QStringList textes_plus_anciens;  // and of those only older here
    bool vide() const { return adhérents + offres + retraits + lignes + plus_anciennes == 0 && groupes.isEmpty(); }
};

// What `de` holds that `restent` do not, over every group the data file
// writes, compared as the file stores them (dates to the second): members
// new or corrected there (not their balances, which the lines carry), offers
// new or corrected, withdrawals, exchange lines, the classification's
// entries and section pictures, and each other group by name. A member or
// offer whose version there is more recent is only older, not lost; after
// the year-end done there, the lines it archived are not lost either. With
// fusion, restent is de merged with another file: the sections and pictures
// the merge adds take nothing from de. A record or group that de holds as
// the state both copies descend from has it (data/partages.h) is restent's
// to change, not lost; but for a restore (commun false): going back in this
// station's own line, what de holds goes whoever made it.
différence_données différence(const données_sel& de, const données_sel& restent, bool fusion = false,
                              bool commun = true);

// The data file at chemin as it is on disk: an absent file holds nothing
// (a new file's defaults); nullopt, with the reason, when it does not read.
std::optional<données_sel> données_du_disque(const QString& chemin, QString& erreur);

// The difference said in the volunteer's words: counts and the parts of
// the file by name, then the texts ("… et 3 autres" past twenty); empty when
// there is none.
QString texte_différence(const différence_données& d);

// What would be lost of the data in memory if chemin's data took their
// place, in one sentence that ends with a full stop; empty when nothing
// would. A file that does not read is named so.
QString ce_qui_serait_perdu(const QString& chemin);

// The other way round: what the data file at chemin holds that the data in
// memory lack, which writing them there would wipe out (not what it holds
// only in an older version); empty when nothing.
QString ce_que_le_fichier_perdrait(const QString& chemin);
// What the data file at chemin holds that the one at autre lacks, both as
// they are on disk; empty when nothing.
QString ce_que_le_fichier_a_de_plus(const QString& chemin, const QString& autre);

// While the folder's own data file did not read at start-up, the data in
// memory are empty: a replace or an archiving would write that empty
// association over the restore point and into the archive. The refusal that
// names the unreadable file (rien_fait: what was not done); empty otherwise.
QString refus_données_illisibles(const QString& rien_fait);

// Before one of the program's own copies (restore point, start-up copy)
// replaces the data in memory: says when it was written, that the changes
// saved since are undone and what of the data in memory goes, then asks.
// True on "OK". préambule, when given, is said first.
bool accepte_restauration(const QString& copie, const QString& préambule = {});
