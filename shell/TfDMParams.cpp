// The municipality's parameters and the look-ups many forms share. Every value goes to the
// server as a bound parameter.
#include "TfDM.h"

#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryLocator.h"
#include "LoginRoles.h"
#include "RowVersion.h"
#include "Secrets.h"
#include "SqlQuote.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The hourglass while a look-up reads.
// Empty text goes to the server as '' (a null QString would go as NULL).
QString nn(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// A NULL value, or a column missing from the row (an invalid QVariant), gives a null QString;
// anything else is returned trimmed.
QString field(const QSqlQuery &q, const char *name)
{
    const QVariant v = q.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

bool flag(const QSqlQuery &q, const char *name)
{
    // NULL or a missing column reads as false.
    return q.value(QLatin1String(name)).toBool();
}

// Runs a prepared statement; a failure throws the translated error.
void run(QSqlQuery &q, const QSqlDatabase &db)
{
    // Same as the helper in the login code: every failure becomes a DbException, so the callers
    // need only one catch.
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

} // namespace

// Resets the listed strings and the counters and flags. DetailIdMatr, the address fields, Udrzba
// and BytAkoCislo keep their values.
void TfDM::ClearPublicDetails()
{
    for (QString *s : {&DetailId, &DetailICO, &DetailNazov, &DetailNazMen, &DetailIdOkr, &DetailOkres, &DetailIdKr,
                       &DetailKraj, &DetailVObce, &DetailPSC, &DetailPSC_OcU, &DetailPosta_OcU, &DetailStatut,
                       &DetailKU, &DetailNazovSkl, &DetailNazMenSkl, &Obyv512_Od, &Obyv512Deti_Od, &Starosta,
                       &KodSkoZ})
        s->clear();
    DetailKUCount = 0;
    OkrskyDef = 0;
    SkoNazT = 0;
    Mensiny = SkoCis = SkoCudzB = false;
}

void TfDM::GetObecSpolParams()
{
    // Runs only after a successful version check. The order matters: GetParamsFromKodrixObce sets
    // DetailId and DetailPSC, which the three later look-ups read.
    if (!TestDBVer)
        return;
    GetParamsFromKodrixObce();
    GetParamCountIdKU();
    GetParamIdKU();
    GetDetailPSC();
}

void TfDM::GetParamsFromKodrixObce()
{
    WaitCursor wait;
    if (!isRAConnected())
        RAReconnect();
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    // Reads one row of v_OcU and adds the OcU row version through a subquery. That value is read
    // back below as "row_ver".
    q.prepare(QStringLiteral("SELECT v.*, (SELECT %1 FROM OcU o LIMIT 1) AS %2 FROM v_OcU v LIMIT 1")
                  .arg(RowVersion::select(QStringLiteral("o")), RowVersion::field()));
    run(q, db);
    // With no row, every detail is cleared, including the row version.
    if (!q.next()) {
        ClearPublicDetails();
        DetailOcURowVer.clear();
        return;
    }
    DetailOcURowVer = field(q, "row_ver");
    DetailId = field(q, "KodObce");
    DetailNazov = field(q, "Obec");
    DetailNazovSkl = field(q, "vObci");
    DetailIdOkr = field(q, "IdOkres");
    DetailOkres = field(q, "Okres");
    DetailIdKr = field(q, "IdKraj");
    DetailKraj = field(q, "Kraj");
    DetailVObce = field(q, "Popis");
    DetailStatut = field(q, "Statut");
    DetailPSC = field(q, "ObecPSC");
    DetailPSC_OcU = field(q, "PSC");
    DetailPosta_OcU = field(q, "Posta");
    DetailIdMatr = field(q, "IdMatr");
    // MatrikaAN is true only when DetailId is not empty and equals IdMatr, for example "123" and
    // "123".
    MatrikaAN = !DetailId.isEmpty() && DetailId == DetailIdMatr;
    bool number = false;
    // An empty or non-numeric IdAdresa becomes 0; for example, "" fails toInt and gives 0.
    DetailIdAdresa = field(q, "IdAdresa").toInt(&number);
    if (!number)
        DetailIdAdresa = 0;
    DetailIdAdresaOK = flag(q, "AdrExist");
    DetailIdCObce = field(q, "IdCObce");
    DetailNazCObce = field(q, "NazCObce");
    DetailIdUlica = field(q, "IdUlice");
    DetailNazUlica = field(q, "NazUlica");
    DetailCisDomu = field(q, "CisDomu");
    DetailCisOrien = field(q, "CisOrien");
    // Both texts are cut to at most 255 characters.
    DetailCisOrienZn = field(q, "CisOrienZn").left(255);
    DetailPCD = field(q, "PCD").left(255);
    Obyv512_Od = field(q, "Obyv512_Od");
    Obyv512Deti_Od = field(q, "Obyv512Deti_Od");
    OkrskyDef = q.value(QStringLiteral("OkrskyDef")).toInt();
    BytAkoCislo = flag(q, "BytCislo");
    Mensiny = flag(q, "Mensiny");
    // The minority names are kept only when Mensiny is set.
    DetailNazMen = Mensiny ? field(q, "NazovMen") : QString();
    DetailNazMenSkl = Mensiny ? field(q, "vObciMen") : QString();
    Starosta = field(q, "Starosta");
    SkoCis = flag(q, "SkoCis");
    SkoNazT = q.value(QStringLiteral("SkoNazT")).toInt();
    KodSkoZ = field(q, "KodSkoZ");
    SkoCudzB = flag(q, "SkoCudzB");
}

void TfDM::GetLocalParams()
{
    // Reads OcU directly and does not reconnect; a failed read throws. With no row, only the
    // minority name, the postal code and the statute are reset, and the statute becomes "Obec".
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT vObci, Obyv512_Od, Obyv512Deti_Od, OkrskyDef, Mensiny, NazovMen, vObciMen, Udrzba, "
                             "Starosta, SkoCis, SkoNazT, KodSkoZ, SkoCudzB FROM OcU LIMIT 1"));
    run(q, db);
    if (!q.next()) {
        DetailNazMen.clear();
        DetailPSC.clear();
        DetailStatut = QStringLiteral("Obec");
        return;
    }
    DetailNazovSkl = field(q, "vObci");
    // A NULL year falls back to "2012" or "2016", the same floors the login insert uses.
    Obyv512_Od = q.value(QStringLiteral("Obyv512_Od")).isNull() ? QStringLiteral("2012") : field(q, "Obyv512_Od");
    Obyv512Deti_Od = q.value(QStringLiteral("Obyv512Deti_Od")).isNull() ? QStringLiteral("2016") : field(q, "Obyv512Deti_Od");
    OkrskyDef = q.value(QStringLiteral("OkrskyDef")).toInt();
    Mensiny = flag(q, "Mensiny");
    Starosta = field(q, "Starosta");
    Udrzba = flag(q, "Udrzba");
    DetailNazMen = Mensiny ? field(q, "NazovMen") : QString();
    DetailNazMenSkl = Mensiny ? field(q, "vObciMen") : QString();
    SkoCis = flag(q, "SkoCis");
    SkoNazT = q.value(QStringLiteral("SkoNazT")).toInt();
    KodSkoZ = field(q, "KodSkoZ");
    SkoCudzB = flag(q, "SkoCudzB");
}

