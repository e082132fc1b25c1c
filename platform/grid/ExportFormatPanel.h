#pragma once

#include "ExportSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The choices of an export: the output folder (read-only, with the folder picker), the file type
// and, for CSV only, the separator and the text qualifier. Enter in a type button or in the
// qualifier box moves the focus on.
class ExportFormatPanel : public QWidget
{
    Q_OBJECT
public:
    ExportFormatPanel(const QString &folderCaption, const QString &csvCaption, const QString &separatorCaption,
                      QWidget *parent = nullptr);

    QGroupBox *pathBox;
    QLineEdit *EditDadozPath;
    QToolButton *btnPath;
    QRadioButton *rbExcel;
    QRadioButton *rbXML;
    QRadioButton *rbCSV;
    QGroupBox *PanelCSV;
    QLabel *LabelZnak;
    QComboBox *AComboBoxZnak;
    QCheckBox *CheckBoxKvalif;

    // Puts the settings into the controls; the folder is the one the picker and the export change.
    void load(const ExportSettings &settings);
    // The controls' choices over the given settings.
    ExportSettings chosen() const;
    ExportSettings &settings() { return m_settings; }
    void showFolder();   // the edit shows the current folder

    int selectedType() const;   // ExportSettings::FileType; -1 when none is selected
    QString separator() const;  // ";" for "bodkočiarka", else ","
    QString qualifier() const;  // a double quote when ticked

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeChanged();
    void browse();

    ExportSettings m_settings;
};
