#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEditDadoz;
class TfSynEditSQL;

// "Pripojenie k DB": the dictionary, the server type, the user name and the password of the query
// tool's connection. OK tries to connect and closes only when the connection is open.
class TfSynEditConnect : public QDialog
{
    Q_OBJECT
public:
    explicit TfSynEditConnect(TfSynEditSQL *main);

    QLabel *Image1;
    TEditDadoz *EditDadozDBPath;
    QGroupBox *rgConnType;
    QRadioButton *rbLokalne;
    QRadioButton *rbVzdialene;
    QLineEdit *EditDadozUser;
    QLineEdit *EditDadozPassword;
    QPushButton *btnOK;
    QPushButton *btnKoniec;
    bool Testovat = false;

    // One dictionary of the installation as the path button offers it.
    struct Dictionary
    {
        QString name;
        QString path;
    };
    // The code lists and each municipality the installation serves (Lindar.ini [ZoznamObci]).
    static QList<Dictionary> installationDictionaries(const QString &dataPath);
    // The picker (tests answer it): the dictionaries and the current path in, the chosen path out.
    std::function<QString(const QList<Dictionary> &, const QString &current)> chooseDictionary;

    int connTypeIndex() const;   // -1 when none is chosen
    void FormShow();
    void btnOKClick();
    void btnKoniecClick();
    void EditDadozDBPathClickButton();
    // The closing check; true when the dialog may close.
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QString pickDictionary(const QList<Dictionary> &dictionaries, const QString &current);

    TfSynEditSQL *m_main;
};
