#pragma once

#include "KelmorParams.h"
#include "WizardBase.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The connection wizard Kelmor: where the databases of the installation live (the data path) and
// how the programs reach them (the private local server or a remote database server). It writes
// [Params] of Lindar.ini and, for a remote server, the installation's own passwords into
// secrets.ini (owner-only), and closes; cancelling writes nothing.
class TfDBWizard : public WizardBase
{
    Q_OBJECT
public:
    explicit TfDBWizard(QWidget *parent = nullptr);

    // The two values the pages share.
    QString DataPath;
    int ConnType = 0;

    // Choice page.
    QRadioButton *rbNewDB = nullptr;
    QRadioButton *rbPrevDB = nullptr;
    QPlainTextEdit *MemoLocal = nullptr;
    QPlainTextEdit *MemoServer = nullptr;
    // Server page.
    QGroupBox *rgConnType = nullptr;
    QRadioButton *rbConnLocal = nullptr;
    QRadioButton *rbConnServer = nullptr;
    QLineEdit *EditDadozDataPath = nullptr;
    QToolButton *btnDataPath = nullptr;
    QLineEdit *EditServerHost = nullptr;
    QSpinBox *SpinServerPort = nullptr;
    QComboBox *ComboServerSslMode = nullptr;
    // Passwords page (remote server only): the passwords the server's administrator set. A field
    // left empty keeps the password the installation has; the status beside it tells whether
    // that is still the built-in one. Entered passwords are never shown again.
    QLineEdit *EditDadozHesloAdsSys = nullptr;
    QLineEdit *EditDadozHesloPublic = nullptr;
    QLineEdit *EditDadozHesloArchiv = nullptr;
    QLabel *LabelHesloAdsSys = nullptr;
    QLabel *LabelHesloPublic = nullptr;
    QLabel *LabelHesloArchiv = nullptr;

    int JvWizardUvod = -1;
    int JvWzrdIntrPageDBPath = -1;
    int JvWzrdIntrPageServer = -1;
    int JvWzrdIntrPageHesla = -1;

    // The folder picker (tests answer it): title and start folder in, the chosen folder out.
    std::function<QString(const QString &title, const QString &start)> browseForFolder;

    // Index of rgConnType's chosen item, -1 when none.
    int connTypeIndex() const;
    void setConnTypeIndex(int index);

    void ReadParams();
    void EditDadozDataPathButtonClick();
    void JvWzrdIntrPageDBPathFinishButtonClick();
    void JvWzrdIntrPageServerFinishButtonClick();
    void JvWzrdIntrPageHeslaFinishButtonClick();
    bool saved() const { return m_saved; }

protected:
    bool nextRequested(int page) override;
    void finishRequested() override;
    void helpRequested() override;

private:
    void buildUi();
    QWidget *buildWelcomePage();
    QWidget *buildChoicePage();
    QWidget *buildServerPage();
    QWidget *buildPasswordsPage();
    void showPasswordStates();
    bool checkServerPage();
    bool savePasswords();
    void optionChanged();
    void connTypeChanged();
    bool checkLocalFolder(const QString &path);
    bool testAndConfirm(const QString &path, int type);
    void SaveParamsAndClose();

    KelmorParams m_params;
    bool m_saved = false;
};
