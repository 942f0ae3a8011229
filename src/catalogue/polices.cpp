#include "catalogue/polices.h"

#include "ui_common/grille.h"

#include <QCollator>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {

// The classic names of the data files that fontconfig maps onto a family of
// the same metrics: drawn in it, a text takes the room it took where it was
// written, so the name counts as installed.
QString jumelle_métrique(const QString& nom)
{
    static const QHash<QString, QString> jumelles = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return jumelles.value(nom.toLower());
}

}  // namespace

QString police_remplaçante(const QString& nom)
{
    const QString famille = nom.trimmed();
    if (famille.isEmpty() || QFontDatabase::hasFamily(famille))
        return {};
    const QString trouvée = QFontInfo(QFont(famille)).family();
    if (trouvée.compare(famille, Qt::CaseInsensitive) == 0 || trouvée == jumelle_métrique(famille))
        return {};
    return trouvée;
}

QStringList polices_imprimante()
{
    QStringList noms = QFontDatabase::families();
    for (const char* classique : {"Arial", "Arial Narrow", "Times New Roman", "Courier New", "Verdana", "Tahoma",
                                  "Georgia", "Comic Sans MS", "Garamond", "Century Gothic", "Book Antiqua"}) {
        const QString nom = QString::fromLatin1(classique);
        if (!noms.contains(nom) && police_remplaçante(nom).isEmpty())
            noms << nom;
    }
    const QCollator& ordre = collation_française();
    std::sort(noms.begin(), noms.end(), [&](const QString& a, const QString& b) { return ordre.compare(a, b) < 0; });
    noms.removeDuplicates();
    return noms;
}
