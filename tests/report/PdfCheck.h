/*
 * Reads PDFs back through poppler's command-line tools in /usr/bin: text, image count, one page as
 * an image, and the page count. Each tool runs as a child process that is given up to 60 seconds,
 * and only its standard output is read. A tool that fails therefore gives empty text, 0 images, a
 * null image or -1 pages. write and picture create input files for tests.
 */
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

// Reads PDFs the report layer wrote with poppler's tools, as any outside reader would.
namespace PdfCheck {

inline QString text(const QString &pdf, int page = 0)
{
    // -layout keeps the columns of the page in place, as the report laid them out.
    QStringList args{QStringLiteral("-layout")};
    // Page 0 means the whole document. A positive page limits -f and -l to that page alone.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // "-" makes pdftotext write to standard output instead of a file.
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text with runs of blanks folded to one, for comparisons that do not depend on the layout.
inline QString flat(const QString &pdf, int page = 0)
{
    return text(pdf, page).simplified();
}

inline int imageCount(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints two heading lines before one line per image, e.g. 5 lines mean 3
    // images; qMax keeps empty output at 0.
    return qMax(0, int(lines.size()) - 2);   // two heading lines
}

// One page rendered at 30 dpi.
inline QImage pageImage(const QString &pdf, int page)
{
    // -singlefile writes the image as prefix.png without a page suffix; the PNG stays next to the
    // PDF.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
                                                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                  QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    p.waitForFinished(60000);
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

inline int pageCount(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

inline void picture(const QString &path, const QColor &color)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(color);
    img.save(path);
}

} // namespace PdfCheck
