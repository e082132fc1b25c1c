/*
 * Tests the form that writes the local-tax link files Obyvatel.xml, Deti08.xml, VyradTP.xml and
 * VyradUM.xml. A municipality fixture is seeded once with code lists and register rows. Each test
 * gets a new temporary output folder and drives the form through load, the path field, the
 * departures box, the date and btnOKClick. The written bytes are compared directly, or after
 * Cp1250 decoding, with texts built by row and file. RecordingDialogs lists the questions,
 * warnings, errors and infos the form raised, and its answer decides the confirmation; the
 * fixture's log lines, read from a count taken just before a run, show which files were attempted
 * and how each ended.
 */
#include "Cp1250.h"
#include "DbConnection.h"
#include "MunicipalityFixture.h"
#include "DbError.h"
#include "DictionaryCreator.h"
#include "ExportShell.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "LogModel.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TaxLinkFiles.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfExp4Dane.h"
#include "TfrDatum.h"

#include "EditButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The link files of the local-tax program, written by the form against a municipality made by
// the creators' own run, checked byte for byte.
class tst_TfExp4Dane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void defaultDate_data();
    void defaultDate();
    void settingsAndControls();
    void linkFiles();
    void withoutDepartures();
    void nothingWrittenBeforeConfirmation();
    void lockedFileStopsTheRun();
    void readErrorKeepsOldFile();

private:
    // Ends with '/', so file names append directly and the text matches what the form puts in its
    // path field after a folder is picked.
    QString folder() const { return m_out->path() + QLatin1Char('/'); }
    // An absent or unreadable file reads as "<missing>", which a test can tell apart from an empty
    // file (QByteArray()).
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &content) const;
    // Only the log lines from index from onward, so a test sees just what its own run added.
    QStringList logLines(int from) const { return m_fixture->logLines(from); }
    void run(TfExp4Dane &form);

    // One root for the whole test case; m_out is replaced in init, so every test starts from an
    // empty output folder.
    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned by the test object and deleted in cleanupTestCase.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// The deletes match states by id or by trimmed lower-case name, so rows left from an earlier run
// cannot collide with the inserts. Two rows share the Austrian name: the one with a non-empty
// datkp (999) is never chosen, so the expected files carry 040, and the German state with an
// empty-string datkp still yields 276.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '526380'",
    "DELETE FROM statyosn WHERE idstat IN ('703', '040', '276', '999', '998')"
    " OR lower(btrim(nazpls)) IN ('slovenská republika', 'rakúska republika', 'nemecká spolková republika')",
    "INSERT INTO obce(idobce, nazpls) VALUES ('526380', 'Dolná Ves')",
    // Austria twice: the entry no longer valid must not repeat a row; a state without a name
    // matches nobody without a state.
    "INSERT INTO statyosn(idstat, nazpls, datkp) VALUES ('703', 'Slovenská republika', NULL),"
    " ('999', 'Rakúska republika', '31.12.1990'), ('040', 'Rakúska republika', NULL),"
    " ('276', 'Nemecká spolková republika', ''), ('998', NULL, NULL)",
};

