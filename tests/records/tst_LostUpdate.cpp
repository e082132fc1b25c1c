// Two workstations on one register: a record changed by another session since a form read it is
// not overwritten by the form's save, and registrations of one new birth number made at the same
// moment give the loser the message of an existing person.
#include "DbError.h"
#include "LogModel.h"
#include "Procs.h"
#include "RecordsTestSupport.h"
#include "TEditDadoz.h"
#include "TfKarta.h"
#include "TfKartaCudzWithSkola.h"
#include "TfKartaOdkl.h"
#include "TfSkolyDetail.h"
#include "TfrCOP.h"
#include "TfrPrMeno.h"
#include "ZqFunctions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <future>
#include <thread>

// Qt Test fixture run against one register: initTestCase builds it once and opens a second lasting
// session named "other", while init and cleanup give each test function a fresh RecordingDialogs
// and delete the cards opened through open(). Recorded questions and open cards therefore never
// carry over from one function or data row to the next.
class tst_LostUpdate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cardRefusesChangedRecord_data();
    void cardRefusesChangedRecord();
    void twoCardsOfOnePerson();
    void saveWaitsForTheOtherWriteAndIsRefused();
    void schoolRecord();
    void concurrentRegistrations_data();
    void concurrentRegistrations();

private:
    // Creates the card class that matches kind, hands it the birth number, shows it and returns
    // it. The card is owned by m_cards.
    CardDialog *open(const QString &kind, const QString &rc1, const QString &rc2, const QDate &datPrihl);
    // Returns the first column of sql, run on the form's own connection. The tests also pass
    // UPDATE and DELETE statements through it and ignore what comes back.
    QString value(const QString &sql);
    void other(const QString &sql);
    QString lastLogLine() const;

    // Kept alive for the whole run, because useFreshRoot is given this directory.
    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    // Replaced in each init. Its answer is set before every click that can raise the prompt, and
    // its questions and errors are read back by the checks.
    RecordingDialogs *m_dialogs = nullptr;
    // Every card made by open() lands here, so cleanup deletes it even when a check returned
    // early.
    QList<CardDialog *> m_cards;
};

namespace {

const QString kKod = QStringLiteral("599765");
// Holds kKod's digits. The "other" and "other_workstation" sessions put this schema first on their
// search_path so that unqualified table names resolve into the register.
const QString kSchema = QStringLiteral("obec_599765");
// Compared word for word with the recorded questions, so any change to the program's wording fails
// cardRefusesChangedRecord, twoCardsOfOnePerson and schoolRecord.
const QString kPrompt = QStringLiteral(
    "Záznam zmenil iný používateľ po tom, ako ste ho otvorili. Vaše zmeny neboli uložené a zostávajú vo "
    "formulári.\n\nNačítať záznam znova? Vaše zmeny sa tým stratia.");
// The ending of the log line written for a save that was refused because the row changed.
const QString kRefused = QStringLiteral("Záznam medzičasom zmenil iný používateľ ! [Kód: 2590]");

// The deletes come before the inserts, so the code-list rows are replaced even when they already
// exist. tearDown is given the same list.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599765')",
    "DELETE FROM statyosn WHERE idstat IN ('040')",
    "INSERT INTO statyosn(idstat, nazpls, nazsks) VALUES ('040', 'Rakúsko', 'Rakúsko')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599765', 'Lúčky', '603', '97701')",
};

