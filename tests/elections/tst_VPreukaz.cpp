#include "AddressTestSupport.h"
#include "SchemaTestSupport.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfPreukazWizard.h"
#include "TRadioGroup.h"
#include "TfVPreukazGrid.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Voting certificates. The register: its start mode by the election kind, the three filter modes,
// ticks across sorting and filtering, and deleting. The wizard: the election checks, the voter
// look-up and the cancel question.
class tst_VPreukaz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startMode_data();
    void startMode();
    void otherElection();
    void ticksSurviveSortAndFilter();
    void deleteLastRow();
    void wizardElection_data();
    void wizardElection();
    void wizardVoterNotFound();

private:
    void exec(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_session.run(statements, &error), qPrintable(error));
    }
    QStringList column(TfVPreukazGrid &g, const QString &field) const
    {
        QStringList out;
        GridModel &m = *g.frSMDBGrid1->SMDBGridDataSource;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.value(r, field).toString().trimmed();
        return out;
    }

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

const QString kObec = QStringLiteral("524322");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524322'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524322', 'Preukazová', '512', '5', '2')",
};

// Presidential rounds on 16.03. and 30.03.2024, a national election and a municipal one.
const QStringList kRegister{
    "DELETE FROM vpreukaz",
    "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, priezv, meno, tp_obec, okrsok, datumvydania) VALUES"
    " (4, '2024-03-16', '700101', '1111', 'Adam', 'Ján', 'Preukazová', 1, '2024-03-01'),"
    " (4, '2024-03-30', '700101', '1111', 'Adam', 'Ján', 'Preukazová', 1, '2024-03-20'),"
    " (4, '2024-03-30', '710202', '2222', 'Beňo', 'Peter', 'Preukazová', 1, '2024-03-21'),"
    " (1, '2023-09-30', '720303', '3333', 'Cibuľa', 'Eva', 'Preukazová', 2, '2023-09-01'),"
    " (1, '2023-09-30', '730404', '4444', 'Dudáš', 'Ivan', 'Preukazová', 2, '2023-09-02'),"
    " (2, '2022-10-29', '740505', '5555', 'Emeš', 'Ola', 'Preukazová', 2, '2022-10-01')",
};

} // namespace

void tst_VPreukaz::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_VPreukaz::cleanupTestCase()
{
    exec({"DELETE FROM vpreukaz"});
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 1), &error);
}

void tst_VPreukaz::init()
{
    exec(kRegister);
    m_dm->DetailEdit = true;
    m_dm->currentValues() = TfDMCurrentValues();
    m_form->Datum1k = QStringLiteral("16.03.2024");
    m_form->Datum2k = QStringLiteral("30.03.2024");
    m_form->Prez2k = false;
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    m_dialogs->answer = QMessageBox::Yes;
    VPreukazRegister::remembered() = {};
}

void tst_VPreukaz::startMode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("prez2k");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QStringList>("rcs");
    QTest::newRow("president, both rounds") << 4 << "16.03.2024" << false << true << "1 aj 2 kolo"
                                            << QStringList{"700101/1111", "700101/1111", "710202/2222"};
    QTest::newRow("president, second round") << 4 << "30.03.2024" << true << true << "30.03.2024"
                                             << QStringList{"700101/1111", "710202/2222"};
    QTest::newRow("national council") << 1 << "30.09.2023" << false << true << QString()
                                      << QStringList{"720303/3333", "730404/4444"};
    QTest::newRow("municipal: all") << 2 << "29.10.2022" << false << false << QString()
                                    << QStringList{"700101/1111", "700101/1111", "710202/2222", "720303/3333",
                                                   "730404/4444", "740505/5555"};
}

void tst_VPreukaz::startMode()
{
    QFETCH(int, kind);
    QFETCH(QString, date);
    QFETCH(bool, prez2k);
    QFETCH(bool, current);
    QFETCH(QString, round);
    QFETCH(QStringList, rcs);
    m_form->Druh_Volieb = kind;
    m_form->Datum_Volieb = date;
    m_form->Prez2k = prez2k;
    TfVPreukazGrid g;
    g.show();
    QCOMPARE(g.rbCurrent->isChecked(), current);
    QCOMPARE(g.rbAll->isChecked(), !current);
    QCOMPARE(g.AComboBoxDatumy->isVisible(), !round.isEmpty());
    if (!round.isEmpty())
        QCOMPARE(g.AComboBoxDatumy->currentText(), round);
    QCOMPARE(column(g, QStringLiteral("RC")), rcs);
    QCOMPARE(g.frSMDBGrid1->Footer->cell(8).trimmed(), current ? "zapnutý" : "vypnutý");

    if (current) {
        // The kind of the current election cannot be changed in this mode.
        g.AComboBoxDruhVolieb->setCurrentIndex(5);
        g.AComboBoxDruhVoliebChange();
        QCOMPARE(m_dialogs->infos, QStringList{"Momentálne je nastavený filter: \"Aktuálne voľby\""});
        QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), kind - 1);
        QCOMPARE(column(g, QStringLiteral("RC")), rcs);
    }
}

