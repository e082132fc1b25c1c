/*
 * Checks that each list command installed at start-up is offered in every list the kOffered table
 * names for it, and that triggering it opens the right form on that list's current person.
 * initTestCase builds a municipality fixture from kCodeLists and kRegister and then runs the
 * program's two install calls, and init restores the data-module flags before each test. openList
 * builds a list of a kind and moves its grid to the person kPerson gives for that kind.
 * commandsOpenTheirForms routes every modal form through a ModalRunner hook that records the form
 * and rejects it. It then compares the first form's class, caption, current person and size
 * against expectedForm and against the sizes that menuSizes measures once from the main menu.
 */
#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PrintsWiring.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfOhlasTP.h"
#include "TfTP.h"
#include "TfPrihlasenieTP.h"
#include "TfUPSVaR.h"
#include "TEditDadoz.h"
#include "TfrMiestoNar.h"
#include "TfrPrihl.h"
#include "TfrSMDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The commands of the residents lists and the archive lists as the program wires them at start-up
// (EventsWiring::install and PrintsWiring::install, as apps/Lindar does): every command is offered
// in each list the table names and opens its form on the list's current person.
class tst_ListWiring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyCommandHasItsLaunchers();
    void commandsOpenTheirForms_data();
    void commandsOpenTheirForms();
    void certificatesFollowTheRegistryOffice();

private:
    std::unique_ptr<ListFormDialog> openList(const QString &kind);
    // The size of each wizard opened by the main menu's command, by class.
    const QHash<QString, QSize> &menuSizes();
    // Cache for menuSizes. Empty means it has not been measured yet, so the first call fills it
    // and later calls return it unchanged.
    QHash<QString, QSize> m_menuSizes;

    // Temporary root handed to TestSupport::useFreshRoot. It lives as long as the test object, so
    // the directory outlasts every test.
    QTemporaryDir m_root;
    // Created and started in initTestCase, and reset in cleanupTestCase before m_dialogs is
    // deleted.
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned through a raw pointer: created in initTestCase, before the fixture, and deleted last
    // in cleanupTestCase.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

using C = ListCommands::Command;

// Every command with the lists that offer it.
const QList<QPair<C, QStringList>> kOffered{
    {C::Narod, {"TP"}},
    {C::Prihl, {"TP", "PP", "ZP", "VyradTP", "VyradPP"}},
    {C::PredlzPP, {"PP"}},
    {C::StahObci, {"TP"}},
    {C::Sobas, {"TP"}},
    {C::Rozvod, {"TP"}},
    {C::Odhl, {"TP", "PP", "ZP"}},
    {C::ZrusTP, {"TP"}},
    {C::Vycestovanie, {"ZP"}},
    {C::Umr, {"TP", "PP", "ZP"}},
    {C::StrataObc, {"TP", "PP", "ZP"}},
    {C::Adopcia, {"TP", "PP", "ZP"}},
    {C::TlacOhl, {"TP", "PP", "ZP", "VyradTP", "VyradPP", "VyradUM", "VyradZP"}},
    {C::UPSVaR, {"TP", "PP"}},
    {C::RodList, {"TP", "PP", "ZP"}},
    {C::SobList, {"TP", "PP", "ZP"}},
    {C::UmrList, {"TP", "PP", "ZP", "VyradUM"}},
};

// The person each list stands on.
const QHash<QString, QString> kPerson{
    {"TP", "800101/1007"}, {"PP", "705101/1000"}, {"ZP", "750101/1003"}, {"VyradTP", "450202/1008"},
    {"VyradPP", "450202/1008"}, {"VyradZP", "450202/1008"}, {"VyradUM", "450101/1009"},
};

// Passed to the fixture as its code-list statements. The DELETE runs first so the INSERT of the
// same idobce cannot collide with a row already there.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '526383'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('526383', 'Horná Lehota')",
};

