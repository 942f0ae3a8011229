/*
 * Archives the association's data, then lightens the working data: departed members, old
 * offers-demands and old account lines go, and cumulative figures and balances may start again.
 * archive_période runs the sequence: checks, a marker save, then the archive written and read back
 * byte for byte. It then runs allège_données on a copy, which replaces the working data only once
 * it has passed. If that copy cannot be saved, échec puts back the data, the replies and the
 * unsaved flag. Inside allège_données the member pass must precede the offers-demands pass,
 * because it marks the departed members' offers with additif 4 for that pass to drop.
 */
#include "data_windows/archivage.h"

#include "data/ce_qui_serait_perdu.h"
#include "data/dialogues.h"
#include "data/dossiers.h"
#include "data_windows/extraction.h"
#include "data/fichier_donnees.h"
#include "data/fichiers.h"
#include "data/figures_comptes.h"
#include "data/reponses.h"
#include "ui_common/vues_tables.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/fenetres.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"

#include <QDir>
#include <optional>
#include <vector>

// Labels of the member choice; their positions 0 to 4 are what date_limite takes as its position.
QStringList mois_adhérents()
{
    return {QStringLiteral("aujourd'hui"), QStringLiteral("plus d'un mois"), QStringLiteral("plus de trois mois"),
            QStringLiteral("plus de six mois"), QStringLiteral("plus d'un an ")};
}

// Positions 0 to 3 only; the year choice is not offered for offers-demands.
QStringList mois_offres_demandes()
{
    return {QStringLiteral("aujourd'hui"), QStringLiteral("plus d'un mois"), QStringLiteral("plus de trois mois"),
            QStringLiteral("plus de six mois")};
}

// Position 0 here keeps no line: traiter_lignes_comptes empties the account lines without
// computing a limit.
QStringList mois_comptes()
{
    return {QStringLiteral("garder aucune ligne"), QStringLiteral("plus d'un mois"),
            QStringLiteral("plus de trois mois"), QStringLiteral("plus de six mois")};
}

// Midnight of today minus 0, 30, 90, 180 or 365 days. Position 0 uses -1, giving tomorrow, so
// anything dated today falls before it. A position out of range gives 0, the "no date" value.
// Example: position 2 gives the day 90 days before today.
double date_limite(int position, const QDate& aujourd_hui)
{
    static constexpr int jours[] = {-1, 30, 90, 180, 365};
    if (position < 0 || position > 4)
        return 0;
    return date_depuis(aujourd_hui.addDays(-jours[position]));
}

// ---------------------------------------------------------------- the passes

namespace {

// Rewrites the list part of a table: entry i names the i-th kept record.
template <typename Record>
void pose_liste(std::vector<Record>& table, int16& nombre, const std::vector<int16>& liste)
{
    // Table entries count from 1, so entry i+1 receives the i-th kept number; entries past the new
    // count keep their old values and only nombre bounds the list.
    for (std::size_t i = 0; i < liste.size(); ++i)
        table[i + 1].ordre = liste[i];
    nombre = static_cast<int16>(liste.size());
}

}  // namespace

std::vector<int> traiter_adhérents(données_sel& d, double limite, bool garde_soldes)
{
    std::vector<int> gardés_pour_solde;
    std::vector<int16> gardés;
    // Walks the list, not the table. A number outside 1..max_adhérents throws; the caller works on
    // a copy, so a half-done pass never reaches the working data.
    for (int i = 1; i <= d.nombre_adhérents; ++i) {
        const int16 n = i <= max_adhérents ? d.table_adhérents[i].ordre : int16{0};
        if (n < 1 || n > max_adhérents)
            throw erreur_archivage(
                QStringLiteral("L'entrée %1 de la liste des adhérents ne désigne aucun adhérent (%2).").arg(i).arg(n));
        const adhérent& a = d.table_adhérents[n];
        // Departed: additif 2 or more and recorded no later than the limit (inclusive, while
        // offers-demands use a strict comparison).
        const bool parti = a.additif >= 2 && a.dte_enr <= limite;
        if (!parti) {
            gardés.push_back(n);
            continue;
        }
        // Every offer-demand of the departed member is marked 4, even when he stays for his
        // balance, so traiter_offres_demandes drops them whatever their date.
        pour_chaque_proposition(d, [n](int, proposition& p) {
            if (p.num_adh == n)
                p.additif = 4;
        });
        // His account stays until it is settled.
        if (garde_soldes && a.der_solde != monnaie{}) {
            gardés.push_back(n);
            gardés_pour_solde.push_back(n);
        }
    }
    // The returned list is a subset of the kept list: members kept only because their balance is
    // not zero.
    pose_liste(d.table_adhérents, d.nombre_adhérents, gardés);
    return gardés_pour_solde;
}

