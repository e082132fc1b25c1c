/*
 * Helper functions for the shell: padding and formatting of texts, Slovak words for numbers and
 * dates, edit-box colours and simulated keys, and message dialogs. They also cover database
 * lookups and error texts, connection trials, file and folder utilities, and blocking HTTP
 * downloads. Most functions stand alone. fromList and digitAt pick words from fixed tables by
 * digit for the number-word functions. The palette helpers serve the edit-box functions, and
 * currentErrorContext feeds every error text. TestAdsConnection and DataFolderProblem share
 * localDataPath, so both read the same folder from the settings text.
 */
#include "ZqFunctions.h"

#include "AdsErrorText.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "LocalServer.h"
#include "LogListView.h"
#include "Secrets.h"
#include "SqlQuote.h"
#include "TfDM.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <libpq-fe.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ZqFunctions {

namespace {

QString fromList(const char *const *list, int index)
{
    // No bounds check is made. Callers pass either a digit from digitAt (0 to 9) or a loop index
    // inside a twelve-entry table.
    return QString::fromUtf8(list[index]);
}

// The digit at position i of text as 0-9, or -1.
int digitAt(const QString &text, int i)
{
    if (i < 0 || i >= text.size() || !text.at(i).isDigit())
        return -1;
    return text.at(i).digitValue();
}

class OverrideCursor
{
public:
    OverrideCursor()
    {
        // Only a GUI application has a cursor to change. m_set makes the destructor restore only
        // what the constructor set.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~OverrideCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

} // namespace

// ---- Texts and numbers ----

QString DoplnNulyCislo(const QString &text, int n)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    trimmed.toInt(&ok);
    // Only text that parses as an integer is padded. The length test uses the trimmed text, but
    // the zeros go in front of the text as given. For example, "42" with n = 5 gives "00042",
    // while "abc" or "123456" come back unchanged.
    if (!ok || trimmed.size() >= n)
        return text;
    return QString(n - trimmed.size(), QLatin1Char('0')) + text;
}

QString DoplnNuly(const QString &text, int n)
{
    const QString trimmed = text.trimmed();
    // Any text is padded here, numeric or not, but blank text becomes empty rather than n zeros.
    // "7" with n = 4 gives "0007".
    if (trimmed.isEmpty())
        return {};
    if (trimmed.size() >= n)
        return text;
    return QString(n - trimmed.size(), QLatin1Char('0')) + text;
}

QString OdstranNuly(const QString &text)
{
    qsizetype i = 0;
    // Only leading zeros are stripped: "0120" gives "120", and "000" gives an empty string.
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

QString FormatujPSC(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Text of six or more characters is taken as already formatted. For example, "81101" gives
    // "811 01", and "811" is padded to "00811" and gives "008 11".
    if (t.size() >= 6)
        return t;
    if (t.size() < 5)
        t = DoplnNulyCislo(t, 5);
    return t.left(3) + QLatin1Char(' ') + t.right(2);
}

QString PrvePismenoVelke(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Upper-casing follows the default locale, and only the first character changes.
    return QLocale().toUpper(text.left(1)) + text.mid(1);
}

QString ZrusCRLF(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString TextPredBodkociarkou(const QString &text)
{
    const qsizetype i = text.indexOf(QLatin1Char(';'));
    return i < 0 ? text : text.left(i);
}

QString SklonujZaznam(qint64 count)
{
    // 1 takes one form and 2 to 4 another. Every other count, including 0 and negatives, takes the
    // third.
    if (count == 1)
        return QStringLiteral("záznam");
    if (count >= 2 && count <= 4)
        return QStringLiteral("záznamy");
    return QStringLiteral("záznamov");
}

int MesiacSK(const QString &text)
{
    static const char *const names[] = {"Január", "Február", "Marec", "Apríl", "Máj", "Jún", "Júl",
                                        "August", "September", "Október", "November", "December"};
    // This is a case-sensitive substring search in table order, and the first month found anywhere
    // in the text wins. No match returns 0.
    for (int i = 0; i < 12; ++i)
        if (text.contains(fromList(names, i)))
            return i + 1;
    return 0;
}

int MesiacEN(const QString &text)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (text.contains(fromList(names, i)))
            return i + 1;
    return 0;
}

// ---- Numbers and dates in words ----

QString RadovaCislovkaDna(const QString &day)
{
    static const char *const teens[] = {"desiaty", "jedenásty", "dvanásty", "trinásty", "štrnásty",
                                        "pätnásty", "šestnásty", "sedemnásty", "osemnásty", "devätnásty"};
    static const char *const units[] = {"", "prvý", "druhý", "tretí", "štvrtý",
                                        "piaty", "šiesty", "siedmy", "ôsmy", "deviaty"};
    // The first character selects the tens and the second digit indexes the tables. "21" gives
    // "dvadsiaty prvý", "15" gives teens[5] and "10" gives teens[0]. "20" leaves a trailing space
    // that DatumSlovom trims.
    const QChar first = day.isEmpty() ? QChar() : day.at(0);
    const int second = digitAt(day, 1);
    if (first == QLatin1Char('1'))
        return second >= 0 ? fromList(teens, second) : QString();
    QString prefix;
    if (first == QLatin1Char('2'))
        prefix = QStringLiteral("dvadsiaty ");
    else if (first == QLatin1Char('3'))
        prefix = QStringLiteral("tridsiaty ");
    return prefix + (second >= 0 ? fromList(units, second) : QString());
}

QString RokSlovom(const QString &year)
{
    static const char *const thousands[] = {"", "jedentisíc ", "dvetisíc ", "tritisíc ", "štyritisíc ",
                                            "päťtisíc ", "šesťtisíc ", "sedemtisíc ", "osemtisíc ", "deväťtisíc "};
    static const char *const hundreds[] = {"", "sto ", "dvesto ", "tristo ", "štyristo ",
                                           "päťsto ", "šesťsto ", "sedemsto ", "osemsto ", "deväťsto "};
    static const char *const tens[] = {"", "", "dvadsať", "tridsať", "štyridsať",
                                       "päťdesiat", "šesťdesiat", "sedemdesiat", "osemdesiat", "deväťdesiat"};
    static const char *const units[] = {"", "jeden", "dva", "tri", "štyri", "päť", "šesť", "sedem", "osem", "deväť"};
    static const char *const teens[] = {"desať", "jedenásť", "dvanásť", "trinásť", "štrnásť",
                                        "pätnásť", "šestnásť", "sedemnásť", "osemnásť", "devätnásť"};
    // Padding to four digits lets each position index one table. "1998" takes thousands[1],
    // hundreds[9], tens[9] and units[8]. In "2015", the 0 leaves the hundreds empty and the tens
    // digit 1 selects teens[5].
    const QString y = DoplnNuly(year.trimmed(), 4);
    auto pick = [&](const char *const *list, int pos) {
        const int d = digitAt(y, pos);
        return d >= 0 ? fromList(list, d) : QString();
    };
    const QString th = pick(thousands, 0).trimmed();
    const QString hu = pick(hundreds, 1).trimmed();
    QString last;
    // A tens digit of 1 switches to the teens table, indexed by the units digit.
    if (digitAt(y, 2) == 1)
        last = pick(teens, 3).trimmed();
    else
        last = pick(tens, 2).trimmed() + pick(units, 3).trimmed();
    QString result = th;
    // An empty hundreds word is skipped to avoid a double space. A year such as "2000" leaves the
    // last word empty and ends in a space.
    if (!hu.isEmpty())
        result += QLatin1Char(' ') + hu;
    return result + QLatin1Char(' ') + last;
}

QString MesiacDlhy(int month)
{
    static const char *const names[] = {"január", "február", "marec", "apríl", "máj", "jún", "júl",
                                        "august", "september", "október", "november", "december"};
    return month >= 1 && month <= 12 ? fromList(names, month - 1) : QString();
}

QString DatumSlovom(const QString &date)
{
    // The positions are fixed for "dd.mm.yyyy": day at 0-1, month at 3-4, year at 6-9. A date like
    // "1.3.2020" does not fit them.
    return RadovaCislovkaDna(date.mid(0, 2)).trimmed() + QLatin1Char(' ') + MesiacDlhy(date.mid(3, 2).toInt())
        + QLatin1Char(' ') + RokSlovom(date.mid(6, 4)).trimmed();
}

QString DatumBezNul(const QString &date)
{
    const QStringList parts = date.trimmed().split(QLatin1Char('.'));
    // Anything other than three dot-separated parts forming a real calendar date comes back as
    // given. "05.03.2020" gives "5.3.2020", and "31.02.2020" is returned unchanged.
    if (parts.size() != 3)
        return date;
    const QDate d(parts.at(2).trimmed().toInt(), parts.at(1).trimmed().toInt(), parts.at(0).trimmed().toInt());
    if (!d.isValid())
        return date;
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// ---- Edit boxes, lists and keys ----

const QColor FocusColor(0xC0, 0xDC, 0xC0);

namespace {
void setBase(QLineEdit *edit, const QColor &color)
{
    // The palette is copied and changed so that only this edit's base colour differs from the
    // rest.
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, color);
    edit->setPalette(p);
}
QColor windowColor() { return QApplication::palette().color(QPalette::Base); }
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
} // namespace

void SetEditReadOnly(QLineEdit *edit)
{
    // Read-only edits get the button colour and ClickFocus, so Tab passes them by while a click
    // still focuses them.
    edit->setReadOnly(true);
    setBase(edit, buttonFace());
    edit->setFocusPolicy(Qt::ClickFocus);
}

void SetEditEditable(QLineEdit *edit)
{
    edit->setReadOnly(false);
    setBase(edit, windowColor());
    edit->setFocusPolicy(Qt::StrongFocus);
}

void EditEnterColor(QLineEdit *edit)
{
    // A read-only edit keeps the button colour on entry; only editable edits turn FocusColor.
    setBase(edit, edit->isReadOnly() ? buttonFace() : FocusColor);
}

void EditExitColor(QLineEdit *edit)
{
    const QString trimmed = edit->text().trimmed();
    // The text is set only when trimming changed it, so untouched text triggers no setText.
    if (trimmed != edit->text())
        edit->setText(trimmed);
    setBase(edit, edit->isReadOnly() ? buttonFace() : windowColor());
}

void SetPanelCaption(const QString &text, QLabel *panel)
{
    // A left-aligned caption gets one leading space as a margin.
    if (panel->alignment() & Qt::AlignLeft)
        panel->setText(QLatin1Char(' ') + text.trimmed());
    else
        panel->setText(text);
}

void SetListBoxExtent(QListView *list)
{
    // Only a LogListView can take a horizontal extent, set to the widest row text of column 0 plus
    // 5 pixels. Every list is then scrolled to its last row.
    if (auto *log = qobject_cast<LogListView *>(list)) {
        int widest = 0;
        const QFontMetrics fm(list->font());
        const QAbstractItemModel *m = list->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(m->index(r, 0).data().toString()));
        log->setHorizontalExtent(widest + 5);
    }
    list->scrollToBottom();
}

void SetFormCursor(Qt::CursorShape cursor, QWidget *form)
{
    form->setCursor(cursor);
}

bool EnterAkoTab(QWidget *sender, QKeyEvent *event)
{
    // Only Return and Enter are handled. false tells the caller to process the key as usual.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->accept();
    StlacKlavesy(Qt::Key_Tab, 1, sender);
    return true;
}

void StlacKlavesy(int key, int count, QWidget *target)
{
    for (int i = 0; i < count; ++i) {
        // Without an explicit target the receiver is found again for each press, so each key goes
        // to whatever has focus after the one before. The active window is the fallback.
        QWidget *to = target ? target : QApplication::focusWidget();
        if (!to)
            to = QApplication::activeWindow();
        if (!to)
            return;
        // sendEvent delivers at once, so each press and release is handled before the next loop
        // pass.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &release);
    }
}

void ZobrazChybu(const QString &message, QWidget *edit, QMessageBox::Icon type, bool focusFirst)
{
    if (focusFirst && edit)
        edit->setFocus();
    // An empty message falls back to a generic prompt, and the dialog's parent is the edit's
    // window.
    const QString text = message.isEmpty() ? QStringLiteral("Opravte údaj...") : message;
    QWidget *parent = edit ? edit->window() : nullptr;
    const QString title = DialogService::titleOf(parent);
    // Critical and Warning get their own dialogs; every other icon, Question included, shows an
    // information box.
    switch (type) {
    case QMessageBox::Critical:
        DialogService::instance().error(parent, title, text);
        break;
    case QMessageBox::Warning:
        DialogService::instance().warning(parent, title, text);
        break;
    default:
        DialogService::instance().information(parent, title, text);
        break;
    }
}

bool ZatvoritSprievodcu(QWidget *parent)
{
    // No is the default button, so pressing Enter keeps the wizard open.
    return DialogService::instance().question(parent, DialogService::titleOf(parent),
                                              QStringLiteral("Zatvoriť okno sprievodcu?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

int GetColumnIndex(const QString &fieldName, const QTableView *grid)
{
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return -1;
    const auto *sqlModel = qobject_cast<const QSqlQueryModel *>(model);
    int found = -1;
    // The loop does not stop at a match, so the last column with the name wins. A header
    // FieldNameRole comes first; SQL models fall back to the record's field name.
    for (int c = 0; c < model->columnCount(); ++c) {
        QString name = model->headerData(c, Qt::Horizontal, FieldNameRole).toString();
        if (name.isEmpty() && sqlModel)
            name = sqlModel->record().fieldName(c);
        if (name == fieldName)
            found = c;
    }
    return found;
}

// ---- Database helpers ----

QString GetFieldAsString(const QSqlQuery &query, const QString &fieldName)
{
    const int i = query.record().indexOf(fieldName);
    // A missing field throws ColumnNotFound, unlike GetParamAsString, which returns an empty
    // string. In both, NULL reads as an empty string.
    if (i < 0) {
        DbError e;
        e.aceCode = DbError::ColumnNotFound;
        e.serverText = QStringLiteral("Pole %1 nenájdené").arg(fieldName);
        throw DbException(e);
    }
    const QVariant v = query.value(i);
    return v.isNull() ? QString() : v.toString();
}

QString GetParamAsString(const QSqlQuery &call, const QString &parameterName)
{
    const int i = call.record().indexOf(parameterName);
    if (i < 0)
        return {};
    const QVariant v = call.value(i);
    return v.isNull() ? QString() : v.toString().trimmed();
}

bool ZiadnyZaznam(const QSqlDatabase &db, const QString &table, const QString &condition, const QVariantMap &binds)
{
    // Identifiers cannot be bound, so the table name must pass the plain-name test before it is
    // put into the SQL text. Anything else is reported as TableNotFound.
    if (!SqlQuote::isPlainName(table)) {
        DbError e;
        e.aceCode = DbError::TableNotFound;
        e.serverText = table;
        throw DbException(e);
    }
    // The name is lower-cased before quoting, so a mixed-case name still reaches the lower-case
    // table. The condition goes in as text, and its values come through binds.
    QString sql = QStringLiteral("SELECT 1 FROM %1").arg(SqlQuote::identifier(table.toLower()));
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" LIMIT 1");
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // The result is true when no row matched. LIMIT 1 lets the server stop at the first match.
    return !q.next();
}

namespace {
QString notConfigured()
{
    return QStringLiteral("[Chyba]...Nie sú nastavené parametre pripojenia k databáze !");
}

QByteArray conninfoValue(const QString &v)
{
    // libpq conninfo values are single-quoted with backslash and quote escaped, so a value with
    // spaces or quotes stays one value. For example, a'b becomes 'a\'b'.
    QByteArray b = v.toUtf8();
    b.replace('\\', "\\\\");
    b.replace('\'', "\\'");
    return '\'' + b + '\'';
}
} // namespace

namespace {
AdsErrorContext currentErrorContext()
{
    AdsErrorContext c;
    // Without fDM the context keeps its defaults.
    if (fDM) {
        c.currentRc1 = fDM->Current_RC1;
        c.currentRc2 = fDM->Current_RC2;
        c.currentIdAdr = fDM->Current_IdAdr;
    }
    return c;
}
} // namespace

QString GetAdsErrorText(int code)
{
    return AdsErrorText::text(code, currentErrorContext());
}

int adsCode(const DbError &error, AdsCode which)
{
    // This picks which code the text comes from. SqlOrAce prefers a non-zero sqlCode. AceOrSql
    // uses sqlCode only when aceCode is the generic SqlError.
    switch (which) {
    case AdsCode::Sql:
    case AdsCode::SqlOrServerText:
        return error.sqlCode;
    case AdsCode::SqlOrAce:
        return error.sqlCode != 0 ? error.sqlCode : error.aceCode;
    case AdsCode::Ace:
        return error.aceCode;
    case AdsCode::AceOrSql:
        return error.aceCode == DbError::SqlError ? error.sqlCode : error.aceCode;
    }
    return error.sqlCode;
}

QString GetAdsErrorText(const DbError &error, AdsCode which)
{
    const int code = adsCode(error, which);
    // For SqlOrServerText, when the SQL code equals the generic SqlError and the server sent text,
    // that text is shown instead of a table entry.
    if (which == AdsCode::SqlOrServerText && code == DbError::SqlError && !error.serverText.isEmpty())
        return error.serverText;
    return error.message(code, currentErrorContext());
}

QString GetAdsErrorText(const std::exception &error, AdsCode which)
{
    // Database exceptions go through the code tables; any other exception shows its what() text.
    if (const auto *db = dynamic_cast<const DbException *>(&error))
        return GetAdsErrorText(db->error(), which);
    return QString::fromUtf8(error.what());
}

QString writeErrorText(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbException *>(&error)) {
        const int code = db->error().sqlCode;
        // For these SQL codes the server's own text wins when present. Everything else falls
        // through to the default text.
        if ((code == 2511 || code == 2512 || (code >= 2521 && code <= 2524)) && !db->error().serverText.isEmpty())
            return db->error().serverText;
    }
    return GetAdsErrorText(error);
}

bool TestAdsConnection(const QString &path, int connType, QString &message)
{
    ServerAddress server;
    if (connType == 1) {
        // For type 1 the address comes from the dictionary settings. For type 0 it stays default,
        // because the local branch does not use it.
        const ConnectionSettings s = ConnectionSettings::forDictionary(DictionaryLocation{}, 1, {}, {});
        server = {s.host, s.port, s.sslMode};
    }
    return TestAdsConnection(path, connType, server, message);
}

// The data folder of a path as the settings give it (up to a ";", without the closing separator).
static QString localDataPath(const QString &path)
{
    QString dataPath = TextPredBodkociarkou(path).trimmed();
    // Trailing separators are removed, but one character is always kept, so "/" stays "/".
    while (dataPath.size() > 1 && (dataPath.endsWith(QLatin1Char('/')) || dataPath.endsWith(QLatin1Char('\\'))))
        dataPath.chop(1);
    return dataPath;
}

QString DataFolderProblem(const QString &path, int connType)
{
    // Only the local type 0 with a non-blank path is checked. An empty result means no problem.
    if (connType != 0 || path.trimmed().isEmpty())
        return {};
    const LocalServer server(LocalServerConfig::fromSettings(localDataPath(path), Secrets::load().adminPassword));
    QString problem;
    return server.checkDataFolder(&problem) ? QString() : problem;
}

bool TestAdsConnection(const QString &path, int connType, const ServerAddress &server, QString &message)
{
    message.clear();
    // Only types 0 (local server) and 1 (remote server) are known.
    if (path.trimmed().isEmpty() || (connType != 0 && connType != 1)) {
        message = notConfigured();
        return false;
    }
    // The wait cursor stays for the whole trial, and the destructor restores it on every return
    // path.
    OverrideCursor cursor;
    const QString dataPath = localDataPath(path);

    // The trial asks the server whether it accepts connections; it needs no password, so no
    // workstation has to hold the administrator's.
    QByteArray conninfo;
    if (connType == 0) {
        LocalServer server(LocalServerConfig::fromSettings(dataPath, Secrets::load().adminPassword));
        QString error;
        if (!server.ensureRunning(&error)) {
            // A folder failure shows the server's own explanation. Any other start failure shows
            // the generic no-server text.
            if (server.lastFailure() == LocalServer::Failure::Folder) {
                message = QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie s databázou ! ") + error;
                return false;
            }
            DbError e = DbError::connectionFailure(error);
            e.aceCode = DbError::NoServer;
            message = e.aceMessage();
            return false;
        }
        conninfo = "host=" + conninfoValue(server.socketDir()) + " port=5432";
    } else {
        static const QStringList secure{QStringLiteral("require"), QStringLiteral("verify-ca"),
                                        QStringLiteral("verify-full")};
        if (server.host.trimmed().isEmpty()) {
            message = notConfigured();
            return false;
        }
        // Only SSL modes that insist on encryption are kept; any other value, empty included,
        // becomes "require".
        const QString sslMode = secure.contains(server.sslMode) ? server.sslMode : QStringLiteral("require");
        conninfo = "host=" + conninfoValue(server.host.trimmed()) + " port=" + QByteArray::number(server.port)
            + " sslmode=" + conninfoValue(sslMode);
    }
    // The postgres database is named so the ping needs no application database. connect_timeout
    // limits the wait to 10 seconds.
    conninfo += " dbname=postgres connect_timeout=10";
    // PQping tests reachability without logging in. NO_ATTEMPT means unusable parameters; a
    // rejection or no response falls to the no-server text.
    switch (PQping(conninfo.constData())) {
    case PQPING_OK:
        return true;
    case PQPING_NO_ATTEMPT:
        message = notConfigured();
        return false;
    default:
        message = AdsErrorText::text(DbError::NoServer);
        return false;
    }
}

QString TableCsvFieldDef(const QSqlDatabase &db, const QString &table)
{
    // Every field must be text. The first other type shows a warning and returns an empty
    // definition. Otherwise the result looks like "name:$30,city:$20", using each field's length.
    const QSqlRecord rec = db.record(table.toLower());
    QStringList parts;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        if (f.metaType().id() != QMetaType::QString) {
            DialogService::instance().warning(nullptr, DialogService::titleOf(nullptr),
                                              QStringLiteral("%1 iny Typ !!!").arg(f.name()));
            return {};
        }
        parts << QStringLiteral("%1:$%2").arg(f.name()).arg(f.length());
    }
    return parts.join(QLatin1Char(','));
}

// ---- Files, network and system ----

quint32 VelkostAdresara(const QString &folder, bool recursive)
{
    quint32 total = 0;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        if (e.isDir()) {
            // Folders starting with a dot and symbolic links to folders are not entered; hidden
            // files are still counted.
            if (recursive && !e.fileName().startsWith(QLatin1Char('.')) && !e.isSymLink())
                total += VelkostAdresara(e.filePath(), true);
        } else {
            total += quint32(e.size());
        }
    }
    return total;
}

