#pragma once

#include "ListCommands.h"
#include "ListFormDialog.h"

#include <optional>

class QMenu;

// "Cudzinci na trvalom pobyte": the foreigners with permanent residence in the municipality (the
// view v_cTP). The clerk adds, edits and deletes them through the foreigner's card, prints their
// list and an EU citizen's application, and hands a foreigner who acquired citizenship to the
// permanent-residence registration (ListCommands, command Prihl of the kind "cTP").
class TfcTP : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfcTP(QWidget *parent = nullptr);

    // The neighbouring row, remembered before a command that takes the foreigner off the list.
    QString NextRC1, NextRC2;
    QString TrUdaje;

    QAction *mnuEdit;
    QAction *mnuInsert;
    QAction *mnuDelete;
    QAction *mnuObcianstvo;
    QMenu *mnuPrintMenu;
    QAction *mnuPrint;
    QAction *mnuTlacZoznam;
    QAction *mnuTlacZiadost;

    // The list kind under which ListCommands launchers serve this list.
    static QString kind() { return QStringLiteral("cTP"); }
    // Shows the list from the main menu (browse mode).
    static int otvor(QWidget *owner);

    void mnuEditClick();
    void mnuInsertClick();
    void mnuDeleteClick();
    void mnuObcianstvoClick();
    void mnuTlacZoznamClick();
    void mnuTlacZiadostClick();
    void updateMenus();
    void mnuPrintPopup();

    // The foreigner as the registration wizard takes him over when he acquired citizenship:
    // GetObcan and GetObcanCTP read into a prefill with "Občan SR" ticked and a first
    // registration by acquiring citizenship. Errors throw.
    static RegistrationPrefill citizenshipPrefill(const QString &rc1, const QString &rc2);
    ListCommands::Context commandContext() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void configureList();
    bool hasRow() const;
    QString rowText(const QString &field) const;
    int locateRow(GridModel &model) const;

    bool m_prepared = false;
};
