#include "BenchData.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "RecordsTestSupport.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfTP.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

// The residents lists and the archive lists on a generated municipality large enough that the
// server sorts every row for the orders no index gives (the list then holds the keys of its
// order): for every column the clerk can sort by, in both directions and with the current row
// kept a third down, the list shows the rows of its own select ordered by that column's sort
// fields and the keys, run as one plain statement (the lists' SQL as it stood before the keys
// were held), every column and in the same order; rows that tie in the whole order (a person
// listed twice among everybody) may come in either order. A find-as-you-type keystroke in that
// order stands on the first row that begins with the typed text.
class tst_ListOrders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameRowsInEveryOrder_data();
    void sameRowsInEveryOrder();

private:
    ListFormDialog *make(const QString &list) const;

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
};

namespace {

const QString kKod = QStringLiteral("599061");

// The generator adds the municipality and its cadastral area to the code lists.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599061')",
    "DELETE FROM katuz WHERE idku IN ('899061')",
};

struct Row
{
    QString order;   // the values of the order's fields
    QString cells;   // every column of the list
};

// Rows that tie in the whole order sorted among themselves by their cells.
QStringList canonical(QList<Row> rows)
{
    QStringList out;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        QStringList run;
        while (j < rows.size() && rows.at(j).order == rows.at(i).order)
            run << rows.at(j++).cells;
        run.sort();
        for (const QString &cells : std::as_const(run))
            out << rows.at(i).order + QStringLiteral(" | ") + cells;
        i = j;
    }
    return out;
}

QString shown(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

} // namespace

ListFormDialog *tst_ListOrders::make(const QString &list) const
{
    m_dm->btn_OK = list == QLatin1String("everybody");
    if (list == QLatin1String("VyradTP") || list == QLatin1String("VyradPP")) {
        auto *l = new TfOdklGridTPP;
        l->DruhPob = list.right(2);
        return l;
    }
    if (list == QLatin1String("VyradUM"))
        return new TfOdklGridUM;
    if (list == QLatin1String("VyradZP"))
        return new TfOdklGridZP;
    auto *l = new TfTP;
    l->DruhPob = list == QLatin1String("everybody") ? QString() : list;
    return l;
}

void tst_ListOrders::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, {}, m_form, m_dm));
    {
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("generate"), QStringLiteral("lindar14"),
                                                          RecordsTestSupport::schemaOf(kKod));
        try {
            BenchData::generate(admin, kKod, {20000});
        } catch (const DbException &e) {
            QFAIL(qPrintable(e.error().serverText));
        }
        // The generated archive has no stays abroad: the ended temporary stays stand in for them.
        QSqlQuery q(admin);
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO vyradzp (rc1, rc2, priezv, meno, titulpred, titulza, datnar, zp_pobytod, zp_datskonc, "
                     "zp_obec, zp_stat) SELECT rc1, rc2, priezv, meno, titulpred, titulza, datnar, pp_datprihl, "
                     "pp_datskonc, 'Wien', 'Rakúsko' FROM vyradpp")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("ANALYZE vyradzp")));
        // Foreigners registered at the office (no address) and foreigners in flats, which the
        // every-resident list shows as the permanent residents' (written as the generator writes,
        // past the rules that check a registration).
        QVERIFY(q.exec(QStringLiteral("SET session_replication_role = replica")));
        QVERIFY2(q.exec(QStringLiteral("UPDATE ctp SET tp_bez = (rc2::int % 3 = 0), "
                                       "cisbyt = CASE WHEN rc2::int % 3 = 1 THEN (rc2::int % 7)::text END")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.numRowsAffected() > 100);
        QVERIFY(q.exec(QStringLiteral("RESET session_replication_role")));
    }
    DbConnection::close(QStringLiteral("generate"));
    m_dm->DetailEdit = true;
    m_dm->BytAkoCislo = false;
}

void tst_ListOrders::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_ListOrders::sameRowsInEveryOrder_data()
{
    QTest::addColumn<QString>("list");
    for (const char *list : {"TP", "PP", "ZP", "everybody", "VyradTP", "VyradPP", "VyradUM", "VyradZP"})
        QTest::newRow(list) << QString::fromLatin1(list);
}