void TfDM::GetParamIdKU()
{
    // Takes the lowest IdKU for DetailId. A failed query is not reported, and DetailKU stays
    // empty.
    WaitCursor wait;
    DetailKU.clear();
    QSqlQuery q(RAConnection());
    q.prepare(QStringLiteral("SELECT IdKU FROM v_Kodrix_KatUz_idKU WHERE IdObce = :id ORDER BY IdKU LIMIT 1"));
    q.bindValue(QStringLiteral(":id"), nn(DetailId));
    if (q.exec() && q.next())
        DetailKU = field(q, "IdKU");
}

void TfDM::GetParamCountIdKU()
{
    WaitCursor wait;
    // Stays 0 when the query fails or returns no row.
    DetailKUCount = 0;
    QSqlQuery q(RAConnection());
    q.prepare(QStringLiteral("SELECT count(IdKU) FROM v_Kodrix_KatUz_idKU WHERE IdObce = :id"));
    q.bindValue(QStringLiteral(":id"), nn(DetailId));
    if (q.exec() && q.next())
        DetailKUCount = q.value(0).toInt();
}

void TfDM::GetDetailPSC()
{
    // If the municipality has its own postal code, the list holds only that code. Otherwise it
    // holds every code for DetailId in ascending order, or stays empty when the query fails.
    WaitCursor wait;
    PSC_StringList.clear();
    if (!DetailPSC.trimmed().isEmpty()) {
        PSC_StringList << DetailPSC;
        return;
    }
    QSqlQuery q(RAConnection());
    q.prepare(QStringLiteral("SELECT PSC FROM v_Kodrix_IdObcPSC WHERE IdObcePSC = :id ORDER BY PSC"));
    q.bindValue(QStringLiteral(":id"), nn(DetailId));
    if (!q.exec())
        return;
    while (q.next())
        PSC_StringList << field(q, "PSC");
}

