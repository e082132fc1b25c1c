/*
 * Checks that four print and export forms, closed while Lindar.ini cannot be written, report one
 * error naming the form's title, the native file path and the cause, under the form's title, and
 * leave the file's contents as they were. initTestCase seeds municipality 599037 without register
 * rows and sets the data module's name and Obyv512_Od. init clears the recorded messages, rejects
 * modal dialogs and removes the ini or a folder in its place. Each row blocks the write with
 * chattr +i on a saved file or a folder in the file's place, closes the form, then lifts the
 * protection before checking.
 */
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfExp4Dane.h"
#include "TfHlasenieZmien.h"
#include "TfTlacJednoMeno.h"
#include "TfTlacObyv.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

// Print forms keep their choices in sections of Lindar.ini of their own; closed while the file
// cannot be written, they tell the clerk which form's settings were lost, the file and the cause.
class tst_UnsavedSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void closedFormTellsIt_data();
    void closedFormTellsIt();

private:
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Delete before insert, so a row left by an earlier run does not collide.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '599037'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('599037', 'Kamenná Poruba')",
};

// True only when chattr ran and exited with 0; a missing tool or a refused flag gives false.
bool chattr(const QString &flag, const QString &path)
{
    return QProcess::execute(QStringLiteral("chattr"), {flag, path}) == 0;
}

// A file protected against changes (chattr +i), which stops root as well; unprotected again
// when the guard goes, whatever the test found.
struct ProtectedFile
{
    QString path;
    bool on = false;
    // on records whether +i took hold; only then does the destructor remove it.
    explicit ProtectedFile(QString p) : path(std::move(p)) { on = chattr(QStringLiteral("+i"), path); }
    ~ProtectedFile()
    {
        if (on)
            chattr(QStringLiteral("-i"), path);
    }
};

// Must match the form's wording of the cause exactly, as the whole message is compared.
const QString kProtected = QStringLiteral("súbor nemožno prepísať: súbor alebo priečinok je chránený proti zmenám");

} // namespace

void tst_UnsavedSettings::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("599037"), kCodeLists, QStringList{});
    m_fixture->start();
    m_fixture->dm->DetailId = QStringLiteral("599037");
    m_fixture->dm->DetailNazov = QStringLiteral("Kamenná Poruba");
    m_fixture->dm->Obyv512_Od = QStringLiteral("2012");
}

void tst_UnsavedSettings::cleanupTestCase()
{
    ModalRunner::setHook({});
    m_fixture.reset();
    delete m_dialogs;
}

void tst_UnsavedSettings::init()
{
    m_dialogs->errors.clear();
    m_dialogs->titles.clear();
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Rejected); });
    const QString file = Installation::lindarIni();
    // A folder left by the folder row of an earlier run is removed recursively; QFile::remove
    // alone would not delete a directory.
    if (QFileInfo(file).isDir())
        QDir(file).removeRecursively();
    QFile::remove(file);
}

void tst_UnsavedSettings::closedFormTellsIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("folder");   // a folder in the file's place instead of a protected file
    QTest::newRow("overview of changes") << "zmeny" << "Prehľad zmien v evidencii občanov prihlásených na TP v obci"
                                         << false;
    QTest::newRow("one name per household") << "jedno-meno" << "Zoznam obyvateľov - jedno meno za domácnosť" << false;
    QTest::newRow("migration reports list") << "obyv" << "Hlásenie o sťahovaní /Obyv 5-12/" << false;
    QTest::newRow("tax link files, folder in the file's place") << "exp4dane" << "Export údajov do Tarvo - Fiskor (DOS)"
                                                                << true;
}

void tst_UnsavedSettings::closedFormTellsIt()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(bool, folder);
    // Factories, so only the form of the current row is built; at() throws on an unknown key.
    const std::map<QString, std::function<QDialog *()>> forms{
        {QStringLiteral("zmeny"), [] { return new TfHlasenieZmien; }},
        {QStringLiteral("jedno-meno"), [] { return new TfTlacJednoMeno; }},
        {QStringLiteral("obyv"), [] { return new TfTlacObyv; }},
        {QStringLiteral("exp4dane"), [] { return new TfExp4Dane; }},
    };
    const std::unique_ptr<QDialog> dialog(forms.at(form)());
    dialog->show();
    // The title is checked first because the expected message and dialog title are built from it.
    QCOMPARE(dialog->windowTitle(), title);

    const QString file = Installation::lindarIni();
    std::unique_ptr<ProtectedFile> guard;
    if (folder) {
        QVERIFY(QDir().mkdir(file));
    } else {
        // The file is written with only a Params section before protection, so the check below can
        // tell whether the form's section got in.
        IniFile ini(file);
        ini.setValue(QStringLiteral("Params"), QStringLiteral("UserName"), QStringLiteral("Admin"));
        QVERIFY(ini.save());
        guard = std::make_unique<ProtectedFile>(file);
        // chattr +i needs root and a supporting file system; without them the row is skipped.
        if (!guard->on)
            QSKIP("chattr +i is not available on this file system");
    }
    dialog->close();
    QVERIFY(!dialog->isVisible());
    // Protection is lifted as soon as the close has been tried; the checks below only read.
    guard.reset();

    const QString cause = folder ? QStringLiteral("na mieste súboru je priečinok") : kProtected;
    // One error: the title in „“ quotes, the path with native separators, then the cause.
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Nastavenia formulára „%1“ sa nepodarilo uložiť do súboru "
                                                           "%2.\nPríčina: %3.")
                                                .arg(title, QDir::toNativeSeparators(file), cause)});
    QCOMPARE(m_dialogs->titles, QStringList{title});
    // The file as it was: nothing of the form's section got in.
    if (!folder) {
        IniFile kept(file);
        QVERIFY(kept.load());
        QCOMPARE(kept.sections(), QStringList{QStringLiteral("Params")});
    }
}

QTEST_MAIN(tst_UnsavedSettings)
#include "tst_UnsavedSettings.moc"
