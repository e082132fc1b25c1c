#pragma once

#include <QString>

#include <Qsci/qsciprinter.h>

class QPrinter;
class QsciScintilla;

// Prints the query text with its header (line 2: the title at the left, "Strana: n/m" at the
// right) and its footer at 6 points (the publisher at the left, "Dátum: d. Čas: t" at the right).
class SqlPrinter : public QsciPrinter
{
public:
    struct Texts
    {
        QString firstLine;   // line 1 of the header, at the left
        QString title;
        QString publisher;
    };

    // Prints the editor's text to the printer as the printer dialog left it.
    static void print(QsciScintilla *editor, QPrinter &target, const Texts &texts);

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr) override;

private:
    explicit SqlPrinter(const QPrinter &like, const Texts &texts);
    static QString expand(const QString &text, int page, int pages);

    Texts m_texts;
    int m_pages = 0;       // counted by a first, silent pass
    int m_formatted = 0;
};