qint32 TfDM::Ocu_IdAdresa()
{
    // Returns 0 when the query fails, when there is no row, or when the value is not a number.
    WaitCursor wait;
    QSqlQuery q(RAConnection());
    if (!q.exec(QStringLiteral("SELECT IdAdresa FROM OcU LIMIT 1")) || !q.next())
        return 0;
    bool number = false;
    const qint32 id = q.value(0).toString().trimmed().toInt(&number);
    return number ? id : 0;
}

void TfDM::Update_OcUKodObce()
{
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    // There is no WHERE, so every OcU row gets the code.
    q.prepare(QStringLiteral("UPDATE OcU SET KodObce = :kod"));
    q.bindValue(QStringLiteral(":kod"), nn(DetailId));
    run(q, db);
}

void TfDM::SetUdrzba_Ano()
{
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    // Updates only when OcU holds exactly one row; otherwise nothing is changed.
    q.prepare(QStringLiteral("UPDATE OcU SET Udrzba = true WHERE (SELECT count(*) FROM OcU) = 1"));
    run(q, db);
}

std::optional<OcuAdresa> TfDM::Adresa_OcU()
{
    // Returns nullopt when no v_OcU row matches DetailId. A failed query throws. Each field is
    // capped at 255 characters.
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Obec, NazCObce, NazUlica, CisDomu, CisOrien, CisOrienZn, PSC, Posta "
                             "FROM v_OcU WHERE KodObce = :kod LIMIT 1"));
    q.bindValue(QStringLiteral(":kod"), nn(DetailId));
    run(q, db);
    if (!q.next())
        return std::nullopt;
    auto cut = [&q](const char *name) { return field(q, name).left(255); };
    return OcuAdresa{cut("Obec"), cut("NazCObce"), cut("NazUlica"), cut("CisDomu"),
                     cut("CisOrien"), cut("CisOrienZn"), cut("PSC"), cut("Posta")};
}

// ---- Shared look-ups ----

void TfDM::TestPostaValidity(const QString &psc, QString &posta, bool &valid, QString &message)
{
    // The outputs are reset first. valid stays true and posta gets the first match, unless no row
    // exists for the code.
    WaitCursor wait;
    message.clear();
    valid = true;
    posta.clear();
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DPosta FROM v_Kodrix_Posty WHERE PSC = :psc LIMIT 1"));
    q.bindValue(QStringLiteral(":psc"), nn(psc));
    run(q, db);
    if (q.next()) {
        posta = field(q, "DPosta");
    } else {
        valid = false;
        message = QStringLiteral("Pošta neexistuje");
    }
}