void tst_ListOrders::sameRowsInEveryOrder()
{
    QFETCH(QString, list);
    m_dm->Current_RC1.clear();
    m_dm->Current_RC2.clear();
    TfTP::setSortDirection(1);
    std::unique_ptr<ListFormDialog> form(make(list));
    form->show();
    QApplication::processEvents();
    GridModel *model = form->frSMDBGrid1->SMDBGridDataSource;
    GridQuery *query = form->frSMDBGrid1->SMDBGridAdsQuery;
    QVERIFY(model->recordCount() > 100);
    const QList<GridColumn> columns = query->columns();
    const QStringList keys = model->keyFields();
    bool held = false;
    int finds = 0;
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn &column = columns.at(c);
        if (!column.visible || !column.sortable)
            continue;
        for (int click = 0; click < 2; ++click) {
            form->frSMDBGrid1->SMDBGrid->setCurrentRow(model->recordCount() / 3);
            const QString kept = model->rowKey(model->recordCount() / 3);
            form->titleClick(c);
            held = held || model->holdsKeys();
            const bool asc = query->order() == Qt::AscendingOrder;
            const QString where = QStringLiteral("%1, \"%2\" %3").arg(list, column.caption(), asc ? "asc" : "desc");
            QCOMPARE(model->rowKey(form->frSMDBGrid1->currentRow()), kept);

            // The reference: the list's select ordered by the column's sort fields and the keys.
            QStringList fields = column.sortFields.isEmpty() ? QStringList{column.fieldName} : column.sortFields;
            for (const QString &k : keys)
                if (!fields.contains(k, Qt::CaseInsensitive))
                    fields << k;
            QStringList order;
            QList<int> orderColumns;
            for (const QString &f : std::as_const(fields)) {
                order << f + (asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
                orderColumns << query->columnIndex(f);
                QVERIFY2(orderColumns.last() >= 0, qPrintable(f));
            }
            QSqlQuery ref(m_dm->RAConnection());
            QVERIFY2(ref.exec(QStringLiteral("SELECT * FROM (%1) AS lst ORDER BY %2")
                                  .arg(query->select(), order.join(QStringLiteral(", ")))),
                     qPrintable(ref.lastError().text()));
            // Columns by position: a look-up by name builds the driver's record for every value.
            const QSqlRecord refRecord = ref.record();
            QList<int> refOrder, refCells;
            for (const QString &f : std::as_const(fields))
                refOrder << refRecord.indexOf(f);
            for (const GridColumn &col : columns)
                refCells << refRecord.indexOf(col.fieldName);
            QList<Row> expected, shownRows;
            while (ref.next()) {
                Row row;
                QStringList values;
                for (int i : std::as_const(refOrder))
                    values << shown(ref.value(i));
                row.order = values.join(QLatin1Char('|'));
                QStringList cells;
                for (int i : std::as_const(refCells))
                    cells << shown(ref.value(i));
                row.cells = cells.join(QLatin1Char('|'));
                expected << row;
            }
            QCOMPARE(model->recordCount(), int(expected.size()));
            for (int r = 0; r < model->recordCount(); ++r) {
                Row row;
                QStringList values;
                for (int i : std::as_const(orderColumns))
                    values << shown(model->value(r, i));
                row.order = values.join(QLatin1Char('|'));
                QStringList cells;
                for (int i = 0; i < columns.size(); ++i)
                    cells << shown(model->value(r, i));
                row.cells = cells.join(QLatin1Char('|'));
                shownRows << row;
            }
            const QStringList want = canonical(expected), have = canonical(shownRows);
            for (qsizetype r = 0; r < want.size(); ++r)
                if (have.at(r) != want.at(r))
                    QFAIL(qPrintable(QStringLiteral("%1, row %2: %3 instead of %4").arg(where).arg(r).arg(have.at(r), want.at(r))));

            // Find as you type: the first two characters of a row two thirds down.
            if (!column.findable || click == 1)
                continue;
            QString text;
            for (int r = model->recordCount() * 2 / 3; r < model->recordCount() && text.isEmpty(); ++r)
                text = model->text(r, c).trimmed().left(2);
            if (text.isEmpty())
                continue;
            form->frSMDBGrid1->SMDBGrid->setCurrentRow(model->recordCount() - 1);
            form->frButtons1->EditDadozFindRecord->setText(text);
            const int found = form->frSMDBGrid1->currentRow();
            if (!model->text(found, c).trimmed().startsWith(text, Qt::CaseInsensitive))
                continue;   // a value the server writes otherwise than the list shows (a date)
            ++finds;
            for (int r = 0; r < found; ++r)
                QVERIFY2(!model->text(r, c).trimmed().startsWith(text, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("%1: \"%2\" found at row %3, begins row %4").arg(where, text).arg(found).arg(r)));
        }
    }
    QVERIFY(finds > 3);
    // The residents lists are long enough for the orders the server sorts whole.
    if (!list.startsWith(QLatin1String("Vyrad")) && list != QLatin1String("ZP"))
        QVERIFY(held);
}

QTEST_MAIN(tst_ListOrders)
#include "tst_ListOrders.moc"