// One person per card kind used by the data rows: Kováčová (TP, PP, the school record), Nováková
// (ZP), Nagyová (cTP), and four archived people written through the archive upsert functions.
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599765', 3, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '599765', '0001', 12, '0001', 5, '97701'), (2, '599765', '0001', 13, '0001', 7, '97701'),"
    " (3, '599765', '0001', 1, '0001', 1, '97701')",
    // Kováčová Jana: permanent and temporary residence, one school record.
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp, pp) VALUES"
    " ('755715', '0007', 'Kováčová', 'Jana', '1975-07-15', true, true, '1', 'Z', true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp) VALUES"
    " ('755715', '0007', 1, NULL, false, '1990-01-01', true)",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('755715', '0007', 2, '2', '2020-01-01')",
    "INSERT INTO psd(rc1, rc2, obdod, druh, rucne, nazov, obec, poznamka) VALUES"
    " ('755715', '0007', '1981-09-01', 0, true, 'ZŠ Lúčky', 'Lúčky', 'prvá')",
    // A daughter abroad.
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, pohlavie, tp, zp) VALUES"
    " ('805512', '0007', 'Nováková', 'Beáta', '1980-05-12', true, 'Z', true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES ('805512', '0007', 1, false, '1990-01-01', true)",
    "INSERT INTO zp(rc1, rc2, obec, stat, pobytod) VALUES ('805512', '0007', 'Wien', 'Rakúsko', '2021-01-01')",
    // A foreigner.
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, obcaneu, statobc, pohlavie, ctp) VALUES"
    " ('855101', '0006', 'Nagyová', 'Olga', '1985-01-01', false, false, 'Ukrajina', 'Z', true)",
    "INSERT INTO ctp(rc1, rc2, idadresa, tp_bez) VALUES ('855101', '0006', 3, true)",
    // The archive.
    "SELECT sp_RA_UPSERT_VyradTP(rc1 => '800101', rc2 => '0006', priezv => 'Novák', meno => 'Peter',"
    " datnar => '1980-01-01', pohlavie => 'M', obcansr => true, tp_datprihl => '2021-05-01',"
    " tp_datskonc => '2022-02-01', tp_bez => true, tp_obec => 'Lúčky', nvtp_zahr => true, nvtp_obec => 'Wien',"
    " nvtp_stat => 'Rakúsko')",
    "SELECT sp_RA_UPSERT_VyradUM(rc1 => '450101', rc2 => '001', priezv => 'Starý', meno => 'Jozef',"
    " datnar => '1945-01-01', pohlavie => 'M', obcansr => true, datumr => '2020-05-05', miestoumr => 'Lúčky',"
    " tp_datprihl => '1990-01-01', tp_bez => true, tp_obec => 'Lúčky', prvetp => true, prvetpidx => 0::smallint)",
    "SELECT sp_RA_UPSERT_VyradPP(rc1 => '900202', rc2 => '0005', priezv => 'Malý', meno => 'Ivan',"
    " datnar => '1990-02-02', pohlavie => 'M', obcansr => true, pp_datprihl => '2018-01-01',"
    " pp_datskonc => '2019-01-01', pp_obec => 'Lúčky', pp_cast => 'Dolná Ves', pp_ulica => 'Hlavná',"
    " pp_cisdomu => 3, tp_obec => 'Žilina')",
    "SELECT sp_RA_UPSERT_VyradZP(rc1 => '910303', rc2 => '0002', priezv => 'Veľký', meno => 'Adam',"
    " datnar => '1991-03-03', pohlavie => 'M', obcansr => true, zp_pobytod => '2017-01-01',"
    " zp_datskonc => '2018-06-01', zp_obec => 'Wien', zp_stat => 'Rakúsko', tp_bez => true, tp_obec => 'Lúčky',"
    " tp_stat => 'Slovenská republika')",
};

