#pragma once

#include "ExportSource.h"
#include "WizardBase.h"

#include <QStringList>

#include <memory>

class ExportFormatPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;
class ReportData;
class TfrDualListBox;

// The prepared rows under the chosen columns, in the chosen order, as the export writers read them.
class ReportDataColumns : public ExportSource
{
public:
    ReportDataColumns(const ReportData &data, const QStringList &names);
    QList<Column> exportColumns() const override { return m_columns; }
    qint64 exportRowCount() const override;
    QVariant exportValue(qint64 row, int column) const override;
    QString exportText(qint64 row, int column) const override;   // dates as dd.MM.yyyy

private:
    FieldKind kindOf(int column) const;   // by the first value that is not NULL

    const ReportData &m_data;
    QList<int> m_index;
    QList<Column> m_columns;
};

// "Export údajov": writes the rows a print form has just prepared into an XLS, XML or CSV file,
// with the columns the clerk picks, in the order picked. Welcome, fields and format pages; Finish
// runs the common export steps and keeps the choices in export.ini.
class TfExportWizard : public WizardBase
{
    Q_OBJECT
public:
    explicit TfExportWizard(QWidget *parent = nullptr);
    ~TfExportWizard() override;

    QString fName;                 // offered file name without extension; "Export" when blank
    QStringList Fields;            // the data's field names, in its order
    void setData(std::shared_ptr<ReportData> data) { m_data = std::move(data); }

    enum Pages { JvWizardUvod, JvWzrdIntrPageFields, JvWzrdIntrPageFormat };
    TfrDualListBox *frDualListBoxFields;
    ExportFormatPanel *Format;   // folder, file type and text format
    QLineEdit *EditDadozPath;
    QRadioButton *rbExcel;
    QRadioButton *rbXML;
    QRadioButton *rbCSV;
    QComboBox *AComboBoxZnak;
    QCheckBox *CheckBoxKvalif;

    // The columns the file gets: the right list of the fields page when the page was left.
    QStringList chosenColumns() const { return m_columns; }
    QString extension() const;
    // Finish: true when the file was written and the wizard closed.
    bool Dokoncit();

protected:
    void showEvent(QShowEvent *event) override;
    bool nextRequested(int page) override;
    void finishRequested() override;

private:
    QWidget *buildWelcome();
    QWidget *buildFields();
    QWidget *buildFormat();
    void enterPage(int page);

    std::shared_ptr<ReportData> m_data;
    QStringList m_columns;
    bool m_loaded = false;
};
