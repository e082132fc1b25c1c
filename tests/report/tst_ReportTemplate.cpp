#include "ReportLayout.h"
#include "ReportTemplate.h"
#include "RtfText.h"

#include <QDate>
#include <QTest>

class tst_ReportTemplate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorsByLine_data();
    void errorsByLine();
    void readsWholeTemplate();
    void formatValue_data();
    void formatValue();
    void rtfSubset();
};

static QByteArray wrap(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report title=\"T\">\n" + body + "\n</report>\n";
}

void tst_ReportTemplate::errorsByLine_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("broken xml") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n<text x=\"0\" y=\"0\" w=\"1\" h=\"1\">") << 5
                                << "Chybný zápis XML";
    QTest::newRow("unknown element") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n<script/></section>") << 4
                                     << "Neznámy prvok <script>";
    QTest::newRow("unknown attribute") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\" sql=\"x\"/>") << 3
                                       << "Neznámy atribút sql";
    QTest::newRow("picture with a path") << wrap("<background file=\"../../etc/passwd\"/>") << 3
                                         << "holé meno súboru";
    QTest::newRow("picture with a folder") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n"
                                                   "<picture x=\"0\" y=\"0\" w=\"5\" h=\"5\" file=\"a\\b.jpg\"/></section>")
                                           << 4 << "holé meno súboru";
    QTest::newRow("duplicate index") << wrap("<section kind=\"detail\" index=\"2\" height=\"5\"/>\n"
                                             "<section kind=\"detail\" index=\"2\" height=\"5\"/>") << 4
                                     << "Číslo sekcie 2 je v predlohe dvakrát";
    QTest::newRow("missing index") << wrap("<section kind=\"detail\" height=\"5\"/>") << 3 << "Chýba atribút index";
    QTest::newRow("not a number") << wrap("<section kind=\"detail\" index=\"1\" height=\"päť\"/>") << 3
                                  << "Atribút height nie je číslo";
    QTest::newRow("script in a calc") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n"
                                              "<calc x=\"0\" y=\"0\" w=\"5\" h=\"5\" expr=\"system('x')\"/></section>")
                                      << 4 << "Výraz smie obsahovať";
    QTest::newRow("group section outside a group") << wrap("<section kind=\"group-header\" index=\"1\" height=\"5\"/>")
                                                   << 3 << "patrí do prvku <group>";
    QTest::newRow("sum without a field") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n"
                                                 "<aggregate x=\"0\" y=\"0\" w=\"5\" h=\"5\" function=\"sum\"/></section>")
                                         << 4 << "potrebujú pole";
}

void tst_ReportTemplate::errorsByLine()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, line);
    QFETCH(QString, message);
    QList<TemplateIssue> errors;
    QVERIFY(!ReportTemplate::parse(xml, &errors));
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().line, line);
    QVERIFY2(errors.first().message.contains(message), qPrintable(errors.first().message));
}

void tst_ReportTemplate::readsWholeTemplate()
{
    const QByteArray xml = wrap(R"(
<page size="A5" orientation="landscape" left="10" top="12" right="10" bottom="8" offset-x="1.5" offset-y="-2"/>
<background file="pozadie.jpg" print="no"/>
<section kind="page-header" index="1" height="10"><text x="0" y="0" w="50" h="5">{P:4} {F:Meno}</text></section>
<group key="Okrsok" new-page="yes">
  <section kind="group-header" index="2" height="6"><field x="0" y="0" w="20" h="6" field="Okrsok"/></section>
  <section kind="group-footer" index="4" height="6"><aggregate x="0" y="0" w="20" h="6" function="sum" field="Vek"/></section>
</group>
<section kind="detail" index="3" height="5" per-sheet="2"><calc x="0" y="0" w="9" h="5" expr="(A + B) / C"/></section>)");
    QList<TemplateIssue> errors;
    const auto t = ReportTemplate::parse(xml, &errors);
    QVERIFY2(t, qPrintable(errors.value(0).message));
    QCOMPARE(t->pageSizeMm().toSize(), QSize(210, 148));
    QCOMPARE(t->printerOffset, QPointF(1.5, -2));
    QCOMPARE(t->linkedFiles().value(0), QStringLiteral("pozadie.jpg"));
    QVERIFY(!t->background.print);
    QCOMPARE(t->groups.size(), size_t(1));
    QVERIFY(t->groups[0].newPage);
    QCOMPARE(t->details[0].perSheet, 2);
    QCOMPARE(t->highestParameter(), 4);
    QCOMPARE(t->fieldNames(), (QStringList{"Okrsok", "Meno", "A", "B", "C", "Vek"}));
}

void tst_ReportTemplate::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("date default") << QVariant(QDate(2024, 3, 5)) << "" << "05.03.2024";
    QTest::newRow("date format") << QVariant(QDate(2024, 3, 5)) << "d.M.yyyy" << "5.3.2024";
    QTest::newRow("decimals with comma") << QVariant(12.345) << "0.00" << "12,35";
    QTest::newRow("groups") << QVariant(1234567.5) << "# ##0.0" << QString::fromUtf8("1\u00a0234\u00a0567,5");
    QTest::newRow("integer") << QVariant(42) << "" << "42";
    QTest::newRow("bool") << QVariant(true) << "" << "áno";
    QTest::newRow("bool words") << QVariant(false) << "X|" << "";
    QTest::newRow("padded char column") << QVariant(QStringLiteral("Novák   ")) << "" << "Novák";
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "0.00" << "";
}

void tst_ReportTemplate::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(ReportLayout::formatValue(value, format), text);
}

void tst_ReportTemplate::rtfSubset()
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 Pozn\\'e1mka \\b tu\\b0\\par "
                                       "\\u268?lovek\\par}");
    QCOMPARE(RtfText::toPlainText(rtf), QStringLiteral("Poznámka tu\nČlovek"));
    QCOMPARE(RtfText::toPlainText(QStringLiteral("obyčajný text")), QStringLiteral("obyčajný text"));
}

QTEST_GUILESS_MAIN(tst_ReportTemplate)
#include "tst_ReportTemplate.moc"
