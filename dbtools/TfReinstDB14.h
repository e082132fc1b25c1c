#pragma once

#include "LogLines.h"

#include <QMainWindow>

class LogListView;
class LogModel;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TdmReinstDB14;

// The conversion tool's window: the two version folders, the colour-coded log of everything a
// conversion or an emptying reports, "Prevod údajov" and "Koniec", and in the log's pop-up menu
// printing and "Vymazať údaje...". It reads the data path and the connection type from Lindar.ini,
// keeps its geometry in reiCivan14.ini, saves the log when it closes, shows it again at the next
// start and converts by itself when it first shows with an empty log.
class TfReinstDB14 : public QMainWindow, public LogLines
{
    Q_OBJECT
public:
    explicit TfReinstDB14(QWidget *parent = nullptr);
    ~TfReinstDB14() override;

    // The data module is created after the window and handed to it.
    void setDataModule(TdmReinstDB14 *dm) { m_dm = dm; }

    // Log operations: each shows the log page, scrolls to the last line and repaints at once.
    int ListBoxLogAdd(const QString &text) override;
    void ListBoxLogUpdLast(const QString &text);
    void ListBoxLogUpdLastEnd(const QString &text);
    void ListBoxLogUpdLineEnd(int line, const QString &text) override;
    void ClearLog();
    QStringList logLines() const;

    void UpdateControls(bool working);
    void StartImport();
    void StartDelete();
    bool OtvorVersionInfo();
    void PrepareDirectories();
    void SetStatus(const QString &version, const QString &notice);

    bool LoadLog();
    bool SaveLog() const;
    static QString logFilePath();
    static QString iniFilePath();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *AComboBoxOldDir = nullptr;
    QComboBox *AComboBoxNewDir = nullptr;
    QLabel *ImageLogo = nullptr;
    QTabWidget *pgcImport = nullptr;
    QWidget *tsKomunikacia = nullptr;
    LogListView *ListBoxLog = nullptr;
    QPushButton *ButtonImport = nullptr;
    QPushButton *ButtonKoniec = nullptr;
    QStatusBar *StatusBarImp = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QMenu *PopupMenuEmptyDB = nullptr;
    QAction *miTlacit = nullptr;
    QAction *miVymazat = nullptr;

    QString DataPath;
    int ConnType = 99;           // one byte: 1 remote server, below 254 the local one, 254 and more refused
    bool ImportDotaz = false;

    static constexpr int OldMajor = 1, OldMinor = 3, NewMajor = 1, NewMinor = 4;
    static QString versionFolder(int major, int minor);   // "Lindar-13/"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void LoadFormIni();
    void SaveFormIni() const;
    void ReadParams();
    void showLogLine();
    void printLog();
    void showPopup(const QPoint &pos);

    TdmReinstDB14 *m_dm = nullptr;
    LogModel *m_log = nullptr;
    bool m_askOnClose = false;
    bool m_shown = false;
    bool m_working = false;
};
