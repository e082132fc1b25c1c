/*
 * Exercises the text, date, widget and file helpers of ZqFunctions with fixed inputs and expected
 * outputs. The table-driven slots (padding, yearInWords, dayOrdinals) feed their rows through
 * QFETCH, and the other slots call the helpers directly. The file checks build a temporary tree
 * and use a POSIX flock to make a file look in use. messageTitles needs a shown, active dialog,
 * because a message without a form takes its title from the active window.
 */
#include "TestSupport.h"
#include "ZqFunctions.h"

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace ZqFunctions;

class tst_ZqFunctions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void padding_data();
    void padding();
    void textHelpers();
    void monthsInText();
    void yearInWords_data();
    void yearInWords();
    void dayOrdinals_data();
    void dayOrdinals();
    void dateInWords();
    void editColours();
    void fileHelpers();
    void messageTitles();
};

void tst_ZqFunctions::padding_data()
{
    // routine chooses which of the four helpers padding calls; n is read only by the two padding
    // routines.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number padded") << "DoplnNulyCislo" << "123" << 6 << "000123";
    // Padding as a number applies only when the whole input is digits: '12a' comes back unchanged,
    // and a number longer than n is not cut.
    QTest::newRow("not a number") << "DoplnNulyCislo" << "12a" << 6 << "12a";
    QTest::newRow("longer number") << "DoplnNulyCislo" << "1234567" << 6 << "1234567";
    // DoplnNuly pads any text, so '12a' at width 5 gives '0012a', but a blank input gives an empty
    // string rather than five zeros.
    QTest::newRow("any text padded") << "DoplnNuly" << "12a" << 5 << "0012a";
    QTest::newRow("blank gives empty") << "DoplnNuly" << "   " << 5 << "";
    // Postal codes are padded to five digits and then split 3+2: '8210' becomes '08210' and then
    // '082 10', and '5' becomes '000 05'; a value that is already split stays as it is, and a
    // blank one becomes empty.
    QTest::newRow("psc five") << "FormatujPSC" << "82101" << 0 << "821 01";
    QTest::newRow("psc four") << "FormatujPSC" << "8210" << 0 << "082 10";
    QTest::newRow("psc formatted") << "FormatujPSC" << "821 01" << 0 << "821 01";
    QTest::newRow("psc blank") << "FormatujPSC" << "  " << 0 << "";
    QTest::newRow("psc one digit") << "FormatujPSC" << "5" << 0 << "000 05";
    QTest::newRow("leading zeros") << "OdstranNuly" << "0012A" << 0 << "12A";
}

void tst_ZqFunctions::padding()
{
    QFETCH(QString, routine);
    QFETCH(QString, input);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QString got;
    // Any routine name not matched falls through to OdstranNuly, so the leading-zeros row needs no
    // branch of its own.
    if (routine == QLatin1String("DoplnNulyCislo"))
        got = DoplnNulyCislo(input, n);
    else if (routine == QLatin1String("DoplnNuly"))
        got = DoplnNuly(input, n);
    else if (routine == QLatin1String("FormatujPSC"))
        got = FormatujPSC(input);
    else
        got = OdstranNuly(input);
    QCOMPARE(got, expected);
}

void tst_ZqFunctions::textHelpers()
{
    // The expected strings keep the blank before the removed number, so callers get 'Nitra ' and
    // not 'Nitra'; a text with no number, or with a lone 0 after it, is returned whole.
    QCOMPARE(TextPredCislom(QStringLiteral("Nitra 1")), QStringLiteral("Nitra "));
    QCOMPARE(TextPredCislom(QStringLiteral("Nitra 10")), QStringLiteral("Nitra "));
    QCOMPARE(TextPredCislom(QStringLiteral(" Košice 040 01 ")), QStringLiteral("Košice 0"));
    QCOMPARE(TextPredCislom(QStringLiteral("Bratislava")), QStringLiteral("Bratislava"));
    QCOMPARE(TextPredCislom(QStringLiteral("Bratislava 0")), QStringLiteral("Bratislava 0"));
    // Only the part before the semicolon is kept, so the ';D' suffix is cut from the path; a text
    // with no semicolon is returned whole.
    QCOMPARE(TextPredBodkociarkou(QStringLiteral("/data/Lindar-14/Kodrix.add;D")), QStringLiteral("/data/Lindar-14/Kodrix.add"));
    QCOMPARE(TextPredBodkociarkou(QStringLiteral("bez")), QStringLiteral("bez"));
    // Each CR and each LF becomes one blank, so a CRLF pair yields two blanks.
    QCOMPARE(ZrusCRLF(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));
    // Capitalising works on accented initials as well.
    QCOMPARE(PrvePismenoVelke(QStringLiteral("čadca")), QStringLiteral("Čadca"));
    // Three word forms follow the count: one for 1, one for 2 to 4, and one for 0 and for 5
    // upward. The 22 row shows the rule goes by the whole number and not by its last digit.
    const QList<QPair<int, QString>> counts{{0, "záznamov"}, {1, "záznam"}, {2, "záznamy"}, {4, "záznamy"},
                                            {5, "záznamov"}, {22, "záznamov"}};
    for (const auto &[n, word] : counts)
        QCOMPARE(SklonujZaznam(n), word);
}

