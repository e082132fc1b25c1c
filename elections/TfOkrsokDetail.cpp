/*
 * Implements the district editor, from building the form to saving one row of Okrsky. The
 * constructor builds the widgets, attaches the number and name checks, and marks the form changed
 * on edits. fDM flags decide whether the minority-language name is shown and whether anything can
 * be edited. prepareShow proposes a number for a new district, copies the address ids handed in by
 * the list into the address frame and fills its two combos. checkFields must pass before
 * InsertOrUpdate: it normalises the number and name, runs the address frame's own test and only
 * then takes the frame's address id, which the MERGE writes. After a successful write the saved
 * number goes to fDM->Current_Okrsok.
 */
#include "TfOkrsokDetail.h"

#include "DbError.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "RecordWrite.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Strips leading zeros so that "07" and "7" compare equal with Okrsok_Cislo and parse to the same
// integer; "00" becomes empty and is then reported as a missing number.
QString withoutLeadingZeros(const QString &text)
{
    QString t = text.trimmed();
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

QLabel *header(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: #c0c0c0; font-weight: bold; padding: 3px; }"));
    return l;
}

} // namespace

TfOkrsokDetail::TfOkrsokDetail(QWidget *parent)
    : CodeEditDialog(parent),
      PanelOkrsok(new QWidget(this)),
      EditDadozOkrsok(new TAEdit(PanelOkrsok)),
      GroupBoxVolM(new QGroupBox(this)),
      EditDadozNazVolM(new TAEdit(GroupBoxVolM)),
      LabelNazVolMMen(new QLabel(tr("Názov volebnej miestnosti v jazyku národnostnej menšiny"), GroupBoxVolM)),
      EditDadozNazVolMMen(new TAEdit(GroupBoxVolM)),
      frAdresa1(new TfrAdresa(this))
{
    setWindowTitle(tr("Okrsok, volebná miestnosť"));
    frAdresa1->setup(TfrAdresa::Host::OkrsokDetail);
    buildUi();
    validateWith(EditDadozOkrsok, [this](QString &t, QString &m) { return checkOkrsok(t, m); });
    validateWith(EditDadozNazVolM, [](QString &t, QString &m) { return checkName(t, m); });
    for (TAEdit *e : {EditDadozOkrsok, EditDadozNazVolM, EditDadozNazVolMMen})
        watch(e);
    // textEdited fires only for typing, not for setText from code, so filling the address frame in
    // prepareShow does not mark the form changed.
    for (QLineEdit *e : {static_cast<QLineEdit *>(frAdresa1->EditDadozCisDomu), static_cast<QLineEdit *>(frAdresa1->EditDadozCisOrien),
                         static_cast<QLineEdit *>(frAdresa1->EditDadozCisOrienZn), static_cast<QLineEdit *>(frAdresa1->EditDadozPCD),
                         static_cast<QLineEdit *>(frAdresa1->EditDadozPSC)})
        connect(e, &QLineEdit::textEdited, this, &TfOkrsokDetail::markChanged);
    watch(frAdresa1->AComboBoxCObce);
    watch(frAdresa1->AComboBoxNazUlica);

    // With no fDM both flags are false, so the minority name is hidden and the whole form is
    // read-only.
    const bool mensiny = fDM && fDM->Mensiny;
    LabelNazVolMMen->setVisible(mensiny);
    LabelNazVolMMen->setEnabled(mensiny);
    EditDadozNazVolMMen->setVisible(mensiny);
    EditDadozNazVolMMen->setEnabled(mensiny);
    const bool edit = fDM && fDM->DetailEdit;
    PanelOkrsok->setEnabled(edit);
    GroupBoxVolM->setEnabled(edit);
    frAdresa1->setEnabled(edit);
}

void TfOkrsokDetail::buildUi()
{
    auto *label = new QLabel(tr("Číslo volebného okrsku / okrsku na konanie referenda"), PanelOkrsok);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    EditDadozOkrsok->setFont(bold);
    EditDadozOkrsok->setAlignment(Qt::AlignCenter);
    // At most two digits, and the validator allows only digits, so a saved number is 1 to 99 once
    // checkOkrsok has rejected empty and all-zero text.
    EditDadozOkrsok->setMaxLength(2);
    EditDadozOkrsok->setFixedWidth(40);
    EditDadozOkrsok->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditDadozOkrsok));
    auto *okrsok = new QHBoxLayout(PanelOkrsok);
    okrsok->addWidget(label);
    okrsok->addWidget(EditDadozOkrsok);
    okrsok->addStretch();

    EditDadozNazVolM->setMaxLength(60);
    EditDadozNazVolMMen->setMaxLength(60);
    auto *volm = new QVBoxLayout(GroupBoxVolM);
    volm->addWidget(new QLabel(tr("Názov volebnej miestnosti"), GroupBoxVolM));
    volm->addWidget(EditDadozNazVolM);
    volm->addWidget(LabelNazVolMMen);
    volm->addWidget(EditDadozNazVolMMen);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelOkrsok);
    layout->addWidget(header(tr("    Volebná miestnosť"), this));
    layout->addWidget(GroupBoxVolM);
    layout->addSpacing(1);
    // The frame carries its own header "    Adresa volebnej miestnosti".
    layout->addWidget(frAdresa1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(560);
}

int TfOkrsokDetail::nextOkrsok()
{
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    // coalesce turns an empty table into 0 + 1 = 1; a query error is thrown to the caller as
    // DbException.
    if (!q.exec(QStringLiteral("SELECT coalesce(max(Okrsok), 0) + 1 FROM Okrsky")))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.next() ? q.value(0).toInt() : 1;
}

