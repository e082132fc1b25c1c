/*
 * Checks the grid exporter's three formats against a small in-memory table. CSV output is compared
 * byte for byte with stored fixture files. XLS output is split back into its length-prefixed
 * records, and single cells are inspected by row and column. XML output is checked for its
 * windows-1250 bytes and run through xmllint. TableSource feeds every export, sample() gives the
 * common three-row table that each test adjusts, and records() with word() read the XLS bytes
 * back; two tests also need soffice and xmllint on the PATH.
 */
#include "Cp1250.h"
#include "GridExport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// A small table standing in for a grid: columns with kinds and visibility, rows of values.
class TableSource : public ExportSource
{
public:
    // Hidden columns stay in this list; the XLS test shows that a hidden column keeps its sheet
    // index, so the visible ones do not shift left.
    QList<Column> columns;
    // A row may be shorter than the column list: exportValue reads it with QList::value, so a
    // missing cell comes back as a null QVariant.
    QList<QVariantList> rows;
    qint64 generatedRows = -1;   // when set, rows are made up on the fly: row number in column 0

    QList<Column> exportColumns() const override { return columns; }
    // With generatedRows at 70000 the source reports 70000 rows without storing any, which lets
    // the row-limit test pass the XLS cap without building a large table.
    qint64 exportRowCount() const override { return generatedRows >= 0 ? generatedRows : rows.size(); }
    QVariant exportValue(qint64 row, int column) const override
    {
        if (generatedRows >= 0)
            return column == 0 ? QVariant(row) : QVariant(QStringLiteral("r%1").arg(row));
        return rows.at(row).value(column);
    }
    QString exportText(qint64 row, int column) const override
    {
        const QVariant v = exportValue(row, column);
        return v.isNull() ? QString() : v.toString();
    }
};

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TableSource sample()
{
    using K = ExportSource::FieldKind;
    TableSource s;
    s.columns = {{QStringLiteral("Id"), true, K::Integer},
                 {QStringLiteral("Nazov"), true, K::Text},
                 {QStringLiteral("Datum"), true, K::Text}};
    // Row 1 holds characters that need quoting or escaping in CSV and XML, plus Slovak letters for
    // windows-1250. Row 2 has a null name. Row 3 has a 300-character name, longer than one XLS
    // label holds, and a null date.
    s.rows = {{1, QStringLiteral("Ťažká <&> \"x\";y"), QStringLiteral("15.03.2024")},
              {2, QVariant(), QStringLiteral("01.01.2000")},
              {3, QString(300, QLatin1Char('x')), QVariant()}};
    return s;
}

struct Record { quint16 id; QByteArray body; };

// Reads each record as a 4-byte header (little-endian id, then little-endian body length) followed
// by the body. A header 02 00 09 00 gives id 2 with a 9-byte body and moves the next read 13 bytes
// on. The loop stops when fewer than four bytes remain, and mid() clips a body whose length runs
// past the end.
QList<Record> records(const QByteArray &xls)
{
    QList<Record> out;
    for (qsizetype i = 0; i + 4 <= xls.size();) {
        const quint16 id = qFromLittleEndian<quint16>(xls.constData() + i);
        const quint16 len = qFromLittleEndian<quint16>(xls.constData() + i + 2);
        out.append({id, xls.mid(i + 4, len)});
        i += 4 + len;
    }
    return out;
}

// Reads a little-endian 16-bit value at a byte offset; the cell tests use offset 0 as the sheet
// row and offset 2 as the column.
quint16 word(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
}

