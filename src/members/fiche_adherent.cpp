/*
 * Converts between a stored member record and the texts of its form, and writes checked texts back
 * into the record. champs_de turns a record into the texts shown. figures_changées marks which
 * account figures were edited against that baseline. reporte_corrections moves an edited figure
 * onto the value the record holds now. range_champs then checks the figures and both dates, shows
 * the reason in a message box on a refusal, and otherwise copies the fields into the record,
 * writing only the figures marked as corrected.
 */
#include "members/fiche_adherent.h"

#include "data/dialogues.h"

#include <cmath>

// Every text is trimmed and the status comes from additif, so this is the baseline that later
// typing and the current record are compared against.
champs_adhérent champs_de(const adhérent& a)
{
    champs_adhérent c;
    c.prénom = a.identifiant.trimmed();
    c.nom_adresse = a.nom_adresse.trimmed();
    c.rue = a.rue.trimmed();
    c.cp = a.cp.trimmed();
    c.ville = a.ville.trimmed();
    c.tel1 = a.tel1.trimmed();
    c.tel2 = a.tel2.trimmed();
    c.e_mail = a.e_mail.trimmed();
    c.photo = a.photo.trimmed();
    c.date_adh = texte_date(a.date_adhésion);
    c.date_cot = texte_date(a.date_cotisation);
    c.civilité = a.civilité;
    c.sexe = a.sexe;
    c.statut = a.additif;
    c.critère0 = a.critère0;
    c.qualité = a.qualité;
    c.critère1 = a.critère1;
    c.critère2 = a.critère2;
    c.catégorie = a.catégorie;
    c.commentaire = a.commentaire;
    c.solde = texte_affiché(a.der_solde);
    c.débits = QString::number(a.débits);
    c.crédits = QString::number(a.crédits);
    c.volume = texte_affiché(a.volume);
    return c;
}

bool lit_date_saisie(const QString& texte, double& date)
{
    const QString t = texte.trimmed();
    // Both forms of a zero time are accepted as date 0 before the normal date reading is tried.
    if (t == QLatin1String("00:00:00") || t == QLatin1String("000:00:00")) {
        date = 0;
        return true;
    }
    return lit_date(t, date);
}

namespace {

bool lit_compte(const QString& texte, int16& n)
{
    const double v = val_fr(texte);
    try {
        // CInt signals a value it cannot convert by throwing erreur_basic; catching it turns the
        // failure into a refusal instead of letting the exception escape.
        n = CInt(v);
        return true;
    } catch (const erreur_basic&) {
        return false;
    }
}

bool lit_somme(const QString& texte, monnaie& m)
{
    if (lit_montant(texte, m))
        return true;
    // "12abc": the number the text begins with, as for the counts.
    const double v = val_fr(texte);
    // A non-finite value, or one whose size reaches the bound, is refused. Otherwise "12abc" is
    // stored as 12.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e14)
        return false;
    m = monnaie::depuis_réel(v);
    return true;
}

void refuse(const QString& texte) { MsgBox(texte, style_boîte::exclamation); }

}  // namespace

bool lit_figures_compte(const champs_adhérent& c, figures_compte& f)
{
    if (!lit_somme(c.solde, f.solde)) {
        refuse(QStringLiteral("Le solde du compte est trop grand pour être enregistré."));
        return false;
    }
    if (!lit_compte(c.débits, f.débits)) {
        refuse(QStringLiteral("Le nombre de débits doit être compris entre -32768 et 32767."));
        return false;
    }
    if (!lit_compte(c.crédits, f.crédits)) {
        refuse(QStringLiteral("Le nombre de crédits doit être compris entre -32768 et 32767."));
        return false;
    }
    if (!lit_somme(c.volume, f.volume)) {
        refuse(QStringLiteral("Le volume des échanges est trop grand pour être enregistré."));
        return false;
    }
    return true;
}

figures_corrigées figures_changées(const champs_adhérent& saisis, const champs_adhérent& montrés)
{
    // A figure counts as changed only if both its text and its value differ. For example, "12"
    // against "12,00" is not a correction, because val_fr reads both as the same number.
    const auto autre = [](const QString& a, const QString& b) { return a != b && val_fr(a) != val_fr(b); };
    return {autre(saisis.solde, montrés.solde), autre(saisis.débits, montrés.débits),
            autre(saisis.crédits, montrés.crédits), autre(saisis.volume, montrés.volume)};
}

