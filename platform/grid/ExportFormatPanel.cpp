/*
 * Builds the export choices panel and keeps an ExportSettings copy behind it. load() fills the
 * controls from settings, browse() changes the copy's folder, and chosen() returns the copy with
 * the type, separator index and qualifier read back from the controls. typeChanged() enables the
 * CSV group only while the CSV button is checked. separator() and qualifier() turn the CSV
 * controls into the strings the CSV writer takes.
 */
#include "ExportFormatPanel.h"

#include "TfExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ExportFormatPanel::ExportFormatPanel(const QString &folderCaption, const QString &csvCaption,
                                     const QString &separatorCaption, QWidget *parent)
    : QWidget(parent)
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    pathBox = new QGroupBox(folderCaption, this);
    auto *pathRow = new QHBoxLayout(pathBox);
    EditDadozPath = new QLineEdit(pathBox);
    EditDadozPath->setReadOnly(true);
    EditDadozPath->setMinimumWidth(320);
    btnPath = new QToolButton(pathBox);
    btnPath->setText(QStringLiteral("..."));
    pathRow->addWidget(EditDadozPath);
    pathRow->addWidget(btnPath);
    top->addWidget(pathBox);

    auto *middle = new QHBoxLayout;
    auto *typeBox = new QGroupBox(tr("Typ súboru"), this);
    auto *typeCol = new QVBoxLayout(typeBox);
    rbExcel = new QRadioButton(tr("MS Excel (*.xls)"), typeBox);
    rbXML = new QRadioButton(tr("Tabuľka XML (*.xml)"), typeBox);
    rbCSV = new QRadioButton(tr("Textový súbor (*.csv)"), typeBox);
    for (QRadioButton *rb : {rbExcel, rbXML, rbCSV}) {
        typeCol->addWidget(rb);
        // Each radio button passes its key presses through eventFilter(), where Enter moves the
        // focus on and is consumed.
        rb->installEventFilter(this);
        // toggled fires for the button turning off and for the one turning on; typeChanged() reads
        // only the CSV button, so both calls give the same result.
        connect(rb, &QRadioButton::toggled, this, &ExportFormatPanel::typeChanged);
    }
    middle->addWidget(typeBox);

    PanelCSV = new QGroupBox(csvCaption, this);
    auto *csvGrid = new QGridLayout(PanelCSV);
    AComboBoxZnak = new QComboBox(PanelCSV);
    // The item order matches csvId: index 0 is the comma, 1 the semicolon.
    AComboBoxZnak->addItems({tr("čiarka"), tr("bodkočiarka")});
    LabelZnak = new QLabel(separatorCaption, PanelCSV);
    LabelZnak->setBuddy(AComboBoxZnak);
    CheckBoxKvalif = new QCheckBox(tr("Použiť textový kvalifikátor"), PanelCSV);
    CheckBoxKvalif->installEventFilter(this);
    csvGrid->addWidget(LabelZnak, 0, 0);
    csvGrid->addWidget(AComboBoxZnak, 0, 1);
    csvGrid->addWidget(CheckBoxKvalif, 1, 0, 1, 2);
    csvGrid->setRowStretch(2, 1);
    middle->addWidget(PanelCSV);
    top->addLayout(middle);

    connect(btnPath, &QToolButton::clicked, this, &ExportFormatPanel::browse);
    // No button is checked yet, so the CSV group starts disabled.
    typeChanged();
}

bool ExportFormatPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExportFormatPanel::load(const ExportSettings &settings)
{
    m_settings = settings;
    showFolder();
    AComboBoxZnak->setCurrentIndex(settings.csvId);
    CheckBoxKvalif->setChecked(settings.csvQStr);
    (settings.suborT == ExportSettings::Xml ? rbXML : settings.suborT == ExportSettings::Csv ? rbCSV : rbExcel)
        ->setChecked(true);
    // Called directly because checking a button that is already checked emits no toggled signal.
    typeChanged();
}

ExportSettings ExportFormatPanel::chosen() const
{
    ExportSettings s = m_settings;
    const int type = selectedType();
    // With no button checked the type falls back to Excel, the button load() picks for any type
    // other than Xml or Csv.
    s.suborT = type < 0 ? ExportSettings::Excel : type;
    // An empty selection (-1) stores 1, the semicolon.
    s.csvId = AComboBoxZnak->currentIndex() < 0 ? 1 : AComboBoxZnak->currentIndex();
    s.csvQStr = CheckBoxKvalif->isChecked();
    return s;
}

void ExportFormatPanel::showFolder()
{
    // The stored folder uses "/" and ends with it; the edit shows the platform's separators.
    EditDadozPath->setText(QDir::toNativeSeparators(m_settings.cesta));
}

int ExportFormatPanel::selectedType() const
{
    return rbExcel->isChecked() ? ExportSettings::Excel
           : rbXML->isChecked() ? ExportSettings::Xml
           : rbCSV->isChecked() ? ExportSettings::Csv
                                : -1;
}

QString ExportFormatPanel::separator() const
{
    // Any index other than 1, including -1, gives a comma.
    return AComboBoxZnak->currentIndex() == 1 ? QStringLiteral(";") : QStringLiteral(",");
}

QString ExportFormatPanel::qualifier() const
{
    // An empty qualifier still lets csvValue quote values holding the separator, a double quote or
    // a line break.
    return CheckBoxKvalif->isChecked() ? QStringLiteral("\"") : QString();
}

void ExportFormatPanel::typeChanged()
{
    PanelCSV->setEnabled(rbCSV->isChecked());
}

void ExportFormatPanel::browse()
{
    const QString folder = BrowseForFolder(window(), tr("Nastavte priečinok pre exportné súbory"), m_settings.cesta);
    // An empty result counts as cancelled and leaves the folder unchanged.
    if (folder.isEmpty())
        return;
    m_settings.cesta = folder;
    showFolder();
}