// ISO form, for the date literals of the SQL rows.
QString date(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The register, written with the triggers off. Address 1 "Hlavná 12/5A", address 2 the office
// without a street. A: permanent residence without address; B: surname with "&", titles and a
// spouse; C: a foreigner with only a temporary residence, permanent address in Vienna; D turns
// 15 today and has a name the code page lacks a letter of; E is a child of 14; G lives abroad only.
QStringList registerRows()
{
    // Read once, so D is born exactly 15 years ago and E one day later. That puts D in
    // Obyvatel.xml and E, still 14, only in Deti08.xml. G, whose only stay is abroad, is in
    // neither.
    const QDate today = QDate::currentDate();
    // With the session role set to replica, PostgreSQL fires no ordinary or foreign-key triggers,
    // so rows go in without their side effects; the last statement restores DEFAULT. Of the
    // departures, only 600101 dated 2024-11-01 and 630101 are expected in VyradTP.xml: the day
    // before, the move within the municipality and the foreigner are left out.
    return {
        "SET session_replication_role = replica",
        "INSERT INTO ocu(kodobce, idadresa) VALUES ('526380', 2)",
        "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves')",
        "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
        "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd) VALUES"
        " (1, '526380', '0001', 12, '0001', 5, 'A', '03699', '1'),"
        " (2, '526380', '0001', 1, NULL, NULL, NULL, '03699', '2')",
        QStringLiteral(
            "INSERT INTO osoby(rc1, rc2, titulpred, titulza, priezv, meno, datnar, obcansr, statobc, manzrc1, manzrc2,"
            " otecrc1, otecrc2, matkarc1, matkarc2, kodzastupca, tp, pp, zp) VALUES"
            " ('500505', '111', NULL, NULL, 'Kováč', 'Peter', '1950-05-05', true, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, true, false, false),"
            " ('800101', '1234', 'Ing.', 'PhD.', 'Novák & syn', 'Ján', '1980-01-01', true, NULL, '805101', '4321', NULL, NULL, NULL, NULL, NULL, true, false, false),"
            " ('855101', '2222', NULL, NULL, 'Schmidt', 'Anna', '1985-01-01', false, 'Nemecká spolková republika', NULL, NULL, NULL, NULL, NULL, NULL, NULL, false, true, false),"
            " ('990101', '0001', NULL, NULL, 'Berg', 'Øyvind', '%1', true, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, true, false, false),"
            " ('995101', '0002', NULL, NULL, 'Nováková', 'Eva', '%2', true, NULL, NULL, NULL, '800101', '1234', '805101', '4321', 1, true, false, false),"
            " ('700101', '5555', NULL, NULL, 'Preč', 'Pavol', '1970-01-01', true, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, false, false, true)")
            .arg(date(today.addYears(-15)), date(today.addYears(-15).addDays(1))),
        "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl) VALUES"
        " ('500505', '111', 2, NULL, true, '2000-01-01'), ('800101', '1234', 1, '3', false, '2000-01-01'),"
        " ('990101', '0001', 1, NULL, false, '2010-01-01'), ('995101', '0002', 1, NULL, false, '2012-01-01')",
        "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl, tp_obec, tp_cast, tp_ulica, tp_cisdomu, tp_cisorien,"
        " tp_cisbyt, tp_stat, tp_zahr, tp_psc) VALUES ('855101', '2222', 1, NULL, '2020-01-01', 'Wien', 'Innere Stadt',"
        " 'Ringstraße', '12a', '3', '7', 'Rakúska republika', true, '1010')",
        // Departures from 1 November 2024: on the date, the day before, within the municipality
        // (the names differ only in case), a foreigner, and a citizen who moved abroad.
        "INSERT INTO vyradtp(rc1, rc2, titulpred, priezv, meno, datnar, obcansr, tp_datprihl, tp_datskonc, tp_obec,"
        " tp_okres, nvtp_cast, nvtp_ulica, nvtp_cisdomu, nvtp_cisorien, nvtp_cisbyt, nvtp_obec, nvtp_okres,"
        " nvtp_psc, nvtp_zahr, nvtp_stat) VALUES"
        " ('600101', '1000', 'Mgr.', 'Horák', 'Jozef', '1960-01-01', true, '1990-01-01', '2024-11-01', 'Dolná Ves',"
        "  'Martin', 'Stred', 'Nová', '45', '2b', '1', 'Martin', 'Martin', '03601', false, 'Slovenská republika'),"
        " ('600101', '1000', NULL, 'Horák', 'Jozef', '1960-01-01', true, '1980-01-01', '2024-10-31', 'Dolná Ves',"
        "  'Martin', NULL, NULL, NULL, NULL, NULL, 'Žilina', 'Žilina', NULL, false, 'Slovenská republika'),"
        " ('610101', '2000', NULL, 'Malá', 'Jana', '1961-01-01', true, '1990-01-01', '2024-12-01', 'Dolná Ves',"
        "  'Martin', NULL, NULL, NULL, NULL, NULL, 'DOLNÁ VES', 'MARTIN', NULL, false, 'Slovenská republika'),"
        " ('620101', '3000', NULL, 'Weiss', 'Karl', '1962-01-01', false, '1990-01-01', '2024-12-01', 'Dolná Ves',"
        "  'Martin', NULL, NULL, NULL, NULL, NULL, 'Graz', NULL, NULL, true, 'Rakúska republika'),"
        " ('630101', '4000', NULL, 'Veľký', 'Ivan', '1963-01-01', true, '1990-01-01', '2024-12-02', 'Dolná Ves',"
        "  'Martin', NULL, 'Ringstraße', '1', NULL, NULL, 'Wien', NULL, '1010', true, 'Rakúska republika')",
        "SET session_replication_role = DEFAULT",
    };
}

// Written with "\n" because file() turns every line end into CRLF; kEmpty is already the exact
// bytes of a file with no rows.
const char *const kHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\n<Zaznamy>\n";
const char *const kEmpty = "<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n<Zaznamy>\r\n</Zaznamy>\r\n";

// Elements of one row, each "Name=value" ("Name=" for an empty element).
QString row(const QStringList &elements)
{
    // section(sep, 1) runs to the last section, so a value that contains '=' is kept whole.
    // Example: "Titul=Ing. PhD." gives "<Titul>Ing. PhD.</Titul>", and "Titul=" gives an empty
    // element.
    QString text = QStringLiteral("  <Zaznam>\n");
    for (const QString &e : elements) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        text += QStringLiteral("    <%1>%2</%1>\n").arg(name, e.section(QLatin1Char('='), 1));
    }
    return text + QStringLiteral("  </Zaznam>\n");
}

