#pragma once
// Merging chosen parts of another data file of the same archive date into the
// open data: for members (one number, one member) and propositions (one
// member's text of one kind) the more recent version of a record wins, a
// deletion being a version too; a text of the other file that this one lacks
// is added beside the others, never in place of another. Decisions are taken
// against the open data as they were before the merge, so that merging the
// same file again changes nothing. An offer is taken for the member this file
// holds under its number only when the other file's member of that number is
// the same person (name and date of joining). One end message names every
// record replaced, left out, deleted or brought back, each new text beside
// its member's texts here, and each person whose offers were not taken, with
// what the volunteer can do about it.
#include <QString>

inline const QString message_date_archivage_différente = QStringLiteral(
    "La récupération des données sur ce fichier est impossible car sa date d'archivage ne correspond pas à celle "
    "de votre fichier");

// What the data in memory would lose to that merge, in one sentence that
// ends with a full stop; empty when nothing, or when the file does not merge
// (the merge then says why).
QString ce_qu_une_fusion_perdrait(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres);

struct adhérent;
// Whether two files' records of one member number may be one person: they
// agree on his name or on his date of joining.
bool peut_être_la_même_personne(const adhérent& ici, const adhérent& là);

// True when the merge was made (in memory only; the caller saves).
bool récupérer_données(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres);
