/*
 * Dialog in which the user connects the main query window to a dictionary: path, connection type,
 * user name and password. FormShow fills it from the main window on each show and clears the
 * password. The path can only be changed with the edit's button, which offers the installation's
 * dictionaries through chooseDictionary. Every close runs through done and FormCloseQuery; after
 * OK that validates the input, calls connectTo and keeps the dialog open unless the main window
 * then reports a connection.
 */
#include "TfSynEditConnect.h"

#include "DbError.h"
#include "DialogService.h"
#include "DictionaryLocator.h"
#include "EditColors.h"
#include "Installation.h"
#include "LindarIni.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TfSynEditSQL.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A small painted picture of a database cylinder.
QPixmap databasePicture()
{
    // A 48 px square cylinder: body rectangle and bottom ellipse, then a pen-less rectangle
    // painted over the outlines inside the body, then the lighter top ellipse and the two side
    // lines drawn over it.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 1.5));
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(8, 10, 32, 28));
    p.drawEllipse(QRectF(8, 32, 32, 10));
    p.setPen(Qt::NoPen);
    // Without this, the upper arc of the bottom ellipse, which starts at y 32, would show through
    // the body.
    p.drawRect(QRectF(8.8, 14, 30.4, 22));
    p.setPen(QPen(QColor(30, 60, 120), 1.5));
    p.setBrush(QColor(160, 195, 240));
    p.drawEllipse(QRectF(8, 5, 32, 10));
    p.drawLine(QPointF(8, 10), QPointF(8, 37));
    p.drawLine(QPointF(40, 10), QPointF(40, 37));
    return pm;
}

}

TfSynEditConnect::TfSynEditConnect(TfSynEditSQL *main) : QDialog(main), m_main(main)
{
    setObjectName(QStringLiteral("fSynEditConnect"));
    buildUi();
    // The list dialog is reached only through chooseDictionary, and this sets it to
    // pickDictionary.
    chooseDictionary = [this](const QList<Dictionary> &dictionaries, const QString &current) {
        return pickDictionary(dictionaries, current);
    };
}

void TfSynEditConnect::buildUi()
{
    setWindowTitle(tr("Pripojenie k DB"));
    auto *top = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setPixmap(databasePicture());
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    top->addWidget(Image1);

    auto *body = new QVBoxLayout;
    auto *pathLabel = new QLabel(tr("Definičný súbor databázy:"), this);
    EditDadozDBPath = new TEditDadoz(this);
    // Read-only and unfocusable, so the path changes only through the edit's button; it is also
    // left out of the tab order.
    EditDadozDBPath->setReadOnly(true);
    EditDadozDBPath->setFocusPolicy(Qt::NoFocus);
    EditDadozDBPath->setButtonVisible(true);
    EditDadozDBPath->setMinimumWidth(360);
    EditColors::setBackground(EditDadozDBPath, EditColors::readOnlyColor());
    body->addWidget(pathLabel);
    body->addWidget(EditDadozDBPath);

    rgConnType = new QGroupBox(tr("Typ pripojenia"), this);
    auto *types = new QGridLayout(rgConnType);
    rbLokalne = new QRadioButton(tr("Lokálne"), rgConnType);
    rbVzdialene = new QRadioButton(tr("Vzdialené"), rgConnType);
    types->addWidget(rbLokalne, 0, 0);
    types->addWidget(rbVzdialene, 0, 1);
    body->addWidget(rgConnType);

    auto *form = new QFormLayout;
    EditDadozUser = new QLineEdit(this);
    EditDadozPassword = new QLineEdit(this);
    EditDadozPassword->setEchoMode(QLineEdit::Password);
    EditDadozPassword->setMaxLength(20);
    form->addRow(tr("Prihlasovacie &meno"), EditDadozUser);
    form->addRow(tr("&Heslo"), EditDadozPassword);
    body->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setDefault(true);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnKoniec);
    body->addStretch();
    body->addLayout(buttons);
    top->addLayout(body, 1);

    // The filter colours the edits on focus and handles Enter in the user name; editingFinished
    // restores their colours.
    for (QLineEdit *e : {EditDadozUser, EditDadozPassword}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [e] { EditColors::exit(e); });
    }
    connect(EditDadozDBPath, &TEditDadoz::buttonClicked, this, &TfSynEditConnect::EditDadozDBPathClickButton);
    connect(btnOK, &QPushButton::clicked, this, &TfSynEditConnect::btnOKClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfSynEditConnect::btnKoniecClick);
    setTabOrder(rbLokalne, rbVzdialene);
    setTabOrder(rbVzdialene, EditDadozUser);
    setTabOrder(EditDadozUser, EditDadozPassword);
    setTabOrder(EditDadozPassword, btnOK);
    setTabOrder(btnOK, btnKoniec);
}

int TfSynEditConnect::connTypeIndex() const
{
    // Returns the same 0 and 1 the main window keeps in ConnType, or -1 when neither button is
    // checked.
    return rbLokalne->isChecked() ? 0 : rbVzdialene->isChecked() ? 1 : -1;
}

void TfSynEditConnect::showEvent(QShowEvent *event)
{
    // FormShow runs before the base show, so the fields are refilled every time the dialog opens.
    FormShow();
    QDialog::showEvent(event);
}

