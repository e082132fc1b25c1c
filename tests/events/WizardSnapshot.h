#pragma once

#include "TfrRichEditButtons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTextEdit>
#include <QTest>
#include <QWidget>

// Every value a clerk or a caller can set in a wizard's controls, by the control's path: what a
// test compares before and after showing to see that a caller's pre-fill is kept.
inline QMap<QString, QString> snapshot(QWidget *root, const QWidget *skip)
{
    QMap<QString, QString> values;
    auto path = [root](QWidget *w) {
        QStringList names;
        for (QWidget *p = w; p && p != root; p = p->parentWidget())
            names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                    : p->objectName());
        return names.join(QLatin1Char('/')) + QLatin1Char('#')
               + QString::number(quintptr(w), 16);
    };
    for (QLineEdit *e : root->findChildren<QLineEdit *>())
        if (e != skip && !qobject_cast<QComboBox *>(e->parentWidget()))
            values[path(e)] = e->text();
    for (QComboBox *c : root->findChildren<QComboBox *>())
        if (!qobject_cast<TfrRichEditButtons *>(c->parentWidget()))   // its font lists fill on showing
            values[path(c)] = QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            values[path(b)] = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    for (QTextEdit *t : root->findChildren<QTextEdit *>())
        values[path(t)] = t->toPlainText();
    return values;
}

// Every value of the earlier snapshot is still there (the control named when not).
inline void verifyKept(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + it.value() + " -> " + after.value(it.key())));
}
