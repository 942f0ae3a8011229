/*
 * Builds and trims the printing window's member list. tous_adhérents collects one identifier and
 * member number for each member that pour_chaque_adhérent_listé visits, and the numbers are read
 * back from each entry's Qt::UserRole data. The trimming functions remove entries in place while a
 * QSignalBlocker holds back the list's signals, so listeners never see the half-trimmed states.
 */
#include "printing/fenetre_selection_membres.h"

#include "data/modele.h"
#include "printing/selection_membres.h"
#include "ui_common/listes_longues.h"

#include <QListWidget>
#include <QSignalBlocker>

std::vector<entrée_liste_longue> tous_adhérents()
{
    std::vector<entrée_liste_longue> entrées;
    // The count is clamped at zero so that a negative value cannot become a huge size_t.
    entrées.reserve(static_cast<std::size_t>(std::max<int>(0, données.nombre_adhérents)));
    pour_chaque_adhérent_listé(données, [&](int n, const adhérent& a) { entrées.push_back({a.identifiant.str(), n}); });
    return entrées;
}

void remplit_tous_adhérents(QListWidget& liste) { remplit_liste_longue(liste, tous_adhérents()); }

namespace {

// Every entry's number, in list order.
std::vector<int> numéros_des_entrées(const QListWidget& liste)
{
    std::vector<int> numéros;
    numéros.reserve(static_cast<std::size_t>(liste.count()));
    for (int i = 0; i < liste.count(); ++i)
        numéros.push_back(liste.item(i)->data(Qt::UserRole).toInt());
    return numéros;
}

}  // namespace

std::vector<int> numéros_liste(const QListWidget& liste)
{
    std::vector<int> numéros = numéros_des_entrées(liste);
    // Eliminated members keep their entries in the list; only the returned numbers leave them out.
    std::erase_if(numéros, [](int n) { return adhérent_éliminé(données, n); });
    return numéros;
}

void garde_sélection(QListWidget& liste, bool garder_sélectionnés)
{
    const QSignalBlocker silence(&liste);
    int i = 0;
    while (i < liste.count()) {
        // i only moves on when an entry is kept, because takeItem shifts the later entries down by
        // one.
        if (liste.item(i)->isSelected() != garder_sélectionnés)
            delete liste.takeItem(i);
        else
            ++i;
    }
}

void garde_un_par_foyer(QListWidget& liste)
{
    const std::vector<bool> garder = un_par_foyer(numéros_des_entrées(liste));
    const QSignalBlocker silence(&liste);
    // garder is computed before any removal and indexed by the original positions, so walking from
    // the end keeps the positions still to be checked unchanged.
    for (int i = liste.count() - 1; i >= 0; --i)
        if (!garder[static_cast<std::size_t>(i)])
            delete liste.takeItem(i);
}