class tst_GridExport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void csvIsByteExact_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<QString>("fixture");
        // Each row pairs a separator and text qualifier with the fixture holding the expected
        // bytes; an empty qualifier writes fields unquoted.
        QTest::newRow("semicolon, quoted") << ";" << "\"" << "export_semicolon_quoted.csv";
        QTest::newRow("comma, no qualifier") << "," << "" << "export_comma_plain.csv";
    }
    void csvIsByteExact()
    {
        QFETCH(QString, separator);
        QFETCH(QString, qualifier);
        QFETCH(QString, fixture);
        // The output takes the fixture's file name inside the temporary directory, which all tests
        // share and which is removed together with the test object.
        const QString path = m_dir.filePath(fixture);
        const ExportResult r = GridExport::toCsv(sample(), path, separator, qualifier);
        QCOMPARE(r.rowsWritten, 3);
        QCOMPARE(readAll(path), readAll(QStringLiteral(TEST_DATA_DIR "/") + fixture));
    }

    void csvWithoutColumnsWritesNothing()
    {
        TableSource s = sample();
        for (auto &c : s.columns)
            c.visible = false;
        const QString path = m_dir.filePath(QStringLiteral("none.csv"));
        // With every column hidden the export reports nothingToWrite and does not create the file
        // at all.
        QVERIFY(GridExport::toCsv(s, path, QStringLiteral(";"), {}).nothingToWrite);
        QVERIFY(!QFile::exists(path));
    }

    void xlsRecordsAndCells()
    {
        using K = ExportSource::FieldKind;
        TableSource s = sample();
        // With column 1 hidden and two columns appended, the sheet's cells lie in columns 0, 2, 3
        // and 4; column 3 has kind Other and column 4 Integer.
        s.columns[1].visible = false;   // the hidden second column
        s.columns << ExportSource::Column{QStringLiteral("Plat"), true, K::Other}
                  << ExportSource::Column{QStringLiteral("Suma"), true, K::Integer};
        // The column 4 values choose the record type: 70000 is above 65535 and -5 is negative, so
        // both need a NUMBER, while 65535 still fits a 16-bit INTEGER.
        s.rows[0] << 12.5 << 70000;
        s.rows[1] << 3.0 << -5;
        s.rows[2] << 1.0 << 65535;
        // The header cell of column 2 must carry this field name rather than the title "Datum",
        // encoded in windows-1250 from byte 8 of its body.
        s.columns[2].fieldName = QStringLiteral("Ťažká");
        const QString path = m_dir.filePath(QStringLiteral("t.xls"));
        GridExport::toXls(s, path);
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.left(16).toHex(' '), QByteArray("09 08 06 00 00 00 10 00 00 00 42 00 02 00 e2 04"));

        const QList<Record> recs = records(bytes);
        // The third record must have id 0 and exactly this 8-byte body; the last has id 0x000A and
        // no body.
        QCOMPARE(recs.at(2).id, quint16(0x0000));
        QCOMPARE(recs.at(2).body.toHex(), QByteArray("0000ffff00006400"));
        QCOMPARE(recs.last().id, quint16(0x000A));
        QCOMPARE(recs.last().body.size(), 0);

        // Cells are keyed by (row, column) from the first two words of each cell record; sheet row
        // 0 is the header, so data row n sits at sheet row n + 1.
        QMap<QPair<int, int>, Record> cells;
        for (const Record &r : recs)
            if (r.id == 0x0002 || r.id == 0x0003 || r.id == 0x0004)
                cells.insert({word(r.body, 0), word(r.body, 2)}, r);
        // Header: columns 0, 2, 3, 4; nothing in the hidden column 1.
        QVERIFY(!cells.contains({0, 1}));
        QCOMPARE(cells.value({0, 2}).body.mid(8), Cp1250::encode(QStringLiteral("Ťažká")));
        QCOMPARE(cells.value({0, 0}).body.mid(4, 3), QByteArray(3, '\0'));
        // INTEGER for a value a 16-bit word holds; NUMBER for others; currency as an empty LABEL.
        QCOMPARE(cells.value({1, 0}).id, quint16(0x0002));
        // An INTEGER body is 9 bytes with the value as a 16-bit word at offset 7; a NUMBER body is
        // 15 bytes with a little-endian double at offset 7.
        QCOMPARE(cells.value({1, 0}).body.size(), 9);
        QCOMPARE(cells.value({3, 4}).id, quint16(0x0002));
        QCOMPARE(word(cells.value({3, 4}).body, 7), quint16(65535));
        // Sheet row 1 is data row 0 with 70000 and sheet row 2 is data row 1 with -5; both fall
        // outside the 16-bit range.
        for (const auto &[row, value] : {std::pair{1, 70000.0}, std::pair{2, -5.0}}) {
            const Record n = cells.value({row, 4});
            QCOMPARE(n.id, quint16(0x0003));
            QCOMPARE(n.body.size(), 15);
            QCOMPARE(qFromLittleEndian<double>(n.body.constData() + 7), value);
        }
        // The Other-kind value 12.5 in column 3 comes out as an 8-byte LABEL with no text, and the
        // hidden column 1 gets no cell at all.
        QCOMPARE(cells.value({1, 3}).id, quint16(0x0004));
        QCOMPARE(cells.value({1, 3}).body.size(), 8);
        QVERIFY(!cells.contains({1, 1}));
        // A NULL integer is an empty cell, not 0.
        TableSource nulls = sample();
        // Nulling the Id of the first data row must give an empty 8-byte LABEL at sheet row 1,
        // column 0, not an INTEGER holding 0.
        nulls.rows[0][0] = QVariant();
        GridExport::toXls(nulls, path);
        QMap<QPair<int, int>, Record> c2;
        for (const Record &r : records(readAll(path)))
            if (r.id == 0x0004 || r.id == 0x0002)
                c2.insert({word(r.body, 0), word(r.body, 2)}, r);
        QCOMPARE(c2.value({1, 0}).id, quint16(0x0004));
        QCOMPARE(c2.value({1, 0}).body.size(), 8);
    }

    void xlsCutsLongTextAndRows()
    {
        TableSource s = sample();
        const QString path = m_dir.filePath(QStringLiteral("long.xls"));
        GridExport::toXls(s, path);
        bool seen = false;
        for (const Record &r : records(readAll(path)))
            if (r.id == 0x0004 && word(r.body, 0) == 3 && word(r.body, 2) == 1) {
                // The 300-character name of the third data row (sheet row 3, column 1) is cut to
                // 255 characters: the length byte at offset 7 reads 255 and the body is 8 + 255
                // bytes.
                QCOMPARE(quint8(r.body.at(7)), quint8(255));
                QCOMPARE(r.body.size(), 8 + 255);
                seen = true;
            }
        QVERIFY(seen);

        TableSource big;
        big.columns = {{QStringLiteral("N"), true, ExportSource::FieldKind::Integer},
                       {QStringLiteral("T"), true, ExportSource::FieldKind::Text}};
        big.generatedRows = 70000;
        const ExportResult x = GridExport::toXls(big, path);
        // 70000 source rows exceed the XLS limit, so only 65535 are written and truncated()
        // reports the cut; with the header in row 0, the highest sheet row is 65535.
        QCOMPARE(x.rowsWritten, 65535);
        QVERIFY(x.truncated());
        int lastRow = 0;
        for (const Record &r : records(readAll(path)))
            if (r.id == 0x0004 || r.id == 0x0002 || r.id == 0x0003)
                lastRow = qMax<int>(lastRow, word(r.body, 0));
        QCOMPARE(lastRow, 65535);
        const QString csv = m_dir.filePath(QStringLiteral("big.csv"));
        // CSV has no such limit: all 70000 rows are written, and one header line plus 70000 data
        // lines give 70001 CRLF endings.
        QCOMPARE(GridExport::toCsv(big, csv, QStringLiteral(";"), {}).rowsWritten, 70000);
        QCOMPARE(readAll(csv).count("\r\n"), 70001);
    }

    void libreOfficeReadsTheXls()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QVERIFY2(!soffice.isEmpty(), "LibreOffice (soffice) is needed to read the XLS");
        TableSource s = sample();
        s.columns[1].visible = false;
        s.columns[2].fieldName = QStringLiteral("Dátum");
        s.rows[0][2] = QStringLiteral("Ľubovoľná žaba");
        const QString xls = m_dir.filePath(QStringLiteral("lo.xls"));
        GridExport::toXls(s, xls);
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        // A separate user profile inside the temporary directory keeps the headless conversion
        // away from any existing LibreOffice profile; the CSV lands in out/ under the source
        // file's base name.
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                          QStringLiteral("--outdir"), m_dir.filePath(QStringLiteral("out")), xls});
        QVERIFY(p.waitForFinished(180000));
        const QString text = QString::fromUtf8(readAll(m_dir.filePath(QStringLiteral("out/lo.csv"))));
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 4, qPrintable(text + QString::fromLocal8Bit(p.readAllStandardError())));
        // The hidden column survives as an empty field between two commas, and the header shows
        // the field name "Dátum" rather than the title "Datum".
        QCOMPARE(lines.at(0).trimmed(), QStringLiteral("Id,,Dátum"));
        QCOMPARE(lines.at(1).trimmed(), QStringLiteral("1,,Ľubovoľná žaba"));
    }

    void xmlIsValidWindows1250()
    {
        TableSource s = sample();
        // The name mixes a control character, the euro sign and a CJK character, three cases the
        // windows-1250 writer must handle differently.
        s.rows[1][1] = QString(QStringLiteral("a\x01") + QChar(0x20AC) + QChar(0x4E2D) + QStringLiteral("b"));
        const QString path = m_dir.filePath(QStringLiteral("t.xml"));
        GridExport::toXml(s, path);
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n"));
        QVERIFY(bytes.contains(Cp1250::encode(QStringLiteral("<Záznamy>\r\n<Záznam>\r\n<Id>1</Id>"))));
        QVERIFY(bytes.contains(Cp1250::encode(QStringLiteral("<Nazov>Ťažká &lt;&amp;&gt; \"x\";y</Nazov>"))));
        // The control character is dropped, and the euro sign becomes its single windows-1250
        // byte. The CJK character, which 1250 lacks, becomes a decimal character reference, since
        // 0x4E2D is 20013.
        QVERIFY(bytes.contains("<Nazov>a\x80&#20013;b</Nazov>"));   // euro in 1250; CJK as a reference
        QVERIFY(bytes.endsWith(Cp1250::encode(QStringLiteral("</Záznamy>\r\n"))));
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        QVERIFY(lint.waitForFinished());
        // Exit code 0 means xmllint parsed the file without errors.
        QCOMPARE(lint.exitCode(), 0);

        s.columns[1].fieldName = QStringLiteral("Počet záznamov");
        // A field name containing a space cannot be an element name, so the export throws
        // ExportError and leaves no file behind.
        QVERIFY_THROWS_EXCEPTION(ExportError, GridExport::toXml(s, m_dir.filePath(QStringLiteral("bad.xml"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("bad.xml"))));
    }

    void escapeOrder()
    {
        // Each ampersand in the input is escaped exactly once, including one that already begins
        // "&lt;". The entities produced for < and > are not escaped a second time.
        QCOMPARE(GridExport::EscapeXmlText(QStringLiteral("a<&>b&lt;")), QStringLiteral("a&lt;&amp;&gt;b&amp;lt;"));
    }
};

QTEST_GUILESS_MAIN(tst_GridExport)
#include "tst_GridExport.moc"
