#include "TfDM.h"

#include "DbConnection.h"
#include "Sestava.h"

#include <QSqlDatabase>

TfDM *fDM = nullptr;

TfDM::TfDM(QObject *parent) : QObject(parent), Sestava(new ::Sestava(this))
{
    setObjectName(QStringLiteral("fDM"));
    fDM = this;
}

TfDM::~TfDM()
{
    if (QSqlDatabase::contains(raConnectionName()))
        DbConnection::close(raConnectionName());
    if (fDM == this)
        fDM = nullptr;
}

bool TfDM::isRAConnected() const
{
    return QSqlDatabase::contains(raConnectionName())
        && QSqlDatabase::database(raConnectionName(), false).isOpen();
}

void TfDM::closeRAConnection()
{
    if (QSqlDatabase::contains(raConnectionName()))
        DbConnection::close(raConnectionName());
    DetailId.clear();
    Q_EMIT raConnectionClosed();
}
