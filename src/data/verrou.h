#pragma once
// The lock of a program folder: one run of Trovane writes in a folder at a
// time. The lock is a file, trovane.verrou, that names its holder (process,
// computer); a run that ended without removing it (crashed, killed, another
// user account's) leaves it behind, and the next one takes it over.
#include <QLockFile>
#include <QString>
#include <memory>

enum class refus_verrou {
    aucun,            // the lock is taken (or, for a look, nobody holds it)
    ouvert_ici,       // a run on this computer holds it
    ouvert_ailleurs,  // a run on another computer (hôte) holds it, as far as the file says
    illisible,        // its holder cannot be read and it may still be being written, or it cannot be read at all
    indélébile,       // left by a run that has ended, but it cannot be removed
    non_écrit,        // no lock can be written in the folder (code: the system's error)
};

struct verrou_dossier {
    std::unique_ptr<QLockFile> verrou;  // held while it lives, when taken
    refus_verrou refus = refus_verrou::aucun;
    QString fichier;  // the lock file's path
    QString hôte;     // ouvert_ailleurs: the computer named in the file
    QString raison;   // illisible, indélébile: why, in French
    QString propriétaire;  // illisible, indélébile: the account that owns the lock file
    int code = 0;     // non_écrit: errno of a trial write (0 when it went through)
};

inline constexpr const char* nom_fichier_verrou = "trovane.verrou";

// A lock whose holder cannot be read is taken over once it is this old: the
// run that makes one writes it at once.
inline constexpr int âge_verrou_illisible_ms = 10000;

// Takes the lock of dossier for this run, taking over the lock of a run that
// has ended or whose holder cannot be read; otherwise says who holds it or
// why it cannot be taken.
verrou_dossier prend_verrou(const QString& dossier);

// Whether a run holds dossier, for a program that only needs it to be free
// for a while: a lock that is not there is not made; one left behind is taken
// over and removed.
verrou_dossier examine_verrou(const QString& dossier);

// What the user is told to do with a lock a refusal names (objet: "le
// fichier …", "ce fichier"), once no run holds it: delete it, or, where this
// account cannot, have the account that owns it (or an administrator) do so.
QString fais_supprimer_verrou(const verrou_dossier& v, const QString& objet);

// A file opened or saved under by this run that is the data file of another
// program folder, which a running copy holds: says so ("Trovane est déjà
// ouvert sur le dossier …"), as its start would; empty otherwise.
QString autre_copie_sur(const QString& chemin);