// A married couple with permanent residence, a temporary resident, a resident abroad, a person
// with an ended permanent, temporary and abroad stay, and a deceased.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa) VALUES ('526383', 1)",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Horná Lehota')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '526383', '0001', 12, '0001', 3, '03601')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, rodstav, obcansr, manzrc1, manzrc2, manzpriezv,"
    " manzmeno, tp, pp, zp) VALUES"
    " ('800101', '1007', 'Malý', 'Ján', '1980-01-01', 'M', '2', true, '855101', '1007', 'Malá', 'Jana', true, false, false),"
    " ('855101', '1007', 'Malá', 'Jana', '1985-01-01', 'Z', '2', true, '800101', '1007', 'Malý', 'Ján', true, false, false),"
    " ('705101', '1000', 'Novotná', 'Lea', '1970-01-01', 'Z', '1', true, NULL, NULL, NULL, NULL, false, true, false),"
    " ('750101', '1003', 'Ďaleký', 'Marek', '1975-01-01', 'M', '1', true, NULL, NULL, NULL, NULL, true, false, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl) VALUES ('800101', '1007', 1, false, '2000-01-01'),"
    " ('855101', '1007', 1, false, '2000-01-01'), ('750101', '1003', 1, false, '2000-01-01')",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl, tp_obec) VALUES ('705101', '1000', 1, '2020-01-01', 'Žilina')",
    "INSERT INTO zp(rc1, rc2, obec, stat, pobytod) VALUES ('750101', '1003', 'Wien', 'Rakúsko', '2021-01-01')",
    "SET session_replication_role = DEFAULT",
    "SELECT sp_RA_UPSERT_VyradTP(rc1 => '450202', rc2 => '1008', priezv => 'Bývalý', meno => 'Karol',"
    " datnar => '1945-02-02', obcansr => true, tp_datprihl => '1990-01-01', tp_datskonc => '2010-01-01',"
    " tp_obec => 'Horná Lehota', tp_cast => 'Horná Lehota', tp_ulica => 'Hlavná', tp_cisdomu => 12)",
    "SELECT sp_RA_UPSERT_VyradPP(rc1 => '450202', rc2 => '1008', priezv => 'Bývalý', meno => 'Karol',"
    " datnar => '1945-02-02', pp_datprihl => '2011-01-01', pp_datskonc => '2012-01-01', pp_obec => 'Horná Lehota',"
    " pp_ulica => 'Hlavná', tp_obec => 'Žilina')",
    "SELECT sp_RA_UPSERT_VyradZP(rc1 => '450202', rc2 => '1008', priezv => 'Bývalý', meno => 'Karol',"
    " datnar => '1945-02-02', zp_pobytod => '2013-01-01', zp_datskonc => '2014-01-01', zp_obec => 'Wien',"
    " zp_stat => 'Rakúsko', tp_obec => 'Horná Lehota')",
    "SELECT sp_RA_UPSERT_VyradUM(rc1 => '450101', rc2 => '1009', priezv => 'Zelený', meno => 'Emil',"
    " datnar => '1945-01-01', datumr => '2024-03-04', tp_datprihl => '1990-01-01', tp_obec => 'Horná Lehota')",
};

