/*
 * Exercises the main form's name-day panel against a loopback HTTP server and a calendar file
 * under a temporary root. For every test function, init builds a fresh root, server, ini file,
 * dialog recorder and form, and cleanup deletes them in reverse. A test either writes the calendar
 * file itself with writeCalendar or registers a feed on the server with answer. It then calls
 * SetPanelMeniny and checks the requests the server saw, the rows of lvMeniny, the label, the
 * buttons and the last log line. The static helpers of MeninyPanel and ZqFunctions are also
 * checked directly with fixed dates.
 */
#include "Cp1250.h"
#include "IniFile.h"
#include "LogModel.h"
#include "LoopbackHttpServer.h"
#include "MeninyPanel.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "ZqFunctions.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Path and query the form must request; it is also the route the server answers and the tail of
// the address in the log line.
const QByteArray kFeedPath = "/rss.php?fName=sx&fLang=sk";

// An RSS feed as the name-day service sends it: lastBuildDate in RFC 822 form, one item per day
// whose description holds "<title>: <day>&gt;<names>" with the "&gt;" written out.
QByteArray feed(const QDate &built, const QList<QPair<QDate, QString>> &days,
                const QByteArray &encoding = "utf-8")
{
    // Indexed by month() - 1, so the build date reads in the English RFC 822 form; the weekday
    // stays Mon whatever the date, so only day, month and year carry information.
    static const char *en[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<rss version=\"2.0\"><channel>"
                                 "<title>Meniny</title><lastBuildDate>Mon, %2 %3 %4 06:00:00 +0100</lastBuildDate>")
                      .arg(QString::fromLatin1(encoding))
                      .arg(built.day(), 2, 10, QLatin1Char('0'))
                      .arg(QLatin1String(en[built.month() - 1]))
                      .arg(built.year());
    for (const auto &d : days)
        xml += QStringLiteral("<item><title>x</title><description>Meniny: %1&amp;gt; %2 </description></item>")
                   .arg(MeninyPanel::dayCaption(d.first), d.second);
    xml += QStringLiteral("</channel></rss>");
    // The bytes follow the declared encoding, Cp1250 for windows-1250 and UTF-8 for any other
    // name, so a test can check that the reader honours the XML header.
    return encoding == "windows-1250" ? Cp1250::encode(xml) : xml.toUtf8();
}

// Yesterday, today and tomorrow relative to the clock, with letters outside Latin-1 so that a
// decoding error shows in the compared text; today's names are the ones the label checks look for.
QList<QPair<QDate, QString>> threeDays()
{
    const QDate t = QDate::currentDate();
    return {{t.addDays(-1), QStringLiteral("Včerajší")}, {t, QStringLiteral("Žofia, Ľubomír")},
            {t.addDays(1), QStringLiteral("Zajtrajší")}};
}
} // namespace

class tst_NameDayCalendar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void currentFileSendsNoRequest();
    void staleFileIsReplaced_data();
    void staleFileIsReplaced();
    void failedDownloadShowsPlaceholder();
    void malformedFileIsDeleted();
    void feedWithoutTodayDisablesDays();
    void navigationThroughDays();
    void meninyVObciFromLabel();
    void dayCaptionsAndCurrency();