void tst_ZqFunctions::monthsInText()
{
    // Returns 1 to 12 for a capitalised month name found anywhere in the text, and 0 when none is
    // found.
    QCOMPARE(MesiacSK(QStringLiteral("15. Máj 2024")), 5);
    QCOMPARE(MesiacSK(QStringLiteral("December")), 12);
    QCOMPARE(MesiacSK(QStringLiteral("máj")), 0);   // case-sensitive
    // An English abbreviation inside a longer date string is enough; a text with none gives 0.
    QCOMPARE(MesiacEN(QStringLiteral("Tue, 01 Oct 2024 00:00:00")), 10);
    QCOMPARE(MesiacEN(QStringLiteral("nothing")), 0);
}

void tst_ZqFunctions::yearInWords_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("words");
    // Thousands and hundreds are separate words joined by blanks, while tens and units are written
    // as one word.
    QTest::newRow("1985") << "1985" << QStringLiteral("jedentisíc deväťsto osemdesiatpäť");
    QTest::newRow("2010") << "2010" << QStringLiteral("dvetisíc desať");
    QTest::newRow("2024") << "2024" << QStringLiteral("dvetisíc dvadsaťštyri");
    // Years ending in 00 keep the blank that precedes the missing tens and units, as the 1900 row
    // shows too.
    QTest::newRow("2000 trailing blank") << "2000" << QStringLiteral("dvetisíc ");
    QTest::newRow("2019") << "2019" << QStringLiteral("dvetisíc devätnásť");
    QTest::newRow("1900") << "1900" << QStringLiteral("jedentisíc deväťsto ");
}

void tst_ZqFunctions::yearInWords()
{
    QFETCH(QString, year);
    QFETCH(QString, words);
    QCOMPARE(RokSlovom(year), words);
}

void tst_ZqFunctions::dayOrdinals_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("words");
    // Days are given as two-digit strings with a leading zero; a round day such as 20 ends in a
    // blank, like the round years.
    QTest::newRow("01") << "01" << QStringLiteral("prvý");
    QTest::newRow("10") << "10" << QStringLiteral("desiaty");
    QTest::newRow("14") << "14" << QStringLiteral("štrnásty");
    QTest::newRow("20 trailing blank") << "20" << QStringLiteral("dvadsiaty ");
    QTest::newRow("23") << "23" << QStringLiteral("dvadsiaty tretí");
    QTest::newRow("31") << "31" << QStringLiteral("tridsiaty prvý");
    QTest::newRow("08") << "08" << QStringLiteral("ôsmy");
}

void tst_ZqFunctions::dayOrdinals()
{
    QFETCH(QString, day);
    QFETCH(QString, words);
    QCOMPARE(RadovaCislovkaDna(day), words);
}

void tst_ZqFunctions::dateInWords()
{
    // Trimmed parts, so no double blanks; the month names do not depend on the locale.
    QLocale::setDefault(QLocale(QLocale::English));
    // Unlike RokSlovom on its own, the date in words has no trailing blank even for the year 2000.
    QCOMPARE(DatumSlovom(QStringLiteral("20.05.2000")), QStringLiteral("dvadsiaty máj dvetisíc"));
    QCOMPARE(DatumSlovom(QStringLiteral("03.12.1985")), QStringLiteral("tretí december jedentisíc deväťsto osemdesiatpäť"));
    // Leading zeros of the day and month are dropped, while a two-digit day or month stays as it
    // is.
    QCOMPARE(DatumBezNul(QStringLiteral("05.03.2024")), QStringLiteral("5.3.2024"));
    QCOMPARE(DatumBezNul(QStringLiteral("31.12.1999")), QStringLiteral("31.12.1999"));
}

