/*
 * A dialog that edits a picture's width and resolution. It keeps the values in the public fields
 * Subor, Sirka, Vyska, HorzDPI and Kompresia, and refreshFields redraws every field from them, so
 * these fields must be set before the dialog is shown. An edit of the width or the resolution
 * takes effect only when the user leaves that field with text that differs from what it held on
 * entry. The handler then updates the values and redraws the fields. OK saves without any check,
 * because saveRecord always returns true.
 */
#include "TObrazokInfoForm.h"

#include "DialogService.h"
#include "EditEntry.h"
#include "Installation.h"
#include "PictureFile.h"
#include "TEditDadoz.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A display-only field that takes no focus, so Tab skips it.
QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The field accepts at most five digits (up to 99999) and nothing but digits, so negative or
// decimal text cannot be typed; an empty field is allowed.
TEditDadoz *numberEdit(QWidget *parent)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(5);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(70);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    EditEntry::attach(e);
    return e;
}
}

TObrazokInfoForm::TObrazokInfoForm(QWidget *parent)
    : SaveCloseDialog(parent),
      EditDadozNazov(readOnlyEdit(this)),
      EditDadozPriecinok(readOnlyEdit(this)),
      EditDadozKompresia(readOnlyEdit(this)),
      EditDadozHorzPixels(numberEdit(this)),
      EditDadozVertPixels(numberEdit(this)),
      EditDadozHorzD(numberEdit(this)),
      EditDadozTlacVelkost(readOnlyEdit(this)),
      CheckBoxPrepocet(new QCheckBox(tr("Prepočítať pixely pri zmene DPI"), this)),
      CheckBoxProp(new QCheckBox(tr("Zachovať pomer strán (prop.)"), this)),
      ButtonOK(new QPushButton(tr("OK"), this))
{
    setWindowTitle(tr("Informácie"));
    // The aspect ratio is always kept: the height follows the width.
    CheckBoxProp->setChecked(true);
    CheckBoxProp->hide();
    // The height is shown but cannot be edited, because it always follows the width.
    EditDadozVertPixels->setReadOnly(true);
    EditDadozVertPixels->setFocusPolicy(Qt::NoFocus);
    EditDadozVertPixels->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));

    auto *subor = new QGroupBox(tr("Súbor"), this);
    auto *f1 = new QFormLayout(subor);
    f1->addRow(tr("Názov súboru"), EditDadozNazov);
    f1->addRow(tr("Priečinok"), EditDadozPriecinok);
    f1->addRow(tr("Kompresia"), EditDadozKompresia);

    auto *velkost = new QGroupBox(tr("Veľkosť"), this);
    auto *f2 = new QFormLayout(velkost);
    auto *rozmery = new QHBoxLayout;
    rozmery->addWidget(EditDadozHorzPixels);
    rozmery->addWidget(new QLabel(QStringLiteral("x"), velkost));
    rozmery->addWidget(EditDadozVertPixels);
    rozmery->addWidget(new QLabel(tr("pixelov"), velkost));
    rozmery->addStretch();
    f2->addRow(tr("Rozmery (šírka x výška)"), rozmery);
    f2->addRow(tr("Rozlíšenie (DPI)"), EditDadozHorzD);
    f2->addRow(tr("Tlačená veľkosť z Tarvo"), EditDadozTlacVelkost);
    f2->addRow(QString(), CheckBoxPrepocet);
    f2->addRow(QString(), CheckBoxProp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(subor);
    layout->addWidget(velkost);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    setSaveButton(ButtonOK);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TObrazokInfoForm::btnUlozitClick);
    for (TEditDadoz *e : {EditDadozHorzPixels, EditDadozHorzD}) {
        connect(e, &TEditDadoz::textEdited, this, &TObrazokInfoForm::markChanged);
        // Both fields share m_entryText, and each entry overwrites it, so the exit handlers
        // compare against the text the field held when it gained focus.
        connect(e, &TEditDadoz::entered, this, [this, e] { m_entryText = e->text(); });
    }
    connect(EditDadozHorzD, &TEditDadoz::exited, this, [this] {
        if (EditDadozHorzD->text() != m_entryText)
            resolutionEntered(EditDadozHorzD->text());
    });
    connect(EditDadozHorzPixels, &TEditDadoz::exited, this, [this] {
        if (EditDadozHorzPixels->text() != m_entryText)
            widthEntered(EditDadozHorzPixels->text());
    });
    connect(CheckBoxPrepocet, &QCheckBox::toggled, this, &TObrazokInfoForm::prepocetToggled);
}

