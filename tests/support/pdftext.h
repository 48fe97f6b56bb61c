#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

// Reads printed jobs back with the poppler tools, as a person would read the paper.
namespace PdfText {

struct Word
{
    int page = 0;
    QRectF box; // in points, from the page's top left
    QString text;
};

// Runs one of the poppler tools; an empty result with ok false when it is missing or fails.
inline QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    const bool success = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = success;
    return success ? process.readAllStandardOutput() : QByteArray();
}

inline bool toolsInstalled()
{
    bool ok = false;
    run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}, &ok);
    return ok;
}

inline QString text(const QString &pdf)
{
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                               QStringLiteral("-")}));
}

// All whitespace runs as one space and ligatures as their letters, so the same text laid
// out in other lines compares equal.
inline QString flattened(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

inline QList<Word> words(const QString &pdf)
{
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(html)) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        Word word;
        word.page = page;
        word.box = QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                          QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        word.text = QTextDocumentFragment::fromHtml(match.captured(5)).toPlainText();
        found.append(word);
    }
    return found;
}

struct Font
{
    QString name;
    bool embedded = false;
};

// The fonts the PDF uses, as pdffonts lists them; empty when it cannot read the file.
inline QList<Font> fonts(const QString &pdf)
{
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(u'\n');
    QList<Font> found;
    if (lines.size() < 2)
        return found;
    // Columns stand where the header puts them; a font's name may hold spaces.
    const qsizetype emb = lines.first().indexOf(QLatin1String(" emb ")) + 1;
    for (const QString &line : lines.mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        found.append({line.left(emb).trimmed(), line.mid(emb, 3) == QLatin1String("yes")});
    }
    return found;
}

// The first page's size in points, as pdfinfo gives it; empty when it cannot read the file.
inline QSizeF pageSize(const QString &pdf)
{
    static const QRegularExpression size(QStringLiteral(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re"));
    const QRegularExpressionMatch match
        = size.match(QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf})));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// One page drawn without smoothing, so every pixel is exactly a colour the page uses.
inline QImage page(const QString &pdf, int number, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    bool ok = false;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
         QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), QString::number(number),
         QStringLiteral("-l"), QString::number(number), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
         prefix},
        &ok);
    return ok ? QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32) : QImage();
}

// The colours of the ink inside a box of the page (in points), paper left out.
inline QList<QRgb> inkColours(const QImage &image, const QRectF &box, int dpi)
{
    const qreal scale = dpi / 72.0;
    const QRect pixels = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect()
                             .intersected(image.rect());
    QList<QRgb> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xffffff;
            if (pixel != 0xffffff && !colours.contains(pixel))
                colours.append(pixel);
        }
    }
    return colours;
}

} // namespace PdfText
