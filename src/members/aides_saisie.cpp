/*
 * Input helpers for the member form. The town, postcode and town-to-postcode helpers read every
 * stored member through pour_chaque_adhérent and use the first member that matches. place_triée
 * finds where a name goes in a list sorted by French collation. The date and phone helpers clean
 * up a single typed character or number; compose_téléphone hands the digits to the system as a
 * tel: link and shows the number in a message when that fails.
 */
#include "members/aides_saisie.h"

#include "data/dialogues.h"
#include "data/modele.h"
#include "ui_common/grille.h"
#include "ui_common/shell.h"

#include <QCollator>
#include <QUrl>

// Towns are collected trimmed, in the order members are met. Blank towns and towns whose raw text
// holds a NUL character are skipped. Duplicates are dropped by exact, case-sensitive comparison.
QStringList villes_des_adhérents()
{
    QStringList villes;
    pour_chaque_adhérent(données, [&](int, const adhérent& a) {
        const QString c = a.ville.trimmed();
        if (!c.isEmpty() && !a.ville.str().contains(QChar(0)) && !villes.contains(c))
            villes << c;
    });
    return villes;
}

// Linear scan that assumes liste is already sorted. It returns the index after the last entry
// comparing less than or equal to nom, so an equal name goes after its twin. Example:
// ["Albi","Brest"] with "Arles" gives 1.
int place_triée(const QStringList& liste, const QString& nom)
{
    int i = 0;
    const QCollator& ordre = collation_française();
    while (i < liste.size() && ordre.compare(liste[i], nom) <= 0)
        ++i;
    return i;
}

// Returns the index in villes of the first member whose trimmed postcode equals cp and whose town
// is in villes. A member whose town is missing from villes leaves trouvée at -1, so later members
// still count. A blank cp gives -1.
int ville_du_code_postal(const QString& cp, const QStringList& villes)
{
    const QString code = cp.trimmed();
    if (code.isEmpty())
        return -1;
    int trouvée = -1;
    pour_chaque_adhérent(données, [&](int, const adhérent& a) {
        if (trouvée < 0 && a.cp.trimmed() == code)
            trouvée = static_cast<int>(villes.indexOf(a.ville.trimmed()));
    });
    return trouvée;
}

// Gives the untrimmed stored postcode of the first member with this town, or a null string when
// the town is blank or nobody has it.
QString code_postal_de_ville(const QString& ville)
{
    const QString v = ville.trimmed();
    QString cp;
    if (v.isEmpty())
        return cp;
    pour_chaque_adhérent(données, [&](int, const adhérent& a) {
        if (cp.isNull() && a.ville.trimmed() == v)
            cp = a.cp.str();
    });
    return cp;
}

// Each of . : - * + and space becomes '/', so typing "12.03" gives "12/03"; any other character is
// returned unchanged.
QChar caractère_date(QChar c)
{
    static const QString séparateurs = QStringLiteral(".:-*+ ");
    return séparateurs.contains(c) ? QLatin1Char('/') : c;
}

// Keeps ASCII digits only: "01 23-45" gives "012345".
QString chiffres_téléphone(const QString& numéro)
{
    QString chiffres;
    for (const QChar c : numéro)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            chiffres += c;
    return chiffres;
}

void compose_téléphone(const QString& numéro)
{
    const QString chiffres = chiffres_téléphone(numéro);
    if (chiffres.isEmpty())
        return;
    // The number is given, so that the volunteer can dial it himself.
    const auto dis = [numéro] {
        MsgBox(QStringLiteral("Le numéro n'a pas pu être composé : aucun programme de ce bureau ne compose les "
                              "numéros de téléphone. Vous pouvez l'appeler vous-même : ") +
                   numéro.trimmed(),
               style_boîte::information);
    };
    // The tel: URL carries only the digits. When ouvre_ou_dis returns false, the message is shown
    // here.
    if (!shell().ouvre_ou_dis(QUrl(QStringLiteral("tel:") + chiffres), dis))
        dis();
}
