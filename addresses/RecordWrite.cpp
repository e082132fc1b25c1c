#include "RecordWrite.h"

#include "DbError.h"
#include "DialogService.h"
#include "TMainForm.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace RecordWrite {

void log(const QString &line)
{
    if (MainForm)
        MainForm->ListBoxLogAdd(line);
}

namespace {
bool complete(QWidget *parent, const QString &failure)
{
    if (failure.isEmpty()) {
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
        return true;
    }
    DialogService::instance().error(parent, QApplication::translate("RecordWrite", "Chyba"), failure);
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(failure);
    return false;
}
} // namespace

bool run(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db)
{
    if (MainForm)
        MainForm->ListBoxLogAdd(logLine);
    QString failure;
    {
        WaitCursor wait;
        if (!query.exec())
            failure = ZqFunctions::GetAdsErrorText(DbError::fromSqlError(query.lastError(), db));
    }
    return complete(parent, failure);
}

bool run(QWidget *parent, const QString &logLine, const std::function<void()> &call)
{
    if (MainForm)
        MainForm->ListBoxLogAdd(logLine);
    QString failure;
    {
        WaitCursor wait;
        try {
            call();
        } catch (const std::exception &e) {
            // A database failure as its table's text, anything else as its own message.
            failure = ZqFunctions::GetAdsErrorText(e);
        }
    }
    return complete(parent, failure);
}

}
