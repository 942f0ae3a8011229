#pragma once
// The layout of the data file: the whole data model in fifteen groups of
// items, written whole and read back over the model it replaces.
#include "data/elements.h"
#include "data/modele.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

// The groups the file is written in, as the volunteer knows them; each piece
// of the layout is written under one of them, several pieces under one name.
inline constexpr const char *groupe_association = "les réglages de l'association",
                            *groupe_archivage = "la date d'archivage",
                            *groupe_adhérents = "les adhérents",
                            *groupe_classification = "la classification",
                            *groupe_catalogue = "les réglages du catalogue",
                            *groupe_compta = "les réglages de la compta",
                            *groupe_en_tête = "l'en-tête des documents",
                            *groupe_images_rubriques = "les images des rubriques",
                            *groupe_lignes = "les lignes d'échange",
                            *groupe_soldes = "les soldes des comptes de l'association",
                            *groupe_grille = "la grille affichée",
                            *groupe_propositions = "les offres-demandes";
struct groupe_du_fichier {
    QString nom;
    QByteArray octets;  // what the file holds of it, in the file's order
};
// Every group of a file written for d, in the order the file first meets it;
// without the tables, those of the members, offers and lines are empty.
std::vector<groupe_du_fichier> groupes_du_fichier(const données_sel& d, bool avec_tables = true);

// d with the groups named taken from de as the file holds them (the
// tables excepted), the rest of d as it was.
void prend_groupes(données_sel& d, const données_sel& de, const QStringList& noms);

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
