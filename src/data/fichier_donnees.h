#pragma once
// The data file on disk: saves go through a temporary file; loads read into
// a copy of the model and swap it in only when every item read.
#include "data/format_donnees.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

inline const QString suite_erreur_lecture = QStringLiteral(
    " dans la lecture du fichier de données. Vous pouvez utiliser le menu fichier pour ouvrir le dernier "
    "fichier valide. Les données rentrées depuis la dernière ouverture seront perdues.");

// Writes the data model to chemin (and the balances file on the accounting
// station). Skipped, reporting false, while nothing may be saved, without
// forcer while an archive copy is open, and over fichier_courant while the
// user chose to drop the data in memory (ouvertes.abandonnées). A failure offers Retry and Cancel;
// the former file stays whole; its box shows the failure's cause followed
// by suite_échec. Only a save of fichier_courant clears
// tables_changées_non_enregistrées, and makes that file where the data came
// from. A save over fichier_courant that another program changed on disk
// since this run read or wrote it asks before replacing it; "Non" writes
// nothing, reports false and counts the tables as changed and not saved.
// Every file but the working one takes the permission bits of the data file
// the data come from. A balances file that cannot be written beside it is
// told as its cause followed by suite_échec_soldes when given (beside a
// copy: what that means).
bool enregistrer_fichier(const QString& chemin, bool forcer, const QString& suite_échec = {},
                         const QString& suite_échec_soldes = {});
// "Sauvegarder sous": the data saved to chemin, which becomes fichier_courant
// once written. When nothing is written, fichier_courant and what is known of
// its last save stay as they were.
bool enregistrer_sous(const QString& chemin, const QString& suite_échec_soldes = {});
// What a balances file that could not be written beside a copy of the data
// (an archive, a file saved under another name) means: its balances are in
// the copy too.
QString suite_soldes_d_une_copie(const QString& copie);
// The same save of the data as they are now (without forcer), the writing
// and its syncs done by a thread of their own while the program goes on, and
// may change the data. The next save, opening or reading of a balances file
// waits for it first, as does attend_enregistrement_en_fond(): a failure is
// told there, with its Retry and Cancel, as are data that cannot be written.
// False when nothing was started (no saving allowed, an archive open, the
// file changed on disk kept as it is).
bool enregistrer_fichier_en_fond(const QString& chemin, const QString& suite_échec = {});
// Saves of the open file (fichier_courant), counted from the start of the
// run: what is posted in memory keeps the count of its posting.
std::uint64_t enregistrements_du_fichier_courant();
// What was kept at count `posé` (an exchange recorded) has just been taken
// back in memory: when a save of the open file has written it since, the
// file is written again, so that what is taken back in memory is taken back
// on disk too.
void reprend_sur_disque(std::uint64_t posé);
// What is posted in memory but not kept yet (a new member's registration
// credit until the member is validated) is never written: every writing of
// the data, the data file and the program's own copies alike, takes it back
// on the copy it writes with `reprise`. So no file ever holds what may still
// be taken back. One thing is pending at a time; an empty reprise ends it.
using reprise_en_attente = std::function<void(données_sel&)>;
void tient_en_attente(reprise_en_attente reprise);
// Waits for the save started by enregistrer_fichier_en_fond, if one is under
// way, and tells its failure; false when it failed and was not retried.
// The rule: the restore point that the exchange window writes in the
// background as it opens is whole on disk, or its failure told, before any
// account changes. The accounts' figures in memory change through two
// writers only, which wait here themselves, so that no caller has to
// remember it: mouvemente_compte (accounts/ecritures.h) for every posting,
// and fixe_figures (data/figures_comptes.h) for whatever sets them outright:
// an undo, a reset, the settings window, the taking back of a registration
// credit, a table converted back from the grid or imported, a balances file
// read, a member merged from another station's file on the accounting
// station (data/fusion.h), who keeps the figures held here. Besides them only the validation of a member's record stores the
// figures typed in it (members/fiche_adherent.cpp). A whole model replaced
// (a file opened, an archive's lightened copy) is no change of an account.
bool attend_enregistrement_en_fond();
// Why an ordinary save writes nothing now ("le dossier du programme n'accepte
// aucune écriture", or an archive copy is open); empty when it writes.
QString raison_sans_enregistrement();
// The tables hold changes made from the grid, or kept in memory only by
// "Non" to the replacing of a working file another program changed, that a
// save would keep, and the user has not chosen to drop them. So do the two
// below.
bool tables_à_enregistrer();
// The data in memory were brought back from a copy (restore point, start-up
// copy, a copy recovered) over fichier_courant and not saved since.
bool données_restaurées();
// Why the data in memory differ from fichier_courant, in one sentence.
QString pourquoi_seulement_en_mémoire();
// The second case: the last save of the working file was refused so.
bool modifications_seulement_en_mémoire();
// The last save of the working file failed (its failure told, then
// "Annuler"): what it held is in memory only, and tables_à_enregistrer()
// holds until a save writes it.
bool dernier_enregistrement_échoué();
// The file as this start loaded it (lus) becomes the start-up copy; a
// failure to write it is told. Until this start has its copy (none when
// lus is null: nothing was loaded), restoring it is refused.
void prend_copie_départ(const QByteArray* lus);
// False, after telling why, when chemin is one of the program's own copies
// (restore point, start-up copy) that does not hold what it was last meant
// to: restoring it would bring back older data.
bool copie_restaurable(const QString& chemin);
// The restore point is such a copy from the moment a writing of it failed,
// was cancelled or could not be made (nothing may be saved), until one
// succeeds; its refusal is message_point_repère_pas_à_jour().
QString message_point_repère_pas_à_jour();
// Replaces the data model with the file at chemin; on failure the model is
// untouched and the user is told. Does not change fichier_courant; the
// record of the open data (ouvertes) then names chemin as where they came
// from, and, when chemin is not fichier_courant (a copy brought back), counts
// them as differing from that file. The
// loaded file becomes the restore point unless rafraîchit_repère is false
// (the extraction's replacing load keeps the copy it has just taken). A
// failure is told as its cause followed by suite_échec. lus, when given,
// receives the bytes the model was read from (the file as it was loaded).
// A file from elsewhere loaded so, refreshing the restore point, is kept as
// a state shared with another station (data/partages.h).
bool ouvrir_fichier(const QString& chemin, bool rafraîchit_repère = true,
                    const QString& suite_échec = suite_erreur_lecture, QByteArray* lus = nullptr);
