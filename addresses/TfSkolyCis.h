#pragma once

#include "CodeListDialog.h"

class QLabel;
class TAComboBox;

// "Zoznam škôl": the schools of the code list, all of them or the basic or secondary schools
// only; browsed from the menu or picked. The school the caller names stays in a type-filtered
// list whatever its type.
class TfSkolyCis : public CodeListDialog
{
    Q_OBJECT
public:
    explicit TfSkolyCis(QWidget *parent = nullptr);

    // Set by the caller before the list is shown.
    QString Current_IdSkoly;   // in: the school to start on and to keep; out: the picked one
    int SkoNazT = 0;           // 1 full names, other values short names
    int SkolyIndex = 0;        // 0 all, 1 basic schools, 2 secondary schools

    TAComboBox *AComboBoxSkoly;
    QLabel *LabelFilter;

    void SaveCurrentSkola(const GridModel &model, int row);
    int LocateCurrentSkola(const GridModel &model) const;
    // The school-type condition, with the kept school as a placeholder or, for the print, written out.
    QString typeCondition(bool writtenOut) const;

protected:
    void prepare() override;
    void showEvent(QShowEvent *event) override;

private:
    QString select() const;
    void comboChanged(int index);

    QString m_keptSchool;   // the caller's school, listed whatever its type
};
