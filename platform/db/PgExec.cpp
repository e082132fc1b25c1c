/*
 * Converts between Qt values and libpq's text protocol so the library can run and describe
 * statements on the raw PGconn of a Qt PostgreSQL connection. execBound() and describe() turn
 * named placeholders into positional ones and send each bound value as text with the type param()
 * chooses. recordOf(), metaTypeOf() and valueOf() read results back as the columns and QVariants
 * the Qt driver would give. succeeded() and errorOf() judge results and build the QSqlError.
 */
#include "PgExec.h"

#include "SnapshotCursor.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QTime>

#include <cstdlib>

#include <vector>

namespace {

// One bound value as libpq takes it.
struct Param
{
    Oid type = 0;
    QByteArray text;
    bool null = false;
};

Param param(const QVariant &v)
{
    Param p;
    // A null or invalid QVariant is sent as SQL NULL with type 0.
    if (v.isNull() || !v.isValid()) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // These OIDs are the ones metaTypeOf() maps back: 16 Bool, 23 and 20 integers, 1700
        // numeric, 17 bytea. Dates, times, strings and other types keep type 0, so the server
        // infers their type from context.
        p.type = 16;
        p.text = v.toBool() ? "t" : "f";
        break;
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
        p.type = 23;
        p.text = QByteArray::number(v.toInt());
        break;
    case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        p.type = 20;
        p.text = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float:
        p.type = 1700;
        // 17 significant digits keep a double exact, so 0.1 goes as 0.10000000000000001.
        p.text = QByteArray::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        p.text = v.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QTime:
        p.text = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
        break;
    case QMetaType::QDateTime:
        p.text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        break;
    case QMetaType::QByteArray:
        p.type = 17;
        // Hex bytea form: the bytes 0x01 0xAB become \x01ab.
        p.text = "\\x" + v.toByteArray().toHex();
        break;
    default:
        p.text = v.toString().toUtf8();
    }
    return p;
}

int digits(const char *s, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        // A non-digit gives -1: "0012" gives 12 and "1a" gives -1.
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

QDate dateOf(const char *s, int length)
{
    // The server writes dates as yyyy-mm-dd (the driver sets the ISO style); anything else
    // (far years, infinity) goes the driver's slow way.
    if (length == 10 && s[4] == '-' && s[7] == '-') {
        const int y = digits(s, 4), m = digits(s + 5, 2), d = digits(s + 8, 2);
        // Any digit check that fails falls through to the ISO parser below.
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(s, length), Qt::ISODate);
}

} // namespace

namespace PgExec {

PGconn *handle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The same type-name check as PgCopy's constructor, because the handle comes under either
    // typedef's name.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.constData());
}

PGresult *execBound(PGconn *conn, const QString &sql, const QVariantMap &values)
{
    QStringList names;
    // The value of names[i] is sent as libpq parameter i+1, so the order of names must match the
    // rewritten text.
    const QByteArray text = SnapshotCursor::positional(sql, values, &names).toUtf8();
    std::vector<Param> params;
    params.reserve(size_t(names.size()));
    for (const QString &name : std::as_const(names))
        params.push_back(param(values.value(name)));
    std::vector<Oid> types;
    std::vector<const char *> texts;
    // params is complete before texts takes pointers into it, and all three vectors live until
    // PQexecParams returns. No formats means every value goes as text, and result format 0 asks
    // for text back.
    for (const Param &p : params) {
        types.push_back(p.type);
        texts.push_back(p.null ? nullptr : p.text.constData());
    }
    return PQexecParams(conn, text.constData(), int(params.size()), types.data(), texts.data(), nullptr, nullptr, 0);
}

PGresult *describe(PGconn *conn, const QString &sql, const QVariantMap &values, QSqlRecord &record)
{
    QStringList names;
    const QByteArray text = SnapshotCursor::positional(sql, values, &names).toUtf8();
    std::vector<Oid> types;
    for (const QString &name : std::as_const(names))
        types.push_back(param(values.value(name)).type);
    // Each prepare on the session replaces the unnamed statement, so nothing needs deallocating.
    PGresult *prepared = PQprepare(conn, "", text.constData(), int(types.size()), types.data());
    // On failure the failed result is returned for the caller to report and clear, and record is
    // left untouched.
    if (!succeeded(prepared))
        return prepared;
    PQclear(prepared);
    PGresult *result = PQdescribePrepared(conn, "");
    if (!succeeded(result))
        return result;
    record = recordOf(result);
    return result;
}

QSqlRecord recordOf(const PGresult *result)
{
    QSqlRecord record;
    for (int c = 0; c < PQnfields(result); ++c) {
        QSqlField field(QString::fromUtf8(PQfname(result, c)), QMetaType(metaTypeOf(PQftype(result, c))));
        // The server's OID becomes the field's SQL type, so typeID() gives it: 1700 for a numeric
        // column whose QMetaType is Double.
        field.setSqlType(int(PQftype(result, c)));
        record.append(field);
    }
    return record;
}

QVariant valueOf(int type, const char *s, int length)
{
    switch (type) {
    case QMetaType::Bool:
        return QVariant(s[0] == 't');
    case QMetaType::Int:
        return QVariant(int(std::strtol(s, nullptr, 10)));
    case QMetaType::LongLong:   // the driver gives an unsigned value when there is no sign
        if (s[0] == '-')
            return QVariant(qlonglong(std::strtoll(s, nullptr, 10)));
        return QVariant(qulonglong(std::strtoull(s, nullptr, 10)));
    case QMetaType::Double:
        return QVariant(QByteArray::fromRawData(s, length).toDouble());
    case QMetaType::QDate:
        return QVariant(dateOf(s, length));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(s, length), Qt::ISODate));
    case QMetaType::QDateTime:
        return QVariant(QDateTime::fromString(QString::fromLatin1(s, length), Qt::ISODate));
    case QMetaType::QByteArray: {
        size_t size = 0;
        // PQunescapeBytea allocates the decoded bytes; they are copied into out before PQfreemem
        // releases them.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &size);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(s, length));
    }
}

int metaTypeOf(Oid type)
{
    switch (type) {
    case 16: return QMetaType::Bool;
    case 20: return QMetaType::LongLong;
    case 21: case 23: case 26: case 24: case 28: case 29: return QMetaType::Int;   // int2, int4, oid, regproc, xid, cid
    case 700: case 701: case 1700: return QMetaType::Double;                        // float4, float8, numeric
    case 1082: return QMetaType::QDate;
    case 1083: case 1266: return QMetaType::QTime;
    case 1114: case 1184: return QMetaType::QDateTime;
    case 17: return QMetaType::QByteArray;
    // Any type not listed, text or varchar for example, is read as a QString.
    default: return QMetaType::QString;
    }
}

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    return result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

QSqlError errorOf(PGconn *conn, const PGresult *result, const QString &driverText)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Only the primary message is taken, without libpq's detail lines; with no result the
    // connection's message is used.
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    const QString code = QString::fromLatin1(state ? state : "");
    const bool lost = PQstatus(conn) != CONNECTION_OK;
    // A ConnectionError only when the link is down and no SQLSTATE came; a server error that also
    // closed the connection keeps its code as a statement error.
    return QSqlError(driverText, message,
                     lost && code.isEmpty() ? QSqlError::ConnectionError : QSqlError::StatementError, code);
}

} // namespace PgExec