void traiter_offres_demandes(données_sel& d, double limite)
{
    std::vector<int16> gardées;
    for (int i = 1; i <= d.nombre_propositions; ++i) {
        // Same bounds check as for members; an entry naming no record throws.
        const int16 s = i <= max_propositions ? d.table_propositions[i].ordre : int16{0};
        if (s < 1 || s > max_propositions)
            throw erreur_archivage(QStringLiteral("L'entrée %1 de la liste des offres-demandes ne désigne aucune "
                                                  "offre ni demande (%2).")
                                       .arg(i)
                                       .arg(s));
        proposition& p = d.table_propositions[s];
        // Eliminated (3), or of a member who has just been removed (4):
        // whatever the date.
        if ((p.additif > 1 && p.date < limite) || p.additif == 3 || p.additif == 4)
            continue;
        // A recent withdrawal stays one: the next supplement announces it,
        // the catalogue leaves it out.
        if (p.additif != 2)
            p.additif = 0;
        gardées.push_back(s);
    }
    pose_liste(d.table_propositions, d.nombre_propositions, gardées);
}

void traiter_lignes_comptes(données_sel& d, int position, const QDate& aujourd_hui)
{
    if (position <= 0) {
        d.nombre_lignes_compte = 0;
        return;
    }
    const double limite = date_limite(position, aujourd_hui);
    const int n = d.nombre_lignes_compte;
    // The scan stops at the first line dated on or after the limit, so only a leading run of older
    // lines is cut; a later old line stays.
    int première = 1;
    while (première <= n && d.table_lignes_compte[première].dte_enr < limite)
        ++première;
    // A cancellation or a return kept keeps the older lines it answers.
    const bool livre_en_cours = n == données.nombre_lignes_compte &&
                                std::equal(d.table_lignes_compte.begin() + 1, d.table_lignes_compte.begin() + n + 1,
                                           données.table_lignes_compte.begin() + 1);
    // The reply book only applies when d's lines are exactly the working data's. It may move the
    // first kept line back, and décale shifts its own places by the cut, which is why
    // archive_période saves réponses_à_écrire beforehand.
    if (livre_en_cours && livre_des_réponses.première_à_garder)
        première = livre_des_réponses.première_à_garder(première);
    const int écart = première - 1;
    if (livre_en_cours && livre_des_réponses.décale)
        livre_des_réponses.décale(écart);
    for (int i = première; i <= n; ++i)
        d.table_lignes_compte[i - écart] = d.table_lignes_compte[i];
    d.nombre_lignes_compte = static_cast<int16>(n - écart);
}

void remet_cumuls_à_zéro(données_sel& d)
{
    // Credits, debits and volume go to 0 for every member the walk visits and every association
    // account; balances are not touched.
    const auto remet = [&](int compte) {
        figures_du_compte f = figures_du(d, compte);
        f.crédits = f.débits = f.volume = 0;
        fixe_figures(d, compte, f);
    };
    pour_chaque_adhérent(d, [&](int n, adhérent&) { remet(n); });
    for (int k = 0; k < nombre_comptes_asso; ++k)
        remet(premier_compte_asso + k);
}

