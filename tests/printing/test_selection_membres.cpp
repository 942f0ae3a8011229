/*
 * Tests how a member list widget is filled and pruned. Every member not eliminated is listed,
 * sorted by identifier, each entry holding its member number, which numéros_liste reads back. The
 * selection can then be kept or removed, and members sharing a first phone's digits reduced to
 * one.
 */
#include "printing/fenetre_selection_membres.h"
#include "printing/selection_membres.h"

#include "printing/essai_impression.h"
#include "support/dossier_test.h"

#include <QListWidget>

namespace {

class sélection_membres : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        // Sorting makes the row order follow the identifiers, not the member numbers; extended
        // selection lets the tests select several rows at once.
        liste.setSortingEnabled(true);
        liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    QStringList identifiants() const
    {
        QStringList r;
        for (int i = 0; i < liste.count(); ++i)
            r << liste.item(i)->text().trimmed();
        return r;
    }

    QListWidget liste;
};

}  // namespace

TEST_F(sélection_membres, tous_les_membres_triés_avec_leur_numéro)
{
    ajoute_membre(3, QStringLiteral("zoé"), QStringLiteral("Zoé"));
    ajoute_membre(1, QStringLiteral("alain"), QStringLiteral("Alain"));
    ajoute_membre(2, QStringLiteral("marc"), QStringLiteral("Marc"));
    données.table_adhérents[3].additif = 2;  // deleted for the supplement: listed all the same
    données.table_adhérents[2].additif = 3;  // eliminated: listed nowhere
    remplit_tous_adhérents(liste);
    // Member 2 (additif 3) is absent and member 3 (additif 2) stays; alain sorts before zoé.
    EXPECT_EQ(identifiants(), (QStringList{"alain", "zoé"}));
    // Each entry keeps its own number wherever the sort put it.
    (new QListWidgetItem(QStringLiteral("marc"), &liste))->setData(Qt::UserRole, 2);  // brought back: not printed
    // Sorted, the rows read alain, marc, zoé; the eliminated number 2 drops out, leaving {1, 3}.
    EXPECT_EQ(numéros_liste(liste), (std::vector<int>{1, 3}));
    EXPECT_EQ(liste.item(0)->text().size(), 20);  // the identifier as stored
}

TEST_F(sélection_membres, garder_ou_retirer_la_sélection)
{
    ajoute_membres(6);
    remplit_tous_adhérents(liste);
    garde_sélection(liste, false);  // nothing selected: nothing removed
    EXPECT_EQ(liste.count(), 6);
    liste.item(1)->setSelected(true);
    liste.item(4)->setSelected(true);
    // Rows 1 and 4 of the sorted list hold members 2 and 5; with true, only the selected rows
    // remain.
    garde_sélection(liste, true);
    EXPECT_EQ(numéros_liste(liste), (std::vector<int>{2, 5}));
    liste.clearSelection();
    garde_sélection(liste, true);  // nothing selected: the list empties
    EXPECT_EQ(liste.count(), 0);
}

TEST_F(sélection_membres, un_par_foyer_selon_les_chiffres_du_premier_téléphone)
{
    ajoute_membre(1, QStringLiteral("a1"), {}, {}, {}, {}, 0, QStringLiteral("04 78 12 34 56"));
    ajoute_membre(2, QStringLiteral("a2"), {}, {}, {}, {}, 0, QString());
    ajoute_membre(3, QStringLiteral("a3"), {}, {}, {}, {}, 0, QStringLiteral("0478123456"));
    ajoute_membre(4, QStringLiteral("a4"), {}, {}, {}, {}, 0, QStringLiteral("pas de tél."));
    ajoute_membre(5, QStringLiteral("a5"), {}, {}, {}, {}, 0, QStringLiteral("04.78.12.34.56"),
                   QStringLiteral("06"));
    ajoute_membre(6, QStringLiteral("a6"), {}, {}, {}, {}, 0, QStringLiteral("04 72 00 00 00"),
                   QStringLiteral("04 78 12 34 56"));  // the second number does not count
    ajoute_membre(7, QStringLiteral("a7"), {}, {}, {}, {}, 0, QString());
    // Traced: 5 comes first with digits 0478123456, so 3 and 1, with the same digits, are dropped;
    // 4 has no digits and 2 and 7 have no phone, and all three are kept; 6's first phone differs.
    EXPECT_EQ(garde_un_par_foyer(std::vector<int>{7, 6, 5, 4, 3, 2, 1}), (std::vector<int>{7, 6, 5, 4, 2}));
    remplit_tous_adhérents(liste);
    garde_un_par_foyer(liste);
    // In the list, sorted a1 to a7, member 1 comes first, so 3 and 5 are the ones dropped.
    EXPECT_EQ(numéros_liste(liste), (std::vector<int>{1, 2, 4, 6, 7}));
    EXPECT_EQ(garde_chiffres(QStringLiteral(" 04-78.12 a34")), QStringLiteral("04781234"));
    EXPECT_EQ(garde_chiffres(QStringLiteral("aucun")), QString());
}