void TfDM::SaveCurrentIdAdrByAdr(const QString &idCObce, const QString &cisDomu, const QString &idUlica,
                                 const QString &cisOrien, const QString &cisOrienZn)
{
    // All parts are trimmed, and an empty street matches a NULL or blank IdUlice through coalesce
    // and btrim. Current_IdAdr changes only when an address is found; otherwise it keeps its
    // earlier value.
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT IdAdresa FROM v_Adresy_IdAdr WHERE IdObce = :obce AND IdCObce = :cobce AND cSup = :sup "
        "AND coalesce(btrim(IdUlice), '') = :ulica AND cOrien = :orien AND cOrienZn = :zn LIMIT 1"));
    q.bindValue(QStringLiteral(":obce"), nn(DetailId));
    q.bindValue(QStringLiteral(":cobce"), nn(idCObce.trimmed()));
    q.bindValue(QStringLiteral(":sup"), nn(cisDomu.trimmed()));
    q.bindValue(QStringLiteral(":ulica"), nn(idUlica.trimmed()));
    q.bindValue(QStringLiteral(":orien"), nn(cisOrien.trimmed()));
    q.bindValue(QStringLiteral(":zn"), nn(cisOrienZn.trimmed()));
    run(q, db);
    if (q.next())
        Current_IdAdr = q.value(0).toInt();
}

void TfDM::FirstIdUlicaCO(QString &idUlica, QString &idCObce)
{
    // Takes the street with the lowest id and keeps its part of the municipality only if that part
    // exists in CastiObc; otherwise the part is "0000". With no streets, idUlica is "0000" and the
    // part is the lowest one in CastiObc.
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT IdUlica, IdCObce FROM Ulice ORDER BY IdUlica LIMIT 1"));
    run(q, db);
    if (q.next()) {
        idUlica = field(q, "IdUlica");
        const QString part = field(q, "IdCObce");
        // The same query object is prepared again for the second statement.
        q.prepare(QStringLiteral("SELECT IdCObce FROM CastiObc WHERE IdCObce = :id"));
        q.bindValue(QStringLiteral(":id"), nn(part));
        run(q, db);
        idCObce = q.next() ? field(q, "IdCObce") : QStringLiteral("0000");
        return;
    }
    idUlica = QStringLiteral("0000");
    q.prepare(QStringLiteral("SELECT IdCObce FROM CastiObc ORDER BY IdCObce LIMIT 1"));
    run(q, db);
    idCObce = q.next() ? field(q, "IdCObce") : QStringLiteral("0000");
}

// ---- Combo fillers ----

void TfDM::fillCombo(QComboBox *combo, const QString &sql, const QString &id, QString &name)
{
    // Column 0 is compared with the trimmed id, and column 1 is the shown text. With several
    // matches the last one is selected. With no match or an empty id, the index is -1, nothing is
    // selected and name keeps its value.
    WaitCursor wait;
    combo->clear();
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(sql);
    run(q, db);
    int selected = -1;
    while (q.next()) {
        const QString text = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
        combo->addItem(text);
        if (!id.trimmed().isEmpty() && q.value(0).toString().trimmed() == id.trimmed()) {
            selected = combo->count() - 1;
            name = text;
        }
    }
    combo->setCurrentIndex(selected);
}