bool initialise_soldes(données_sel& d)
{
    // Changes nothing when the debited account is not an association account; archive_période
    // refuses that case beforehand, so allège_données ignores the result.
    if (!d.compte_association(d.compte_asso_débité))
        return false;
    for (int k = 0; k < nombre_comptes_asso; ++k)
        fixe_solde(d, premier_compte_asso + k, {});
    monnaie débité;
    // Each member gets the start balance and the debited account the opposite of their sum, so the
    // balances add up to zero: three members at 100 leave the debited account at -300.
    pour_chaque_adhérent(d, [&](int n, adhérent&) {
        fixe_solde(d, n, d.solde_départ);
        débité -= d.solde_départ;
    });
    fixe_solde(d, d.compte_asso_débité, débité);
    return true;
}

std::vector<int> allège_données(données_sel& d, const choix_archivage& choix, const QDate& aujourd_hui)
{
    // Every balance given anew keeps the sum at zero: the departed may go.
    const std::vector<int> gardés =
        traiter_adhérents(d, date_limite(choix.mois_adh, aujourd_hui), !choix.initialise_soldes);
    // Must follow the member pass, which has just marked the departed members' offers-demands with
    // 4.
    traiter_offres_demandes(d, date_limite(choix.mois_cat, aujourd_hui));
    traiter_lignes_comptes(d, choix.mois_comptes, aujourd_hui);
    if (choix.remise_à_zéro_cumuls)
        remet_cumuls_à_zéro(d);
    if (choix.initialise_soldes)
        initialise_soldes(d);
    return gardés;
}

QString message_partis_gardés(const données_sel& d, const std::vector<int>& gardés)
{
    // Empty when nobody stayed for a balance, so archive_période appends nothing.
    if (gardés.empty())
        return {};
    // A long list is cut: a message box cannot show thousands of lines.
    constexpr std::size_t nommés = 20;
    QString texte = QStringLiteral("Ces adhérents partis restent dans le fichier parce que leur solde n'est pas nul "
                                   "(leur compte doit revenir à zéro avant qu'ils puissent partir) :");
    monnaie total;
    // The total covers every kept member, but only the first 20 are named: 25 kept give 20 lines,
    // then "et 5 autres (25 en tout, …)".
    for (std::size_t i = 0; i < gardés.size(); ++i) {
        const adhérent& a = d.table_adhérents[static_cast<std::size_t>(gardés[i])];
        total += a.der_solde;
        if (i < nommés)
            texte += QStringLiteral("\r\n- n° %1 %2 : solde %3")
                         .arg(gardés[i])
                         .arg(a.identifiant.trimmed(), texte_affiché(a.der_solde));
    }
    if (gardés.size() > nommés)
        texte += QStringLiteral("\r\n- ") + et_autres(gardés.size() - nommés) +
                 QStringLiteral(" (%1 en tout, soldes cumulés : %2)")
                     .arg(gardés.size())
                     .arg(texte_affiché(total));
    texte += QStringLiteral("\r\n") + comment_solder_un_parti;
    return texte;
}

QString message_retraits_gardés(int nombre, double limite)
{
    if (nombre < 1)
        return {};
    // The date is shown only when the limit is one; 0 from an out-of-range position leaves it out.
    const QString depuis = limite > 0 ? QStringLiteral(" depuis le ") + date_courte(limite) : QString();
    if (nombre == 1)
        return QStringLiteral("1 offre-demande supprimée%1 reste dans le fichier, marquée « supprimée pour additif » : "
                              "le prochain additif l'annoncera, le catalogue ne la montre pas, un prochain archivage "
                              "la retirera.")
            .arg(depuis);
    return QStringLiteral("%1 offres-demandes supprimées%2 restent dans le fichier, marquées « supprimée pour "
                          "additif » : le prochain additif les annoncera, le catalogue ne les montre pas, un prochain "
                          "archivage les retirera.")
        .arg(nombre)
        .arg(depuis);
}

// ---------------------------------------------------------------- the run