// Another workstation: its own session writes in a transaction, reports when it has written,
// keeps the transaction open for a while and commits.
class OtherWorkstation
{
public:
    // The constructor does not return until write has run inside the open transaction. The
    // caller's next statement therefore meets a row written but not yet committed, and it stays
    // that way for holdMs.
    OtherWorkstation(const std::function<void(QSqlDatabase)> &write, int holdMs)
    {
        // The promise lives on the constructor's stack and is captured by reference. The thread
        // sets it exactly once, and done.wait() is what lets the constructor leave.
        std::promise<void> written;
        std::future<void> done = written.get_future();
        m_thread = std::thread([this, write, holdMs, &written] {
            const QString name = QStringLiteral("other_workstation");
            {
                // The connection is opened inside the thread, because a Qt SQL connection is to be
                // used only by the thread that created it.
                QSqlDatabase db = TestSupport::adminConnection(name, QStringLiteral("lindar14"), kSchema);
                QSqlQuery q(db);
                q.exec(QStringLiteral("SET search_path = %1, linktokodrix").arg(kSchema));
                // An explicit BEGIN keeps the write uncommitted while the thread sleeps. Without
                // it, each statement would commit at once and nothing would have to wait.
                q.exec(QStringLiteral("BEGIN"));
                try {
                    write(db);
                } catch (const std::exception &e) {
                    m_failure = QString::fromUtf8(e.what());
                }
                // This is signalled after a failure too, so the constructor never waits forever.
                written.set_value();
                // For holdMs, any other session touching the same rows blocks on their locks.
                QThread::msleep(holdMs);
                q.exec(m_failure.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            DbConnection::close(name);
        });
        done.wait();
    }
    // Joining means that leaving the scope of an OtherWorkstation waits for its COMMIT or
    // ROLLBACK. The tests rely on this before they read the result.
    ~OtherWorkstation() { m_thread.join(); }
    // m_failure is written before the promise is set, so the value is visible to the caller once
    // the constructor has returned.
    QString failure() const { return m_failure; }

private:
    std::thread m_thread;
    QString m_failure;
};

} // namespace

void tst_LostUpdate::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    // Set for the whole run so that cards open for editing. With DetailEdit false, tst_OdklGrid
    // shows the card offered only for viewing.
    m_dm->DetailEdit = true;
    // This session stays open until cleanupTestCase. search_path belongs to the session, so
    // setting it once here serves every later call to other().
    QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("other"), QStringLiteral("lindar14"), kSchema);
    QSqlQuery(db).exec(QStringLiteral("SET search_path = %1, linktokodrix").arg(kSchema));
}

void tst_LostUpdate::cleanupTestCase()
{
    DbConnection::close(QStringLiteral("other"));
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_LostUpdate::init()
{
    m_dialogs = new RecordingDialogs;
}

void tst_LostUpdate::cleanup()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    delete m_dialogs;
}

// "cTP" opens the foreigner's card. A kind starting with "Vyrad" opens the archive card, with
// DatPrihl choosing the archived stay (a null date for VyradUM). Any other kind opens TfKarta with
// From set to the kind.
CardDialog *tst_LostUpdate::open(const QString &kind, const QString &rc1, const QString &rc2, const QDate &datPrihl)
{
    CardDialog *card = nullptr;
    if (kind == QLatin1String("cTP")) {
        auto *k = new TfKartaCudzWithSkola(nullptr, true);
        k->RC1 = rc1;
        k->RC2 = rc2;
        card = k;
    } else if (kind.startsWith(QLatin1String("Vyrad"))) {
        auto *k = new TfKartaOdkl(nullptr, true);
        k->RC1 = rc1;
        k->RC2 = rc2;
        k->From = kind;
        k->DatPrihl = datPrihl;
        card = k;
    } else {
        auto *k = new TfKarta(nullptr, true);
        k->RC1 = rc1;
        k->RC2 = rc2;
        k->From = kind;
        card = k;
    }
    // The card is recorded before it is shown, so it is freed even if loading it fails.
    m_cards << card;
    card->setModal(true);
    card->show();
    // Lets the card handle the events queued by show() before the test edits its fields.
    QApplication::processEvents();
    return card;
}

QString tst_LostUpdate::value(const QString &sql)
{
    // Runs on the same connection the cards save through, so the reads see their committed writes.
    return TestSupport::scalar(m_dm->RAConnection(), sql);
}

