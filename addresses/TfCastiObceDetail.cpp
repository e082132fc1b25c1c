/*
 * Edits one part of the municipality, a row of CastiObc, in a dialog whose four field checks are
 * attached to their edits at construction and run again together before saving. The constructor
 * builds the widgets, hooks each check to its edit with validateWith and watches every input for
 * changes. prepareShow fills in a new record's code and first cadastral area. checkFields runs the
 * checks in order and writes back any normalised text. InsertOrUpdate then writes the row with one
 * MERGE and leaves the saved code in fDM->Current_IdCObce. An IdPrev of "0000" marks a new record
 * throughout.
 */
#include "TfCastiObceDetail.h"

#include "DbError.h"
#include "KatUzCheck.h"
#include "TAEdit.h"
#include "TerritorialPickers.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// The table named in code generation and in the code and name uniqueness checks.
const QString kTable = QStringLiteral("CastiObc");

// Every text input here is a TAEdit capped at a length, for example 4 for the code and 40 for the
// names.
TAEdit *newEdit(QWidget *parent, int maxLength)
{
    auto *e = new TAEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}
}

// The initialiser list runs in the header's declaration order, which creates each group box before
// the edits parented to it.
TfCastiObceDetail::TfCastiObceDetail(QWidget *parent)
    : CodeEditDialog(parent),
      PanelDetail(new QGroupBox(this)),
      EditDadozId(newEdit(PanelDetail, 4)),
      EditDadozNazov(newEdit(PanelDetail, 40)),
      // Wide enough for any stored order, so that one out of range shows as it is and is refused.
      EditDadozTr(newEdit(PanelDetail, 6)),
      EditDadozKUId(newEdit(PanelDetail, 6)),
      EditDadozKUNaz(newEdit(PanelDetail, 24)),
      chkLenAKU(new QCheckBox(tr(" Časť obce patrí len do tohto katastrálneho územia"), PanelDetail)),
      PanelMensiny(new QGroupBox(this)),
      EditDadozNazovMen(newEdit(PanelMensiny, 40))
{
    buildUi();
    // chkLenAKU and the minority name get no check, so they are never refused.
    validateWith(EditDadozId, [this](QString &t, QString &m) { return checkCode(t, m); });
    validateWith(EditDadozNazov, [this](QString &t, QString &m) { return checkName(t, m); });
    validateWith(EditDadozTr, [](QString &t, QString &m) { return checkOrder(t, m); });
    validateWith(EditDadozKUId, [this](QString &t, QString &m) { return checkArea(t, m); });
    // EditDadozKUNaz is not watched; it is read-only and only code sets its text.
    for (TAEdit *e : {EditDadozId, EditDadozNazov, EditDadozTr, EditDadozKUId, EditDadozNazovMen})
        watch(e);
    watch(chkLenAKU);
    enterActsAsTab(chkLenAKU);
    connect(EditDadozKUId, &TAEdit::buttonClicked, this, &TfCastiObceDetail::EditDadozKUIdButtonClick);

    // fDM is tested here, so with no data module the detail panel is disabled and the minority
    // panel is hidden and disabled.
    const bool edit = fDM && fDM->DetailEdit;
    const bool mensiny = fDM && fDM->Mensiny;
    PanelDetail->setEnabled(edit);
    PanelMensiny->setVisible(mensiny);
    PanelMensiny->setEnabled(edit && mensiny);
}

void TfCastiObceDetail::buildUi()
{
    EditDadozId->setAlignment(Qt::AlignCenter);
    EditDadozId->setFixedWidth(60);
    // The validator accepts only digits, including an empty text, so checkOrder still has to
    // enforce the 1 to 99 range.
    EditDadozTr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditDadozTr));
    EditDadozTr->setFixedWidth(40);
    EditDadozKUId->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditDadozKUId));
    // The ellipsis style gives the edit the button whose buttonClicked signal runs
    // EditDadozKUIdButtonClick.
    EditDadozKUId->setEditStyle(TAEdit::TEditStyle::esEllipsis);
    EditDadozKUId->setFixedWidth(90);
    // The area name is filled only by checkArea and the picker, never typed.
    EditDadozKUNaz->setReadOnly(true);
    EditDadozKUNaz->setFocusPolicy(Qt::NoFocus);

    auto *form = new QFormLayout(PanelDetail);
    form->addRow(tr("Kód"), EditDadozId);
    form->addRow(tr("Názov časti obce"), EditDadozNazov);
    form->addRow(tr("Poradie pri triedení"), EditDadozTr);
    auto *ku = new QHBoxLayout;
    ku->addWidget(EditDadozKUId);
    ku->addWidget(EditDadozKUNaz, 1);
    form->addRow(tr("číslo KÚ / Názov KÚ"), ku);
    form->addRow(QString(), chkLenAKU);

    auto *men = new QFormLayout(PanelMensiny);
    men->addRow(tr("Názov časti obce v jazyku národnostnej menšiny"), EditDadozNazovMen);
    men->setRowWrapPolicy(QFormLayout::WrapAllRows);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelDetail);
    layout->addWidget(PanelMensiny);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog follows its content, so hiding PanelMensiny shrinks
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(480);
}

