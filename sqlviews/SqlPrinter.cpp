/*
 * Prints the query editor's text through QScintilla, with a two-line header and a footer on each
 * page. The header shows the page number against the page count, and that count is known only
 * after layout. So print lays the text out twice: a pass into a scratch PDF counts the pages in
 * formatPage, and a second pass onto the real printer draws with that count.
 */
#include "SqlPrinter.h"

#include <QDateTime>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

namespace {
const QString kPageText = QStringLiteral("Strana: $PAGENUM$/$PAGECOUNT$");
const QString kDateText = QStringLiteral("Dátum: $DATE$. Čas: $TIME$");
}

// Copies the chosen printer's layout, destination, format, file name and copy count. It always
// renders at high resolution and wraps at words.
SqlPrinter::SqlPrinter(const QPrinter &like, const Texts &texts) : QsciPrinter(QPrinter::HighResolution), m_texts(texts)
{
    setPageLayout(like.pageLayout());
    setPrinterName(like.printerName());
    setOutputFormat(like.outputFormat());
    setOutputFileName(like.outputFileName());
    setCopyCount(like.copyCount());
    setDocName(texts.title);
    setWrapMode(QsciScintilla::WrapWord);
}

QString SqlPrinter::expand(const QString &text, int page, int pages)
{
    const QDateTime now = QDateTime::currentDateTime();
    QString s = text;
    s.replace(QLatin1String("$PAGENUM$"), QString::number(page));
    s.replace(QLatin1String("$PAGECOUNT$"), QString::number(pages));
    s.replace(QLatin1String("$DATE$"), now.toString(QStringLiteral("dd.MM.yyyy")));
    s.replace(QLatin1String("$TIME$"), now.toString(QStringLiteral("hh:mm:ss")));
    return s;
}

// The area shrinks the same way whether the page is drawn or not, so the text breaks across pages
// identically in both passes. m_formatted counts only the pages drawn.
void SqlPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr)
{
    QFont header(QStringLiteral("Arial"), 9);
    header.setStyleHint(QFont::SansSerif);
    QFont footer = header;
    footer.setPointSize(6);
    painter.save();
    painter.setFont(header);
    const int lh = painter.fontMetrics().height();
    painter.setFont(footer);
    const int fh = painter.fontMetrics().height();
    const QRect line1(area.left(), area.top(), area.width(), lh);
    const QRect line2 = line1.translated(0, lh);
    const QRect bottom(area.left(), area.bottom() - fh, area.width(), fh);
    if (drawing) {
        painter.setFont(header);
        painter.drawText(line1, Qt::AlignLeft | Qt::AlignVCenter, m_texts.firstLine);
        painter.drawText(line2, Qt::AlignLeft | Qt::AlignVCenter, m_texts.title);
        painter.drawText(line2, Qt::AlignRight | Qt::AlignVCenter, expand(kPageText, pagenr, m_pages));
        painter.drawLine(line2.bottomLeft() + QPoint(0, lh / 4), line2.bottomRight() + QPoint(0, lh / 4));
        painter.setFont(footer);
        painter.drawLine(bottom.topLeft() - QPoint(0, fh / 2), bottom.topRight() - QPoint(0, fh / 2));
        painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, m_texts.publisher);
        painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, expand(kDateText, pagenr, m_pages));
        ++m_formatted;
    }
    painter.restore();
    // The text begins a full header line below the second header line, clear of the rule. It ends
    // one footer height above the footer, past its rule.
    area.setTop(line2.bottom() + lh);
    area.setBottom(bottom.top() - fh);
}

void SqlPrinter::print(QsciScintilla *editor, QPrinter &target, const Texts &texts)
{
    // The page count is known only once the text is laid out: a silent pass counts the pages.
    QTemporaryDir scratch;
    // Matches the target's page layout, so pages break alike. The PDF lands in a temporary
    // directory that is removed when print returns.
    QPrinter counting(QPrinter::HighResolution);
    counting.setPageLayout(target.pageLayout());
    counting.setOutputFormat(QPrinter::PdfFormat);
    counting.setOutputFileName(scratch.filePath(QStringLiteral("count.pdf")));
    SqlPrinter dry(counting, texts);
    dry.printRange(editor);

    SqlPrinter real(target, texts);
    real.m_pages = dry.m_formatted;
    real.printRange(editor);
}
