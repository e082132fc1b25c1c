#pragma once

#include "ListFormDialog.h"

#include <functional>

class IniFile;

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The base of the print forms that list people first: the list with ticks, sorting by a click
// on a title and the find box on the sort column, above it the tick buttons ("Vybrať všetko",
// "Inverzné označenie", "Zrušiť výber") and the card button, below it the template panel,
// "&Predloha" and "&Tlačivo /ukážka/". The sort column and direction are kept in the form's
// section of Lindar.ini (TrieditId, SortType).
class TlacZoznam : public ListFormDialog
{
    Q_OBJECT
public:
    QHBoxLayout *ToolBar = nullptr;
    QToolButton *btnSelectAll = nullptr;
    QToolButton *btnInvSelection = nullptr;
    QToolButton *btnUnselectAll = nullptr;
    QToolButton *btnEdit = nullptr;
    QLabel *PanelPredloha = nullptr;
    QToolButton *btnSablona = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;

    void btnSelectAllClick();
    void btnInvSelectionClick();
    void btnUnselectAllClick();
    void btnEditClick();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    // Rebuilds the list's statement and reopens it; the ticks and the current row stay.
    void UkazQueryGrid();
    bool isBusy() const { return m_busy; }

protected:
    TlacZoznam(QWidget *parent, QString section, int tickFooterColumn, QString editCaption);
    // The list's statement and values for the form's current choices.
    virtual void nastavQuery() = 0;
    // Parameters and data of the report; false stops the action.
    virtual bool PripravSestavu() = 0;
    // Opens the card of the row; true when the card was changed.
    virtual bool otvorKartu(int row) = 0;
    // Whether an empty report may still be previewed, and whether the preview button stays
    // enabled while the list is empty.
    virtual bool prazdnaTlacPovolena() const { return false; }
    virtual bool nahladBezRiadkov() const { return false; }
    // After a preview or a template edit.
    virtual void poTlaci();
    // The form's own keys, saved on closing with the list's sort in one write of Lindar.ini.
    virtual void zapisNastavenia(IniFile &ini) const { Q_UNUSED(ini) }
    // The rows a print takes: the ticked ones, or the current one when none is ticked.
    QList<int> riadkyTlace() const;
    void NastavTlacidla();
    void akcia(const std::function<void()> &action);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void LoadIni();
    void SaveIni();

    QString m_section;
    int m_tickFooter;
    bool m_busy = false;
    bool m_iniRead = false;
};
