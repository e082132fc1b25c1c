/*
 * Drives the database connection wizard page by page under Qt Test and checks what it writes to
 * the installation's settings file and to the secrets file. init gives each test a new temporary
 * root and a RecordingDialogs object that records error and question texts and hands back a
 * scripted answer to questions. The helpers write or read the settings file and step a new wizard
 * from its start page to the server page. Most tests end by reading files back, not by trusting
 * widget state.
 */
#include "IniFile.h"
#include "Installation.h"
#include "Secrets.h"
#include "TestSupport.h"
#include "TfDBWizard.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QLabel>
#include <QTest>

#include <sys/stat.h>

// The connection wizard driven through its pages; trials against the run's cluster.
class tst_Kelmor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    // Qt Test runs this before startOptions and calls startOptions once per row, so each row gets
    // its own fresh root and wizard.
    void startOptions_data();
    void startOptions();
    void localFinishSetsUpOwnDataFolder();
    void folderPicker();
    void serverPageChecks();
    void serverPageLocalType();
    void remoteServerNotFound();
    void cancelWritesNothing();
    void remotePasswords();

private:
    void writeIni(const QString &text);
    IniFile ini();
    // Builds the Data folder path inside the temporary root with a trailing slash, e.g. root
    // /tmp/r gives /tmp/r/Data/; tests compare field text and the saved DataPath against this
    // exact form.
    QString ownData() const { return QDir(m_root->path()).filePath(QStringLiteral("Data")) + QLatin1Char('/'); }
    void toServerPage(TfDBWizard &w);

    // Replaced in every init; the old QTemporaryDir is destroyed then, which removes its directory
    // and any settings written in it.
    std::unique_ptr<QTemporaryDir> m_root;
    // Reset in cleanup so recorded messages and a scripted answer never carry over into the next
    // test.
    std::unique_ptr<RecordingDialogs> m_dialogs;
};

void tst_Kelmor::init()
{
    // A new directory per test, handed to TestSupport before any wizard is built; serverPageChecks
    // and the "no settings" row expect to start without a settings file.
    m_root = std::make_unique<QTemporaryDir>();
    TestSupport::useFreshRoot(*m_root);
    m_dialogs = std::make_unique<RecordingDialogs>();
}

void tst_Kelmor::cleanup()
{
    m_dialogs.reset();
}

void tst_Kelmor::writeIni(const QString &text)
{
    QFile f(Installation::lindarIni());
    // Truncate matters when a test writes twice or over an existing file: no trailing bytes from
    // older text survive.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

IniFile tst_Kelmor::ini()
{
    // Loads anew on each call, so the result shows the file as it is at that moment, after the
    // wizard's Finish.
    IniFile i(Installation::lindarIni());
    i.load();
    return i;
}

// Shows the wizard itself, leaves the start page, picks rbPrevDB and checks that this choice
// offers Next rather than Finish. It then moves on and checks that the server page is reached with
// Finish relabelled.
void tst_Kelmor::toServerPage(TfDBWizard &w)
{
    w.show();
    w.button(WizardBase::NextButton)->click();
    w.rbPrevDB->setChecked(true);
    QVERIFY(w.button(WizardBase::NextButton)->isVisible());
    QVERIFY(!w.button(WizardBase::FinishButton)->isVisible());
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageServer);
    QCOMPARE(w.button(WizardBase::FinishButton)->text(), QStringLiteral("&Uložiť"));
}

void tst_Kelmor::startOptions_data()
{
    // One row holds the settings text (empty means no file), whether rbNewDB should start checked,
    // the expected connection type index, and the expected path field text.
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("field");   // "<own>" for the installation's Data folder
    QTest::newRow("no settings") << QString() << true << 0 << "<own>";
    QTest::newRow("type 1, own folder") << "[Params]\nDataPath=<own>\nConnType=1\nServerHost=db.obec.sk\n" << false << 1
                                        << "<own>";
    // An unknown ConnType such as 99 is expected to fall back to index 0, so the own folder counts
    // as local.
    QTest::newRow("own folder, type not set") << "[Params]\nDataPath=<own>\nConnType=99\n" << true << 0 << "<own>";
    // Without its final slash the own folder still counts as local, and the field shows the path
    // exactly as stored.
    QTest::newRow("own folder without final separator") << "[Params]\nDataPath=<own-bare>\nConnType=0\n" << true << 0
                                                        << "<own-bare>";
    QTest::newRow("other folder") << "[Params]\nDataPath=/srv/lindar/\nConnType=0\n" << false << 0 << "/srv/lindar/";
}