void TfOkrsokDetail::prepareShow()
{
    WaitCursor wait;
    // Only a new district, with an empty Okrsok_Cislo, gets a proposed number; an opened district
    // keeps whatever the edit already holds.
    if (Okrsok_Cislo.trimmed().isEmpty())
        EditDadozOkrsok->setText(QString::number(nextOkrsok()));
    frAdresa1->IdAdresa = IdAdresa_TP;
    frAdresa1->IdCObce = IdCObce_TP;
    frAdresa1->Cast_obce = Cast_obce_TP;
    frAdresa1->IdUlica = IdUlica_TP;
    frAdresa1->Ulica = Ulica_TP;
    // The combos are filled after the ids are copied, because the fill calls take the frame's ids
    // as the items to select.
    fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, frAdresa1->IdCObce, frAdresa1->Cast_obce);
    fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, frAdresa1->IdUlica, frAdresa1->Ulica);
}

bool TfOkrsokDetail::checkOkrsok(QString &text, QString &message) const
{
    text = withoutLeadingZeros(text);
    if (text.isEmpty()) {
        message = tr("Zadajte číslo okrsku");
        return false;
    }
    // Keeping the opened district's own number needs no query; otherwise its own row would count
    // as a duplicate. Example: opened as "5", typed "05" → normalised "5" → accepted.
    if (text == Okrsok_Cislo.trimmed())
        return true;
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Okrsok FROM Okrsky WHERE Okrsok = :NewId LIMIT 1"));
    q.bindValue(QStringLiteral(":NewId"), text.toInt());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (q.next()) {
        message = tr("Duplicitný kľúč \"%1\"").arg(text);
        return false;
    }
    return true;
}

bool TfOkrsokDetail::checkName(QString &text, QString &message)
{
    text = text.trimmed();
    if (!text.isEmpty())
        return true;
    message = tr("Zadajte názov volebnej miestnosti");
    return false;
}

bool TfOkrsokDetail::checkFields()
{
    for (TAEdit *edit : {EditDadozOkrsok, EditDadozNazVolM}) {
        QString text = edit->text();
        QString message;
        // Each check may rewrite the text (trimmed, zeros stripped), and that text goes back into
        // the edit whether the check passes or not, so the saved value is the one shown.
        const bool passed = edit == EditDadozOkrsok ? checkOkrsok(text, message) : checkName(text, message);
        if (text != edit->text())
            edit->setText(text);
        if (!passed)
            return fail(edit, message);
    }
    bool ok = false;
    // frAdresaTest reports through ok; IdAdresa_TP is taken from the frame only after the test
    // passes, so InsertOrUpdate never sees an unchecked address id.
    frAdresa1->frAdresaTest(ok);
    if (!ok)
        return false;
    IdAdresa_TP = frAdresa1->IdAdresa;
    return true;
}

bool TfOkrsokDetail::InsertOrUpdate()
{
    const int okrsok = EditDadozOkrsok->text().trimmed().toInt();
    const QString name = EditDadozNazVolM->text().trimmed();
    // The minority name is saved only when its edit is enabled, which the constructor ties to
    // fDM->Mensiny; otherwise an empty string goes through nullIfEmpty.
    const QString men = EditDadozNazVolMMen->isEnabled() ? EditDadozNazVolMMen->text().trimmed() : QString();
    QSqlQuery q(fDM->RAConnection());
    // The row is matched by the number the form was opened with. For a new district :pOrig is 0
    // (empty text → toInt), a number checkOkrsok never lets through, so the insert branch runs.
    q.prepare(QStringLiteral(
        "MERGE INTO Okrsky k "
        "USING (SELECT CAST(:pOrig AS integer) AS orig, CAST(:pOkrsok AS integer) AS okrsok, "
        "CAST(:pNazVolM AS text) AS naz, CAST(:pNazVolMMen AS text) AS men, CAST(:pIdAdresa AS integer) AS adr, "
        "CAST(:row_ver AS text) AS ver) s "
        "ON k.Okrsok = s.orig%3"
        "%1UPDATE SET Okrsok = s.okrsok, NazVolM = s.naz, NazVolMMen = s.men, IdAdresa = s.adr"
        "%2INSERT (Okrsok, NazVolM, NazVolMMen, IdAdresa) VALUES (s.okrsok, s.naz, s.men, s.adr)")
                  .arg(whenMatched(), whenNotMatched(), versionGuard(QStringLiteral("k"))));
    q.bindValue(QStringLiteral(":pOrig"), Okrsok_Cislo.trimmed().toInt());
    q.bindValue(QStringLiteral(":pOkrsok"), okrsok);
    q.bindValue(QStringLiteral(":pNazVolM"), name);
    q.bindValue(QStringLiteral(":pNazVolMMen"), nullIfEmpty(men));
    q.bindValue(QStringLiteral(":pIdAdresa"), IdAdresa_TP);
    const QString line = !Okrsok_Cislo.trimmed().isEmpty()
                             ? tr("Aktualizujem záznam (Okrsky) - okrsok číslo: %1 (%2)...").arg(okrsok).arg(name)
                             : tr("Vkladám nový záznam (Okrsky) - okrsok číslo: %1 (%2)...").arg(okrsok).arg(name);
    if (!write(line, q))
        return false;
    // Current_Okrsok changes only after write succeeds.
    fDM->Current_Okrsok = okrsok;
    return true;
}
