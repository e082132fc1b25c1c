#pragma once

#include "ExportSettings.h"

#include <QDialog>
#include <QString>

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

    void SetKestrel(GridModel *model, QTableView *grid = nullptr);
    void load();            // reads export.ini into the controls (also done when shown)
    void btnOKClick();
    void btnPathClick();
    QString extension() const;
    QString lastFile() const { return m_lastFile; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void typeChanged();
    bool exportTo(const QString &path);

    GridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    ExportSettings m_settings;
    QString m_lastFile;
    bool m_loaded = false;
};

// The grid export entry of every list: checks the data set, keeps the current row, shows the
// dialog, and returns to the row.
void ExportSMDBGrid(QTableView *grid, GridModel *model, const QString &defaultName);
// After a successful export: offers to open the file in its program.
void MessageDlgExport(QWidget *parent, const QString &path);
// The folder picker; a chosen folder ends with "/"; empty when cancelled.
QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start);
