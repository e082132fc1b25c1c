/*
 * Dialog that writes the local-tax link files into a chosen folder and logs each step to the main
 * form's log list. On first show, load fills the folder and checkbox from the stored settings and
 * resets the date to a month back. done stores the folder and checkbox again. OK checks the folder
 * and, when ticked, the date. It asks for confirmation, then writes Obyvatel.xml, Deti08.xml,
 * VyradTP.xml (with rows or empty) and an empty VyradUM.xml. A failed data file stops the run, but
 * a failed empty file does not.
 */
#include "TfExp4Dane.h"

#include "DateText.h"
#include "DialogService.h"
#include "Exp4DaneSettings.h"
#include "HelpPages.h"
#include "Installation.h"
#include "LinkFileWriter.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfExport.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfExp4Dane::TfExp4Dane(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connect(EditDadozPath, &TEditDadoz::buttonClicked, this, &TfExp4Dane::EditDadozPathClickButton);
    connect(CheckBoxOdst, &QCheckBox::toggled, this, &TfExp4Dane::CheckBoxOdstClick);
    connect(btnOK, &QPushButton::clicked, this, &TfExp4Dane::btnOKClick);
    // Koniec goes through done, so the settings are stored as on any other close.
    connect(btnKoniec, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // A QLabel has no click signal, so a mouse release on the date's label is caught in
    // eventFilter.
    frDatum1->LabelDatum->installEventFilter(this);
}

void TfExp4Dane::buildUi()
{
    setWindowTitle(tr("Export údajov do Tarvo - Fiskor (DOS)"));
    auto *top = new QVBoxLayout(this);

    LabelPath = new QLabel(tr("Výstupný adresár pre exportné súbory"), this);
    EditDadozPath = new TEditDadoz(this);
    // The folder can be changed only through the edit's button, which runs
    // EditDadozPathClickButton.
    EditDadozPath->setReadOnly(true);
    EditDadozPath->setButtonVisible(true);
    EditDadozPath->setMinimumWidth(420);
    LabelPath->setBuddy(EditDadozPath);
    top->addWidget(LabelPath);
    top->addWidget(EditDadozPath);

    PanelOdkl = new QGroupBox(tr("Odkladacia evidencia"), this);
    auto *odkl = new QHBoxLayout(PanelOdkl);
    CheckBoxOdst = new QCheckBox(PanelOdkl);
    frDatum1 = new TfrDatum(PanelOdkl);
    frDatum1->LabelDatum->setText(tr("Vytvoriť zoznam odhlásených z trvalého pobytu odo dňa:"));
    frDatum1->KalendarUp = true;
    frDatum1->EditDadozDatum->setButtonVisible(true);
    odkl->addWidget(CheckBoxOdst);
    odkl->addWidget(frDatum1, 1);
    top->addWidget(PanelOdkl);

    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setDefault(true);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    btnOK->setMinimumWidth(90);
    btnKoniec->setMinimumWidth(90);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnKoniec);
    top->addLayout(buttons);

    // The tab order skips the labels and the group box.
    setTabOrder(EditDadozPath, CheckBoxOdst);
    setTabOrder(CheckBoxOdst, frDatum1->EditDadozDatum);
    setTabOrder(frDatum1->EditDadozDatum, btnOK);
    setTabOrder(btnOK, btnKoniec);
}

QDate TfExp4Dane::defaultOdDatum(const QDate &today)
{
    // addMonths clamps the day to the shorter month and crosses year boundaries: 15 January gives
    // 15 December of the year before.
    return today.addMonths(-1);
}

void TfExp4Dane::load()
{
    const Exp4DaneSettings settings = Exp4DaneSettings::load();
    EditDadozPath->setText(settings.cesta);
    CheckBoxOdst->setChecked(settings.odst);
    // The date is not among the stored settings, so every load sets it to one month before today.
    frDatum1->EditDadozDatum->setText(DateText::formatDate(defaultOdDatum(QDate::currentDate())));
    // Called directly because setChecked emits toggled only on a change. A box that stays unticked
    // would otherwise leave the date edit in its default state.
    CheckBoxOdstClick();
    // Set only after the controls are filled. This way done never stores the empty folder of a
    // dialog closed before it was shown.
    m_loaded = true;
}