// The form a command opens from a list of the kind: its class and caption.
QPair<QString, QString> expectedForm(C command, const QString &kind)
{
    // The three pairs that several cases share, built once so each case returns the same class and
    // caption.
    const QPair<QString, QString> prihlTP{"TfPrihlasenieTP", "Prihlásenie"};
    const QPair<QString, QString> prihlPP{"TfPrihlaseniePP", "Prihlásenie"};
    const QPair<QString, QString> odhlTP{"TfOdhlasenieTP", "Odhlásenie"};
    switch (command) {
    case C::Narod: return {"TfNarodenie", "Narodenie"};
    case C::Prihl:
        // Both PP and VyradPP end in PP, so either temporary-stay list opens TfPrihlaseniePP; for
        // example, kind VyradPP takes this branch.
        if (kind.endsWith(QLatin1String("PP")))
            return prihlPP;
        // ZP gets the abroad form; TP and VyradTP fall through to the permanent-stay form.
        return kind == QLatin1String("ZP") ? QPair<QString, QString>{"TfPrihlasenieZP", "Prihlásenie"} : prihlTP;
    case C::PredlzPP: return prihlPP;
    case C::StahObci: return prihlTP;
    case C::Sobas:
    case C::Rozvod: return {"TfSobasRozvod", "Zmena rodinného stavu"};
    case C::Odhl:
        // Only the exact kind PP matches here; ZP has its own form with a different caption, and
        // every other kind gets the permanent-stay one.
        if (kind == QLatin1String("PP"))
            return {"TfOdhlaseniePP", "Odhlásenie"};
        return kind == QLatin1String("ZP") ? QPair<QString, QString>{"TfOdhlasenieZP", "Skončenie pobytu v zahraničí"} : odhlTP;
    case C::ZrusTP:
    case C::Vycestovanie:
    case C::Umr:
    case C::StrataObc:
    // All five of these commands open the permanent-stay deregistration form under the same
    // caption, whatever the kind.
    case C::Adopcia: return odhlTP;
    case C::TlacOhl: return {"TfOhlasTP", "Tlač ohlasovacích lístkov"};
    case C::UPSVaR: return {"TfUPSVaR", "Potvrdenie pre ÚPSVaR"};
    case C::RodList: return {"TfRodList", "Rodný list / Oznámenie o narodení"};
    case C::SobList: return {"TfSobasList", "Sobášny list / Oznámenie o uzavretí manželstva"};
    case C::UmrList: return {"TfUmrList", "Úmrtný list / Oznámenie o úmrtí"};
    }
    // Reached only by a value outside the enumerators. The empty class name then fails the first
    // QCOMPARE, because a recorded class name is never empty.
    return {};
}

// Whether some edit of the form shows the text.
bool shows(QDialog *form, const QString &text)
{
    const QList<QLineEdit *> edits = form->findChildren<QLineEdit *>();
    // Each edit's text is trimmed before the exact comparison, so padded fields still match, but a
    // substring does not count.
    return std::any_of(edits.cbegin(), edits.cend(), [&](const QLineEdit *e) { return e->text().trimmed() == text; });
}

} // namespace

void tst_ListWiring::initTestCase()
{
    // Done first, before the dialogs and the fixture are created, so both are set up on the fresh
    // root.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("526383"), kCodeLists, kRegister);
    m_fixture->start();
    // Cleared before the two installs, and again in cleanupTestCase, so the commands the tests see
    // come only from this set-up.
    ListCommands::clear();
    // The program's own wiring, as apps/Lindar/main.cpp runs it.
    EventsWiring::install({});
    PrintsWiring::install();
}

void tst_ListWiring::cleanupTestCase()
{
    // Teardown runs in reverse of set-up: the hook is emptied first, then the commands, then the
    // fixture, then the dialogs.
    ModalRunner::setHook({});
    ListCommands::clear();
    m_fixture.reset();
    delete m_dialogs;
}

void tst_ListWiring::init()
{
    // Restored before every test because certificatesFollowTheRegistryOffice turns MatrikaAN off,
    // and every other test expects the flags as set here.
    fDM->DetailEdit = true;
    fDM->MatrikaAN = true;
    fDM->btn_OK = false;
    m_fixture->form->User_isPublic = true;
}

// Builds the list of a kind. VyradTP and VyradPP share TfOdklGridTPP, whose stay is the text after
// the five-letter prefix, so kind.mid(5) gives "TP" or "PP". VyradUM and VyradZP have their own
// classes, and every other kind becomes a TfTP with DruhPob set to the kind.
std::unique_ptr<ListFormDialog> tst_ListWiring::openList(const QString &kind)
{
    std::unique_ptr<ListFormDialog> list;
    if (kind == QLatin1String("VyradTP") || kind == QLatin1String("VyradPP")) {
        auto *tpp = new TfOdklGridTPP;
        tpp->DruhPob = kind.mid(5);
        list.reset(tpp);
    } else if (kind == QLatin1String("VyradUM")) {
        list.reset(new TfOdklGridUM);
    } else if (kind == QLatin1String("VyradZP")) {
        list.reset(new TfOdklGridZP);
    } else {
        auto *tp = new TfTP;
        tp->DruhPob = kind;
        list.reset(tp);
    }
    // The list is shown and its events are processed before its grid model is read, so the locate
    // below runs against the shown list.
    list->show();
    QApplication::processEvents();
    GridModel *m = list->frSMDBGrid1->SMDBGridDataSource;
    // For example, TP gives {"800101", "1007"}. Every kind offered needs a kPerson entry, because
    // an empty value gives a single part and rc.at(1) would be out of range.
    const QStringList rc = kPerson.value(kind).split(QLatin1Char('/'));
    list->frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1"), QStringLiteral("RC2")}, {rc.at(0), rc.at(1)}, false));
    // Emitted after the current row is set, so whatever reacts to the footer sees the located
    // person.
    Q_EMIT list->footerUpdated();
    return list;
}

