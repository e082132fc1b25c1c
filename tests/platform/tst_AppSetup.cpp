#include "AppSetup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Every program's standard buttons speak Slovak once the common start has run.
class tst_AppSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void messageBoxAndOtherTexts();
};

void tst_AppSetup::initTestCase()
{
    AppSetup::installSlovak(*qApp);
}

void tst_AppSetup::standardButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    const QList<QPair<QDialogButtonBox::StandardButton, const char *>> cases{
        {QDialogButtonBox::Yes, "&Áno"},          {QDialogButtonBox::No, "&Nie"},
        {QDialogButtonBox::Ok, "OK"},             {QDialogButtonBox::Cancel, "Zrušiť"},
        {QDialogButtonBox::Close, "Zavrieť"},     {QDialogButtonBox::Save, "Uložiť"},
        {QDialogButtonBox::SaveAll, "Uložiť všetko"}, {QDialogButtonBox::Open, "Otvoriť"},
        {QDialogButtonBox::YesToAll, "Áno pre &všetky"}, {QDialogButtonBox::NoToAll, "Nie pre v&šetky"},
        {QDialogButtonBox::Abort, "Prerušiť"},    {QDialogButtonBox::Retry, "Opakovať"},
        {QDialogButtonBox::Ignore, "Ignorovať"},  {QDialogButtonBox::Discard, "Zahodiť"},
        {QDialogButtonBox::Help, "Pomocník"},     {QDialogButtonBox::Apply, "Použiť"},
        {QDialogButtonBox::Reset, "Obnoviť"},     {QDialogButtonBox::RestoreDefaults, "Obnoviť predvolené"},
    };
    for (const auto &[button, caption] : cases)
        QTest::newRow(caption) << int(button) << QString::fromUtf8(caption);
}

void tst_AppSetup::standardButtons()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
    QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text(), caption);
}

void tst_AppSetup::messageBoxAndOtherTexts()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Lindar"), QStringLiteral("Spustiť údržbu databázy ?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Áno"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    // Texts of other contexts still come from Qt's own Slovak translation.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Názov súboru:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Not a caption"), QStringLiteral("Not a caption"));
}

QTEST_MAIN(tst_AppSetup)
#include "tst_AppSetup.moc"