// The other workstation's committed write, on its own session.
void tst_LostUpdate::other(const QString &sql)
{
    // There is no BEGIN on this session, so each statement is committed before the card's save
    // runs.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("other")));
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

QString tst_LostUpdate::lastLogLine() const
{
    const LogModel *log = m_form->logModel();
    // On an empty log this asks for row -1, an invalid index, whose data converts to an empty
    // string.
    return log->index(log->rowCount() - 1, 0).data().toString();
}

void tst_LostUpdate::cardRefusesChangedRecord_data()
{
    // Each row pairs one card kind with one write made by the other workstation to a table the
    // card reads.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QDate>("datPrihl");
    QTest::addColumn<QString>("change");   // the other workstation's write
    QTest::addColumn<QString>("check");    // reads that write and the card's title
    // For example "AA111111 Ing.": the other workstation's cop followed by the title typed into
    // the card.
    QTest::addColumn<QString>("changed");  // its value once the card is saved after reading again

    const QString osoby = QStringLiteral("UPDATE osoby SET cop = 'AA111111' WHERE rc1 = '%1'");
    // Joining the written field with titulpred lets a single read show both the other session's
    // change and the card's saved title.
    const QString person = QStringLiteral("SELECT cop || ' ' || coalesce(titulpred, '-') FROM osoby WHERE rc1 = '%1'");
    QTest::newRow("TP, person changed") << "TP" << "755715" << "0007" << QDate() << osoby.arg("755715")
                                        << person.arg("755715") << "AA111111 Ing.";
    QTest::newRow("TP, residence changed")
        << "TP" << "755715" << "0007" << QDate() << "UPDATE tp SET pozn = 'iná' WHERE rc1 = '755715'"
        << "SELECT t.pozn || ' ' || coalesce(o.titulpred, '-') FROM tp t JOIN osoby o USING (rc1, rc2)"
           " WHERE rc1 = '755715'"
        << "iná Ing.";
    QTest::newRow("PP, residence changed")
        << "PP" << "755715" << "0007" << QDate() << "UPDATE pp SET pozn = 'iná' WHERE rc1 = '755715'"
        << "SELECT p.pozn || ' ' || coalesce(o.titulpred, '-') FROM pp p JOIN osoby o USING (rc1, rc2)"
           " WHERE rc1 = '755715'"
        << "iná Ing.";
    QTest::newRow("ZP, person changed") << "ZP" << "805512" << "0007" << QDate() << osoby.arg("805512")
                                        << person.arg("805512") << "AA111111 Ing.";
    QTest::newRow("ZP, stay changed")
        << "ZP" << "805512" << "0007" << QDate() << "UPDATE zp SET pozn = 'iná' WHERE rc1 = '805512'"
        << "SELECT z.pozn || ' ' || coalesce(o.titulpred, '-') FROM zp z JOIN osoby o USING (rc1, rc2)"
           " WHERE rc1 = '805512'"
        << "iná Ing.";
    QTest::newRow("cTP, person changed") << "cTP" << "855101" << "0006" << QDate() << osoby.arg("855101")
                                         << person.arg("855101") << "AA111111 Ing.";
    QTest::newRow("cTP, residence changed")
        << "cTP" << "855101" << "0006" << QDate() << "UPDATE ctp SET volby = true WHERE rc1 = '855101'"
        << "SELECT coalesce(c.volby::text, '-') || ' ' || coalesce(o.titulpred, '-') FROM ctp c"
           " JOIN osoby o USING (rc1, rc2) WHERE rc1 = '855101'"
        << "true Ing.";
    // The archive kinds update the archive table itself. datPrihl is the start of the archived
    // stay that the card opens on.
    const QString archive = QStringLiteral("UPDATE %1 SET cop = 'AA111111' WHERE rc1 = '%2'");
    const QString archived = QStringLiteral("SELECT cop || ' ' || coalesce(titulpred, '-') FROM %1 WHERE rc1 = '%2'");
    QTest::newRow("VyradTP") << "VyradTP" << "800101" << "0006" << QDate(2021, 5, 1)
                             << archive.arg("vyradtp", "800101") << archived.arg("vyradtp", "800101") << "AA111111 Ing.";
    QTest::newRow("VyradPP") << "VyradPP" << "900202" << "0005" << QDate(2018, 1, 1)
                             << archive.arg("vyradpp", "900202") << archived.arg("vyradpp", "900202") << "AA111111 Ing.";
    QTest::newRow("VyradZP") << "VyradZP" << "910303" << "0002" << QDate(2017, 1, 1)
                             << archive.arg("vyradzp", "910303") << archived.arg("vyradzp", "910303") << "AA111111 Ing.";
    QTest::newRow("VyradUM") << "VyradUM" << "450101" << "001" << QDate()
                             << archive.arg("vyradum", "450101") << archived.arg("vyradum", "450101") << "AA111111 Ing.";
}

// The clerk types a title; meanwhile the other workstation changes the record. The save is
// refused with the prompt (no error box), the other change stays and the title stays in the form;
// read again, the card shows the stored record, and typed again the title is saved.
void tst_LostUpdate::cardRefusesChangedRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QDate, datPrihl);
    QFETCH(QString, change);
    QFETCH(QString, check);
    QFETCH(QString, changed);

    CardDialog *card = open(kind, rc1, rc2, datPrihl);
    // closeFlag set right after opening means the card could not load its record. The recorded
    // errors are printed to say why.
    QVERIFY2(!card->closeFlag(), qPrintable(m_dialogs->errors.join('\n')));
    TEditDadoz *title = card->frPrMeno1->EditDadozTitulPred;
    title->setText(QStringLiteral("Ing."));
    // Reading before and after the write proves that the check query actually sees the other
    // session's change. Otherwise the comparisons below would pass vacuously.
    const QString before = value(check);
    other(change);
    const QString afterOther = value(check);
    QVERIFY(afterOther != before);

    // No means keep the form's edits and do not reload.
    m_dialogs->answer = QMessageBox::No;
    QTest::mouseClick(card->btnUloz, Qt::LeftButton);
    QVERIFY(card->isVisible());
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    // Exactly one question was asked, and it is the prompt. Together with the empty error list,
    // this shows that the refusal is not reported as an error box.
    QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
    QVERIFY2(lastLogLine().endsWith(kRefused), qPrintable(lastLogLine()));
    // The other session's committed write survived the refused save.
    QCOMPARE(value(check), afterOther);
    QCOMPARE(title->text(), QStringLiteral("Ing."));

    // Read again: the stored record, with nothing to save.
    m_dialogs->answer = QMessageBox::Yes;
    QTest::mouseClick(card->btnUloz, Qt::LeftButton);
    QVERIFY(card->isVisible());
    // The second click raised the prompt again, and the answer Yes reloaded the card.
    QCOMPARE(m_dialogs->questions.size(), 2);
    // The stored record has no title, so the typed title is gone after reloading.
    QCOMPARE(title->text(), QString());
    QCOMPARE(value(check), afterOther);

    title->setText(QStringLiteral("Ing."));
    // After reloading, the card holds the current version of the record, so this save goes through
    // without another question.
    QTest::mouseClick(card->btnUloz, Qt::LeftButton);
    QVERIFY2(!card->isVisible(), qPrintable(m_dialogs->errors.join('\n') + lastLogLine()));
    QCOMPARE(m_dialogs->questions.size(), 2);
    QVERIFY2(lastLogLine().endsWith(QStringLiteral("[OK]")), qPrintable(lastLogLine()));
    // The other workstation's write and the title are both stored, for example "AA111111 Ing.".
    QCOMPARE(value(check), changed);
    // Clears every title, so the next data row starts with titulpred NULL.
    value(QStringLiteral("UPDATE osoby SET titulpred = NULL"));
}

