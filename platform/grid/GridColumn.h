#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// One column of a list as the list defines it. The field name keeps the system's spelling
// ("Pr_Meno"); it is matched to the query's result case-insensitively and is what exports
// write as the column's name.
struct GridColumn
{
    enum class Footer { None, Count, Text, Sum };   // Sum: the column's total over the filtered rows

    QString fieldName{};
    QString title{};               // the field name when empty
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    bool visible = true;
    bool sortable = true;
    // The fields a sort by this column orders by, each in the chosen direction ("TrPor",
    // "CisDomu", "CisByt"); empty: the column's own field. Any field of the list's own select
    // counts, shown or not; other names are left out.
    QStringList sortFields{};
    Footer footer = Footer::None;
    QString footerText{};
    Qt::Alignment footerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString sortedTitle{};         // the title while it is the sort column; the title when empty
    // Whether the find box searches this column while it is the sort column; when not, the box
    // and its label are hidden and F3 shows the list's findOffMessage.
    bool findable = true;
    // The widest value of the column's format ('0' stands for any digit, as in the constants
    // below): the grid widens the column to hold it whole in the grid's own font, so that a date
    // or a birth number is never cut whatever the font; `width` stays the least width.
    QString widest{};

    QString caption() const { return title.isEmpty() ? fieldName : title; }

    static QString dateFormat() { return QStringLiteral("00.00.0000"); }
    static QString birthNumberFormat() { return QStringLiteral("000000/0000"); }
};