void tst_Kelmor::startOptions()
{
    QFETCH(QString, ini);
    QFETCH(bool, local);
    QFETCH(int, typeIndex);
    QFETCH(QString, field);
    QString own = ownData();
    QString bare = own;
    bare.chop(1);
    // Turns the placeholders into real paths, e.g. root /tmp/r gives "<own>" as /tmp/r/Data/ and
    // "<own-bare>" as /tmp/r/Data.
    auto fill = [&](QString s) { return s.replace(QStringLiteral("<own-bare>"), bare).replace(QStringLiteral("<own>"), own); };
    if (!ini.isEmpty())
        writeIni(fill(ini));
    TfDBWizard w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Pripojenie k databáze Tarvo - Lindar"));
    QCOMPARE(w.EditDadozDataPath->text(), fill(field));
    QCOMPARE(w.rbNewDB->isChecked(), local);
    QCOMPARE(w.connTypeIndex(), typeIndex);
    // The host field is expected to be editable only when the type index is 1.
    QCOMPARE(w.EditServerHost->isEnabled(), typeIndex == 1);
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageDBPath);
    // On the path page a local choice ends the wizard with Finish, any other choice goes on with
    // Next.
    QCOMPARE(w.button(WizardBase::FinishButton)->isVisible(), local);
    QCOMPARE(w.button(WizardBase::NextButton)->isVisible(), !local);
    // MemoLocal keeps the application's default base colour only in the local case.
    QCOMPARE(w.MemoLocal->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base), local);
}

void tst_Kelmor::localFinishSetsUpOwnDataFolder()
{
    // The installation's Data folder is the run's cluster, so the trial finds a running server.
    QVERIFY(QFile::link(TestSupport::dataPath(), QDir(m_root->path()).filePath(QStringLiteral("Data"))));
    // ConnType 7 and LastUser check that Finish rewrites the type to 0 but keeps keys the wizard
    // does not own.
    writeIni(QStringLiteral("[Params]\nConnType=7\nLastUser=Admin\n"));
    TfDBWizard w;
    w.show();
    w.button(WizardBase::NextButton)->click();
    w.button(WizardBase::FinishButton)->click();
    // With a server reachable through the linked folder, finishing is expected to ask nothing.
    QVERIFY(m_dialogs->questions.isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const IniFile i = ini();
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("DataPath")), ownData());
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("ConnType")), QStringLiteral("0"));
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("LastUser")), QStringLiteral("Admin"));
    // A local setup saves no ServerHost key at all.
    QVERIFY(!i.contains(QStringLiteral("Params"), QStringLiteral("ServerHost")));
}

void tst_Kelmor::folderPicker()
{
    TfDBWizard w;
    toServerPage(w);
    QString title, start;
    // Replaces the folder dialog so the test can see the title and start folder it gets and pick a
    // path without user input.
    w.browseForFolder = [&](const QString &t, const QString &s) {
        title = t;
        start = s;
        return QStringLiteral("/srv/obec");
    };
    w.btnDataPath->click();
    QCOMPARE(title, QStringLiteral("Nastavte hlavný priečinok pre databázu"));
    // Without a settings file the dialog opens at the installation's own Data folder.
    QCOMPARE(start, ownData());
    // The picked path "/srv/obec" comes back with a separator added, as "/srv/obec/".
    QCOMPARE(w.EditDadozDataPath->text(), QStringLiteral("/srv/obec/"));
    // An empty return stands for a cancelled dialog and must leave the field as it was.
    w.browseForFolder = [](const QString &, const QString &) { return QString(); };
    w.btnDataPath->click();
    QCOMPARE(w.EditDadozDataPath->text(), QStringLiteral("/srv/obec/"));
}