// The model a load replaced is freed by a thread of its own; this waits
// until it is.
void attend_modèles_remplacés();
// True, after telling the user, when the open file is an archive copy.
bool contrôle_archive();

inline const QString message_archive_ouverte = QStringLiteral(
    "Le fichier que vous ouvrez est un fichier d'archive pour consultation. Aucune modification ne pourra être "
    "enregistrée.");

// This folder's own copies of its data, which "Récupérer un fichier de
// sauvegarde" brings back into its data file: the data file itself, its
// restore point and start-up copy, and the copies this program wrote on
// purpose ("Sauvegarder sous", a year-end archive, and its saves there
// since) as long as they hold what it wrote: recorded before they are
// written, a run stopped during the writing leaves them known. Any other
// file (another station's, even copied into this folder) is not.
bool copie_de_ce_dossier(const QString& chemin);
// The next enregistrer_fichier writes such a copy (the archiving).
void copie_à_retenir();
// While the data are another file's (saved "Sauvegarder sous" onto a key):
// what they hold that the folder's own data file lacks, which stays in that
// other file only when the folder's file is opened again; one sentence
// ending in CR LF, empty when nothing.
QString reste_dans_l_autre_fichier();
// At the exit, while the data are such a copy outside the folder: what they
// hold that the folder's own data file lacks, that the next start opens that
// file without it, and the way to bring it there; one text ending in CR LF,
// empty when nothing. The copy is then remembered for the next start.
QString travail_à_ramener_en_quittant();
// At the start: what the copy the last run was left on (or saved as, were it
// stopped dead before its exit) holds that the data
// file just opened lacks (or that it is not there to be compared), and the
// way to bring it there; empty when nothing, and then it is forgotten.
QString travail_laissé_ailleurs();
