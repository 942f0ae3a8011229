#pragma once
// Which ledger line each cancellation, return of a levy or levy taken again
// answers, as the treasurer clicked its row: the ledger alone cannot always
// tell alike lines apart. Kept with the data in a small file beside the data
// file (its name up to the first point, plus "rep": trovane.sel gives
// trovane.rep), so that after a restart the lines answer what they answered
// in the session that posted them. The data file itself is left as it is.
//
// Each answer names both pairs by their place in the ledger and their whole
// content: it holds only while the ledger has those very lines there (a
// restore, a replaced or merged file, an undo never lend it to other lines).
// The record also knows from which line on it has seen every posting: a pair
// posted after that line that it names as answering nothing answers nothing.
// A missing, damaged (cut short) or foreign record reads as nothing known; one whose
// lines were changed since (by hand) keeps what still holds, and the lines
// read back were not followed.
#include "data/modele.h"

#include <QByteArray>
#include <QString>
#include <map>

// trovane.sel gives trovane.rep, beside it.
QString nom_fichier_réponses(const QString& fichier_données);

// Pair `réponse` (its debit line) was posted for the row of pair `cliquée`.
void retient_réponse(int réponse, int cliquée);
// The answers that still hold, answering pair to answered pair.
std::map<int, int> réponses_retenues();
// Every pair whose debit line is after this one was posted while the record
// was kept: the record names all that they answer. The ledger's count when
// nothing is known.
int réponses_suivies_depuis();
// Nothing known any more, the postings followed from the ledger as it now is.
void oublie_réponses_retenues();
// The answers known are kept; the postings followed from the ledger as it now
// is (lines brought in from elsewhere were not followed).
void ne_suit_que_depuis_maintenant();
// The first `écart` lines have left the ledger.
void décale_réponses_retenues(int écart);

// The record of the ledger as it now is, to be written beside a data file
// that holds that ledger.
QByteArray réponses_à_écrire();
// The record as réponses_à_écrire() gave it, back with the ledger it was
// written with (a change of the ledger given up); nothing known when it
// does not fit the ledger now.
void reprend_réponses(const QByteArray& octets);
// Writes it beside fichier_données, atomically, telling nobody.
bool écrit_réponses(const QString& fichier_données, const QByteArray& octets, QString& erreur);
// Tells that the record could not be written (the data file is written all
// the same: the record only spares questions).
void signale_réponses_non_enregistrées(const QString& erreur, const QString& fichier_données);
// The record of the ledger now, beside fichier_données; false after telling.
bool écrit_réponses(const QString& fichier_données);
// The record beside a data file just loaded, when it was written with the
// ledger loaded: it is kept with what the session knew of the same lines;
// else the lines loaded were not followed.
void lit_réponses(const QString& fichier_données);
