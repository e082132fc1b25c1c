/*
 * Table-driven checks of the Kontroly validators and the DateText date formatter. Each validator
 * returns a Vysledok whose ok flag and sprava message are compared with the expected text.
 * KontrolaRC and ZaciatokSkolskehoRoka also take a callback, and the tests collect what it
 * receives to count warnings. The tests cover both parts of the birth number (RC1, RC2) and the
 * birth date, sex and century read from them, plus name fields, dates, times, the registration
 * date, day counts, age in years and the school year.
 */
#include "DateText.h"
#include "Kontroly.h"

#include <QTest>

using namespace Kontroly;

class tst_Kontroly : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rc1_data();
    void rc1();
    void rodneCislo_data();
    void rodneCislo();
    void storocie_data();
    void storocie();
    void menaAPolia();
    void datum_data();
    void datum();
    void datumText();
    void cas_data();
    void cas();
    void datPrihl();
    void pocetDni_data();
    void pocetDni();
    void vek_data();
    void vek();
    void skolskyRok();
};

void tst_Kontroly::rc1_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");   // RC1 as written back
    QTest::addColumn<bool>("ok");

    // KontrolaRC1 writes back into its argument: an all-digit value shorter than six characters is
    // padded with leading zeros, while one containing a letter is left as typed and refused.
    QTest::newRow("short number padded") << "5512" << "005512" << true;
    QTest::newRow("letter stays") << "55a12" << "55a12" << false;
    QTest::newRow("month 13") << "801301" << "801301" << false;
    QTest::newRow("month 63") << "806301" << "806301" << false;
    QTest::newRow("month 00") << "800001" << "800001" << false;
    // Month 51 passes while 13, 63 and 00 fail; the woman row in rodneCislo shows month 52 read as
    // February with sex 1.
    QTest::newRow("month 51") << "805101" << "805101" << true;
    QTest::newRow("day 31") << "800131" << "800131" << true;
    QTest::newRow("day 32") << "800132" << "800132" << false;
    // Day 00 passes this check alone; the full check in rodneCislo refuses it.
    QTest::newRow("day 00 passes here") << "800100" << "800100" << true;
}

void tst_Kontroly::rc1()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, ok);
    const Vysledok v = KontrolaRC1(typed);
    QCOMPARE(typed, after);
    QCOMPARE(v.ok, ok);
    QCOMPARE(v.sprava, ok ? QString() : QStringLiteral("Neplatné rodné číslo!"));
}

void tst_Kontroly::rodneCislo_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<int>("sex");

    // With a three-digit RC2, 000229 is read as 1900, which is not a leap year, so 29 February
    // fails; with a four-digit RC2 it is 2000 and passes.
    QTest::newRow("1900 not leap") << "000229" << "123" << false << "Neplatné rodné číslo" << 0 << "" << 0;
    QTest::newRow("2000 leap") << "000229" << "0002" << true << "" << 0 << "29.02.2000" << 0;
    QTest::newRow("woman") << "855215" << "1234" << true << QString() << -1 << "15.02.1985" << 1;
    QTest::newRow("modulo 11 warns once") << "800101" << "1234" << true << "Neplatné rodné číslo (modulo 11)" << 1
                                          << "01.01.1980" << 0;
    // Before 1985 a remainder of 10 over the first nine digits was issued with check digit 0.
    QTest::newRow("remainder 10, 1954 woman") << "545103" << "7450" << true << "" << 0 << "03.01.1954" << 1;
    QTest::newRow("remainder 10, 1954 man") << "540113" << "8810" << true << "" << 0 << "13.01.1954" << 0;
    QTest::newRow("remainder 10, ends 00") << "540123" << "3300" << true << "" << 0 << "23.01.1954" << 0;
    QTest::newRow("remainder 10 from 1985 warns") << "850101" << "0090" << true
                                                  << "Neplatné rodné číslo (modulo 11)" << 1 << "01.01.1985" << 0;
    // A three-digit RC2 gets no modulo-11 check at all.
    QTest::newRow("three digits, no modulo") << "520101" << "123" << true << "" << 0 << "01.01.1952" << 0;
    QTest::newRow("day 00") << "800100" << "1234" << false << "Neplatné rodné číslo" << 0 << "" << 0;
    // An RC1 that is not a number gives the prompt message and sex 255.
    QTest::newRow("RC1 not a number") << "80a101" << "1234" << false << "Zadajte platné rodné číslo !" << 0 << "" << 255;
    // Letters in RC2 fail the check, yet the birth date still decodes from RC1; a two-character
    // RC2 gives no date.
    QTest::newRow("letters in RC2") << "800101" << "12a4" << false << "Neplatné rodné číslo" << 0 << "01.01.1980" << 0;
    QTest::newRow("RC2 too short") << "800101" << "12" << false << "Neplatné rodné číslo" << 0 << "" << 0;
}

