#pragma once

#include "ListFormDialog.h"

#include <QString>

class QAction;
class TfUsersDetail;

// "Zoznam používateľov databázy Tarvo - Lindar": the accounts of the logged-in municipality with
// their rights, and the commands that create, change, delete and print them. Disabled accounts
// are drawn in maroon; the list keeps its order by name.
class TfUsersGrid : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfUsersGrid(QWidget *parent = nullptr);

    // Opens the list with the main window as owner ("Správa používateľov"); returns the modal result.
    static int runModal();

    QAction *mnuPristupovePrava = nullptr;
    QAction *mnuZmenaHesla = nullptr;
    QAction *mnuNovy = nullptr;
    QAction *mnuVymazat = nullptr;
    QAction *mnuKoniec = nullptr;
    QString HelpKeyword = QStringLiteral("Správa používateľov");
    // The name of the row to return to after a deletion.
    QString Current_UserName;

    // Enables the commands for the current row.
    void SetMenu();
    void mnuPristupovePravaClick();
    void mnuZmenaHeslaClick();
    void mnuNovyClick();
    void mnuVymazatClick();

    // The current row's account name (trimmed); empty without rows.
    QString currentName() const;
    // Moves to the account of that name (case-insensitive); false when it is not listed.
    bool locateName(const QString &name);

    static QString select();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills the detail for Stav and runs it; returns its modal result and the name it ended with.
    int runDetail(int stav, const QString &caption, const QString &help, const QString &name,
                  QString *savedName = nullptr);
    void refresh();
    bool currentBool(const char *field) const;
};