void tst_ListWiring::everyCommandHasItsLaunchers()
{
    // A command the table does not name fails here: it needs its row (and its launchers).
    for (C command : ListCommands::all()) {
        // Finds the kOffered row for the command by comparing the first element of each pair.
        const auto row = std::find_if(kOffered.cbegin(), kOffered.cend(), [&](const auto &r) { return r.first == command; });
        QVERIFY2(row != kOffered.cend(), qPrintable(ListCommands::name(command) + QStringLiteral(" has no row")));
        // Each kind the row lists must have the command installed. The negative checks below cover
        // combinations the table leaves out.
        for (const QString &kind : row->second)
            QVERIFY2(ListCommands::installed(command, kind), qPrintable(ListCommands::name(command) + QLatin1Char(' ') + kind));
    }
    // The certificates are not the archive's of ended stays, nor the slips of a list of everybody.
    QVERIFY(!ListCommands::installed(C::UmrList, QStringLiteral("VyradTP")));
    QVERIFY(!ListCommands::installed(C::UPSVaR, QStringLiteral("ZP")));
    // An empty kind stands for no list at all.
    QVERIFY(!ListCommands::installed(C::TlacOhl, QString()));
}

void tst_ListWiring::commandsOpenTheirForms_data()
{
    // The command is stored as an int and cast back in the test. The loop makes one row per
    // command and kind, 43 rows in all from kOffered, each named like "<command name> TP".
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("kind");
    for (const auto &[command, kinds] : kOffered)
        for (const QString &kind : kinds)
            QTest::newRow(qPrintable(ListCommands::name(command) + QLatin1Char(' ') + kind)) << int(command) << kind;
}

void tst_ListWiring::commandsOpenTheirForms()
{
    QFETCH(int, command);
    QFETCH(QString, kind);
    // The int is converted back to the enum for ListCommands and expectedForm.
    const C c = C(command);
    const std::unique_ptr<ListFormDialog> list = openList(kind);
    // The action is looked up by an object name equal to the command's name, so a renamed action
    // fails here.
    auto *action = list->findChild<QAction *>(ListCommands::name(c));
    QVERIFY2(action, qPrintable(ListCommands::name(c)));
    QVERIFY(action->isVisible());
    QVERIFY(action->isEnabled());
    const QString person = kPerson.value(kind);
    const QStringList rc = person.split(QLatin1Char('/'));

    // What the hook records for each modal form that opens during the trigger.
    struct Seen
    {
        QString className, caption, current;
        // person starts false, so a form must prove it is on the person. birthStateWhole starts
        // true, so forms without the birth-state edit pass that check.
        bool person = false;
        QSize size;
        bool birthStateWhole = true;
    };
    QList<Seen> seen;
    // Every modal exec during the trigger comes here. The form is shown and its events processed
    // so its size and caption settle, and then it is rejected, so no wizard goes on to run.
    ModalRunner::setHook([&](QDialog *form) {
        form->show();
        QApplication::processEvents();
        Seen s;
        s.className = QString::fromLatin1(form->metaObject()->className());
        s.caption = form->windowTitle();
        // Read while the form is open, which proves the list set the data module's current person
        // before opening the form.
        s.current = fDM->Current_RC1.trimmed() + QLatin1Char('/') + fDM->Current_RC2.trimmed();
        s.size = form->size();
        // LINDAR_SHOTS=<folder> keeps a picture of each form a command opens.
        if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
            form->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                  .filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
        if (auto *tp = qobject_cast<TfPrihlasenieTP *>(form)) {
            // The state of birth reads whole in its edit.
            const TEditDadoz *stat = tp->frPrihl1->frMiestoNar1->EditDadozStatNar;
            // The text counts as whole when the edit is at least its pixel width plus 8; for
            // example, text 120 px wide needs an edit of at least 128 px.
            s.birthStateWhole = stat->width() >= stat->fontMetrics().horizontalAdvance(stat->text()) + 8;
        }
        if (auto *ohl = qobject_cast<TfOhlasTP *>(form))
            // The slips found exactly the stay of the person (else the form closes at once).
            s.person = ohl->DruhPob == kind && !ohl->closeRequested();
        else if (auto *upsvar = qobject_cast<TfUPSVaR *>(form))
            s.person = upsvar->From == kind && upsvar->RC1 + QLatin1Char('/') + upsvar->RC2 == person;
        else if (c == C::RodList || c == C::SobList || c == C::UmrList)
            s.person = shows(form, rc.at(0)) && shows(form, rc.at(1));
        else
            s.person = true;   // the wizards are given the data module's current person
        seen << s;
        form->hide();
        // Rejecting keeps every command from going on past its first form.
        return int(QDialog::Rejected);
    });
    action->trigger();
    // The hook is cleared as soon as the trigger returns, because its lambda captures seen and
    // person, which are locals of this function.
    ModalRunner::setHook({});
    QVERIFY2(!seen.isEmpty(), "no form opened");
    const auto [className, caption] = expectedForm(c, kind);
    // Only the first form opened is compared; any forms after it are recorded but not checked.
    QCOMPARE(seen.first().className, className);
    QCOMPARE(seen.first().caption, caption);
    QCOMPARE(seen.first().current, person);
    QVERIFY(seen.first().person);
    // A wizard is as large from the list as from the main menu, its fields laid out alike.
    if (menuSizes().contains(className))
        QCOMPARE(seen.first().size, menuSizes().value(className));
    QVERIFY(seen.first().birthStateWhole);
}

