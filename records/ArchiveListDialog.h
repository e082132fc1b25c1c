#pragma once

#include "ListCommands.h"
#include "ListFormDialog.h"

class QMenu;
struct ArchiveKind;

// The lists of the archive of ended residences and deaths (TfOdklGridTPP, TfOdklGridUM,
// TfOdklGridZP): one archive view in a grid, the archive card for viewing or correcting a row,
// deleting a row, the printed list, and the commands other libraries install for the archive
// kinds in ListCommands ("VyradTP", "VyradPP", "VyradUM", "VyradZP"): the notices (TlacOhl), the
// death certificate (UmrList) and re-registration (Prihl, with the archived row as a
// RegistrationPrefill). An item without a launcher stays hidden.
class ArchiveListDialog : public ListFormDialog
{
    Q_OBJECT
public:
    // The archive table the list shows ("VyradTP" ...).
    QString table() const;

    QAction *mnuEdit = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuPrihl = nullptr;       // ended permanent and temporary residences only
    QMenu *mnuTlacMenu = nullptr;
    QAction *mnuTlac = nullptr;
    QAction *mnuTlacZoznam = nullptr;
    QAction *mnuTlacOhl = nullptr;
    QAction *mnuUmrList = nullptr;     // the deceased only

    void mnuEditClick();
    void mnuDeleteClick();
    void mnuPrihlClick();
    void mnuTlacZoznamClick();
    void mnuTlacOhlClick();
    void mnuUmrListClick();
    void NastavMenu();

protected:
    enum class Kind { StaysTPP, Deceased, Abroad };
    ArchiveListDialog(Kind kind, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // "TP" or "PP" for the list of ended permanent or temporary residences.
    virtual QString druhPob() const { return {}; }

private:
    void buildMenus();
    void configureList();
    QList<GridColumn> columns() const;
    void footer(GridFooter &footer, int count);
    void setHelp();
    int locateRow(GridModel &model) const;
    bool hasRow() const;
    QString rowText(const QString &field) const;
    QDate rowDate() const;
    void VymazKartu();
    // The person's rows in the archive table (0 when they cannot be read), and the current stay's
    // dates for the delete question where the person has several.
    int personRows(const ArchiveKind &kind, const QString &rc1, const QString &rc2) const;
    QString stayText() const;
    ListCommands::Context context(ListCommands::Command command) const;
    void run(const ListCommands::Context &context);

    Kind m_kind;
    bool m_prepared = false;
};
