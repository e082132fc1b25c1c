#pragma once

#include "KelmorParams.h"
#include "WizardBase.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The connection wizard Kelmor: where the databases of the installation live (the data path) and
// how the programs reach them (the private local server or a remote database server). It writes
// [Params] of Lindar.ini and closes; cancelling writes nothing.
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

    int JvWizardUvod = -1;
    int JvWzrdIntrPageDBPath = -1;
    int JvWzrdIntrPageServer = -1;

    // The folder picker (tests answer it): title and start folder in, the chosen folder out.
    std::function<QString(const QString &title, const QString &start)> browseForFolder;

    // Index of rgConnType's chosen item, -1 when none.
    int connTypeIndex() const;
    void setConnTypeIndex(int index);

    void ReadParams();
    void EditDadozDataPathButtonClick();
    void JvWzrdIntrPageDBPathFinishButtonClick();
    void JvWzrdIntrPageServerFinishButtonClick();
    bool saved() const { return m_saved; }

protected:
    void finishRequested() override;
    void helpRequested() override;

private:
    void buildUi();
    QWidget *buildWelcomePage();
    QWidget *buildChoicePage();
    QWidget *buildServerPage();
    void optionChanged();
    void connTypeChanged();
    bool checkLocalFolder(const QString &path);
    bool testAndConfirm(const QString &path, int type);
    void SaveParamsAndClose();

    KelmorParams m_params;
    bool m_saved = false;
};
