/*
 * Export wizard that writes a print form's prepared rows to a file, plus ReportDataColumns, which
 * shows those rows to the export writers. ReportDataColumns maps each chosen name to a data column
 * index and answers the writers' cell and row calls through that map. Leaving the welcome page
 * copies the data's column names into Fields, and entering the fields page fills the left list
 * once. Leaving the fields page copies the right list into m_columns. Finish builds
 * ReportDataColumns from them and exports. setData must come before the welcome page is left, or
 * Fields is empty.
 */
#include "TfExportWizard.h"

#include "DateText.h"
#include "DialogService.h"
#include "ExportFormatPanel.h"
#include "ExportSource.h"
#include "ReportData.h"
#include "TfExport.h"
#include "TfrDualListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>


ReportDataColumns::ReportDataColumns(const ReportData &data, const QStringList &names) : m_data(data)
{
    for (const QString &n : names) {
        // A name the data does not have (index below 0) is skipped, so there can be fewer columns
        // than names. m_index and m_columns stay parallel: position i in both is export column i.
        const int c = data.column(n);
        if (c < 0)
            continue;
        m_index << c;
        Column col;
        col.fieldName = data.columnName(c);
        // kindOf may scan every row of the column, once per chosen column.
        col.kind = kindOf(c);
        m_columns << col;
    }
}

qint64 ReportDataColumns::exportRowCount() const
{
    return m_data.rowCount();
}

QVariant ReportDataColumns::exportValue(qint64 row, int column) const
{
    // column is the export position, turned into the data's column through m_index.
    return m_data.value(int(row), m_index.at(column));
}

QString ReportDataColumns::exportText(qint64 row, int column) const
{
    QString text;
    // When ReportData supplies trimmed text for the cell, that text is used. Otherwise the value
    // is formatted by its type.
    if (m_data.trimmedText(int(row), m_index.at(column), text))
        return text;
    QVariant v = exportValue(row, column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return DateText::formatDate(v.toDate());
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // Booleans become "True" or "False", not the locale's words.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: {
        // Trimmed in place once the value no longer shares the text (padded codes and names).
        QString text = v.toString();
        v.clear();
        return std::move(text).trimmed();
    }
    // Other types use QVariant's own text, so the integer 12 gives "12".
    default: return v.toString();
    }
}

ExportSource::FieldKind ReportDataColumns::kindOf(int c) const
{
    // The first non-NULL value decides. For NULL, NULL, 5 the column is Integer. A column with no
    // rows or only NULLs is Text.
    for (int r = 0; r < m_data.rowCount(); ++r) {
        const QVariant v = m_data.value(r, c);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        // Only these four integer types count as Integer; any other type, ULongLong included,
        // falls to Text.
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
            return FieldKind::Integer;
        case QMetaType::Double: case QMetaType::Float:
            return FieldKind::Float;
        default:
            return FieldKind::Text;
        }
    }
    return FieldKind::Text;
}

TfExportWizard::TfExportWizard(QWidget *parent) : WizardBase(parent)
{
    setWindowTitle(tr("Export údajov"));
    button(CancelButton)->setText(tr("&Prerušiť"));
    // Only the welcome page lacks Back, and only the format page has Finish.
    addPage(buildWelcome(), {tr("Export údajov evidencie obyvateľov"), tr("Vita Vás sprievodca exportu údajov"), true,
                             Buttons(NextButton | CancelButton)});
    addPage(buildFields(), {tr("Výber údajov"), tr("Export údajov"), false, Buttons(BackButton | NextButton | CancelButton)});
    addPage(buildFormat(), {tr("Formát údajov"), tr("Export údajov"), false, Buttons(BackButton | FinishButton | CancelButton)});
    connect(this, &WizardBase::pageChanged, this, &TfExportWizard::enterPage);
    setCurrentIndex(JvWizardUvod);
}

TfExportWizard::~TfExportWizard() = default;

QWidget *TfExportWizard::buildWelcome()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *title = new QLabel(tr("Sprievodca exportu databázy obyvateľov"), page);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    auto *text = new QLabel(tr("Jednoduchý sprievodca Vás poveie krok za krokom pri exporte údajov evidencie "
                               "obyvateľov do formátov XLS / CSV / XML."),
                            page);
    text->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(text);
    l->addStretch();
    return page;
}

