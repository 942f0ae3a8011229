// The exchange window's operations on several accounts at once: crediting
// them from the association's account, the levy, and the list they are chosen in.
#include "accounts/f_compta.h"
#include "accounts/f_compta_commun.h"

#include "accounts/grilles_comptes.h"
#include "accounts/plusieurs_comptes.h"
#include "data/dialogues.h"
#include "ui_common/ajuste_grille.h"
#include "ui_common/filtre_membres.h"
#include "ui_common/grille_vue.h"
#include "ui_common/pages_aide.h"
#include "ui_common/selections_enregistrees.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

using namespace fenêtre_échanges;

// ---------------------------------------------------------------- several accounts

void f_compta::bt_plusieurs_Click()
{
    // Any validated entry is dropped before the frames swap. The frame shown decides whether
    // bt_valider_Click validates for one member or for the listed accounts, so an entry validated
    // under one frame must not be recorded from the other.
    abandonne_validation();
    // Each click flips the two frames. The association frame is shown when it was hidden, and the
    // member frame always takes the opposite state.
    const bool plusieurs = cadre_compte_asso->isHidden();
    cadre_compte_asso->setVisible(plusieurs);
    cadre_compte_adhérent->setVisible(!plusieurs);
}

void f_compta::bt_créditer_asso_Click()
{
    // Recording needs a validation that still holds and the association frame. While the member
    // frame is visible, bt_créditer_adh records instead.
    if (!validation_tient() || cadre_membre_visible())
        return;
    // The same account on both sides is refused with a message by même_compte. The entry is then
    // restarted through bt_nouvelle_Click rather than recorded.
    if (même_compte()) {
        bt_nouvelle_Click();
        return;
    }
    opération_multiple(opération_reversement);
}

void f_compta::bt_prélever_Click()
{
    // Unlike the crediting button, no same-account check is made here before the levy.
    if (!validation_tient() || cadre_membre_visible())
        return;
    opération_multiple(opération_prélèvement);
}

void f_compta::opération_multiple(int opération)
{
    // The validated entry is copied before recording, because saisie_validée_ is reset on success
    // and dropped on failure.
    const saisie_échange s = *saisie_validée_;
    // On a refusal the validation is dropped, so pressing again needs a new validation. The line
    // room is re-evaluated, which may disable the entry controls.
    if (!enregistre_opération_multiple(opération, s, comptes_listés())) {
        abandonne_validation();
        suit_place_lignes();
        return;
    }
    saisie_validée_.reset();
    // The window's grid shows the demandeur's side: its line for each member.
    const std::vector<écriture_journalisée>& journal = journal_écritures();
    // The journal holds two lines per member, and stepping by two keeps the first of each pair.
    // For example, three members give six journal lines: entries 0, 2 and 4 become grid rows, and
    // lignes_affichées_ becomes 3.
    for (std::size_t k = 0; k < journal.size(); k += 2) {
        gg_compte.AddItem(compose_ligne_écriture(journal[k].indice));
        // The row data keeps the journal index, tying the grid row to its ledger line.
        gg_compte.setRowData(gg_compte.Rows() - 1, journal[k].indice);
    }
    vue_gg_compte->scrollToBottom();
    // This count lets ôte_lignes_affichées remove exactly these rows when bt_annul_lig_asso undoes
    // the operation.
    lignes_affichées_ = static_cast<int>(journal.size() / 2);
    // From here only the several-accounts undo applies. dernière_opération_multiple records which
    // operation it takes back.
    échange_défaisable_ = false;
    montre_soldes();
    for (QPushButton* b : {bt_prélever, bt_créditer_asso})
        active(b, false);
    active(bt_annul_lig_asso, true);
    dernière_opération_multiple = opération;
    rafraîchit_grille_principale();
    lignes_postées();
}