void TfDM::AComboBoxCObce_NaplnDadoz(QComboBox *combo, const QString &idCObce, QString &nazCObce)
{
    fillCombo(combo, QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc ORDER BY IdCObce"), idCObce, nazCObce);
}

void TfDM::AComboBoxNazUlica_NaplnDadoz(QComboBox *combo, const QString &idUlica, QString &nazUlica)
{
    fillCombo(combo, QStringLiteral("SELECT IdUlica, NazUlica FROM Ulice ORDER BY IdUlica"), idUlica, nazUlica);
}

void TfDM::AComboBoxOkrsok_Napln(QComboBox *combo, bool &close)
{
    WaitCursor wait;
    combo->clear();
    // Kinds outside the three groups set close. This is also the only path when MainForm is null,
    // so MainForm is not null where it is used below.
    const int kind = MainForm ? MainForm->Druh_Volieb : 0;
    QString view;
    switch (kind) {
    case 2: case 3: case 7: view = QStringLiteral("v_Volici_Komun"); break;
    case 5: view = QStringLiteral("v_Volici_EU"); break;
    case 1: case 4: case 6: view = QStringLiteral("v_Volici_SR"); break;
    default:
        close = true;
        return;
    }
    // Text that is not in dd.MM.yyyy form gives an invalid QDate, which is bound as it is.
    const QDate date = QDate::fromString(MainForm->Datum_Volieb.trimmed(), QStringLiteral("dd.MM.yyyy"));
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    // The view is one of the three names above, never outside input.
    q.prepare(QStringLiteral("SELECT DISTINCT Okrsok FROM %1 WHERE Vek(DatNar, :datum) >= 18 ORDER BY Okrsok").arg(view));
    q.bindValue(QStringLiteral(":datum"), date);
    // The combo is already empty when the failure throws with close set.
    if (!q.exec()) {
        close = true;
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    }
    while (q.next())
        combo->addItem(q.value(0).toString());
}

void TfDM::AComboBoxUName_Napln(QComboBox *combo, bool &close)
{
    WaitCursor wait;
    logAdd(QStringLiteral("Zisťujem zoznam používateľov..."));
    // The typed name is remembered and selected again after the refill. findText gives -1 when the
    // name is no longer in the list.
    const QString current = combo->currentText().trimmed();
    combo->clear();
    // Nobody is logged in yet: the names come from the municipality's user-list role, which may
    // run only lindar_login_names(), never as the database administrator.
    const QString path = AdsSysConnectPath.isEmpty()
                             ? DictionaryLocator::pathBeforeSemicolon(DataBasePath(QStringLiteral("Lindar")))
                             : AdsSysConnectPath;
    const QString connection = QStringLiteral("UserListConnection");
    try {
        const DictionaryLocation location = DictionaryLocator::locate(path);
        // A dictionary that is not a municipality one is thrown into the catch below, which sets
        // close and logs "(0)".
        if (location.kind != DictionaryLocation::Kind::Municipality)
            throw DbException(DbError::connectionFailure(QStringLiteral("no municipality dictionary")));
        ConnectionSettings s = LoginRoles::forUserList(location, connType(), Secrets::load());
        s.applicationName = QStringLiteral("Lindar");
        s.schema.clear();   // the role reads no table of the schema; the one function is named in full
        QSqlDatabase db = DbConnection::open(s, connection);
        QSqlQuery q(db);
        // The function is named with its quoted schema.
        q.prepare(QStringLiteral("SELECT Name FROM %1.lindar_login_names()").arg(SqlQuote::identifier(location.schema)));
        run(q, db);
        while (q.next())
            combo->addItem(q.value(0).toString().trimmed());
        combo->setCurrentIndex(combo->findText(current));
        logEnd(QStringLiteral("(%1)").arg(combo->count()));
    } catch (const DbException &) {
        close = true;
        logEnd(QStringLiteral("(0)"));
    }
    // The check covers the case where the failure came before the connection was registered. The
    // user-list connection is closed on both paths.
    if (QSqlDatabase::contains(connection))
        DbConnection::close(connection);
}

// ---- Residence tests ----

void TfDM::residenceTest(const QString &sql, const QString &rc1, const QString &rc2, bool &found, bool &tpBez,
                         QString &cisByt)
{
    // With an empty part, every output keeps its value. With no matching row, all three are reset.
    if (rc1.trimmed().isEmpty() || rc2.trimmed().isEmpty())
        return;
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":rc1"), rc1.trimmed());
    q.bindValue(QStringLiteral(":rc2"), rc2.trimmed());
    run(q, db);
    if (!q.next()) {
        found = false;
        tpBez = false;
        cisByt.clear();
        return;
    }
    found = true;
    Current_IdAdr = q.value(QStringLiteral("IdAdresa")).toInt();
    // A NULL TP_Bez leaves the caller's tpBez as it was. Current_IdAdr is set from any match.
    if (!q.value(QStringLiteral("TP_Bez")).isNull())
        tpBez = q.value(QStringLiteral("TP_Bez")).toBool();
    cisByt = field(q, "CisByt");
}

