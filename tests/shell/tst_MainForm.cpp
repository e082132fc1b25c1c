/*
 * Exercises the main form without a database: log colouring and line updates, saving the log,
 * placing forms, the protocol around modal forms, menu and caption state, closing, and the layout
 * of the information panels. For each test, init points the LINDAR_ROOT environment variable at a
 * new temporary directory holding a settings file with Maximized off, then builds a new form and
 * data module. Dialog answers come from RecordingDialogs or SaveDialogs objects the tests create,
 * and modal forms are answered by the ModalRunner hook. cleanup clears that hook before deleting
 * anything, so a hook that captured a test's locals by reference is never called after that test.
 */
#include "IniFile.h"
#include "LogListView.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"

#include <QCheckBox>
#include <QLabel>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QDir>
#include <QProcess>
#include <QTest>

namespace {
// Records every proposed file name and answers with queued choices in order; an empty queue or an
// empty entry returns an empty string, which the save path treats as a cancel.
class SaveDialogs : public RecordingDialogs
{
public:
    QString saveFileName(QWidget *, const QString &, const QString &proposed, const QString &, const QString &) override
    {
        proposals << proposed;
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    }
    QStringList proposals;
    QStringList chosen;
};
} // namespace

class tst_MainForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lineColours_data();
    void lineColours();
    void completionLandsOnItsLine();
    void proposedLogName();
    void saveLogTwiceProposesLastFolder();
    void positionsForms();
    void formProtocolRunsOnException();
    void menusFollowLogin();
    void closeAsksAndRemindsOfBackup();
    void koniecClosesWithoutQuestion();
    void unsavedSettingsTold_data();
    void unsavedSettingsTold();
    void infoPanelsDoNotOverlap_data();
    void infoPanelsDoNotOverlap();

private:
    // A pointer because each test gets its own directory, made in init and deleted in cleanup.
    QTemporaryDir *m_root = nullptr;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
};

void tst_MainForm::init()
{
    m_root = new QTemporaryDir;
    qputenv("LINDAR_ROOT", m_root->path().toUtf8());
    IniFile ini(m_root->filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    QVERIFY(ini.save());
    m_form = new TMainForm;
    m_dm = new TfDM;
}

void tst_MainForm::cleanup()
{
    ModalRunner::setHook({});
    delete m_dm;
    delete m_form;
    delete m_root;
}

void tst_MainForm::lineColours_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("colour");
    // Rows show the precedence: "[OK]" beats "[Chyba]" on the same line, and the "[OK]" match is
    // case-sensitive, so "[ok]" stays black.
    const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 128, 0), maroon(128, 0, 0), black(0, 0, 0);
    QTest::newRow("ok") << "Aktualizujem tabuľku Osoby... [OK]" << blue;
    QTest::newRow("ok wins over error") << "Súbor... [OK] [Chyba]" << blue;
    QTest::newRow("error code") << "Vkladám nový záznam (Adresy) - 1 Hlavná... Duplicitný kľúč [Kód: 7057]" << red;
    QTest::newRow("chyba") << "[Chyba]...Nie sú nastavené parametre pripojenia k databáze !" << red;
    QTest::newRow("test failed") << "Testujem: (Kodrix)... Server nenájdený [Kód: 6420]" << red;
    QTest::newRow("test ok") << "Testujem: (Kodrix)...OK" << green;
    QTest::newRow("database") << "Databáza: Kodrix v1.4" << maroon;
    QTest::newRow("plain") << "Začiatok: 15.12.2026 9:30:12" << black;
    QTest::newRow("lower-case ok is plain") << "Hotovo [ok]" << black;
}

void tst_MainForm::lineColours()
{
    QFETCH(QString, line);
    QFETCH(QColor, colour);
    // Checks the static rule and the colour the model actually reports for the added row, so the
    // two cannot drift apart.
    QCOMPARE(LogModel::lineColor(line), colour);
    const int row = m_form->ListBoxLogAdd(line);
    QCOMPARE(m_form->logModel()->index(row).data(Qt::ForegroundRole).value<QColor>(), colour);
}

