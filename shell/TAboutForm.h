#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TSMVersionInfo;

// "O programe": the program's name, version, build date, copyright and maker from its version
// block, and the libraries it uses with their licences.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(const TSMVersionInfo &version, QWidget *parent = nullptr);

    QLabel *ProductName;
    QLabel *Version;
    QLabel *LabelFileDescription;
    QLabel *Copyright;
    QLabel *Comments;
    QLabel *Img1;
    QLabel *LabelSynopse;
    QPushButton *OKButton;
};

// Opens the about box of the running program modally.
void ShowAboutForm(QWidget *owner);
