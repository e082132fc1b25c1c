/*
 * Runs one data-driven check per template in the source tree's DEFAULT/REPORT folder:
 * templates_data builds the rows and templates loads and inspects each file. Each row carries the
 * file name, the column names its data offers, the highest parameter number its print passes and
 * the expected first linked file. A template must load, read only listed columns
 * (case-insensitive) and use no parameter above the row's number. The voter list templates also
 * get checks on their detail section, grouping and page orientation, and pictured templates on
 * their background file.
 */
#include "ReportTemplate.h"

#include <QDir>
#include <QTest>

// The shipped election templates: each loads, reads only columns its data has and only the
// parameters its print passes; the notices name their background picture.
class tst_VolbyPredlohy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void templates_data();
    void templates();
};

namespace {
// Each list is the allowed field set for a family of templates; templates() matches ignoring case,
// so a field spelled rc1 passes against RC1.
const QStringList kVoterColumns{"Pr_Meno", "RC1", "RC2", "RC", "TP_Bez", "CObce_Obec", "CisDomu", "Adresa", "TrPor",
                                "NazUlica", "CisOrien", "CisOrienZn", "NazCObce", "IdCObce", "IdUlice", "CisByt",
                                "CisBytI", "IdAdresa", "Obec", "PSC", "Priezv", "Meno", "TitulPred", "TitulZa", "DatNar",
                                "Svojpravny", "Trest", "ObcanSR", "ObcanEU", "Okrsok", "Karta", "AdresaTlac", "VPreukaz"};
const QStringList kPrintColumns{
    "Priezv", "Meno", "TitulPred", "TitulZa", "RC", "DatNar", "TP_Obec", "TP_Obec_Men", "TP_IdCObce", "TP_Cast",
    "TP_Cast_Men", "TP_IdUlica", "TP_Ulica", "TP_Ulica_Men", "TP_CisDomu", "TP_CisOrien", "TP_CisOrienZn", "TP_CisByt",
    "TP_PSC", "Okrsok", "NazVolM", "NazVolM_Men", "VM_Obec", "VM_Obec_Men", "VM_IdCObce", "VM_Cast", "VM_Cast_Men",
    "VM_IdUlica", "VM_Ulica", "VM_Ulica_Men", "VM_CisDomu", "VM_CisOrien", "VM_CisOrienZn", "VM_PSC", "TP_Adresa",
    "TP_Adresa_Men", "VM_Adresa", "VM_Adresa_Men"};
const QStringList kOpisColumns{"Pr_Meno", "RC", "CObce_Obec", "CisDomu", "Adresa", "Okrsok"};
const QStringList kPreukazColumns{"DatumVolby", "DruhVolby", "RC1", "RC2", "TitulPred", "TitulZa", "Priezv", "Meno",
                                  "Rodeny", "DatNar", "ObcanSR", "TP_Obec", "TP_Cast", "TP_Ulica", "TP_CisDomu",
                                  "TP_CisOrien", "TP_CisOrienZn", "TP_PSC", "Okrsok", "CisloPreukazu", "DatumVydania",
                                  "Adresa"};
}