private:
    void writeCalendar(const QByteArray &content);
    QString lastLog() const { return m_form->logModel()->lines().constLast(); }

    // Recreated by init for every test function, so no calendar file or ini survives from one test
    // to the next.
    QTemporaryDir *m_root = nullptr;
    // Answers only paths registered with answer(); an unregistered path gets 404, and each path
    // received is appended to requests.
    LoopbackHttpServer *m_server = nullptr;
    TMainForm *m_form = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_NameDayCalendar::init()
{
    m_root = new QTemporaryDir;
    // Set before anything else is built, so the ini file, the calendar file and the form all
    // resolve under the temporary directory.
    qputenv("LINDAR_ROOT", m_root->path().toUtf8());
    m_server = new LoopbackHttpServer;
    IniFile ini(m_root->filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    // Points the form at the loopback server, so no download leaves the machine; base() is also
    // the prefix expected in the log line.
    ini.setValue(QStringLiteral("Internet"), QStringLiteral("KalendarServer"), m_server->base());
    QVERIFY(ini.save());
    m_dialogs = new RecordingDialogs;
    // Created last, after the ini naming the server is on disk and the dialog recorder exists.
    m_form = new TMainForm;
}

void tst_NameDayCalendar::cleanup()
{
    // Deleted in reverse order of creation: the form first, while the recorder and server it may
    // still use exist, and the directory last.
    delete m_form;
    delete m_dialogs;
    delete m_server;
    delete m_root;
}

void tst_NameDayCalendar::writeCalendar(const QByteArray &content)
{
    // QFile does not create folders, so the XML folder is made first; calendarFile() must lie
    // inside it.
    QDir().mkpath(m_root->filePath(QStringLiteral("XML")));
    QFile f(MeninyPanel::calendarFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void tst_NameDayCalendar::currentFileSendsNoRequest()
{
    writeCalendar(feed(QDate::currentDate(), threeDays()));
    m_form->SetPanelMeniny();
    // Events are pumped and 50 ms waited so that a request, had the form started one, would reach
    // the server before the empty check.
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QVERIFY(m_server->requests.isEmpty());
    QCOMPARE(m_form->meniny->lvMeniny.size(), 3);
    // The label is the day caption, a colon, a line break and the names; GetMeniny returns the
    // same text without the caption.
    QCOMPARE(m_form->LabelMeniny->text(),
             MeninyPanel::dayCaption(QDate::currentDate()) + QStringLiteral(":\nŽofia, Ľubomír"));
    QString names;
    m_form->GetMeniny(names);
    QCOMPARE(names, QStringLiteral("\nŽofia, Ľubomír"));
    for (QPushButton *b : {m_form->btnPrev, m_form->btnNext, m_form->btnToday, m_form->btnRefresh, m_form->btnCloseMeniny})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!m_form->btnFind->isEnabled());   // no municipality logged in
}

void tst_NameDayCalendar::staleFileIsReplaced_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("yesterday's file, utf-8 feed") << true << QByteArray("utf-8");
    // Covers both ways a download is triggered, a file built on an earlier day and no file at all;
    // the second row also checks that a Windows-1250 feed is decoded.
    QTest::newRow("no file, windows-1250 feed") << false << QByteArray("windows-1250");
}

void tst_NameDayCalendar::staleFileIsReplaced()
{
    QFETCH(bool, oldFile);
    QFETCH(QByteArray, encoding);
    if (oldFile)
        writeCalendar(feed(QDate::currentDate().addDays(-1), {{QDate::currentDate(), QStringLiteral("Starý")}}));
    const QByteArray served = feed(QDate::currentDate(), threeDays(), encoding);
    m_server->answer(kFeedPath, served);

    m_form->SetPanelMeniny();
    // QTRY_ waits because the download completes on the event loop; exactly one request must
    // arrive.
    QTRY_COMPARE(m_server->requests.size(), 1);
    QTRY_COMPARE(m_form->meniny->lvMeniny.size(), 3);
    QCOMPARE(m_server->requests.first(), kFeedPath);
    QFile f(MeninyPanel::calendarFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), served);          // stored as sent, so the declared encoding still holds
    // The log line joins the server base and kFeedPath, followed by ...[OK] on success.
    QCOMPARE(lastLog(), QStringLiteral("Kontaktujem server %1/rss.php?fName=sx&fLang=sk...[OK]").arg(m_server->base()));
    QVERIFY(m_form->LabelMeniny->text().endsWith(QStringLiteral("Žofia, Ľubomír")));

    // "Načítať znova" downloads even a file of today.
    m_form->btnRefresh->click();
    QTRY_COMPARE(m_server->requests.size(), 2);
}

