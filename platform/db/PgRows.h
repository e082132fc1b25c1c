#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

struct pg_result;

// The whole result of a query, read at once over the server handle of a Qt connection. The Qt
// driver makes a value object of every field as the rows arrive, which costs more than the
// query itself on a register's rows; here a value is made only when asked for, of the type the
// driver gives the column (NULL as a null value of that type), so readers see no difference.
// Outside a transaction the statement runs in a transaction of its own under
// wholeResultSettings(); inside the caller's transaction it runs as it is.
class PgRows
{
public:
    ~PgRows();
    Q_DISABLE_COPY(PgRows)

    // Runs a statement whose ":name" placeholders take the bound values. Throws DbException.
    static std::shared_ptr<PgRows> query(const QSqlDatabase &db, const QString &sql, const QVariantMap &values = {});

    // SET LOCAL statements for reading a whole result: compiling a plan costs more than it
    // saves on a register's rows, and a sort of a whole register fits in memory.
    static QStringList wholeResultSettings();

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_names.size()); }
    QString columnName(int column) const { return m_names.value(column); }
    QVariant value(int row, int column) const;
    // A text column's value without the blanks around it (char columns come padded), made
    // straight from the server's text; a null string for NULL. False for a column of another type.
    bool trimmedText(int row, int column, QString &text) const;
    // A value as the server wrote it (text format, char columns padded); null for NULL. Valid
    // while the rows live.
    bool isNull(int row, int column) const;
    QByteArrayView raw(int row, int column) const;

private:
    PgRows() = default;

    pg_result *m_result = nullptr;
    int m_rows = 0;
    QStringList m_names;
    std::vector<int> m_types;   // QMetaType of each column
};
