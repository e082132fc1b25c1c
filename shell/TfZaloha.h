#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TEditDadoz;
struct BackupManifest;

// "Kavendra - Zálohovanie a obnova": backs the logged-in municipality's register up into one ZIP
// archive and replaces it by the contents of such an archive. The menu opens it with one page
// only: the backup or the restore. Both run on the main thread and log every step in the main
// window.
class TfZaloha : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Zaloha, Obnova };

    explicit TfZaloha(QWidget *parent = nullptr);

    // Opens the form with the main window as owner, showing only the page of the mode; returns
    // the modal result. The entry of the menu and of the backup reminder at program end.
    static int runModal(Mode mode);
    // Shows only the page of the mode (the backup page, or the restore page as page 1).
    void setMode(Mode mode);

    QTabWidget *pgcAO = nullptr;
    QWidget *tsZaloha = nullptr;
    QWidget *tsObnova = nullptr;

    QLabel *LabelObecPopis = nullptr;
    QLabel *LabelObecNazov = nullptr;
    QLabel *LabelDBVersion = nullptr;
    QLabel *LabelDirectory = nullptr;
    QLabel *LabelDirectorySize = nullptr;

    TEditDadoz *EditDadozZalohaPath = nullptr;
    QProgressBar *pbArchiv = nullptr;
    QLabel *LabelZalohaPriebeh = nullptr;
    QLabel *LabelZalohaNameCaption = nullptr;
    QLabel *LabelZalohaName = nullptr;
    QLabel *LabelZalohaSizeCaption = nullptr;
    QLabel *LabelZalohaSize = nullptr;
    QCheckBox *CheckBoxHeslovat = nullptr;

    TEditDadoz *EditDadozArchName = nullptr;
    QLabel *LabelArchSize = nullptr;
    QProgressBar *pbObnova = nullptr;
    QLabel *LabelObnovaPriebeh = nullptr;

    QPushButton *btnExecute = nullptr;
    QPushButton *btnKoniec = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;

    // The help keyword of the mode: "Zálohovanie" or "Obnova údajov".
    QString HelpKeyword;

    // The clock that names the archive (tests set it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // How long the restore waits for a table another workstation holds (ms).
    int lockWaitMs = 10000;

    // Reads what the header shows from the database (the dictionary's version and size) before
    // the form opens: a failed read throws DbException, and the form is not shown half-filled.
    void load();
    // The header, the folders and the protection box; closes the data module's other connections.
    void FormShow();
    // Runs the backup or the restore of the visible page.
    void btnExecuteClick();
    void Zalohuj();
    void Obnov();
    void ChooseTargetFolder();    // the target folder's button
    void ChooseArchive();         // the archive box's button
    // Sets the archive box and its size label (what choosing a file in the dialog does).
    void setArchive(const QString &path);

    // TEMP/BackUp of the installation: owner-only, emptied before and after every run.
    static QString workFolder();
    // The archive's name in the folder: arc_oby_<code>_v<major><minor>_<yymmdd>_<hhnn>.zip.
    static QString archiveName(const QString &folder, const QString &kodObce, int major, int minor,
                               const QDateTime &time);
    // A byte count as "%.0n bajtov": thousands separated the Slovak way.
    static QString bytesText(qint64 bytes);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildBackupPage();
    QWidget *buildRestorePage();
    bool prepareWorkFolder();
    void emptyWorkFolder();
    void refreshSize();
    void resetProgress(QProgressBar *bar, QLabel *label);
    void setProgressText(QLabel *label, const QString &text);
    bool checkArchive(BackupManifest &manifest);
    void restoreCleanup();

    int m_major = 0;
    int m_minor = 0;
    qint64 m_size = 0;
    bool m_loaded = false;
    bool m_shown = false;
};
