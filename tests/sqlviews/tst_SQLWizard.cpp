/*
 * Drives the SQL wizard of the query window against a real municipality dictionary. ModalRunner's
 * hook runs the modal dialog through test code, so no one has to click. init gives each test a
 * fresh root, a dialog recorder and a window connected as Admin. cleanup destroys the window
 * before clearing the hook and the recorder. Each test passes runWizard a body that clicks through
 * the pages, checks currentIndex and the list contents, and then ends the wizard; the test
 * afterwards checks what the wizard put into the editor.
 */
#include "GridModel.h"
#include "ModalRunner.h"
#include "SchemaTestSupport.h"
#include "TfSQLWizard.h"
#include "TfSynEditSQL.h"
#include "TfrDualListBox.h"
#include "TfrSMDBGrid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <Qsci/qsciscintilla.h>

namespace {
// Code of the municipality that initTestCase creates once and each init connects to.
const QString kKod = QStringLiteral("946047");

// Moves each named item across a dual list, one item per click. With include false it takes items
// from the destination list back to the source. A missing name fails through QVERIFY2, which
// returns from move only, so the caller's later checks still run and fail on their own.
void move(TfrDualListBox *d, const QStringList &names, bool include = true)
{
    QListWidget *from = include ? d->ListBoxSrcList : d->ListBoxDstList;
    for (const QString &n : names) {
        // Clearing first makes sure each click moves only the item just selected.
        from->clearSelection();
        const QList<QListWidgetItem *> found = from->findItems(n, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(n));
        found.first()->setSelected(true);
        include ? d->IncludeBtnClick() : d->ExcludeBtnClick();
    }
}

// Texts of a list widget in display order, so whole lists can be compared.
QStringList items(const QListWidget *w)
{
    QStringList out;
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}
}

// The query wizard on a real dictionary: the table way with its two dual lists, the view way,
// "Na koniec" through the pages' checks, and cancelling.
class tst_SQLWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void tableQuery_data();
    void tableQuery();
    void toEndStopsAtEachCheck();
    void sortPageFollowsDisplayFields();
    void cancelLeavesEditor();
    void viewStatementRuns();

private:
    // Runs the wizard with the body driving it; the body's return is the modal result.
    void runWizard(const std::function<void(TfSQLWizard &)> &body);
    void toFieldsPage(TfSQLWizard &w, const QString &table);

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfSynEditSQL> m_w;
};

void tst_SQLWizard::initTestCase()
{
    SchemaTestSupport::createMunicipality(kKod);
}

void tst_SQLWizard::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    TestSupport::useFreshRoot(*m_root);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TfSynEditSQL>();
    m_w->show();
    m_w->connectTo(DictionaryLocator::municipalityPath(TestSupport::dataPath(), kKod), 0, QStringLiteral("Admin"), {});
}

void tst_SQLWizard::cleanup()
{
    m_w.reset();
    ModalRunner::setHook({});
    m_dialogs.reset();
}

void tst_SQLWizard::runWizard(const std::function<void(TfSQLWizard &)> &body)
{
    bool ran = false;
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfSQLWizard *>(d);
        if (!w)
            return int(QDialog::Rejected);
        ran = true;
        w->show();
        body(*w);
        return w->result();
    });
    m_w->actWizardExecute();
    // ran confirms the action really opened a wizard; without it, a wizard that never appeared
    // would skip every check in the body and the test would pass.
    QVERIFY(ran);
}

void tst_SQLWizard::toFieldsPage(TfSQLWizard &w, const QString &table)
{
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageTableName);
    // The table list must contain no dict_ table in any letter case, and must contain CastiObc.
    QVERIFY(!w.Tables.filter(QStringLiteral("dict_"), Qt::CaseInsensitive).size());
    QVERIFY(w.Tables.contains(QStringLiteral("CastiObc")));
    // The table is chosen by its visible text; a name that is not listed gives index -1, which
    // clears the selection.
    w.cbbTabulky->setCurrentIndex(w.cbbTabulky->findText(table));
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageFields);
}

void tst_SQLWizard::tableQuery_data()
{
    QTest::addColumn<QStringList>("sort");
    QTest::addColumn<QString>("text");
    // The expected text shows how the wizard writes SQL: alias t1, the fields in the order they
    // were moved, each clause ending in ' \r\n', and an ORDER BY line only when a sort field was
    // moved.
    QTest::newRow("sorted") << QStringList{QStringLiteral("Priezv")}
                            << "SELECT t1.Priezv, t1.Meno \r\nFROM Osoby t1 \r\nORDER BY t1.Priezv \r\n";
    QTest::newRow("unsorted") << QStringList{} << "SELECT t1.Priezv, t1.Meno \r\nFROM Osoby t1 \r\n";
}

void tst_SQLWizard::tableQuery()
{
    QFETCH(QStringList, sort);
    QFETCH(QString, text);
    runWizard([&](TfSQLWizard &w) {
        toFieldsPage(w, QStringLiteral("Osoby"));
        // Before any move, the source list begins with RC1 and RC2, in table order.
        QCOMPARE(items(w.frDualListBoxFields->ListBoxSrcList).mid(0, 2), (QStringList{QStringLiteral("RC1"), QStringLiteral("RC2")}));
        move(w.frDualListBoxFields, {QStringLiteral("Priezv"), QStringLiteral("Meno")});
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageSortField);
        move(w.frDualListBoxSort, sort);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageKoniec);
        // On the last page the Finish button takes the place of Next.
        QVERIFY(w.button(WizardBase::FinishButton)->isVisible());
        QVERIFY(!w.button(WizardBase::NextButton)->isVisible());
        w.button(WizardBase::FinishButton)->click();
    });
    // Finish writes the SQL into the editor and names the script after the table in the window
    // title; running it then opens a result.
    QCOMPARE(m_w->SynEdit1->text(), text);
    QCOMPARE(m_w->windowTitle(), QStringLiteral("tarvoSQL - [Osoby.sql]"));
    m_w->actRunExecute();
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
}