void tst_MainForm::completionLandsOnItsLine()
{
    LogModel *log = m_form->logModel();
    // Row 0 already exists: the form logs a start line when it is constructed.
    QVERIFY(log->line(0).startsWith(QStringLiteral("Začiatok: ")));
    // ListBoxLogAdd returns the row it wrote, and ListBoxLogUpdLastEnd finishes that row even
    // after another line was added below it.
    const int announced = m_form->ListBoxLogAdd(QStringLiteral("Aktualizujem tabuľku Osoby... "));
    m_form->ListBoxLogAddLine(QStringLiteral("Databáza: Lindar v1.4"));   // a background writer
    m_form->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
    QCOMPARE(log->line(announced), QStringLiteral("Aktualizujem tabuľku Osoby... [OK]"));
    QCOMPARE(log->line(log->rowCount() - 1), QStringLiteral("Databáza: Lindar v1.4"));

    m_form->ListBoxLogAdd(QStringLiteral("Sťahujem..."));
    // ListBoxLogUpdLast replaces the text of the last row instead of adding a row.
    m_form->ListBoxLogUpdLast(QStringLiteral("Sťahujem 50 %"));
    QCOMPARE(log->line(log->rowCount() - 1), QStringLiteral("Sťahujem 50 %"));
    // Four rows: the start line, the announced line, the background line and the progress line
    // whose text was replaced.
    QCOMPARE(log->rowCount(), 4);
}

void tst_MainForm::proposedLogName()
{
    const QDateTime at(QDate(2026, 12, 15), QTime(9, 30, 12));
    // The name is the folder, a fixed prefix, the time as yyyyMMdd-hhmmss and ".txt", as the
    // expected value shows.
    QCOMPARE(TMainForm::proposedLogFileName(QStringLiteral("/x/LOGS/"), at),
             QStringLiteral("/x/LOGS/Lindar-Log-20261215-093012.txt"));
}

void tst_MainForm::saveLogTwiceProposesLastFolder()
{
    SaveDialogs dialogs;
    dialogs.answer = QMessageBox::No;   // do not open the saved file
    QTemporaryDir elsewhere;
    const QString first = elsewhere.filePath(QStringLiteral("prvy.txt"));
    // The second choice is empty, so the second SaveLogAs is a cancel.
    dialogs.chosen = {first, QString()};
    m_form->ListBoxLogAdd(QStringLiteral("Riadok s diakritikou: ľščťžýáíé"));
    m_form->SaveLogAs();
    // With no earlier save, the proposal lies in the LOGS folder under the root.
    QCOMPARE(QFileInfo(dialogs.proposals.at(0)).absolutePath(), m_root->filePath(QStringLiteral("LOGS")));
    QVERIFY(QFileInfo(dialogs.proposals.at(0)).fileName().startsWith(QStringLiteral("Lindar-Log-")));
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The saved text keeps the diacritics, so the file is written as UTF-8.
    QVERIFY(text.contains(QStringLiteral("Riadok s diakritikou: ľščťžýáíé\n")));
    QVERIFY(text.contains(QStringLiteral("Ukladám: (log) ") + first));
    QVERIFY(m_form->logModel()->line(m_form->logModel()->rowCount() - 1).endsWith(QStringLiteral("... [OK]")));

    m_form->SaveLogAs();   // cancelled, but proposed in the folder of the first file
    QCOMPARE(QFileInfo(dialogs.proposals.at(1)).absolutePath(), elsewhere.path());

    // An existing file is overwritten only after Yes; a failed write is reported.
    dialogs.chosen = {first};
    dialogs.answer = QMessageBox::No;
    const qint64 before = QFileInfo(first).size();
    m_form->SaveLogAs();
    QCOMPARE(dialogs.questions.last(), QStringLiteral("Súbor %1 už existuje!\nPrepísať ?").arg(first));
    QCOMPARE(QFileInfo(first).size(), before);
    // The folders on this path do not exist, so the copy fails with one error box and the log line
    // ends in "[Chyba]".
    dialogs.chosen = {elsewhere.filePath(QStringLiteral("chyba/nie/je.txt"))};
    m_form->SaveLogAs();
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Pri kopírovaní súboru došlo k chybe!")});
    QVERIFY(m_form->logModel()->line(m_form->logModel()->rowCount() - 1).endsWith(QStringLiteral("... [Chyba]")));
}