void tst_Kontroly::rodneCislo()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(int, warnings);
    QFETCH(QString, birth);
    QFETCH(int, sex);

    QStringList shown;
    // Each warning handed to the callback is collected; a modulo-11 failure is reported there once
    // while the result stays ok.
    const Vysledok v = KontrolaRC(rc1, rc2, [&](const QString &m) { shown << m; });
    QCOMPARE(v.ok, ok);
    // A warnings value of -1 skips the message and warning checks, as in the woman row.
    if (warnings >= 0) {
        QCOMPARE(v.sprava, message);
        QCOMPARE(shown.size(), warnings);
        if (warnings)
            QCOMPARE(shown.first(), message);
    }
    QCOMPARE(GetDatNarRC(rc1, rc2), birth);
    QCOMPARE(GetPohlavieRC(rc1), sex);
}

void tst_Kontroly::storocie_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QString>("century");
    // The century depends on the year and the length of RC2. With three digits, year 53 gives 19
    // and 54 gives 18. With four digits, 53 gives 20 and 54 gives 19. Five characters or a
    // non-numeric year give an empty string.
    QTest::newRow("53, three") << "530101" << "123" << "19";
    QTest::newRow("54, three") << "540101" << "123" << "18";
    QTest::newRow("53, four") << "530101" << "1234" << "20";
    QTest::newRow("54, four") << "540101" << "1234" << "19";
    QTest::newRow("five characters") << "540101" << "12345" << "";
    QTest::newRow("year not a number") << "a40101" << "123" << "";
}

void tst_Kontroly::storocie()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QString, century);
    QCOMPARE(GetStorocieRC(rc1, rc2), century);
    // The month comes back without the 50 added in 805101, as "01".
    QCOMPARE(GetMesiacRC(QStringLiteral("805101")), QStringLiteral("01"));
    QCOMPARE(KontrolaRC2(QStringLiteral("12")).sprava, QStringLiteral("Neplatné rodné číslo (RC2)!"));
    QVERIFY(KontrolaRC2(QStringLiteral("123")).ok);
}

void tst_Kontroly::menaAPolia()
{
    // Whitespace-only input counts as empty for the name fields, while surrounding spaces do not
    // make a name invalid.
    QCOMPARE(KontrolaPriezvisko(QStringLiteral("  ")).sprava, QStringLiteral("Zadajte priezvisko"));
    QCOMPARE(KontrolaMeno(QString()).sprava, QStringLiteral("Zadajte meno"));
    QCOMPARE(KontrolaMiestoZahr(QStringLiteral(" \t")).sprava, QStringLiteral("Zadajte miesto pobytu v zahraničí"));
    QVERIFY(KontrolaMeno(QStringLiteral(" Ján ")).ok);
    QVERIFY(!KontrolaPriezvisko(QString()).ok);
}

void tst_Kontroly::datum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("valid") << "15.03.2024" << true << "15.03.2024";
    // FormatujDatum pads day and month and turns "24" into 2024; text that is not a valid date is
    // returned unchanged. IsDate must agree with KontrolaDatum on every row.
    QTest::newRow("short parts") << "5.3.2024" << true << "05.03.2024";
    QTest::newRow("two-digit year") << "5.3.24" << true << "05.03.2024";
    QTest::newRow("31 April") << "31.04.2024" << false << "31.04.2024";
    QTest::newRow("29 Feb non-leap") << "29.02.2023" << false << "29.02.2023";
    QTest::newRow("slashes") << "15/03/2024" << false << "15/03/2024";
    QTest::newRow("empty") << "" << false << "";
}

void tst_Kontroly::datum()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, formatted);
    const Vysledok v = KontrolaDatum(text);
    QCOMPARE(v.ok, ok);
    QCOMPARE(IsDate(text), ok);
    QCOMPARE(FormatujDatum(text), formatted);
    // The message quotes the text exactly as given, slashes or empty included.
    if (!ok)
        QCOMPARE(v.sprava, QStringLiteral("\"%1\" je neplatný dátum.\r\nDoplňte dátum v tvare \"dd.MM.yyyy\"!").arg(text));
}

void tst_Kontroly::datumText()
{
    // Written digit by digit: the padded day, month and year, and the calendar's text outside
    // four-digit years.
    QCOMPARE(DateText::formatDate(QDate(2024, 2, 29)), QStringLiteral("29.02.2024"));
    QCOMPARE(DateText::formatDate(QDate(1899, 12, 30)), QStringLiteral("30.12.1899"));
    QCOMPARE(DateText::formatDate(QDate(7, 1, 9)), QStringLiteral("09.01.0007"));
    QCOMPARE(DateText::formatDate(QDate(9999, 12, 31)), QStringLiteral("31.12.9999"));
    // Years past 9999 fall back to QDate's own dd.MM.yyyy text, and a null date gives an empty
    // string.
    QCOMPARE(DateText::formatDate(QDate(12345, 6, 1)), QDate(12345, 6, 1).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(DateText::formatDate(QDate()), QString());
}

void tst_Kontroly::cas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("dot") << "12.30" << true;
    QTest::newRow("colon") << "7:05" << true;
    QTest::newRow("one-digit minutes") << "14.5" << true;
    QTest::newRow("hour 25") << "25.00" << false;
    QTest::newRow("minutes 60") << "10.60" << false;
    QTest::newRow("letters") << "ab" << false;
}

