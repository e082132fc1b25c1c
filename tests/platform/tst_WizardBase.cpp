/*
 * Tests WizardBase through a three-page subclass that records the page enter/exit hooks and the
 * cancel requests. The tests check that hooks run on each move and stay tied to their page after
 * movePage. They check that Return and Escape act as the Next and Cancel buttons only while
 * default buttons are on, and that the close box goes through cancelRequested. Last, a page's own
 * button caption must override the wizard-wide caption only while that page is current.
 */
#include "WizardBase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Three pages, each with two edits; the hooks and the cancel requests are recorded.
class Wizard : public WizardBase
{
public:
    Wizard()
    {
        for (int i = 0; i < 3; ++i) {
            auto *page = new QWidget;
            auto *layout = new QVBoxLayout(page);
            edits[i][0] = new QLineEdit(page);
            edits[i][1] = new QLineEdit(page);
            layout->addWidget(edits[i][0]);
            layout->addWidget(edits[i][1]);
            pages[i] = page;
            addPage(page, {QStringLiteral("Titulok"), QString::number(i), i == 0});
            const QString name = QString::number(i);
            // The name is captured by value, so after movePage each hook still reports the page it
            // was added with, not the page's new index.
            setPageHooks(i, [this, name] { events << QStringLiteral("enter ") + name; },
                         [this, name] { events << QStringLiteral("exit ") + name; });
        }
    }
    bool cancelAnswer = false;
    int cancels = 0;
    QStringList events;
    QWidget *pages[3]{};
    QLineEdit *edits[3][2]{};

protected:
    // Counts every request, and rejects only when cancelAnswer is set; otherwise the wizard stays
    // open.
    void cancelRequested() override
    {
        ++cancels;
        if (cancelAnswer)
            reject();
    }
};

} // namespace

class tst_WizardBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hooksRunOnEveryMoveAndTravelWithThePage();
    void defaultButtons_data();
    void defaultButtons();
    void closeBoxAsksLikeCancel();
    void pageCaptionsOverrideTheWizardsOwn();
};

void tst_WizardBase::hooksRunOnEveryMoveAndTravelWithThePage()
{
    Wizard w;
    w.show();
    w.setCurrentIndex(1);
    QCOMPARE(w.events, QStringList({"exit 0", "enter 1"}));

    // Page 2 goes before page 1; the current page stays current and the order follows.
    w.movePage(2, 1);
    QCOMPARE(w.currentIndex(), 2);
    QCOMPARE(w.indexOf(w.pages[2]), 1);
    w.events.clear();
    w.back();
    // back from index 2 lands on index 1, which holds page 2; the hooks name each page by the
    // number it was added with.
    QCOMPARE(w.events, QStringList({"exit 1", "enter 2"}));
    QCOMPARE(w.currentIndex(), 1);

    // A disabled page is skipped, and its hooks do not run.
    w.setPageEnabled(2, false);
    w.events.clear();
    w.back();
    w.next();
    QCOMPARE(w.events, QStringList({"exit 2", "enter 0", "exit 0", "enter 2"}));
    QCOMPARE(w.currentIndex(), 1);
}

void tst_WizardBase::defaultButtons_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void tst_WizardBase::defaultButtons()
{
    QFETCH(bool, on);
    Wizard w;
    w.setDefaultButtons(on);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.edits[0][0]->setFocus();
    // In the first edit, Return presses Next when default buttons are on. Otherwise focus moves on
    // to the second edit and the page stays.
    QTest::keyClick(w.edits[0][0], Qt::Key_Return);
    if (on) {
        QCOMPARE(w.currentIndex(), 1);
    } else {
        QCOMPARE(w.currentIndex(), 0);
        QCOMPARE(w.focusWidget(), w.edits[0][1]);
    }
    // Escape reaches cancelRequested only with default buttons on. With cancelAnswer false the
    // wizard stays visible either way.
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.cancels, on ? 1 : 0);
    QVERIFY(w.isVisible());
    QCOMPARE(w.button(WizardBase::NextButton)->isDefault(), on);
}

void tst_WizardBase::closeBoxAsksLikeCancel()
{
    Wizard w;
    w.show();
    // Closing goes through cancelRequested, and with cancelAnswer false the close is refused, so
    // close() returns false.
    QVERIFY(!w.close());
    QCOMPARE(w.cancels, 1);
    QVERIFY(w.isVisible());
    w.cancelAnswer = true;
    QVERIFY(w.close());
    QCOMPARE(w.cancels, 2);
    QVERIFY(!w.isVisible());
    // The accepted close came from reject(), so the result is Rejected.
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void tst_WizardBase::pageCaptionsOverrideTheWizardsOwn()
{
    Wizard w;
    w.setButtonCaption(WizardBase::CancelButton, QStringLiteral("&Prerušiť"));
    w.setPageButtonCaption(1, WizardBase::NextButton, QStringLiteral("&Uložiť"));
    w.show();
    QCOMPARE(w.button(WizardBase::CancelButton)->text(), QStringLiteral("&Prerušiť"));
    // Page 0 has no caption of its own, so Next shows the wizard's default caption.
    QCOMPARE(w.button(WizardBase::NextButton)->text(), QStringLiteral("&Ďalej >"));
    w.next();
    QCOMPARE(w.button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    w.next();
    // Leaving page 1 restores the default caption, and the Cancel caption set for the whole wizard
    // holds on every page.
    QCOMPARE(w.button(WizardBase::NextButton)->text(), QStringLiteral("&Ďalej >"));
    QCOMPARE(w.button(WizardBase::CancelButton)->text(), QStringLiteral("&Prerušiť"));
}

QTEST_MAIN(tst_WizardBase)
#include "tst_WizardBase.moc"