bool SuborPouzivany(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QByteArray native = QFile::encodeName(file);
    // A file that cannot be opened for reading and writing counts as in use.
    const int fd = ::open(native.constData(), O_RDWR);
    if (fd < 0)
        return true;
    bool busy = false;
    // The non-blocking exclusive flock fails at once when another open file holds a flock on the
    // file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = true;
    } else {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_GETLK reports a conflicting POSIX record lock held by another process; this process's
        // own locks never show. The flock is released before the descriptor closes.
        if (::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
            busy = true;
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return busy;
}

bool VymazSubory(const QString &folder, const QString &mask, bool includeFolders)
{
    QDir dir(folder);
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (includeFolders)
        filters |= QDir::Dirs;
    bool ok = true;
    // The mask is a name filter such as "*.tmp". A failure does not stop the loop; ok ends true
    // only when every removal succeeded.
    for (const QFileInfo &e : dir.entryInfoList({mask}, filters)) {
        // Symbolically linked folders are removed as links and not followed.
        if (e.isDir() && !e.isSymLink())
            ok = QDir(e.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(e.filePath()) && ok;
    }
    return ok;
}

HttpReply HttpGet(const QString &url, int timeoutMs)
{
    HttpReply result;
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // Redirects are followed, except from https to http. Cookies are neither stored nor sent
    // automatically.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/4.0"));
    request.setRawHeader("Connection", "Keep-Alive");
    request.setRawHeader("Proxy-Connection", "Keep-Alive");
    request.setRawHeader("Cache-Control", "no-cache");
    // The transfer aborts when no data flows for timeoutMs, and Qt reports that as an error on the
    // reply.
    request.setTransferTimeout(timeoutMs);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    // finished is connected before the isFinished check, so a reply that completes later quits the
    // loop and one already complete skips it.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Status and body are read even on error, so an HTTP error still carries its status and body.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        const QMetaEnum e = QMetaEnum::fromType<QNetworkReply::NetworkError>();
        const char *key = e.valueToKey(reply->error());
        // errorName is the enum's key text, such as "HostNotFoundError", with a generic name if no
        // key matches.
        result.errorName = key ? QString::fromLatin1(key) : QStringLiteral("NetworkError");
        result.errorText = reply->errorString();
    }
    reply->deleteLater();
    return result;
}

QString HttpReply::logText() const
{
    if (ok())
        return QStringLiteral("[OK]");
    // With a status, the HTTP code and reason are shown. Without one, as when there is no
    // response, the network error name and text are shown.
    if (status > 0)
        return QStringLiteral("[Chyba] - %1: %2").arg(status).arg(statusText);
    return QStringLiteral("[Chyba] - %1: %2").arg(errorName, errorText);
}

bool IsWebUrl(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // Only http or https with a host passes, and strict parsing rejects malformed text.
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !u.host().isEmpty();
}

QString ServerUrl(const QString &server, const QString &path, const QString &query)
{
    QString base = server.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    QUrl u(base, QUrl::StrictMode);
    if (!IsWebUrl(u.toString()))
        return {};
    QString prefix = u.path();
    // Trailing slashes of the base path are dropped so joining gives one slash: base "/app/" with
    // path "/x" gives "/app/x".
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    u.setPath(prefix + path);
    // An empty query clears any query the server text had, and the fragment is always dropped.
    u.setQuery(query.isEmpty() ? QString() : query);
    u.setFragment({});
    return u.toString();
}

bool HttpGetToFile(const QString &url, const QString &file, int &status, QString *message, int timeoutMs)
{
    status = 4;
    const HttpReply reply = HttpGet(url, timeoutMs);
    QString error;
    // Any network error, HTTP error statuses included, skips writing the file.
    if (!reply.errorName.isEmpty()) {
        error = reply.errorText;
    } else {
        QSaveFile out(file);
        // QSaveFile writes a temporary file and replaces the target only on commit, so a failed
        // download leaves an existing file as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() || !out.commit())
            error = out.errorString();
    }
    if (!error.isEmpty()) {
        // On failure status takes the HTTP status, which is 0 when no response came. It is 0 on
        // success.
        status = reply.status;
        if (message)
            *message = QStringLiteral("%1 (%2)").arg(error).arg(reply.status);
        return false;
    }
    status = 0;
    return true;
}

bool SaveHttpBody(const HttpReply &reply, const QString &file, QString *message)
{
    // Missing parent folders are created first. A failure there is not checked on its own and
    // shows up when the file is opened.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(reply.body) == reply.body.size() && out.commit())
        return true;
    if (message)
        *message = QStringLiteral("[Chyba] - %1: %2").arg(QStringLiteral("QSaveFile"), out.errorString());
    return false;
}

bool GetWinCurrentVersion(TWinCurrentRec &rec)
{
    // Every field is reset, then filled from QSysInfo. Only an empty product name counts as
    // failure.
    rec = {};
    rec.ProductName = QSysInfo::prettyProductName();
    rec.CurrentVersion = QSysInfo::productVersion();
    rec.CurrentBuildNumber = QSysInfo::kernelVersion();
    rec.BuildLab = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    rec.BuildLabEx = QSysInfo::buildAbi();
    rec.EditionId = QSysInfo::productType();
    return !rec.ProductName.isEmpty();
}

QString InstallationRoot()
{
    return Installation::root();
}

} // namespace ZqFunctions
