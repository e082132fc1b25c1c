/*
 * Edits or shows one street record of the Ulice table on the shared code-edit dialog. The
 * constructor builds the groups, attaches checks to the code and name edits, and enables the
 * widgets according to fDM->DetailEdit and fDM->Mensiny. prepareShow fills the list of parts of
 * the municipality and, for a new record, proposes a code. On save, checkFields validates the
 * code, the name and the part, turning the part's name into IdCObce. InsertOrUpdate then writes
 * the row with one MERGE matched on IdPrev.
 */
#include "TfUliceDetail.h"

#include "DbError.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TfDM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
const QString kTable = QStringLiteral("Ulice");

// Returns 0 when the query fails or yields no row, so callers cannot tell an empty table from an
// error.
int count(const QString &table)
{
    QSqlQuery q(fDM->RAConnection());
    // The table is one of the dialog's own.
    return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next() ? q.value(0).toInt() : 0;
}
}

TfUliceDetail::TfUliceDetail(QWidget *parent)
    : CodeEditDialog(parent),
      GroupUlica(new QGroupBox(tr("Ulica"), this)),
      EditDadozId(new TAEdit(GroupUlica)),
      EditDadozNazov(new TAEdit(GroupUlica)),
      AComboBoxTyp(new TAComboBox(GroupUlica)),
      GroupCastObce(new QGroupBox(tr("Časť obce"), this)),
      AComboBoxCObce(new TAComboBox(GroupCastObce)),
      GroupMensiny(new QGroupBox(tr("Názov ulice v jazyku národnostnej menšiny"), this)),
      EditDadozNazovMen(new TAEdit(GroupMensiny)),
      CheckBoxLenACO(new QCheckBox(tr(" Ulica patrí len do tejto časti obce"), this))
{
    buildUi();
    // Each validator may change the text and fills in the message on failure; checkFields runs the
    // same checks again on save.
    validateWith(EditDadozId, [this](QString &t, QString &m) { return checkCode(t, m); });
    validateWith(EditDadozNazov, [this](QString &t, QString &m) { return checkName(t, m); });
    for (TAEdit *e : {EditDadozId, EditDadozNazov, EditDadozNazovMen})
        watch(e);
    watch(AComboBoxTyp);
    watch(AComboBoxCObce);
    watch(CheckBoxLenACO);
    enterActsAsTab(CheckBoxLenACO);

    // A null fDM leaves everything read-only and the minority group hidden.
    const bool edit = fDM && fDM->DetailEdit;
    const bool mensiny = fDM && fDM->Mensiny;
    GroupUlica->setEnabled(edit);
    GroupCastObce->setEnabled(edit);
    CheckBoxLenACO->setEnabled(edit);
    GroupMensiny->setVisible(mensiny);
    GroupMensiny->setEnabled(edit && mensiny);
}

void TfUliceDetail::buildUi()
{
    EditDadozId->setMaxLength(4);
    EditDadozId->setAlignment(Qt::AlignCenter);
    EditDadozId->setFixedWidth(60);
    EditDadozNazov->setMaxLength(30);
    EditDadozNazovMen->setMaxLength(30);
    AComboBoxTyp->addItems({tr("Ulica"), tr("Námestie")});
    AComboBoxCObce->setMinimumWidth(260);

    auto *ulica = new QFormLayout(GroupUlica);
    ulica->addRow(tr("Kód"), EditDadozId);
    ulica->addRow(tr("Názov ulice"), EditDadozNazov);
    ulica->addRow(tr("Typ"), AComboBoxTyp);
    auto *cast = new QFormLayout(GroupCastObce);
    cast->addRow(tr("Názov"), AComboBoxCObce);
    auto *men = new QVBoxLayout(GroupMensiny);
    men->addWidget(EditDadozNazovMen);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBoxLenACO);
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupUlica);
    layout->addWidget(GroupCastObce);
    layout->addWidget(GroupMensiny);
    layout->addSpacing(11);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(460);
}

void TfUliceDetail::prepareShow()
{
    // IdPrev 0000 is treated as a new record. It gets the code from nextCode and, as a default
    // part, the one with the lowest IdCObce.
    if (IdPrev == QLatin1String("0000")) {
        EditDadozId->setText(nextCode(kTable, QStringLiteral("IdUlica")));
        QSqlQuery q(fDM->RAConnection());
        if (q.exec(QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc ORDER BY IdCObce LIMIT 1")) && q.next()) {
            IdCObce = q.value(0).toString().trimmed();
            Cast_obce = q.value(1).toString().trimmed();
        }
    }
    QString name;
    fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, IdCObce, name);
    // For an existing street, when the list has at least two parts and the table holds one street
    // only, the flag is cleared and locked.
    if (IdPrev != QLatin1String("0000") && AComboBoxCObce->count() >= 2 && count(kTable) == 1) {
        CheckBoxLenACO->setChecked(false);
        CheckBoxLenACO->setEnabled(false);
    }
}

bool TfUliceDetail::checkCode(QString &code, QString &message) const
{
    return CodeEditDialog::checkCode(code, kTable, QStringLiteral("IdUlica"), tr("Zadajte platný kód ulice !"), message);
}

