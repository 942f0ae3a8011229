#include "data/fichier_donnees.h"

#include "data/ce_qui_serait_perdu.h"
#include "data/partages.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data/fichiers.h"
#include "data/reglages.h"
#include "data/reponses.h"
#include "data/soldes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <variant>
#include <vector>
#include <sys/stat.h>

namespace {

// The model a load replaces (some 120 000 texts) is freed by a thread of its
// own while the user goes on with the new one; the next load, and the
// program's end, wait for it.
class corbeille {
public:
    void jette(std::unique_ptr<données_sel> d)
    {
        attend();
        fil_ = std::jthread([d = std::move(d)]() mutable { d.reset(); });
    }
    void attend()
    {
        if (fil_.joinable())
            fil_.join();
    }

private:
    std::jthread fil_;
};

corbeille anciens_modèles;

}  // namespace

void attend_modèles_remplacés() { anciens_modèles.attend(); }

namespace {

// Only a save of the data file being worked on makes the grid's changes saved.
bool fichier_de_travail(const QString& chemin) { return mêmes_chemins(chemin, fichier_courant); }

// Whether a save writes anything. Data the user chose to drop are not
// written over the working file: it keeps what it held before.
bool enregistre_quelque_chose(const QString& chemin, bool forcer)
{
    if (sans_enregistrement || (ouvertes.abandonnées && fichier_de_travail(chemin)))
        return false;
    if (!forcer && données.type_fichier == QLatin1String("archive"))
        return false;
    return !chemin.isEmpty();
}

// The taking back of what is posted and not kept yet, which leaves it out of
// what is written; empty when nothing is pending.
reprise_en_attente en_attente;

// The bytes of the data, or what in them cannot be written.
std::variant<QByteArray, QString> encode(const données_sel& d)
{
    try {
        return écrit_données(d);
    } catch (const std::out_of_range& e) {
        return QString::fromUtf8(e.what());
    }
}

// The same of d without what is pending: a copy only while something is.
std::variant<QByteArray, QString> encode_sans_attente(const données_sel& d)
{
    if (!en_attente)
        return encode(d);
    données_sel copie = d;
    en_attente(copie);
    return encode(copie);
}

void signale_incohérence(const QString& raison)
{
    MsgBox(QStringLiteral("Les données en mémoire sont incohérentes (%1) : le fichier n'a pas été enregistré.")
               .arg(raison),
           style_boîte::critique);
}

// The bytes a save writes, or nothing when it writes nothing.
std::optional<QByteArray> octets_à_enregistrer(const QString& chemin, bool forcer)
{
    if (!enregistre_quelque_chose(chemin, forcer))
        return std::nullopt;
    std::variant<QByteArray, QString> octets = encode_sans_attente(données);
    if (const QString* raison = std::get_if<QString>(&octets)) {
        signale_incohérence(*raison);
        return std::nullopt;
    }
    return std::get<QByteArray>(std::move(octets));
}

// A failed write told (its cause, then suite_échec), and written again while
// the user asks for it; true once written.
bool réessaie(const QString& chemin, const QByteArray& octets, QString erreur, const QString& suite_échec,
              const QString& modèle_droits)
{
    do {
        if (MsgBox(erreur + suite_échec, style_boîte::réessayer_annuler | style_boîte::critique) != rép_réessayer)
            return false;
    } while (!écrit_fichier_sûr(chemin, octets, erreur, nullptr, modèle_droits));
    return true;
}

// The data file the data in memory were last read from or saved to.
const QString& origine_des_données = ouvertes.lu_dans;

// Whose permission bits a file written from the data takes: the working file
// keeps its own; any other (restore point, start-up copy, archive, a new
// file saved under another name) those of the data file it comes from, so
// that a copy is never less private than that file.
QString modèle_droits(const QString& chemin)
{
    if ((fichier_de_travail(chemin) && QFileInfo::exists(chemin)) || mêmes_chemins(chemin, origine_des_données))
        return {};
    return origine_des_données;
}

// The program's own copies (restore point, start-up copy) that do not hold
// what their last writing was asked to put there, or, for the start-up copy,
// not this start's file: a restore from one is refused. Kept by path: another
// program folder has its own.
QStringList copies_périmées;

bool copie_périmée(const QString& chemin)
{
    return std::any_of(copies_périmées.cbegin(), copies_périmées.cend(),
                       [&](const QString& p) { return mêmes_chemins(p, chemin); });
}

void note_écriture(const QString& chemin, bool écrit)
{
    if (copie_du_programme(chemin).isEmpty())
        return;
    copies_périmées.removeIf([&](const QString& p) { return mêmes_chemins(p, chemin); });
    if (!écrit)
        copies_périmées << chemin;
}

// Writes one of the program's own copies and records whether it holds the
// bytes; a failure is told as its cause followed by suite_échec. Nothing is
// written, nor told, when no saving is allowed.
bool écrit_copie(const QString& copie, const QByteArray& octets, const QString& suite_échec)
{
    bool écrit = false;
    QString erreur;
    if (!sans_enregistrement) {
        QDir().mkpath(QFileInfo(copie).absolutePath());
        écrit = écrit_fichier_sûr(copie, octets, erreur, nullptr, modèle_droits(copie));
    }
    note_écriture(copie, écrit);
    if (!écrit && !sans_enregistrement)
        MsgBox(erreur + suite_échec, style_boîte::exclamation);
    return écrit;
}

// What tells, without reading it, that a file is no longer the one this run
// read or wrote: a file replaced (renamed over) has another identity, one
// rewritten in place another time or size.
struct empreinte_fichier {
    dev_t appareil = 0;
    ino_t inode = 0;
    off_t taille = 0;
    std::int64_t secondes = 0, nanosecondes = 0;
    bool operator==(const empreinte_fichier&) const = default;
};

std::optional<empreinte_fichier> empreinte(const QString& chemin)
{
    struct stat s {};
    if (::stat(QFile::encodeName(chemin).constData(), &s) != 0)
        return std::nullopt;
    return empreinte_fichier{s.st_dev, s.st_ino, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec};
}

// The data files as this run last read or wrote them.
std::vector<std::pair<QString, empreinte_fichier>> empreintes_connues;

void retient_empreinte(const QString& chemin, const std::optional<empreinte_fichier>& e)
{
    std::erase_if(empreintes_connues, [&](const auto& c) { return mêmes_chemins(c.first, chemin); });
    if (e)
        empreintes_connues.emplace_back(chemin, *e);
}

// The working file was left as another program wrote it ("Non" to its
// replacing), or its last save failed (a full disk, "Annuler"): what the
// tables hold is in memory only.
bool& remplacement_refusé = ouvertes.remplacement_refusé;
bool& écriture_échouée = ouvertes.écriture_échouée;

// What a file read or saved makes of the data in memory, by its path (and,
// for an archive, its kind).
provenance provenance_de(const QString& chemin)
{
    if (données.type_fichier == QLatin1String("archive"))
        return provenance::archive;
    if (mêmes_chemins(chemin, fichier_repère()))
        return provenance::point_repère;
    if (mêmes_chemins(chemin, copie_départ()))
        return provenance::copie_départ;
    if (mêmes_chemins(chemin, fichier_données_défaut()))
        return provenance::fichier_du_dossier;
    return ouvertes.tenu_par.isEmpty() ? provenance::autre_fichier : provenance::fichier_d_une_autre_copie;
}

// The data are now what the working file holds (a save of it, or a load
// of it): they came from there.
void données_du_fichier(const QString& chemin)
{
    tables_changées_non_enregistrées = false;
    remplacement_refusé = écriture_échouée = false;
    ouvertes.lu_dans = chemin;
    ouvertes.origine = provenance_de(chemin);
}

// A save over the working file that another program (another copy of
// Trovane, a synchronisation tool) has changed since this run read or wrote
// it asks first: true when it may be written.
bool remplacement_accepté(const QString& chemin)
{
    if (!fichier_de_travail(chemin))
        return true;
    const auto connue = std::find_if(empreintes_connues.cbegin(), empreintes_connues.cend(),
                                     [&](const auto& c) { return mêmes_chemins(c.first, chemin); });
    if (connue == empreintes_connues.cend())
        return true;
    const std::optional<empreinte_fichier> sur_disque = empreinte(chemin);
    if (!sur_disque || *sur_disque == connue->second)
        return true;
    const QString question =
        QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis que Trovane l'a ouvert ou "
                       "enregistré (un autre Trovane ouvert sur le même fichier ?).\r\n"
                       "Voulez-vous le remplacer par les données de cette fenêtre ? Ce que l'autre programme y a "
                       "enregistré serait perdu.\r\n"
                       "Non : le fichier reste tel qu'il est ; vos modifications restent en mémoire et vous pouvez "
                       "les enregistrer dans un autre fichier.")
            .arg(QDir::toNativeSeparators(chemin));
    const bool remplacé =
        MsgBox(question, style_boîte::oui_non | style_boîte::exclamation | style_boîte::défaut_bouton2) == rép_oui;
    if (!remplacé) {
        // In no file now: a load or the exit asks before dropping it.
        tables_changées_non_enregistrées = true;
        remplacement_refusé = true;
    }
    return remplacé;
}

