#pragma once
// Readable values in the failures of these tests: amounts as the program
// shows them, records field by field. Every test source sees these printers
// (tests/CMakeLists.txt includes this header first), so that GoogleTest never
// falls back to the raw bytes of a record.
#include "data/modele.h"
#include "data/valeurs.h"
#include "support/impression_qt.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const monnaie& m, std::ostream* os) { *os << texte_affiché(m).toStdString(); }

template <int N>
void PrintTo(const texte_fixe<N>& t, std::ostream* os)
{
    PrintTo(t.str(), os);
}

inline void PrintTo(const variante& v, std::ostream* os)
{
    switch (v.s) {
    case variante::sorte::vide: *os << "(vide)"; break;
    case variante::sorte::texte: PrintTo(v.t, os); break;
    case variante::sorte::nombre: *os << v.n; break;
    case variante::sorte::booléen: *os << (v.n != 0 ? "Vrai" : "Faux"); break;
    case variante::sorte::date: *os << "date " << v.n; break;
    }
}

namespace impression_valeurs {

// "nom=valeur" for each field, separated by commas, between braces.
class champs {
public:
    explicit champs(std::ostream* os) : os_(os) { *os_ << '{'; }
    ~champs() { *os_ << '}'; }
    champs(const champs&) = delete;
    champs& operator=(const champs&) = delete;
    template <class T>
    champs& operator()(const char* nom, const T& valeur)
    {
        *os_ << (premier_ ? "" : ", ") << nom << '=';
        premier_ = false;
        *os_ << testing::PrintToString(valeur);
        return *this;
    }

private:
    std::ostream* os_;
    bool premier_ = true;
};

}  // namespace impression_valeurs

inline void PrintTo(const ligne_de_compte& l, std::ostream* os)
{
    impression_valeurs::champs{os}("dte_enr", l.dte_enr)("dte_opé", l.dte_opé)("description", l.description)(
        "ligne_cat", l.ligne_cat)("genre", l.genre)("compte", l.compte)("partenaire", l.partenaire)("sens", l.sens)(
        "montant", l.montant)("solde", l.solde)("réservé1", l.réservé1)("code_rub", l.code_rub)(
        "réservé2", l.réservé2)("enf", l.enf)("adu", l.adu);
}

inline void PrintTo(const compte_asso& c, std::ostream* os)
{
    impression_valeurs::champs{os}("réservé1", c.réservé1)("réservé2", c.réservé2)("nom", c.nom)(
        "crédits", c.crédits)("débits", c.débits)("volume", c.volume)("solde", c.solde);
}

// Members and offers briefly, by their number and name (dossier_test.cpp).
void PrintTo(const adhérent& a, std::ostream* os);
void PrintTo(const proposition& p, std::ostream* os);
