#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "LindarApplication.h"
#include "LogModel.h"
#include "LocalServer.h"
#include "ModalRunner.h"
#include "PrivateServerFixture.h"
#include "RealInput.h"
#include "Secrets.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfOdklGridTPP.h"
#include "TfTP.h"
#include "TfZaloha.h"
#include "TfrSMDBGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A logged-in clerk whose private server goes away under the lists: each failure is told once,
// in one box of each kind, although the clerk's click that closes a box is a key or mouse press
// like any other; the next command finds the server again without a new login. The boxes are real
// message boxes answered by a click, under the program's own application object.
class tst_LostServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void listOpenedWithoutServer();
    void deleteWithoutServer();
    void listCommandAfterKill();
    void firstCommandsAfterRestart_data();
    void firstCommandsAfterRestart();
    void noHalfFilledForm();

private:
    LocalServer server() const { return PrivateServerFixture::server(m_data); }
    static QString kodObce() { return QStringLiteral("524301"); }
    void stopServer();
    // Stops the server so that it cannot start again for the moment (a setting it does not know),
    // and lets it start again.
    void breakServer();
    void mendServer();
    QByteArray m_settings;
    // Shows the list through the main window as the menu does; the list is closed at once.
    void openList(ListFormDialog *list);
    // The archive of temporary residences, shown, on its first row.
    TfOdklGridTPP *openArchivePP();

    QTemporaryDir m_root;
    QTemporaryDir m_data{QStringLiteral("/tmp/lindar-lost-XXXXXX")};
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
};

namespace {

// The real message boxes, each closed by a click on its button a moment after it shows; the texts
// are kept.
class ClickingDialogs : public DialogService
{
public:
    ClickingDialogs() { DialogService::install(this); }
    ~ClickingDialogs() override { DialogService::install(nullptr); }

    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        infos << text;
        clickSoon();
        DialogService::information(parent, title, text);
    }
    void error(QWidget *parent, const QString &title, const QString &text) override
    {
        errors << text;
        clickSoon();
        DialogService::error(parent, title, text);
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &text, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        questions << text;
        return QMessageBox::Yes;
    }

    QStringList infos, errors, questions;

private:
    static void clickSoon()
    {
        QTimer::singleShot(50, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QAbstractButton *ok = box->buttons().value(0);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }
};

ClickingDialogs *g_dialogs = nullptr;

const QString kNoServer = QStringLiteral("Databázový server nenájdený ! [Kód: 6420]");

} // namespace

void tst_LostServer::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    PrivateServerFixture::start(m_data, kodObce());
    if (QTest::currentTestFailed())
        return;

    g_dialogs = new ClickingDialogs;
    m_form = new TMainForm;
    m_form->ConnType = 0;
    m_form->show();
    m_dm = new TfDM;
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
    m_dm->KodrixConnect();
    m_dm->DetailId = kodObce();
    m_dm->DetailEdit = true;
    m_form->User_isPublic = true;
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT sp_RA_UPSERT_VyradPP(rc1 => '700202', rc2 => '0001', priezv => 'Bartová', "
                                  "meno => 'Jana', pp_datprihl => '2018-01-01', pp_datskonc => '2021-01-01', "
                                  "pp_obec => 'Lúčky', tp_obec => 'Žilina')")));
    ModalRunner::setHook([](QDialog *d) {
        d->show();
        QApplication::processEvents();
        d->hide();
        return int(QDialog::Rejected);
    });
}

void tst_LostServer::cleanupTestCase()
{
    ModalRunner::setHook({});
    delete m_dm;
    delete m_form;
    delete g_dialogs;
    QString error;
    server().stop(&error);
}

void tst_LostServer::init()
{
    g_dialogs->infos.clear();
    g_dialogs->errors.clear();
    g_dialogs->questions.clear();
}

void tst_LostServer::stopServer()
{
    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
}

void tst_LostServer::breakServer()
{
    stopServer();
    QFile conf(m_data.filePath(QStringLiteral("pgsql/postgresql.auto.conf")));
    QVERIFY(conf.open(QIODevice::ReadOnly));
    m_settings = conf.readAll();
    conf.close();
    QVERIFY(conf.open(QIODevice::Append));
    conf.write("lindar_unknown_setting = on\n");
}

