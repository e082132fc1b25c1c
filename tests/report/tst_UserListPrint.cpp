#include <QTest>
class tst_UserListPrint : public QObject { Q_OBJECT };
QTEST_MAIN(tst_UserListPrint)
#include "tst_UserListPrint.moc"