void TfSynEditConnect::FormShow()
{
    EditDadozDBPath->setText(QDir::toNativeSeparators(m_main->DataPath));
    // Exclusivity is turned off so both buttons can be unchecked: Qt does not uncheck the checked
    // button of an exclusive group via setChecked(false). With ConnType 99 neither ends up
    // checked, connTypeIndex returns -1 and OK warns.
    rbLokalne->setAutoExclusive(false);
    rbVzdialene->setAutoExclusive(false);
    rbLokalne->setChecked(m_main->ConnType == 0);
    rbVzdialene->setChecked(m_main->ConnType == 1);
    rbLokalne->setAutoExclusive(true);
    rbVzdialene->setAutoExclusive(true);
    EditDadozUser->setText(m_main->Current_User);
    EditDadozPassword->clear();
    EditDadozUser->setFocus();
}

// Returns an empty list for a blank data path. Otherwise the code-list dictionary comes first,
// followed by one entry per municipality in the installation's list whose code passes
// isMunicipalityCode, named as the name with the code in brackets.
QList<TfSynEditConnect::Dictionary> TfSynEditConnect::installationDictionaries(const QString &dataPath)
{
    QList<Dictionary> out;
    if (dataPath.trimmed().isEmpty())
        return out;
    out.append({tr("Číselníky (Kodrix)"), DictionaryLocator::codeListPath(dataPath)});
    for (const LindarIni::Obec &o : LindarIni::load(Installation::lindarIni()).zoznamObci)
        if (DictionaryLocator::isMunicipalityCode(o.kodObce))
            out.append({QStringLiteral("%1 (%2)").arg(o.nazov, o.kodObce),
                        DictionaryLocator::municipalityPath(dataPath, o.kodObce)});
    return out;
}

QString TfSynEditConnect::pickDictionary(const QList<Dictionary> &dictionaries, const QString &current)
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Zadajte cestu pre definičný súbor databázy..."));
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget(&dialog);
    for (const Dictionary &d : dictionaries) {
        // Each item shows the name with the native path on an indented second line; the raw path
        // is kept in UserRole and returned.
        auto *item = new QListWidgetItem(QStringLiteral("%1\n    %2").arg(d.name, QDir::toNativeSeparators(d.path)), list);
        item->setData(Qt::UserRole, d.path);
        // Paths are compared after cleanPath so that separators and redundant parts do not prevent
        // the current dictionary from being preselected; without a match the first row is
        // selected.
        if (QDir::cleanPath(d.path) == QDir::cleanPath(current))
            list->setCurrentItem(item);
    }
    if (!list->currentItem() && list->count() > 0)
        list->setCurrentRow(0);
    list->setMinimumSize(420, 220);
    layout->addWidget(list);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // Returns an empty string on cancel, which the caller treats as no change.
    if (ModalRunner::exec(&dialog) != QDialog::Accepted || !list->currentItem())
        return {};
    return list->currentItem()->data(Qt::UserRole).toString();
}

void TfSynEditConnect::EditDadozDBPathClickButton()
{
    // The installation's data path; without one, the data path of the dictionary in the edit.
    QString dataPath = LindarIni::load(Installation::lindarIni()).dataPath;
    if (dataPath.trimmed().isEmpty())
        dataPath = DictionaryLocator::locate(EditDadozDBPath->text()).dataPath;
    const QList<Dictionary> dictionaries = installationDictionaries(dataPath);
    if (dictionaries.isEmpty()) {
        DialogService::instance().information(this, tr("Informácia"),
                                              tr("Nie je nastavený hlavný adresár databázy (DataPath)"));
        return;
    }
    // The current path goes in with forward slashes, the form the dictionary paths are compared
    // in.
    const QString chosen = chooseDictionary(dictionaries, QDir::fromNativeSeparators(EditDadozDBPath->text()));
    if (!chosen.isEmpty())
        EditDadozDBPath->setText(QDir::toNativeSeparators(chosen));
}

void TfSynEditConnect::btnOKClick()
{
    // Testovat tells FormCloseQuery to validate and connect; Koniec clears it so the dialog closes
    // at once.
    Testovat = true;
    done(QDialog::Accepted);
}

void TfSynEditConnect::btnKoniecClick()
{
    Testovat = false;
    done(QDialog::Rejected);
}

bool TfSynEditConnect::FormCloseQuery()
{
    if (!Testovat)
        return true;
    // Cleared first, so a later close that is not from OK does not validate again.
    Testovat = false;
    if (EditDadozDBPath->text().trimmed().isEmpty()) {
        DialogService::instance().warning(this, tr("Upozornenie"), tr("Zadajte cestu k definičnému súboru databázy!"));
        return false;
    }
    if (connTypeIndex() < 0) {
        DialogService::instance().warning(this, tr("Upozornenie"), tr("Zadajte typ pripojenia!"));
        return false;
    }
    // The wait cursor is restored on the success path and in each catch before any message is
    // shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_main->connectTo(QDir::fromNativeSeparators(EditDadozDBPath->text().trimmed()), connTypeIndex(),
                          EditDadozUser->text().trimmed(), EditDadozPassword->text());
        QApplication::restoreOverrideCursor();
    } catch (const DbException &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace));
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"), QString::fromUtf8(e.what()));
    }
    // Whether or not connectTo threw, the dialog may close only when the main window reports a
    // connection.
    return m_main->isConnected();
}

bool TfSynEditConnect::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn)
            EditColors::enter(edit);
        // Enter moves on from the user name; in the password it presses OK.
        if (event->type() == QEvent::KeyPress && edit == EditDadozUser) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EditDadozPassword->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Koniec, Esc and the title bar's close button all end here, so FormCloseQuery can veto any of
// them.
void TfSynEditConnect::done(int result)
{
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

void TfSynEditConnect::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar clears Testovat, so the close is never vetoed.
    Testovat = false;
    QDialog::closeEvent(event);
}
