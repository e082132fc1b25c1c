#include <QTest>
class tst_ReportDialogs : public QObject { Q_OBJECT };
QTEST_MAIN(tst_ReportDialogs)
#include "tst_ReportDialogs.moc"