// As it was seen: two workstations on the card of Kováčová Jana, the second opened before the
// first saved.
void tst_LostUpdate::twoCardsOfOnePerson()
{
    // Clears both fields, so the final "AA222222 -" depends only on the first card's save.
    value(QStringLiteral("UPDATE osoby SET cop = NULL, vydalop = NULL WHERE rc1 = '755715'"));
    auto *first = static_cast<TfKarta *>(open(QStringLiteral("TP"), QStringLiteral("755715"), QStringLiteral("0007"), {}));
    // Both cards read the person before either of them saves, so both hold the same version of the
    // row.
    auto *second = static_cast<TfKarta *>(open(QStringLiteral("TP"), QStringLiteral("755715"), QStringLiteral("0007"), {}));
    first->frCOP1->EditDadozCOP->setText(QStringLiteral("AA222222"));
    QTest::mouseClick(first->btnUloz, Qt::LeftButton);
    // The first save succeeds and closes its card, which changes the row under the second card.
    QVERIFY(!first->isVisible());
    m_dialogs->answer = QMessageBox::No;
    second->frCOP1->EditDadozOPVydany->setText(QStringLiteral("OR Nitra"));
    // With LINDAR_SHOTS set, the recorder is removed so the real message box appears. A timer
    // photographs the screen after 800 ms and clicks No. A new recorder with the prompt added by
    // hand then lets the checks below run unchanged in both branches.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS")) {
        // The real message box over the card, as the clerk sees it, into a picture of the screen.
        delete m_dialogs;
        m_dialogs = nullptr;
        QTimer::singleShot(800, [] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("row_changed_prompt.png")));
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::No)->click();
        });
        QTest::mouseClick(second->btnUloz, Qt::LeftButton);
        m_dialogs = new RecordingDialogs;
        m_dialogs->questions << kPrompt;
    } else {
        QTest::mouseClick(second->btnUloz, Qt::LeftButton);
    }
    // The refused card stays open.
    QVERIFY(second->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
    QVERIFY(m_dialogs->errors.isEmpty());
    // The first card's COP is kept, and the second card's issuer was not written, so vydalop reads
    // "-".
    QCOMPARE(value(QStringLiteral("SELECT cop || ' ' || coalesce(vydalop, '-') FROM osoby WHERE rc1 = '755715'")),
             QStringLiteral("AA222222 -"));
    // The refused card keeps its typed issuer and was not reloaded: its COP field is still empty,
    // not "AA222222".
    QCOMPARE(second->frCOP1->EditDadozOPVydany->text(), QStringLiteral("OR Nitra"));
    QCOMPARE(second->frCOP1->EditDadozCOP->text(), QString());
}