namespace {

bool lit_figure(const QString& texte, monnaie& m) { return lit_somme(texte, m); }
bool lit_figure(const QString& texte, int16& n) { return lit_compte(texte, n); }
QString texte_figure(monnaie m) { return texte_affiché(m); }
QString texte_figure(int n) { return QString::number(n); }

// One figure of reporte_corrections. A typed figure that does not read is
// left to the validation, which refuses it with its message.
template <typename T>
void reporte(bool corrigée, const QString& vu, const QString& actuel, QString& saisi, const char* quoi,
             QStringList& avis)
{
    T tapé{}, ancien{}, nouveau{};
    // Nothing is carried over unless the figure was corrected, moved in the record since it was
    // shown, and all three texts read as numbers.
    if (!corrigée || vu == actuel || val_fr(vu) == val_fr(actuel) || !lit_figure(saisi, tapé) ||
        !lit_figure(vu, ancien) || !lit_figure(actuel, nouveau))
        return;
    const QString saisi_avant = saisi;
    // The typed change is applied to the current value. For example, shown 100, now 80 and typed
    // 150 gives 80 + (150 − 100) = 130.
    saisi = texte_figure(nouveau + (tapé - ancien));
    avis << QStringLiteral("%1 est passé de %2 à %3 pendant que vous le corrigiez : votre correction (%4 au lieu de "
                           "%2) est portée sur %3, qui devient %5.")
                .arg(QString::fromUtf8(quoi), vu, actuel, saisi_avant.trimmed(), saisi);
}

}  // namespace

QString reporte_corrections(champs_adhérent& saisis, const champs_adhérent& montrés, const adhérent& a)
{
    const champs_adhérent maintenant = champs_de(a);
    const figures_corrigées c = saisis.corrigées;
    QStringList avis;
    reporte<monnaie>(c.solde, montrés.solde, maintenant.solde, saisis.solde, "Le solde", avis);
    reporte<int16>(c.débits, montrés.débits, maintenant.débits, saisis.débits, "Le nombre de débits", avis);
    reporte<int16>(c.crédits, montrés.crédits, maintenant.crédits, saisis.crédits, "Le nombre de crédits", avis);
    reporte<monnaie>(c.volume, montrés.volume, maintenant.volume, saisis.volume, "Le volume des échanges", avis);
    return avis.join(QStringLiteral("\r\n"));
}

refus_fiche range_champs(const champs_adhérent& c, adhérent& a)
{
    // The figures are read before any field is written, so a refusal on them leaves the record
    // unchanged.
    figures_compte f;
    if (!lit_figures_compte(c, f))
        return refus_fiche::figures;

    double date = 0;
    if (!lit_date_saisie(c.date_adh, date)) {
        MsgBox(QStringLiteral("Le format de la date d'inscription n'est pas correct. (jj/mm/aaaa ou 00:00:00)"),
               style_boîte::critique);
        return refus_fiche::date_adhésion;
    }
    // The adhesion date is already stored when the contribution date is checked, so a refusal on
    // the contribution date comes after that write.
    a.date_adhésion = date;
    if (!lit_date_saisie(c.date_cot, date)) {
        MsgBox(QStringLiteral("Le format de la date de cotisation n'est pas correct. (jj/mm/aaaa ou 00:00:00)"),
               style_boîte::critique);
        return refus_fiche::date_cotisation;
    }
    a.date_cotisation = date;

    // A category of -1 (no choice made) or one past the list keeps the record's current category.
    if (c.catégorie >= 0 && c.catégorie < taille_liste::catégorie)
        a.catégorie = static_cast<int16>(c.catégorie);
    a.dte_enr = date_depuis(aujourdhui());
    a.identifiant = c.prénom;
    a.tel1 = c.tel1;
    a.tel2 = c.tel2;
    a.nom_adresse = c.nom_adresse;
    a.rue = c.rue;
    a.cp = c.cp;
    a.ville = c.ville;
    a.e_mail = c.e_mail;
    a.photo = c.photo;
    auto position = [](int p, int16& champ) {
        // A negative position, as from a list with nothing selected, leaves the stored value as it
        // was.
        if (p >= 0)
            champ = static_cast<int16>(p);
    };
    position(c.sexe, a.sexe);
    position(c.critère0, a.critère0);
    position(c.qualité, a.qualité);
    position(c.critère1, a.critère1);
    position(c.critère2, a.critère2);
    position(c.civilité, a.civilité);
    position(c.statut, a.additif);
    a.commentaire = c.commentaire;
    // Figures that were not corrected keep the record's values, so postings made by the ledger
    // while the form was open are kept.
    if (c.corrigées.solde)
        a.der_solde = f.solde;
    if (c.corrigées.crédits)
        a.crédits = f.crédits;
    if (c.corrigées.débits)
        a.débits = f.débits;
    if (c.corrigées.volume)
        a.volume = f.volume;
    return refus_fiche::aucun;
}
