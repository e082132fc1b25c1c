#pragma once

#include "CodeListDialog.h"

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
    // Re-reads the list and stands on the data module's current record.
    void refresh();
    QVariant value(int row, const QString &field) const;
    // The text of a field of a row; NULL as the given replacement.
    QString text(int row, const QString &field, const QString &ifNull = {}) const;

private:
    void updateMenus();

    Table m_table;
};
