/*
 * Stands in for the program's dialogs and resets its run-time state around each test.
 * dialogues_scriptés answers each kind of box from its own queue and records what it was asked;
 * once a queue is empty it falls back to a default answer or a cancel. essai_dossier points the
 * program folder at a temporary directory, fixes the clock, resets the model and globals, deletes
 * the settings file, and installs the scripted dialogs. TearDown undoes each of these.
 */
#include "support/dossier_test.h"

#include "data/dossiers.h"
#include "data/reglages.h"
#include "data/valeurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int dialogues_scriptés::message(const QString& texte, int style, const QString& titre)
{
    // Every box is recorded, even one that is answered by default.
    messages.push_back({texte, style, titre});
    if (!réponses.empty()) {
        const int r = réponses.front();
        réponses.pop_front();
        return r;
    }
    // Once the scripted answers run out, the answer comes from réponse_sûre for this style.
    return réponse_sûre(style);
}

std::optional<QString> dialogues_scriptés::saisie(const QString& invite, const QString&, const QString&)
{
    invites << invite;
    // An empty queue cancels. A nullopt entry cancels too, but it is consumed, so the next prompt
    // takes the following entry.
    if (saisies.empty())
        return std::nullopt;
    const bool annulée = !saisies.front().has_value();
    const QString texte = annulée ? QString() : *saisies.front();
    saisies.pop_front();
    if (annulée)
        return std::nullopt;
    return texte;
}

QString dialogues_scriptés::fichier_à_ouvrir(const QString& titre, const QString& départ, const QString& filtre)
{
    // The title goes into invites as well, so input prompts and file dialog titles share one list,
    // in the order they were asked.
    invites << titre;
    départs << départ;
    filtres << filtre;
    if (fichiers.empty())
        return {};
    QString r = fichiers.front();
    fichiers.pop_front();
    return r;
}

QString dialogues_scriptés::fichier_à_enregistrer(const QString& titre, const QString& départ, const QString& filtre)
{
    // Open and save dialogs share one queue of answers and the same records.
    return fichier_à_ouvrir(titre, départ, filtre);
}

bool dialogues_scriptés::réglage_imprimante(QPrinter& imprimante, const QString& fichier_proposé)
{
    ++réglages_demandés;
    fichiers_proposés << fichier_proposé;
    if (réglages_imprimante.empty())
        return false;
    const bool r = réglages_imprimante.front();
    réglages_imprimante.pop_front();
    // choix_imprimante runs only for an accepted set-up, and only if it is set.
    if (r && choix_imprimante)
        choix_imprimante(imprimante);
    return r;
}

QStringList dialogues_scriptés::textes() const
{
    QStringList t;
    for (const auto& m : messages)
        t << m.texte;
    return t;
}

void essai_dossier::SetUp()
{
    // ASSERT_TRUE returns from SetUp at once if the temporary folder could not be made.
    ASSERT_TRUE(dossier.isValid());
    fixe_dossier_programme(dossier.path());
    fixe_horloge(QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0)));
    données = données_sel{};
    ouvertes = données_ouvertes{};
    adhérent_courant = compte_courant = 0;
    appelant_filtre.clear();
    arrêt_demandé = false;
    fichier_à_extraire.clear();
    poste_compta = false;
    langue_aide.clear();
    grille_masquée = sans_image_accueil = sans_enregistrement = dossier_occupé = lecture_seule_annoncée = false;
    hauteur_ligne_vide = hauteur_images = 0;
    nombre_lignes_vides = 0;
    avis_fichier_chargé = nullptr;
    avis_fusion_terminée = nullptr;
    // Removes the settings file, so settings left by an earlier test are not read.
    QFile::remove(réglages::chemin());
    // The dialogs are installed last, once the state they may be asked about has been reset.
    installe_dialogues(&boîtes);
}

void essai_dossier::TearDown()
{
    // The dialogs are uninstalled before boîtes, a member, is destroyed after TearDown, so the
    // program does not keep a pointer to a destroyed object.
    installe_dialogues(nullptr);
    fixe_dossier_programme({});
    fixe_horloge({});
    QFile::remove(réglages::chemin());
}

QString essai_dossier::chemin(const QString& relatif) const { return QDir(dossier.path()).filePath(relatif); }

QByteArray essai_dossier::lit(const QString& relatif) const
{
    QFile f(chemin(relatif));
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void essai_dossier::écrit(const QString& relatif, const QByteArray& octets) const
{
    const QString c = chemin(relatif);
    // Missing parent folders are created. If the file cannot be opened, nothing is written and no
    // error is reported.
    QDir().mkpath(QFileInfo(c).absolutePath());
    QFile f(c);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

QString fichier_essai(const QString& nom) { return QDir(QStringLiteral(TROVANE_TEST_FIXTURES)).filePath(nom); }

// Google Test finds these PrintTo overloads by argument-dependent lookup and uses them to show
// values in failure messages. Padded fields are trimmed.
void PrintTo(const adhérent& a, std::ostream* os)
{
    *os << "adhérent(ordre " << a.ordre << ", « " << a.identifiant.trimmed().toStdString() << " », "
        << texte_date(a.dte_enr).toStdString() << ", " << a.ville.trimmed().toStdString() << ")";
}

void PrintTo(const proposition& p, std::ostream* os)
{
    *os << "proposition(ordre " << p.ordre << ", « " << p.désignation.toStdString() << " », membre " << p.num_adh
        << ", code " << p.code_rubrique << ")";
}
