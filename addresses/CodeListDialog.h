#pragma once

#include "ListFormDialog.h"

class GridModel;

// The base of the read-only code lists (regions, districts, municipalities, cadastral areas,
// schools, UN states): the grid reads the register's connection, the picker flag comes from the
// data module when the list is shown, and the list builds its configuration at that moment, once
// the caller's presets are in place.
class CodeListDialog : public ListFormDialog
{
    Q_OBJECT
public:
    explicit CodeListDialog(QWidget *parent = nullptr);

    // The footer's left cells as most code lists show them: " Filter" under the first column and
    // the filter state, with whatever follows it, under the second.
    static GridColumn filterCell(GridColumn column);

protected:
    // Fills the configuration (configure()) and the save and locate hooks.
    virtual void prepare() = 0;
    void showEvent(QShowEvent *event) override;
    void hideFindBox();

private:
    bool m_prepared = false;
};

// The first row, from the top, in which any column's value begins with the text (case-insensitive);
// -1 when none.
int locateAnyColumnPrefix(const GridModel &list, const QString &text);
