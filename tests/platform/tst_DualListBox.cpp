/*
 * Drives TfrDualListBox through its button slots directly, then checks which items sit in each
 * list, that each item keeps its data, where the selection lands and which buttons are enabled. It
 * then shows TfPracujem and checks its title, hidden stop button, label text, modality and
 * position. The helpers fill the source list and print both lists as text=data pairs for
 * comparison.
 */
#include "TfPracujem.h"
#include "TfrDualListBox.h"

#include <QTest>

class tst_DualListBox : public QObject
{
    Q_OBJECT

    static QStringList texts(const QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text() + QLatin1Char('=') + l->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    static void fill(TfrDualListBox &d, const QStringList &items)
    {
        for (const QString &s : items) {
            auto *item = new QListWidgetItem(s);
            // Lowercased, so each item's data differs from its caption and a mix-up is visible.
            item->setData(Qt::UserRole, s.toLower());
            d.ListBoxSrcList->addItem(item);
        }
        // Called after filling, so the button checks start from the enabled state that matches the
        // four items.
        d.SetButtons();
    }

private Q_SLOTS:
    void movesItemsWithTheirData()
    {
        TfrDualListBox d;
        QVERIFY(!d.btnExcludeBtn->isEnabled() && !d.btnExAllBtn->isEnabled());
        fill(d, {"A", "B", "C", "D"});
        // Nothing selected: nothing moves, the first source item gets selected.
        d.IncludeBtnClick();
        QCOMPARE(d.ListBoxDstList->count(), 0);
        QCOMPARE(TfrDualListBox::GetFirstSelection(d.ListBoxSrcList), 0);
        // Several selected arrive in reverse order; the selection stays at the first index.
        d.ListBoxSrcList->clearSelection();
        d.ListBoxSrcList->item(1)->setSelected(true);
        d.ListBoxSrcList->item(3)->setSelected(true);
        // Items 1 and 3 move and arrive as D then B; the source selection goes to index 1, which
        // is now C.
        d.IncludeBtnClick();
        QCOMPARE(texts(d.ListBoxDstList), QStringList({"D=d", "B=b"}));
        QCOMPARE(texts(d.ListBoxSrcList), QStringList({"A=a", "C=c"}));
        QCOMPARE(TfrDualListBox::GetFirstSelection(d.ListBoxSrcList), 1);
        QVERIFY(d.btnExcludeBtn->isEnabled());
        // ">>" keeps the order and empties the source.
        d.IncAllBtnClick();
        // >> appends A and C after the items already in the destination.
        QCOMPARE(texts(d.ListBoxDstList), QStringList({"D=d", "B=b", "A=a", "C=c"}));
        QCOMPARE(d.ListBoxSrcList->count(), 0);
        QVERIFY(!d.btnIncludeBtn->isEnabled() && !d.btnIncAllBtn->isEnabled());
        // Moving the last item back leaves the other list empty with no selection.
        d.ExAllBtnClick();
        d.ListBoxSrcList->clearSelection();
        d.ListBoxSrcList->item(3)->setSelected(true);
        d.IncludeBtnClick();
        d.ListBoxDstList->item(0)->setSelected(true);
        d.ExcludeBtnClick();
        QCOMPARE(d.ListBoxDstList->count(), 0);
        QCOMPARE(TfrDualListBox::GetFirstSelection(d.ListBoxDstList), -1);
        QVERIFY(!d.btnExcludeBtn->isEnabled() && !d.btnExAllBtn->isEnabled());
        QCOMPARE(texts(d.ListBoxSrcList).last(), QStringLiteral("C=c"));
    }

    void progressWindowShowsText()
    {
        TfPracujem w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Informácia"));
        QVERIFY(w.btnStop->isHidden() && !w.btnStop->isEnabled());
        w.lblPopis = QStringLiteral("Pripravujem údaje...");
        // KresliLabel shows the window without modality; calling it again must change only the
        // label, not the position.
        w.KresliLabel();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isModal());
        const QPoint pos = w.pos();
        w.lblPopis = QStringLiteral("Tabuľka 2 z 5");
        w.KresliLabel();
        QCOMPARE(w.LabelPopis->text(), QStringLiteral("Tabuľka 2 z 5"));
        QCOMPARE(w.pos(), pos);
    }
};

QTEST_MAIN(tst_DualListBox)
#include "tst_DualListBox.moc"
