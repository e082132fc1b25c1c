#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"
#include "Sestava.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every template shipped in DEFAULT/REPORT, printed as a new installation prints it: the report
// folder starts empty, the report object copies the template (with the pictures it names) on first
// use, and the template is laid out and written as PDF, once over a few rows holding every field
// it names and once over no rows (an empty register).
class tst_ShippedTemplates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rendersToPdf_data();
    void rendersToPdf();

private:
    QTemporaryDir m_root;
};

namespace {

const QString kShipped = QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT");

// A value of the kind a field of that name holds in the register's print rows.
QVariant sampleValue(const QString &field, int row)
{
    static const QRegularExpression date(QStringLiteral("^(Dat|D_)|Dat[A-Z]|Datum|_Od$|_Do$|PobytOd|PobytDo"));
    static const QRegularExpression number(QStringLiteral("^(Poc|Cis|YYYY|PorCis|Trest|Id)|Pocet|Vek$"));
    static const QRegularExpression flag(QStringLiteral("(Zahr|_Bez|^Prve|Svojpravny|^Volby|Nepl|^Obcan|Suhlas)$"));
    if (date.match(field).hasMatch())
        return QDate(2024, 3, 15).addDays(row);
    if (flag.match(field).hasMatch())
        return row % 2 == 1;
    if (number.match(field).hasMatch())
        return 10 + row;
    // Rows 0 and 1 share their texts (a group of two), row 2 starts another.
    return QStringLiteral("%1 %2").arg(field).arg(row < 2 ? 1 : 2);
}

} // namespace

void tst_ShippedTemplates::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    const QDir shipped(kShipped);
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("DEFAULT/REPORT/") + name)));
}

void tst_ShippedTemplates::rendersToPdf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("empty");
    const QStringList files = QDir(kShipped).entryList({QStringLiteral("*.pts")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() > 100);
    for (const QString &f : files) {
        QTest::addRow("%s, fixture", qPrintable(f)) << f << false;
        QTest::addRow("%s, empty register", qPrintable(f)) << f << true;
    }
}

void tst_ShippedTemplates::rendersToPdf()
{
    QFETCH(QString, file);
    QFETCH(bool, empty);
    // Each template from an empty report folder.
    QDir report(QDir(m_root.path()).filePath(QStringLiteral("REPORT")));
    QVERIFY(report.removeRecursively());

    QList<TemplateIssue> errors;
    const auto tpl = ReportTemplate::load(QDir(kShipped).filePath(file), &errors);
    QVERIFY2(tpl, qPrintable(file + QStringLiteral(": line %1: %2").arg(errors.value(0).line).arg(errors.value(0).message)));
    const QStringList fields = tpl->fieldNames();
    auto data = std::make_shared<RowSetData>(fields.isEmpty() ? QStringList{QStringLiteral("Riadok")} : fields);
    for (int row = 0; !empty && row < 3; ++row) {
        QVariantList values;
        for (const QString &f : fields)
            values << sampleValue(f, row);
        data->appendRow(values);
    }

    Sestava sestava;
    sestava.setRoot(m_root.path());
    sestava.ReportName = QStringLiteral("REPORT\\") + file;
    sestava.SetDataSource(data);
    for (int p = 1; p <= tpl->highestParameter(); ++p)
        sestava.Parametry << QStringLiteral("Parameter %1").arg(p);
    const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("out.pdf"));
    QFile::remove(pdf);
    try {
        ReportPainter::exportPdf(*sestava.prepareLayout(), pdf);
    } catch (const std::exception &e) {
        QFAIL(qPrintable(file + QStringLiteral(": ") + QString::fromUtf8(e.what())));
    }
    QVERIFY2(report.exists(file), qPrintable(file + QStringLiteral(" was not copied into REPORT")));
    QVERIFY2(PdfCheck::pageCount(pdf) >= 1, qPrintable(file + QStringLiteral(": no PDF page")));
    // Every picture the template names arrived with it; a printed background is in the PDF.
    for (const QString &picture : tpl->linkedFiles())
        QVERIFY2(report.exists(picture), qPrintable(file + QStringLiteral(": ") + picture + QStringLiteral(" missing")));
    if (!empty && !tpl->background.file.isEmpty() && tpl->background.print)
        QVERIFY2(PdfCheck::imageCount(pdf) >= 1, qPrintable(file + QStringLiteral(": background not printed")));
    // The rows print: a text value of the fixture's rows is on the pages.
    if (!empty && !fields.isEmpty()) {
        const QString text = PdfCheck::flat(pdf);
        bool texts = false, printed = false;   // counters and sums alone print numbers only
        for (const QString &f : fields) {
            const QVariant v = sampleValue(f, 0);
            texts = texts || v.typeId() == QMetaType::QString;
            printed = printed || (v.typeId() == QMetaType::QString && text.contains(v.toString()));
        }
        printed = printed || !texts;
        QVERIFY2(printed, qPrintable(file + QStringLiteral(": no value of the rows printed in ") + text.left(300)));
    }
}

QTEST_MAIN(tst_ShippedTemplates)
#include "tst_ShippedTemplates.moc"