void tst_Kontroly::cas()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    const Vysledok v = KontrolaCas(text);
    QCOMPARE(v.ok, ok);
    if (!ok) {
        // The message writes the time with colons instead of dots, so "25.00" appears as "25:00".
        const QString shown = QString(text).replace(QLatin1Char('.'), QLatin1Char(':'));
        QCOMPARE(v.sprava, QStringLiteral("\"%1\" je neplatný časový údaj.\r\nDoplňte čas v tvare \"hh.mm\"!").arg(shown));
    }
}

void tst_Kontroly::datPrihl()
{
    QVERIFY(KontrolaDatPrihl(QStringLiteral("01.01.2000"), QStringLiteral("01.01.2000")).ok);
    // An empty registration date passes; a registration date earlier than the birth date fails
    // with its own message.
    QVERIFY(KontrolaDatPrihl(QString(), QStringLiteral("01.01.1990")).ok);
    const Vysledok v = KontrolaDatPrihl(QStringLiteral("01.01.2000"), QStringLiteral("31.12.1999"));
    QVERIFY(!v.ok);
    QCOMPARE(v.sprava, QStringLiteral("Dátum prihlásenia je nižší ako dátum narodenia !"));
}

void tst_Kontroly::pocetDni_data()
{
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("po");
    QTest::addColumn<int>("days");
    // Both ends count: 1 January to 31 March 2023 is 31 + 28 + 31 = 90 days, and the same day
    // gives 1. Counting backwards from 3 January to 1 January gives -3, and empty or invalid dates
    // give 0.
    QTest::newRow("to 31 March") << "01.01.2023" << "31.03.2023" << 90;
    QTest::newRow("to 1 April") << "01.01.2023" << "01.04.2023" << 91;
    QTest::newRow("same day") << "01.01.2023" << "01.01.2023" << 1;
    QTest::newRow("backwards") << "03.01.2023" << "01.01.2023" << -3;
    QTest::newRow("empty") << "" << "01.01.2023" << 0;
    QTest::newRow("invalid") << "32.01.2023" << "01.02.2023" << 0;
}

void tst_Kontroly::pocetDni()
{
    QFETCH(QString, od);
    QFETCH(QString, po);
    QFETCH(int, days);
    QCOMPARE(PocetDni(od, po), days);
    // ViacAko90Dni is true only above 90, so a span of exactly 90 days is not more.
    QCOMPARE(ViacAko90Dni(od, po), days > 90);
}

void tst_Kontroly::vek_data()
{
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("age");
    // Someone born on 29 February turns a year older on 1 March in a non-leap year: 17 on
    // 28.02.2022, 18 on 01.03.2022.
    QTest::newRow("leap-day, day before") << "29.02.2004" << "28.02.2022" << 17;
    QTest::newRow("leap-day, 1 March") << "29.02.2004" << "01.03.2022" << 18;
    QTest::newRow("day before birthday") << "15.06.2004" << "14.06.2022" << 17;
    QTest::newRow("birthday") << "15.06.2004" << "15.06.2022" << 18;
    QTest::newRow("same date") << "15.06.2004" << "15.06.2004" << 0;
    // A birth date that cannot be decoded gives an age of 0.
    QTest::newRow("undecodable") << "x" << "15.06.2004" << 0;
}

void tst_Kontroly::vek()
{
    QFETCH(QString, born);
    QFETCH(QString, at);
    QFETCH(int, age);
    QCOMPARE(VekVRokoch(born, at), age);
}

void tst_Kontroly::skolskyRok()
{
    // The school year runs from 1 September to 31 August. 31.08.2020 belongs to the year starting
    // 01.09.2019, while 01.09.2020 starts a new one ending 31.08.2021.
    QCOMPARE(ZaciatokSkolskehoRoka(QDate(2020, 8, 31)), QDate(2019, 9, 1));
    QCOMPARE(ZaciatokSkolskehoRoka(QDate(2020, 9, 1)), QDate(2020, 9, 1));
    QCOMPARE(KoniecSkolskehoRoka(QDate(2020, 8, 31)), QDate(2020, 8, 31));
    QCOMPARE(KoniecSkolskehoRoka(QDate(2020, 9, 1)), QDate(2021, 8, 31));
    QStringList shown;
    // An invalid date returns 30.12.1899 and passes an error message to the callback; the end
    // function, called without a callback, returns the same date.
    QCOMPARE(ZaciatokSkolskehoRoka(QDate(), [&](const QString &m) { shown << m; }), QDate(1899, 12, 30));
    QCOMPARE(shown, QStringList{QStringLiteral("Začiatok školského roka. Chyba pri dekódovaní dátumového údaja")});
    QCOMPARE(KoniecSkolskehoRoka(QDate()), QDate(1899, 12, 30));
}

QTEST_GUILESS_MAIN(tst_Kontroly)
#include "tst_Kontroly.moc"
