#pragma once
// The balances a data file and its balances file hold as written on disk,
// read without the program's readers of the balances file.
#include "data/modele.h"

#include <QByteArray>
#include <QList>
#include <cmath>
#include <map>

// Each member's balance in a balances file: its count, then number, balance,
// debits, credits and volume per member, one item a line.
inline std::map<int, monnaie> soldes_du_fichier(const QByteArray& octets)
{
    const QList<QByteArray> l = octets.split('\n');
    std::map<int, monnaie> soldes;
    for (int i = 0, n = l.value(0).trimmed().toInt(); i < n; ++i)
        soldes[l.value(1 + 5 * i).trimmed().toInt()] =
            monnaie::depuis_brut(std::llround(l.value(2 + 5 * i).trimmed().toDouble() * 10000));
    return soldes;
}

// The listed members' balances, and in somme the sum of every account, the
// association's included: zero in books that hold all their money.
inline std::map<int, monnaie> soldes_des_membres(const données_sel& d, monnaie& somme)
{
    std::map<int, monnaie> soldes;
    somme = {};
    for (int i = 1; i <= d.nombre_adhérents; ++i) {
        const int n = d.table_adhérents[static_cast<std::size_t>(i)].ordre;
        soldes[n] = d.table_adhérents[static_cast<std::size_t>(n)].der_solde;
        somme += soldes[n];
    }
    for (const compte_asso& c : d.comptes_asso)
        somme += c.solde;
    return soldes;
}