void tst_VPreukaz::otherElection()
{
    m_form->Druh_Volieb = 1;
    m_form->Datum_Volieb = QStringLiteral("30.09.2023");
    TfVPreukazGrid g;
    g.show();
    g.rbOther->setChecked(true);
    // Starts from the current election; a kind and a date narrow the list.
    QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), 0);
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 2);
    g.AComboBoxDruhVolieb->setCurrentIndex(3);
    g.AComboBoxDruhVoliebChange();
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 0);   // no presidential round on 30.09.2023
    TEditDadoz *e = g.frDatumVolby->EditDadozDatum;
    e->setText(QStringLiteral("30.3.2024"));
    g.frDatumVolbyEditDadozDatumExit();
    QCOMPARE(e->text(), QStringLiteral("30.03.2024"));
    QCOMPARE(column(g, QStringLiteral("RC")), (QStringList{"700101/1111", "710202/2222"}));
    // An invalid date is struck out and filters by kind only.
    e->setText(QStringLiteral("31.02.2024"));
    g.frDatumVolbyEditDadozDatumExit();
    QVERIFY(e->font().strikeOut());
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 3);
    // All certificates remember the election shown; "Iné voľby" comes back to it.
    g.rbAll->setChecked(true);
    QVERIFY(!g.AComboBoxDruhVolieb->isEnabled());
    QCOMPARE(column(g, QStringLiteral("RC")).size(), 6);
    g.rbOther->setChecked(true);
    QCOMPARE(g.AComboBoxDruhVolieb->currentIndex(), 3);
    QCOMPARE(e->text(), QStringLiteral("31.02.2024"));
}

void tst_VPreukaz::ticksSurviveSortAndFilter()
{
    m_form->Druh_Volieb = 2;
    m_form->Datum_Volieb = QStringLiteral("29.10.2022");
    TfVPreukazGrid g;
    g.show();
    GridModel &m = *g.frSMDBGrid1->SMDBGridDataSource;
    m.setTicked(1, true);   // Adam, second round
    m.setTicked(3, true);   // Cibuľa
    g.titleClick(0);        // descending
    QCOMPARE(column(g, QStringLiteral("Pr_Meno")).first(), QStringLiteral("Emeš Ola"));
    QStringList ticked;
    for (int r : m.tickedRows())
        ticked << m.value(r, QStringLiteral("Pr_Meno")).toString().section(QLatin1Char(' '), 0, 0) + m.value(r, QStringLiteral("DatumVolby")).toDate().toString(QStringLiteral("MMdd"));
    QCOMPARE(ticked, (QStringList{"Cibuľa0930", "Adam0330"}));
    g.rbOther->setChecked(true);   // kind 2 of the current election: none of the ticked
    g.rbAll->setChecked(true);
    QCOMPARE(m.tickedCount(), 2);
    QCOMPARE(g.frSMDBGrid1->Footer->cell(3).trimmed(), QStringLiteral("2"));
}

void tst_VPreukaz::deleteLastRow()
{
    m_form->Druh_Volieb = 1;
    m_form->Datum_Volieb = QStringLiteral("30.09.2023");
    TfVPreukazGrid g;
    g.show();
    g.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    const int line = m_form->logModel()->rowCount();
    g.mnuDeleteClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"730404/4444 Dudáš Ivan\" ?"});
    QCOMPARE(m_session.logSince(line), QStringList{"Mažem záznam (VPreukaz) 730404/4444 Dudáš Ivan...[OK]"});
    QCOMPARE(column(g, QStringLiteral("RC")), QStringList{"720303/3333"});
    QCOMPARE(g.frSMDBGrid1->currentRow(), 0);
    QCOMPARE(SchemaTestSupport::value(m_dm->RAConnection(), "SELECT count(*) FROM vpreukaz"), QStringLiteral("5"));
}

void tst_VPreukaz::wizardElection_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QTest::newRow("no kind") << -1 << 10 << "Vyberte druh volieb!";
    QTest::newRow("yesterday") << 0 << -1
                               << TfPreukazWizard::dnesJe(QDate::currentDate()) + "\nDátum volieb je nižší ako dnešný dátum !";
    QTest::newRow("today") << 2 << 0 << "";
    QVERIFY(TfPreukazWizard::dnesJe(QDate(2030, 3, 15)).startsWith("Dnes je 15.03.2030 ("));
    Q_UNUSED(yesterday);
}

void tst_VPreukaz::wizardElection()
{
    QFETCH(int, choice);
    QFETCH(int, days);
    QFETCH(QString, message);
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(choice);
    w.frDatumVolieb->EditDadozDatum->setText(QDate::currentDate().addDays(days).toString("dd.MM.yyyy"));
    QCOMPARE(w.JvWizardUvod1NextButtonClick(), message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_VPreukaz::wizardVoterNotFound()
{
    // The age word, then a birth number the voters' view does not know.
    QCOMPARE((QStringList{TfPreukazWizard::slovoRok(1), TfPreukazWizard::slovoRok(2), TfPreukazWizard::slovoRok(3),
                          TfPreukazWizard::slovoRok(17)}),
             (QStringList{"rok", "roky", "rokov", "rokov"}));
    TfPreukazWizard w;
    w.show();
    w.rgDruhVolieb->setItemIndex(0);
    w.frDatumVolieb->EditDadozDatum->setText(QDate::currentDate().addDays(30).toString("dd.MM.yyyy"));
    QVERIFY(w.JvWizardUvod1NextButtonClick());
    w.EditDadozRC1->setText("855101");
    w.EditDadozRC2->setText("1118");
    w.EditDadozPriezv->setText("Stará");
    const int line = m_form->logModel()->rowCount();
    QVERIFY(!w.JvWzrdIntrPageRCMenoNextButtonClick());
    QCOMPARE(m_dialogs->errors, QStringList{"Rodné číslo 855101/1118 v aktuálnom zozname voličov nenájdené !"});
    QVERIFY(w.EditDadozPriezv->text().isEmpty());
    QCOMPARE(m_session.logSince(line), QStringList());
    // Cancel answered No keeps the wizard open.
    m_dialogs->answer = QMessageBox::No;
    w.button(WizardBase::CancelButton)->click();
    QVERIFY(w.isVisible());
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Zatvoriť okno sprievodcu?"));
}

QTEST_MAIN(tst_VPreukaz)
#include "tst_VPreukaz.moc"
