/*
 * Tests TfDadozForm, the window placed in front of a report preview. Each test's init writes a
 * one-row template obce.pts into the temporary root's REPORT folder, gives a fresh Sestava that
 * template and a one-row list, and installs a ModalRunner hook. The hook records the class of
 * every window run modally and rejects it at once, so no test waits on a window and m_opened shows
 * which windows opened, in order. cleanup removes the hook before deleting the Sestava. The tests
 * cover when the window is offered, the shared busy flag, and how a missing template, an empty
 * list or a too-deep expression ends.
 */
#include "ModalRunner.h"
#include "PdfCheck.h"
#include "ReportEditorDialog.h"
#include "ReportError.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "TestSupport.h"
#include "TfDadozForm.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class tst_TfDadozForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gating_data();
    void gating();
    void busyFlag();
    void errors();
    void deepExpressionRefused();

private:
    QTemporaryDir m_root;
    Sestava *m_sestava = nullptr;
    QStringList m_opened;   // class names of the windows opened modally
};

void tst_TfDadozForm::init()
{
    QDir().mkpath(m_root.filePath("REPORT"));
    PdfCheck::write(m_root.filePath("REPORT/obce.pts"), R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Obce a mestá SR">
  <section kind="detail" index="2" height="6"><field x="0" y="0" w="80" h="6" field="Nazov"/></section>
</report>)");
    auto data = std::make_shared<RowSetData>(QStringList{"Nazov"});
    data->appendRow({"Lúčky"});
    m_sestava = new Sestava(this);
    m_sestava->setRoot(m_root.path());
    m_sestava->ReportName = "REPORT\\obce.pts";
    m_sestava->SetDataSource(data);
    m_opened.clear();
    // Rejecting at once means a modally run TfDadozForm opens no preview behind it, so each entry
    // in m_opened is one window and nothing more.
    ModalRunner::setHook([this](QDialog *d) {
        m_opened << QString::fromLatin1(d->metaObject()->className());
        return int(QDialog::Rejected);
    });
}

void tst_TfDadozForm::cleanup()
{
    ModalRunner::setHook({});
    delete m_sestava;
}

void tst_TfDadozForm::gating_data()
{
    QTest::addColumn<bool>("predlohy");
    QTest::addColumn<bool>("power");
    QTest::addColumn<QString>("opened");
    QTest::newRow("switch and right: the dialog") << true << true << "TfDadozForm";
    QTest::newRow("right only: preview at once") << false << true << "ReportPreviewDialog";
    QTest::newRow("switch only: preview at once") << true << false << "ReportPreviewDialog";
    QTest::newRow("neither: preview at once") << false << false << "ReportPreviewDialog";
}

void tst_TfDadozForm::gating()
{
    QFETCH(bool, predlohy);
    QFETCH(bool, power);
    QFETCH(QString, opened);
    // With both flags set, run shows the form and stops there, because the hook rejects it. With
    // either flag clear, it goes straight to the preview.
    TfDadozForm::run(*m_sestava, {predlohy, power}, "Obce a mestá SR", nullptr);
    QCOMPARE(m_opened, QStringList{opened});

    // Shown anyway by a careless caller, the dialog keeps the template commands closed.
    TfDadozForm form(*m_sestava, {predlohy, power});
    form.show();
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\obce.pts"));
    QCOMPARE(form.btnSablona->isEnabled(), predlohy && power);
    // The form keeps a fixed size, whatever the flags are.
    QCOMPARE(form.size(), QSize(374, 72));
    m_opened.clear();
    // The template editor opens only when both flags are set; otherwise the menu command opens
    // nothing.
    form.mnuUpravaSablony->trigger();
    QCOMPARE(m_opened, predlohy && power ? QStringList{"ReportEditorDialog"} : QStringList{});
    QTest::mouseClick(form.btnPreview, Qt::LeftButton);
    // The preview button works whatever the flags are.
    QCOMPARE(m_opened.last(), QStringLiteral("ReportPreviewDialog"));
}

