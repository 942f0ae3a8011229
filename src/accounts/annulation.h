#pragma once
// Two ways back from a recorded movement: the undo of the last recording,
// which takes its lines back out of the ledger, and the cancellation line,
// which records the reverse of a line shown in an account-line grid as a new
// exchange.
#include "accounts/enregistrement.h"
#include "ui_common/grille.h"

#include <QString>
#include <optional>
#include <vector>

// Undoes what the last recording posted, as the journal holds it: newest
// line first, each line's amount goes back off its account's balance, its
// counter loses one and its volume the amount; the lines leave the ledger.
// Refused, after a message and changing nothing, when the journal no longer
// matches the ledger (lines added, removed or reloaded since, counters
// reset). Returns the number of lines taken out.
std::optional<int> défait_dernière_opération();

// Description of a cancellation line.
inline const QString préfixe_annulation = QStringLiteral("annul.");

// What the cancellation of one grid row records.
struct ligne_à_annuler {
    QString description;     // the row's, after "annul."
    QString description_ligne;  // the row's as shown
    QString montant;         // the row's credit column, then its debit column
    QString code_rubrique;
    int genre = -1;
    int catégorie = -1;      // index into catégories_public of the row's label; -1 none
    int débité = 0;          // pays the reverse movement
    int crédité = 0;         // receives it
    // The row is itself a cancellation: cancelling it records the cancelled
    // exchange again, under its own description.
    bool rétablit = false;
};

// Tells why no cancellation line is made for an account that the window's
// lists do not hold: a member who has left them (deleted or eliminated), an
// association account without a name, or a number that names no account.
void refuse_annulation_hors_listes(int compte);

// Reads a row of an account-line grid (the 14 fields of a line). A debit
// row of its owner (nothing in its credit column) gives its owner back the
// amount from its partner; a credit row the reverse. Nothing for a row
// outside the grid's data rows or a grid of fewer than 14 columns.
std::optional<ligne_à_annuler> ligne_à_annuler_de(const grille& g, int ligne);

// The ledger line that row `ligne` of an account-line grid shows, the names
// of its accounts aside: the one it was drawn from while that one still
// shows it, else the only one that does; 0 when the ledger holds none (a
// restore has taken it away since the row was drawn), -1 when several lines
// show alike and the row no longer tells which (the ledger has moved under
// the grid).
int ligne_montrée(const grille& g, int ligne);

struct prélèvement_enregistré {
    int prélevé = 0;   // the member credited by the exchange
    int reçoit = 0;    // the association account the levy went to
    monnaie montant;
    QString description;
    int paire = 0;     // the debit line of its pair in the ledger; 0 unknown
};

// The ledger's levies, returns, exchanges and cancellations matched in
// ledger order, each answered once at most, indexed by the debit line of
// each pair: a levy recorded with its exchange; a cancellation answers a
// standing exchange of its kind (with the return of its levy, one whose
// levy stands; without, one that owes none, if any); a return answers a
// standing levy of its kind, the oldest first (an exemption when no
// cancellation comes just before it); a levy line of its own answers an
// exemption, whose levy is then taken again (that line then stands for the
// levy it took again); an exchange without a levy of its own answers a
// cancellation of its kind made without a return because its levy was
// exempted (the cancellation cancelled: it stands for the exchange, with its
// exempted levy); an exchange that the record kept beside the data file
// (data/reponses.h) names as recorded again for a cancellation answers it.
// Each line answers the row the record names while it names one. What
// answers nothing in the file (its exchange or levy archived) changes nothing.
struct appariement_prélèvements {
    std::vector<int> réponse;      // the pair that answered this one; 0 while it stands
    std::vector<int> répond_à;     // the pair this one answered; 0 none
    std::vector<int> prélèvement;  // of an exchange: its levy pair; 0 none
    std::vector<int> échange;      // of a levy: its exchange pair; 0 none
};
appariement_prélèvements apparie_prélèvements();

// The first ledger line to keep when the lines before `première` go to the
// archive: none kept may answer a line that goes (a cancellation its
// exchange, a return its levy, a levy its exchange): the older lines they
// answer stay with them.
int première_ligne_à_garder(int première);

// The levy given back when the exchange of ledger line `indice` is
// cancelled: its own while it stands; exchanges alike in every field being
// one and the same to the ledger, another's that stands.
std::optional<prélèvement_enregistré> prélèvement_de_l_échange(int indice);

// What cancelling the pair of ledger line `indice` does with a levy, read
// from the matching: an exchange gives its levy back (above); a levy line
// cancelled alone (an exemption) is refused once given back; a cancellation
// that gave the levy back (rétablit), cancelled in turn, takes it again with
// the exchange recorded again; an exemption cancelled takes its levy again
// while its exchange stands; the return made with a cancelled exchange, or
// already taken again, is refused; a cancellation already answered by the
// exchange recorded again is refused. Where neither the record nor the file
// tells alike lines apart (an alike exchange after a cancellation, which the
// record did not follow; a levy read as exempted that may as well be another
// exchange's alike levy), the user is asked before anything is posted. A refusal, and a levy to give back to an
// association account that has lost its name, is said in a message: nothing
// then.
std::optional<std::optional<prélèvement_enregistré>> prélèvement_de_l_annulation(int indice, bool rétablit);

// Records the reverse exchange s (accounts, amount, fields of the
// cancellation, without any levy), then winds back both accounts so that
// their counters and volumes are as before the cancelled movement: each
// account's counters lose one in each direction and its volume the amount
// twice once the reverse is posted, never below zero. The levy of the
// cancelled exchange, when given, is given back the same way, with it. For
// a row that was itself a cancellation (rétablit), the exchange is recorded
// as an ordinary one, and the levy, when given, taken again with it. Every check first, then all or nothing; the lines are
// appended to each grid. The journal is then empty: the undo cannot replay a
// winding back.
// `cliquée` is the ledger line of the row cancelled: for as long as the
// lines stay as posted, the matching answers that very line with the lines
// posted (and the levy given, that very levy), not an alike one; the record
// beside the data file keeps it across restarts.
bool enregistre_annulation(const saisie_échange& s, bool rétablit, const std::vector<grille*>& grilles = {},
                           const std::optional<prélèvement_enregistré>& prélèvement = std::nullopt,
                           int cliquée = 0);
