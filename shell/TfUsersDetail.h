#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TEditDadoz;

// One account of the municipality's users: a new account with its password and rights (Stav 0),
// the rights and the active flag of an account (1), or its password (2). Every change goes
// through the dictionary's user procedures; the password only as its SCRAM verifier.
class TfUsersDetail : public QDialog
{
    Q_OBJECT
public:
    explicit TfUsersDetail(QWidget *parent = nullptr);

    // Opens the password change of the logged-in user ("Zmena hesla používateľa"); returns the
    // modal result.
    static int runZmenaHesla();

    // 0 new account, 1 rights and active flag, 2 password. Set before the form is shown.
    int Stav = 0;
    QString HelpKeyword;

    QGroupBox *gbMeno = nullptr;
    QGroupBox *gbHeslo = nullptr;
    QGroupBox *gbPrava = nullptr;
    TEditDadoz *EditDadozUsername = nullptr;
    TEditDadoz *EditDadozHeslo1 = nullptr;
    TEditDadoz *EditDadozHeslo2 = nullptr;
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkEdit = nullptr;
    QCheckBox *chkList = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnKoniec = nullptr;

    // The version of the account (lindar_user_version) the rights were read with: a change of an
    // account another administrator changed or dropped since is refused. Empty checks nothing.
    QString RowVer;

    // Shows the groups of Stav, places the buttons and fits the height; the edits start unchanged.
    void SetLayout();
    // Reads the rights and the active flag of the account in EditDadozUsername with its version
    // (Stav 1; the form does it when first shown); false when there is no such account. Throws
    // DbException.
    bool readRecord();
    // The checks in their order; the first failure is shown and stops.
    bool Kontrola();
    // The save of Stav with its log line; true on success.
    bool Uloz();
    void btnUlozitClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void changed();
    void chkListClicked(bool on);
    bool rightsShown() const { return Stav == 0 || Stav == 1; }
    bool passwordShown() const { return Stav == 0 || Stav == 2; }

    // The clerk's "read again" after a refused save.
    void reload();

    QString m_entered;   // the text of the edit when it was entered (Esc restores it)
    bool m_laidOut = false;
    bool m_read = false;
};