void TfDM::TPP_ExistOld(const QString &table, const QString &rc1, const QString &rc2, bool &found)
{
    // The name is trimmed and uppercased, so " tp " becomes "TP". Any name other than TP or PP
    // leaves found untouched.
    const QString t = table.trimmed().toUpper();
    if (t != QLatin1String("TP") && t != QLatin1String("PP"))
        return;
    if (rc1.trimmed().isEmpty() || rc2.trimmed().isEmpty())
        return;
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    // The table is one of the two names above.
    q.prepare(QStringLiteral("SELECT IdAdresa FROM %1 WHERE RC1 = :rc1 AND RC2 = :rc2 LIMIT 1").arg(t));
    q.bindValue(QStringLiteral(":rc1"), rc1.trimmed());
    q.bindValue(QStringLiteral(":rc2"), rc2.trimmed());
    run(q, db);
    found = q.next();
    if (found)
        Current_IdAdr = q.value(0).toInt();
}

void TfDM::TP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt)
{
    residenceTest(QStringLiteral("SELECT IdAdresa, TP_Bez, CisByt FROM TP WHERE RC1 = :rc1 AND RC2 = :rc2 LIMIT 1"),
                  rc1, rc2, found, tpBez, cisByt);
}

void TfDM::cTP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt)
{
    residenceTest(QStringLiteral("SELECT IdAdresa, TP_Bez, CisByt FROM cTP WHERE RC1 = :rc1 AND RC2 = :rc2 LIMIT 1"),
                  rc1, rc2, found, tpBez, cisByt);
}

void TfDM::TPcTP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt)
{
    // LIMIT 1 applies to the combined rows, so one row from either table is enough.
    residenceTest(QStringLiteral("SELECT IdAdresa, TP_Bez, CisByt FROM TP WHERE RC1 = :rc1 AND RC2 = :rc2 "
                                 "UNION ALL SELECT IdAdresa, TP_Bez, CisByt FROM cTP WHERE RC1 = :rc1 AND RC2 = :rc2 "
                                 "LIMIT 1"),
                  rc1, rc2, found, tpBez, cisByt);
}

void TfDM::ZP_Exist(const QString &rc1, const QString &rc2, bool &found)
{
    // An empty part returns before found is reset, so the caller's value stays.
    if (rc1.trimmed().isEmpty() || rc2.trimmed().isEmpty())
        return;
    WaitCursor wait;
    found = false;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM ZP WHERE RC1 = :rc1 AND RC2 = :rc2"));
    q.bindValue(QStringLiteral(":rc1"), rc1.trimmed());
    q.bindValue(QStringLiteral(":rc2"), rc2.trimmed());
    run(q, db);
    found = q.next() && q.value(0).toInt() > 0;
}

void TfDM::RC_Osoby_Exist(const QString &rc1, const QString &rc2, QSqlQuery &query)
{
    // Replaces the caller's query with an executed one, and the caller then reads its rows. With
    // an empty part, the query is left as it was.
    if (rc1.trimmed().isEmpty() || rc2.trimmed().isEmpty())
        return;
    WaitCursor wait;
    query = QSqlQuery(RAConnection());
    query.prepare(QStringLiteral("SELECT RC1, RC2, TitulPred, Meno, Priezv, TitulZa, Rodeny FROM v_LD_Osoby "
                                 "WHERE RC1 = :rc1 AND RC2 = :rc2"));
    query.bindValue(QStringLiteral(":rc1"), rc1.trimmed());
    query.bindValue(QStringLiteral(":rc2"), rc2.trimmed());
    run(query, RAConnection());
}