void TfCastiObceDetail::prepareShow()
{
    if (IdPrev == QLatin1String("0000")) {
        EditDadozId->setText(nextCode(kTable, QStringLiteral("IdCObce")));
        if (fDM->DetailKUCount > 0) {
            QSqlQuery q(fDM->RAConnection());
            q.prepare(QStringLiteral("SELECT IdKU, NazSkS FROM v_Kodrix_KatUz WHERE IdObce = :obec ORDER BY IdKU LIMIT 1"));
            q.bindValue(QStringLiteral(":obec"), fDM->DetailId);
            const bool found = q.exec() && q.next();
            EditDadozKUId->setText(found ? q.value(0).toString().trimmed() : QStringLiteral("000000"));
            EditDadozKUNaz->setText(found ? q.value(1).toString().trimmed() : QStringLiteral("???"));
        } else {
            EditDadozKUId->clear();
            EditDadozKUNaz->clear();
        }
    }
    // With exactly one area in the municipality the flag is forced on and locked, for new and
    // existing records alike.
    if (fDM->DetailKUCount == 1) {
        chkLenAKU->setChecked(true);
        chkLenAKU->setEnabled(false);
    }
}

bool TfCastiObceDetail::checkCode(QString &code, QString &message) const
{
    return CodeEditDialog::checkCode(code, kTable, QStringLiteral("IdCObce"), tr("Zadajte platný kód časti obce !"), message);
}

bool TfCastiObceDetail::checkName(QString &name, QString &message) const
{
    // The trimmed name is the one checked for uniqueness, and checkFields writes it back to the
    // edit.
    name = name.trimmed();
    return CodeEditDialog::checkName(name, kTable, QStringLiteral("NazCObce"), tr("Časť obce \"%1\" už existuje"), message);
}

bool TfCastiObceDetail::checkOrder(QString &order, QString &message)
{
    // Example: " 07" is trimmed to "07", matches, gives 7 ≥ 1 and is stored back as "7"; "0" and
    // "00" fail the ≥ 1 test, and "100" fails the two-digit pattern.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    order = order.trimmed();
    if (digits.match(order).hasMatch() && order.toInt() >= 1) {
        order = QString::number(order.toInt());
        return true;
    }
    message = tr("Zadajte číslo od 1 do 99 !");
    return false;
}

bool TfCastiObceDetail::checkArea(QString &code, QString &message)
{
    // Without areas of the municipality in the code list a part may stay without one.
    if (fDM->DetailKUCount == 0 && code.trimmed().isEmpty()) {
        code.clear();
        EditDadozKUNaz->clear();
        return true;
    }
    // The name is shown for every outcome except NotANumber, so a refused number can still show
    // what was found. The message is set even when the number is valid, and only Valid passes.
    const KatUzCheck::Result r = KatUzCheck::check(code);
    if (r.outcome != KatUzCheck::Outcome::NotANumber)
        EditDadozKUNaz->setText(r.name);
    message = KatUzCheck::message(r, KatUzCheck::NepatriKObci);
    return r.outcome == KatUzCheck::Outcome::Valid;
}

// The typed number goes to fDM->Current_KU before picking, and the choice comes back in Current_KU
// and Current_KUNaz. On cancel both edits stay unchanged.
void TfCastiObceDetail::EditDadozKUIdButtonClick()
{
    fDM->Current_KU = EditDadozKUId->text().trimmed();
    if (!TerritorialPickers::pickKatUz(this, QStringLiteral("fCastiObceDetail")))
        return;
    EditDadozKUId->setText(fDM->Current_KU);
    EditDadozKUNaz->setText(fDM->Current_KUNaz);
    markChanged();
    EditDadozKUId->setFocus();
    // One simulated Return on the focused area edit makes the picked value go through the same
    // Return handling as a typed one.
    ZqFunctions::StlacKlavesy(Qt::Key_Return, 1, EditDadozKUId);
}