// The first count of d that goes beyond its table, named as the writing of
// the file names it; empty when every one is within its table.
QString compte_hors_de_sa_table(const données_sel& d)
{
    const struct {
        int nombre, max;
        const char* quoi;
    } comptes[] = {{d.nombre_adhérents, max_adhérents, "nombre d'adhérents"},
                   {d.nombre_codes_classification, max_codes_classification, "nombre de codes de classification"},
                   {d.nombre_rubriques, max_rubriques, "nombre de rubriques"},
                   {d.nombre_lignes_compte, max_lignes_compte, "nombre de lignes de compte"},
                   {d.nombre_propositions, max_propositions, "nombre de propositions"}};
    for (const auto& c : comptes)
        if (c.nombre < 0 || c.nombre > c.max)
            return QString::fromUtf8(c.quoi);
    return {};
}

// A save whose writing a thread of its own does; what it made and found is
// read back once it is over.
struct enregistrement_en_fond {
    QString chemin;
    QString modèle_droits;               // the data file whose permission bits it takes
    bool de_travail = false;             // the working file
    std::unique_ptr<données_sel> copie;  // encoded by the thread into octets
    bool avec_soldes = false;            // the balances of the copy made too
    reprise_en_attente reprise;          // what is pending, taken back on the copy
    QByteArray octets;
    QString incohérence;  // what in the copy could not be written
    std::optional<soldes_à_écrire> soldes;  // on the accounting station
    QByteArray réponses;                    // what the ledger's lines answer
    bool ôte_soldes = false;                // else a restore point's, once written
    QString suite_échec;                    // what a failure means, after its cause
    bool tables_changées_avant = false;
    bool écrit = false;
    std::optional<empreinte_fichier> empreinte_écrite;  // the file as written
    QString erreur, erreur_soldes, erreur_effacement, erreur_réponses;
};

