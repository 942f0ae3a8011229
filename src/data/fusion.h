#pragma once
// Merging chosen parts of another data file of the same archive date into the
// open data: for members (one number, one member) and propositions (the same
// member's under one slot) the more recent version of a record wins. An offer
// whose member is not listed here under its number is left out, and the user
// is told which ones, as of those a full table leaves out.
#include <QString>

inline const QString message_date_archivage_différente = QStringLiteral(
    "La récupération des données sur ce fichier est impossible car sa date d'archivage ne correspond pas à celle "
    "de votre fichier");

// True when the merge was made (in memory only; the caller saves).
bool récupérer_données(const QString& chemin, bool adhérents, bool catalogue, bool comptes, bool offres);