void tst_MainForm::positionsForms()
{
    m_form->resize(1000, 700);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // Fixes the log panel at 150 pixels so the free area above it has a known height.
    m_form->MainSplitter->setSizes({m_form->MainSplitter->height() - 150, 150});
    QCoreApplication::processEvents();
    const int logH = m_form->PlovouciPanel1->height();
    const QPoint origin = m_form->MainPanel->mapToGlobal(QPoint(0, 0));

    QDialog small(m_form);
    small.resize(301, 201);
    m_form->SetPosition(&small);
    // A small form is centred in the part of MainPanel above the log, with integer halves: a
    // 1000-wide panel gives x = origin.x() + 349.
    QCOMPARE(small.pos(), QPoint(origin.x() + (m_form->MainPanel->width() - 301) / 2,
                                 origin.y() + (m_form->MainPanel->height() - logH - 201) / 2));

    QDialog tall(m_form);
    // A form filling the whole free height is centred on the main window frame instead.
    tall.resize(300, m_form->MainPanel->height() - logH);   // as tall as the free part
    m_form->SetPosition(&tall);
    const QRect o = m_form->frameGeometry();
    QCOMPARE(tall.pos(), QPoint(o.left() + (o.width() - 300) / 2, o.top() + (o.height() - tall.height()) / 2));

    // A form wider than the main window at the screen's left edge stays on the screen.
    const QRect area = m_form->screen()->availableGeometry();
    m_form->move(area.topLeft());
    QCoreApplication::processEvents();
    QDialog wide(m_form);
    wide.resize(m_form->frameGeometry().width() + 200, 200);
    m_form->SetPosition(&wide);
    QCOMPARE(wide.pos().x(), area.left());
    QVERIFY(wide.pos().y() >= area.top());
}

void tst_MainForm::formProtocolRunsOnException()
{
    m_form->PanelPodMeninyBtn->show();
    m_form->meninyDayCount = 3;
    QPointer<QDialog> form = new QDialog(m_form);
    bool disabledWhileOpen = false;
    // The callback throws while the form is open; ShowForm must still re-enable btnToday and
    // delete the dialog before passing the exception on.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_form->ShowForm(form, [&](QDialog *) {
        disabledWhileOpen = !m_form->btnToday->isEnabled();
        throw std::runtime_error("chyba formulára");
    }));
    QVERIFY(disabledWhileOpen);
    QVERIFY(form.isNull());
    QVERIFY(m_form->btnToday->isEnabled());
    // btnFind stays disabled after the protocol, since no municipality is logged in.
    QVERIFY(!m_form->btnFind->isEnabled());   // no municipality logged in

    QPointer<QDialog> second = new QDialog(m_form);
    // The hook answers the modal form, and ShowForm returns that result and deletes the dialog.
    ModalRunner::setHook([](QDialog *) { return int(QDialog::Accepted); });
    QCOMPARE(m_form->ShowForm(second), int(QDialog::Accepted));
    QVERIFY(second.isNull());
}

void tst_MainForm::menusFollowLogin()
{
    // With DetailId empty only the services and parameters menus are on.
    m_form->SetMainMenu();
    QVERIFY(m_form->miSluzby->menuAction()->isEnabled());
    QVERIFY(m_form->miParametre->menuAction()->isEnabled());
    QVERIFY(!m_form->miBeznaEvidencia->menuAction()->isEnabled());
    QVERIFY(!m_form->miVolby->menuAction()->isEnabled());
    QVERIFY(!m_form->miTlacoveZostavy->menuAction()->isEnabled());
    m_dm->DetailId = QStringLiteral("1");
    m_form->SetMainMenu();
    QVERIFY(m_form->miBeznaEvidencia->menuAction()->isEnabled());
    QVERIFY(m_form->miOdkladaciaEvidencia->menuAction()->isEnabled());
    // DetailId alone enables the records menus, but print reports also need a connection.
    QVERIFY(!m_form->miTlacoveZostavy->menuAction()->isEnabled());   // no connection
    m_form->DisableMainMenu();
    for (QMenu *m : m_form->topMenus())
        QVERIFY(!m->menuAction()->isEnabled());

    m_dm->DetailStatut = QStringLiteral("Obec ");
    m_dm->DetailNazov = QStringLiteral("Chotín");
    m_dm->DetailNazMen = QStringLiteral("Hetény");
    m_form->SetCaption();
    // The caption joins DetailStatut, DetailNazov and DetailNazMen in slashes; the trailing space
    // of "Obec " makes the double space.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tarvo - Kavendra: Obec  Chotín /Hetény/"));
    m_dm->DetailNazov.clear();
    m_form->SetCaption();
    // With DetailNazov empty, only the fixed prefix remains.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tarvo - Kavendra: "));
}

