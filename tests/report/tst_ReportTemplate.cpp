#include "ReportExpression.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"
#include "RtfText.h"

#include <QDate>
#include <QTest>

#include <cmath>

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
    void deepInput_data();
    void deepInput();
    void expressionValues();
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
    // Group header and footer sections are accepted only inside a group element.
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
    // Landscape orientation swaps the A5 sides of 148 × 210 mm to 210 × 148.
    QCOMPARE(t->pageSizeMm().toSize(), QSize(210, 148));
    QCOMPARE(t->printerOffset, QPointF(1.5, -2));
    QCOMPARE(t->linkedFiles().value(0), QStringLiteral("pozadie.jpg"));
    QVERIFY(!t->background.print);
    QCOMPARE(t->groups.size(), size_t(1));
    QVERIFY(t->groups[0].newPage);
    QCOMPARE(t->details[0].perSheet, 2);
    // highestParameter comes from {P:4} in the page header, not from how many parameters are
    // supplied.
    QCOMPARE(t->highestParameter(), 4);
    // Okrsok is used both as the group key and as a field yet is listed once, and the QStringList
    // comparison fixes this exact order.
    QCOMPARE(t->fieldNames(), (QStringList{"Okrsok", "Meno", "A", "B", "C", "Vek"}));
}

void tst_ReportTemplate::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // Dates default to a two-digit day and month separated by dots.
    QTest::newRow("date default") << QVariant(QDate(2024, 3, 5)) << "" << "05.03.2024";
    QTest::newRow("date format") << QVariant(QDate(2024, 3, 5)) << "d.M.yyyy" << "5.3.2024";
    // The output uses a decimal comma even though the format writes a point.
    QTest::newRow("decimals with comma") << QVariant(12.345) << "0.00" << "12,35";
    // A space in the format asks for thousands groups, written as no-break spaces (U+00A0).
    QTest::newRow("groups") << QVariant(1234567.5) << "# ##0.0" << QString::fromUtf8("1\u00a0234\u00a0567,5");
    QTest::newRow("integer") << QVariant(42) << "" << "42";
    QTest::newRow("bool") << QVariant(true) << "" << "áno";
    // With a word pair split by |, false selects the second word, which is empty here.
    QTest::newRow("bool words") << QVariant(false) << "X|" << "";
    // Trailing padding of fixed-width text columns is dropped.
    QTest::newRow("padded char column") << QVariant(QStringLiteral("Novák   ")) << "" << "Novák";
    // A null value gives empty text even with a number format.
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
    // Text without an RTF header passes through unchanged.
    QCOMPARE(RtfText::toPlainText(QStringLiteral("obyčajný text")), QStringLiteral("obyčajný text"));
}

// Concatenates depth copies of open, then middle, then depth copies of close: nested("(", 2, "A",
// ")") gives ((A)).
static QByteArray nested(const QByteArray &open, int depth, const QByteArray &middle, const QByteArray &close)
{
    return open.repeated(depth) + middle + close.repeated(depth);
}

static QByteArray calc(const QByteArray &expr)
{
    return wrap("<section kind=\"detail\" index=\"1\" height=\"5\">\n<calc x=\"0\" y=\"0\" w=\"5\" h=\"5\" expr=\""
                + expr + "\"/></section>");
}

