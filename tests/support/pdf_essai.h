#pragma once
// A printer that writes an A4 PDF file, and the text of that file read back
// page by page with pdftotext (poppler-utils).
#include <QImage>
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

// The size of each page in points, as pdfinfo reads it (width then height,
// the page's turn applied unless tournées is false); nullopt without pdfinfo.
inline std::optional<std::vector<QSizeF>> tailles_pages_pdf(const QString& chemin, bool tournées = true)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), chemin});
    p.waitForFinished(-1);
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression taille(QStringLiteral(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)"));
    static const QRegularExpression rotation(QStringLiteral(R"(Page +\d+ rot: +(\d+))"));
    std::vector<QSizeF> tailles;
    for (auto it = taille.globalMatch(sortie); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        tailles.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    std::size_t i = 0;
    for (auto it = rotation.globalMatch(sortie); tournées && it.hasNext() && i < tailles.size(); ++i)
        if (it.next().captured(1).toInt() % 180 == 90)
            tailles[i].transpose();
    return tailles;
}

// The resolution across of each picture of the file, in dots an inch as it
// is printed (pdfimages); nullopt without pdfimages.
inline std::optional<std::vector<int>> résolutions_images_pdf(const QString& chemin)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), chemin});
    p.waitForFinished(-1);
    std::vector<int> résolutions;
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Two lines of heading; the x-ppi is the 13th column.
    for (qsizetype i = 2; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].simplified().split(QLatin1Char(' '));
        if (champs.size() > 12)
            résolutions.push_back(champs[12].toInt());
    }
    return résolutions;
}

// The box of what is inked on page 1, in points, drawn at 72 dots an inch
// (pdftoppm); nullopt without it.
inline std::optional<QRectF> encre_page_pdf(const QString& chemin)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "72", "-singlefile", "-png", chemin, chemin + ".encre"});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return std::nullopt;
    const QImage image(chemin + QStringLiteral(".encre.png"));
    QRect encre;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 240)
                encre |= QRect(x, y, 1, 1);
    return QRectF(encre);
}
