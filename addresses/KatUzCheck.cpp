/*
 * Checks a typed cadastral-area code in three steps: a digits-only test of the trimmed text,
 * padding to six digits, and a lookup of the padded code in v_Kodrix_KatUz. check() builds the
 * Result, message() words a failure from it, and test() applies both to a line edit, writing the
 * padded code back and reporting any failure.
 */
#include "KatUzCheck.h"

#include "DbError.h"
#include "DialogService.h"
#include "TfDM.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace KatUzCheck {

Result check(QString &code)
{
    Result r;
    const QString typed = code.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // Text with any character other than a digit, or empty text, keeps the default outcome
    // NotANumber and leaves code as typed, untrimmed.
    if (!digits.match(typed).hasMatch()) {
        r.code = code;
        return r;
    }
    // For example, " 42 " becomes "000042"; a code longer than six digits stays whole, because
    // rightJustified does not cut it without its truncate flag.
    code = typed.rightJustified(6, QLatin1Char('0'));
    r.code = code;

    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT NazSkS, IdObce FROM v_Kodrix_KatUz WHERE IdKU = :IdKU"));
    q.bindValue(QStringLiteral(":IdKU"), code);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (!q.next()) {
        r.outcome = Outcome::Unknown;
        r.name = QStringLiteral("???");
        return r;
    }
    r.name = q.value(0).toString().trimmed();
    r.idObce = q.value(1).toString().trimmed();
    // An empty DetailId skips the municipality test, so any area found in the code list passes.
    const QString own = fDM->DetailId.trimmed();
    if (!own.isEmpty() && r.idObce != own) {
        r.outcome = Outcome::OtherMunicipality;
        return r;
    }
    r.outcome = Outcome::Valid;
    // Only a valid area updates the data module's Current_KUNaz; the other outcomes leave it
    // unchanged.
    fDM->Current_KUNaz = r.name;
    return r;
}

QString message(const Result &result, const QString &otherMunicipality)
{
    switch (result.outcome) {
    case Outcome::Valid:
        return {};
    case Outcome::NotANumber:
        return QCoreApplication::translate("KatUzCheck", "Zadajte číslo katastrálneho územia !");
    case Outcome::Unknown:
        return QCoreApplication::translate("KatUzCheck", "Neplatné číslo KÚ: \"%1\"").arg(result.code);
    case Outcome::OtherMunicipality:
        return otherMunicipality.arg(result.code, result.name);
    }
    return {};
}

bool test(QWidget *parent, QLineEdit *edit, const QString &otherMunicipality, Result *result)
{
    QString code = edit->text();
    const Result r = check(code);
    if (edit->text() != code)
        edit->setText(code);
    if (result)
        *result = r;
    if (r.outcome == Outcome::Valid)
        return true;
    DialogService::instance().error(parent, QCoreApplication::translate("KatUzCheck", "Chyba"), message(r, otherMunicipality));
    edit->setFocus();
    return false;
}

}
