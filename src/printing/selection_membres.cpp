/*
 * Reduces a list of member numbers to one per household. un_par_foyer marks each entry kept or
 * dropped by comparing the digits of the member's first phone number. garde_un_par_foyer then
 * copies the kept numbers in their order.
 */
#include "printing/selection_membres.h"

#include "data/modele.h"

#include <unordered_set>

QString garde_chiffres(const QString& texte)
{
    QString chiffres;
    for (const QChar c : texte)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            chiffres += c;
    return chiffres;
}

std::vector<bool> un_par_foyer(const std::vector<int>& numéros)
{
    std::vector<bool> garder(numéros.size(), true);
    std::unordered_set<QString> vus;
    for (std::size_t i = 0; i < numéros.size(); ++i) {
        const int n = numéros[i];
        if (n < 0 || n > max_adhérents)
            continue;
        const QString tel = garde_chiffres(données.table_adhérents[static_cast<std::size_t>(n)].tel1);
        if (tel.isEmpty())
            continue;
        // Numbers outside the table and members whose phone has no digits are always kept. insert
        // reports false for a digit string already seen, so "01 23" and "0123" count as one
        // household and only the first holder stays.
        garder[i] = vus.insert(tel).second;
    }
    return garder;
}

std::vector<int> garde_un_par_foyer(const std::vector<int>& numéros)
{
    const std::vector<bool> garder = un_par_foyer(numéros);
    std::vector<int> gardés;
    for (std::size_t i = 0; i < numéros.size(); ++i)
        if (garder[i])
            gardés.push_back(numéros[i]);
    return gardés;
}