// The other workstation's write is not committed yet when the card saves: the save waits for its
// row and is refused once it commits; nothing of the card is written.
void tst_LostUpdate::saveWaitsForTheOtherWriteAndIsRefused()
{
    CardDialog *card = open(QStringLiteral("PP"), QStringLiteral("755715"), QStringLiteral("0007"), {});
    card->frCOP1->EditDadozOPVydany->setText(QStringLiteral("OR Zvolen"));
    m_dialogs->answer = QMessageBox::No;
    QElapsedTimer timer;
    {
        // The other session writes cop for the same person in its own transaction and holds it
        // uncommitted for 700 ms.
        OtherWorkstation other(
            [](QSqlDatabase db) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("UPDATE osoby SET cop = 'AA333333' WHERE rc1 = '755715'"));
            },
            700);
        // The timer starts only after the constructor returns, that is, after the other write is
        // in place.
        timer.start();
        // The save blocks on the person's row until the other transaction commits, and is then
        // refused.
        QTest::mouseClick(card->btnUloz, Qt::LeftButton);
        QVERIFY(other.failure().isEmpty());
    }
    // A lower bound below the 700 ms hold shows that the save waited, while leaving room for
    // timing slack.
    QVERIFY2(timer.elapsed() >= 500, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(card->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
    // Only the other session's cop was stored. The card's "OR Zvolen" is absent, so vydalop reads
    // "-".
    QCOMPARE(value(QStringLiteral("SELECT cop || ' ' || coalesce(vydalop, '-') FROM osoby WHERE rc1 = '755715'")),
             QStringLiteral("AA333333 -"));
}

// The school record: edited in its dialog or deleted from the pupil's list after another
// workstation changed it.
void tst_LostUpdate::schoolRecord()
{
    // xmin, PostgreSQL's id of the transaction that wrote the current row version, is read as
    // row_ver. The other session's later update gives the row a new xmin.
    const QString read = QStringLiteral(
        "SELECT p.obdod, p.druh, p.rucne, p.kodsko, p.nazov, p.obec, p.ulica, p.psc, p.stat,"
        " coalesce(p.zahr, false) AS zahr, p.poznamka, p.xmin::text AS row_ver FROM psd p WHERE p.rc1 = '755715'");
    TfSkolyDetail form;
    form.ZiakRC1 = QStringLiteral("755715");
    form.ZiakRC2 = QStringLiteral("0007");
    form.EditDadozDatNar->setText(QStringLiteral("15.07.1975"));
    {
        QSqlQuery q(m_dm->RAConnection());
        QVERIFY(q.exec(read) && q.next());
        // The getter reads each named field from the current row of q.
        form.nacitajZaznam([&](const QString &field) { return q.value(field); });
    }
    form.show();
    QApplication::processEvents();
    form.EditDadozPoznamka->setText(QStringLiteral("moja"));
    // This committed change gives the psd row a new xmin after the form has read it.
    other(QStringLiteral("UPDATE psd SET poznamka = 'iná' WHERE rc1 = '755715'"));

    m_dialogs->answer = QMessageBox::No;
    // UlozZaznam returns false for a refused save, and the typed note stays in the field.
    QVERIFY(!form.UlozZaznam());
    QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY2(lastLogLine().endsWith(kRefused), qPrintable(lastLogLine()));
    QCOMPARE(form.EditDadozPoznamka->text(), QStringLiteral("moja"));
    QCOMPARE(value(QStringLiteral("SELECT poznamka FROM psd WHERE rc1 = '755715'")), QStringLiteral("iná"));

    m_dialogs->answer = QMessageBox::Yes;
    // Yes reloads the record. Nothing is saved, so the call still returns false, and the field now
    // shows the stored "iná".
    QVERIFY(!form.UlozZaznam());
    QCOMPARE(form.EditDadozPoznamka->text(), QStringLiteral("iná"));
    form.EditDadozPoznamka->setText(QStringLiteral("moja"));
    // Saving from the reloaded version succeeds. nazov, which was not edited, stays as seeded.
    QVERIFY(form.UlozZaznam());
    QCOMPARE(value(QStringLiteral("SELECT poznamka || ' ' || nazov FROM psd WHERE rc1 = '755715'")),
             QStringLiteral("moja ZŠ Lúčky"));
}

void tst_LostUpdate::concurrentRegistrations_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // TP and PP name their own table in the message, while cTP and birth name Osoby.
    QTest::newRow("TP") << "TP" << "Rodné číslo 820303/0011 už existuje v tabuľke TP";
    QTest::newRow("PP") << "PP" << "Rodné číslo 820303/0011 už existuje v tabuľke PP";
    QTest::newRow("cTP") << "cTP" << "Rodné číslo 820303/0011 už existuje v tabuľke Osoby";
    QTest::newRow("birth") << "birth" << "Rodné číslo 820303/0011 už existuje v tabuľke Osoby";
    // The ZP case uses the seeded Nováková. Her existing person makes the conflict fall on the
    // stay abroad, hence the ZP table.
    QTest::newRow("ZP") << "ZP" << "Rodné číslo 805512/0007 už existuje v tabuľke ZP";
}

