#pragma once
// A printer that writes an A4 PDF file, and the text of that file read back
// page by page with pdftotext (poppler-utils).
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <optional>
#include <vector>

inline void vers_pdf(QPrinter& imprimante, const QString& chemin)
{
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(chemin);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Portrait);
}

// The text of the file laid out as on paper, pages separated by form feeds;
// nullopt without pdftotext.
inline std::optional<QString> texte_pdf(const QString& chemin)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, in order.
inline std::optional<QStringList> pages_pdf(const QString& chemin)
{
    const std::optional<QString> texte = texte_pdf(chemin);
    if (!texte)
        return std::nullopt;
    QStringList pages = texte->split(QLatin1Char('\f'));
    // A form feed ends the last page too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word of a PDF page and its box, in points from the page's top-left corner.
struct mot_pdf {
    int page = 0;  // from 0
    QString texte;
    QRectF cadre;
};

// Every word of the file with its box; nullopt without pdftotext.
inline std::optional<std::vector<mot_pdf>> mots_pdf(const QString& chemin)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chemin, QStringLiteral("-")});
    p.waitForFinished(-1);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression élément(QStringLiteral(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<mot_pdf> mots;
    int page = -1;
    for (auto it = élément.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        mots.push_back({page, m.captured(5), QRectF(x1, y1, m.captured(3).toDouble() - x1, m.captured(4).toDouble() - y1)});
    }
    return mots;
}

// The size of each page of the file in points, as shown (width x height);
// empty without pdftotext.
inline std::vector<QSizeF> tailles_pages_pdf(const QString& chemin)
{
    std::vector<QSizeF> tailles;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return tailles;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chemin, QStringLiteral("-")});
    p.waitForFinished(-1);
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    for (auto it = page.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        tailles.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return tailles;
}