void tst_LostServer::mendServer()
{
    QFile conf(m_data.filePath(QStringLiteral("pgsql/postgresql.auto.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write(m_settings);
}

void tst_LostServer::openList(ListFormDialog *list)
{
    m_form->ShowForm(list);
    QApplication::processEvents();
}

void tst_LostServer::listOpenedWithoutServer()
{
    // The server is gone and cannot start again for the moment.
    breakServer();
    auto *list = new TfTP;
    list->DruhPob = QStringLiteral("TP");
    openList(list);
    // The list's statement once, then the application's box with the lost server once; the
    // clicks that close them start nothing (a recovery under the click kept the box open).
    QCOMPARE(g_dialogs->infos.size(), 1);
    QVERIFY2(g_dialogs->infos.first().startsWith(QLatin1String("SELECT Pr_Meno, RC,")), qPrintable(g_dialogs->infos.first()));
    QCOMPARE(g_dialogs->errors, QStringList{kNoServer});
    QVERIFY(!server().isRunning());
    QVERIFY(m_dm->hasBrokenConnection());

    // The next command finds the server started again, without a new login.
    mendServer();
    QTest::keyClick(m_form, Qt::Key_Shift);
    QVERIFY(server().isRunning());
    QVERIFY(!m_dm->hasBrokenConnection());
    list = new TfTP;
    list->DruhPob = QStringLiteral("TP");
    openList(list);
    QCOMPARE(g_dialogs->infos.size(), 1);
    QCOMPARE(g_dialogs->errors.size(), 1);
}

TfOdklGridTPP *tst_LostServer::openArchivePP()
{
    auto *list = new TfOdklGridTPP;
    list->DruhPob = QStringLiteral("PP");
    list->show();
    QApplication::processEvents();
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(0);
    return list;
}

void tst_LostServer::deleteWithoutServer()
{
    auto *list = openArchivePP();
    QCOMPARE(list->recordCount(), 1);
    // The server is stopped and cannot start again for the moment.
    breakServer();
    list->mnuDelete->trigger();
    // The delete's error once; the click that closes it is no new action.
    QCOMPARE(g_dialogs->errors, QStringList{kNoServer});
    QVERIFY(m_dm->hasBrokenConnection());

    // The next action finds the server again and the delete goes through.
    mendServer();
    QTest::keyClick(m_form, Qt::Key_Shift);
    QVERIFY(!m_dm->hasBrokenConnection());
    list->mnuDelete->trigger();
    QCOMPARE(g_dialogs->errors.size(), 1);
    QCOMPARE(list->recordCount(), 0);
    delete list;
}

// A list's command clicked on its menu bar with the mouse, right after the server was killed and
// started again: the press and the release come together, and the first click deletes the row,
// once, without a box.
void tst_LostServer::listCommandAfterKill()
{
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM vyradpp")));
    QVERIFY(q.exec(QStringLiteral("SELECT sp_RA_UPSERT_VyradPP(rc1 => '710303', rc2 => '0002', priezv => 'Krátka', "
                                  "meno => 'Eva', pp_datprihl => '2018-01-01', pp_datskonc => '2021-01-01', "
                                  "pp_obec => 'Lúčky', tp_obec => 'Žilina')")));
    auto *list = openArchivePP();
    QCOMPARE(list->recordCount(), 1);
    PrivateServerFixture::killAndStart(m_data);
    if (QTest::currentTestFailed())
        return;
    RealInput::click(list->MainMenu, Qt::LeftButton, list->MainMenu->actionGeometry(list->mnuDelete).center());
    QCOMPARE(g_dialogs->errors, QStringList());
    QCOMPARE(g_dialogs->questions.size(), 1);
    QCOMPARE(list->recordCount(), 0);
    QSqlQuery left(m_dm->RAConnection());
    QVERIFY(left.exec(QStringLiteral("SELECT count(*) FROM vyradpp WHERE rc1 = '710303'")) && left.next());
    QCOMPARE(left.value(0).toInt(), 0);
    delete list;
}

void tst_LostServer::firstCommandsAfterRestart_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("stopped and started") << false;
    QTest::newRow("killed and started") << true;
}

// The private server goes away under an open list and comes back: the first commands work at
// once, without an error box: the backup window reads its header, a list opens.
void tst_LostServer::firstCommandsAfterRestart()
{
    QFETCH(bool, killed);
    auto *open = new TfOdklGridTPP;
    open->DruhPob = QStringLiteral("PP");
    open->show();
    QApplication::processEvents();
    QString error;
    if (killed) {
        PrivateServerFixture::killAndStart(m_data);
        if (QTest::currentTestFailed())
            return;
    } else {
        stopServer();
    }
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
    const int lines = m_form->logModel()->rowCount();

    QString version, size;
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *z = qobject_cast<TfZaloha *>(d)) {
            d->show();
            QApplication::processEvents();
            version = z->LabelDBVersion->text();
            size = z->LabelDirectorySize->text();
            d->hide();
        }
        return int(QDialog::Rejected);
    });
    TfZaloha::runModal(TfZaloha::Mode::Zaloha);
    QCOMPARE(g_dialogs->errors, QStringList());
    QCOMPARE(version, QStringLiteral("1.4"));
    QVERIFY2(size != TfZaloha::bytesText(0), qPrintable(size));
    QStringList renewed;
    for (int i = lines; i < m_form->logModel()->rowCount(); ++i)
        renewed << m_form->logModel()->index(i, 0).data().toString();
    QCOMPARE(renewed.filter(QStringLiteral("Spojenie s databázovým serverom bolo obnovené")).size(), 1);

    // The list's own session went with the server too: the list opens on a new one.
    auto *list = new TfTP;
    list->DruhPob = QStringLiteral("TP");
    openList(list);
    QCOMPARE(g_dialogs->errors, QStringList());
    QCOMPARE(g_dialogs->infos, QStringList());
    // The list left open reads again.
    open->UkazQuery();
    QCOMPARE(g_dialogs->errors, QStringList());
    QCOMPARE(open->recordCount(), 0);
    delete open;
    ModalRunner::setHook([](QDialog *d) {
        d->show();
        QApplication::processEvents();
        d->hide();
        return int(QDialog::Rejected);
    });
}

// A read that fails opens no form: one message, and the backup window is not shown half-filled.
void tst_LostServer::noHalfFilledForm()
{
    breakServer();
    bool shown = false;
    ModalRunner::setHook([&](QDialog *) {
        shown = true;
        return int(QDialog::Rejected);
    });
    // As the menu runs it: the application's handler tells the failure.
    QTimer::singleShot(0, [] { TfZaloha::runModal(TfZaloha::Mode::Zaloha); });
    QTest::qWait(200);
    QVERIFY(!shown);
    QCOMPARE(g_dialogs->errors, QStringList{kNoServer});
    mendServer();
    QTest::keyClick(m_form, Qt::Key_Shift);
    QVERIFY(!m_dm->hasBrokenConnection());
    TfZaloha::runModal(TfZaloha::Mode::Zaloha);
    QVERIFY(shown);
    QCOMPARE(g_dialogs->errors.size(), 1);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    LindarApplication app(argc, argv);
    tst_LostServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LostServer.moc"