// What a save writes beside the data file once it is written: the balances
// file, or, for a restore point where none are kept, none.
void écrit_soldes_de(enregistrement_en_fond& e)
{
    if (e.soldes)
        e.erreur_soldes = écrit_soldes(nom_fichier_soldes(e.chemin), *e.soldes, e.chemin);
    else if (e.ôte_soldes)
        efface_fichier(nom_fichier_soldes(e.chemin), e.erreur_effacement);
    if (!e.réponses.isEmpty())
        écrit_réponses(e.chemin, e.réponses, e.erreur_réponses);
}

class enregistrement_en_cours {
public:
    void lance(std::unique_ptr<enregistrement_en_fond> e)
    {
        fil_ = std::jthread([this, e = std::move(e)]() mutable {
            if (e->copie) {
                // The counts of the copy first: the balances and the taking
                // back read its tables by them.
                e->incohérence = compte_hors_de_sa_table(*e->copie);
                if (e->incohérence.isEmpty()) {
                    // The balances as the data hold them, then what is pending
                    // taken back from the data file alone, as a save made at
                    // once does.
                    if (e->avec_soldes)
                        e->soldes = soldes_en_mémoire(*e->copie);
                    if (e->reprise)
                        e->reprise(*e->copie);
                    std::variant<QByteArray, QString> octets = encode(*e->copie);
                    if (QString* raison = std::get_if<QString>(&octets))
                        e->incohérence = std::move(*raison);
                    else
                        e->octets = std::get<QByteArray>(std::move(octets));
                }
                e->copie.reset();
            }
            if (e->incohérence.isEmpty()) {
                e->écrit = écrit_fichier_sûr(e->chemin, e->octets, e->erreur, nullptr, e->modèle_droits);
                if (e->écrit) {
                    e->empreinte_écrite = empreinte(e->chemin);
                    écrit_soldes_de(*e);
                }
            }
            fini_ = std::move(e);
        });
    }
    // The save once over; nothing when none was under way.
    std::unique_ptr<enregistrement_en_fond> attend()
    {
        if (fil_.joinable())
            fil_.join();
        return std::move(fini_);
    }

private:
    std::unique_ptr<enregistrement_en_fond> fini_;
    std::jthread fil_;  // last, so that it is joined before fini_ goes
};

enregistrement_en_cours enregistrement_de_fond;

std::uint64_t enregistrements_courant = 0;

void compte_enregistrement(const QString& chemin)
{
    if (fichier_de_travail(chemin))
        ++enregistrements_courant;
}

}  // namespace

std::uint64_t enregistrements_du_fichier_courant() { return enregistrements_courant; }

void reprend_sur_disque(std::uint64_t posé)
{
    if (enregistrements_courant != posé)
        enregistrer_fichier(fichier_courant, false);
}

void tient_en_attente(reprise_en_attente reprise) { en_attente = std::move(reprise); }

