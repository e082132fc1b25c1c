#pragma once

#include "ReadOnlyRun.h"
#include "SqlGuard.h"
#include "TarvoSqlIni.h"

#include <QMainWindow>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class GridView;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QSplitter;
class QToolButton;
class QsciScintilla;

// The query tool's window: the SQL editor, the commands of its action bar, the result panel
// "Údaje" with its grid and status bar, and the tool's connection to one dictionary.
class TfSynEditSQL : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfSynEditSQL(QWidget *parent = nullptr);
    ~TfSynEditSQL() override;

    // The connection's name in QSqlDatabase's registry.
    static QString connectionName() { return QStringLiteral("conSynEdit"); }
    QSqlDatabase conSynEdit() const;
    bool isConnected() const;

    QString DataPath;
    int ConnType = 99;
    QString Current_User;
    QString FCurFile;

    QsciScintilla *SynEdit1;
    QSplitter *Splitter;
    QWidget *PanelUdaje;        // the result panel "Údaje"
    GridView *smdbgrid2;
    ReadOnlyRun *AdsQuerySynEdit;   // the result of the last run
    QLabel *statStav;
    QLabel *statStavText;       // connection state, drawn green or red
    QLabel *statDatabaza;
    QLabel *statDatabazaText;
    QMenu *PopupMenu;
    QAction *mnuRefresh;
    QAction *mnuExport;

    QAction *actConnect;
    QAction *actConnectOnly;
    QAction *actDisconnetcOnly;
    QAction *actWizard;
    QAction *actNew;
    QAction *FileOpen1;
    QAction *FileSaveAs1;
    QAction *actPrint;
    QAction *actRun;
    QAction *actExport;
    QAction *actHelp;
    QAction *actAbout;

    TarvoSqlIni settings;

    // The file pickers (tests answer them): the folder and file proposed in, the chosen file out.
    std::function<QString(const QString &folder, const QString &file)> openFileName;
    std::function<QString(const QString &folder, const QString &file)> saveFileName;
    // The printer dialog (tests answer it): true when printing was confirmed.
    std::function<bool(QPrinter &printer)> printDialog;

    // Connects to a dictionary as the connection dialog asks (throws DbException).
    void connectTo(const QString &path, int connType, const QString &user, const QString &password);

    void actConnectExecute();
    void actConnectOnlyExecute();
    void actDisconnetcOnlyExecute();
    void conSynEditAfterCon();
    void actWizardExecute();
    void actNewExecute();
    void FileOpen1Execute();
    bool openFile(const QString &path);
    void FileSaveAs1Execute();
    bool saveFile(const QString &path);
    void prntdlg1Accept();
    void printTo(QPrinter &printer);
    void actRunExecute();
    void actExportExecute();
    void actHelpExecute();
    void actAboutExecute();
    void SynEdit1Change();
    void smdbgrid2TitleClick(int column);
    void PopupMenuPopup();
    void mnuRefreshClick();

    void NastavAkcie();
    void UpdateCaption();
    bool CheckSqlText();
    bool FindForbiddenWord(const QString &word);
    void ExportGrid(GridView *grid, const QString &defaultName);
    void closeResult();
    bool isResultOpen() const;

    // Settings (read when the window is shown, written when it closes and after connecting).
    void LoadIni();
    void SaveIni();
    void SaveConnectionToIni();
    void DataPathFromAdsIni();
    void ConnTypeFromMainIni();
    void ShowConnectDialog();
    static QString ProgramFolderName();

    // The statement the last run opened (after the checks), for refreshing the result.
    const QString &lastStatement() const { return m_statement; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void buildActions();
    void selectInEditor(qsizetype start, qsizetype length);
    void showFinding(const SqlGuard::Finding &finding);
    QString sqlFolder() const;
    void runStatement(const QString &statement, qsizetype start);
    // Selects in the editor what the server's error at a 1-based character of the statement
    // points at.
    void showErrorPosition(const QString &statement, qsizetype start, int position);

    QString m_statement;
    qsizetype m_statementStart = 0;   // where the statement begins in the editor's text
    bool m_shown = false;
    bool m_connected = false;
};
