/*
 * Checks that a save from a form read before another clerk's save does not overwrite that clerk's
 * change, for several record kinds and for a record deleted meanwhile. Each Case holds how to open
 * a form, what each clerk types, how to save, and one SQL query that joins the two affected fields
 * into one string; that string is compared before A's save, after it, and after both saves. Modal
 * forms run through ModalRunner's hook, installed in initTestCase: modal() queues a body in
 * m_pending, and the hook shows the dialog and runs the first queued body on it. nextSession()
 * reopens the connection before each step and checks that the server process id changed.
 */
#include "AddressTestSupport.h"
#include "DbCall.h"
#include "DbConnection.h"
#include "LoginRoles.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TfAdresyDetail.h"
#include "TfCastiObceDetail.h"
#include "TfCastiObceGrid.h"
#include "TfKartaBudovy.h"
#include "TfOcU.h"
#include "TfOkrDef.h"
#include "TfOkrsky.h"
#include "TfOkrskyDefDet.h"
#include "TfOkrsokDetail.h"
#include "TfUliceDetail.h"
#include "TfUliceGrid.h"
#include "TfUsersDetail.h"
#include "TfVPreukazDetail.h"
#include "TfoObci.h"
#include "TfrAdresa.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <functional>

// Two clerks edit one record in two instances of the real form, each step on a server session of
// its own: A changes a field and saves, then B, whose form was opened before A's save, changes
// another field and saves. B is refused with the question whether to read the record again, A's
// change stays and B's entry stays in B's form; after B has the record read again, B's save works.
class tst_NoLostUpdate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void twoClerks_data();
    void twoClerks();
    void deletedMeanwhile();

private:
    using Body = std::function<void(QWidget *)>;
    // One row of twoClerks. before, afterA and afterBoth are what sql must return at the three
    // checkpoints. typedB is what textB must show after changeB, which can differ from what was
    // typed: the address case types 777 and expects 0000000777.
    struct Case
    {
        // Opens the record as the clerk does and runs body while the form is open.
        std::function<void(const Body &)> open;
        // The two clerks change different fields, so after B's retyped save both changes show in
        // afterBoth.
        std::function<void(QWidget *)> changeA, changeB;
        std::function<QString(QWidget *)> textB;   // the field B changes, as B's form shows it
        QString typedB;
        // Runs once for clerk A and three times for clerk B: refused, reread, then accepted.
        std::function<void(QWidget *)> save;
        QString sql;                                 // both fields as the database holds them
        QString before, afterA, afterBoth;
        // Only the office address case sets this, because there clerk A saves through the settings
        // dialog over the same ocu row.
        std::function<void(const Body &)> openA;     // clerk A's form when not the same as B's
    };
    // Built anew on each call, so every row gets fresh lambdas; twoClerks_data uses only the keys.
    QMap<QString, Case> cases();
    void exec(const QStringList &statements);
    QString value(const QString &sql) const;
    // The next step runs on a new server session of the data module's connection.
    void nextSession();
    // A form the program opens modally: the hook shows it and runs the body.
    void modal(const std::function<void()> &opener, const Body &body);

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // Bodies waiting for the next modal dialog, taken first in, first out, by the hook; cleanup
    // empties the list so a body whose dialog never opened cannot run in a later test.
    QList<Body> m_pending;
    // Server process id of the previous step; it starts at 0, so the first check passes for any
    // real process id.
    int m_backend = 0;
};

namespace {

// Municipality code used to open the session, as DetailId, and as the building card's IdObce.
const QString kKod = QStringLiteral("524340");

// The first two statements delete the rows the last two insert, so cleanupTestCase reuses just
// them through mid(0, 2).
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524340'",
    "DELETE FROM katuz WHERE idku = '833340'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524340', 'Lipová', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833340', 'Lipová', '524340')",
};

