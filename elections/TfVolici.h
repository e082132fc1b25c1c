#pragma once

#include "ListFormDialog.h"

#include <QDate>
#include <QVariant>

#include <functional>

// "Zoznam voličov": the voters of one election (the kind's voter view, aged 18 or more on the
// election date) as a birth-number picker for the voting-certificate forms. The caller sets the
// data module's Current_DruhVolby, Current_DatumVolby and Current_RC1/Current_RC2 (the number
// typed in its field, on which the list opens) and btn_OK; OK leaves the voter's birth number in
// Current_RC1/Current_RC2 with the result Accepted. "Tlačiť" prints the list as shown.
class TfVolici : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfVolici(QWidget *parent = nullptr);

    // The callers' protocol: the picker on the election's voters, opened on rc1/rc2; true when a
    // voter was confirmed, whose number is then in rc1/rc2. 'onOk' reads further columns of the
    // confirmed row (value()) before the form is released. Otherwise rc1/rc2 and the data
    // module's current values stay as they were. A database error passes on as DbException.
    static bool vyber(QWidget *owner, int druhVolby, const QDate &datumVolby, QString &rc1, QString &rc2,
                      const std::function<void(const TfVolici &)> &onOk = {});

    // The title by the kind and the date ("Zoznam voličov pre voľby do ... dňa dd.MM.yyyy").
    static QString titleText(int druhVolby, const QDate &datumVolby);
    // A column of the current row ("Priezv", "Rodeny", "PSC", ...); invalid without a row.
    QVariant value(const QString &field) const;

    QAction *mnuPrint;   // "Tlačiť"

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prepare();
    bool m_prepared = false;
};
