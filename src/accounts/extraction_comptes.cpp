/*
 * Helpers of the window's account statements: the count of last operations from a list position, a
 * period read from six typed date fields, the days of each month, the first and last day of a
 * chosen month, today's date as a French title, and printing a grid.
 */
#include "accounts/extraction_comptes.h"

#include "accounts/saisie_compta.h"
#include "data/valeurs.h"
#include "ui_common/impression_grille.h"

#include <QLocale>

// Positions 1 to 5 give 5, 10, 15, 20 and 25, as the window's list "5 dernières" … "25 dernières"
// reads. Position 0 ("toutes") and any other value give 0.
int limite_dernières(int position) { return position >= 1 && position <= 5 ? 5 * position : 0; }

std::optional<période> période_saisie(const QString& jour_début, const QString& mois_début, const QString& an_début,
                                       const QString& jour_fin, const QString& mois_fin, const QString& an_fin)
{
    // Both dates are checked before date_saisie is dereferenced, so an invalid date gives an empty
    // period rather than a bad access.
    if (!dt(jour_début, mois_début, an_début) || !dt(jour_fin, mois_fin, an_fin))
        return std::nullopt;
    return période{*date_saisie(jour_début, mois_début, an_début), *date_saisie(jour_fin, mois_fin, an_fin)};
}

std::array<int, 13> jours_des_mois(int année)
{
    // Index 0 is unused so a month number indexes the table directly; February has 29 days in a
    // leap year.
    return {0, 31, QDate::isLeapYear(année) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

champs_période période_du_mois(int mois, const QString& an, const std::array<int, 13>& jours_mois)
{
    mois = std::clamp(mois, 1, 12);
    bool ok = false;
    const int année = an.trimmed().toInt(&ok);
    // A readable year from 1 to 9999 uses QDate's own count. Otherwise the table is used: month 2
    // with the year left blank gives jours_mois[2].
    const int jours = ok && année >= 1 && année <= 9999 ? QDate(année, mois, 1).daysInMonth()
                                                       : jours_mois[static_cast<std::size_t>(mois)];
    const QString m = Format(mois, QStringLiteral("00"));
    // The period runs from the first to the last day of the month. For month 4 of 2024 it gives
    // "01", "04", "30", "04".
    return {QStringLiteral("01"), m, Format(jours, QStringLiteral("00")), m};
}

QString titre_date_du_jour()
{
    return QLocale(QLocale::French, QLocale::France).toString(aujourdhui(), QLocale::LongFormat);
}

void imprime_écritures(surface_page& papier, grille& g, const QString& titre)
{
    if (!sortie_de_la_grille(papier, titre))
        return;
    // EndDoc is reached only when sortie_de_la_grille accepted the output, so a refused print ends
    // nothing.
    imprime_grille(papier, g, papier.Width() - 800, titre, false, false, false);
    papier.EndDoc();
}