void tst_NameDayCalendar::failedDownloadShowsPlaceholder()
{
    // No answer is registered, so the server replies 404; the form must then leave no file, no
    // rows and the placeholder label.
    m_form->SetPanelMeniny();
    QTRY_VERIFY(lastLog().contains(QStringLiteral("[Chyba]")));
    QVERIFY2(lastLog().endsWith(QStringLiteral("[Chyba] - 404: Not Found")), qPrintable(lastLog()));
    QCOMPARE(m_form->LabelMeniny->text(), MeninyPanel::placeholder());
    QVERIFY(m_form->meniny->lvMeniny.isEmpty());
    QVERIFY(!QFile::exists(MeninyPanel::calendarFile()));

    // No server at all: the error's name and text.
    m_server->close();
    m_form->btnRefresh->click();
    // QTRY_ waits for the asynchronous failure; the log carries the network error's enum name, a
    // colon and its text.
    QTRY_VERIFY(lastLog().contains(QStringLiteral("ConnectionRefusedError")));
    QVERIFY2(lastLog().contains(QStringLiteral("[Chyba] - ConnectionRefusedError: ")), qPrintable(lastLog()));
}

void tst_NameDayCalendar::malformedFileIsDeleted()
{
    // Cut off inside lastBuildDate, so parsing fails before any date can be read.
    writeCalendar("<rss><channel><lastBuildDate>");
    m_form->SetPanelMeniny();
    // Exactly one warning, raised within SetPanelMeniny itself, so it is checked without waiting.
    QCOMPARE(m_dialogs->warnings.size(), 1);
    QVERIFY(m_dialogs->warnings.first().startsWith(QStringLiteral("Neplatný dokument XML: ")));
    QVERIFY(!QFile::exists(MeninyPanel::calendarFile()));
    QTest::qWait(50);
    QVERIFY(m_server->requests.isEmpty());   // the next start downloads again
    QVERIFY(m_form->btnRefresh->isEnabled());
    QVERIFY(m_form->btnCloseMeniny->isEnabled());
}

void tst_NameDayCalendar::feedWithoutTodayDisablesDays()
{
    const QDate t = QDate::currentDate();
    // Rows start three days ahead: the file counts as current, but none of its rows is today.
    writeCalendar(feed(t, {{t.addDays(3), QStringLiteral("Niekto")}, {t.addDays(4), QStringLiteral("Iný")}}));
    m_form->SetPanelMeniny();
    QCOMPARE(m_form->meniny->lvMeniny.size(), 2);
    // Both rows are loaded, yet with no row for today the label keeps the placeholder and day
    // navigation and the search are off, while refresh and close stay available.
    QCOMPARE(m_form->LabelMeniny->text(), MeninyPanel::placeholder());
    for (QPushButton *b : {m_form->btnPrev, m_form->btnNext, m_form->btnToday, m_form->btnFind})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(m_form->btnRefresh->isEnabled());
    QVERIFY(m_form->btnCloseMeniny->isEnabled());
}

void tst_NameDayCalendar::navigationThroughDays()
{
    writeCalendar(feed(QDate::currentDate(), threeDays()));
    m_form->SetPanelMeniny();
    // The panel opens on today's row, the middle one; one step down reaches tomorrow.
    m_form->btnNextClick();
    QVERIFY(m_form->LabelMeniny->text().endsWith(QStringLiteral("Zajtrajší")));
    m_form->btnNextClick();                        // no row below: the button disables itself
    QVERIFY(!m_form->btnNext->isEnabled());
    QVERIFY(m_form->LabelMeniny->text().endsWith(QStringLiteral("Zajtrajší")));
    // Two steps up: back to today, then to yesterday, which also re-enables Next.
    m_form->btnPrevClick();
    m_form->btnPrevClick();
    QVERIFY(m_form->LabelMeniny->text().endsWith(QStringLiteral("Včerajší")));
    QVERIFY(m_form->btnNext->isEnabled());
    // At the first row Prev disables itself, as Next does at the last.
    m_form->btnPrevClick();
    QVERIFY(!m_form->btnPrev->isEnabled());
    m_form->btnToday->click();
    QVERIFY(m_form->LabelMeniny->text().endsWith(QStringLiteral("Žofia, Ľubomír")));

    // Closing the panel asks first; No keeps it.
    m_dialogs->answer = QMessageBox::No;
    m_form->btnCloseMeniny->click();
    // iKalendar stays set while the panel remains open.
    QVERIFY(m_form->iKalendar);
    // Yes closes: the flag clears and the panel under the names is hidden.
    m_dialogs->answer = QMessageBox::Yes;
    m_form->btnCloseMeniny->click();
    QCOMPARE(m_dialogs->questions.constLast(), QStringLiteral("Zatvoriť menný kalendár ?"));
    QVERIFY(!m_form->iKalendar);
    QVERIFY(m_form->PanelPodMeniny->isHidden());
}