QString file(const QStringList &rows)
{
    // The rows are joined first and the line ends replaced afterwards, so the header, the rows and
    // the closing tag all end in CRLF.
    QString text = QString::fromUtf8(kHeader) + rows.join(QString()) + QStringLiteral("</Zaznamy>\n");
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The temporary-residence elements of a person without one: PP=False and every other PP element
// empty.
const QStringList kNoPP{"PP=False", "PP_IdCObce=", "PP_NazCObce=", "PP_NazUlica=", "PP_CisDomu=", "PP_CisOrien=",
                        "PP_CisByt=", "PP_Obec=", "PP_PSC=", "PP_Zahr=", "PP_Stat=", "PP_Stat_Id="};

// Expected rows in the form's order: 500505, 800101, 855101, 990101. Street number "5A" joins
// cisorien 5 and cisorienzn 'A'; "&" is escaped to "&amp;"; both titles join with a space; the
// letter missing from the code page is expected as '?'.
QString expectedObyvatel()
{
    // Birth dates in the file use dd.MM.yyyy, unlike the ISO literals written to the register.
    const QString d15 = QDate::currentDate().addYears(-15).toString(QStringLiteral("dd.MM.yyyy"));
    // Shared by rows B and D, both registered at address 1.
    const QStringList tpHlavna{"TP=True", "TP_IdCObce=0001", "TP_NazCObce=Dolná Ves", "TP_NazUlica=Hlavná",
                               "TP_CisDomu=12", "TP_CisOrien=5A"};
    const QStringList slovakia{"TP_Zahr=False", "TP_Stat=Slovenská republika", "TP_Stat_Id=703"};
    return file({
        row(QStringList{"RC1=500505", "RC2=111", "DatNar=05.05.1950", "Priezv=Kováč", "Meno=Peter", "Titul=",
                        "ObcanSR=True", "StatObc=703", "ManzRC1=", "ManzRC2=", "TP=True", "TP_IdCObce=",
                        "TP_NazCObce=", "TP_NazUlica=", "TP_CisDomu=", "TP_CisOrien=", "TP_CisByt=",
                        "TP_Obec=Dolná Ves", "TP_PSC=03699", "TP_Bez=True"}
            + slovakia + kNoPP),
        row(QStringList{"RC1=800101", "RC2=1234", "DatNar=01.01.1980", "Priezv=Novák &amp; syn", "Meno=Ján",
                        "Titul=Ing. PhD.", "ObcanSR=True", "StatObc=703", "ManzRC1=805101", "ManzRC2=4321"}
            + tpHlavna + QStringList{"TP_CisByt=3", "TP_Obec=Dolná Ves", "TP_PSC=03699", "TP_Bez=False"} + slovakia
            + kNoPP),
        row({"RC1=855101", "RC2=2222", "DatNar=01.01.1985", "Priezv=Schmidt", "Meno=Anna", "Titul=",
             "ObcanSR=False", "StatObc=276", "ManzRC1=", "ManzRC2=", "TP=False", "TP_IdCObce=",
             "TP_NazCObce=Innere Stadt", "TP_NazUlica=Ringstraße", "TP_CisDomu=12", "TP_CisOrien=3", "TP_CisByt=7",
             "TP_Obec=Wien", "TP_PSC=1010", "TP_Bez=False", "TP_Zahr=True", "TP_Stat=Rakúska republika",
             "TP_Stat_Id=040", "PP=True", "PP_IdCObce=0001", "PP_NazCObce=Dolná Ves", "PP_NazUlica=Hlavná",
             "PP_CisDomu=12", "PP_CisOrien=5A", "PP_CisByt=", "PP_Obec=Dolná Ves", "PP_PSC=03699", "PP_Zahr=False",
             "PP_Stat=Slovenská republika", "PP_Stat_Id=703"}),
        row(QStringList{"RC1=990101", "RC2=0001", "DatNar=" + d15, "Priezv=Berg", "Meno=?yvind", "Titul=",
                        "ObcanSR=True", "StatObc=703", "ManzRC1=", "ManzRC2="}
            + tpHlavna + QStringList{"TP_CisByt=", "TP_Obec=Dolná Ves", "TP_PSC=03699", "TP_Bez=False"} + slovakia
            + kNoPP),
    });
}

// Only E: the 14-year-old, with father, mother and KodZastupca taken from the register row.
QString expectedDeti08()
{
    // One day after the date 15 years ago, the same date the register gives E.
    const QString d = QDate::currentDate().addYears(-15).addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    return file({row({"Meno=Eva", "Priezv=Nováková", "RC1=995101", "RC2=0002", "DatNar=" + d, "OtecRC1=800101",
                      "OtecRC2=1234", "MatkaRC1=805101", "MatkaRC2=4321", "KodZastupca=1"})});
}

// NazOrg is "surname name" with ", title" appended only when a title exists: "Horák Jozef, Mgr."
// but "Veľký Ivan".
QString expectedVyradTP()
{
    return file({
        row({"RC1=600101", "RC2=1000", "DatNar=01.01.1960", "NazOrg=Horák Jozef, Mgr.", "Priezv=Horák", "Meno=Jozef",
             "Titul=Mgr.", "Cudzinec=False", "StatObc=703", "NvTP_Cast=Stred", "NvTP_Ulica=Nová", "NvTP_CisDomu=45",
             "NvTP_CisOrien=2b", "NvTP_CisByt=1", "NvTP_Obec=Martin", "NvTP_PSC=03601", "NvTP_Zahr=False",
             "NvTP_Stat=Slovenská republika", "NvTP_Stat_Id=703"}),
        row({"RC1=630101", "RC2=4000", "DatNar=01.01.1963", "NazOrg=Veľký Ivan", "Priezv=Veľký", "Meno=Ivan",
             "Titul=", "Cudzinec=False", "StatObc=703", "NvTP_Cast=", "NvTP_Ulica=Ringstraße", "NvTP_CisDomu=1",
             "NvTP_CisOrien=", "NvTP_CisByt=", "NvTP_Obec=Wien", "NvTP_PSC=1010", "NvTP_Zahr=True",
             "NvTP_Stat=Rakúska republika", "NvTP_Stat_Id=040"}),
    });
}

// Holds an exclusive lock on a file, as a program that has it open does.
class FileLock
{
public:
    // Opens the file read-write and takes an exclusive flock on the descriptor; closing it in the
    // destructor releases the lock.
    explicit FileLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Reports only that the file could be opened; the flock result is not kept.
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Stands in for the folder dialog: each call records "title|start" and returns answer.
class FolderPicker : public ExportShell
{
public:
    QString folder(QWidget *, const QString &title, const QString &start) override
    {
        titles << title + QLatin1Char('|') + start;
        return answer;
    }
    QStringList titles;
    QString answer;
};

} // namespace

// The fixture is created with the municipality code that kCodeLists inserts.
void tst_TfExp4Dane::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("526380"), kCodeLists, registerRows());
    m_fixture->start();
}

