/*
 * Starts the application once through AppSetup::start against a temporary installation root, and
 * then checks what that start left behind. It checks that every standard dialog button and message
 * box button carries its Slovak caption, and that texts of other translation contexts still
 * resolve. It also checks that the default folders exist next to one that already held a file, and
 * that the display name equals the application name. initTestCase must run first, because it sets
 * LINDAR_ROOT before start and the later slots only read the result.
 */
#include "AppSetup.h"
#include "Installation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The common start of every program: standard buttons speak Slovak, the installation's default
// folders exist, and no display name is set that Qt would append to every window title.
class tst_AppSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void messageBoxAndOtherTexts();
    void defaultFoldersAndNoDisplayName();

private:
    // Temporary folder used as the installation root; QTemporaryDir removes it, with the folders
    // start created in it, when the test object is destroyed.
    QTemporaryDir m_root;
};

void tst_AppSetup::initTestCase()
{
    // A new installation whose root holds one of the folders already, with a file in it.
    qputenv("LINDAR_ROOT", m_root.path().toUtf8());
    // LOGS is created in advance with a one-byte log file, so a later slot can prove that start
    // leaves an existing folder and its contents in place.
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("LOGS")));
    QFile kept(m_root.filePath(QStringLiteral("LOGS/Lindar.log")));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("x") == 1);
    kept.close();
    // Called only after LINDAR_ROOT points at the temporary folder, so the folders it makes land
    // where defaultFoldersAndNoDisplayName looks for them.
    AppSetup::start(*qApp);
}

void tst_AppSetup::standardButtons_data()
{
    // The button goes in as an int so the table needs no registered enum type; it is cast back to
    // StandardButton in standardButtons.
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
    // The expected caption also names the row, so a failing row reports its button; an ampersand
    // marks the mnemonic letter, as in &Áno.
    for (const auto &[button, caption] : cases)
        QTest::newRow(caption) << int(button) << QString::fromUtf8(caption);
}

void tst_AppSetup::standardButtons()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    // A box holding only this one button; its text comes from whatever translation start installed
    // for that button.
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
    // A text with no translation in its context comes back unchanged, so the installed translator
    // does not invent captions.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Not a caption"), QStringLiteral("Not a caption"));
}

void tst_AppSetup::defaultFoldersAndNoDisplayName()
{
    // Compared in this exact order, so reordering defaultFolders also fails here, before the
    // folder check below.
    QCOMPARE(Installation::defaultFolders(), QStringList({"Archiv", "Export", "LOGS", "SQL", "TEMP", "XML"}));
    for (const QString &folder : Installation::defaultFolders())
        QVERIFY2(QFileInfo(m_root.filePath(folder)).isDir(), qPrintable(folder));
    // The file written in initTestCase must survive start, so making the folders never clears one
    // that already existed.
    QVERIFY(QFile::exists(m_root.filePath(QStringLiteral("LOGS/Lindar.log"))));
    // Qt returns the application name when no display name is set, so equality here means start
    // set none.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QTEST_MAIN(tst_AppSetup)
#include "tst_AppSetup.moc"
