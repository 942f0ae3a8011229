// The member register: showing the chosen member, and the entry aids (town
// and postal code, the renamed list entries, the photo).
#include "members/fenetres_adherents.h"

#include "catalogue/additifs.h"
#include "data/dialogues.h"
#include "data/fichiers.h"
#include "members/aides_saisie.h"
#include "members/fenetres_adherents_commun.h"
#include "ui_common/controles.h"
#include "ui_common/dialogue_commun.h"
#include "ui_common/pages_aide.h"
#include "ui_common/principale.h"
#include "ui_common/sablier.h"
#include "ui_common/vues_tables.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

using namespace registre_adhérents;

// ---------------------------------------------------------------- showing a member

int f_adhérents::entrée_du_numéro(int n) const
{
    // Linear search by the member number each entry carries as item data, not by its text. It
    // returns the first matching index, or -1 when no entry carries n; callers hand that -1
    // straight to setCurrentIndex, which clears the selection.
    for (int i = 0; i < Liste_adhérents->count(); ++i)
        if (Liste_adhérents->itemData(i).toInt() == n)
            return i;
    return -1;
}

void f_adhérents::sélectionne_entrée(int index)
{
    {
        // The index is moved with signals blocked, so no handler wired to the list runs during the
        // move; liste_adhérents_Click is then called exactly once, directly.
        const QSignalBlocker b(Liste_adhérents);
        Liste_adhérents->setCurrentIndex(index);
    }
    liste_adhérents_Click();
}

void f_adhérents::règle_spin()
{
    const QSignalBlocker b(spin_adh);
    // The bar mirrors list positions 0 to count-1. An empty list collapses the range to 0..0.
    // Blocking keeps the bar's own change signal quiet while the range and value are set.
    spin_adh->setRange(0, std::max(0, Liste_adhérents->count() - 1));
    // With no current entry (-1) the value is left where it was, since -1 lies outside the range.
    if (Liste_adhérents->currentIndex() >= 0)
        spin_adh->setValue(Liste_adhérents->currentIndex());
}

void f_adhérents::liste_adhérents_Click()
{
    const int index = Liste_adhérents->currentIndex();
    if (index < 0)
        return;
    const int n = Liste_adhérents->itemData(index).toInt();
    // Before another record is shown, the pending changes of the one on screen are settled. On
    // refusal, the list has already moved to the clicked entry and must be put back.
    if (!valide_la_fiche()) {
        // The changes were refused: the member stays on screen with them,
        // and stays the current member.
        const QSignalBlocker b(Liste_adhérents);
        // When no entry carries numéro_affiché_, this gives -1 and the list shows no selection.
        Liste_adhérents->setCurrentIndex(entrée_du_numéro(numéro_affiché_));
        if (numéro_affiché_) {
            num_adhérent->setText(QString::number(numéro_affiché_));
            adhérent_courant = static_cast<int16>(numéro_affiché_);
        }
        règle_spin();
        return;
    }
    // The changes were validated or dropped, so nothing is pending. This is cleared even when n
    // turns out to name no record below.
    modifiée_ = false;
    if (n < 1 || n > max_adhérents)
        return;  // an entry that names no record
    montre_adhérent(n);
}

void f_adhérents::montre_adhérent(int n)
{
    // The object returned by saisie_.remplit() lives until the method returns, so every field
    // below is set while it is held.
    const auto remplissage = saisie_.remplit();
    num_adhérent->setText(QString::number(n));
    adhérent_courant = static_cast<int16>(n);
    numéro_affiché_ = n;
    // The table is indexed by the member number itself. The only caller shown checks 1 <= n <=
    // max_adhérents first.
    const adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
    identifiant_montré_ = a.identifiant.str();
    // The caption is reset first because montre_statut_choisi only ever switches it to Restaurer.
    // Without this reset, a restorable member would leave Restaurer on the next member shown.
    bt_supprimer->setText(caption_supprimer);
    // montrés_ is the reference that relit_figures compares the ledger's current figures against.
    montrés_ = champs_de(a);
    montre_champs(montrés_);
    // For an existing member the first-name field is hidden behind bt_modif_nom;
    // num_adhérent_Entrée shows it again for a new member.
    ctt_prénom->hide();
    bt_modif_nom->show();
    bt_modifier_solde->show();
    montre_photo(a.photo);
    montre_statut_choisi(a.additif);
    règle_spin();
}

