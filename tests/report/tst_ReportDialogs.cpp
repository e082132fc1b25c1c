/*
 * Drives the report preview and template editor dialogs through their widgets. The preview test
 * lays out 5000 one-line rows on A6 pages and checks that the first page is shown before layout
 * finishes. It then waits for the final page count and exports a PDF whose last page PdfCheck
 * reads back. The editor test loads a template file, validates edited source and checks that
 * source with errors is never written while warnings still allow saving. RecordingDialogs captures
 * the message boxes and answers questions in place of a user.
 */
#include "PdfCheck.h"
#include "ReportEditorDialog.h"
#include "ReportPreviewDialog.h"
#include "ReportView.h"
#include "TestSupport.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class tst_ReportDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewPagesAndPdf();
    void editorValidatesByLineAndSavesOnlyValid();
};

static const QByteArray kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Zoznam">
  <page size="A6" left="5" top="5" right="5" bottom="5"/>
  <section kind="detail" index="2" height="10"><field x="0" y="0" w="80" h="8" field="Meno"/></section>
  <section kind="page-footer" index="3" height="6"><text x="0" y="0" w="80" h="6">{P:1} {PAGE}/{PAGES}</text></section>
</report>)";

// Builds a single-column row set whose rows read Meno0, Meno1 and so on, so the text on any PDF
// page shows which rows landed there.
static std::shared_ptr<ReportData> names(int rows)
{
    auto data = std::make_shared<RowSetData>(QStringList{"Meno"});
    for (int i = 0; i < rows; ++i)
        data->appendRow({QStringLiteral("Meno%1").arg(i)});
    return data;
}

void tst_ReportDialogs::previewPagesAndPdf()
{
    QTemporaryDir dir;
    ReportInput input;
    input.tpl = ReportTemplate::parse(kTemplate, nullptr);
    input.data = names(5000);
    input.params = {"Lúčky"};
    ReportPreviewDialog preview(std::make_shared<ReportLayout>(input));
    preview.show();
    // The first page is there before the whole report is laid out.
    QVERIFY(preview.pageCount() >= 1);
    // 5000 / 13 is 384 in integer division, so this shows that the page count has not yet reached
    // its final value.
    QVERIFY(preview.pageCount() < 5000 / 13);
    // A6 is 148 mm tall. Taking off 10 mm of margins and the 6 mm footer leaves 132 mm, room for
    // 13 rows of 10 mm, so 5000 rows need ceil(5000 / 13) = 385 pages. QTRY_VERIFY polls until
    // layout reaches that count.
    QTRY_VERIFY(preview.spinPage->maximum() == 385);
    // goToPage takes a zero-based index while the spin box shows one-based numbers, so index 384
    // shows as 385; setValue(2) below maps back to page 1.
    preview.goToPage(384);
    QCOMPARE(preview.spinPage->value(), 385);
    preview.spinPage->setValue(2);
    QCOMPARE(preview.view()->page(), 1);
    QVERIFY(!preview.view()->renderPage(40).isNull());

    const QString pdf = dir.filePath("z.pdf");
    preview.savePdf(pdf);
    QCOMPARE(PdfCheck::pageCount(pdf), 385);
    // The last page holds the rows left after 384 full pages: 384 × 13 = 4992, so Meno4992 to
    // Meno4999, followed by the footer with {P:1} and the page numbers.
    QCOMPARE(PdfCheck::flat(pdf, 385), QStringLiteral("Meno4992 Meno4993 Meno4994 Meno4995 Meno4996 Meno4997 Meno4998 "
                                                     "Meno4999 Lúčky 385/385"));
}

void tst_ReportDialogs::editorValidatesByLineAndSavesOnlyValid()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zoznam.pts");
    PdfCheck::write(path, kTemplate);
    ReportInput context;
    context.data = names(3);
    context.params = {"Lúčky"};
    RecordingDialogs dialogs;
    ReportEditorDialog editor(path, context);
    QCOMPARE(editor.listErrors->count(), 0);
    // Parameters are listed one-based, so params[0] appears as {P:1}.
    QCOMPARE(editor.listParams->item(0)->text(), QStringLiteral("{P:1} = Lúčky"));
    QCOMPARE(editor.listFields->item(0)->text(), QStringLiteral("{F:Meno}"));

    // A fault on line 4 is named by its line; the file is not touched.
    QString source = QString::fromUtf8(kTemplate);
    editor.editSource->setPlainText(QString(source).replace("height=\"10\"", "height=\"x\""));
    QVERIFY(!editor.validate());
    QCOMPARE(editor.listErrors->item(0)->text(), QStringLiteral("Riadok 4: Atribút height nie je číslo: \"x\""));
    QVERIFY(!editor.save());
    // The refused save is reported through exactly one error box.
    QCOMPARE(dialogs.errors.size(), 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), kTemplate);
    f.close();

    // Unknown fields and parameters are only warned about; the preview follows the source.
    editor.editSource->setPlainText(QString(source).replace("{P:1}", "{P:2} {F:Priezv}"));
    QVERIFY(editor.validate());
    // Two warnings: parameter 2 lies beyond the single supplied parameter, and Priezv is not a
    // column of the data.
    QCOMPARE(editor.listErrors->count(), 2);
    QVERIFY(editor.save());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("{P:2} {F:Priezv}"));
    QVERIFY(!editor.isModified());

    // Closing with changes asks first; Cancel keeps the editor open.
    editor.editSource->appendPlainText("<!-- poznámka -->");
    dialogs.answer = QMessageBox::Cancel;
    editor.show();
    editor.btnClose->click();
    QCOMPARE(dialogs.questions, QStringList{"Uložiť prevedené zmeny ?"});
    QVERIFY(editor.isVisible());
    // Answering No lets the close go through.
    dialogs.answer = QMessageBox::No;
    editor.btnClose->click();
    QVERIFY(!editor.isVisible());
}

QTEST_MAIN(tst_ReportDialogs)
#include "tst_ReportDialogs.moc"
