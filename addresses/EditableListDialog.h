#pragma once

#include "CodeListDialog.h"

#include <QSqlRecord>

#include <functional>

class CodeEditDialog;
class QAction;

// A code list of the municipality that the clerk edits (parts of the municipality, streets): the
// menu items "&Editovať" ("Prezerať" without the edit right), "&Pridať" and "&Vymazať" beside
// "&Tlačiť", enabled by the rights and the current row; double click picks in picker mode and
// opens the record otherwise; deleting asks, logs and keeps the neighbouring row current.
class EditableListDialog : public CodeListDialog
{
    Q_OBJECT
public:
    explicit EditableListDialog(QWidget *parent = nullptr);

    QAction *mnuEditovat;
    QAction *mnuPridat;
    QAction *mnuVymazat;

    void mnuEditovatClick();
    void mnuPridatClick();
    void mnuVymazatClick();

protected:
    // The table the list edits, as statements and log lines name it.
    struct Table
    {
        QString name;       // "CastiObc"
        QString logName;    // as log lines name it
        QString keyField;   // "IdCObce"
        QString nameField;  // "NazCObce"
    };
    void setTable(const Table &table) { m_table = table; }
    // Opens the record dialog for a row of the list, or for a new record when row is -1.
    virtual void openDetail(int row) = 0;
    // The question before a row is deleted and the log line of the deletion.
    virtual QString deleteQuestion(int row) const;
    virtual QString deleteLogLine(int row) const;
    // A record of the list as a detail is filled from: read again from the database when it is
    // opened or read again, so that its values and its version agree.
    struct Fields
    {
        QSqlRecord record;
        QVariant value(const QString &field) const { return record.value(field); }
        // The trimmed text of a field; NULL as the given replacement.
        QString text(const QString &field, const QString &ifNull = {}) const;
    };
    // Fills the detail of the row's existing record by `fill` from the record read again with its
    // version, which the detail keeps, and lets the detail read it again the same way. False
    // (the clerk told, the list read again) when the record is gone or cannot be read.
    bool openRecord(CodeEditDialog &detail, int row, const std::function<void(const Fields &)> &fill);
    // The office's minority setting as the record's field "Mensiny" gives it; read again from the
    // office record when the field is NULL.
    static void takeMinoritySetting(const Fields &record);
    // Re-reads the list and stands on the data module's current record.
    void refresh();
    QVariant value(int row, const QString &field) const;
    // The text of a field of a row; NULL as the given replacement.
    QString text(int row, const QString &field, const QString &ifNull = {}) const;

private:
    void updateMenus();

    Table m_table;
};
