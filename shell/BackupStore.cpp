/*
 * Writes the municipality's tables to CSV files and reads them back, together with the JSON
 * manifest that records each file's table, columns, row count and SHA-256. copyOut reads every
 * table inside one read-only repeatable-read transaction and hashes each byte as it writes it,
 * returning the entries the manifest is built from. fromJson rejects a manifest whose format is
 * unknown or whose table entries are incomplete. readOcu parses only the archived office row, with
 * a small CSV reader, so that its version and municipality code can be checked before anything is
 * deleted. restore empties the tables and copies them back in restoreOrder() within one
 * transaction, and any throw rolls the whole transaction back.
 */
#include "BackupStore.h"

#include "DbError.h"
#include "DictionaryNames.h"
#include "PgCopy.h"
#include "PrivateFile.h"
#include "SqlQuote.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Every failed open, write, flush or read is thrown through this, carrying the file name and Qt's
// error text.
std::runtime_error fileError(const QFile &file)
{
    return std::runtime_error((file.fileName() + QStringLiteral(": ") + file.errorString()).toStdString());
}

// The same quoted list goes into COPY TO and COPY FROM, so the file's columns line up with the
// server's in both directions.
QString columnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << SqlQuote::identifier(c);
    return quoted.join(QStringLiteral(", "));
}