// Deeply nested input is refused with a message, never by a crash (the reader and the
// expression parser must not recurse without a bound).
void tst_ReportTemplate::deepInput_data()
{
    const int deep = 200000;
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");   // empty: the template is read
    // 256 is the largest accepted depth. A minus sign counts as a level just like a parenthesis,
    // so 128 copies of "-(" also reach exactly 256.
    const QString tooDeep = QStringLiteral("Výraz je vnorený príliš hlboko (najviac 256 úrovní zátvoriek a znamienok)");
    QTest::newRow("256 parentheses") << calc(nested("(", 256, "A + 1", ")")) << QString();
    QTest::newRow("128 signs, 128 parentheses") << calc(nested("-(", 128, "A", ")")) << QString();
    QTest::newRow("257 parentheses") << calc(nested("(", 257, "A + 1", ")")) << tooDeep;
    QTest::newRow("200,000 parentheses") << calc(nested("(", deep, "A", ")")) << tooDeep;
    // Unclosed input is refused for its depth before any missing closing parenthesis is reported.
    QTest::newRow("200,000 unclosed parentheses") << calc(QByteArray("(").repeated(deep)) << tooDeep;
    QTest::newRow("200,000 signs") << calc(QByteArray("-").repeated(deep) + "A") << tooDeep;
    // The first <a> is already an unknown element, so reading stops before depth matters.
    QTest::newRow("elements in a section") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">"
                                                   + nested("<a>", deep, "", "</a>") + "</section>")
                                           << QStringLiteral("Neznámy prvok <a>");
    // Child elements of a calc are passed over however deep they go, and the template is still
    // read.
    QTest::newRow("elements in a calc") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">"
                                                "<calc x=\"0\" y=\"0\" w=\"5\" h=\"5\" expr=\"A\">"
                                                + nested("<a>", deep, "", "</a>") + "</calc></section>")
                                        << QString();
    // Markup inside a text element is reported with the XML syntax message.
    QTest::newRow("elements in a text") << wrap("<section kind=\"detail\" index=\"1\" height=\"5\">"
                                                "<text x=\"0\" y=\"0\" w=\"5\" h=\"5\">"
                                                + nested("<b>", deep, "x", "</b>") + "</text></section>")
                                        << QStringLiteral("Chybný zápis XML");
    // The first nested group is refused, because a group may hold only sections.
    QTest::newRow("groups in a group") << wrap(nested("<group key=\"A\">", deep, "", "</group>"))
                                       << QStringLiteral("V skupine môžu byť len sekcie");
    QTest::newRow("reports in the report") << wrap(nested("<report>", deep, "", "</report>"))
                                           << QStringLiteral("Neznámy prvok <report>");
    // The unknown element is reported before the reader reaches the end with 200,000 elements
    // still open.
    QTest::newRow("unclosed elements") << wrap(QByteArray("<section kind=\"detail\" index=\"1\" height=\"5\">")
                                               + QByteArray("<a>").repeated(deep))
                                       << QStringLiteral("Neznámy prvok <a>");
}

void tst_ReportTemplate::deepInput()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QList<TemplateIssue> errors;
    const auto tpl = ReportTemplate::parse(xml, &errors);
    // An empty expected message means the template must be read; errors.value(0) gives an empty
    // issue if the list is empty.
    if (message.isEmpty()) {
        QVERIFY2(tpl, qPrintable(errors.value(0).message));
        return;
    }
    QVERIFY(!tpl);
    QVERIFY(!errors.isEmpty());
    QVERIFY2(errors.first().message.contains(message), qPrintable(errors.first().message));
}

// The evaluator bounds its own depth too, for templates that were not read from a file.
void tst_ReportTemplate::expressionValues()
{
    // A is 4 and every other name is NaN, so an unknown operand shows up as a NaN result.
    const auto field = [](const QString &name) { return name == QLatin1String("A") ? 4.0 : NAN; };
    // (4 + 2) × 3 − (−1) = 19, which checks precedence and a unary minus that follows a binary
    // one.
    QCOMPARE(ReportExpression::evaluate(QStringLiteral("(A + 2) * 3 - -1"), field), 19.0);
    // At the limit of 256 parentheses, 4 / 2 still evaluates to 2.
    QCOMPARE(ReportExpression::evaluate(QString(nested("(", 256, "A / 2", ")")), field), 2.0);
    // Division by zero yields NaN rather than infinity.
    QVERIFY(std::isnan(ReportExpression::evaluate(QStringLiteral("A / (A - 4)"), field)));
    QVERIFY(std::isnan(ReportExpression::evaluate(QStringLiteral("A + B"), field)));
    // One level past the limit gives NaN, the same result as an unknown field.
    QVERIFY(std::isnan(ReportExpression::evaluate(QString(nested("(", 257, "A", ")")), field)));
    QVERIFY(std::isnan(ReportExpression::evaluate(QString(nested("(", 200000, "A", ")")), field)));
    QVERIFY(std::isnan(ReportExpression::evaluate(QString(QByteArray("-").repeated(200000) + "A"), field)));
    QVERIFY(ReportExpression::check(QStringLiteral("(A")).isEmpty());   // syntax is the evaluator's matter

    // RTF notes nest their groups as deep as they like.
    QCOMPARE(RtfText::toPlainText(QString("{\\rtf1 " + nested("{", 200000, "x", "}") + "}")), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(tst_ReportTemplate)
#include "tst_ReportTemplate.moc"