void TfExp4Dane::showEvent(QShowEvent *event)
{
    // Loads on the first show only, so showing the dialog again keeps the clerk's edits.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void TfExp4Dane::done(int result)
{
    if (m_loaded) {
        Exp4DaneSettings settings;
        settings.cesta = EditDadozPath->text();
        settings.odst = CheckBoxOdst->isChecked();
        QString cause;
        // A failed save does not stop the close. UnsavedSettings only tells the clerk which ini
        // file and why.
        if (!settings.save(&cause))
            UnsavedSettings::tellForm(this, Installation::lindarIni(), cause);
    }
    QDialog::done(result);
}

void TfExp4Dane::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the help keyword and is consumed here.
    if (event->key() == Qt::Key_F1) {
        HelpPages::openKeyword(helpKeyword(), this);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfExp4Dane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == frDatum1->LabelDatum && event->type() == QEvent::MouseButtonRelease) {
        frDatum1LabelDatumClick();
        // Returning true consumes the release, so the label does not handle it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfExp4Dane::CheckBoxOdstClick()
{
    if (CheckBoxOdst->isChecked())
        ZqFunctions::SetEditEditable(frDatum1->EditDadozDatum);
    else
        ZqFunctions::SetEditReadOnly(frDatum1->EditDadozDatum);
}

void TfExp4Dane::frDatum1LabelDatumClick()
{
    // toggle emits toggled, so CheckBoxOdstClick runs and the date's editability follows the box.
    CheckBoxOdst->toggle();
    CheckBoxOdst->setFocus(Qt::MouseFocusReason);
}

void TfExp4Dane::EditDadozPathClickButton()
{
    // An empty result means the choice was cancelled, and the path stays as it was.
    QString folder = BrowseForFolder(this, tr("Nastavte priečinok pre exportné súbory"), EditDadozPath->text());
    if (folder.isEmpty())
        return;
    // The trailing slash lets btnOKClick append file names directly: "C:/Dane" becomes "C:/Dane/",
    // then "C:/Dane/Obyvatel.xml".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    EditDadozPath->setText(folder);
}

void TfExp4Dane::logAdd(const QString &text)
{
    // With no MainForm, the step is not logged.
    if (MainForm)
        MainForm->ListBoxLogAdd(text);
}

void TfExp4Dane::logEnd(const QString &text)
{
    // The text is written to the last log line, the one logAdd began (see emptyFile).
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(text);
}

void TfExp4Dane::fileInUse(const QString &path)
{
    logEnd(tr("[Chyba] Súbor je otvorený !"));
    DialogService::instance().error(this, tr("Chyba"),
                                    tr("Súbor %1 je otvorený, nie je možné ho prepísať").arg(path));
}

bool TfExp4Dane::dataFile(const QString &path, const TaxLinkFiles::Statement &statement)
{
    logAdd(tr("Vytváram súbor ") + path + QStringLiteral("..."));
    // An open file is reported before the cursor or the form is touched.
    if (ZqFunctions::SuborPouzivany(path)) {
        fileInUse(path);
        return false;
    }
    // The wait cursor and the disabled form stop a second OK while the query runs. Both are
    // restored before any message box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    QString failure;
    try {
        // The returned row count is dropped; only success or failure matters here.
        TaxLinkFiles::writeDataFile(fDM->RAConnection(), statement, path);
    } catch (const std::exception &e) {
        failure = ZqFunctions::GetAdsErrorText(e);
    }
    setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        logEnd(failure);
        DialogService::instance().error(this, tr("Chyba"), failure);
        return false;
    }
    logEnd(QStringLiteral("[OK]"));
    return true;
}

// On success an empty file adds nothing to the log. A line is written only when there is an error
// to put on it.
bool TfExp4Dane::emptyFile(const QString &path)
{
    if (ZqFunctions::SuborPouzivany(path)) {
        // Its own line, so that the error does not land on the line of the file before it.
        logAdd(tr("Vytváram súbor ") + path + QStringLiteral("..."));
        fileInUse(path);
        return false;
    }
    try {
        // Only LinkFileError is caught here.
        LinkFileWriter::writeEmpty(path);
    } catch (const LinkFileError &e) {
        logAdd(tr("Vytváram súbor ") + path + QStringLiteral("..."));
        logEnd(e.message());
        DialogService::instance().error(this, tr("Chyba"), e.message());
        return false;
    }
    return true;
}

void TfExp4Dane::btnOKClick()
{
    DialogService &dialogs = DialogService::instance();
    const QString folder = EditDadozPath->text().trimmed();
    // The trimmed text must name an existing directory; otherwise nothing is written.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        dialogs.warning(this, tr("Upozornenie"), tr("Nastavte adresár pre spojovacie súbory !"));
        EditDadozPath->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool odst = CheckBoxOdst->isChecked();
    QDate od;
    if (odst) {
        bool stop = false;
        // The date is checked only when the box is ticked. A set stop ends the click with no file
        // written.
        frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
        if (stop)
            return;
        od = DateText::parseDate(frDatum1->EditDadozDatum->text());
    }
    // Yes is the default button.
    if (dialogs.question(this, tr("Potvrdenie"), tr("Vytvoriť spojovacie súbory ?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    // A failed data file ends the run. Files written before it stay new, and later ones stay as
    // they were. If Deti08.xml fails, Obyvatel.xml is already replaced and VyradTP.xml and
    // VyradUM.xml are untouched.
    if (!dataFile(folder + TaxLinkFiles::obyvatelFile(), TaxLinkFiles::obyvatel()))
        return;
    if (!dataFile(folder + TaxLinkFiles::deti08File(), TaxLinkFiles::deti08()))
        return;
    bool all = true;
    if (odst) {
        if (!dataFile(folder + TaxLinkFiles::vyradTPFile(), TaxLinkFiles::vyradTP(od)))
            return;
    } else {
        // With the box unticked, any earlier VyradTP.xml is replaced by an empty one.
        all = emptyFile(folder + TaxLinkFiles::vyradTPFile());
    }
    // emptyFile comes before && all, so VyradUM.xml is written even when the empty VyradTP.xml
    // failed.
    all = emptyFile(folder + TaxLinkFiles::vyradUMFile()) && all;
    // The success message appears only when every file was written.
    if (all)
        dialogs.information(this, tr("Informácia"),
                            tr("Spojovacie súbory úspešne vytvorené v adresári %1").arg(EditDadozPath->text()));
}
