#pragma once

#include "ExportSettings.h"

#include <QDialog>
#include <QString>

class ExportFormatPanel;
class ExportSource;
class GridModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

// "Export údajov do formátu XLS, XML, CSV": folder, file type and text options; OK asks for the
// file and writes it, and the dialog stays open for a further export.
class TfExport : public QDialog
{
    Q_OBJECT
public:
    explicit TfExport(QWidget *parent = nullptr);

    ExportFormatPanel *Format;
    QLineEdit *EditDadozPath;
    QToolButton *btnPath;
    QRadioButton *rbExcel;
    QRadioButton *rbXML;
    QRadioButton *rbCSV;
    QGroupBox *PanelCSV;
    QComboBox *AComboBoxZnak;
    QCheckBox *CheckBoxKvalif;
    QPushButton *btnOK;
    QPushButton *btnKoniec;

    QString fName;

    // The rows to export (a list's model, or any other source of rows) and the grid showing them.
    void SetKestrel(const ExportSource *source, QTableView *grid = nullptr);
    void load();            // reads export.ini into the controls (also done when shown)
    void btnOKClick();
    void btnPathClick();
    QString extension() const;
    int selectedType() const;   // ExportSettings::FileType; -1 when none is selected
    QString lastFile() const { return m_lastFile; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();

    const ExportSource *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QString m_lastFile;
    bool m_loaded = false;
};

// export.ini as an export starts: the stored choices, with the folder and the open-after-export
// choice of this run when an export already ran.
ExportSettings OtvorExportIni();
// Writes export.ini (the open-after-export choice as the closing message left it) and keeps the
// folder and that choice for the rest of the run.
void UlozExportIni(ExportSettings settings);

// The steps of an export once the file type is chosen: the save dialog in 'folder' offering
// fName plus the type's extension; the chosen file's folder and name go back into 'folder' and
// 'fName'; a file in use is refused; the extension is appended when the name does not hold it;
// an existing file is deleted; the writer of the type writes the source (an XLS cut at its row
// limit is announced) and the closing message is shown. True when the file was written.
bool ExportToChosenFile(QWidget *parent, const ExportSource &source, int suborT, const QString &separator,
                        const QString &qualifier, QString &folder, QString &fName,
                        QString *writtenPath = nullptr);
QString ExportExtension(int suborT);   // ".xls", ".xml", ".csv"; ".???" for no type

// The grid export entry of every list: checks the data set, keeps the current row, shows the
// dialog, and returns to the row.
void ExportSMDBGrid(QTableView *grid, GridModel *model, const QString &defaultName);
// After a successful export: offers to open the file in its program.
void MessageDlgExport(QWidget *parent, const QString &path);
// The folder picker; a chosen folder ends with "/"; empty when cancelled.
QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start);