void tst_SQLWizard::toEndStopsAtEachCheck()
{
    // The end button jumps forward but stops on the first page whose check fails, with one warning
    // each time: first for no table, then for no display field. Once both are met it reaches the
    // last page, and no third warning is recorded.
    runWizard([&](TfSQLWizard &w) {
        w.button(WizardBase::NextButton)->click();
        QVERIFY(w.button(WizardBase::EndButton)->isVisible());
        QCOMPARE(w.button(WizardBase::EndButton)->text(), QStringLiteral("Na &koniec"));
        w.button(WizardBase::EndButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageTableName);
        QCOMPARE(m_dialogs->warnings.value(0), QStringLiteral("Vyberte tabuľku databázy zo zoznamu"));
        w.cbbTabulky->setCurrentIndex(w.cbbTabulky->findText(QStringLiteral("Ulice")));
        w.button(WizardBase::EndButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageFields);
        QCOMPARE(m_dialogs->warnings.value(1), QStringLiteral("Nie je vybratá žiadna položka pre zobrazenie"));
        // Moving every field to the display list satisfies the fields page.
        w.frDualListBoxFields->IncAllBtnClick();
        w.button(WizardBase::EndButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageKoniec);
        QCOMPARE(m_dialogs->warnings.size(), 2);
        w.reject();
    });
}

void tst_SQLWizard::sortPageFollowsDisplayFields()
{
    // The sort page's source list is built from the display fields. Removing Priezv from the
    // display list drops it from the sort page, and the earlier sort choice Meno goes back to the
    // source list, leaving the destination empty.
    runWizard([&](TfSQLWizard &w) {
        toFieldsPage(w, QStringLiteral("Osoby"));
        move(w.frDualListBoxFields, {QStringLiteral("Priezv"), QStringLiteral("Meno"), QStringLiteral("RC1")});
        w.button(WizardBase::NextButton)->click();
        move(w.frDualListBoxSort, {QStringLiteral("Meno")});
        w.button(WizardBase::BackButton)->click();
        move(w.frDualListBoxFields, {QStringLiteral("Priezv")}, false);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(items(w.frDualListBoxSort->ListBoxSrcList), (QStringList{QStringLiteral("Meno"), QStringLiteral("RC1")}));
        QVERIFY(items(w.frDualListBoxSort->ListBoxDstList).isEmpty());
        // Back to the tables page and on without changing the table keeps both lists.
        w.button(WizardBase::BackButton)->click();
        // Going back to the tables page and forward again without changing the table keeps the
        // display list as it was.
        w.button(WizardBase::BackButton)->click();
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(items(w.frDualListBoxFields->ListBoxDstList), (QStringList{QStringLiteral("Meno"), QStringLiteral("RC1")}));
        w.reject();
    });
}

void tst_SQLWizard::cancelLeavesEditor()
{
    m_w->SynEdit1->setText(QStringLiteral("SELECT 1"));
    // Cancelling leaves both the editor's text and the current file name as they were before the
    // wizard.
    runWizard([&](TfSQLWizard &w) {
        toFieldsPage(w, QStringLiteral("Osoby"));
        w.frDualListBoxFields->IncAllBtnClick();
        w.button(WizardBase::CancelButton)->click();
    });
    QCOMPARE(m_w->SynEdit1->text(), QStringLiteral("SELECT 1"));
    QCOMPARE(m_w->FCurFile, QStringLiteral("Nový skript.sql"));
}

void tst_SQLWizard::viewStatementRuns()
{
    runWizard([&](TfSQLWizard &w) {
        // The radio button switches to the views route, whose next page is the view grid.
        w.rbPohlad->setChecked(true);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageViews);
        GridModel *m = w.frSMDBGridViews->SMDBGridDataSource;
        // More than ten rows show the grid was filled from the dictionary.
        QVERIFY(m->rowCount() > 10);
        int row = -1;
        // If several rows match, the last one wins; any match is enough.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->text(r, 0) == QLatin1String("v_TlacZozn_TPP"))
                row = r;
        QVERIFY(row >= 0);
        w.frSMDBGridViews->SMDBGrid->setCurrentRow(row);
        QVERIFY(w.DBMemoSQL->toPlainText().contains(QLatin1String("FROM")));
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageKoniec);
        w.button(WizardBase::FinishButton)->click();
    });
    // Finishing names the script after the view and writes CRLF line ends into the editor.
    QCOMPARE(m_w->FCurFile, QStringLiteral("v_TlacZozn_TPP.sql"));
    QVERIFY(m_w->SynEdit1->text().contains(QLatin1String("\r\n")));
    m_w->actRunExecute();
    // The run must raise neither an error nor an info box, so the view's text passes the guard as
    // written.
    QVERIFY2(m_dialogs->errors.isEmpty() && m_dialogs->infos.isEmpty(),
             qPrintable(m_dialogs->errors.join('\n') + m_dialogs->infos.join('\n')));
    QVERIFY(m_w->AdsQuerySynEdit->isOpen());
}

QTEST_MAIN(tst_SQLWizard)
#include "tst_SQLWizard.moc"
