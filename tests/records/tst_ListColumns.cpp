/*
 * Opens each residents or archive list form, finds the grid frame inside it and checks that every
 * visible column whose field has a known widest format is at least as wide as that format drawn in
 * the grid's font plus the cell margins. makeList picks the form class from the row's list key and
 * hands back the grid frame through its reference argument. The data-driven test runs once per
 * list and also compares the number of checked columns with the expected count, so a formatted
 * column that is hidden or dropped fails as well. initTestCase sets up the records for kKod before
 * any row runs, and cleanupTestCase deletes the data module and main form and tears those records
 * down.
 */
#include "GridColumn.h"
#include "GridQuery.h"
#include "GridView.h"
#include "RecordsTestSupport.h"
#include "TfKtoToJe.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfTP.h"
#include "TfcTP.h"
#include "TfrSMDBGrid.h"

#include <QHash>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Every list of the residents and of the archive shows its dates, birth numbers and numbers whole:
// each such column is as wide as the widest value of its format in the grid's own font.
class tst_ListColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void widthsHoldTheirValues_data();
    void widthsHoldTheirValues();

private:
    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
};

namespace {

// The same code is passed to setUp and tearDown, so both act on one municipality's records.
const QString kKod = QStringLiteral("599024");

// The widest value of each format the lists show, by field ('0' for any digit).
const QHash<QString, QString> kFormats{
    {"RC", "000000/0000"},   {"Vek", "000"},           {"CisDomu", "00000"},     {"CisByt", "000"},
    {"DatPrihl", "00.00.0000"}, {"DatSkonc", "00.00.0000"}, {"PobytOd", "00.00.0000"}, {"PobytDo", "00.00.0000"},
    {"PP_Do", "00.00.0000"},
};

// The caller owns the returned form, and grid points into it, so grid is valid only while that
// form lives. "VyradUM" and "VyradZP" are tested before the generic "Vyrad" prefix, because
// otherwise they would get the TPP form. For example, "VyradPP" becomes a TfOdklGridTPP with
// DruhPob "PP" from mid(5).
std::unique_ptr<QWidget> makeList(const QString &list, TfrSMDBGrid *&grid)
{
    if (list == QLatin1String("search")) {
        auto *form = new TfKtoToJe;
        grid = form->frSMDBGrid1;
        return std::unique_ptr<QWidget>(form);
    }
    if (list == QLatin1String("cTP")) {
        auto *form = new TfcTP;
        grid = form->frSMDBGrid1;
        return std::unique_ptr<QWidget>(form);
    }
    if (list == QLatin1String("VyradUM")) {
        auto *form = new TfOdklGridUM;
        grid = form->frSMDBGrid1;
        return std::unique_ptr<QWidget>(form);
    }
    if (list == QLatin1String("VyradZP")) {
        auto *form = new TfOdklGridZP;
        grid = form->frSMDBGrid1;
        return std::unique_ptr<QWidget>(form);
    }
    if (list.startsWith(QLatin1String("Vyrad"))) {
        auto *form = new TfOdklGridTPP;
        form->DruhPob = list.mid(5);
        grid = form->frSMDBGrid1;
        return std::unique_ptr<QWidget>(form);
    }
    auto *form = new TfTP;
    // "everybody" gives an empty DruhPob, while any other key, such as "TP", is passed on
    // unchanged.
    form->DruhPob = list == QLatin1String("everybody") ? QString() : list;
    grid = form->frSMDBGrid1;
    return std::unique_ptr<QWidget>(form);
}

} // namespace

void tst_ListColumns::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, {}, {}, m_form, m_dm));
    m_dm->DetailId = kKod;
    m_dm->btn_OK = false;
}

void tst_ListColumns::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, {});
}

void tst_ListColumns::widthsHoldTheirValues_data()
{
    QTest::addColumn<QString>("list");
    // The count of visible columns whose field is in kFormats; for example, the ZP list shows
    // three of them.
    QTest::addColumn<int>("checked");   // columns of a format the list shows
    QTest::newRow("Trvalý pobyt") << "TP" << 4;
    QTest::newRow("Prechodný pobyt") << "PP" << 4;
    QTest::newRow("Pobyt v zahraničí") << "ZP" << 3;
    QTest::newRow("Všetci obyvatelia") << "everybody" << 4;
    QTest::newRow("Odhlásení z TP") << "VyradTP" << 6;
    QTest::newRow("Ukončené PP") << "VyradPP" << 6;
    QTest::newRow("Zomrelí") << "VyradUM" << 6;
    QTest::newRow("Ukončené pobyty v zahraničí") << "VyradZP" << 4;
    QTest::newRow("Cudzinci") << "cTP" << 4;
    QTest::newRow("Vyhľadávanie") << "search" << 4;
}

void tst_ListColumns::widthsHoldTheirValues()
{
    QFETCH(QString, list);
    QFETCH(int, checked);
    TfrSMDBGrid *frame = nullptr;
    const std::unique_ptr<QWidget> form = makeList(list, frame);
    form->show();
    // Runs pending events after show() so the grid's column widths are read after the form has
    // been laid out.
    QApplication::processEvents();
    GridView *grid = frame->SMDBGrid;
    const QFontMetrics metrics(grid->font());
    // Takes the digit with the widest advance in the grid font. On a tie the lower digit is kept,
    // so if all digits are equally wide it stays '0'.
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    // The text margins of a cell on both sides and the grid line.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    // Index c in the query's columns is also used as the grid's column index, so both must keep
    // the same order.
    const QList<GridColumn> &columns = frame->SMDBGridAdsQuery->columns();
    int seen = 0;
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns.at(c).visible || !kFormats.contains(columns.at(c).fieldName))
            continue;
        ++seen;
        QString widest = kFormats.value(columns.at(c).fieldName);
        // If '8' is the widest digit, "00.00.0000" becomes "88.88.8888".
        widest.replace(QLatin1Char('0'), digit);
        QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(widest) + margins,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 < %4")
                                .arg(columns.at(c).fieldName, columns.at(c).caption())
                                .arg(grid->columnWidth(c))
                                .arg(metrics.horizontalAdvance(widest) + margins)));
    }
    // A formatted column that becomes hidden or is removed lowers seen, so the row fails here even
    // though no width check failed.
    QCOMPARE(seen, checked);
}

QTEST_MAIN(tst_ListColumns)
#include "tst_ListColumns.moc"