void tst_VolbyPredlohy::templates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("parameters");
    QTest::addColumn<QString>("picture");
    // Each k adds 6 ZoznVol rows (2 prefixes × 3 suffixes) and 6 VOzn rows (3 forms × 2 modes), so
    // the loop makes 84 rows and the singles below bring the total to 91.
    for (int k = 1; k <= 7; ++k) {
        for (const char *prefix : {"ZoznVol", "ZoznVolU"})
            for (const char *suffix : {"", "_PV", "_PS"}) {
                // For example prefix "ZoznVolU", k 2 and suffix "_PS" give "ZoznVolU_V2_PS.pts".
                const QString name = QStringLiteral("%1_V%2%3.pts").arg(QLatin1String(prefix)).arg(k).arg(QLatin1String(suffix));
                QTest::newRow(qPrintable(name)) << name << kVoterColumns << 4 << QString();
            }
        // Kind 3 allows 9 parameters, kind 4 allows 11 and every other kind 8.
        const int params = k == 3 ? 9 : k == 4 ? 11 : 8;
        for (const char *form : {"SJ", "M1", "M2"})
            for (const char *mode : {"pozadie", "bezpoz"}) {
                const QString name = QStringLiteral("VOzn_%1_V%2_%3.pts").arg(QLatin1String(form)).arg(k).arg(QLatin1String(mode));
                // Only "SJ" starts with 'S', so M1 and M2 share M1's background and both modes
                // expect it: "VOzn_M2_V5_bezpoz.pts" expects "VOzn_M1_V5_pozadie.jpg".
                const QString picture = QStringLiteral("VOzn_%1_V%2_pozadie.jpg").arg(QLatin1String(form[0] == 'S' ? "SJ" : "M1")).arg(k);
                QTest::newRow(qPrintable(name)) << name << kPrintColumns << params << picture;
            }
    }
    QTest::newRow("Volici_Opis") << QStringLiteral("Volici_Opis.pts") << kOpisColumns << 5 << QString();
    for (const char *name : {"VPreukaz.pts", "VPreukaz_Men.pts"})
        QTest::newRow(name) << QString::fromLatin1(name) << kPreukazColumns << 4 << QString();
    for (const char *name : {"VPreukaz_Ziadost.pts", "VPreukaz_Ziadost_splm.pts", "VPreukaz_Splnomocnenie.pts"})
        QTest::newRow(name) << QString::fromLatin1(name) << kPreukazColumns << 2 << QString();
    // This row alone reads the certificate columns plus four more.
    QTest::newRow("VPreukaz_Opis.pts") << QStringLiteral("VPreukaz_Opis.pts")
                                       << kPreukazColumns + QStringList{"Volby", "Pr_Meno", "RC", "Pobyt"} << 2 << QString();
}

void tst_VolbyPredlohy::templates()
{
    QFETCH(QString, file);
    QFETCH(QStringList, columns);
    QFETCH(int, parameters);
    QFETCH(QString, picture);
    // The macro is a string literal joined to the path at compile time, so the files are read
    // straight from the source tree.
    const QDir folder(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
    QList<TemplateIssue> errors;
    const auto tpl = ReportTemplate::load(folder.filePath(file), &errors);
    // The failure text is the first load issue, or the file name when load reported none.
    QVERIFY2(tpl, qPrintable(errors.isEmpty() ? file : errors.first().message));
    // A failing field is reported with its file, so one bad column names itself.
    for (const QString &field : tpl->fieldNames())
        QVERIFY2(columns.contains(field, Qt::CaseInsensitive), qPrintable(file + QLatin1Char(' ') + field));
    // Only an upper bound here; pictured templates must reach it exactly below.
    QVERIFY(tpl->highestParameter() <= parameters);
    if (file.startsWith(QLatin1String("ZoznVol"))) {
        // Section 2 holds the voter rows; the street lists group by street.
        bool voterRows = false;
        // The flag turns true once any element of a Detail section with index 2 reads Pr_Meno; the
        // || keeps it true across later elements.
        for (const ReportSection *s : tpl->allSections())
            for (const ReportElement &e : s->elements)
                voterRows = voterRows || (s->index == 2 && s->kind == ReportSection::Kind::Detail
                                          && e.value.field.compare(QLatin1String("Pr_Meno"), Qt::CaseInsensitive) == 0);
        QVERIFY(voterRows);
        QCOMPARE(tpl->groups.size(), size_t(file.startsWith(QLatin1String("ZoznVolU")) ? 1 : 0));
        // Landscape exactly when the name ends in "_PS", so plain and "_PV" templates must not be
        // wider than tall.
        QCOMPARE(tpl->pageSizeMm().width() > tpl->pageSizeMm().height(), file.endsWith(QLatin1String("_PS.pts")));
    }
    // QList::value returns an empty string past the end, so a row with no picture needs a template
    // with no linked file or an empty first one.
    QCOMPARE(tpl->linkedFiles().value(0), picture);
    if (!picture.isEmpty()) {
        // The picture must sit in the same folder as the template.
        QVERIFY(folder.exists(picture));
        QCOMPARE(tpl->highestParameter(), parameters);
    }
}

QTEST_MAIN(tst_VolbyPredlohy)
#include "tst_VolbyPredlohy.moc"