// Measures on the first call only: it installs the menu commands, triggers the eight menu actions
// with a hook that stores each form's size by class name, and then removes the hook.
const QHash<QString, QSize> &tst_ListWiring::menuSizes()
{
    if (!m_menuSizes.isEmpty())
        return m_menuSizes;
    MainMenu *menu = MainMenu::instance();
    MenuCommands::install(*menu);
    ModalRunner::setHook([&](QDialog *form) {
        form->show();
        QApplication::processEvents();
        m_menuSizes.insert(QString::fromLatin1(form->metaObject()->className()), form->size());
        form->hide();
        return int(QDialog::Rejected);
    });
    // These eight actions cover every wizard class whose size is compared above.
    for (QAction *a : {menu->miNarodenie, menu->miPrihlTP, menu->miPrihlPP, menu->miPrihlZP, menu->miSobasRozvod,
                       menu->miOdhlTP, menu->miOdhlPP, menu->miOdhlZP}) {
        menu->trigger(a);
        // Any menu popup still visible after a trigger is closed, so the next trigger and later
        // tests do not start with it open.
        for (QWidget *w : QApplication::topLevelWidgets())   // the menu the command reopens
            if (qobject_cast<QMenu *>(w) && w->isVisible())
                w->close();
    }
    ModalRunner::setHook({});
    return m_menuSizes;
}

void tst_ListWiring::certificatesFollowTheRegistryOffice()
{
    // Turned off only for this test; init turns it back on before the next one.
    fDM->MatrikaAN = false;
    auto tp = openList(QStringLiteral("TP"));
    // The static_cast holds because openList makes a TfTP for TP and a TfOdklGridUM for VyradUM.
    QVERIFY(!static_cast<TfTP *>(tp.get())->mnuMatrika->isVisible());
    QVERIFY(static_cast<TfTP *>(tp.get())->mnuTlacOhl->isVisible());
    auto um = openList(QStringLiteral("VyradUM"));
    QVERIFY(!static_cast<TfOdklGridUM *>(um.get())->mnuUmrList->isVisible());
    QVERIFY(static_cast<TfOdklGridUM *>(um.get())->mnuTlacOhl->isVisible());
}

// Creates the application the forms need and runs the test slots in their declared order.
QTEST_MAIN(tst_ListWiring)
#include "tst_ListWiring.moc"
