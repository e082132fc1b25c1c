#include <QTest>
class tst_TfDadozForm : public QObject { Q_OBJECT };
QTEST_MAIN(tst_TfDadozForm)
#include "tst_TfDadozForm.moc"