QString nom_archive_proposé(const QDate& aujourd_hui)
{
    // The month is not zero-padded: the third month gives "arch3-" followed by the year.
    return QStringLiteral("arch%1-%2").arg(aujourd_hui.month()).arg(aujourd_hui.year());
}

bool enregistrer_archive()
{
    dialogue_commun& dialogue = dialogue1();
    dialogue.InitDir = chemin_programme(QStringLiteral("archives/"));
    dialogue.DefaultExt = QStringLiteral("sel");
    dialogue.Filter = QStringLiteral("Trovane (*.sel)|*.sel");
    dialogue.FileName = nom_archive_proposé(aujourdhui());
    dialogue.demande_écrasement = true;
    if (!dialogue.ShowSave())
        return false;
    const QString nom = dialogue.FileName;
    // The working file is lightened afterwards: it cannot be its own archive.
    // Nor can the copies that lead back to the data as they were: a read-only
    // archive there would be no way back.
    const QString copie = copie_du_programme(nom);
    const bool en_cours = mêmes_chemins(nom, fichier_courant);
    if (en_cours || !copie.isEmpty()) {
        MsgBox(QStringLiteral("Le fichier d'archive doit être différent %1 (%2).")
                   .arg(en_cours ? QStringLiteral("du fichier en cours") : copie, QDir::toNativeSeparators(nom)),
               style_boîte::information);
        return false;
    }

    // The archive is written from the working data marked as an archive, so type, archive date and
    // unsaved flag are kept to be put back right after.
    const QString type = données.type_fichier;
    const double date = données.date_archivage;
    const bool changées = tables_changées_non_enregistrées;
    données.type_fichier = QStringLiteral("archive");
    données.date_archivage = date_depuis(aujourdhui());
    // An archive this program wrote: "Récupérer un fichier de sauvegarde" brings it back.
    copie_à_retenir();
    const bool écrit = enregistrer_fichier(nom, true, {}, suite_soldes_d_une_copie(nom));
    // The expected bytes are taken while the data are still marked as an archive, so they match
    // what was written.
    const QByteArray attendu = écrit ? écrit_données(données) : QByteArray();
    données.type_fichier = type;
    données.date_archivage = date;
    tables_changées_non_enregistrées = changées;  // the working file itself is not saved yet
    if (!écrit)
        return false;

    QString erreur;
    const auto relu = lit_fichier(nom, erreur);
    // An unreadable file or any byte difference abandons; the working data were already restored,
    // so nothing has changed.
    if (!relu || *relu != attendu) {
        MsgBox(QStringLiteral("Le fichier d'archive %1 ne se relit pas tel qu'il a été écrit : l'archivage est "
                              "abandonné, vos données n'ont pas changé.")
                   .arg(QDir::toNativeSeparators(nom)),
               style_boîte::critique);
        return false;
    }
    return true;
}

namespace {

// Asked when the balances start again: the start balance may change first.
// Cancelling keeps it; an answer that is not an amount is asked again.
monnaie solde_de_départ_choisi(monnaie actuel)
{
    const QString texte = texte_affiché(actuel);
    const QString question = QStringLiteral("La valeur ") + texte +
                             QStringLiteral(" définie comme solde de départ sera donnée à tous les soldes "
                                            "adhérents.\r\nVoulez-vous la modifier?");
    // No is the default button; any answer but yes keeps the current start balance.
    if (MsgBox(question, style_boîte::oui_non | style_boîte::question | style_boîte::défaut_bouton2) != rép_oui)
        return actuel;
    QString proposé = texte;
    // Cancelling keeps the current value; a text that is not an amount is offered again as typed.
    for (;;) {
        const std::optional<QString> réponse =
            dialogues().saisie(QStringLiteral("Rentrez la valeur par défaut"), QStringLiteral("soldes initiaux"),
                               proposé);
        monnaie m;
        if (!réponse)
            return actuel;
        if (lit_montant(*réponse, m))
            return m;
        proposé = *réponse;
    }
}

void montre_adhérents()
{
    clique_op(1);
    affiche_adhérents(gg(), false);
}

}  // namespace

