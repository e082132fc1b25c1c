#pragma once

#include "LindarIni.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;
class TAComboBox;

// "Prihlásenie do databázy": the municipality, the login name and the password. Showing it logs
// the current user out; OK sets the municipality in the data module and writes the alias.
class TfDBOpen : public QDialog
{
    Q_OBJECT
public:
    explicit TfDBOpen(QWidget *parent = nullptr);

    TAComboBox *AComboBoxOrg = nullptr;
    TAComboBox *AComboBoxUName = nullptr;
    QLineEdit *EditDadozPwrd = nullptr;
    QFrame *pnlCapsLock = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnKoniec = nullptr;
    QTimer *Timer1 = nullptr;

    QList<LindarIni::Obec> obce;   // the municipalities served, one line each in AComboBoxOrg

    void SetfDMIdObce();
    // The municipality code of the alias "Lindar" in ads.ini when it lies under this data path.
    static QString KodObceFromAdsIni(const QString &dataPath);
    // <data path>/Lindar-14/<code>/Lindar.add of the entry shown.
    QString shownDictionaryPath() const;
    void FormRozmery();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void fillUserNames();
    void accepted();

    int m_orgIndex = -1;
    QString m_pwrdEntry;
    bool m_shown = false;
};