void tst_Kelmor::serverPageChecks()
{
    TfDBWizard w;
    toServerPage(w);
    // A path of only spaces counts as missing and blocks Finish with one error.
    w.EditDadozDataPath->setText(QStringLiteral("  "));
    w.button(WizardBase::FinishButton)->click();
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Nastavte cestu k databáze !")});
    w.EditDadozDataPath->setText(QStringLiteral("/srv/obec/"));
    w.rbConnServer->setChecked(true);
    w.EditServerHost->clear();
    // With a server connection and no host, Next is refused: the wizard stays on the server page
    // and writes no file.
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Nastavte adresu databázového servera !"));
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageServer);
    QVERIFY(w.isVisible());
    QVERIFY(!QFile::exists(Installation::lindarIni()));
}

void tst_Kelmor::serverPageLocalType()
{
    // A local type pointing at the run's data folder lets Finish on the server page save without
    // any question.
    writeIni(QStringLiteral("[Params]\nDataPath=%1/\nConnType=0\n").arg(TestSupport::dataPath()));
    TfDBWizard w;
    toServerPage(w);
    QCOMPARE(w.EditDadozDataPath->text(), TestSupport::dataPath() + QLatin1Char('/'));
    w.button(WizardBase::FinishButton)->click();
    QVERIFY(m_dialogs->questions.isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(ini().value(QStringLiteral("Params"), QStringLiteral("DataPath")), TestSupport::dataPath() + QLatin1Char('/'));
}

void tst_Kelmor::remoteServerNotFound()
{
    TfDBWizard w;
    toServerPage(w);
    w.rbConnServer->setChecked(true);
    w.EditServerHost->setText(QStringLiteral("127.0.0.1"));
    // Port 1 makes the server check fail, which triggers the save question further on.
    w.SpinServerPort->setValue(1);   // nothing listens there
    w.ComboServerSslMode->setCurrentIndex(w.ComboServerSslMode->findData(QStringLiteral("verify-full")));
    const QString question = QStringLiteral("Na zvolenej adrese databázový server nenájdený !\nUložiť nastavenia ?");

    // A remote server goes on to the installation's passwords; nothing is tried before.
    QVERIFY(w.button(WizardBase::NextButton)->isVisible());
    QVERIFY(!w.button(WizardBase::FinishButton)->isVisible());
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageHesla);
    QVERIFY(m_dialogs->questions.isEmpty());

    // Answering No keeps the wizard open and writes nothing, so the same Finish can be tried
    // again.
    m_dialogs->answer = QMessageBox::No;
    w.button(WizardBase::FinishButton)->click();
    QCOMPARE(m_dialogs->questions, QStringList{question});
    QVERIFY(w.isVisible());
    QVERIFY(!QFile::exists(Installation::lindarIni()));

    m_dialogs->answer = QMessageBox::Yes;
    w.button(WizardBase::FinishButton)->click();
    QVERIFY(!w.isVisible());
    const IniFile i = ini();
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("ConnType")), QStringLiteral("1"));
    // DataPath was not edited, so the default own folder is what gets saved.
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("DataPath")), ownData());
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("ServerHost")), QStringLiteral("127.0.0.1"));
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("ServerPort")), QStringLiteral("1"));
    QCOMPARE(i.value(QStringLiteral("Params"), QStringLiteral("ServerSslMode")), QStringLiteral("verify-full"));

    // Read back, the wizard shows what it saved.
    TfDBWizard again;
    // A new wizard reads the saved file at construction, without being shown, and selects
    // rbPrevDB.
    QVERIFY(again.rbPrevDB->isChecked());
    QCOMPARE(again.EditServerHost->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(again.ComboServerSslMode->currentData().toString(), QStringLiteral("verify-full"));
}

void tst_Kelmor::cancelWritesNothing()
{
    writeIni(QStringLiteral("[Params]\nConnType=99\n"));
    TfDBWizard w;
    w.show();
    w.button(WizardBase::NextButton)->click();
    // Cancel leaves the file as written: ConnType stays 99 and no DataPath is added.
    w.button(WizardBase::CancelButton)->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(ini().value(QStringLiteral("Params"), QStringLiteral("ConnType")), QStringLiteral("99"));
    QVERIFY(!ini().contains(QStringLiteral("Params"), QStringLiteral("DataPath")));
}

