#include "TAboutForm.h"

#include "ModalRunner.h"
#include "TSMVersionInfo.h"
#include "TfDM.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Indices of the version block's keys.
constexpr int kCompanyName = 1, kInternalName = 4, kLegalCopyright = 5, kProductVersion = 8, kFileDatum = 11;
}

TAboutForm::TAboutForm(const TSMVersionInfo &version, QWidget *parent)
    : QDialog(parent),
      ProductName(new QLabel(version.value(kInternalName))),
      Version(new QLabel(QStringLiteral("v") + version.value(kProductVersion))),
      LabelFileDescription(new QLabel(tr("zo dňa ") + version.value(kFileDatum))),
      Copyright(new QLabel(tr("Copyright ") + version.value(kLegalCopyright))),
      Comments(new QLabel(version.value(kCompanyName))),
      Img1(new QLabel),
      LabelSynopse(new QLabel),
      OKButton(new QPushButton(tr("OK")))
{
    setWindowTitle(tr("O programe"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = ProductName->font();
    // The product name is set 1.6 times the label's normal point size, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);
    // When no window icon is set, the style's computer icon is used instead; either is drawn at 48
    // × 48 pixels.
    Img1->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    LabelSynopse->setWordWrap(true);
    LabelSynopse->setText(tr("Program používa knižnice Qt 6 (licencia LGPL-3.0), libzip (licencia BSD-3-Clause) "
                             "a libpq (licencia PostgreSQL). Texty licencií sú súčasťou inštalácie týchto knižníc."));

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    // The icon spans rows 0 to 2 of column 0; the texts sit in column 1, which takes the spare
    // width; the licence note spans both columns on row 5.
    grid->addWidget(Img1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(LabelFileDescription, 2, 1);
    grid->addWidget(Copyright, 3, 1);
    grid->addWidget(Comments, 4, 1);
    grid->addWidget(LabelSynopse, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // Only the width is fixed; the word-wrapped note lets the dialog grow in height to fit its
    // text.
    setFixedWidth(420);
}

void ShowAboutForm(QWidget *owner)
{
    TAboutForm form(fDM ? fDM->SMVersionInfo1() : TSMVersionInfo(), owner);
    ModalRunner::exec(&form);
}
