#pragma once
// The layout of the data file: the whole data model in fifteen groups of
// items, written whole and read back over the model it replaces.
#include "data/elements.h"
#include "data/modele.h"

#include <QByteArray>
#include <memory>

// Items of a whole data file for d.
QByteArray écrit_données(const données_sel& d);
// Reads a data file into d, which holds the former values: records the file
// does not name keep them. étapes_finales: how many of the five closing steps
// to read (each only while the file has more). Throws erreur_lecture.
void lit_données(const QByteArray& octets, données_sel& d, int étapes_finales = 5);
// The model read from octets over ancien, equal to lit_données over a copy
// of ancien, without copying ancien's tables first. ancien's tables are set
// aside meanwhile and come back as they were, also when it throws.
std::unique_ptr<données_sel> lit_données_après(const QByteArray& octets, données_sel& ancien,
                                               int étapes_finales = 5);
