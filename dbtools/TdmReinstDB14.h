#pragma once

#include "LindarIni.h"
#include "ProgramLauncher.h"
#include "VersionInfo.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

class DbTransaction;
class TfReinstDB14;
struct DbError;

// The conversion run and the emptying of the conversion tool. For every municipality the
// installation serves, the new dictionary (schema obec_<code> of lindar14) is made from the old
// one's layout when missing, raised from 1.3 to 1.4, checked, and filled table by table from the
// old dictionary (schema obec_<code> of lindar13). Every step writes its lines into the window's
// log. All the work on a municipality's new dictionary is one transaction: a failure leaves it as
// it was before the run. The old dictionary is only read, from one snapshot.
class TdmReinstDB14 : public QObject
{
    Q_OBJECT
public:
    explicit TdmReinstDB14(TfReinstDB14 &window, QObject *parent = nullptr);
    ~TdmReinstDB14() override;

    using Launcher = std::function<ProgramLauncher::Outcome(QWidget *caller, const QString &file,
                                                            const QStringList &arguments)>;

    // The tables of a municipality in the order they are reindexed and copied, and emptied.
    static const QStringList &copyOrder();
    static const QStringList &emptyOrder();

    const ProgramIdentity &program() const { return m_program; }

    // The whole conversion run and the whole emptying.
    void Import();
    void DeleteAll();

    // Steps; a flag is cleared on failure and set or left on success.
    void LogIn();
    void OtestujKodrix(bool &ok);
    void TestPrazdnKodrix(bool &ok);
    void PrepareNewDictionary(const QString &kodObce, bool &ok);
    void ConnectNewDatabase(const QString &kodObce, bool &ok);
    void AlterStructure(bool &ok);
    void CheckNewVersion(bool &ok);
    void TestAdsTables(bool &ok);
    void CheckPreviousVersion(bool &ok);
    void ConnectOldDatabase(bool &ok);
    void CheckOldVersion(bool &ok);
    void ReindexOldTables(bool &ok);
    void ImpThread(bool &ok);
    void CopyTable(const QString &table, bool &ok);
    void EmptyDataBase();
    void KodrixToIni();
    void DatabaseToIni();
    void EnableTriggers();
    void DisableTriggers(bool &ok);

    QStringList Tables;            // tables of the code lists, sorted
    bool FirstLogin = true;
    QString DetailKodObce;
    bool GlobalOK = false;
    Launcher launcher;             // default: ProgramLauncher::runAndWait

    static QString conAdsSysName() { return QStringLiteral("reiCivan_conAdsSys"); }
    static QString conOldName() { return QStringLiteral("reiCivan_conOld"); }

private:
    void add(const QString &text);
    void last(const QString &text);
    void end(const QString &text);
    QString oldFolder() const;
    QString newFolder() const;
    int connType() const;
    QList<LindarIni::Obec> municipalities() const;
    bool dictionaryExists(const QString &path);
    QSqlDatabase conAdsSys() const;
    QSqlDatabase conOld() const;
    bool connected(const QString &name) const;
    void beginNewSide(const QString &path);
    void convertMunicipality(const QString &kodObce);
    void closeOld();
    void clearNewTables(bool &ok);
    QString place(const QString &file) const;
    QString tableFile(const QString &folder, const QString &table) const;
    void logError(const DbError &error, bool aceCode);
    QString header(const QString &kind) const;

    TfReinstDB14 &m_window;
    ProgramIdentity m_program;
    std::unique_ptr<DbTransaction> m_newTx;    // the municipality's work on the new side
    std::unique_ptr<DbTransaction> m_oldTx;    // the old side's snapshot
    bool m_newChanged = false;
    QString m_newPath;                         // the municipality's new dictionary
    QString m_newSchema;
    QString m_oldPath;
    QString m_oldSchema;
};