void tst_NameDayCalendar::meninyVObciFromLabel()
{
    // Text as the label holds it, caption, colon, then names; the \r\n inside and the trailing
    // space test the clean-up.
    const MeninyVObci v = MeninyPanel::meninyVObci(QStringLiteral("5. máj 2025:\nŽofia,\r\nIrena "));
    // Day and month come out zero-based: 5. máj gives 4 and 4, and December gives 11.
    QCOMPARE(v.DenId, 4);
    QCOMPARE(v.MesId, 4);
    // Each of \r and \n becomes one space, hence two spaces after the comma, and the ends are
    // trimmed.
    QCOMPARE(v.MemoMeniny, QStringLiteral("Žofia,  Irena"));
    QVERIFY(!v.Branci);
    QCOMPARE(MeninyPanel::meninyVObci(QStringLiteral("31. december 2025:\nSilvester")).MesId, 11);

    // The button hands the shown day to the population list.
    writeCalendar(feed(QDate::currentDate(), threeDays()));
    m_form->SetPanelMeniny();
    QList<MeninyVObci> opened;
    // Replaces the handler so the record is captured instead of opening the population list.
    m_form->meniny->onMeninyVObci = [&opened](const MeninyVObci &x) { opened << x; };
    // Called as a slot rather than clicked: with no municipality logged in the button is disabled,
    // and click() on a disabled button does nothing.
    m_form->meniny->btnFindClick();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().DenId, QDate::currentDate().day() - 1);
    QCOMPARE(opened.first().MesId, QDate::currentDate().month() - 1);
    QCOMPARE(opened.first().MemoMeniny, QStringLiteral("Žofia, Ľubomír"));
}

void tst_NameDayCalendar::dayCaptionsAndCurrency()
{
    // Day without leading zero, a dot, the Slovak month name in lower case, then the year.
    QCOMPARE(MeninyPanel::dayCaption(QDate(2025, 5, 5)), QStringLiteral("5. máj 2025"));
    QDomDocument doc;
    QVERIFY(doc.setContent(feed(QDate(2025, 3, 9), {})));
    // A feed built on 9 March counts as current on that day only; the next day it is stale.
    QVERIFY(MeninyPanel::isCurrent(doc, QDate(2025, 3, 9)));
    QVERIFY(!MeninyPanel::isCurrent(doc, QDate(2025, 3, 10)));
    QVERIFY(!MeninyPanel::isCurrent(QDomDocument(), QDate(2025, 3, 9)));   // no lastBuildDate

    // The address: a host alone or a base URL with its port; nothing but http and https.
    QCOMPARE(ZqFunctions::ServerUrl(QStringLiteral("meniny.sk"), QStringLiteral("/rss.php"),
                                    QStringLiteral("fName=sx&fLang=sk")),
             QStringLiteral("http://meniny.sk/rss.php?fName=sx&fLang=sk"));
    // A full base URL keeps its scheme and port, and its trailing slash merges with the path's
    // leading one into a single slash.
    QCOMPARE(ZqFunctions::ServerUrl(QStringLiteral("https://x.sk:8443/feed/"), QStringLiteral("/rss.php")),
             QStringLiteral("https://x.sk:8443/feed/rss.php"));
    // Any scheme other than http or https, and an empty server, give an empty address.
    QVERIFY(ZqFunctions::ServerUrl(QStringLiteral("file:///etc"), QStringLiteral("/rss.php")).isEmpty());
    QVERIFY(ZqFunctions::ServerUrl(QString(), QStringLiteral("/rss.php")).isEmpty());
}

// Builds the application object the widgets need and runs every private slot, with init and
// cleanup around each test function.
QTEST_MAIN(tst_NameDayCalendar)
#include "tst_NameDayCalendar.moc"
