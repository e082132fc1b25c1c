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

}