fin_archivage archive_période(const choix_archivage& choix)
{
    // Each guard returns abandonné before anything is written.
    if (sans_enregistrement) {
        MsgBox(QStringLiteral("L'archivage est impossible (%1) : aucun fichier d'archive ne pourrait être enregistré.")
                   .arg(raison_sans_enregistrement()),
               style_boîte::information);
        return fin_archivage::abandonné;
    }
    // A true result from contrôle_archive abandons.
    if (contrôle_archive())
        return fin_archivage::abandonné;
    if (const QString refus = refus_données_illisibles(QStringLiteral("rien n'a été archivé")); !refus.isEmpty()) {
        MsgBox(refus, style_boîte::exclamation);
        return fin_archivage::abandonné;
    }
    if (choix.initialise_soldes && !données.compte_association(données.compte_asso_débité)) {
        MsgBox(message_pas_de_compte_débité, style_boîte::information);
        return fin_archivage::abandonné;
    }
    if (!libère_fenêtres_avant_chargement())
        return fin_archivage::abandonné;

    // A marker copy of the working data goes into repère before the archive; if it cannot be
    // saved, nothing is archived.
    QDir().mkpath(chemin_programme(QStringLiteral("repère")));
    if (!enregistrer_fichier(fichier_repère(), false)) {
        MsgBox(message_repère_non_enregistré(QStringLiteral("rien n'a été archivé")), style_boîte::exclamation);
        return fin_archivage::abandonné;
    }
    if (crochet_évolution)
        crochet_évolution();
    if (!enregistrer_archive())
        return fin_archivage::abandonné;

    // The archive holds the data whole: a copy of the working data is
    // lightened, and becomes the working data only once it is saved.
    données_sel avant = données;
    const QByteArray réponses_avant = réponses_à_écrire();  // the kept lines' places move with the cut
    const bool changées = tables_changées_non_enregistrées;
    // Puts back data, replies and unsaved flag, tells the reason and returns échoué; it serves
    // both a thrown error and a failed save.
    auto échec = [&](const QString& raison) {
        données = std::move(avant);
        reprend_réponses(réponses_avant);
        tables_changées_non_enregistrées = changées;
        MsgBox(raison + QStringLiteral(" Le fichier est restauré dans son état initial."), style_boîte::critique);
        montre_adhérents();
        return fin_archivage::échoué;
    };
    std::vector<int> gardés;
    const QDate aujourd_hui = aujourdhui();
    try {
        // Only the final move puts the lightened copy in place, so an exception leaves données
        // untouched. The start balance is asked before the hourglass appears.
        données_sel nouvelles = données;
        if (choix.initialise_soldes)
            nouvelles.solde_départ = solde_de_départ_choisi(nouvelles.solde_départ);
        {
            sablier attente;
            gardés = allège_données(nouvelles, choix, aujourd_hui);
        }
        nouvelles.date_archivage = date_depuis(aujourd_hui);
        nouvelles.type_fichier = QStringLiteral("courant");
        données = std::move(nouvelles);
    } catch (const std::exception& e) {
        return échec(QString::fromUtf8(e.what()));
    }
    // When the lightened data cannot be saved, memory goes back to its state before the cut as
    // well.
    if (!enregistrer_fichier(fichier_courant, false))
        return échec(QStringLiteral("Le fichier en cours (%1) n'a pas pu être enregistré.")
                         .arg(QDir::toNativeSeparators(fichier_courant)));
    int retraits = 0;
    // Counted after the save: withdrawals still at additif 2 get a note in the final message.
    pour_chaque_proposition(données, [&](int, const proposition& p) { retraits += p.additif == 2; });
    QString fin = message_archivage_terminé;
    for (const QString& suite : {message_retraits_gardés(retraits, date_limite(choix.mois_cat, aujourd_hui)),
                                 message_partis_gardés(données, gardés)})
        if (!suite.isEmpty())
            fin += QStringLiteral("\r\n\r\n") + suite;
    MsgBox(fin);
    montre_adhérents();
    return fin_archivage::terminé;
}