bool TfUliceDetail::checkName(QString &name, QString &message) const
{
    // The trimmed name goes back to the caller through the reference, and checkFields writes it
    // into the edit.
    name = name.trimmed();
    return CodeEditDialog::checkName(name, kTable, QStringLiteral("NazUlica"), tr("Ulica \"%1\" už existuje"), message);
}

bool TfUliceDetail::TestCObce()
{
    // When the list has items but no text, the last empty item is selected, searching from the
    // end. An empty list stays without a selection and fails below.
    if (AComboBoxCObce->count() > 0 && AComboBoxCObce->currentText().isEmpty()) {
        for (int i = AComboBoxCObce->count() - 1; i >= 0; --i)
            if (AComboBoxCObce->itemText(i).isEmpty()) {
                AComboBoxCObce->setCurrentIndex(i);
                break;
            }
    }
    if (AComboBoxCObce->currentIndex() < 0)
        return fail(AComboBoxCObce, tr("Zadajte časť obce"));
    return true;
}

bool TfUliceDetail::SetIdCObce()
{
    const QString name = AComboBoxCObce->currentText().trimmed();
    QSqlQuery q(fDM->RAConnection());
    // Matches the part by name through lindar_txt and takes the lowest IdCObce when several parts
    // share a name. A database error throws instead of returning false.
    q.prepare(QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc WHERE lindar_txt(NazCObce) = :name ORDER BY IdCObce LIMIT 1"));
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), fDM->RAConnection()));
    if (!q.next())
        return fail(AComboBoxCObce, tr("Nenašiel som časť obce \"%1\"").arg(name));
    IdCObce = q.value(0).toString().trimmed();
    Cast_obce = q.value(1).toString().trimmed();
    return true;
}

bool TfUliceDetail::checkFields()
{
    // Stops at the first failing edit; a text changed by its check is written back even when the
    // check fails.
    for (TAEdit *edit : {EditDadozId, EditDadozNazov}) {
        QString text = edit->text();
        QString message;
        const bool passed = edit == EditDadozId ? checkCode(text, message) : checkName(text, message);
        if (text != edit->text())
            edit->setText(text);
        if (!passed)
            return fail(edit, message);
    }
    // The part is checked only once the code and name pass, and SetIdCObce runs only when a part
    // is selected.
    return TestCObce() && SetIdCObce();
}

bool TfUliceDetail::InsertOrUpdate()
{
    const QString code = EditDadozId->text().trimmed();
    const QString name = EditDadozNazov->text().trimmed();
    // A disabled minority group means the minority name stays as it is: the update leaves
    // NazUlicaMen out, and a new row gets NULL.
    const bool minorityKept = !GroupMensiny->isEnabled();
    QSqlQuery q(fDM->RAConnection());
    // %1 adds the minority column to the update, %2 and %3 are the base dialog's WHEN clauses, and
    // %4 is its row-version condition on alias u. The row is matched on IdPrev, so a changed code
    // updates that same row.
    q.prepare(QStringLiteral(
                  "MERGE INTO Ulice u "
                  "USING (SELECT CAST(:ParOrig AS text) AS orig, CAST(:IdUlica AS text) AS id, CAST(:NazUlica AS text) AS naz, "
                  "CAST(:TypU AS text) AS typ, CAST(:IdCObce AS text) AS cobce, CAST(:LenACO AS boolean) AS len, "
                  "CAST(:NazUlicaMen AS text) AS men, CAST(:row_ver AS text) AS ver) s ON u.IdUlica = s.orig%4"
                  "%2UPDATE SET IdUlica = s.id, NazUlica = s.naz, TypU = s.typ, IdCObce = s.cobce, "
                  "LenACO = s.len%1"
                  "%3INSERT (IdUlica, NazUlica, TypU, IdCObce, LenACO, NazUlicaMen) "
                  "VALUES (s.id, s.naz, s.typ, s.cobce, s.len, s.men)")
                  .arg(minorityKept ? QString() : QStringLiteral(", NazUlicaMen = s.men"), whenMatched(), whenNotMatched(),
                       versionGuard(QStringLiteral("u"))));
    q.bindValue(QStringLiteral(":ParOrig"), IdPrev);
    q.bindValue(QStringLiteral(":IdUlica"), code);
    q.bindValue(QStringLiteral(":NazUlica"), nullIfEmpty(name));
    // The type is stored by the item's text: Námestie as N, anything else as U.
    q.bindValue(QStringLiteral(":TypU"), AComboBoxTyp->currentText() == tr("Námestie") ? QStringLiteral("N") : QStringLiteral("U"));
    q.bindValue(QStringLiteral(":IdCObce"), IdCObce);
    q.bindValue(QStringLiteral(":LenACO"), CheckBoxLenACO->isChecked());
    q.bindValue(QStringLiteral(":NazUlicaMen"), nullIfEmpty(minorityKept ? QString() : EditDadozNazovMen->text().trimmed()));
    const QString line = IdPrev != QLatin1String("0000") ? tr("Aktualizujem záznam (Ulice) %1 %2...").arg(code, name)
                                                         : tr("Vkladám nový záznam (Ulice) %1 %2...").arg(code, name);
    if (!write(line, q))
        return false;
    // The saved code becomes current only after the write succeeds.
    fDM->Current_IdUlica = code;
    return true;
}