// One record of PostgreSQL's CSV: fields separated by ",", quoted with '"' (doubled inside); an
// unquoted empty field is NULL. Returns false at the end of the text.
bool nextRecord(const QByteArray &text, qsizetype &pos, QList<std::optional<QString>> &fields)
{
    fields.clear();
    // Returns false only when pos already sits at the end, so a final newline does not produce an
    // extra empty record.
    if (pos >= text.size())
        return false;
    QByteArray field;
    // quoted tracks being inside quotes. wasQuoted remembers that the field had quotes at all, so
    // that "" yields an empty string rather than NULL.
    bool quoted = false, wasQuoted = false;
    for (;;) {
        if (pos >= text.size()) {
            // Text that ends without a newline still ends the last record, unless a quote is left
            // open.
            if (quoted)
                throw std::runtime_error("unterminated quoted field");
            break;
        }
        const char c = text.at(pos++);
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one literal quote, and a single quote
                // closes the field: "a""b" gives a"b.
                if (pos < text.size() && text.at(pos) == '"') {
                    field += '"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            // Tracing a,,"" gives the fields "a", NULL and an empty string.
            fields << (field.isEmpty() && !wasQuoted ? std::nullopt : std::optional(QString::fromUtf8(field)));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    fields << (field.isEmpty() && !wasQuoted ? std::nullopt : std::optional(QString::fromUtf8(field)));
    return true;
}

} // namespace

QByteArray BackupManifest::toJson() const
{
    QJsonArray list;
    for (const BackupTable &t : tables)
        list.append(QJsonObject{{QStringLiteral("table"), t.table},
                                {QStringLiteral("entry"), t.entry},
                                {QStringLiteral("columns"), QJsonArray::fromStringList(t.columns)},
                                {QStringLiteral("rows"), t.rows},
                                {QStringLiteral("sha256"), QString::fromLatin1(t.sha256.toHex())}});
    const QJsonObject root{{QStringLiteral("format"), format},
                           {QStringLiteral("KodObce"), kodObce},
                           {QStringLiteral("dictionaryVersion"), dictionaryVersion},
                           {QStringLiteral("programVersion"), programVersion},
                           {QStringLiteral("created"), created.toString(Qt::ISODate)},
                           {QStringLiteral("tables"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A parse error or a root that is not an object throws with the parser's message. A missing format
// reads as -1 and so fails the kFormat check.
BackupManifest BackupManifest::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isObject())
        throw std::runtime_error("manifest: " + error.errorString().toStdString());
    const QJsonObject root = doc.object();
    BackupManifest m;
    m.format = root.value(QStringLiteral("format")).toInt(-1);
    if (m.format != kFormat)
        throw std::runtime_error("manifest: unknown format");
    m.kodObce = root.value(QStringLiteral("KodObce")).toString();
    m.dictionaryVersion = root.value(QStringLiteral("dictionaryVersion")).toString();
    m.programVersion = root.value(QStringLiteral("programVersion")).toString();
    m.created = QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    // A missing "tables" array gives an empty list, not an error; restore then stops at the first
    // table of restoreOrder() it cannot find.
    for (const QJsonValue &v : root.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject o = v.toObject();
        BackupTable t;
        t.table = o.value(QStringLiteral("table")).toString();
        t.entry = o.value(QStringLiteral("entry")).toString();
        for (const QJsonValue &c : o.value(QStringLiteral("columns")).toArray())
            t.columns << c.toString();
        // A missing or non-numeric count becomes -1 and the entry is rejected below.
        t.rows = qint64(o.value(QStringLiteral("rows")).toDouble(-1));
        t.sha256 = QByteArray::fromHex(o.value(QStringLiteral("sha256")).toString().toLatin1());
        if (t.table.isEmpty() || t.entry.isEmpty() || t.columns.isEmpty() || t.rows < 0 || t.sha256.size() != 32)
            throw std::runtime_error("manifest: incomplete table");
        m.tables << t;
    }
    return m;
}

// The match ignores case, so "ctp" finds "cTP". With duplicates the first entry wins. The pointer
// lives in tables and stays valid only while the manifest is unchanged.
const BackupTable *BackupManifest::find(const QString &table) const
{
    for (const BackupTable &t : tables)
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace BackupStore {

QString entryName(const QString &table, int major, int minor)
{
    // The major and minor numbers are run together: major 1 and minor 4 give "_14.csv".
    return QStringLiteral("%1_%2%3.csv").arg(DictionaryNames::tableName(table)).arg(major).arg(minor);
}

// restore needs every name here in the manifest, in this order; manifest tables not listed here
// are not restored.
const QStringList &restoreOrder()
{
    static const QStringList order{
        QStringLiteral("Osoby"),    QStringLiteral("OcU"),     QStringLiteral("CastiObc"), QStringLiteral("Ulice"),
        QStringLiteral("Adresy"),   QStringLiteral("TP"),      QStringLiteral("Budovy"),   QStringLiteral("PP"),
        QStringLiteral("ZP"),       QStringLiteral("cTP"),     QStringLiteral("PSD"),      QStringLiteral("Okrsky"),
        QStringLiteral("Okr_Def"),  QStringLiteral("VPreukaz"), QStringLiteral("VyradPP"), QStringLiteral("VyradTP"),
        QStringLiteral("VyradUM"),  QStringLiteral("VyradZP")};
    return order;
}

namespace {

// Column names come out in table order, taken from the current schema only. The query skips system
// columns (attnum ≤ 0), dropped columns and generated columns, whose values the server computes
// itself. relname is compared with lower($1), so the caller's casing does not matter.
const char kColumnsSql[] =
    "SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
    "WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = lower($1) "
    "AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' ORDER BY a.attnum";

// Takes the caller's PgCopy, so copyOut reads the columns inside its own snapshot transaction.
QStringList columnsOf(PgCopy &pg, const QString &table)
{
    QStringList columns;
    for (const QStringList &row : pg.rows(QString::fromLatin1(kColumnsSql), {table}))
        columns << row.value(0);
    return columns;
}

} // namespace

QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    PgCopy pg(db);
    return columnsOf(pg, table);
}

// Sums the total relation size of ordinary and partitioned tables, indexes included. coalesce
// gives 0 for a schema without tables, and a failed query throws DbException.
qint64 dictionarySize(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT coalesce(sum(pg_total_relation_size(c.oid)), 0) FROM pg_class c "
                               "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p')"))
        || !q.next())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.value(0).toLongLong();
}

QList<BackupTable> copyOut(const QSqlDatabase &db, const QStringList &tables, const QString &workFolder, int major,
                           int minor, const std::function<void(int)> &before,
                           const std::function<void(int, const QString &)> &after)
{
    PgCopy pg(db);
    QList<BackupTable> result;
    // One repeatable-read snapshot for all tables keeps rows that refer across tables consistent
    // with each other, even while other workstations write.
    pg.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    try {
        for (int i = 0; i < tables.size(); ++i) {
            if (before)
                before(i);
            BackupTable t;
            // The manifest keeps the register spelling, while COPY below addresses the table by
            // its lower-case server name.
            t.table = DictionaryNames::tableName(tables.at(i));
            t.entry = entryName(tables.at(i), major, minor);
            t.columns = columnsOf(pg, tables.at(i));
            const QString path = QDir(workFolder).filePath(t.entry);
            QFile file;
            if (!PrivateFile::open(file, path))
                throw fileError(file);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            // HEADER puts the column names on the first line, which restore's HEADER MATCH later
            // compares with the same list. The returned count is what the manifest records.
            t.rows = pg.copyOut(QStringLiteral("COPY %1 (%2) TO STDOUT (FORMAT csv, HEADER, ENCODING 'UTF8')")
                                    .arg(SqlQuote::identifier(tables.at(i).toLower()), columnList(t.columns)),
                                [&](const char *data, int size) {
                                    // The hash covers exactly the bytes written, header line
                                    // included, so the recorded sha256 describes the file as
                                    // stored. A short write throws out of the callback.
                                    hash.addData(QByteArrayView(data, size));
                                    if (file.write(data, size) != size)
                                        throw fileError(file);
                                });
            // Flushing before close makes a late write error surface as an exception.
            if (!file.flush())
                throw fileError(file);
            file.close();
            t.sha256 = hash.result();
            result << t;
            if (after)
                after(i, path);
        }
        // Commits only after every table is written. On a throw the transaction rolls back, but
        // the files already written stay in workFolder.
        pg.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        pg.rollbackQuietly();
        throw;
    }
    return result;
}

std::optional<ArchivedOcu> readOcu(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file);
    // The office table has one row; its first megabyte holds it.
    const QByteArray text = file.read(1 << 20);
    qsizetype pos = 0;
    QList<std::optional<QString>> header, row;
    // An empty file has no header and throws.
    if (!nextRecord(text, pos, header))
        throw std::runtime_error("no header");
    QStringList names;
    for (const auto &h : header)
        names << h.value_or(QString()).toLower();
    ArchivedOcu ocu;
    // No data row, or a blank line (one NULL field), gives hasRow false, with no error.
    if (!nextRecord(text, pos, row) || (row.size() == 1 && !row.first()))
        return ocu;
    if (row.size() != names.size())
        throw std::runtime_error("row does not match the header");
    ocu.hasRow = true;
    auto field = [&](const char *name) -> std::optional<QString> {
        const qsizetype i = names.indexOf(QLatin1String(name));
        if (i < 0)
            throw std::runtime_error(std::string("missing column ") + name);
        return row.at(i);
    };
    bool ok = false;
    // A version is set only when the field is non-NULL and parses as an integer: "1" gives 1,
    // while NULL or "x" leaves it unset.
    if (const auto v = field("version_major"); v && (v->toInt(&ok), ok))
        ocu.versionMajor = v->toInt();
    if (const auto v = field("version_minor"); v && (v->toInt(&ok), ok))
        ocu.versionMinor = v->toInt();
    ocu.kodObce = field("kodobce").value_or(QString()).trimmed();
    return ocu;
}