void tst_TfExp4Dane::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

// Answer Yes by default so confirmations go ahead. Removing the settings file makes each form
// start from its defaults, with no folder or box state from an earlier test.
void tst_TfExp4Dane::init()
{
    m_out = std::make_unique<QTemporaryDir>();
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
    QFile::remove(Installation::lindarIni());
}

QByteArray tst_TfExp4Dane::read(const QString &name) const
{
    QFile f(folder() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void tst_TfExp4Dane::write(const QString &name, const QByteArray &content) const
{
    QFile f(folder() + name);
    // On failure QVERIFY returns only from this helper; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The folder is set after load, so the test folder is used whatever load leaves in the field.
void tst_TfExp4Dane::run(TfExp4Dane &form)
{
    form.load();
    form.EditDadozPath->setText(folder());
    form.btnOKClick();
}

// One month back, clamped to the month's last day: 31 March 2025 gives 28 February and 31 March
// 2024 gives 29 February; 15 January crosses into December of the year before.
void tst_TfExp4Dane::defaultDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("od");
    QTest::newRow("31 March") << QDate(2025, 3, 31) << QDate(2025, 2, 28);
    QTest::newRow("31 March, leap year") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
    QTest::newRow("January") << QDate(2025, 1, 15) << QDate(2024, 12, 15);
}

void tst_TfExp4Dane::defaultDate()
{
    QFETCH(QDate, today);
    QFETCH(QDate, od);
    QCOMPARE(TfExp4Dane::defaultOdDatum(today), od);
}

// The stored box value true must show as ticked, and a stored folder that does not exist must be
// replaced.
void tst_TfExp4Dane::settingsAndControls()
{
    // A stored folder that no longer exists falls back to the installation's Export/.
    IniFile ini(Installation::lindarIni());
    ini.setValue(QStringLiteral("Exp4Dane"), QStringLiteral("Cesta"), QStringLiteral("/nikde/FK/FKDT/"));
    ini.setBool(QStringLiteral("Exp4Dane"), QStringLiteral("Odst"), true);
    QVERIFY(ini.save());
    {
        // The form lives in this block, so it is closed and destroyed before the stored settings
        // are read below.
        TfExp4Dane form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Export údajov do Tarvo - Fiskor (DOS)"));
        // F1 opens the help page of the form's keyword, which ships with the programs.
        QCOMPARE(QFileInfo(HelpPages::pageForKeyword(TfExp4Dane::helpKeyword())).fileName(),
                 QStringLiteral("prepojenie-na-fiskor.html"));
        QVERIFY(QFileInfo::exists(HelpPages::pageForKeyword(TfExp4Dane::helpKeyword())));
        // Optional screenshot, only when the variable names a file.
        if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOT"))
            form.grab().save(qEnvironmentVariable("LINDAR_KEEP_SHOT"));
        QCOMPARE(form.EditDadozPath->text(), Installation::filePath(QStringLiteral("Export/")));
        QVERIFY(form.EditDadozPath->isReadOnly());
        QVERIFY(form.CheckBoxOdst->isChecked());
        QVERIFY(!form.frDatum1->EditDadozDatum->isReadOnly());
        QCOMPARE(form.frDatum1->EditDadozDatum->text(),
                 TfExp4Dane::defaultOdDatum(QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy")));

        // A click on the date's label toggles the box, which decides whether the date is editable.
        QTest::mouseClick(form.frDatum1->LabelDatum, Qt::LeftButton);
        QVERIFY(!form.CheckBoxOdst->isChecked());
        QVERIFY(form.frDatum1->EditDadozDatum->isReadOnly());
        // A read-only date field also leaves the tab order.
        QVERIFY(!(form.frDatum1->EditDadozDatum->focusPolicy() & Qt::TabFocus));

        // The folder picker starts in the current folder; a chosen folder gets its separator.
        FolderPicker picker;
        // Uninstalled right after the click, since picker is a local object and must not stay
        // installed once it is gone.
        ExportShell::install(&picker);
        picker.answer = m_out->path();
        QTest::mouseClick(form.EditDadozPath->button(), Qt::LeftButton);
        ExportShell::install(nullptr);
        // The start folder is the field's text at the time of the click; the answer without a
        // trailing '/' comes back as folder(), with it.
        QCOMPARE(picker.titles, QStringList{"Nastavte priečinok pre exportné súbory|"
                                            + Installation::filePath(QStringLiteral("Export/"))});
        QCOMPARE(form.EditDadozPath->text(), folder());
        form.btnKoniec->click();
    }
    IniFile saved(Installation::lindarIni());
    QVERIFY(saved.load());
    QCOMPARE(saved.value(QStringLiteral("Exp4Dane"), QStringLiteral("Cesta")), folder());
    // The label click unticked the box, so it is stored as "0".
    QCOMPARE(saved.value(QStringLiteral("Exp4Dane"), QStringLiteral("Odst")), QStringLiteral("0"));
}

void tst_TfExp4Dane::linkFiles()
{
    TfExp4Dane form;
    form.load();
    form.EditDadozPath->setText(folder());
    form.CheckBoxOdst->setChecked(true);
    // A one-digit day is accepted as a date.
    form.frDatum1->EditDadozDatum->setText(QStringLiteral("1.11.2024"));
    const int firstLine = m_fixture->logCount();
    form.btnOKClick();
    // Asked exactly once, before anything is written.
    QCOMPARE(m_dialogs->questions, QStringList{"Vytvoriť spojovacie súbory ?"});

    const QByteArray obyvatel = read(QStringLiteral("Obyvatel.xml"));
    // No UTF-8 byte-order mark at the start.
    QVERIFY(!obyvatel.startsWith("\xEF\xBB\xBF"));
    QVERIFY(obyvatel.contains("<Priezv>Kov\xE1\xE8</Priezv>"));   // code page 1250: á 0xE1, č 0xE8
    // Every LF has a CR before it.
    QCOMPARE(obyvatel.count('\n'), obyvatel.count("\r\n"));
    QCOMPARE(Cp1250::decode(obyvatel), expectedObyvatel());
    QCOMPARE(Cp1250::decode(read(QStringLiteral("Deti08.xml"))), expectedDeti08());
    QCOMPARE(Cp1250::decode(read(QStringLiteral("VyradTP.xml"))), expectedVyradTP());
    QCOMPARE(read(QStringLiteral("VyradUM.xml")), QByteArray(kEmpty));
    // Hidden files are listed too, so a temporary file left behind would show here.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Deti08.xml", "Obyvatel.xml", "VyradTP.xml", "VyradUM.xml"}));
    // Three lines only: writing the empty VyradUM.xml adds no log line.
    QCOMPARE(logLines(firstLine), QStringList({"Vytváram súbor " + folder() + "Obyvatel.xml...[OK]",
                                               "Vytváram súbor " + folder() + "Deti08.xml...[OK]",
                                               "Vytváram súbor " + folder() + "VyradTP.xml...[OK]"}));
    QCOMPARE(m_dialogs->infos, QStringList{"Spojovacie súbory úspešne vytvorené v adresári " + folder()});
    QVERIFY(m_dialogs->errors.isEmpty());
}

// No settings file exists, so the box starts unticked.
void tst_TfExp4Dane::withoutDepartures()
{
    // Unticked, a departures file written before is replaced by one without rows.
    write(QStringLiteral("VyradTP.xml"), "<Zaznamy>stary</Zaznamy>");
    TfExp4Dane form;
    run(form);
    QVERIFY(!form.CheckBoxOdst->isChecked());
    QCOMPARE(read(QStringLiteral("VyradTP.xml")), QByteArray(kEmpty));
    QCOMPARE(read(QStringLiteral("VyradUM.xml")), QByteArray(kEmpty));
    QCOMPARE(m_dialogs->infos.size(), 1);
    QVERIFY(m_dialogs->errors.isEmpty());
}

void tst_TfExp4Dane::nothingWrittenBeforeConfirmation()
{
    TfExp4Dane form;
    form.load();
    // Empty, blank and non-existent folders each draw the same warning; all three come before any
    // question.
    for (const QString &path : {QString(), QStringLiteral("   "), folder() + QStringLiteral("chyba/")}) {
        form.EditDadozPath->setText(path);
        form.btnOKClick();
    }
    QCOMPARE(m_dialogs->warnings, QStringList(3, "Nastavte adresár pre spojovacie súbory !"));

    form.EditDadozPath->setText(folder());
    form.CheckBoxOdst->setChecked(true);
    // 31 February is not a date; with the box ticked this draws one error and still no question.
    form.frDatum1->EditDadozDatum->setText(QStringLiteral("31.02.2024"));
    form.btnOKClick();
    QCOMPARE(m_dialogs->errors.size(), 1);

    // Unticked, the date is not read. Answering No leaves the folder empty and shows no success
    // message, and the question list shows the only question came from this run.
    form.CheckBoxOdst->setChecked(false);
    m_dialogs->answer = QMessageBox::No;
    form.btnOKClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vytvoriť spojovacie súbory ?"});
    QVERIFY(QDir(m_out->path()).isEmpty());
    QVERIFY(m_dialogs->infos.isEmpty());
}

// The second file is locked: the run stops there, keeps its old content, never reaches the files
// after it and shows no success message.
void tst_TfExp4Dane::lockedFileStopsTheRun()
{
    const QString deti = folder() + QStringLiteral("Deti08.xml");
    write(QStringLiteral("Deti08.xml"), "stary obsah");
    TfExp4Dane form;
    {
        FileLock lock(deti);
        QVERIFY(lock.locked());
        const int firstLine = m_fixture->logCount();
        run(form);
        QCOMPARE(logLines(firstLine),
                 QStringList({"Vytváram súbor " + folder() + "Obyvatel.xml...[OK]",
                              "Vytváram súbor " + folder() + "Deti08.xml...[Chyba] Súbor je otvorený !"}));
    }
    QCOMPARE(m_dialogs->errors, QStringList{"Súbor " + deti + " je otvorený, nie je možné ho prepísať"});
    QCOMPARE(read(QStringLiteral("Deti08.xml")), QByteArray("stary obsah"));
    QCOMPARE(read(QStringLiteral("VyradTP.xml")), QByteArray("<missing>"));
    QCOMPARE(read(QStringLiteral("VyradUM.xml")), QByteArray("<missing>"));
    QVERIFY(m_dialogs->infos.isEmpty());

    // An empty file in use is reported on a line of its own; the run goes on, without success.
    write(QStringLiteral("VyradUM.xml"), {});
    FileLock umLock(folder() + QStringLiteral("VyradUM.xml"));
    const int secondLine = m_fixture->logCount();
    form.btnOKClick();
    QCOMPARE(logLines(secondLine).mid(2),
             QStringList{"Vytváram súbor " + folder() + "VyradUM.xml...[Chyba] Súbor je otvorený !"});
    QCOMPARE(Cp1250::decode(read(QStringLiteral("Deti08.xml"))), expectedDeti08());
    QCOMPARE(read(QStringLiteral("VyradTP.xml")), QByteArray(kEmpty));
    // The locked empty file stays empty, while the files before it are written in full.
    QCOMPARE(read(QStringLiteral("VyradUM.xml")), QByteArray());
    QVERIFY(m_dialogs->infos.isEmpty());
}

// Writing a data file must never leave a half-written result in place of the old one.
void tst_TfExp4Dane::readErrorKeepsOldFile()
{
    const QString path = folder() + QStringLiteral("Obyvatel.xml");
    write(QStringLiteral("Obyvatel.xml"), "stary obsah");
    // The server fails after many rows have come and been written.
    const TaxLinkFiles::Statement failing{
        QStringLiteral("SELECT g AS \"X\", 10 / (100000 - g) AS \"Y\" FROM generate_series(1, 200000) g"), {}};
    try {
        TaxLinkFiles::writeDataFile(m_fixture->dm->RAConnection(), failing, path);
        QFAIL("no error");
    } catch (const DbException &e) {
        QVERIFY(e.error().isValid());
    }
    QCOMPARE(read(QStringLiteral("Obyvatel.xml")), QByteArray("stary obsah"));
    // No other file, hidden or not, remains after the failed write.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Obyvatel.xml"});

    // In the form a failing statement completes its log line, is shown, and ends the run.
    QSqlQuery q(m_fixture->dm->RAConnection());
    // With the table renamed, the departures statement fails inside the form's run.
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE vyradtp RENAME TO vyradtp_prec")));
    TfExp4Dane form;
    form.load();
    form.EditDadozPath->setText(folder());
    form.CheckBoxOdst->setChecked(true);
    const int firstLine = m_fixture->logCount();
    form.btnOKClick();
    // Renamed back before the checks, so a failing check cannot leave the table renamed for later
    // tests.
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE vyradtp_prec RENAME TO vyradtp")));
    const QStringList lines = logLines(firstLine);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(1).endsWith(QLatin1String("Deti08.xml...[OK]")));
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The failing file's log line ends with the same text the error dialog showed.
    QVERIFY2(lines.at(2).startsWith("Vytváram súbor " + folder() + "VyradTP.xml...")
                 && lines.at(2).endsWith(m_dialogs->errors.first()),
             qPrintable(lines.at(2)));
    // The run ended at VyradTP.xml, so neither it nor VyradUM.xml was created.
    QCOMPARE(read(QStringLiteral("VyradTP.xml")), QByteArray("<missing>"));
    QCOMPARE(read(QStringLiteral("VyradUM.xml")), QByteArray("<missing>"));
    QVERIFY(m_dialogs->infos.isEmpty());
}

QTEST_MAIN(tst_TfExp4Dane)
#include "tst_TfExp4Dane.moc"
