#pragma once

#include "DbConnection.h"
#include "DictionaryCreator.h"
#include "IniFile.h"
#include "ModalRunner.h"
#include "Secrets.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"

#include <QApplication>
#include <QDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// A municipality made by the creators' own run with the code lists a records test needs, and the
// data module logged in as the database administrator.
namespace RecordsTestSupport {

inline QString schemaOf(const QString &kodObce)
{
    return QStringLiteral("obec_") + kodObce;
}

// Creates the dictionaries when missing, runs codeLists in linktokodrix and registerRows in the
// municipality's schema (with the triggers off), writes the aliases and connects fDM.
inline bool setUp(const QString &kodObce, const QStringList &codeLists, const QStringList &registerRows,
                  TMainForm *&form, TfDM *&dm)
{
    TestSupport::ensureDatabase();
    TestSupport::dropSchema(schemaOf(kodObce));
    const QString kodrixPath = DictionaryLocator::codeListPath(TestSupport::dataPath());
    const QString obecPath = DictionaryLocator::municipalityPath(TestSupport::dataPath(), kodObce);
    for (const auto &[config, path] : {qMakePair(CreatorConfig::codeLists(), kodrixPath),
                                       qMakePair(CreatorConfig::municipality(), obecPath)}) {
        DictionaryCreator creator(config, DictionaryLocator::locate(path), 0, Secrets::load());
        if (creator.dictionaryExists())
            continue;
        creator.createDatabase();
        creator.connect();
        for (const CreatorStep &step : config.steps)
            creator.runStep(step);
        creator.finish();
    }
    bool ok = true;
    {
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("seed"), QStringLiteral("lindar14"),
                                                          schemaOf(kodObce));
        QSqlQuery q(admin);
        q.exec(QStringLiteral("SET search_path = linktokodrix"));
        for (const QString &sql : codeLists)
            if (!q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        q.exec(QStringLiteral("SET search_path = %1, linktokodrix").arg(schemaOf(kodObce)));
        q.exec(QStringLiteral("SET session_replication_role = replica"));
        for (const QString &sql : registerRows)
            if (!q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        q.exec(QStringLiteral("SET session_replication_role = DEFAULT"));
    }
    DbConnection::close(QStringLiteral("seed"));

    IniFile ads(TfDM::adsIniPath());
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"), obecPath + QStringLiteral(";D"));
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Kodrix"), kodrixPath + QStringLiteral(";D"));
    if (!ads.save())
        return false;
    form = new TMainForm;
    form->ConnType = 0;
    dm = new TfDM;
    dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
    return ok;
}

// A ModalRunner hook for the forms the lists' commands open: shows each, notes its class and the
// data module's current person ("TfRodList 555101") in opened, lets inspect (when set) look at it
// while it is shown, and closes it.
inline ModalRunner::Hook formRecorder(QStringList &opened, const std::function<void(QDialog *)> &inspect)
{
    return [&opened, &inspect](QDialog *d) {
        d->show();
        QApplication::processEvents();
        opened << QString::fromLatin1(d->metaObject()->className()) + QLatin1Char(' ') + fDM->Current_RC1;
        if (inspect)
            inspect(d);
        d->hide();
        return int(QDialog::Rejected);
    };
}

// Removes the municipality and the rows codeLists inserted (its DELETE statements).
inline void tearDown(const QString &kodObce, const QStringList &codeLists)
{
    TestSupport::dropSchema(schemaOf(kodObce));
    {
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("unseed"), QStringLiteral("lindar14"),
                                                          QStringLiteral("linktokodrix"));
        QSqlQuery q(admin);
        for (const QString &sql : codeLists)
            if (sql.startsWith(QLatin1String("DELETE")))
                q.exec(sql);
    }
    DbConnection::close(QStringLiteral("unseed"));
}

} // namespace RecordsTestSupport