// A remote server's passwords: entered masked, saved owner-only into secrets.ini, never shown
// again; an empty field keeps the installation's password.
void tst_Kelmor::remotePasswords()
{
    // The umask is restored right after the save, so only files made during this wizard run see
    // the zero mask.
    const mode_t umaskBefore = ::umask(0);   // a file not made owner-only on purpose would be 0666
    TfDBWizard w;
    toServerPage(w);
    w.rbConnServer->setChecked(true);
    w.EditServerHost->setText(QStringLiteral("127.0.0.1"));
    w.SpinServerPort->setValue(1);   // nothing listens there
    w.button(WizardBase::NextButton)->click();
    QCOMPARE(w.currentIndex(), w.JvWzrdIntrPageHesla);
    const QString builtIn = QStringLiteral("Teraz: pôvodné heslo, rovnaké v každej inštalácii");
    const QString own = QStringLiteral("Teraz: vlastné heslo inštalácie");
    // All three password fields start empty and masked.
    for (QLineEdit *e : {w.EditDadozHesloAdsSys, w.EditDadozHesloPublic, w.EditDadozHesloArchiv}) {
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        QVERIFY(e->text().isEmpty());
    }
    QCOMPARE(w.LabelHesloAdsSys->text(), builtIn);
    QCOMPARE(w.LabelHesloPublic->text(), builtIn);
    QCOMPARE(w.LabelHesloArchiv->text(), builtIn);
    w.EditDadozHesloAdsSys->setText(QStringLiteral("Správca-2024"));
    w.EditDadozHesloArchiv->setText(QStringLiteral("Zálohy 7"));
    // A screenshot is taken only when LINDAR_SHOTS names a folder.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        w.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("kelmor-hesla.png")));

    // Not saving the untested settings saves no password either.
    m_dialogs->answer = QMessageBox::No;
    w.button(WizardBase::FinishButton)->click();
    QVERIFY(w.isVisible());
    // Refusing to save the settings also leaves the secrets file uncreated.
    QVERIFY(!QFile::exists(Secrets::defaultFile()));

    m_dialogs->answer = QMessageBox::Yes;
    w.button(WizardBase::FinishButton)->click();
    QVERIFY(!w.isVisible());
    ::umask(umaskBefore);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(Secrets::defaultFile()).constData(), &st), 0);
    // Only the owner may read and write the secrets file; any group or other bit fails the test.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    Secrets saved = Secrets::load();
    QCOMPARE(saved.adminPassword, QStringLiteral("Správca-2024"));
    QCOMPARE(saved.archivePassword, QStringLiteral("Zálohy 7"));
    // The public field was left empty, so its password stays at the default.
    QCOMPARE(saved.publicPassword, Secrets::defaults().publicPassword);
    QFile settings(Installation::lindarIni());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // The admin password must not appear in the settings file.
    QVERIFY(!settings.readAll().contains("Správca"));
    QCOMPARE(ini().value(QStringLiteral("Params"), QStringLiteral("ConnType")), QStringLiteral("1"));

    // Opened again: nothing shown, the states tell; empty fields keep the passwords.
    TfDBWizard again;
    toServerPage(again);
    again.button(WizardBase::NextButton)->click();
    QCOMPARE(again.currentIndex(), again.JvWzrdIntrPageHesla);
    QVERIFY(again.EditDadozHesloAdsSys->text().isEmpty());
    // Labels show which passwords were changed while the fields stay empty, so the passwords are
    // not shown again.
    QCOMPARE(again.LabelHesloAdsSys->text(), own);
    QCOMPARE(again.LabelHesloPublic->text(), builtIn);
    QCOMPARE(again.LabelHesloArchiv->text(), own);
    again.EditDadozHesloPublic->setText(QStringLiteral("Verejné!"));
    // Only the public password is entered; the other two, left empty, must come back unchanged
    // from the first save.
    again.button(WizardBase::FinishButton)->click();
    QVERIFY(!again.isVisible());
    saved = Secrets::load();
    QCOMPARE(saved.adminPassword, QStringLiteral("Správca-2024"));
    QCOMPARE(saved.publicPassword, QStringLiteral("Verejné!"));
    QCOMPARE(saved.archivePassword, QStringLiteral("Zálohy 7"));
}

QTEST_MAIN(tst_Kelmor)
#include "tst_Kelmor.moc"