void f_compta::liste_comptes_asso_Click()
{
    // Marking the credited side as chosen by hand stops ctt_ligne_cat_Entrée from replacing it
    // with a catalogue line's member.
    offreur_choisi = true;
    for (QPushButton* b : {bt_annul_ligne_adh, bt_annul_lig_asso}) {
        b->hide();
        active(b, false);
    }
}

std::vector<int> f_compta::comptes_listés() const
{
    std::vector<int> comptes;
    // Each entry's Qt::UserRole data is read as an account number, in list order. An empty list
    // gives an empty vector.
    for (int i = 0; i < liste_comptes_asso->count(); ++i)
        comptes.push_back(liste_comptes_asso->item(i)->data(Qt::UserRole).toInt());
    return comptes;
}

void f_compta::lignes_postées()
{
    élargit_grille(gg_compte);
    suit_place_lignes();
}

void f_compta::suit_place_lignes()
{
    // The ledger counts as full when fewer lines remain than one exchange needs. New entries are
    // then disabled until lines are freed.
    const bool plein = lignes_compte_restantes() < lignes_par_échange;
    for (QWidget* w : std::initializer_list<QWidget*>{bt_nouvelle, ctt_montant, ctt_ligne_cat})
        active(w, !plein);
    if (plein) {
        abandonne_validation();
        bt_valider->setEnabled(false);
        ctt_libellé->setEnabled(false);
        // grand_livre_plein_ keeps the previous state, so the alert shows once when the ledger
        // becomes full and not on every posting while it stays full.
        if (!grand_livre_plein_)
            MsgBox(alerte_lignes_compte(), style_boîte::exclamation);
    }
    grand_livre_plein_ = plein;
}

void f_compta::compte_liste_asso()
{
    // num_compt_dest2 shows how many accounts the list holds.
    num_compt_dest2->setText(QString::number(liste_comptes_asso->count()));
    offreur_choisi = true;  // the list was refilled
}

// ---------------------------------------------------------------- the list of several accounts

void f_compta::bt_filtres_eleves_Click()
{
    // Nothing changes unless the p_filtrfam window is registered.
    if (!fenêtre_enregistrée(QStringLiteral("p_filtrfam")))
        return;
    liste_comptes_asso->clear();
    // A filtered list is no longer the full set that bt_initialiser_Click builds.
    liste_asso_entière_ = false;
    montre_filtre_membres(QStringLiteral("comptes"));
    compte_liste_asso();
}

void f_compta::extraire_Click() { remplit_menu_états(); }

void f_compta::bt_trier_Click()
{
    extraire_Click();
    // The menu opens at the button's bottom-left corner: the local point (0, height) is mapped to
    // screen coordinates.
    extraire->popup(bt_trier->mapToGlobal(QPoint(0, bt_trier->height())));
}

void f_compta::ext_Click(int index)
{
    // Any choice, even one that removes nothing, marks the list as no longer the full set.
    liste_asso_entière_ = false;
    if (index == 0 || index == 1) {
        // Keeps the selected entries (0) or the others (1).
        const bool garder_choisis = index == 0;
        // The index advances only past a kept item. takeItem shifts the following items up, so i
        // stays put after a deletion. For example, with A and C selected and index 0, B at
        // position 1 is deleted and C, now at 1, is checked next.
        for (int i = 0; i < liste_comptes_asso->count();) {
            if (liste_comptes_asso->item(i)->isSelected() == garder_choisis)
                ++i;
            else
                delete liste_comptes_asso->takeItem(i);
        }
    } else if (ext.contains(index)) {
        // Item 4 names no file until a selection is saved: its caption is asked for.
        const QString chemin = fichier_de_l_item(ext, index);
        // An empty file name falls back to the program's etats folder and a file named after the
        // menu item's caption, with the .eta extension.
        charge_etat(chemin.isEmpty()
                        ? chemin_programme(QStringLiteral("etats/") + ext[index]->text() + QStringLiteral(".eta"))
                        : chemin,
                    liste_comptes_asso);
    }
    // The count is refreshed after every choice, including an index that matched nothing.
    compte_liste_asso();
}