QWidget *TfExportWizard::buildFields()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    l->addWidget(new QLabel(tr("Vyberte údaje pre zobrazenie:"), page));
    frDualListBoxFields = new TfrDualListBox(page);
    frDualListBoxFields->LabelSrcLabel->setText(tr("Nezobraziť:"));
    frDualListBoxFields->LabelDstLabel->setText(tr("Zobraziť:"));
    // The dual list's own OK, Cancel and Help buttons are hidden; the wizard's buttons take their
    // place.
    for (QPushButton *b : {frDualListBoxFields->btnOKBtn, frDualListBoxFields->btnCancelBtn, frDualListBoxFields->btnHelpBtn})
        b->hide();
    l->addWidget(frDualListBoxFields);
    return page;
}

QWidget *TfExportWizard::buildFormat()
{
    Format = new ExportFormatPanel(tr("Výstupný adresár pre exportné súbory"), tr("Formát pre textový súbor"),
                                   tr("Oddelovací znak údajov"), this);
    // These members point at the panel's widgets, so code using the wizard's names works on the
    // panel.
    EditDadozPath = Format->EditDadozPath;
    rbExcel = Format->rbExcel;
    rbXML = Format->rbXML;
    rbCSV = Format->rbCSV;
    AComboBoxZnak = Format->AComboBoxZnak;
    CheckBoxKvalif = Format->CheckBoxKvalif;
    Format->layout()->setContentsMargins(9, 9, 9, 9);
    return Format;
}

void TfExportWizard::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        // A blank or whitespace-only fName is replaced before the format panel loads.
        if (fName.trimmed().isEmpty())
            fName = QStringLiteral("Export");
        // export.ini is read on the first show only.
        Format->load(OtvorExportIni());
    }
    WizardBase::showEvent(event);
}

QString TfExportWizard::extension() const
{
    return ExportExtension(Format->selectedType());
}

void TfExportWizard::enterPage(int page)
{
    if (page != JvWzrdIntrPageFields)
        return;
    TfrDualListBox &d = *frDualListBoxFields;
    // The left list is filled only while both lists are empty. Going Back and Next again keeps the
    // clerk's picks, even though Fields is read again.
    if (d.ListBoxSrcList->count() == 0 && d.ListBoxDstList->count() == 0)
        d.ListBoxSrcList->addItems(Fields);
    d.SetButtons();
}

bool TfExportWizard::nextRequested(int page)
{
    if (page == JvWizardUvod) {
        // Without data, Fields is empty, so the right list stays empty and the fields page refuses
        // Next.
        Fields = m_data ? m_data->columnNames() : QStringList();
        return true;
    }
    if (page == JvWzrdIntrPageFields) {
        QListWidget *dst = frDualListBoxFields->ListBoxDstList;
        if (dst->count() == 0) {
            DialogService::instance().warning(this, tr("Upozornenie"), tr("Nie je vybratá žiadna položka pre zobrazenie"));
            return false;
        }
        // Rebuilt on each forward exit from the fields page, in the right list's order.
        m_columns.clear();
        for (int i = 0; i < dst->count(); ++i)
            m_columns << dst->item(i)->text();
    }
    return true;
}

void TfExportWizard::finishRequested()
{
    // The result is not used: on failure the wizard simply stays open.
    Dokoncit();
}

bool TfExportWizard::Dokoncit()
{
    // With no data, Finish does nothing and the wizard stays open.
    if (!m_data)
        return false;
    const ReportDataColumns source(*m_data, m_columns);
    const bool written = ExportToChosenFile(this, source, Format->selectedType(), Format->separator(),
                                            Format->qualifier(), Format->settings().cesta, fName);
    // The folder is shown whether or not the file was written.
    Format->showFolder();
    if (!written)
        return false;
    // The choices are saved and the wizard closed only after a successful write; a failure leaves
    // the wizard open for another try.
    UlozExportIni(Format->chosen());
    accept();
    return true;
}