void tst_MainForm::closeAsksAndRemindsOfBackup()
{
    RecordingDialogs dialogs;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_dm->DetailId = QStringLiteral("1");
    m_form->User_IsBackup = true;

    dialogs.answer = QMessageBox::No;
    // Answering No makes close() return false and leaves the window shown and still asking.
    QVERIFY(!m_form->close());
    QCOMPARE(dialogs.questions, QStringList{QStringLiteral("Ukončiť program ?")});
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->askBeforeClosing());

    bool backupRan = false;
    m_form->onBackupRequested = [&] { backupRan = true; };
    QString reminderText;
    // The backup reminder is shown as a modal QMessageBox through ModalRunner; the hook records
    // its title and text, ticks its check box and answers Yes.
    ModalRunner::setHook([&](QDialog *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        reminderText = box->windowTitle() + QLatin1Char('|') + box->text();
        box->checkBox()->setChecked(true);
        return int(QMessageBox::Yes);
    });
    dialogs.answer = QMessageBox::Yes;
    QVERIFY(m_form->close());
    QCOMPARE(dialogs.questions.size(), 2);
    QCOMPARE(reminderText, QStringLiteral("Upozornenie|Koniec programu.\nPreveďte zálohovanie údajov!"));
    QVERIFY(backupRan);
    // Closing clears DetailId, which is how the test sees that the connection was closed.
    QVERIFY(m_dm->DetailId.isEmpty());   // the connection was closed
    QVERIFY(m_form->logModel()->line(m_form->logModel()->rowCount() - 1).startsWith(QStringLiteral("Koniec: ")));
    IniFile ini(m_root->filePath(QStringLiteral("Lindar.ini")));
    QVERIFY(ini.load());
    // With the reminder's check box ticked, the saved settings hold BackupOnExit as "0", together
    // with the user name.
    QCOMPARE(ini.value(QStringLiteral("Params"), QStringLiteral("BackupOnExit")), QStringLiteral("0"));
    QCOMPARE(ini.value(QStringLiteral("Params"), QStringLiteral("UserName")), QStringLiteral("Admin"));
}

void tst_MainForm::koniecClosesWithoutQuestion()
{
    RecordingDialogs dialogs;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    bool reminded = false;
    // The hook would flag any reminder, and none may appear.
    ModalRunner::setHook([&](QDialog *) { reminded = true; return int(QMessageBox::No); });
    m_form->User_IsBackup = true;   // but no municipality is logged in
    m_form->KoniecClick();
    QVERIFY(!m_form->isVisible());
    QVERIFY(dialogs.questions.isEmpty());
    QVERIFY(!reminded);
}

void tst_MainForm::unsavedSettingsTold_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("cause");
    // What stops root as well: a file protected against changes, a folder where the file belongs.
    QTest::newRow("protected file") << "chattr" << "súbor nemožno prepísať: súbor alebo priečinok je chránený proti zmenám";
    // The %1 here is filled in with the root folder when the expected message is built.
    QTest::newRow("protected folder") << "chattr folder" << "do priečinka %1 nemožno zapisovať: súbor alebo priečinok je "
                                                            "chránený proti zmenám";
    QTest::newRow("folder in its place") << "folder" << "na mieste súboru je priečinok";
}