void TObrazokInfoForm::showEvent(QShowEvent *event)
{
    SaveCloseDialog::showEvent(event);
    // The dialog is centered on the screen's available area, not on its owner.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    refreshFields();
    CheckBoxPrepocet->setFocus();
    // OK is disabled and the changed mark cleared after the fields are filled, so the dialog
    // always opens unchanged.
    ButtonOK->setEnabled(false);
    setChanged(false);
}

void TObrazokInfoForm::refreshFields()
{
    // Backslashes are turned into slashes so QFileInfo can split the name from the folder. For
    // example, "obr\\erb.bmp" gives the name erb.bmp and the folder obr under the installation
    // root. A bare name gives the path ".", and then the root itself is shown.
    const QString relative = QString(Subor).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(relative);
    EditDadozNazov->setText(info.fileName());
    const QString folder = info.path() == QLatin1String(".") ? QString() : info.path();
    EditDadozPriecinok->setText(QDir::toNativeSeparators(QDir(Installation::root()).filePath(folder)));
    EditDadozKompresia->setText(Kompresia);
    EditDadozHorzPixels->setText(QString::number(Sirka));
    EditDadozVertPixels->setText(QString::number(Vyska));
    EditDadozHorzD->setText(QString::number(HorzDPI));
    EditDadozTlacVelkost->setText(PictureFile::printedSize(Sirka, Vyska));
}

// Text that is not a number, including empty text, sets the resolution to 0. With recalculation on
// and a known old resolution, both pixel counts scale by new/old. For example, 300x200 at 100 DPI
// changed to 150 gives a factor of 1.5 and 450x300. With an old resolution of 0 nothing is scaled,
// which avoids dividing by zero.
void TObrazokInfoForm::resolutionEntered(const QString &text)
{
    bool number = false;
    int dpi = text.trimmed().toInt(&number);
    if (!number)
        dpi = 0;
    if (CheckBoxPrepocet->isChecked() && HorzDPI != 0) {
        const double factor = double(dpi) / HorzDPI;
        Sirka = static_cast<int>(std::lround(Sirka * factor));
        Vyska = static_cast<int>(std::lround(Vyska * factor));
    }
    HorzDPI = dpi;
    refreshFields();
}

// Empty text, text that is not a number, or 0 only restores the shown values. Otherwise the height
// scales with the width and is rounded: 300x200 with a new width of 450 gives 200*450/300 = 300.
// If either old dimension is 0 the ratio is unknown, and the height becomes 0.
void TObrazokInfoForm::widthEntered(const QString &text)
{
    const int width = text.trimmed().toInt();
    if (width == 0) {
        refreshFields();
        return;
    }
    Vyska = (Sirka == 0 || Vyska == 0) ? 0 : static_cast<int>(std::lround(double(Vyska) * width / Sirka));
    Sirka = width;
    refreshFields();
}

// Recalculation needs an original resolution. If the box is ticked while HorzDPI is 0, the user is
// told so, focus moves to the resolution field and the box is unticked. The blocker keeps that
// untick from emitting toggled again.
void TObrazokInfoForm::prepocetToggled(bool checked)
{
    if (!checked || HorzDPI != 0)
        return;
    DialogService::instance().information(this, windowTitle(), tr("Najprv nastavte pôvodné rozlíšenie DPI"));
    EditDadozHorzD->setFocus();
    QSignalBlocker block(CheckBoxPrepocet);
    CheckBoxPrepocet->setChecked(false);
}
