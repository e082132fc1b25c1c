/*
 * The municipality login dialog builds its controls once and preselects the municipality that the
 * alias "Lindar" in ads.ini points to. On its first show it disconnects the data module, points
 * fDM->AdsSysConnectPath at the shown municipality's dictionary and fills the user names. Each
 * later change of municipality repeats the repointing and refill. OK copies the municipality's
 * code and ICO into fDM and calls DatabaseToIni before closing. A timer polls the Caps Lock state
 * while the dialog is open.
 */
#include "TfDBOpen.h"

#include "DictionaryLocator.h"
#include "IniFile.h"
#include "Installation.h"
#include "KeyLocks.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "WizardPictures.h"
#include "ZqFunctions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfDBOpen::TfDBOpen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fDBOpen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (MainForm)
        MainForm->DisableMeninyButtons();
    // obce must be read before buildUi, which adds one combo line per entry in the same order, so
    // combo index i is obce index i; shownDictionaryPath and SetfDMIdObce rely on that.
    obce = LindarIni::load(Installation::lindarIni()).zoznamObci;
    buildUi();
}

void TfDBOpen::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *band = new TfrWizardDedina(this);
    band->setFixedHeight(60);
    outer->addWidget(band);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Raised);
    auto *grid = new QGridLayout(bevel);
    AComboBoxOrg = new TAComboBox(bevel);
    AComboBoxOrg->setObjectName(QStringLiteral("AComboBoxOrg"));
    for (const LindarIni::Obec &o : obce)
        AComboBoxOrg->addItem(QStringLiteral("%1 (%2)").arg(o.nazov, o.kodObce));
    AComboBoxUName = new TAComboBox(bevel);
    AComboBoxUName->setObjectName(QStringLiteral("AComboBoxUName"));
    AComboBoxUName->setEditable(true);
    AComboBoxUName->lineEdit()->setMaxLength(30);
    // NoInsert keeps a typed name out of the list, so the list holds only the names
    // AComboBoxUName_Napln put there.
    AComboBoxUName->setInsertPolicy(QComboBox::NoInsert);
    EditDadozPwrd = new QLineEdit(bevel);
    EditDadozPwrd->setObjectName(QStringLiteral("EditDadozPwrd"));
    EditDadozPwrd->setEchoMode(QLineEdit::Password);
    EditDadozPwrd->setMaxLength(20);
    // The dialog filters the password field's events to recolour it on focus and to undo edits
    // with Escape (see eventFilter).
    EditDadozPwrd->installEventFilter(this);
    auto label = [bevel](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, bevel);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Obec / Mesto"), AComboBoxOrg), 0, 0);
    grid->addWidget(AComboBoxOrg, 0, 1);
    grid->addWidget(label(QStringLiteral("Prihlasovacie meno"), AComboBoxUName), 1, 0);
    grid->addWidget(AComboBoxUName, 1, 1);
    grid->addWidget(label(QStringLiteral("Heslo"), EditDadozPwrd), 2, 0);
    grid->addWidget(EditDadozPwrd, 2, 1);
    grid->setColumnMinimumWidth(1, 260);
    auto *bevelRow = new QHBoxLayout;
    bevelRow->setContentsMargins(10, 10, 10, 0);
    bevelRow->addWidget(bevel);
    outer->addLayout(bevelRow);

    pnlCapsLock = new QFrame(this);
    pnlCapsLock->setObjectName(QStringLiteral("pnlCapsLock"));
    auto *caps = new QHBoxLayout(pnlCapsLock);
    const QPixmap warn = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
    auto icon = [&] {
        auto *l = new QLabel(pnlCapsLock);
        l->setPixmap(warn);
        return l;
    };
    caps->addStretch(1);
    caps->addWidget(icon());
    caps->addWidget(new QLabel(QStringLiteral("Funkcia Caps Lock je zapnutá"), pnlCapsLock));
    caps->addWidget(icon());
    caps->addStretch(1);
    pnlCapsLock->hide();
    outer->addWidget(pnlCapsLock);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 10, 10, 0);
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnKoniec = new QPushButton(QStringLiteral("Koniec"), this);
    btnKoniec->setObjectName(QStringLiteral("btnKoniec"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnKoniec);
    outer->addLayout(buttons);
    // accepted() runs before accept(), so fDM already holds the municipality and the alias is
    // handled before the dialog's result is seen.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        accepted();
        accept();
    });
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::reject);

    // The caps-lock warning follows the keyboard while the dialog is open.
    Timer1 = new QTimer(this);
    // The timer is only created here; showEvent starts it, so polling begins once the dialog is
    // visible.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] {
        const bool on = KeyLocks::capsLock();
        if (on != pnlCapsLock->isVisible()) {
            pnlCapsLock->setVisible(on);
            // Showing or hiding the warning changes the dialog's height, and the size is fixed, so
            // it must be recomputed.
            FormRozmery();
        }
    });

    connect(AComboBoxOrg, &TAComboBox::entered, this, [this] { m_orgIndex = AComboBoxOrg->currentIndex(); });
    // Before the first show (m_shown false) the preselection below changes the index without
    // refilling. Reselecting the same entry does nothing either.
    connect(AComboBoxOrg, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_shown || index == m_orgIndex)
            return;
        // The data module is pointed at the newly shown municipality's dictionary before the user
        // names are refilled.
        if (fDM)
            fDM->AdsSysConnectPath = shownDictionaryPath();
        fillUserNames();
        m_orgIndex = index;
    });

    // The loop does not stop at a match, so the last entry with that code wins. When nothing
    // matches, the combo keeps its default index: 0 with entries, -1 when obce is empty.
    const QString last = KodObceFromAdsIni(MainForm ? MainForm->DataPath : QString());
    for (int i = 0; i < obce.size(); ++i)
        if (obce.at(i).kodObce == last)
            AComboBoxOrg->setCurrentIndex(i);
    m_orgIndex = AComboBoxOrg->currentIndex();
    FormRozmery();
}

