#pragma once

#include "LindarIni.h"
#include "LogLines.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>

#include <functional>

class LogListView;
class LogModel;
class MeninyPanel;
class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class TMenuItemHint;

// The main window of Lindar: the menu bar, the log at the bottom of the main panel, the
// information panel on the right and the status bar. It holds the settings of Lindar.ini, the
// rights of the logged-in user and the prepared election's parameters, positions every modal
// form and ends the program.
class TMainForm : public QMainWindow, public LogLines
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    static QString applicationTitle() { return QStringLiteral("Tarvo - Kavendra"); }

    // Settings and state other forms read or set.
    QString DataPath;
    int ConnType = 99;
    QString Current_User;
    bool User_IsAdmin = false;
    bool User_IsBackup = false;
    bool User_isPower = false;
    bool User_isPublic = false;
    bool Predlohy = false;
    bool iKalendar = true;
    QString ArchPath;
    bool BackupOnExit = true;
    QString LastVer;
    QString LastDat;
    int Druh_Volieb = 0;
    QString Datum1k, Cas1k, Datum2k, Cas2k;
    bool VUC2k = false;
    bool Prez2k = false;
    QString Datum_Volieb;
    bool Volby_CisByt = false;
    bool Oznamenia_Nesvojpr = true, Oznamenia_Trest = true, Oznamenia_Preukaz = true, Oznamenia_NaMeno = false;
    bool ZoznVol_Nesvojpr = true, ZoznVol_Trest = true, ZoznVol_Preukaz = true, ZoznVol_UlicnyZV = false;
    bool ZoznVol_Podpis = true, ZoznVol_Sirka = true, ZoznVol_Vyska = false;
    int ZoznVol_TrieditId = 0;
    QString LogPath;            // folder of the last saved log; empty until the first save

    // Controls.
    QWidget *MainPanel = nullptr;
    QSplitter *MainSplitter = nullptr;
    QFrame *PlovouciPanel1 = nullptr;
    LogListView *ListBoxLog = nullptr;
    QWidget *RightPanel = nullptr;
    QFrame *InfoPanel = nullptr;
    QLabel *PanelDnesJe = nullptr;
    QLabel *PanelDatum = nullptr;
    QLabel *PanelPocetObyvatelov = nullptr;
    QFrame *pnlTP = nullptr, *pnlPP = nullptr, *pnlTPP = nullptr, *pnlcTP = nullptr;
    QLabel *lblTP = nullptr, *lblPP = nullptr, *lblTPP = nullptr, *lblcTP = nullptr;
    QLabel *pnlUserHead = nullptr;
    QLabel *pnlUserName = nullptr;
    QFrame *PanelPodMeninyBtn = nullptr;
    QPushButton *btnCloseMeniny = nullptr, *btnFind = nullptr, *btnToday = nullptr, *btnPrev = nullptr,
                *btnNext = nullptr, *btnRefresh = nullptr;
    QFrame *PanelPodMeniny = nullptr;
    QLabel *LabelMeniny = nullptr;
    QWidget *StatusBar_Main = nullptr;
    QLabel *statusPanel(int i) const { return m_status.value(i); }

    // The top-level menus, in their order, and the command Koniec.
    QMenu *miSluzby = nullptr, *miBeznaEvidencia = nullptr, *miOdkladaciaEvidencia = nullptr,
          *miVolby = nullptr, *miTlacoveZostavy = nullptr, *miParametre = nullptr;
    QAction *miKoniec = nullptr;
    QList<QMenu *> topMenus() const;
    TMenuItemHint *miHint = nullptr;

    // Log list.
    int ListBoxLogAdd(const QString &text) override;      // returns the line; it awaits completion
    void ListBoxLogUpdLast(const QString &text);
    void ListBoxLogUpdLastEnd(const QString &text);
    void ListBoxLogUpdLine(int line, const QString &text);
    void ListBoxLogUpdLineEnd(int line, const QString &text) override;
    // A line from a background writer: neither scrolls nor takes over the line awaiting completion.
    void ListBoxLogAddLine(const QString &text);
    LogModel *logModel() const { return m_log; }
    void SaveLogAs();
    void PrintLog();
    static QString proposedLogFileName(const QString &folder, const QDateTime &now);

    // Settings file.
    void OtvorIni();
    void UlozIni();

    // Window positioning and the form-opening protocol.
    void SetPosition(QWidget *form);
    void SetCaption();
    // Shows a form created with this window as owner: disables the name-day buttons, positions
    // the form, lets setup fill its fields, shows it modally, frees it, enables the buttons and
    // reopens the menu on the item that opened it. Steps after the show run on an exception too.
    int ShowForm(QDialog *form, const std::function<void(QDialog *)> &setup = {}, QAction *reopenItem = nullptr);
    void ReopenMenu(QAction *item);

    void MeninyPanelPosition();
    void DisableMeninyButtons();
    void EnableMeninyButtons();
    void SetMainMenu();
    void DisableMainMenu();
    void ClearRights();

    // The name-day panel's day list is filled by the calendar; the buttons look at its size.
    int meninyDayCount = 0;
    MeninyPanel *meniny = nullptr;
    void SetPanelMeniny();
    // The login: the dialog, the connection as the typed user and everything after it.
    void DBOpen();
    // Runs the login dialog (tests answer it); returns its modal result.
    std::function<int(class TfDBOpen *)> runLoginDialog;
    void VypisUserName();
    void TestUdrzba(bool pocet);
    // An administrator logged in to a remote server that still accepts a built-in password is
    // warned, at every login until it is changed.
    void TestPovodneHesla();
    void UdrzbaDotaz(bool pocet);
    // Shows the count panels and queues a refresh of the population counts.
    void VypisPocetTPP();
    void GetMeniny(QString &text) const;
    void btnNextClick();
    void btnPrevClick();

    // The command Koniec and the close sequence.
    void KoniecClick();
    bool askBeforeClosing() const { return m_askBeforeClosing; }
    // Runs "Zálohovanie údajov" when the backup reminder is answered Yes (by default the backup
    // page of TfZaloha).
    std::function<void()> onBackupRequested;

    void updateKeyLocks();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void buildMenus();
    QFrame *countPanel(const QString &caption, QLabel *&number);
    void applyStatusWidths();
    void updateLogExtent(const QString &newLine);
    void scrollLogToEnd();
    void repaintLog();
    bool backupReminder();      // returns whether the box "Nabudúce nezobrazovať" was ticked

    LogModel *m_log = nullptr;
    int m_openLine = -1;
    QList<QLabel *> m_status;
    bool m_askBeforeClosing = false;
    bool m_closing = false;
    QTimer *m_keyTimer = nullptr;
};

extern TMainForm *MainForm;

// A log line of the main window, when there is one (forms also run without it in tests and tools).
inline void MainLogAdd(const QString &text)
{
    if (MainForm)
        MainForm->ListBoxLogAdd(text);
}

inline void MainLogEnd(const QString &text)
{
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(text);
}