void tst_ZqFunctions::editColours()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("  Nitra  "));
    // Entering sets the Base colour to FocusColor; leaving trims the text and sets a different
    // colour.
    EditEnterColor(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), FocusColor);
    EditExitColor(&edit);
    QCOMPARE(edit.text(), QStringLiteral("Nitra"));
    QVERIFY(edit.palette().color(QPalette::Base) != FocusColor);
    // After SetEditReadOnly, entering no longer applies FocusColor, and the edit takes focus only
    // by a click.
    SetEditReadOnly(&edit);
    EditEnterColor(&edit);
    QVERIFY(edit.isReadOnly());
    QVERIFY(edit.palette().color(QPalette::Base) != FocusColor);
    QCOMPARE(edit.focusPolicy(), Qt::ClickFocus);
}

void tst_ZqFunctions::fileHelpers()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    QFile fa(a);
    QVERIFY(fa.open(QIODevice::WriteOnly));
    // The sizes are chosen so the sums show what is counted: 100 bytes at the top, 50 in sub and
    // 50 in the hidden folder.
    fa.write(QByteArray(100, 'x'));
    fa.close();
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral(".skryty")));
    for (const char *name : {"sub/b.dat", ".skryty/c.dat"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(50, 'y'));
    }
    // Without recursion only a.txt counts, giving 100. With recursion the sum is 150 and not 200,
    // so files in the hidden .skryty folder are left out.
    QCOMPARE(VelkostAdresara(dir.path(), false), quint32(100));
    QCOMPARE(VelkostAdresara(dir.path(), true), quint32(150));

    // Neither a missing file nor an existing unlocked one is reported as in use.
    QVERIFY(!SuborPouzivany(dir.filePath(QStringLiteral("chyba.txt"))));
    QVERIFY(!SuborPouzivany(a));
    const int fd = ::open(QFile::encodeName(a).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    // An exclusive flock on a raw descriptor makes the file count as in use until that descriptor
    // is closed.
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    QVERIFY(SuborPouzivany(a));
    ::close(fd);
    QVERIFY(!SuborPouzivany(a));

    // The pattern matches files only: *.txt removes a.txt and leaves sub/b.dat. '*' with recursion
    // then empties the tree, including the hidden folder and the subfolders.
    QVERIFY(VymazSubory(dir.path(), QStringLiteral("*.txt"), false));
    QVERIFY(!QFile::exists(a));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/b.dat"))));
    QVERIFY(VymazSubory(dir.path(), QStringLiteral("*"), true));
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A form's message boxes carry the form's title, nothing appended; without a form, the active
// window's title.
void tst_ZqFunctions::messageTitles()
{
    // The recorder captures the titles and texts of the message boxes instead of showing them.
    RecordingDialogs dialogs;
    QDialog form;
    form.setWindowTitle(QStringLiteral("Karta obyvateľa"));
    auto *edit = new QLineEdit(&form);
    form.show();
    form.activateWindow();
    // Waiting for activation matters, because the call without a form takes its title from the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // With an edit, the title comes from the edit's form and the Warning type puts the text among
    // the warnings.
    ZobrazChybu(QStringLiteral("Opravte dátum"), edit, QMessageBox::Warning, true);
    // An empty text falls back to a default error text, and the Critical type puts it among the
    // errors.
    ZobrazChybu(QString(), nullptr, QMessageBox::Critical, false);
    QCOMPARE(dialogs.warnings, QStringList{QStringLiteral("Opravte dátum")});
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Opravte údaj...")});
    // The third recorded title comes from this call, which has no form and so uses the active
    // window's title.
    QVERIFY(ZatvoritSprievodcu(nullptr));
    QCOMPARE(dialogs.titles, QStringList({QStringLiteral("Karta obyvateľa"), QStringLiteral("Karta obyvateľa"),
                                          QStringLiteral("Karta obyvateľa")}));
}

QTEST_MAIN(tst_ZqFunctions)
#include "tst_ZqFunctions.moc"