void TfDBOpen::FormRozmery()
{
    // The layout is activated first so that sizeHint reflects whether pnlCapsLock is currently
    // visible.
    layout()->activate();
    setFixedSize(sizeHint());
}

QString TfDBOpen::shownDictionaryPath() const
{
    const int i = AComboBoxOrg->currentIndex();
    // Empty when no entry is selected (index -1), when the index lies past obce, or without a main
    // window to give the data path.
    if (i < 0 || i >= obce.size() || !MainForm)
        return {};
    return DictionaryLocator::municipalityPath(MainForm->DataPath, obce.at(i).kodObce);
}

QString TfDBOpen::KodObceFromAdsIni(const QString &dataPath)
{
    IniFile ini(Installation::filePath(QStringLiteral("ads.ini")));
    ini.load();
    const QString value = ini.value(QStringLiteral("Databases"), QStringLiteral("Lindar"));
    const DictionaryLocation location = DictionaryLocator::locate(value);
    // Only an alias that locates a municipality dictionary yields a code; any other kind or an
    // unreadable value gives an empty string.
    if (!location.isValid() || location.kind != DictionaryLocation::Kind::Municipality)
        return {};
    const DictionaryLocation here = DictionaryLocator::locate(DictionaryLocator::municipalityPath(dataPath, location.kodObce));
    // The code counts only if rebuilding its path under dataPath locates the same data path as the
    // alias. An alias pointing into another installation's data therefore gives an empty string,
    // and no municipality is preselected.
    return here.isValid() && here.dataPath == location.dataPath ? location.kodObce : QString();
}

void TfDBOpen::fillUserNames()
{
    if (!fDM)
        return;
    bool close = false;
    // The close flag is filled by the call but not read here.
    fDM->AComboBoxUName_Napln(AComboBoxUName, close);
    if (AComboBoxUName->currentIndex() < 0 && AComboBoxUName->currentText().trimmed().isEmpty()
        && AComboBoxUName->count() > 0)
        AComboBoxUName->setCurrentIndex(0);
}

void TfDBOpen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // The text typed before the first show is kept, because refilling the list may replace it. It
    // is restored only when the refill leaves the field blank.
    const QString typed = AComboBoxUName->currentText();
    if (fDM) {
        // The logged-in connection and the administrator connection are closed before
        // AdsSysConnectPath is repointed.
        fDM->RADisconnect();
        fDM->AdsSysDisconnect();
        fDM->AdsSysConnectPath = shownDictionaryPath();
    }
    fillUserNames();
    if (AComboBoxUName->currentText().trimmed().isEmpty() && !typed.isEmpty())
        AComboBoxUName->setEditText(typed);
    // m_shown is set only after the first fill, so the index-change handler cannot refill during
    // it.
    m_shown = true;
    Timer1->start();
    AComboBoxUName->setFocus();
    // With a name already present, focus goes straight to the password.
    if (!AComboBoxUName->currentText().trimmed().isEmpty())
        EditDadozPwrd->setFocus();
}

bool TfDBOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditDadozPwrd) {
        if (event->type() == QEvent::FocusIn) {
            // The text at focus entry is what Escape restores.
            m_pwrdEntry = EditDadozPwrd->text();
            ZqFunctions::EditEnterColor(EditDadozPwrd);
        } else if (event->type() == QEvent::FocusOut) {
            ZqFunctions::EditExitColor(EditDadozPwrd);
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                EditDadozPwrd->setText(m_pwrdEntry);
                EditDadozPwrd->selectAll();
                // Consuming Escape keeps it from the dialog, which would otherwise reject. Escape
                // only reverts the password to its value at focus entry and selects it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfDBOpen::SetfDMIdObce()
{
    const int i = AComboBoxOrg->currentIndex();
    // Nothing is copied without a data module or a valid entry, so fDM keeps its previous values.
    if (!fDM || i < 0 || i >= obce.size())
        return;
    fDM->DetailICO = obce.at(i).ico;
    fDM->DetailKodObce = obce.at(i).kodObce;
}

void TfDBOpen::accepted()
{
    SetfDMIdObce();
    if (fDM) {
        // Emptying the path makes a later AdsSysConnect fall back to the alias "Lindar" instead of
        // the dictionary picked in this dialog.
        fDM->AdsSysConnectPath.clear();
        fDM->DatabaseToIni();
    }
}