// Two workstations register one birth number at the same moment, each with the call its wizard
// (or the new foreigner's card) makes: the first holds its transaction open, the second waits
// for it and is refused with the existing person's message; one person and one residence remain.
void tst_LostUpdate::concurrentRegistrations()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Every kind except ZP registers the birth number 820303/0011, which is not in the register.
    const QString rc1 = kind == QLatin1String("ZP") ? QStringLiteral("805512") : QStringLiteral("820303");
    const QString rc2 = kind == QLatin1String("ZP") ? QStringLiteral("0007") : QStringLiteral("0011");
    // Removing the seeded stay abroad lets both sessions try to create a new one for 805512/0007.
    if (kind == QLatin1String("ZP"))
        value(QStringLiteral("DELETE FROM zp WHERE rc1 = '805512'"));
    // Builds the call for the row's kind. The surname marks which session won: for ZP it goes into
    // Obec, because UpdOsoby false leaves the person's row alone.
    const auto registration = [&](const QString &surname) -> std::function<void(QSqlDatabase)> {
        return [=](QSqlDatabase db) {
            if (kind == QLatin1String("TP")) {
                Procs::sp_RA_TP::In in;
                in.RC1 = rc1; in.RC2 = rc2; in.Priezv = surname; in.Meno = QStringLiteral("Marek");
                in.DatNar = QDate(1982, 3, 3); in.Pohlavie = QStringLiteral("M"); in.ObcanSR = true;
                in.TP_Bez = false; in.IdAdresa = 2; in.DatPrihl = QDate(2024, 4, 10); in.PrveTP = false;
                in.RC1_Orig = rc1; in.RC2_Orig = rc2; in.NovyPobyt = true;
                Procs::sp_RA_TP::call(db, in);
            } else if (kind == QLatin1String("PP")) {
                Procs::sp_RA_PP::In in;
                in.RC1 = rc1; in.RC2 = rc2; in.Priezv = surname; in.Meno = QStringLiteral("Marek");
                in.DatNar = QDate(1982, 3, 3); in.Pohlavie = QStringLiteral("M"); in.ObcanSR = true;
                in.IdAdresa = 2; in.CisByt = QStringLiteral("5"); in.DatPrihl = QDate(2024, 4, 10);
                in.RC1_Orig = rc1; in.RC2_Orig = rc2; in.NovyPobyt = true;
                Procs::sp_RA_PP::call(db, in);
            } else if (kind == QLatin1String("cTP")) {
                Procs::sp_RA_cTP::In in;
                in.RC1 = rc1; in.RC2 = rc2; in.Priezv = surname; in.Meno = QStringLiteral("Marek");
                in.DatNar = QDate(1982, 3, 3); in.Pohlavie = QStringLiteral("M"); in.ObcanSR = false;
                in.TP_Bez = true; in.IdAdresa = 3; in.RC1_Orig = rc1; in.RC2_Orig = rc2; in.NovyPobyt = true;
                Procs::sp_RA_cTP::call(db, in);
            } else if (kind == QLatin1String("birth")) {
                Procs::sp_RA_Narodenie::In in;
                in.RC1 = rc1; in.RC2 = rc2; in.Priezv = surname; in.Meno = QStringLiteral("Marek");
                in.DatNar = QDate(1982, 3, 3); in.Pohlavie = QStringLiteral("M"); in.IdAdresa = 2;
                in.TP_Bez = false; in.DatPrihl = QDate(1982, 3, 10); in.PrveTP = true;
                Procs::sp_RA_Narodenie::call(db, in);
            } else {
                Procs::sp_RA_ZP::In in;
                in.RC1 = rc1; in.RC2 = rc2; in.UpdOsoby = false; in.PobytOd = QDate(2024, 1, 1);
                in.Obec = surname; in.Stat = QStringLiteral("Rakúsko"); in.RC1_Orig = rc1; in.RC2_Orig = rc2;
                in.NovyPobyt = true;
                Procs::sp_RA_ZP::call(db, in);
            }
        };
    };

    QString failure;
    {
        // The first registration is written but not committed when the constructor returns, and it
        // stays uncommitted for 500 ms.
        OtherWorkstation first(registration(QStringLiteral("Prvý")), 500);
        QVERIFY2(first.failure().isEmpty(), qPrintable(first.failure()));
        try {
            // The second registration runs on the form's connection, blocks until the first
            // commits, and then fails.
            registration(QStringLiteral("Druhý"))(m_dm->RAConnection());
        } catch (const std::exception &e) {
            // Converts the exception into the text the clerk would see, which is the value
            // compared with message.
            failure = ZqFunctions::writeErrorText(e);
        }
    }
    QCOMPARE(failure, message);
    const QString where = QStringLiteral(" WHERE rc1 = '%1' AND rc2 = '%2'").arg(rc1, rc2);
    // Only one person exists for the birth number.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM osoby") + where), QStringLiteral("1"));
    if (kind == QLatin1String("ZP")) {
        // string_agg over every stay abroad yields just "Prvý", so there is one stay and it is the
        // first session's.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(obec, ',') FROM zp") + where), QStringLiteral("Prvý"));
    } else {
        QCOMPARE(value(QStringLiteral("SELECT priezv FROM osoby") + where), QStringLiteral("Prvý"));
        // Removes the residences and the person, so the next data row can register 820303/0011
        // afresh.
        value(QStringLiteral("DELETE FROM ctp") + where);
        value(QStringLiteral("DELETE FROM pp") + where);
        value(QStringLiteral("DELETE FROM tp") + where);
        value(QStringLiteral("DELETE FROM osoby") + where);
    }
}

QTEST_MAIN(tst_LostUpdate)
#include "tst_LostUpdate.moc"