// Runs before every test and leaves one row in each register table, so each twoClerks row starts
// from its before value. The okrsky row takes its idadresa from the single address by a SELECT,
// because that number is not written here.
const QStringList kRegister{
    "DELETE FROM vpreukaz", "DELETE FROM budovy", "DELETE FROM okr_def", "DELETE FROM okrsky", "DELETE FROM adresy",
    "DELETE FROM ulice", "DELETE FROM castiobc", "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, vobci, okrskydef, mensiny, starosta, udrzba) VALUES ('524340', 'v Lipovej', 1, true, 'Ján Novák', false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Stred', 1, '833340', false)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true)",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, pcd, psc, okrsok, idku) VALUES"
    " ('524340', '0001', 10, '0001', '0000000001', '90001', 1, '833340')",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 1, 'Škola', idadresa FROM adresy",
    "INSERT INTO okr_def(pc, identul, idcobce, cisdomu_od, cisdomu_do, cisdomu_p, cisdomu_n, okrsok) VALUES"
    " ('01', 0, '0001', 1, 99, true, true, 1)",
    "INSERT INTO budovy(idobce, idcobce, cisdomu, drstavby, pozn) VALUES ('524340', '0001', 10, 'Dom', 'Nič')",
    "INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, priezv, meno, datnar, obcansr, tp_bez, tp_obec, okrsok,"
    " cislopreukazu, datumvydania) VALUES (1, '2030-03-15', '700101', '0005', 'Hudec', 'Hugo', '1970-01-01', true, true,"
    " 'Lipová', 1, '12', '2030-03-01')",
};

// The question every refused save must ask; twoClerks and deletedMeanwhile compare it as the exact
// text.
const QString kPrompt = QStringLiteral("Záznam zmenil iný používateľ po tom, ako ste ho otvorili. Vaše zmeny neboli uložené "
                                       "a zostávajú vo formulári.\n\nNačítať záznam znova? Vaše zmeny sa tým stratia.");

// The lambdas dereference the result at once, so a form of another class stops the whole run with
// qFatal, naming that class, instead of returning null.
template <typename T> T *as(QWidget *w)
{
    auto *form = qobject_cast<T *>(w);
    if (!form)
        qFatal("unexpected form %s", w ? w->metaObject()->className() : "none");
    return form;
}

void type(QLineEdit *edit, const QString &text)
{
    AddressTestSession::type(edit, text);
}

} // namespace

void tst_NoLostUpdate::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(kKod, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_dialogs = m_session.dialogs;
    QSqlDatabase db = m_dm->RAConnection();
    // The user case opens the detail of Referent, so this login must exist first; cleanupTestCase
    // drops it.
    DbCall(db, QStringLiteral("sp_CreateNewUser"))
        .set(QStringLiteral("UserName"), QStringLiteral("Referent"))
        .set(QStringLiteral("Password"), LoginRoles::verifier(QStringLiteral("r1"), Secrets::load()))
        .exec();
    // Instead of entering a modal loop, the hook shows the dialog, runs the first queued body
    // while the dialog is open, and returns whatever result the body left; with nothing queued, it
    // returns at once.
    ModalRunner::setHook([this](QDialog *d) {
        d->show();
        if (!m_pending.isEmpty())
            m_pending.takeFirst()(d);
        return d->result();
    });
}

