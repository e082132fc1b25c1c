#pragma once

#include "ListCommands.h"
#include "ListFormDialog.h"

#include <QHash>

class QLabel;
class QMenu;
class TAComboBox;

// "Zoznam občanov prihlásených na pobyt v obci": the residents of one residence kind (DruhPob
// "TP", "PP", "ZP", or empty for everybody with a residence). In browse mode the clerk's starting
// point for a person: the card, the event wizards and certificates (through ListCommands), the
// list print, house lists; as a picker (the data module's btn_OK) it returns a birth number in
// Current_RC1/Current_RC2.
class TfTP : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfTP(QWidget *parent = nullptr);

    // Set by the caller before the form is shown.
    QString DruhPob;
    // The row next to the current one, remembered before a command that may end the residence.
    QString NextRC1, NextRC2;

    // The sort list of the last title click (Triedit, TrieditId and SortType are the base's).
    QString TrUdaje;
    int It_Idx = 0;

    QLabel *LabelFilter;
    TAComboBox *AComboBoxFilter;
    QMenuBar *TPMainMenu;

    QAction *mnuEdit;
    QAction *mnuNarod;
    QAction *mnuPrihl;
    QAction *mnuPredlzPP;
    QAction *mnuStahObci;
    QAction *mnuSobas;
    QAction *mnuRozvod;
    QAction *mnuOdhl;
    QAction *mnuZrusTP;
    QAction *mnuVycestovanie;
    QAction *mnuUmr;
    QAction *mnuStrataObc;
    QAction *mnuAdopcia;
    QMenu *mnuTlacMenu;
    QAction *mnuTlac;
    QAction *mnuTlacZoznam;
    QAction *mnuTlacOhl;
    QAction *mnuTlacDomoveZoznamy;
    QAction *mnuUPSVaR;
    QMenu *mnuMatrikaMenu;
    QAction *mnuMatrika;
    QAction *mnuRodList;
    QAction *mnuSobList;
    QAction *mnuUmrList;

    // The filter condition of the combo's item ("" for "Všetky záznamy").
    static QString filterCondition(int item);
    // The list's select for a kind, without the filter condition.
    static QString selectFor(const QString &kind);
    // The same rows for a sort of every row (GridQuery::setSortSelect); empty where the select
    // serves as it is.
    static QString sortSelectFor(const QString &kind);

    void AComboBoxEnter();
    void AComboBoxFilterChange();
    void mnuEditClick();
    void mnuTlacZoznamClick();
    void mnuTlacDomoveZoznamyClick();
    // The event and certificate commands: the row's person and what the command needs go to its
    // launcher; wizards re-read the list afterwards.
    void runCommand(ListCommands::Command command);
    // What runCommand hands to the launcher for the current row (empty RC1 without a row).
    ListCommands::Context commandContext(ListCommands::Command command) const;
    // Menu visibility and enabling.
    void updateMenuVisibility();
    void updateMenus();

    // The list of everybody as the frames' birth-number picker (BirthNumberPicker's hook).
    static int pickBirthNumber(QWidget *caller);
    static void installPicker();

    // The sort direction every residents list opens with until the program ends (1 ascending,
    // 2 descending); a title click changes it.
    static int sortDirection();
    static void setSortDirection(int sortType);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void configureKind();
    void prepareKindQuery();
    void frSMDBGrid1TitleClick(int column, int sortType);
    void footer(GridFooter &footer, int count);
    int locateRow(GridModel &model) const;
    bool hasRow() const;
    QString rowText(const QString &field) const;
    void setHelpContexts();
    // The parents of a birth from the person's row of Osoby.
    void readParents(ListCommands::Context &context) const;

    bool m_prepared = false;
    QHash<QAction *, ListCommands::Command> m_commands;
};
