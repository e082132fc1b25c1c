/*
 * Edits one Okr_Def rule: its order number Pc, its kind, the part of the municipality or street, a
 * house number range with parity boxes, and the district number. The kind combo drives, through
 * kViews, both header labels and which page of the place stack shows. prepareShow loads both name
 * lists and, for a new rule, proposes the next Pc. checkFields validates in a fixed order and
 * resolves the chosen name to its id, and InsertOrUpdate then writes the rule with one MERGE
 * matched on the original Pc. An empty PC_Prav marks a new rule in every method that tests it.
 */
#include "TfOkrskyDefDet.h"

#include "DbError.h"
#include "DialogService.h"
#include "RecordWrite.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TfDM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One row of kViews: the place label, the numbers label and the page of NoteBookCObceUl to show.
struct KindView
{
    const char *place;
    const char *numbers;
    int page;
};

// By kind: none chosen, then kinds 0, 1 and 2.
const KindView kViews[4] = {
    {"    ???", "    Čísla /od - do/", 1},
    {"    Časť obce", "    Súpisné čísla /od - do/", 0},
    {"    Ulica", "    Orientačné čísla /od - do/", 2},
    {"    Ulica", "    Súpisné čísla /od - do/", 2},
};

// Strips the text and its leading zeros, so "007" becomes "7" and "000" becomes empty, which the
// range and district checks then treat as missing.
QString withoutLeadingZeros(const QString &text)
{
    QString t = text.trimmed();
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

QLabel *header(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: #c0c0c0; font-weight: bold; padding: 3px; }"));
    return l;
}

// The query's column 0 is the id and column 1 the name. The item whose trimmed id equals id is
// selected, with the last match winning. An empty or unmatched id leaves the index at -1, meaning
// no selection. A failed query throws DbException.
void fillNames(TAComboBox *combo, const QString &sql, const QString &id)
{
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    combo->clear();
    int selected = -1;
    while (q.next()) {
        combo->addItem(q.value(1).toString().trimmed());
        if (!id.isEmpty() && q.value(0).toString().trimmed() == id)
            selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
}

} // namespace

// The part and street combos get no parent here; buildUi adds them to the stacked widget.
TfOkrskyDefDet::TfOkrskyDefDet(QWidget *parent)
    : CodeEditDialog(parent),
      EditPc(new TAEdit(this)),
      AComboBoxIdentUl(new TAComboBox(this)),
      LabelCObceUl(header(this)),
      NoteBookCObceUl(new QStackedWidget(this)),
      AComboBoxCObce(new TAComboBox),
      AComboBoxUlica(new TAComboBox),
      LabelCisla(header(this)),
      EditOd(new TAEdit(this)),
      EditDo(new TAEdit(this)),
      CheckBoxP(new QCheckBox(tr("Párne čísla"), this)),
      CheckBoxN(new QCheckBox(tr("Nepárne čísla"), this)),
      EditOkrsok(new TAEdit(this))
{
    setWindowTitle(tr("Pravidlá pre okrsky"));
    buildUi();
    // These are the same checks that checkFields later runs through checkEdit.
    validateWith(EditPc, [this](QString &t, QString &m) { return checkPc(t, m); });
    validateWith(EditOd, [this](QString &t, QString &m) { return checkRange(t, m); });
    validateWith(EditDo, [this](QString &t, QString &m) { return checkRange(t, m); });
    validateWith(EditOkrsok, [](QString &t, QString &m) { return checkOkrsok(t, m); });
    for (TAEdit *e : {EditPc, EditOd, EditDo, EditOkrsok})
        watch(e);
    for (QCheckBox *box : {CheckBoxP, CheckBoxN}) {
        watch(box);
        enterActsAsTab(box);
    }
    for (TAComboBox *combo : {AComboBoxIdentUl, AComboBoxCObce, AComboBoxUlica})
        watch(combo);
    connect(AComboBoxIdentUl, &QComboBox::currentIndexChanged, this, &TfOkrskyDefDet::kindChanged);

    // Without fDM, or when DetailEdit is off, every input is disabled.
    const bool edit = fDM && fDM->DetailEdit;
    for (QWidget *w : std::initializer_list<QWidget *>{EditPc, AComboBoxIdentUl, NoteBookCObceUl, EditOd, EditDo,
                                                      CheckBoxP, CheckBoxN, EditOkrsok})
        w->setEnabled(edit);
    // The kind is still -1 at this point, so the first view row applies: question-mark label and
    // the blank page.
    kindChanged();
}

void TfOkrskyDefDet::buildUi()
{
    const auto digits = [](TAEdit *e, int length) {
        e->setMaxLength(length);
        // Only digits and spaces are accepted, up to 2 characters for Pc and the district and 5
        // for each range bound.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
    };
    digits(EditPc, 2);
    digits(EditOd, 5);
    digits(EditDo, 5);
    digits(EditOkrsok, 2);
    EditPc->setFixedWidth(36);
    EditPc->setAlignment(Qt::AlignCenter);
    EditPc->setToolTip(tr("Poradové číslo pravidla rozdelovania adries do okrskov..."));
    AComboBoxIdentUl->addItems({tr("Časť obce"), tr("Ulica+čOr"), tr("Ulica+Súp")});
    AComboBoxIdentUl->setCurrentIndex(-1);
    AComboBoxCObce->setToolTip(tr("Pravidlo pre časť obce..."));
    AComboBoxUlica->setToolTip(tr("Pravidlo pre ulicu..."));
    for (TAComboBox *combo : {AComboBoxCObce, AComboBoxUlica}) {
        combo->setEditable(false);
        combo->setMinimumWidth(200);
    }
    NoteBookCObceUl->addWidget(AComboBoxCObce);
    // Page 1 is blank, for when no kind is chosen. Pages 0 and 2 are the part and street combos
    // that kViews refers to.
    NoteBookCObceUl->addWidget(new QWidget);
    NoteBookCObceUl->addWidget(AComboBoxUlica);
    // The fixed height keeps the row from changing height when the page switches.
    NoteBookCObceUl->setFixedHeight(AComboBoxCObce->sizeHint().height());
    EditOd->setFixedWidth(56);
    EditDo->setFixedWidth(56);
    EditOd->setToolTip(tr("Pravidlo pre súpisné čísla od..."));
    EditDo->setToolTip(tr("Pravidlo pre súpisné čísla do..."));
    CheckBoxP->setToolTip(tr("Pravidlo [platí/neplatí] pre párne čísla domov..."));
    CheckBoxN->setToolTip(tr("Pravidlo [platí/neplatí] pre nepárne čísla domov..."));
    EditOkrsok->setFixedWidth(36);
    EditOkrsok->setAlignment(Qt::AlignCenter);
    QFont bold = EditOkrsok->font();
    bold.setBold(true);
    EditOkrsok->setFont(bold);
    EditOkrsok->setToolTip(tr("Číslo volebného okrsku..."));

    auto *pcHeader = header(this);
    pcHeader->setText(tr("P.č."));
    auto *kindHeader = header(this);
    kindHeader->setText(tr("Podľa:"));
    auto *okrsokHeader = header(this);
    okrsokHeader->setText(tr("Okrsok"));

    auto *range = new QHBoxLayout;
    range->addWidget(EditOd);
    range->addWidget(new QLabel(QStringLiteral("-"), this));
    range->addWidget(EditDo);
    range->addWidget(CheckBoxP);
    range->addWidget(CheckBoxN);

    auto *grid = new QGridLayout;
    grid->addWidget(pcHeader, 0, 0);
    grid->addWidget(kindHeader, 0, 1);
    grid->addWidget(LabelCObceUl, 0, 2);
    grid->addWidget(LabelCisla, 0, 3);
    grid->addWidget(okrsokHeader, 0, 4);
    grid->addWidget(EditPc, 1, 0);
    grid->addWidget(AComboBoxIdentUl, 1, 1);
    grid->addWidget(NoteBookCObceUl, 1, 2);
    grid->addLayout(range, 1, 3);
    grid->addWidget(EditOkrsok, 1, 4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfOkrskyDefDet::kindChanged()
{
    // The index is clamped to -1..2 and shifted by one: -1 uses row 0, kind 0 uses row 1, kind 2
    // uses row 3.
    const KindView &v = kViews[qBound(-1, AComboBoxIdentUl->currentIndex(), 2) + 1];
    LabelCObceUl->setText(tr(v.place));
    LabelCisla->setText(tr(v.numbers));
    NoteBookCObceUl->setCurrentIndex(v.page);
}

QString TfOkrskyDefDet::nextPc()
{
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    // Pc is text, so it is cast to an integer for the maximum. An empty table gives 0 + 1 = 1.
    if (!q.exec(QStringLiteral("SELECT coalesce(max(CAST(Pc AS integer)), 0) + 1 FROM Okr_Def")))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    const int next = q.next() ? q.value(0).toInt() : 1;
    // Padded to two digits: a maximum of 7 yields "08". Longer numbers are not cut here.
    return QString::number(next).rightJustified(2, QLatin1Char('0'));
}

void TfOkrskyDefDet::prepareShow()
{
    WaitCursor wait;
    fillNames(AComboBoxCObce, QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc ORDER BY NazCObce"), IdCObce);
    fillNames(AComboBoxUlica, QStringLiteral("SELECT IdUlica, NazUlica FROM Ulice ORDER BY NazUlica"), IdUlica);
    // Only a new rule gets a proposed Pc, and focus moves to the kind.
    if (PC_Prav.trimmed().isEmpty()) {
        EditPc->setText(nextPc());
        AComboBoxIdentUl->setFocus();
    }
    // Brings the labels and page in line with the kind set before the dialog is shown.
    kindChanged();
}

void TfOkrskyDefDet::showEvent(QShowEvent *event)
{
    CodeEditDialog::showEvent(event);
    const bool isNew = PC_Prav.trimmed().isEmpty();
    // Save is shown for a new rule or in edit mode, and for a new rule it is enabled at once.
    btnUlozit->setVisible(isNew || (fDM && fDM->DetailEdit));
    if (isNew)
        btnUlozit->setEnabled(true);
}

bool TfOkrskyDefDet::checkPc(QString &text, QString &message) const
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // " 7" gives 7 and then "07". Zero, negative numbers or non-digits fail.
    if (!ok || n <= 0) {
        message = tr("Neplatné poradové číslo pravidla !");
        return false;
    }
    text = QString::number(n).rightJustified(2, QLatin1Char('0'));
    // Keeping the rule's own Pc skips the duplicate lookup.
    if (text == PC_Prav.trimmed())
        return true;
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT PC FROM Okr_Def WHERE PC = :NewPC LIMIT 1"));
    // The padded form is looked up, so a typed "7" is checked as "07".
    q.bindValue(QStringLiteral(":NewPC"), text);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (q.next()) {
        message = tr("Duplicitný kľúč pravidla \"%1\"").arg(text);
        return false;
    }
    return true;
}

bool TfOkrskyDefDet::checkRange(QString &text, QString &message) const
{
    text = withoutLeadingZeros(text);
    if (!text.isEmpty())
        return true;
    // Kind 1 may leave a bound empty. Kinds 0 and 2 need a súpisné number, and no chosen kind
    // needs a house number.
    switch (AComboBoxIdentUl->currentIndex()) {
    case 1:
        return true;
    case 0:
    case 2:
        message = tr("Zadajte súpisné číslo");
        return false;
    default:
        message = tr("Zadajte číslo domu");
        return false;
    }
}

bool TfOkrskyDefDet::checkOkrsok(QString &text, QString &message)
{
    text = withoutLeadingZeros(text);
    if (!text.isEmpty())
        return true;
    message = tr("Zadajte číslo okrsku");
    return false;
}

bool TfOkrskyDefDet::checkEdit(TAEdit *edit, const std::function<bool(QString &, QString &)> &check)
{
    QString text = edit->text();
    QString message;
    const bool passed = check(text, message);
    // Normalised text such as "07" is written back only when it differs. On failure the result of
    // fail for this edit is returned.
    if (text != edit->text())
        edit->setText(text);
    return passed || fail(edit, message);
}

bool TfOkrskyDefDet::findPlace(TAComboBox *combo, const QString &sql, const QString &missing, QString &id)
{
    // Names are matched trimmed, and only the first matching row is used. The combo is reselected
    // by that name before the id is taken.
    const QString name = combo->currentText().trimmed();
    if (name.isEmpty())
        return fail(combo, missing);
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (!q.next())
        return fail(combo, missing);
    combo->setCurrentIndex(combo->findText(q.value(1).toString().trimmed()));
    id = q.value(0).toString().trimmed();
    return true;
}

bool TfOkrskyDefDet::checkFields()
{
    // The checks run in order (Pc, kind, place, range, bound order, parity, district) and stop at
    // the first failure.
    if (!checkEdit(EditPc, [this](QString &t, QString &m) { return checkPc(t, m); }))
        return false;
    const int kind = AComboBoxIdentUl->currentIndex();
    if (kind < 0) {
        DialogService::instance().error(this, tr("Chyba"), tr("Nie je nastavené podľa čoho má byť definované pravidlo !"));
        AComboBoxIdentUl->setFocus();
        return false;
    }
    // Kind 0 refreshes IdCObce; kinds 1 and 2 refresh IdUlica. The other id is left as it is.
    if (kind == 0
        && !findPlace(AComboBoxCObce, QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc WHERE trim(NazCObce) = :name"),
                      tr("Vyberte časť obce !"), IdCObce))
        return false;
    if (kind != 0
        && !findPlace(AComboBoxUlica, QStringLiteral("SELECT IdUlica, NazUlica FROM Ulice WHERE trim(NazUlica) = :name"),
                      tr("Vyberte ulicu !"), IdUlica))
        return false;
    const auto range = [this](QString &t, QString &m) { return checkRange(t, m); };
    if (!checkEdit(EditOd, range) || !checkEdit(EditDo, range))
        return false;
    // An empty bound converts to 0, so Od empty with Do 12 passes, while Od 15 with Do 12, or with
    // Do empty, fails.
    if (EditOd->text().toInt() > EditDo->text().toInt())
        return fail(EditDo, tr("Dolná hranica čísla domu pre aktuálne pravidlo je vyššia ako horná hranica"));
    // With no bounds the parities are cleared; with any bound, at least one parity is required.
    if (EditOd->text().isEmpty() && EditDo->text().isEmpty()) {
        CheckBoxP->setChecked(false);
        CheckBoxN->setChecked(false);
    } else if (!CheckBoxP->isChecked() && !CheckBoxN->isChecked()) {
        DialogService::instance().error(this, tr("Chyba"), tr("Aspoň jedno políčko /párne, nepárne/ musí byť začiarknuté!"));
        CheckBoxP->setFocus();
        return false;
    }
    return checkEdit(EditOkrsok, [](QString &t, QString &m) { return checkOkrsok(t, m); });
}

bool TfOkrskyDefDet::InsertOrUpdate()
{
    const QString pc = EditPc->text().trimmed();
    const int kind = AComboBoxIdentUl->currentIndex();
    // Empty bounds become 0 and are bound as NULL below.
    const int od = EditOd->text().toInt();
    const int po = EditDo->text().toInt();
    const int okrsok = EditOkrsok->text().toInt();
    QSqlQuery q(fDM->RAConnection());
    // Rows match on the original Pc, so the update can rename a rule to a new Pc. The version
    // guard adds a condition on the existing row, and the WHEN clauses come from whenMatched and
    // whenNotMatched.
    q.prepare(QStringLiteral(
        "MERGE INTO Okr_Def d "
        "USING (SELECT CAST(:pOrig AS text) AS orig, CAST(:pPC AS text) AS pc, CAST(:pIdentUl AS integer) AS identul, "
        "CAST(:pIdCObce AS text) AS idcobce, CAST(:pIdUlica AS text) AS idulica, CAST(:pCisDomu_Od AS integer) AS od, "
        "CAST(:pCisDomu_Do AS integer) AS hi, CAST(:pCisDomu_P AS boolean) AS p, CAST(:pCisDomu_N AS boolean) AS n, "
        "CAST(:pOkrsok AS integer) AS okrsok, CAST(:row_ver AS text) AS ver) s "
        "ON d.Pc = s.orig%3"
        "%1UPDATE SET Pc = s.pc, IdentUl = s.identul, IdCObce = s.idcobce, IdUlica = s.idulica, "
        "CisDomu_Od = s.od, CisDomu_Do = s.hi, CisDomu_P = s.p, CisDomu_N = s.n, Okrsok = s.okrsok"
        "%2INSERT (Pc, IdentUl, IdCObce, IdUlica, CisDomu_Od, CisDomu_Do, CisDomu_P, CisDomu_N, Okrsok) "
        "VALUES (s.pc, s.identul, s.idcobce, s.idulica, s.od, s.hi, s.p, s.n, s.okrsok)")
                  .arg(whenMatched(), whenNotMatched(), versionGuard(QStringLiteral("d"))));
    // The parities are stored only when some bound exists, otherwise NULL. For example, Od empty
    // and Do 12 stores od NULL, hi 12 and both flags.
    const bool hasRange = od > 0 || po > 0;
    q.bindValue(QStringLiteral(":pOrig"), PC_Prav.trimmed());
    q.bindValue(QStringLiteral(":pPC"), pc);
    q.bindValue(QStringLiteral(":pIdentUl"), kind);
    // Only the id that belongs to the kind is stored; the other is NULL.
    q.bindValue(QStringLiteral(":pIdCObce"), kind == 0 ? QVariant(IdCObce) : QVariant());
    q.bindValue(QStringLiteral(":pIdUlica"), kind != 0 ? QVariant(IdUlica) : QVariant());
    q.bindValue(QStringLiteral(":pCisDomu_Od"), od > 0 ? QVariant(od) : QVariant());
    q.bindValue(QStringLiteral(":pCisDomu_Do"), po > 0 ? QVariant(po) : QVariant());
    q.bindValue(QStringLiteral(":pCisDomu_P"), hasRange ? QVariant(CheckBoxP->isChecked()) : QVariant());
    q.bindValue(QStringLiteral(":pCisDomu_N"), hasRange ? QVariant(CheckBoxN->isChecked()) : QVariant());
    q.bindValue(QStringLiteral(":pOkrsok"), okrsok);
    const QString line = !PC_Prav.trimmed().isEmpty()
                             ? tr("Aktualizujem záznam (Okr_Def) - pravidlo \"%1\" (okrsok %2)...").arg(pc).arg(okrsok)
                             : tr("Vkladám nový záznam (Okr_Def) - pravidlo \"%1\" (okrsok %2)...").arg(pc).arg(okrsok);
    // When the write fails, Current_Pravidlo is left unchanged.
    if (!write(line, q))
        return false;
    // Lets the list's locateCurrent find the saved rule, even one renamed, after it refreshes.
    fDM->Current_Pravidlo = pc;
    return true;
}