void tst_NoLostUpdate::cleanupTestCase()
{
    // The hook captures this, so it is cleared before the test object goes away.
    ModalRunner::setHook({});
    exec({"SELECT sp_DropUser(UserName => 'Referent')"});
    m_session.close(kKod);
    QString error;
    // Runs only the two DELETE statements of kCodeLists.
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

// Before each row, resets the register rows and the data module's municipality fields, then
// rereads the shared parameters.
void tst_NoLostUpdate::init()
{
    exec(kRegister);
    m_dm->DetailId = kKod;
    m_dm->DetailNazov = QStringLiteral("Lipová");
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailKUCount = 0;
    m_dm->DetailEdit = true;
    m_dm->TestDBVer = true;
    m_dm->OkrskyDef = 1;
    m_dm->Mensiny = true;
    m_dm->PSC_StringList = {QStringLiteral("90001")};
    m_dm->GetObecSpolParams();
    m_session.form->User_isPower = true;
    m_session.form->User_isPublic = true;
    m_session.form->DataPath = TestSupport::dataPath();
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    m_dialogs->questions.clear();
    // With No, the first refused save keeps B's entry in the form; twoClerks switches to Yes to
    // test the reread.
    m_dialogs->answer = QMessageBox::No;
}

void tst_NoLostUpdate::cleanup()
{
    // Empties m_pending, so bodies left by a row that failed do not run in the next row.
    m_pending.clear();
}

void tst_NoLostUpdate::exec(const QStringList &statements)
{
    QString error;
    // QVERIFY2 returns only from this helper, so a failed statement is recorded but the caller
    // goes on.
    QVERIFY2(m_session.run(statements, &error), qPrintable(error));
}

QString tst_NoLostUpdate::value(const QString &sql) const
{
    return SchemaTestSupport::value(m_dm->RAConnection(), sql);
}

void tst_NoLostUpdate::nextSession()
{
    // Reopening the named connection starts a new server process. If pg_backend_pid returned the
    // same id as in the previous step, the reopen did not take effect and the step fails.
    DbConnection::reopen(TfDM::raConnectionName());
    const int backend = value(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    QVERIFY(backend != m_backend);
    m_backend = backend;
}

// The body must be queued before opener runs, because opener blocks in the modal call that calls
// the hook. Bodies nest: a body may open another modal form, which queues its own body.
void tst_NoLostUpdate::modal(const std::function<void()> &opener, const Body &body)
{
    m_pending << body;
    opener();
}

QMap<QString, tst_NoLostUpdate::Case> tst_NoLostUpdate::cases()
{
    // Each clerk's own list, standing on the record, opens the detail.
    auto listDetail = [this](auto make, const std::function<void()> &position) {
        return [this, make, position](const Body &body) {
            // The list is deleted when the body returns, after the detail it opened has closed.
            std::unique_ptr<EditableListDialog> list(make());
            list->show();
            position();
            list->UkazQuery();
            // Capturing list by reference is enough, because modal calls the opener before this
            // lambda returns.
            modal([&] { list->mnuEditovatClick(); }, body);
        };
    };
    // codeSave and closeSave cast without a check, so each case must pair one of them with a form
    // derived from that class.
    auto codeSave = [](QWidget *w) { static_cast<CodeEditDialog *>(w)->btnUlozitClick(); };
    auto closeSave = [](QWidget *w) { static_cast<SaveCloseDialog *>(w)->btnUlozitClick(); };

    QMap<QString, Case> c;
    // Opened directly on the only address, by its id. before holds one field, because concat_ws
    // skips the null cisorien. A types 5, giving 5;0000000001, and B's 777 is padded to
    // 0000000777.
    c[QStringLiteral("address")] = Case{
        [this](const Body &body) {
            TfAdresyDetail d;
            d.setPSCList(m_dm->PSC_StringList);
            d.SetidAdrPrev(value(QStringLiteral("SELECT idadresa FROM adresy")).toInt());
            QVERIFY(d.readRecord());
            d.show();
            body(&d);
        },
        [](QWidget *w) { type(as<TfAdresyDetail>(w)->EditDadozCisOrien, QStringLiteral("5")); },
        [](QWidget *w) { type(as<TfAdresyDetail>(w)->EditDadozPCD, QStringLiteral("777")); },
        [](QWidget *w) { return as<TfAdresyDetail>(w)->EditDadozPCD->text(); }, QStringLiteral("0000000777"), closeSave,
        QStringLiteral("SELECT concat_ws(';', cisorien, btrim(pcd)) FROM adresy"),
        QStringLiteral("0000000001"), QStringLiteral("5;0000000001"), QStringLiteral("5;0000000777")};
    // Positioned on part 0001; A changes the order from 1 to 2, and B extends the name.
    c[QStringLiteral("part of the municipality")] = Case{
        listDetail([] { return new TfCastiObceGrid; }, [this] { m_dm->Current_IdCObce = QStringLiteral("0001"); }),
        [](QWidget *w) { type(as<TfCastiObceDetail>(w)->EditDadozTr, QStringLiteral("2")); },
        [](QWidget *w) { type(as<TfCastiObceDetail>(w)->EditDadozNazov, QStringLiteral("Stred obce")); },
        [](QWidget *w) { return as<TfCastiObceDetail>(w)->EditDadozNazov->text(); }, QStringLiteral("Stred obce"), codeSave,
        QStringLiteral("SELECT concat_ws(';', trpor, btrim(nazcobce)) FROM castiobc"),
        QStringLiteral("1;Stred"), QStringLiteral("2;Stred"), QStringLiteral("2;Stred obce")};
    // Index 1 of the type box stores N, so A's change turns U;Hlavná into N;Hlavná.
    c[QStringLiteral("street")] = Case{
        listDetail([] { return new TfUliceGrid; }, [this] { m_dm->Current_IdUlica = QStringLiteral("0001"); }),
        [](QWidget *w) { as<TfUliceDetail>(w)->AComboBoxTyp->setCurrentIndex(1); },
        [](QWidget *w) { type(as<TfUliceDetail>(w)->EditDadozNazov, QStringLiteral("Hlavná trieda")); },
        [](QWidget *w) { return as<TfUliceDetail>(w)->EditDadozNazov->text(); }, QStringLiteral("Hlavná trieda"), codeSave,
        QStringLiteral("SELECT concat_ws(';', typu, btrim(nazulica)) FROM ulice"),
        QStringLiteral("U;Hlavná"), QStringLiteral("N;Hlavná"), QStringLiteral("N;Hlavná trieda")};
    // The building card is opened by setting its key fields, municipality, part, street and house
    // 10, rather than from a list.
    c[QStringLiteral("building card")] = Case{
        [](const Body &body) {
            TfKartaBudovy d;
            d.CObce_Obec = QStringLiteral("Stred");
            d.IdObce = kKod;
            d.IdCObce = QStringLiteral("0001");
            d.NazCObce = QStringLiteral("Stred");
            d.IdUlica = QStringLiteral("0001");
            d.Ulica = QStringLiteral("Hlavná");
            d.CisDomu = 10;
            d.show();
            body(&d);
        },
        [](QWidget *w) { type(as<TfKartaBudovy>(w)->EditDadozDrStavby, QStringLiteral("Rodinný dom")); },
        [](QWidget *w) { type(as<TfKartaBudovy>(w)->EditDadozPozn, QStringLiteral("Nová strecha")); },
        [](QWidget *w) { return as<TfKartaBudovy>(w)->EditDadozPozn->text(); }, QStringLiteral("Nová strecha"), closeSave,
        QStringLiteral("SELECT concat_ws(';', btrim(drstavby), btrim(pozn)) FROM budovy"),
        QStringLiteral("Dom;Nič"), QStringLiteral("Rodinný dom;Nič"), QStringLiteral("Rodinný dom;Nová strecha")};
    // No position step: the list holds only district 1. before has one field because nazvolmmen
    // starts null, and A fills it with Iskola.
    c[QStringLiteral("electoral district")] = Case{
        listDetail([] { return new TfOkrsky; }, [] {}),
        [](QWidget *w) { type(as<TfOkrsokDetail>(w)->EditDadozNazVolMMen, QStringLiteral("Iskola")); },
        [](QWidget *w) { type(as<TfOkrsokDetail>(w)->EditDadozNazVolM, QStringLiteral("Základná škola")); },
        [](QWidget *w) { return as<TfOkrsokDetail>(w)->EditDadozNazVolM->text(); }, QStringLiteral("Základná škola"), codeSave,
        QStringLiteral("SELECT concat_ws(';', btrim(nazvolmmen), btrim(nazvolm)) FROM okrsky"),
        QStringLiteral("Škola"), QStringLiteral("Iskola;Škola"), QStringLiteral("Iskola;Základná škola")};
    // A moves rule 01 to district 2; B lowers the upper house number from 99 to 50.
    c[QStringLiteral("district rule")] = Case{
        listDetail([] { return new TfOkrDef; }, [this] { m_dm->Current_Pravidlo = QStringLiteral("01"); }),
        [](QWidget *w) { type(as<TfOkrskyDefDet>(w)->EditOkrsok, QStringLiteral("2")); },
        [](QWidget *w) { type(as<TfOkrskyDefDet>(w)->EditDo, QStringLiteral("50")); },
        [](QWidget *w) { return as<TfOkrskyDefDet>(w)->EditDo->text(); }, QStringLiteral("50"), codeSave,
        QStringLiteral("SELECT concat_ws(';', okrsok, cisdomu_do) FROM okr_def"),
        QStringLiteral("1;99"), QStringLiteral("2;99"), QStringLiteral("2;50")};
    // Opened by otvor with the keys of the certificate that kRegister inserts. before is just 12
    // because rodeny starts null.
    c[QStringLiteral("voting certificate")] = Case{
        [this](const Body &body) {
            modal([] { TfVPreukazDetail::otvor(nullptr, QStringLiteral("700101"), QStringLiteral("0005"), 1, QDate(2030, 3, 15)); },
                  body);
        },
        [](QWidget *w) { type(as<TfVPreukazDetail>(w)->EditDadozCisloPr, QStringLiteral("77")); },
        [](QWidget *w) { type(as<TfVPreukazDetail>(w)->EditDadozRodeny, QStringLiteral("Hudcová")); },
        [](QWidget *w) { return as<TfVPreukazDetail>(w)->EditDadozRodeny->text(); }, QStringLiteral("Hudcová"), closeSave,
        QStringLiteral("SELECT concat_ws(';', btrim(cislopreukazu), btrim(rodeny)) FROM vpreukaz"),
        QStringLiteral("12"), QStringLiteral("77"), QStringLiteral("77;Hudcová")};
    // Both fields sit in the single ocu row: A changes the mayor and B changes the locative name.
    c[QStringLiteral("municipality's settings")] = Case{
        [this](const Body &body) { modal([] { ShowZakladneNastavenie(nullptr); }, body); },
        [](QWidget *w) { type(as<TfoObci>(w)->EditDadozStarosta, QStringLiteral("Eva Malá")); },
        [](QWidget *w) { type(as<TfoObci>(w)->EditDadozNazovSkSklon, QStringLiteral("v Lipovom")); },
        [](QWidget *w) { return as<TfoObci>(w)->EditDadozNazovSkSklon->text(); }, QStringLiteral("v Lipovom"), closeSave,
        QStringLiteral("SELECT concat_ws(';', btrim(starosta), btrim(vobci)) FROM ocu"),
        QStringLiteral("Ján Novák;v Lipovej"), QStringLiteral("Eva Malá;v Lipovej"), QStringLiteral("Eva Malá;v Lipovom")};
    // The office's address lives in the same record as the settings: a settings save meanwhile
    // refuses it too.
    c[QStringLiteral("office address")] = Case{
        [this](const Body &body) { modal([] { ShowObecnyUrad(nullptr); }, body); },
        [](QWidget *w) { type(as<TfoObci>(w)->EditDadozStarosta, QStringLiteral("Eva Malá")); },
        [](QWidget *w) {
            // B chooses the office address by its PČD; SetAdrByPCD fills the frame, so textB reads
            // house number 10. sql turns true only once ocu's idadresa points at the address.
            TfrAdresa *a = as<TfOcU>(w)->frAdresa1;
            type(a->EditDadozPCD, QStringLiteral("0000000001"));
            a->SetAdrByPCD();
        },
        [](QWidget *w) { return as<TfOcU>(w)->frAdresa1->EditDadozCisDomu->text(); }, QStringLiteral("10"), closeSave,
        QStringLiteral("SELECT (o.idadresa IS NOT DISTINCT FROM a.idadresa)::text || ';' || btrim(o.starosta) FROM ocu o, adresy a"),
        QStringLiteral("false;Ján Novák"), QStringLiteral("false;Eva Malá"), QStringLiteral("true;Eva Malá"),
        // Clerk A saves the settings, which live in the same record.
        [this](const Body &body) { modal([] { ShowZakladneNastavenie(nullptr); }, body); }};
    // Stav 1, the user name and SetLayout open the detail of Referent. A's edit click turns
    // IsPower from f to t. B's active click sets Logins_Disabled, so the second field turns from t
    // to f and textB shows zablokovaný.
    c[QStringLiteral("user")] = Case{
        [](const Body &body) {
            TfUsersDetail d;
            d.Stav = 1;
            d.EditDadozUsername->setText(QStringLiteral("Referent"));
            d.SetLayout();
            d.show();
            body(&d);
        },
        [](QWidget *w) { as<TfUsersDetail>(w)->chkEdit->click(); },
        [](QWidget *w) { as<TfUsersDetail>(w)->chkActive->click(); },
        [](QWidget *w) { return as<TfUsersDetail>(w)->chkActive->isChecked() ? QStringLiteral("aktívny") : QStringLiteral("zablokovaný"); },
        QStringLiteral("zablokovaný"), [](QWidget *w) { as<TfUsersDetail>(w)->btnUlozitClick(); },
        QStringLiteral("SELECT concat_ws(';', IsPower, NOT Logins_Disabled) FROM v_Users WHERE Name = 'Referent'"),
        QStringLiteral("f;t"), QStringLiteral("t;t"), QStringLiteral("t;f")};
    return c;
}

// One row per case, named by its key, in the key order of the QMap.
void tst_NoLostUpdate::twoClerks_data()
{
    QTest::addColumn<QString>("form");
    for (const QString &name : cases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_NoLostUpdate::twoClerks()
{
    QFETCH(QString, form);
    // A copy, so the lambdas stay valid even though the QMap returned by cases() is a temporary.
    const Case c = cases().value(form);
    QString sql = c.sql;
    // Confirms that init left the record in its starting state before either form reads it.
    QCOMPARE(value(sql), c.before);
    bool reached = false;
    nextSession();
    (c.openA ? c.openA : c.open)([&](QWidget *a) {
        // B's form reads the record on its own session while A's form is still open, so both read
        // it before A saves.
        nextSession();
        c.open([&](QWidget *b) {
            // Clerk A saves first.
            nextSession();
            c.changeA(a);
            c.save(a);
            // A's save must go through cleanly and show in the database.
            QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
            QCOMPARE(value(sql), c.afterA);

            // B's save of the record as B read it is refused; B keeps the entry.
            nextSession();
            c.changeB(b);
            // The log length is remembered so that only lines written by B's save are checked
            // below.
            const int line = m_session.form->logModel()->rowCount();
            c.save(b);
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
            QVERIFY(b->isVisible());
            QCOMPARE(c.textB(b), c.typedB);
            // B's refused save wrote nothing; the database still shows only A's change.
            QCOMPARE(value(sql), c.afterA);
            const QStringList log = m_session.logSince(line);
            QVERIFY2(!log.isEmpty() && log.last().contains(QStringLiteral("Záznam medzičasom zmenil iný používateľ")),
                     qPrintable(log.join('|')));

            // Read again: A's change shows; B's change typed again saves.
            m_dialogs->questions.clear();
            // With Yes, the form rereads the record: the same prompt is asked, B's entry is
            // replaced by the stored value, so textB no longer equals typedB.
            m_dialogs->answer = QMessageBox::Yes;
            c.save(b);
            QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
            QVERIFY(c.textB(b) != c.typedB);
            nextSession();
            c.changeB(b);
            c.save(b);
            QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
            // Only the reread's prompt is in the list, so the retyped save was accepted without a
            // question.
            QCOMPARE(m_dialogs->questions.size(), 1);
            QCOMPARE(value(sql), c.afterBoth);
            reached = true;
        });
    });
    // Fails the row if a nested body never ran, for example when a form never opened.
    QVERIFY(reached);
}

// A record another clerk deleted after the form read it is not written again: the save is
// refused the same way.
void tst_NoLostUpdate::deletedMeanwhile()
{
    bool reached = false;
    // The list is positioned on part 0001, and its edit menu opens the detail modally with the
    // body below.
    modal([this] {
        TfCastiObceGrid list;
        list.show();
        m_dm->Current_IdCObce = QStringLiteral("0001");
        list.UkazQuery();
        list.mnuEditovatClick();
    }, [&](QWidget *w) {
        auto *d = as<TfCastiObceDetail>(w);
        nextSession();
        // On another session, removes the part and every row in the tables cleared with it; ocu's
        // idadresa is set to null before the addresses are deleted.
        exec({"DELETE FROM okr_def", "DELETE FROM okrsky", "DELETE FROM budovy", "UPDATE ocu SET idadresa = NULL",
              "DELETE FROM adresy", "DELETE FROM ulice", "DELETE FROM castiobc"});
        nextSession();
        type(d->EditDadozNazov, QStringLiteral("Stred obce"));
        d->btnUlozitClick();
        // Answer No from init: a missing record is refused with the same question as a changed
        // one.
        QCOMPARE(m_dialogs->questions, QStringList{kPrompt});
        QVERIFY(d->isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM castiobc")), QStringLiteral("0"));
        // Read again, the record is gone: the clerk is told, the entries stay.
        m_dialogs->answer = QMessageBox::Yes;
        // With Yes, the reread finds no row, so an error is shown and the typed name stays in the
        // form.
        d->btnUlozitClick();
        QCOMPARE(m_dialogs->errors, QStringList{"Záznam medzičasom vymazal iný používateľ."});
        QCOMPARE(d->EditDadozNazov->text(), QStringLiteral("Stred obce"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM castiobc")), QStringLiteral("0"));
        reached = true;
    });
    QVERIFY(reached);
}

QTEST_MAIN(tst_NoLostUpdate)
#include "tst_NoLostUpdate.moc"
