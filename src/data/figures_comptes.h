#pragma once
// The figures the ledger moves on an account (counts, balance, volume), and
// the one way they are set outright, for an undo, a reset, a correction,
// figures read from a table or a file, or a member's record merged from
// another station's file on the accounting station, which keeps this file's.
//
// Account numbers: 1..5000 a member (its number in table_adhérents),
// 9995..9999 an association account (entry number - 9995 of comptes_asso).
#include "data/modele.h"

#include <cstdint>
#include <functional>

// The figures of one account as raw amounts.
struct figures_du_compte {
    std::int64_t débits = 0, crédits = 0, solde = 0, volume = 0;
};
figures_du_compte figures_du(const données_sel& d, int compte);
figures_du_compte figures_du(int compte);
// Gives an account of d these figures. On the data in memory it waits first
// for a restore point being written in the background (fichier_donnees.h);
// a copy of them (a table being rebuilt, a file being written) is its own.
void fixe_figures(données_sel& d, int compte, const figures_du_compte& f);
void fixe_figures(int compte, const figures_du_compte& f);
// The same for the balance alone, the counts and volume kept.
void fixe_solde(données_sel& d, int compte, monnaie solde);
// Told after each change of the accounts in memory (here and by a posting),
// so that a window showing an account's figures reads them again; empty
// while nobody listens.
extern std::function<void()> avis_comptes_changés;
// Every change of the accounts in memory calls this: it counts the change,
// then tells avis_comptes_changés.
void signale_comptes_changés();
// The count: a table drawn from the accounts (the members grid) tells by it
// whether they have moved since.
std::uint64_t version_comptes();