void restore(const QSqlDatabase &db, const BackupManifest &manifest, const QString &workFolder,
             const RestoreProgress &progress, int lockWaitMs)
{
    PgCopy pg(db);
    pg.exec(QStringLiteral("BEGIN"));
    try {
        // The local setting lasts only for this transaction. The server reads the value as
        // milliseconds, and qMax keeps 0 from turning into 0, which would mean waiting without
        // limit.
        pg.exec(QStringLiteral("SELECT set_config('lock_timeout', $1, true)"), {QString::number(qMax(1, lockWaitMs))});
        pg.exec(QStringLiteral("SELECT sp_DisableTriggers()"));
        if (progress.emptying)
            progress.emptying();
        const QList<QStringList> ok = pg.rows(QStringLiteral("SELECT OK FROM EmptyTables()"));
        // The server sends a true value as the text "t". No row, or any other answer, counts as a
        // failure; the emptied callback still hears the result before the throw.
        const bool emptied = !ok.isEmpty() && ok.first().value(0) == QLatin1String("t");
        if (progress.emptied)
            progress.emptied(emptied);
        if (!emptied)
            throw std::runtime_error("Pôvodné údaje sa nepodarilo vymazať");
        // The references are checked once over all rows at the end, not row by row.
        pg.exec(QStringLiteral("SELECT sp_RestoreBegin()"));

        const QStringList &order = restoreOrder();
        for (int i = 0; i < order.size(); ++i) {
            const BackupTable *t = manifest.find(order.at(i));
            if (!t)
                throw std::runtime_error(QStringLiteral("V zálohe chýba tabuľka %1").arg(order.at(i)).toStdString());
            if (progress.tableStarted)
                progress.tableStarted(i, order.at(i));
            QFile file(QDir(workFolder).filePath(t->entry));
            if (!file.open(QIODevice::ReadOnly))
                throw fileError(file);
            // The floor of 1 keeps an empty file from dividing by zero: 3000 of 12000 bytes read
            // reports 0.25.
            const qint64 total = qMax<qint64>(1, file.size());
            qint64 done = 0;
            // HEADER MATCH makes the server compare the file's header line with the column list,
            // so a file whose columns differ from the manifest fails here.
            const qint64 rows =
                pg.copyIn(QStringLiteral("COPY %1 (%2) FROM STDIN (FORMAT csv, HEADER MATCH, ENCODING 'UTF8')")
                              .arg(SqlQuote::identifier(order.at(i).toLower()), columnList(t->columns)),
                          [&](char *buffer, qint64 capacity) {
                              const qint64 n = file.read(buffer, capacity);
                              if (n < 0)
                                  throw fileError(file);
                              done += n;
                              if (progress.tableBytes && n > 0)
                                  progress.tableBytes(i, double(done) / total);
                              return n;
                          });
            // A count unlike the manifest's aborts the whole restore, including the tables already
            // copied.
            if (rows != t->rows)
                throw std::runtime_error(QStringLiteral("Počet záznamov %1 (%2) nesúhlasí so zálohou (%3)")
                                             .arg(t->entry)
                                             .arg(rows)
                                             .arg(t->rows)
                                             .toStdString());
            if (progress.tableDone)
                progress.tableDone(i, rows);
        }
        if (progress.checking)
            progress.checking();
        pg.exec(QStringLiteral("SELECT sp_RestoreEnd()"));
        if (progress.checked)
            progress.checked();
        // This runs after the reference check, so it sees only restored rows that passed the
        // check.
        pg.exec(QStringLiteral("SELECT sp_SetIdCisDomu()"));
        pg.exec(QStringLiteral("SELECT sp_EnableTriggers()"));
        pg.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // Rolling back also brings back the rows EmptyTables deleted, so a failed restore leaves
        // the register as it was.
        pg.rollbackQuietly();
        throw;
    }
}

}