// Checks code, name, order and area in that order and stops at the first failure, which fail
// reports on that edit.
bool TfCastiObceDetail::checkFields()
{
    struct Field
    {
        TAEdit *edit;
        std::function<bool(QString &, QString &)> check;
    };
    const QList<Field> fields{
        {EditDadozId, [this](QString &t, QString &m) { return checkCode(t, m); }},
        {EditDadozNazov, [this](QString &t, QString &m) { return checkName(t, m); }},
        {EditDadozTr, [](QString &t, QString &m) { return checkOrder(t, m); }},
        {EditDadozKUId, [this](QString &t, QString &m) { return checkArea(t, m); }},
    };
    for (const Field &f : fields) {
        QString text = f.edit->text();
        QString message;
        const bool passed = f.check(text, message);
        // Normalised text is written back even when this field or a later one fails, so " 5 " in
        // the order becomes "5".
        if (text != f.edit->text())
            f.edit->setText(text);
        if (!passed)
            return fail(f.edit, message);
    }
    return true;
}

// %1 adds the minority name to the UPDATE unless it is kept, and %2 and %3 are the base class's
// matched and not-matched clauses. %4 appends the version guard for alias c to the ON condition.
// The INSERT always includes NazCObceMen.
QString TfCastiObceDetail::mergeStatement(bool keepMinorityName)
{
    return QStringLiteral(
               "MERGE INTO CastiObc c "
               "USING (SELECT CAST(:ParOrig AS text) AS orig, CAST(:IdCObce AS text) AS id, CAST(:NazCObce AS text) AS naz, "
               "CAST(:TrPor AS smallint) AS tr, CAST(:cKU AS text) AS ku, CAST(:LenAKU AS boolean) AS len, "
               "CAST(:NazCObceMen AS text) AS men, CAST(:row_ver AS text) AS ver) s ON c.IdCObce = s.orig%4"
               "%2UPDATE SET IdCObce = s.id, NazCObce = s.naz, TrPor = s.tr, cKU = s.ku, LenAKU = s.len%1"
               "%3INSERT (IdCObce, NazCObce, TrPor, cKU, LenAKU, NazCObceMen) "
               "VALUES (s.id, s.naz, s.tr, s.ku, s.len, s.men)")
        .arg(keepMinorityName ? QString() : QStringLiteral(", NazCObceMen = s.men"), whenMatched(), whenNotMatched(),
             versionGuard(QStringLiteral("c")));
}

bool TfCastiObceDetail::InsertOrUpdate()
{
    const QString code = EditDadozId->text().trimmed();
    const QString name = EditDadozNazov->text().trimmed();
    const QString area = EditDadozKUId->text().trimmed();
    const QString minority = EditDadozNazovMen->text().trimmed();
    // A disabled minority panel leaves the stored minority name alone.
    const bool minorityKept = !PanelMensiny->isEnabled();
    bool isNumber = false;
    // An empty or non-numeric order is bound as 1.
    const int order = EditDadozTr->text().trimmed().toInt(&isNumber);

    QSqlQuery q(fDM->RAConnection());
    q.prepare(mergeStatement(minorityKept));
    q.bindValue(QStringLiteral(":ParOrig"), IdPrev);
    q.bindValue(QStringLiteral(":IdCObce"), code);
    q.bindValue(QStringLiteral(":NazCObce"), nullIfEmpty(name));
    q.bindValue(QStringLiteral(":TrPor"), isNumber ? order : 1);
    q.bindValue(QStringLiteral(":cKU"), nullIfEmpty(area));
    q.bindValue(QStringLiteral(":LenAKU"), chkLenAKU->isChecked());
    // When the minority name is kept, an empty value is bound, so a newly inserted part gets no
    // minority name from this dialog.
    q.bindValue(QStringLiteral(":NazCObceMen"), nullIfEmpty(minorityKept ? QString() : minority));
    const QString line = IdPrev != QLatin1String("0000")
                             ? tr("Aktualizujem záznam (CastiObc) %1 %2...").arg(code, name)
                             : tr("Vkladám nový záznam (CastiObce) %1 %2...").arg(code, name);
    // If the write fails, Current_IdCObce keeps its earlier value.
    if (!write(line, q))
        return false;
    fDM->Current_IdCObce = code;
    return true;
}