void tst_TfDadozForm::busyFlag()
{
    TfDadozForm form(*m_sestava, {true, true});
    form.setWindowTitle("Obce a mestá SR");
    form.show();
    // A second click while the preview is open does nothing, in this or another instance.
    TfDadozForm other(*m_sestava, {true, true});
    bool busyInside = false;
    // The hook runs while the preview is modal, so busyInside shows the flag as it is during the
    // preview. The nested clicks test re-entry from the same form and from another instance.
    ModalRunner::setHook([&](QDialog *d) -> int {
        m_opened << QString::fromLatin1(d->metaObject()->className());
        busyInside = TfDadozForm::busy();
        form.btnPreviewClick();
        other.btnPreviewClick();
        other.mnuOriginalClick();
        return int(QDialog::Rejected);
    });
    RecordingDialogs dialogs;
    QTest::mouseClick(form.btnPreview, Qt::LeftButton);
    // The nested clicks opened no second preview and asked no question.
    QCOMPARE(m_opened, QStringList{"ReportPreviewDialog"});
    QVERIFY(busyInside);
    QVERIFY(dialogs.questions.isEmpty());
    QVERIFY(!TfDadozForm::busy());
}

void tst_TfDadozForm::errors()
{
    RecordingDialogs dialogs;
    m_sestava->ReportName = "REPORT\\chyba.pts";
    // Called directly the error reaches the caller; inside the dialog it ends in an error box.
    QVERIFY_THROWS_EXCEPTION(ReportError, TfDadozForm::run(*m_sestava, {false, true}, "Obce", nullptr));
    QVERIFY(!TfDadozForm::busy());
    TfDadozForm form(*m_sestava, {true, true});
    form.show();
    QTest::mouseClick(form.btnPreview, Qt::LeftButton);
    // The button path catches the same error and shows it as one error box naming the template.
    QCOMPARE(dialogs.errors, QStringList{"Predloha zostavy REPORT\\chyba.pts neexistuje"});
    QVERIFY(!TfDadozForm::busy());
    // An empty list gives the information and no preview.
    m_sestava->ReportName = "REPORT\\obce.pts";
    // The list has its column but no rows.
    m_sestava->SetDataSource(std::make_shared<RowSetData>(QStringList{"Nazov"}));
    QTest::mouseClick(form.btnPreview, Qt::LeftButton);
    QCOMPARE(dialogs.infos, QStringList{"Zoznam je prázdny"});
    // Neither the missing template nor the empty list opened a window, since the form itself was
    // only shown, not run modally.
    QVERIFY(m_opened.isEmpty());
}

// A calculated field nested 200,000 deep: the print is refused with the template's line and the
// reason; the program goes on.
void tst_TfDadozForm::deepExpressionRefused()
{
    const QByteArray expr = QByteArray("(").repeated(200000) + "Pocet" + QByteArray(")").repeated(200000);
    PdfCheck::write(m_root.filePath("REPORT/hlboka.pts"), R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Hlboká">
  <section kind="detail" index="2" height="6">
    <calc x="0" y="0" w="80" h="6" expr=")" + expr + R"("/>
  </section>
</report>)");
    auto data = std::make_shared<RowSetData>(QStringList{"Pocet"});
    data->appendRow({3});
    m_sestava->SetDataSource(data);
    m_sestava->ReportName = "REPORT\\hlboka.pts";
    RecordingDialogs dialogs;
    TfDadozForm form(*m_sestava, {true, true});
    form.show();
    QTest::mouseClick(form.btnPreview, Qt::LeftButton);
    QCOMPARE(dialogs.errors, QStringList{"Predloha zostavy REPORT\\hlboka.pts je chybná:\r\nRiadok 4: Výraz je vnorený "
                                         "príliš hlboko (najviac 256 úrovní zátvoriek a znamienok)"});
    // The refusal comes before any preview opens, and the busy flag is cleared afterwards.
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!TfDadozForm::busy());
}

QTEST_MAIN(tst_TfDadozForm)
#include "tst_TfDadozForm.moc"