namespace {

// A restore point written where no balances are kept has no balances file:
// one left from an earlier restore point would be refused beside it.
bool repère_sans_soldes(const QString& chemin) { return !poste_compta && mêmes_chemins(chemin, fichier_repère()); }

const QString suite_soldes_repère = QStringLiteral(
    " : le fichier des soldes du point de repère n'a pas pu être mis à jour ; le point de repère sera restauré sans "
    "lui.");

// The file just loaded becomes the restore point, written from the bytes read
// (the file is read once), with the balances file beside it when it has one:
// none is left from an earlier restore point.
void rafraîchit_point_repère(const QString& chemin, const QByteArray& octets)
{
    if (!écrit_copie(fichier_repère(), octets,
                     QStringLiteral(" : le point de repère n'a pas pu être mis à jour. Le fichier repère, s'il "
                                    "existe, garde des données plus anciennes, qui ne seront pas restaurées tant "
                                    "qu'un nouveau point de repère n'aura pas été posé.")))
        return;
    QString erreur;
    const QString soldes = nom_fichier_soldes(chemin);
    const QString soldes_repère = nom_fichier_soldes(fichier_repère());
    if (QFileInfo(soldes).isFile() ? copie_fichier_sûre(soldes, soldes_repère, erreur)
                                   : efface_fichier(soldes_repère, erreur))
        return;
    // Never the former restore point's: lire_soldes would refuse it anyway.
    QString encore;
    efface_fichier(soldes_repère, encore);
    MsgBox(erreur + suite_soldes_repère, style_boîte::exclamation);
}

// A change saved by a run that saves nothing would look kept until the
// program ends: the first one is told, once for the run.
void annonce_lecture_seule(const QString& chemin)
{
    if (!sans_enregistrement || lecture_seule_annoncée || !fichier_de_travail(chemin))
        return;
    lecture_seule_annoncée = true;
    // Another copy's file is read-only while it stays open, the folder for the run.
    MsgBox(QStringLiteral("Cette modification ne sera pas enregistrée, ni aucune autre %1 : ")
                   .arg(ouvertes.tenu_par.isEmpty() ? QStringLiteral("jusqu'à la fermeture de Trovane")
                                                    : QStringLiteral("tant que ce fichier restera ouvert")) +
               raison_sans_enregistrement() + QLatin1Char('.'),
           style_boîte::exclamation);
}

// The copies this program wrote on purpose ("Sauvegarder sous", a year-end
// archive) and its later saves there: by the program folder and the path,
// what the file held once written. A file found holding anything else was
// written over since (another station's file copied there).
QString clé_copie(const QString& chemin)
{
    const QFileInfo f(chemin);
    // A file not written yet is named as it will be once it is: its folder
    // as it really is, then its name.
    const QString dossier = QFileInfo(f.absolutePath()).canonicalFilePath();
    const QString c = f.exists()          ? f.canonicalFilePath()
                      : dossier.isEmpty() ? QDir::cleanPath(f.absoluteFilePath())
                                          : dossier + QLatin1Char('/') + f.fileName();
    return QString::fromLatin1(
        QCryptographicHash::hash((dossier_programme() + QLatin1Char('\n') + c).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
}

QString contenu(const QByteArray& octets)
{
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex());
}

const QString section_copies = QStringLiteral("copies");

// What a record holds: the contents the copy may hold, separated by commas.
QStringList contenus_retenus(const QString& chemin)
{
    return réglages::lit(section_copies, clé_copie(chemin)).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The file at chemin holds one of the contents recorded for it.
bool tient_un_contenu_retenu(const QString& chemin)
{
    const QStringList retenus = contenus_retenus(chemin);
    QString erreur;
    const auto octets = retenus.isEmpty() ? std::nullopt : lit_fichier(chemin, erreur);
    return octets && retenus.contains(contenu(*octets));
}

// Before chemin is written with octets: a new copy, or one recorded already,
// is known by what it is to hold besides what it held, so that a run stopped
// at any moment of the writing leaves a file that the record knows. A copy
// written over since by anything else (another station's file copied there)
// is no longer this folder's, nor becomes it again by a save. Gives the
// record as it was; nothing when chemin is no such copy.
std::optional<QString> annonce_copie(const QString& chemin, const QByteArray& octets, bool nouvelle)
{
    if (mêmes_chemins(chemin, fichier_données_défaut()))
        return std::nullopt;
    const QString avant = réglages::lit(section_copies, clé_copie(chemin));
    if (!nouvelle && avant.isEmpty())
        return std::nullopt;
    if (!nouvelle && QFileInfo::exists(chemin) && !tient_un_contenu_retenu(chemin)) {
        réglages::efface(section_copies, clé_copie(chemin));
        return std::nullopt;
    }
    QStringList connus = contenus_retenus(chemin);
    connus.prepend(contenu(octets));
    connus.removeDuplicates();
    réglages::écrit(section_copies, clé_copie(chemin), connus.join(QLatin1Char(',')));
    return avant;
}

// Once the writing is over: the copy is known by what it holds, that is by
// octets when written, else by what it held before (nothing: no record).
void retient_copie(const QString& chemin, const std::optional<QString>& avant, const QByteArray& octets,
                   bool écrit)
{
    if (!avant)
        return;
    if (écrit)
        réglages::écrit(section_copies, clé_copie(chemin), contenu(octets));
    else if (avant->isEmpty())
        réglages::efface(section_copies, clé_copie(chemin));
    else
        réglages::écrit(section_copies, clé_copie(chemin), *avant);
}

// The copy outside the folder where the last run left work that the
// folder's own data file lacks.
const QString clé_travail_ailleurs = QStringLiteral("travail_ailleurs");
// That copy, once a start has said that it is not there.
const QString clé_absente = QStringLiteral("absente");
// The copy "Sauvegarder sous" last wrote, until the next start looks at it.
const QString clé_copie_en_cours = QStringLiteral("copie_en_cours");

// The way to bring a copy's data into the folder's own data file.
QString pour_ramener(const QString& copie)
{
    return QStringLiteral("Pour l'y ramener : Fichier > « Récupérer un fichier de sauvegarde », puis le fichier %1.")
        .arg(QDir::toNativeSeparators(copie));
}

bool copie_neuve = false;  // the save under way is a copy made on purpose

}  // namespace

bool enregistrer_fichier(const QString& chemin, bool forcer, const QString& suite_échec,
                         const QString& suite_échec_soldes)
{
    attend_enregistrement_en_fond();
    const bool neuve = std::exchange(copie_neuve, false);
    // No file to write to yet (the folder's own did not read at start-up):
    // what is entered is in memory only, and the exit asks where to save it.
    if (chemin.isEmpty() && !sans_enregistrement &&
        données.nombre_adhérents + données.nombre_propositions + données.nombre_lignes_compte > 0)
        tables_changées_non_enregistrées = true;
    const std::optional<QByteArray> octets = octets_à_enregistrer(chemin, forcer);
    if (!octets) {
        // An archive copy open keeps the restore point its load left.
        if (sans_enregistrement || enregistre_quelque_chose(chemin, forcer))
            note_écriture(chemin, false);
        annonce_lecture_seule(chemin);
        return false;
    }
    if (!remplacement_accepté(chemin))
        return false;
    QString erreur;
    const QString modèle = modèle_droits(chemin);
    const std::optional<QString> retenu = annonce_copie(chemin, *octets, neuve);
    const bool écrit = écrit_fichier_sûr(chemin, *octets, erreur, nullptr, modèle) ||
                       réessaie(chemin, *octets, erreur, suite_échec, modèle);
    note_écriture(chemin, écrit);
    retient_copie(chemin, retenu, *octets, écrit);
    if (!écrit) {
        if (fichier_de_travail(chemin))
            tables_changées_non_enregistrées = écriture_échouée = true;
        return false;
    }
    retient_empreinte(chemin, empreinte(chemin));
    if (fichier_de_travail(chemin))
        données_du_fichier(chemin);
    compte_enregistrement(chemin);
    // A file written out of the program folder goes to another station.
    if (dans_dossier_programme(chemin).isEmpty())
        retient_partage(*octets, partage::envoi, chemin);
    if (poste_compta)
        enregistrer_soldes(nom_fichier_soldes(chemin), chemin, suite_échec_soldes);
    else if (repère_sans_soldes(chemin) && !efface_fichier(nom_fichier_soldes(chemin), erreur))
        MsgBox(erreur + suite_soldes_repère, style_boîte::exclamation);
    if (!mêmes_chemins(chemin, fichier_repère()))  // a restore point goes on from the session's own
        écrit_réponses(chemin);
    return true;
}

bool enregistrer_sous(const QString& chemin, const QString& suite_échec_soldes)
{
    const données_ouvertes avant = ouvertes;
    fichier_courant = chemin;
    copie_neuve = true;
    if (enregistrer_fichier(chemin, false, {}, suite_échec_soldes)) {
        // A run stopped dead before its exit leaves the work saved there
        // named all the same: the next start compares.
        if (!mêmes_chemins(chemin, fichier_données_défaut()))
            réglages::écrit(section_copies, clé_copie_en_cours, chemin);
        return true;
    }
    // Nothing written there: the data are still those of the file they were
    // saved to, as they were, its last save neither failed nor refused.
    ouvertes = avant;
    return false;
}

QString suite_soldes_d_une_copie(const QString& copie)
{
    return QStringLiteral(" : le fichier des soldes n'a pas pu être enregistré à côté de %1. Les soldes des "
                          "adhérents sont aussi dans ce fichier, qui est bien enregistré : il n'y a rien à vérifier "
                          "à la main.")
        .arg(QDir::toNativeSeparators(copie));
}

bool enregistrer_fichier_en_fond(const QString& chemin, const QString& suite_échec)
{
    attend_enregistrement_en_fond();
    if (!enregistre_quelque_chose(chemin, false)) {
        if (sans_enregistrement)
            note_écriture(chemin, false);
        annonce_lecture_seule(chemin);
        return false;
    }
    if (!remplacement_accepté(chemin))
        return false;
    auto e = std::make_unique<enregistrement_en_fond>();
    e->chemin = chemin;
    e->modèle_droits = modèle_droits(chemin);
    e->de_travail = fichier_de_travail(chemin);
    e->suite_échec = suite_échec;
    // The data as they stand now; the thread encodes them while the windows
    // go on changing theirs. Only the copy is made here: its balances and the
    // taking back of what is pending are the thread's too.
    e->copie = std::make_unique<données_sel>(données);
    e->reprise = en_attente;
    e->avec_soldes = poste_compta;
    e->ôte_soldes = repère_sans_soldes(chemin);
    if (!mêmes_chemins(chemin, fichier_repère()))
        e->réponses = réponses_à_écrire();
    // As a save made at once leaves it; a failure puts it back.
    if (fichier_de_travail(chemin))
        e->tables_changées_avant = std::exchange(tables_changées_non_enregistrées, false);
    // Until it is written, the file there is not what was asked for.
    note_écriture(chemin, false);
    enregistrement_de_fond.lance(std::move(e));
    // The copy on its way holds what is posted now.
    compte_enregistrement(chemin);
    return true;
}

bool attend_enregistrement_en_fond()
{
    const std::unique_ptr<enregistrement_en_fond> e = enregistrement_de_fond.attend();
    if (!e)
        return true;
    if (!e->incohérence.isEmpty()) {
        signale_incohérence(e->incohérence);
        tables_changées_non_enregistrées = tables_changées_non_enregistrées || e->tables_changées_avant;
        return false;
    }
    if (!e->écrit) {
        if (!réessaie(e->chemin, e->octets, e->erreur, e->suite_échec, e->modèle_droits)) {
            tables_changées_non_enregistrées = tables_changées_non_enregistrées || e->tables_changées_avant;
            if (e->de_travail)
                tables_changées_non_enregistrées = écriture_échouée = true;
            return false;
        }
        e->empreinte_écrite = empreinte(e->chemin);
        écrit_soldes_de(*e);
    }
    note_écriture(e->chemin, true);
    retient_empreinte(e->chemin, e->empreinte_écrite);
    if (const QString retenu = réglages::lit(section_copies, clé_copie(e->chemin)); !retenu.isEmpty())
        retient_copie(e->chemin, retenu, e->octets, true);
    if (e->de_travail) {
        // What changed meanwhile is still to save.
        const bool changées = tables_changées_non_enregistrées;
        données_du_fichier(e->chemin);
        tables_changées_non_enregistrées = changées;
    }
    if (!e->erreur_soldes.isEmpty())
        signale_soldes_non_enregistrés(e->erreur_soldes);
    if (!e->erreur_réponses.isEmpty())
        signale_réponses_non_enregistrées(e->erreur_réponses, e->chemin);
    if (!e->erreur_effacement.isEmpty())
        MsgBox(e->erreur_effacement + suite_soldes_repère, style_boîte::exclamation);
    return true;
}

QString raison_sans_enregistrement()
{
    if (dossier_occupé)
        return QStringLiteral("un autre Trovane est ouvert sur ce dossier, et celui-ci est en lecture seule");
    if (sans_enregistrement)
        return QStringLiteral("le dossier du programme n'accepte aucune écriture");
    if (données.type_fichier == QLatin1String("archive"))
        return QStringLiteral("le fichier ouvert est un fichier d'archive pour consultation");
    return {};
}

bool données_restaurées()
{
    return ouvertes.origine == provenance::point_repère || ouvertes.origine == provenance::copie_départ ||
           ouvertes.origine == provenance::copie_récupérée;
}

QString pourquoi_seulement_en_mémoire()
{
    const QString fichier = QDir::toNativeSeparators(fichier_courant);
    if (modifications_seulement_en_mémoire())
        return QStringLiteral("Le fichier %1 a été modifié par un autre programme et vous avez refusé de le "
                              "remplacer : vos dernières modifications ne sont qu'en mémoire (Fichier > Enregistrer "
                              "sous les garde dans un autre fichier).")
            .arg(fichier);
    if (dernier_enregistrement_échoué())
        return QStringLiteral("Le dernier enregistrement dans le fichier %1 a échoué : vos dernières modifications "
                              "ne sont qu'en mémoire.")
            .arg(fichier);
    switch (ouvertes.origine) {
    case provenance::illisible:
        return QStringLiteral("Le fichier %1 n'a pas pu être lu au démarrage : ce qui a été saisi depuis n'est dans "
                              "aucun fichier.")
            .arg(QDir::toNativeSeparators(fichier_données_défaut()));
    case provenance::copie_départ:
        return QStringLiteral("Le fichier tel qu'il était lors de la dernière ouverture a été restauré en mémoire et "
                              "n'a pas été enregistré depuis.");
    case provenance::point_repère:
        return QStringLiteral("Le fichier repère a été restauré en mémoire et n'a pas été enregistré depuis dans le "
                              "fichier %1.")
            .arg(fichier);
    case provenance::copie_récupérée:
        return QStringLiteral("Le fichier %1 a été restauré en mémoire et n'a pas été enregistré depuis dans le "
                              "fichier %2.")
            .arg(QDir::toNativeSeparators(ouvertes.lu_dans), fichier);
    default:
        return QStringLiteral("Les tables ont été modifiées depuis la grille et ces modifications n'ont pas été "
                              "enregistrées.");
    }
}

namespace {

// What the data in memory hold and no file does, unless the user chose to
// drop it: then nothing more is asked about it.
bool à_garder() { return tables_changées_non_enregistrées && !ouvertes.abandonnées; }

}  // namespace

bool modifications_seulement_en_mémoire() { return remplacement_refusé && à_garder(); }

bool dernier_enregistrement_échoué() { return écriture_échouée && à_garder(); }

bool tables_à_enregistrer() { return à_garder() && raison_sans_enregistrement().isEmpty(); }

bool ouvrir_fichier(const QString& chemin, bool rafraîchit_repère, const QString& suite_échec, QByteArray* lus)
{
    attend_enregistrement_en_fond();
    if (chemin.isEmpty())
        return false;
    QString erreur;
    // Taken before the reading: a change made meanwhile is seen at the next
    // save. A file that fails to load has been seen too, and told about: a
    // save over it mends it without a question.
    const std::optional<empreinte_fichier> lue = empreinte(chemin);
    retient_empreinte(chemin, lue);
    const auto octets = lit_fichier(chemin, erreur);
    if (!octets) {
        MsgBox(erreur + suite_échec, style_boîte::critique);
        return false;
    }
    // Read apart, swapped in once whole.
    anciens_modèles.attend();
    std::unique_ptr<données_sel> nouvelles;
    try {
        nouvelles = lit_données_après(*octets, données);
    } catch (const erreur_lecture& e) {
        MsgBox(e.description + suite_échec, style_boîte::critique);
        return false;
    }
    std::swap(données, *nouvelles);
    anciens_modèles.jette(std::move(nouvelles));
    lit_réponses(chemin);
    // The changes made from the grid went with the tables they were in, and
    // so did what was pending in them. Data read from another file than the
    // one they will be saved to (a copy brought back) differ from it.
    données_du_fichier(chemin);
    if (!fichier_de_travail(chemin)) {
        tables_changées_non_enregistrées = true;
        if (ouvertes.origine == provenance::autre_fichier)
            ouvertes.origine = provenance::copie_récupérée;
    }
    en_attente = nullptr;
    if (lus)
        *lus = *octets;
    // A file taken in its place is a state shared with the station it came
    // from; the extraction keeps its own once saved.
    if (rafraîchit_repère && données.type_fichier != QLatin1String("archive"))
        retient_fichier_lu(*octets, partage::remplacement, chemin);

    if (données.type_fichier == QLatin1String("archive"))
        MsgBox(message_archive_ouverte, style_boîte::information);
    if (avis_fichier_chargé)
        avis_fichier_chargé();
    if (rafraîchit_repère && !mêmes_chemins(chemin, fichier_repère()))
        rafraîchit_point_repère(chemin, *octets);
    return true;
}

void prend_copie_départ(const QByteArray* lus)
{
    if (!lus) {
        note_écriture(copie_départ(), false);
        return;
    }
    écrit_copie(copie_départ(), *lus,
                QStringLiteral(" : la copie du fichier au démarrage n'a pas pu être enregistrée. « Restaurer le "
                               "fichier tel qu'il était lors de la dernière ouverture. » sera refusé jusqu'au "
                               "prochain démarrage : il ramènerait les données d'un démarrage précédent."));
}

bool copie_restaurable(const QString& chemin)
{
    // This run has written none of its copies: those on disk are another
    // run's, or older.
    if (sans_enregistrement) {
        MsgBox(QStringLiteral("Rien n'a été restauré : ") + raison_sans_enregistrement() +
                   QStringLiteral(". Les données actuelles restent telles qu'elles sont."),
               style_boîte::information);
        return false;
    }
    if (!copie_périmée(chemin))
        return true;
    MsgBox(mêmes_chemins(chemin, fichier_repère())
               ? message_point_repère_pas_à_jour()
               : QStringLiteral("Ce démarrage n'a pas de copie du fichier : le fichier n'a pas pu être lu, ou sa "
                                "copie n'a pas pu être enregistrée. %1, s'il existe, garde les données d'un "
                                "démarrage précédent. Il n'est pas restauré, et les données actuelles restent telles "
                                "qu'elles sont.")
                     .arg(QDir::toNativeSeparators(copie_départ())),
           style_boîte::exclamation);
    return false;
}

QString message_point_repère_pas_à_jour()
{
    return QStringLiteral("Le dernier point de repère n'a pas pu être enregistré : le fichier repère garde des "
                          "données plus anciennes. Il n'est pas restauré, et les données actuelles restent telles "
                          "qu'elles sont.\r\nPosez un nouveau point de repère pour pouvoir y revenir.");
}

bool contrôle_archive()
{
    if (données.type_fichier != QLatin1String("archive"))
        return false;
    MsgBox(QStringLiteral("Vous ne pouvez pas modifier un fichier d'archive"), style_boîte::information);
    return true;
}

void copie_à_retenir() { copie_neuve = true; }

bool copie_de_ce_dossier(const QString& chemin)
{
    if (mêmes_chemins(chemin, fichier_données_défaut()) || !copie_du_programme(chemin).isEmpty())
        return true;
    return tient_un_contenu_retenu(chemin);
}

QString reste_dans_l_autre_fichier()
{
    if (mêmes_chemins(fichier_courant, fichier_données_défaut()))
        return {};
    const QString reste = ce_qui_serait_perdu(fichier_données_défaut());
    if (reste.isEmpty())
        return {};
    return QStringLiteral("Ce que les données ouvertes ont et que le fichier %2 n'a pas restera dans le fichier %1 "
                          "seulement, sans venir dans ce dossier : %3\r\n")
        .arg(QDir::toNativeSeparators(ouvertes.lu_dans.isEmpty() ? fichier_courant : ouvertes.lu_dans),
             QDir::toNativeSeparators(fichier_données_défaut()), reste);
}

QString travail_à_ramener_en_quittant()
{
    if (sans_enregistrement || mêmes_chemins(fichier_courant, fichier_données_défaut()) ||
        !copie_de_ce_dossier(fichier_courant))
        return {};
    // After "Non" the copy holds what was saved there, not the data dropped.
    QString reste;
    if (!ouvertes.abandonnées)
        reste = reste_dans_l_autre_fichier();
    else if (const QString plus = ce_que_le_fichier_a_de_plus(fichier_courant, fichier_données_défaut());
             !plus.isEmpty())
        reste = QStringLiteral("Ce que le fichier %1 a et que le fichier %2 n'a pas y restera seulement, sans venir "
                               "dans ce dossier : %3\r\n")
                    .arg(QDir::toNativeSeparators(fichier_courant), QDir::toNativeSeparators(fichier_données_défaut()),
                         plus);
    if (reste.isEmpty())
        return {};
    // The next start says it again.
    réglages::écrit(section_copies, clé_travail_ailleurs, fichier_courant);
    return reste + QStringLiteral("Le prochain démarrage ouvrira le fichier %1 sans cela. ")
                       .arg(QDir::toNativeSeparators(fichier_données_défaut())) +
           pour_ramener(fichier_courant) + QStringLiteral("\r\n");
}

QString travail_laissé_ailleurs()
{
    if (sans_enregistrement || ouvertes.origine == provenance::illisible)
        return {};
    const QString défaut = QDir::toNativeSeparators(fichier_données_défaut());
    const auto reste = [](const QString& copie) {
        return copie_de_ce_dossier(copie) ? ce_que_le_fichier_perdrait(copie) : QString();
    };
    const auto nommé = [&](const QString& copie, const QString& r) {
        return QStringLiteral("Le fichier %1, où la dernière séance a enregistré son travail, a ce que le fichier %2 "
                              "n'a pas : %3 ")
                   .arg(QDir::toNativeSeparators(copie), défaut, r) +
               pour_ramener(copie);
    };
    const QString copie = réglages::lit(section_copies, clé_travail_ailleurs);
    // A run stopped dead on such a copy said nothing at its exit: the copy is
    // looked at all the same when it is there, and then remembered.
    if (const QString en_cours = réglages::lit(section_copies, clé_copie_en_cours); !en_cours.isEmpty()) {
        réglages::efface(section_copies, clé_copie_en_cours);
        if (const QString r = mêmes_chemins(en_cours, copie) ? QString() : reste(en_cours); !r.isEmpty()) {
            réglages::écrit(section_copies, clé_travail_ailleurs, en_cours);
            return nommé(en_cours, r);
        }
    }
    if (copie.isEmpty())
        return {};
    // A key that is not plugged in: its work is named all the same, at one
    // start only (a key lost for good is not named at every start); plugged
    // in again, it is compared.
    if (!QFileInfo::exists(copie)) {
        if (réglages::lit(section_copies, clé_absente) == copie)
            return {};
        réglages::écrit(section_copies, clé_absente, copie);
        return QStringLiteral("La dernière séance a enregistré son travail dans le fichier %1, qui n'est pas là "
                              "maintenant (une clé débranchée ?) : ce travail n'est pas dans le fichier %2. ")
                   .arg(QDir::toNativeSeparators(copie), défaut) +
               pour_ramener(copie);
    }
    réglages::efface(section_copies, clé_absente);
    const QString r = reste(copie);
    if (r.isEmpty()) {
        réglages::efface(section_copies, clé_travail_ailleurs);
        return {};
    }
    return nommé(copie, r);
}
