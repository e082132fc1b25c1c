#pragma once

#include "TextParts.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <Qt>

#include <exception>

struct DbError;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QListView;
class QSqlQuery;
class QTableView;
class QWidget;
class QKeyEvent;

// Small routines without state that every form of the suite uses: text filling and formatting,
// numbers and dates in Slovak words, edit-box and key helpers, fields as text, a trial
// connection, an HTTP download and file helpers.
namespace ZqFunctions {

// Texts and numbers
QString DoplnNulyCislo(const QString &text, int n);
QString DoplnNuly(const QString &text, int n);
QString OdstranNuly(const QString &text);
QString FormatujPSC(const QString &text);
QString PrvePismenoVelke(const QString &text);
QString ZrusCRLF(const QString &text);
QString TextPredBodkociarkou(const QString &text);
using TextParts::TextPredCislom;
QString SklonujZaznam(qint64 count);
int MesiacSK(const QString &text);
int MesiacEN(const QString &text);

// Numbers and dates in Slovak words. The month names are the suite's own table, independent
// of the system's locale.
QString RadovaCislovkaDna(const QString &day);
QString RokSlovom(const QString &year);
QString DatumSlovom(const QString &date);      // "dd.mm.yyyy"
QString DatumBezNul(const QString &date);
QString MesiacDlhy(int month);                 // "január" ... "december"

// Edit boxes, lists and keys
extern const QColor FocusColor;                // the colour of the focused edit (clMoneyGreen)
void SetEditReadOnly(QLineEdit *edit);
void SetEditEditable(QLineEdit *edit);
void EditEnterColor(QLineEdit *edit);
void EditExitColor(QLineEdit *edit);
void SetPanelCaption(const QString &text, QLabel *panel);
void SetListBoxExtent(QListView *list);
void SetFormCursor(Qt::CursorShape cursor, QWidget *form);
// Enter moves the focus on like Tab; returns true when the key was taken.
bool EnterAkoTab(QWidget *sender, QKeyEvent *event);
void StlacKlavesy(int key, int count, QWidget *target = nullptr);
void ZobrazChybu(const QString &message, QWidget *edit, QMessageBox::Icon type, bool focusFirst);
bool ZatvoritSprievodcu(QWidget *parent = nullptr);
// Header role under which a grid's model names the field a column shows.
constexpr int FieldNameRole = Qt::UserRole + 100;
int GetColumnIndex(const QString &fieldName, const QTableView *grid);   // -1 when no column shows it

// Database-error messages
// Which of a failure's two codes a caller words: statements and procedure calls the SQL code;
// the maintenance steps and switching triggers off the SQL code, or the engine code when the SQL
// code is 0; connecting, opening, copying and reindexing tables the engine code; the counts the
// engine code, or the SQL code when the engine code is 7200; creating the office record the SQL
// code, with the server's own text in place of 7200's.
enum class AdsCode { Sql, SqlOrAce, Ace, AceOrSql, SqlOrServerText };
// The message of the table for a code; 2511 and 2512 name the data module's current person,
// 2513 its current address.
QString GetAdsErrorText(int code);
// The message for a failure: a field rule's message, the table's text, or the server's text
// followed by " [Kód: n]" where the table has no text for the code.
QString GetAdsErrorText(const DbError &error, AdsCode which = AdsCode::Sql);
// The same for any exception: a database failure as above, anything else its own message.
QString GetAdsErrorText(const std::exception &error, AdsCode which = AdsCode::Sql);
// The text of a failed registration or card save: a birth number already taken (2511, 2512,
// 2521 to 2524) in the server's words, which name the number and the table as the forms' own
// checks do ("Rodné číslo … už existuje v tabuľke TP"); anything else as GetAdsErrorText.
QString writeErrorText(const std::exception &error);
int adsCode(const DbError &error, AdsCode which);

// Database helpers
QString GetFieldAsString(const QSqlQuery &query, const QString &fieldName);
QString GetParamAsString(const QSqlQuery &call, const QString &parameterName);
// True when "SELECT * FROM table [WHERE condition]" gives no row. The condition is written by
// the program with named placeholders; its values come in binds. Errors throw DbException.
bool ZiadnyZaznam(const QSqlDatabase &db, const QString &table, const QString &condition = {},
                  const QVariantMap &binds = {});
// Trial connection to the server of a data path (type 0 private cluster, 1 remote server). With
// type 0 a data folder that does not exist or cannot be used fails with DataFolderProblem's text
// after "[Chyba]...Nepodarilo sa nadviazať spojenie s databázou ! "; nothing is created then.
bool TestAdsConnection(const QString &path, int connType, QString &message);
// With type 0: why the data folder of the path cannot hold the private server (it does not
// exist, the program or the server may not use it), naming the folder and the cause; '' when it
// can, and always with type 1.
QString DataFolderProblem(const QString &path, int connType);
// The same trial with the remote server's address given (the connection wizard tests what the
// user typed before it is saved); type 0 ignores the address.
struct ServerAddress
{
    QString host;
    int port = 5432;
    QString sslMode = QStringLiteral("require");
};
bool TestAdsConnection(const QString &path, int connType, const ServerAddress &server, QString &message);
// The seed-file reader's field definition "name:$size-1,..."; '' with a message box when a
// column is not text.
QString TableCsvFieldDef(const QSqlDatabase &db, const QString &table);

// Files, network and system
quint32 VelkostAdresara(const QString &folder, bool recursive);
bool SuborPouzivany(const QString &file);
bool VymazSubory(const QString &folder, const QString &mask, bool includeFolders);
// The outcome of one HTTP GET: the server's status and reason, the body, or, when no answer
// came (no server, timeout, TLS), the error's name and text.
struct HttpReply
{
    int status = 0;
    QString statusText;
    QByteArray body;
    QString errorName;
    QString errorText;

    bool ok() const { return status == 200 && errorName.isEmpty(); }
    // "[OK]", "[Chyba] - 404: Not Found" or "[Chyba] - <error name>: <text>".
    QString logText() const;
};
HttpReply HttpGet(const QString &url, int timeoutMs = 30000);
// Writes the body unchanged (its encoding stays the one the server declared) through a
// temporary file; on failure message gets a "[Chyba] - ..." text.
bool SaveHttpBody(const HttpReply &reply, const QString &file, QString *message = nullptr);
// The address of a path on a server that a setting names by its host ("server.sk") or by a base
// URL with scheme and port ("https://server.sk:8443"); empty when the setting is empty or is not
// an http or https address.
QString ServerUrl(const QString &server, const QString &path, const QString &query = {});
// True for an absolute http or https address with a host.
bool IsWebUrl(const QString &url);
// Downloads url and, only when that succeeds, replaces file with the content.
bool HttpGetToFile(const QString &url, const QString &file, int &status, QString *message = nullptr,
                   int timeoutMs = 30000);

struct TWinCurrentRec
{
    QString BuildLab, BuildLabEx, CSDBuildNumber, CSDVersion, CurrentBuildNumber, CurrentVersion,
        EditionId, ProductName, ReleaseId;
};
bool GetWinCurrentVersion(TWinCurrentRec &rec);

QString InstallationRoot();

} // namespace ZqFunctions