void f_adhérents::montre_champs(const champs_adhérent& c)
{
    ctt_prénom->setText(c.prénom);
    ctt_tel1->setText(c.tel1);
    ctt_tel2->setText(c.tel2);
    ctt_nom_pour_adresse->setText(c.nom_adresse);
    ctt_rue->setText(c.rue);
    ctt_cp->setText(c.cp);
    montre_ville(c.ville);
    ctt_e_mail->setText(c.e_mail);
    ctt_nom_photo->setText(c.photo);
    ctt_date_adh->setText(c.date_adh);
    ctt_date_cot->setText(c.date_cot);
    // A stored value outside its list shows no selection rather than failing.
    montre_position(cb_sexe, c.sexe);
    montre_position(cb_statut, c.statut);
    montre_position(cb_nat, c.critère0);
    montre_position(cb_qual, c.qualité);
    montre_position(cb_cr1, c.critère1);
    montre_position(cb_cr2, c.critère2);
    montre_position(cb_civilité, c.civilité);
    // Selecting a criterion counts as choosing it: its position is remembered.
    position_nat = cb_nat->currentIndex();
    position_qual = cb_qual->currentIndex();
    position_cr1 = cb_cr1->currentIndex();
    position_cr2 = cb_cr2->currentIndex();
    ctt_comm->setPlainText(c.commentaire);
    ctt_solde->setText(c.solde);
    ctt_crédits->setText(c.crédits);
    ctt_débits->setText(c.débits);
    ctt_volume->setText(c.volume);
    // This must follow the four setText calls above, since active_figures reads the fields' text.
    active_figures();

    // A category within range checks its button and applies ob_kid_Click's visibility rules; any
    // other value unchecks all three buttons.
    if (c.catégorie >= 0 && c.catégorie < taille_liste::catégorie) {
        ob_kid[static_cast<std::size_t>(c.catégorie)]->setChecked(true);
        ob_kid_Click(c.catégorie);
    } else {
        for (QRadioButton* o : ob_kid) {
            // Auto-exclusive radio buttons cannot be unchecked directly, so exclusivity is
            // switched off around setChecked(false).
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
}

void f_adhérents::montre_figures(int n)
{
    // Same indexing by member number as montre_adhérent: n must lie within 1..max_adhérents.
    const adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
    ctt_solde->setText(texte_affiché(a.der_solde));
    ctt_crédits->setText(QString::number(a.crédits));
    ctt_débits->setText(QString::number(a.débits));
    ctt_volume->setText(texte_affiché(a.volume));
}

void f_adhérents::relit_figures()
{
    const int n = numéro_affiché_;
    // Nothing is reread while a new member is being typed or while no member is shown.
    if (nouveau_en_cours_ || n < 1 || n > max_adhérents)
        return;
    const champs_adhérent maintenant = champs_de(données.table_adhérents[static_cast<std::size_t>(n)]);
    const figures_corrigées corrigées = champs_affichés().corrigées;
    bool relues = false;
    const auto relit = [&](QLineEdit* zone, bool corrigée, const QString& texte, QString& montré) {
        // A field the volunteer corrected keeps its text. A field already showing the current
        // value is left alone, so saisie_ is not touched for it.
        if (corrigée || montré == texte)
            return;
        {
            // Not a change of the volunteer's: the other fields keep theirs.
            const QSignalBlocker b(zone);
            zone->setText(texte);
        }
        // saisie_ is told of this field after the blocked setText, and montrés_ takes the new
        // text, so the next reread compares against it.
        saisie_.retiens(zone);
        montré = texte;
        relues = true;
    };
    relit(ctt_solde, corrigées.solde, maintenant.solde, montrés_.solde);
    relit(ctt_débits, corrigées.débits, maintenant.débits, montrés_.débits);
    relit(ctt_crédits, corrigées.crédits, maintenant.crédits, montrés_.crédits);
    relit(ctt_volume, corrigées.volume, maintenant.volume, montrés_.volume);
    // Example: a balance reread from 0 to 12 with nothing corrected re-runs active_figures, which
    // then disables ctt_solde because its value is no longer zero.
    if (relues && corrigées == figures_corrigées{})
        active_figures();
}

void f_adhérents::active_figures()
{
    // Figures that are still zero may be typed; so may a volume that is no
    // more than the registration credit.
    monnaie volume;
    // If the text does not read as an amount, volume keeps its default value.
    lit_montant(ctt_volume->text(), volume);
    // Example: a balance of "0" stays enabled, while débits "3" is disabled.
    ctt_solde->setEnabled(val_fr(ctt_solde->text()) == 0);
    ctt_crédits->setEnabled(val_fr(ctt_crédits->text()) == 0);
    ctt_débits->setEnabled(val_fr(ctt_débits->text()) == 0);
    ctt_volume->setEnabled(volume == données.solde_départ);
}

int f_adhérents::ajoute_ville(const QString& ville)
{
    QStringList villes;
    for (int i = 0; i < cb_ville->count(); ++i)
        villes << cb_ville->itemText(i);
    // The city is inserted at the position place_triée gives among the current texts, not
    // appended. That position is returned for the caller to select.
    const int place = place_triée(villes, ville);
    const QSignalBlocker b(cb_ville);
    cb_ville->insertItem(place, ville);
    return place;
}

void f_adhérents::montre_ville(const QString& ville)
{
    const QString c = ville.trimmed();
    int index = -1;
    // Both sides are trimmed before comparing, and the first match wins.
    for (int i = 0; i < cb_ville->count() && index < 0; ++i)
        if (cb_ville->itemText(i).trimmed() == c)
            index = i;
    // A stored city missing from the list is added so it can be selected; an empty city selects
    // nothing and clears the edit text.
    if (index < 0 && !c.isEmpty())
        index = ajoute_ville(c);
    {
        const QSignalBlocker b(cb_ville);
        cb_ville->setCurrentIndex(index);
        if (index < 0)
            cb_ville->setEditText(QString());
    }
    // cherche_code_p fills the code only when ctt_cp is blank. Because montre_champs sets ctt_cp
    // before this call, a stored code is kept.
    if (index >= 0)
        cherche_code_p();
}

void f_adhérents::montre_photo(const QString& photo)
{
    // An empty name, or a file that does not load, clears the picture.
    const QString chemin = photo.trimmed().isEmpty() ? QString() : trouve_fichier_stocké(photo.trimmed());
    const QPixmap image = chemin.isEmpty() ? QPixmap() : QPixmap(chemin);
    if (image.isNull()) {
        picture1->clear();
        return;
    }
    // The image is scaled to the label size less 2 pixels each way, keeping its aspect ratio.
    picture1->setPixmap(image.scaled(picture1->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void f_adhérents::couleurs_statut(int statut)
{
    QColor couleur;
    switch (statut) {
    case 0: couleur = Qt::white; break;
    case 1: couleur = QColor(0x00, 0xFF, 0x00); break;
    case 2: couleur = QColor(0xFF, 0x00, 0x00); break;
    case 3: couleur = palette().color(QPalette::Disabled, QPalette::WindowText); break;
    // A status outside 0..3 leaves both lists' colours as they were.
    default: return;
    }
    // The same colour goes to the member list and the status list, both as button and base colour.
    for (QComboBox* liste : {Liste_adhérents, cb_statut}) {
        QPalette p = liste->palette();
        p.setColor(QPalette::Button, couleur);
        p.setColor(QPalette::Base, couleur);
        liste->setPalette(p);
    }
}

// The status as shown: colours, and the caption of the button that deletes
// or restores.
void f_adhérents::montre_statut_choisi(int statut)
{
    // This only ever sets Restaurer, so the caller must reset the caption to Supprimer beforehand,
    // as montre_adhérent does.
    if (statut == 2 || statut == 3)
        bt_supprimer->setText(caption_restaurer);
    couleurs_statut(statut);
}

void f_adhérents::cherche_adh_par_num()
{
    const QString texte = num_adhérent->text().trimmed();
    // An emptied number field is refilled with the number of the selected entry rather than
    // searched.
    if (texte.isEmpty()) {
        const int i = Liste_adhérents->currentIndex();
        if (i >= 0)
            num_adhérent->setText(QString::number(Liste_adhérents->itemData(i).toInt()));
        return;
    }
    // A result of 0 from lit_numéro_adhérent is treated as no number, so no lookup is done.
    const int n = lit_numéro_adhérent(texte);
    const int i = n ? entrée_du_numéro(n) : -1;
    if (i >= 0) {
        // The entry is reselected only when it differs from the one shown, since reselecting goes
        // through valide_la_fiche.
        if (i != Liste_adhérents->currentIndex() || n != numéro_affiché_)
            sélectionne_entrée(i);
        return;
    }
    // While a new member is typed, an unknown number is expected and is kept without a message.
    if (nouveau_en_cours_)
        return;
    MsgBox(QStringLiteral("Aucun adhérent ne correspond à ce numéro"), style_boîte::information);
    {
        const QSignalBlocker b(Liste_adhérents);
        Liste_adhérents->setCurrentIndex(-1);
    }
    num_adhérent->clear();
}

void f_adhérents::num_adhérent_GotFocus()
{
    // A shown number with the validate button enabled on an existing member means changes are
    // pending. The field is disabled instead of letting another number be typed.
    if (!num_adhérent->text().trimmed().isEmpty() && bt_valider->isEnabled() && !nouveau_en_cours_) {
        MsgBox(QStringLiteral("Validez d'abord ou annulez."), style_boîte::information);
        num_adhérent->setEnabled(false);
        return;
    }
    sélectionne_tout(*num_adhérent);
}

// A number already taken, or still named by a former member's account
// lines, cannot be given to the new member: the first free one is offered
// instead.
void f_adhérents::refuse_numéro_pris(const QString& texte)
{
    const int n = lit_numéro_adhérent(texte);
    // Two reasons refuse a number. numéro_des_lignes also receives the pending registration credit
    // when there is one. If neither applies, the number stays silently.
    if (numéro_pris(n))
        MsgBox(QStringLiteral("Ce numéro est déjà utilisé"), style_boîte::critique);
    else if (numéro_des_lignes(n, crédit_ ? &*crédit_ : nullptr))
        MsgBox(message_numéro_des_lignes(n), style_boîte::critique);
    else
        return;
    // A result of 0 from premier_numéro_libre leaves the refused number in the field.
    if (const int libre = premier_numéro_libre())
        num_adhérent->setText(QString::number(libre));
}

void f_adhérents::num_adhérent_Entrée()
{
    if (nouveau_en_cours_) {
        const QString texte = num_adhérent->text();
        const int n = lit_numéro_adhérent(texte);
        if (numéro_pris(n) || numéro_des_lignes(n, crédit_ ? &*crédit_ : nullptr)) {
            refuse_numéro_pris(texte);
            return;
        }
        // A free number moves entry on to the first name, which montre_adhérent had hidden.
        ctt_prénom->show();
        ctt_prénom->setFocus();
    } else {
        cherche_adh_par_num();
        // The field is still empty when nothing was selected or the number matched no entry; the
        // first entry is then shown, if the list has any.
        if (num_adhérent->text().trimmed().isEmpty() && Liste_adhérents->count() > 0)
            sélectionne_entrée(0);
    }
    num_adhérent->selectAll();
}

void f_adhérents::num_adhérent_LostFocus()
{
    // Leaving the field applies the same checks as Enter, but without moving on to the first name.
    if (nouveau_en_cours_)
        refuse_numéro_pris(num_adhérent->text());
    else
        cherche_adh_par_num();
    num_adhérent->end(false);
}

void f_adhérents::spin_adh_GotFocus() { règle_spin(); }

void f_adhérents::spin_adh_Change()
{
    const int i = spin_adh->value();
    // A value equal to the current index does nothing, so re-setting the bar never reselects.
    if (i >= 0 && i < Liste_adhérents->count() && i != Liste_adhérents->currentIndex())
        sélectionne_entrée(i);
}

void f_adhérents::ob_kid_Click(int index)
{
    // Index 2 hides the contribution date, its caption and the photo, and sets cb_sexe to entry 2.
    // Leaving index 2 turns a cb_sexe at 2 back to 1, with no cb_sexe handler running.
    const bool autre = index == 2;
    Label1[6]->setVisible(!autre);
    ctt_date_cot->setVisible(!autre);
    picture1->setVisible(!autre);
    const QSignalBlocker b(cb_sexe);
    if (autre)
        cb_sexe->setCurrentIndex(2);
    else if (cb_sexe->currentIndex() == 2)
        cb_sexe->setCurrentIndex(1);
}

// Only a mouse press marks the record changed. The Click handler does not, because montre_champs
// also calls it when it shows a record.
void f_adhérents::ob_kid_MouseDown(int) { marque_modifiée(); }

void f_adhérents::maj_adh_Click() { enlève_additif_adhérents(); }
void f_adhérents::maj_prop_Click() { enlève_additif_offres_demandes(); }
void f_adhérents::sommaire_aide_Click() { ouvre_aide(QStringLiteral("index")); }
void f_adhérents::tec_adh_Click() { ouvre_aide(QStringLiteral("techn_adh")); }

// ---------------------------------------------------------------- entry aids

void f_adhérents::marque_modifiée()
{
    modifiée_ = true;
    // num_adhérent_GotFocus reads this button's enabled state as the sign that changes are
    // pending.
    bt_valider->setEnabled(true);
}

void f_adhérents::cherche_ville()
{
    if (ctt_cp->text().isEmpty())
        return;
    QStringList villes;
    for (int i = 0; i < cb_ville->count(); ++i)
        villes << cb_ville->itemText(i);
    // The result indexes the current city texts; a negative value means no city matched the code.
    const int i = ville_du_code_postal(ctt_cp->text(), villes);
    if (i < 0)
        return;
    {
        const QSignalBlocker b(cb_ville);
        cb_ville->setCurrentIndex(i);
    }
    // cherche_code_p acts here only if ctt_cp holds nothing but spaces.
    cherche_code_p();
}

void f_adhérents::cherche_code_p()
{
    if (!ctt_cp->text().trimmed().isEmpty())
        return;
    // Only a null result leaves the field unchanged; any other result, even an empty one, is
    // written.
    const QString cp = code_postal_de_ville(cb_ville->currentText());
    if (!cp.isNull())
        ctt_cp->setText(cp);
}

void f_adhérents::prend_ville()
{
    const QString ville = cb_ville->currentText().trimmed();
    // Only the typed text is trimmed; entries are compared as they stand, unlike in montre_ville.
    for (int i = 0; i < cb_ville->count(); ++i)
        if (cb_ville->itemText(i) == ville) {
            {
                const QSignalBlocker b(cb_ville);
                cb_ville->setCurrentIndex(i);
            }
            if (ctt_cp->text().isEmpty())
                cherche_code_p();
            return;
        }
    // A city not yet in the list is added at its place and selected, and then its code is looked
    // up.
    const int i = ajoute_ville(ville);
    {
        const QSignalBlocker b(cb_ville);
        cb_ville->setCurrentIndex(i);
    }
    cherche_code_p();
}

void f_adhérents::retire_ville()
{
    const QString ville = cb_ville->currentText().trimmed();
    // The first entry equal to the trimmed text is removed. The text is then put back into the
    // edit line so the field does not go blank. Nothing happens when no entry matches.
    for (int i = 0; i < cb_ville->count(); ++i)
        if (cb_ville->itemText(i) == ville) {
            const QSignalBlocker b(cb_ville);
            cb_ville->removeItem(i);
            cb_ville->setEditText(ville);
            return;
        }
}

void f_adhérents::renomme_entrée(QComboBox* liste, bool par_saisie)
{
    // Each list has its own remembered position; any list other than cb_cr1, cb_cr2 and cb_nat
    // uses position_qual.
    int* position = liste == cb_cr1   ? &position_cr1
                    : liste == cb_cr2 ? &position_cr2
                    : liste == cb_nat ? &position_nat
                                      : &position_qual;
    // Nothing is renamed while no entry was chosen.
    if (*position < 0 || *position >= liste->count())
        return;
    QString nom;
    if (par_saisie) {
        const bool critère = liste == cb_nat || liste == cb_qual;
        if (liste == cb_nat)
            inf_modif();
        // cb_nat offers the text at its remembered position, the others their current text. cb_nat
        // calls inf_modif before the question, the others after renaming.
        const QString défaut = liste == cb_nat ? liste->itemText(*position) : liste->currentText();
        nom = InputBox(QStringLiteral("Modification de la liste"),
                       critère ? QStringLiteral("Tapez le nouveau nom pour ce critère")
                               : QStringLiteral("Tapez le nouveau nom "),
                       défaut);
    } else {
        nom = liste->currentText();
    }
    if (nom.isEmpty())
        return;
    // The entry at the remembered position is renamed, not necessarily the current one, and then
    // reselected without signals.
    liste->setItemText(*position, nom);
    {
        const QSignalBlocker b(liste);
        liste->setCurrentIndex(*position);
    }
    if (liste != cb_nat || !par_saisie)
        inf_modif();
}

void f_adhérents::bt_parcourir_Click()
{
    // The record is marked changed even when the choice is cancelled below.
    marque_modifiée();
    const QString photo = choisit_image();
    if (photo.isEmpty())
        return;  // cancelled: the photo stays as it was
    ctt_nom_photo->setText(photo);
    // The picture is refreshed only for a path that exists as given; the name is stored in the
    // field either way.
    if (QFileInfo::exists(photo))
        montre_photo(photo);
}
