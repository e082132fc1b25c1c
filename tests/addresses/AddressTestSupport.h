#pragma once

#include "DbConnection.h"
#include "IniFile.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// A municipality's dictionary made by the creators, rows of the shared code lists, and the main
// window with the data module connected to the municipality as the database administrator.
// Tests that change the code lists hold the ctest resource lock "kodrix".
struct AddressTestSession
{
    TMainForm *form = nullptr;
    TfDM *dm = nullptr;
    RecordingDialogs *dialogs = nullptr;

    // Creates obec_<kodObce>, runs the statements on the code lists and logs in. False with the
    // failing statement in 'error'.
    bool open(const QString &kodObce, const QStringList &codeLists, QString *error)
    {
        SchemaTestSupport::createMunicipality(kodObce);
        if (!exec(codeLists, error))
            return false;
        IniFile ads(TfDM::adsIniPath());
        ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                     DictionaryLocator::municipalityPath(TestSupport::dataPath(), kodObce) + QStringLiteral(";D"));
        ads.setValue(QStringLiteral("Databases"), QStringLiteral("Kodrix"),
                     DictionaryLocator::codeListPath(TestSupport::dataPath()) + QStringLiteral(";D"));
        if (!ads.save()) {
            *error = QStringLiteral("ads.ini");
            return false;
        }
        dialogs = new RecordingDialogs;
        form = new TMainForm;
        form->ConnType = 0;
        dm = new TfDM;
        dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
        return true;
    }

    // Runs statements on the shared code lists.
    static bool exec(const QStringList &codeLists, QString *error)
    {
        bool ok = true;
        {
            QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("codelists"), QStringLiteral("lindar14"),
                                                              QStringLiteral("linktokodrix"));
            QSqlQuery q(admin);
            for (const QString &sql : codeLists)
                if (ok && !q.exec(sql)) {
                    *error = sql + QLatin1Char(' ') + q.lastError().text();
                    ok = false;
                }
        }
        DbConnection::close(QStringLiteral("codelists"));
        return ok;
    }

    void close(const QString &kodObce)
    {
        delete dm;
        delete form;
        delete dialogs;
        TestSupport::dropSchema(QStringLiteral("obec_") + kodObce);
    }
};