// "Koniec" with a Lindar.ini that cannot be saved: the clerk is told, with the file and the cause,
// before the program ends.
void tst_MainForm::unsavedSettingsTold()
{
    QFETCH(QString, how);
    QFETCH(QString, cause);
    RecordingDialogs dialogs;
    const QString file = m_root->filePath(QStringLiteral("Lindar.ini"));
    const auto chattr = [](const QString &flag, const QString &path) {
        // QProcess::execute returns the exit code, so true means chattr succeeded.
        return QProcess::execute(QStringLiteral("chattr"), {flag, path}) == 0;
    };
    QString protectedPath;
    if (how == QLatin1String("folder")) {
        QVERIFY(QFile::remove(file));
        // A folder takes the settings file's name, so the file cannot be written there.
        QVERIFY(QDir().mkdir(file));
    } else {
        protectedPath = how == QLatin1String("chattr") ? file : m_root->path();
        // Setting the immutable flag needs root and a file system that supports it; otherwise the
        // row is skipped.
        if (!chattr(QStringLiteral("+i"), protectedPath))
            QSKIP("chattr +i is not available on this file system");
    }
    m_form->show();
    m_form->Druh_Volieb = 4;
    m_form->KoniecClick();
    // The flag is removed before the checks, so a failing check does not leave an immutable entry
    // that the temporary directory cannot delete.
    if (!protectedPath.isEmpty())
        QVERIFY(chattr(QStringLiteral("-i"), protectedPath));
    QVERIFY(!m_form->isVisible());
    QCOMPARE(dialogs.errors,
             QStringList{QStringLiteral("Nastavenia programu (umiestnenie okna, parametre volieb, priečinok záloh) sa "
                                        "nepodarilo uložiť do súboru %1.\nPríčina: %2.")
                             .arg(QDir::toNativeSeparators(file),
                                  cause.contains(QLatin1String("%1")) ? cause.arg(QDir::toNativeSeparators(m_root->path()))
                                                                      : cause)});
    // The failure is logged exactly once.
    QVERIFY(m_form->logModel()->lines().filter(QStringLiteral("[Chyba] Nastavenia sa nepodarilo uložiť do súboru")).size() == 1);
    if (how == QLatin1String("folder"))
        QVERIFY(QDir(file).removeRecursively());
}

QTEST_MAIN(tst_MainForm)

void tst_MainForm::infoPanelsDoNotOverlap_data()
{
    QTest::addColumn<bool>("counts");
    QTest::addColumn<bool>("user");
    QTest::newRow("before login") << false << false;
    QTest::newRow("logged in, counts not yet read") << false << true;
    QTest::newRow("logged in with counts") << true << true;
}

// Whatever is shown of the information panel, no part of it covers another.
void tst_MainForm::infoPanelsDoNotOverlap()
{
    QFETCH(bool, counts);
    QFETCH(bool, user);
    m_form->show();
    // The count panels are shown or hidden together, following the data row; pnlcTP stays hidden
    // in every row.
    for (QWidget *w : {static_cast<QWidget *>(m_form->PanelPocetObyvatelov), static_cast<QWidget *>(m_form->pnlTP),
                       static_cast<QWidget *>(m_form->pnlPP), static_cast<QWidget *>(m_form->pnlTPP)})
        w->setVisible(counts);
    m_form->pnlcTP->setVisible(false);
    m_form->pnlUserHead->setVisible(user);
    m_form->pnlUserName->setVisible(user);
    m_form->PanelPodMeninyBtn->setVisible(true);
    m_form->PanelPodMeniny->setVisible(true);
    // Lays out the panels after the visibility changes, and before the geometries are read.
    m_form->MeninyPanelPosition();

    QList<QWidget *> shown;
    for (QWidget *w : {static_cast<QWidget *>(m_form->PanelDatum), static_cast<QWidget *>(m_form->PanelPocetObyvatelov),
                       static_cast<QWidget *>(m_form->pnlTP), static_cast<QWidget *>(m_form->pnlPP),
                       static_cast<QWidget *>(m_form->pnlTPP), static_cast<QWidget *>(m_form->pnlUserHead),
                       static_cast<QWidget *>(m_form->pnlUserName), static_cast<QWidget *>(m_form->PanelPodMeninyBtn),
                       static_cast<QWidget *>(m_form->PanelPodMeniny)})
        if (!w->isHidden())
            shown << w;
    // Compares every pair of shown panels once, with i < j; the failure text names both panels and
    // their indices.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown.at(i)->geometry().intersects(shown.at(j)->geometry()),
                     qPrintable(shown.at(i)->objectName() + QLatin1String(" / ") + shown.at(j)->objectName()
                                + QStringLiteral(" %1 %2").arg(i).arg(j)));
}

#include "tst_MainForm.moc"
