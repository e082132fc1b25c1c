/*
 * Edits one row of the VPreukaz table, identified by the RC1/RC2 pair (from which a birth date is
 * derived), the election kind and the election date. otvor reads the row through the v_VPreukaz
 * view, fills a modal form and runs it. On the first show, takeRecord keeps a snapshot of the key,
 * which reload, checkVersion, the duplicate check and the write's *_Orig arguments all rely on.
 * Fields are checked one by one when Tab leaves them, and all together in RecordTest.
 * InsertOrUpdate then checks the row version and calls sp_UPSERT_VPreukaz in one transaction.
 * fDM's Current_* fields are shared state that fill and a successful write update.
 */
#include "TfVPreukazDetail.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "EditEntry.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "RecordWrite.h"
#include "RowVersion.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfAdresyZozn.h"
#include "TfDM.h"
#include "TfVolici.h"
#include "TfrDatum.h"
#include "VolbyTexty.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Text is first passed through Kontroly::FormatujDatum and then parsed as dd.MM.yyyy. An empty or
// unparsable result gives an invalid QDate, which callers test with isValid or compare directly.
QDate dateOf(const QString &text)
{
    return QDate::fromString(Kontroly::FormatujDatum(text.trimmed()), QStringLiteral("dd.MM.yyyy"));
}

// A NULL column reads as an empty string and any other value is trimmed. A column name the record
// lacks yields an invalid QVariant, which is null, so it also reads as empty.
QString text(const QSqlRecord &row, const char *field)
{
    const QVariant v = row.value(QLatin1String(field));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A NULL or non-date value shows as an empty field rather than as a date string.
QString dateText(const QVariant &v)
{
    return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The optional pattern restricts typing to at most N digits, and an empty field stays allowed. The
// validator is parented to the edit, so the edit owns it.
TEditDadoz *edit(QWidget *parent, int maxLength, const char *digits = nullptr)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(digits)), e));
    return e;
}

// Grey bold caption bar that separates the form's sections.
QLabel *bar(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: #c0c0c0; font-weight: bold; padding: 3px; }"));
    return l;
}

} // namespace

// buildUi has to run first, because connectControls wires up the widgets it creates. setSaveButton
// then hands btnUloz to the base dialog.
TfVPreukazDetail::TfVPreukazDetail(QWidget *parent) : SaveCloseDialog(parent)
{
    setWindowTitle(tr("Hlasovací preukaz - detail"));
    buildUi();
    connectControls();
    setSaveButton(btnUloz);
}

void TfVPreukazDetail::buildUi()
{
    EditDadozCisloPr = edit(this, 10, "\\d{0,10}");
    frDatumVolPr = new TfrDatum(this);
    frDatumVolPr->LabelDatum->setText(tr("Vydaný dňa"));
    frDatumVolPr->EditDadozDatum->setButtonVisible(true);
    CheckBoxObcanSR = new QCheckBox(tr("Štátny občan SR"), this);
    // A third, partial state means citizenship is unknown. fill leaves this state when ObcanSR is
    // NULL, RecordTest treats it as "not a citizen", and InsertOrUpdate writes it as false.
    CheckBoxObcanSR->setTristate(true);
    CheckBoxObcanSR->setCheckState(Qt::PartiallyChecked);
    EditDadozRC1 = edit(this, 6, "\\d{0,6}");
    EditDadozRC1->setButtonVisible(true);
    EditDadozRC2 = edit(this, 4, "\\d{0,4}");
    EditDadozVek = edit(this, 3);
    ZqFunctions::SetEditReadOnly(EditDadozVek);
    EditDadozTitulPred = edit(this, 10);
    EditDadozPriezv = edit(this, 36);
    EditDadozMeno = edit(this, 24);
    EditDadozRodeny = edit(this, 36);
    EditDadozTitulZa = edit(this, 10);
    CheckBoxTPvObci = new QCheckBox(tr("TP len v obci"), this);
    AComboBoxNazUlica = new TAComboBox(this);
    EditDadozCisDomu = edit(this, 5, "\\d{0,5}");
    EditDadozCisOrien = edit(this, 5, "\\d{0,5}");
    EditDadozCisOrienZn = edit(this, 1);
    EditDadozByt = edit(this, 3);
    AComboBoxCObce = new TAComboBox(this);
    // NoInsert keeps typed names out of the lists. The typed text lives only as the edit text,
    // which InsertOrUpdate reads through currentText.
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->lineEdit()->setPlaceholderText(tr("Prázdny..."));
        list->setMinimumWidth(240);
    }
    EditDadozPCD = edit(this, 10);
    EditDadozPCD->setButtonVisible(true);
    EditDadozObec = edit(this, 50);
    ZqFunctions::SetEditReadOnly(EditDadozObec);
    EditDadozPSC = edit(this, 6);
    EditDadozOkres = edit(this, 24);
    ZqFunctions::SetEditReadOnly(EditDadozOkres);
    EditDadozOkrsok = edit(this, 2, "\\d{0,2}");
    AComboBoxDruhVolby = new TAComboBox(this);
    AComboBoxDruhVolby->addItems(VolbyTexty::druhyVolieb());
    // No kind is chosen at the start. Index -1 maps to kind 0, which testDruh refuses.
    AComboBoxDruhVolby->setCurrentIndex(-1);
    frDatumVolby = new TfrDatum(this);
    frDatumVolby->LabelDatum->setText(tr("Dátum volieb"));
    frDatumVolby->KalendarUp = true;
    frDatumVolby->EditDadozDatum->setButtonVisible(true);
    btnUloz = new QPushButton(tr("&Uložiť"), this);
    btnKoniec = new QPushButton(tr("&Koniec"), this);
    for (QPushButton *b : {btnUloz, btnKoniec})
        b->setAutoDefault(false);

    // Widths come from the width of one digit. Fields with a visible button (RC1, PCD) get 34
    // extra pixels instead of 16. For example, if a digit is 7 px wide, RC1 is 7*6+34 = 76 px and
    // RC2 is 7*4+16 = 44 px.
    const int digit = EditDadozRC1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EditDadozRC1->setFixedWidth(digit * 6 + 34);
    EditDadozRC2->setFixedWidth(digit * 4 + 16);
    EditDadozVek->setFixedWidth(digit * 3 + 16);
    EditDadozCisloPr->setFixedWidth(digit * 10 + 16);
    for (TEditDadoz *e : {EditDadozCisDomu, EditDadozCisOrien})
        e->setFixedWidth(digit * 5 + 16);
    EditDadozCisOrienZn->setFixedWidth(digit * 2 + 12);
    EditDadozByt->setFixedWidth(digit * 3 + 16);
    EditDadozPCD->setFixedWidth(digit * 10 + 34);
    EditDadozPSC->setFixedWidth(digit * 6 + 16);
    EditDadozOkrsok->setFixedWidth(digit * 2 + 16);

    // The buddy lets a caption's mnemonic move focus to its field.
    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        return l;
    };
    // A caption above its field.
    auto field = [&label](QGridLayout *grid, const QString &caption, QWidget *w, int row, int column, int span = 1) {
        grid->addWidget(label(caption, w), row, column, 1, span);
        grid->addWidget(w, row + 1, column, 1, span);
    };
    auto *layout = new QVBoxLayout(this);
    auto *preukaz = new QGridLayout;
    field(preukaz, tr("Číslo hlasovacieho preukazu"), EditDadozCisloPr, 0, 0);
    // The date frame spans two rows and sits at the bottom, so its edit lines up with the number
    // field in the second row.
    preukaz->addWidget(frDatumVolPr, 0, 1, 2, 1, Qt::AlignBottom);
    preukaz->setColumnStretch(2, 1);
    layout->addLayout(preukaz);

    layout->addWidget(bar(tr("   Oprávnený volič"), this));
    auto *volic = new QGridLayout;
    volic->addWidget(CheckBoxObcanSR, 0, 0, 1, 4);
    auto *rc = new QHBoxLayout;
    rc->addWidget(EditDadozRC1);
    rc->addWidget(new QLabel(QStringLiteral("/"), this));
    rc->addWidget(EditDadozRC2);
    rc->addStretch();
    volic->addWidget(label(tr("RČ"), EditDadozRC1), 1, 0);
    volic->addLayout(rc, 2, 0);
    field(volic, tr("Vek"), EditDadozVek, 1, 1);
    field(volic, tr("Titul pred"), EditDadozTitulPred, 1, 2);
    field(volic, tr("Priezvisko"), EditDadozPriezv, 3, 0, 2);
    field(volic, tr("Meno"), EditDadozMeno, 3, 2);
    field(volic, tr("Rodený(-á)"), EditDadozRodeny, 5, 0, 2);
    field(volic, tr("Titul za"), EditDadozTitulZa, 5, 2);
    volic->setColumnStretch(0, 1);
    volic->setColumnStretch(2, 1);
    layout->addLayout(volic);

    layout->addWidget(bar(tr("   Adresa trvalého pobytu voliča"), this));
    auto *adresa = new QGridLayout;
    adresa->addWidget(CheckBoxTPvObci, 0, 0, 1, 3);
    field(adresa, tr("Názov ulice"), AComboBoxNazUlica, 1, 0);
    auto *cisla = new QHBoxLayout;
    cisla->addWidget(EditDadozCisDomu);
    cisla->addWidget(new QLabel(QStringLiteral("/"), this));
    cisla->addWidget(EditDadozCisOrien);
    cisla->addWidget(EditDadozCisOrienZn);
    cisla->addStretch();
    auto *cislaLabel = new QHBoxLayout;
    cislaLabel->addWidget(label(tr("č. súpisné"), EditDadozCisDomu));
    cislaLabel->addSpacing(24);
    cislaLabel->addWidget(label(tr("č. orientačné"), EditDadozCisOrien));
    cislaLabel->addStretch();
    adresa->addLayout(cislaLabel, 1, 1);
    adresa->addLayout(cisla, 2, 1);
    field(adresa, tr("Byt"), EditDadozByt, 1, 2);
    field(adresa, tr("Názov časti obce"), AComboBoxCObce, 3, 0);
    field(adresa, tr("Index domu (PČD)"), EditDadozPCD, 3, 1, 2);
    field(adresa, tr("Názov obce"), EditDadozObec, 5, 0);
    field(adresa, tr("PSČ"), EditDadozPSC, 5, 1, 2);
    field(adresa, tr("Okres"), EditDadozOkres, 7, 0);
    field(adresa, tr("Číslo okrsku"), EditDadozOkrsok, 7, 1, 2);
    adresa->setColumnStretch(0, 1);
    layout->addLayout(adresa);

    layout->addSpacing(6);
    auto *volby = new QGridLayout;
    field(volby, tr("Druh"), AComboBoxDruhVolby, 0, 0);
    volby->addWidget(frDatumVolby, 0, 1, 2, 1, Qt::AlignBottom);
    volby->setColumnStretch(0, 1);
    layout->addLayout(volby);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUloz);
    buttons->addWidget(btnKoniec);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(560);
}

// Wires change tracking, per-field checks and the lookup buttons. Every edit reports user typing
// through textEdited, which programmatic setText does not emit, so filling the form does not mark
// it changed.
void TfVPreukazDetail::connectControls()
{
    const QList<TEditDadoz *> edits{EditDadozCisloPr,    EditDadozRC1,     EditDadozRC2,    EditDadozTitulPred,
                                    EditDadozPriezv,     EditDadozMeno,    EditDadozRodeny, EditDadozTitulZa,
                                    EditDadozCisDomu,    EditDadozCisOrien, EditDadozCisOrienZn, EditDadozByt,
                                    EditDadozPCD,        EditDadozPSC,     EditDadozOkrsok, EditDadozVek,
                                    EditDadozObec,       EditDadozOkres};
    for (TEditDadoz *e : edits) {
        EditEntry::attach(e);
        connect(e, &QLineEdit::textEdited, this, &TfVPreukazDetail::markChanged);
        // Leaving a field with Tab runs that field's check. Its boolean result is ignored here,
        // because fail has already shown the message and moved focus back.
        connect(e, &TEditDadoz::tabExit, this, [this, e](Qt::KeyboardModifiers) { testOnTab(e); });
    }
    // The dates change by typing or by the calendar.
    for (TEditDadoz *e : {frDatumVolPr->EditDadozDatum, frDatumVolby->EditDadozDatum})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires on programmatic setText, including the one in fill. The
            // m_shown guard keeps the fill made before the first show from marking the form dirty.
            // Later refills in reload are reset by takeRecord.
            if (m_shown)
                markChanged();
        });
    for (TEditDadoz *e : {EditDadozPriezv, EditDadozMeno, EditDadozRodeny})
        connect(e, &TEditDadoz::exited, this, [e] { e->setText(ZqFunctions::PrvePismenoVelke(e->text())); });
    connect(EditDadozPSC, &TEditDadoz::exited, this,
            [this] { EditDadozPSC->setText(ZqFunctions::FormatujPSC(EditDadozPSC->text())); });
    // The age depends on both RC parts and the election date, so leaving any of the three
    // recomputes it.
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2, frDatumVolby->EditDadozDatum})
        connect(e, &TEditDadoz::exited, this, &TfVPreukazDetail::VypocitajVek);
    for (QCheckBox *box : {CheckBoxObcanSR, CheckBoxTPvObci})
        box->installEventFilter(this);
    connect(CheckBoxObcanSR, &QCheckBox::clicked, this, &TfVPreukazDetail::markChanged);
    connect(CheckBoxTPvObci, &QCheckBox::clicked, this, &TfVPreukazDetail::CheckBoxTPvObciClick);
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce})
        connect(list->lineEdit(), &QLineEdit::textEdited, this, &TfVPreukazDetail::markChanged);
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce})
        connect(list, &QComboBox::activated, this, &TfVPreukazDetail::markChanged);
    // The index is remembered on entry, and activated compares against it. Picking the same kind
    // again then neither marks the form changed nor repeats testDruh.
    connect(AComboBoxDruhVolby, &TAComboBox::entered, this,
            [this] { m_druhOnEntry = AComboBoxDruhVolby->currentIndex(); });
    connect(AComboBoxDruhVolby, &QComboBox::activated, this, &TfVPreukazDetail::AComboBoxDruhVolbyChange);
    connect(EditDadozRC1, &TEditDadoz::buttonClicked, this, &TfVPreukazDetail::EditDadozRC1ClickButton);
    connect(EditDadozPCD, &TEditDadoz::buttonClicked, this, &TfVPreukazDetail::EditDadozPCDClickButton);
    connect(btnUloz, &QPushButton::clicked, this, &TfVPreukazDetail::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfVPreukazDetail::btnKoniecClick);
}

// The view supplies the displayed columns. A correlated subquery on the base table adds the row
// version under RowVersion::field(), matched on the same four key columns. The result is an empty
// record when no row matches. Exceptions are left to the callers, which catch them.
QSqlRecord TfVPreukazDetail::readRecord(const QString &rc1, const QString &rc2, int druhVolby, const QDate &datumVolby)
{
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
        QStringLiteral("SELECT v.*, (SELECT %1 FROM VPreukaz p WHERE p.RC1 = v.RC1 AND p.RC2 = v.RC2 "
                       "AND p.DruhVolby = v.DruhVolby AND p.DatumVolby = v.DatumVolby) AS %2 "
                       "FROM v_VPreukaz v WHERE v.RC1 = :pRC1 AND v.RC2 = :pRC2 AND v.DruhVolby = :pDruhVolby "
                       "AND v.DatumVolby = :pDatumVolby")
            .arg(RowVersion::select(QStringLiteral("p")), RowVersion::field()),
        {{QStringLiteral(":pRC1"), rc1.trimmed()},
         {QStringLiteral(":pRC2"), rc2.trimmed()},
         {QStringLiteral(":pDruhVolby"), druhVolby},
         {QStringLiteral(":pDatumVolby"), datumVolby}});
    return q.next() ? q.record() : QSqlRecord();
}

// Returns false after showing the error when the read fails. It returns false without a message
// when the row no longer exists, and true only when the dialog ends Accepted. The form is parented
// to MainForm when one exists, otherwise to owner.
bool TfVPreukazDetail::otvor(QWidget *owner, const QString &rc1, const QString &rc2, int druhVolby,
                             const QDate &datumVolby)
{
    QSqlRecord row;
    try {
        row = readRecord(rc1, rc2, druhVolby, datumVolby);
    } catch (const std::exception &e) {
        DialogService::instance().error(owner, tr("Hlasovací preukaz - detail"), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    if (row.isEmpty())
        return false;
    TfVPreukazDetail form(MainForm ? static_cast<QWidget *>(MainForm) : owner);
    // fill runs before the dialog is shown. The snapshot of the key is taken later, in showEvent.
    form.fill(row);
    if (MainForm)
        MainForm->SetPosition(&form);
    return ModalRunner::exec(&form) == QDialog::Accepted;
}

// Both texts are saved first, because refilling the lists through fDM replaces the edit text.
// After each list is filled, its model is sorted on column 0 and the previous current text is
// reselected; findText returns -1 when the text is gone, which leaves no selection.
void TfVPreukazDetail::naplnZoznamy(const QString &idCObce, const QString &idUlice)
{
    QString cast = AComboBoxCObce->currentText(), ulica = AComboBoxNazUlica->currentText();
    fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, idCObce, m_nazCObce);
    fDM->AComboBoxNazUlica_NaplnDadoz(AComboBoxNazUlica, idUlice, m_nazUlica);
    for (TAComboBox *list : {AComboBoxCObce, AComboBoxNazUlica}) {
        const QString selected = list->currentText();
        list->model()->sort(0);
        list->setCurrentIndex(list->findText(selected));
    }
    // Without a picked address the typed names stay.
    if (idCObce.isEmpty())
        AComboBoxCObce->setEditText(cast);
    if (idUlice.isEmpty())
        AComboBoxNazUlica->setEditText(ulica);
}

// Clears the picked address ids first, so the lists are refilled without a selection before the
// row's texts are put in. The kind index is DruhVolby - 1, so kind 1 is index 0. Every reader adds
// 1 back.
void TfVPreukazDetail::fill(const QSqlRecord &row)
{
    m_idCObce.clear();
    m_idUlice.clear();
    AComboBoxCObce->setEditText(QString());
    AComboBoxNazUlica->setEditText(QString());
    naplnZoznamy({}, {});
    fDM->Current_RC1 = text(row, "RC1");
    fDM->Current_RC2 = text(row, "RC2");
    fDM->Current_DruhVolby = row.value(QStringLiteral("DruhVolby")).toInt();
    fDM->Current_DatumVolby = row.value(QStringLiteral("DatumVolby")).toDate();
    AComboBoxDruhVolby->setCurrentIndex(row.value(QStringLiteral("DruhVolby")).toInt() - 1);
    frDatumVolby->EditDadozDatum->setText(dateText(row.value(QStringLiteral("DatumVolby"))));
    EditDadozRC1->setText(text(row, "RC1"));
    EditDadozRC2->setText(text(row, "RC2"));
    EditDadozPriezv->setText(text(row, "Priezv"));
    EditDadozMeno->setText(text(row, "Meno"));
    EditDadozRodeny->setText(text(row, "Rodeny"));
    EditDadozTitulPred->setText(text(row, "TitulPred"));
    EditDadozTitulZa->setText(text(row, "TitulZa"));
    const QVariant obcan = row.value(QStringLiteral("ObcanSR"));
    // A NULL ObcanSR leaves the check box as it was.
    if (!obcan.isNull())
        CheckBoxObcanSR->setCheckState(obcan.toBool() ? Qt::Checked : Qt::Unchecked);
    CheckBoxTPvObci->setChecked(row.value(QStringLiteral("TP_Bez")).toBool());
    AComboBoxNazUlica->setEditText(text(row, "Ulica"));
    EditDadozCisDomu->setText(text(row, "CisDomu"));
    EditDadozCisOrien->setText(text(row, "CisOrien"));
    EditDadozCisOrienZn->setText(text(row, "CisOrienZn"));
    EditDadozByt->setText(text(row, "TP_CisByt"));
    AComboBoxCObce->setEditText(text(row, "TP_Cast"));
    EditDadozObec->setText(text(row, "TP_Obec"));
    EditDadozOkres->setText(text(row, "TP_Okres"));
    EditDadozPCD->setText(text(row, "TP_PCD"));
    EditDadozPSC->setText(text(row, "TP_PSC"));
    EditDadozOkrsok->setText(text(row, "Okrsok"));
    EditDadozCisloPr->setText(text(row, "CisloPreukazu"));
    frDatumVolPr->EditDadozDatum->setText(dateText(row.value(QStringLiteral("DatumVydania"))));
    // Without the version column, m_rowVer stays empty, and checkVersion then skips the check.
    m_rowVer = row.contains(RowVersion::field()) ? text(row, "row_ver") : QString();
}

// Empty parts leave extra blanks, and simplified collapses them. For example, "Ing.", "", "X", ""
// joins to "Ing.  X " and becomes "Ing. X".
QString TfVPreukazDetail::celeMeno() const
{
    QStringList parts;
    for (const TEditDadoz *e : {EditDadozTitulPred, EditDadozMeno, EditDadozPriezv, EditDadozTitulZa})
        parts << e->text().trimmed();
    return parts.join(QLatin1Char(' ')).simplified();
}

QDate TfVPreukazDetail::datumVolieb() const
{
    return dateOf(frDatumVolby->EditDadozDatum->text());
}

// Only the first show logs the opening and takes the snapshot. Later shows just pass through to
// the base.
void TfVPreukazDetail::showEvent(QShowEvent *event)
{
    SaveCloseDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    RecordWrite::log(tr("Otváram záznam (VPreukaz) ") + celeMeno() + QStringLiteral(" (") + EditDadozRC1->text().trimmed()
                     + QLatin1Char('/') + EditDadozRC2->text().trimmed() + QLatin1Char(')'));
    takeRecord();
}

// The age is not read from the row, so it is recomputed here. fill only sets TP_Bez, so the
// handler is run again to lock and empty the address fields and to set the village and district
// from fDM. The key is then stored as it stands: m_datum keeps the trimmed raw text and is parsed
// with dateOf where it is used. Finally the form is marked clean and saving is disabled.
void TfVPreukazDetail::takeRecord()
{
    VypocitajVek();
    if (CheckBoxTPvObci->isChecked())
        CheckBoxTPvObciClick();
    m_rc1 = EditDadozRC1->text().trimmed();
    m_rc2 = EditDadozRC2->text().trimmed();
    m_druh = AComboBoxDruhVolby->currentIndex() + 1;
    m_datum = frDatumVolby->EditDadozDatum->text().trimmed();
    m_druhOnEntry = AComboBoxDruhVolby->currentIndex();
    setChanged(false);
    btnUloz->setEnabled(false);
}

// Re-reads the row by the snapshot key, not by the fields, which may have been edited. A read
// error leaves the form unchanged. A missing row goes to RecordWrite::recordGone. Otherwise the
// form is refilled and re-snapshotted.
void TfVPreukazDetail::reload()
{
    QSqlRecord row;
    try {
        row = readRecord(m_rc1, m_rc2, m_druh, dateOf(m_datum));
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    if (row.isEmpty()) {
        RecordWrite::recordGone(this);
        return;
    }
    fill(row);
    takeRecord();
}

void TfVPreukazDetail::checkVersion(const QSqlDatabase &db) const
{
    // An empty version means no check, and the write goes ahead without detecting concurrent
    // changes.
    if (m_rowVer.isEmpty())
        return;
    // The dictionary's check raises the refusal (error 2590) in this transaction, whose lock keeps
    // the certificate as checked until the write.
    DbQuery::exec(db,
                  QStringLiteral("SELECT check_row_version(:row_ver, (SELECT xmin FROM VPreukaz WHERE RC1 = :rc1 AND RC2 = :rc2 "
                                 "AND DruhVolby = :druh AND DatumVolby = :datum FOR UPDATE))"),
                  {{QStringLiteral(":row_ver"), m_rowVer},
                   {QStringLiteral(":rc1"), m_rc1},
                   {QStringLiteral(":rc2"), m_rc2},
                   {QStringLiteral(":druh"), m_druh},
                   {QStringLiteral(":datum"), dateOf(m_datum)}});
}

bool TfVPreukazDetail::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a check box moves on like Tab.
    if (event->type() == QEvent::KeyPress && qobject_cast<QCheckBox *>(watched)) {
        // Other keys and all other events pass through to the base dialog.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the Enter, so it does not reach the check box or trigger a
            // default action.
            return true;
        }
    }
    return SaveCloseDialog::eventFilter(watched, event);
}

// The age is cleared first, so any missing part leaves it empty. RecordTest then reads the empty
// age as 0 and refuses it as under 18. RC1 goes through ZqFunctions::DoplnNuly with 6, the field's
// length, before the birth date is derived.
void TfVPreukazDetail::VypocitajVek()
{
    const QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    const QString datum = Kontroly::FormatujDatum(frDatumVolby->EditDadozDatum->text().trimmed());
    EditDadozVek->clear();
    if (rc1.isEmpty() || rc2.isEmpty() || datum.isEmpty())
        return;
    const QString datNar = Kontroly::GetDatNarRC(ZqFunctions::DoplnNuly(rc1, 6), rc2);
    if (!datNar.isEmpty() && Kontroly::IsDate(datum))
        EditDadozVek->setText(QString::number(Kontroly::VekVRokoch(datNar, datum)));
}

// Always returns false, so checks can be written as "ok || fail(...)". A null field shows the
// message without moving focus.
bool TfVPreukazDetail::fail(QWidget *field, const QString &message)
{
    DialogService::instance().error(this, windowTitle(), message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

// Dispatches on the field that Tab left, and fields without a rule pass. KontrolaRC1 gets a
// modifiable copy, and that copy is written back, so the check may rewrite RC1 even when it
// refuses it. Address numbers are not checked while the address is limited to the village.
bool TfVPreukazDetail::testOnTab(TEditDadoz *e)
{
    if (e == EditDadozRC1) {
        QString rc1 = e->text().trimmed();
        const Kontroly::Vysledok v = Kontroly::KontrolaRC1(rc1);
        e->setText(rc1);
        return v.ok || fail(e, v.sprava);
    }
    if (e == EditDadozRC2) {
        const Kontroly::Vysledok v = Kontroly::KontrolaRC2(e->text().trimmed());
        return v.ok || fail(e, v.sprava);
    }
    if (e == EditDadozPriezv || e == EditDadozMeno) {
        const Kontroly::Vysledok v = e == EditDadozPriezv ? Kontroly::KontrolaPriezvisko(e->text())
                                                           : Kontroly::KontrolaMeno(e->text());
        return v.ok || fail(e, v.sprava);
    }
    if (e == EditDadozCisDomu || e == EditDadozCisOrien || e == EditDadozCisOrienZn)
        return CheckBoxTPvObci->isChecked() || testAdresa(e);
    if (e == EditDadozOkrsok)
        return testOkrsok();
    return true;
}

// The house number, the orientation number and its letter; `only` limits the checks to one field.
bool TfVPreukazDetail::testAdresa(TEditDadoz *only)
{
    // Leading zeros are stripped, using OdstranNuly, and the result is written back before the
    // emptiness check. A house number is required.
    if (!only || only == EditDadozCisDomu) {
        EditDadozCisDomu->setText(ZqFunctions::OdstranNuly(EditDadozCisDomu->text().trimmed()));
        if (EditDadozCisDomu->text().isEmpty())
            return fail(EditDadozCisDomu, tr("Zadajte súpisné číslo"));
    }
    if (!only || only == EditDadozCisOrien) {
        EditDadozCisOrien->setText(ZqFunctions::OdstranNuly(EditDadozCisOrien->text().trimmed()));
        // An orientation number needs a street name.
        if (!EditDadozCisOrien->text().isEmpty() && AComboBoxNazUlica->currentText().trimmed().isEmpty())
            return fail(EditDadozCisOrien, tr("Orientačné číslo len keď názov ulice nie je prázdny"));
    }
    if (!only || only == EditDadozCisOrienZn) {
        // The letter is upper-cased before the checks, so "b" becomes "B" and passes. It also
        // needs an orientation number, and it must be exactly one letter from A to Z.
        const QString zn = EditDadozCisOrienZn->text().trimmed().toUpper();
        EditDadozCisOrienZn->setText(zn);
        if (!zn.isEmpty()) {
            if (EditDadozCisOrien->text().trimmed().isEmpty())
                return fail(EditDadozCisOrienZn, tr("Znak orientačného čísla len k platnému orientačnému číslu"));
            if (zn.size() != 1 || zn.at(0) < QLatin1Char('A') || zn.at(0) > QLatin1Char('Z'))
                return fail(EditDadozCisOrienZn, tr("Zadajte znak orientačného čísla (veľké písmeno A..Z)"));
        }
    }
    return true;
}

// text is always rewritten with OdstranNuly, even when the check fails. The empty test uses the
// typed text, so a value that stripping empties is not reported as missing. For such a value,
// toInt finds no number and the 1–99 message appears instead.
bool TfVPreukazDetail::kontrolaOkrsku(QString &text, QString &message)
{
    const QString typed = text.trimmed();
    text = ZqFunctions::OdstranNuly(typed);
    if (typed.isEmpty()) {
        message = tr("Zadajte číslo okrsku");
        return false;
    }
    bool number = false;
    const int okrsok = text.toInt(&number);
    // For example, "7" passes, while "0" fails the lower bound.
    if (!number || okrsok < 1 || okrsok > 99) {
        message = tr("Číslo okrsku zadajte od 1 do 99 !");
        return false;
    }
    return true;
}

bool TfVPreukazDetail::testOkrsok()
{
    // The cleaned number is written back whether or not it passes.
    QString okrsok = EditDadozOkrsok->text(), message;
    const bool ok = kontrolaOkrsku(okrsok, message);
    EditDadozOkrsok->setText(okrsok);
    return ok || fail(EditDadozOkrsok, message);
}

bool TfVPreukazDetail::testDruh()
{
    // Index -1 (nothing chosen) becomes 0, and kinds 2, 3 and 7 are refused with a message naming
    // the kind.
    const int druh = AComboBoxDruhVolby->currentIndex() + 1;
    if (druh < 1)
        return fail(AComboBoxDruhVolby, tr("Zadajte druh volieb !"));
    if (druh == 2 || druh == 3 || druh == 7)
        return fail(AComboBoxDruhVolby, tr("%1 bez voličského preukazu !").arg(AComboBoxDruhVolby->currentText()));
    return true;
}

void TfVPreukazDetail::AComboBoxDruhVolbyChange()
{
    // Changes that come back to the kind held on entry are ignored.
    if (AComboBoxDruhVolby->currentIndex() == m_druhOnEntry)
        return;
    m_druhOnEntry = AComboBoxDruhVolby->currentIndex();
    markChanged();
    testDruh();
}

// Runs the checks in a fixed order and stops at the first failure, whose field gets focus; OK
// stays false until every check passes. Each single-field check comes before the checks that
// combine values: the RC pair, the dates, the age and the citizenship need valid parts first.
void TfVPreukazDetail::RecordTest(bool &OK)
{
    OK = false;
    // Closing after a failed test asks again.
    markChanged();
    bool stop = false;
    frDatumVolPr->TestDatumIsOK(stop, frDatumVolPr->EditDadozDatum);
    if (stop)
        return;
    if (!testOnTab(EditDadozRC1) || !testOnTab(EditDadozRC2))
        return;
    const QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    // The callback only shows warnings, so a warning does not stop the test. Only rc.ok decides.
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1, rc2, [this](const QString &warning) {
        DialogService::instance().warning(this, windowTitle(), warning);
    });
    if (!rc.ok) {
        fail(EditDadozRC1, rc.sprava);
        return;
    }
    if (!testOnTab(EditDadozPriezv) || !testOnTab(EditDadozMeno))
        return;
    if (!CheckBoxTPvObci->isChecked() && !testAdresa(nullptr))
        return;
    if (!testOkrsok() || !testDruh())
        return;
    frDatumVolby->TestDatumIsOK(stop, frDatumVolby->EditDadozDatum);
    if (stop)
        return;
    const QString volby = Kontroly::FormatujDatum(frDatumVolby->EditDadozDatum->text().trimmed());
    const QString vydane = Kontroly::FormatujDatum(frDatumVolPr->EditDadozDatum->text().trimmed());
    // Only an issue date strictly later than the election date is refused. Equal dates pass, and
    // the check is skipped when either date is empty.
    if (!volby.isEmpty() && !vydane.isEmpty() && dateOf(vydane) > dateOf(volby)) {
        fail(frDatumVolPr->EditDadozDatum,
             tr("Dátum volieb [%1] je nižší ako dátum vydania voličského preukazu [%2] !").arg(volby, vydane));
        return;
    }
    VypocitajVek();
    // An age that VypocitajVek could not compute is empty, reads as 0 and is refused here.
    if (EditDadozVek->text().toInt() < 18) {
        fail(EditDadozVek, tr("Vek voliča ku dňu volieb je nižší ako 18 rokov !"));
        return;
    }
    const int druh = AComboBoxDruhVolby->currentIndex() + 1;
    // Both Unchecked and the partial "unknown" state count as not a citizen. This matters only for
    // kinds 1, 4 and 6.
    if (CheckBoxObcanSR->checkState() != Qt::Checked) {
        const QString message = druh == 1   ? tr("Vo voľbách do NR SR hlasujú len občania SR !")
                                : druh == 4 ? tr("Vo voľbe prezidenta SR hlasujú len občania SR !")
                                : druh == 6 ? tr("V referende hlasujú len občania SR !")
                                            : QString();
        if (!message.isEmpty()) {
            fail(CheckBoxObcanSR, message);
            return;
        }
    }
    // The lookup for an already issued certificate runs only when a key part differs from the
    // snapshot, because an unchanged key would find the record itself. The date is compared as raw
    // trimmed text, so the same date typed in another form also triggers the lookup. A database
    // error's text becomes the refusal, so the save is blocked as well.
    if (rc1 != m_rc1 || rc2 != m_rc2 || druh != m_druh || frDatumVolby->EditDadozDatum->text().trimmed() != m_datum) {
        QString refusal;
        try {
            refusal = vydanyPreukaz(fDM->RAConnection(), druh, dateOf(volby), rc1, rc2);
        } catch (const DbException &e) {
            refusal = ZqFunctions::GetAdsErrorText(e.error());
        }
        if (!refusal.isEmpty()) {
            fail(EditDadozRC1, refusal);
            return;
        }
    }
    OK = true;
}

// Returns an empty string when no row has this key. Otherwise it returns a message that includes
// the stored issue date.
QString TfVPreukazDetail::vydanyPreukaz(const QSqlDatabase &db, int druhVolby, const QDate &datumVolby,
                                        const QString &rc1, const QString &rc2)
{
    QSqlQuery q = DbQuery::exec(db,
                                QStringLiteral("SELECT DatumVydania FROM v_VPreukaz WHERE DruhVolby = :pDruhVolby "
                                               "AND DatumVolby = :pDatumVolby AND RC1 = :pRC1 AND RC2 = :pRC2"),
                                {{QStringLiteral(":pDruhVolby"), druhVolby},
                                 {QStringLiteral(":pDatumVolby"), datumVolby},
                                 {QStringLiteral(":pRC1"), rc1},
                                 {QStringLiteral(":pRC2"), rc2}});
    if (!q.next())
        return {};
    return tr("Voličovi s RČ %1/%2 už bol vydaný voličský preukaz dňa %3 !").arg(rc1, rc2, dateText(q.value(0)));
}

// Builds the procedure's input from the fields and writes it inside RecordWrite::run. fDM's RC
// pair is updated before the write, even if the write then fails.
void TfVPreukazDetail::InsertOrUpdate(bool &OK)
{
    const QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    auto textOf = [](const QLineEdit *e) { return e->text().trimmed(); };
    // An empty field gives no value, so the column is written as NULL. The digit validators keep
    // toInt from seeing letters in most fields.
    auto numberOf = [](const QLineEdit *e) {
        const QString t = e->text().trimmed();
        return t.isEmpty() ? std::optional<int>() : std::optional<int>(t.toInt());
    };
    Procs::sp_UPSERT_VPreukaz::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.Priezv = textOf(EditDadozPriezv);
    in.Meno = textOf(EditDadozMeno);
    in.Rodeny = textOf(EditDadozRodeny);
    in.TitulPred = textOf(EditDadozTitulPred);
    in.TitulZa = textOf(EditDadozTitulZa);
    // The birth date is sent only when it can be derived from the RC pair.
    const QDate datNar = dateOf(Kontroly::GetDatNarRC(ZqFunctions::DoplnNuly(rc1, 6), rc2));
    if (datNar.isValid())
        in.DatNar = datNar;
    in.ObcanSR = CheckBoxObcanSR->checkState() == Qt::Checked;
    in.TP_Obec = textOf(EditDadozObec);
    in.TP_Okres = textOf(EditDadozOkres);
    in.TP_Bez = CheckBoxTPvObci->isChecked();
    // With the address limited to the village, the street-level fields are left at their defaults
    // in In. Only the village, district and TP_Bez are set.
    if (!CheckBoxTPvObci->isChecked()) {
        in.TP_Cast = AComboBoxCObce->currentText().trimmed();
        in.TP_Ulica = AComboBoxNazUlica->currentText().trimmed();
        in.TP_CisDomu = numberOf(EditDadozCisDomu);
        in.TP_CisOrien = numberOf(EditDadozCisOrien);
        in.TP_CisOrienZn = textOf(EditDadozCisOrienZn);
        in.TP_CisByt = textOf(EditDadozByt);
        in.TP_PSC = textOf(EditDadozPSC);
        in.TP_PCD = textOf(EditDadozPCD);
    }
    const int druh = AComboBoxDruhVolby->currentIndex() + 1;
    in.DruhVolby = druh;
    in.DatumVolby = datumVolieb();
    in.Okrsok = numberOf(EditDadozOkrsok);
    in.CisloPreukazu = textOf(EditDadozCisloPr);
    in.DatumVydania = dateOf(frDatumVolPr->EditDadozDatum->text());
    // The *_Orig values are the snapshot key, which lets the procedure find the row even when the
    // user changed its key.
    in.RC1_Orig = m_rc1;
    in.RC2_Orig = m_rc2;
    in.DatumVolby_Orig = dateOf(m_datum);
    in.DruhVolby_Orig = m_druh;
    const QString log = tr("Aktualizujem záznam (VPreukaz) ") + celeMeno() + QStringLiteral(" (") + rc1 + QLatin1Char('/')
                        + rc2 + QStringLiteral(")...");
    const QSqlDatabase db = fDM->RAConnection();
    // The version check and the upsert share one transaction, and commit is reached only when both
    // return. reload is handed to RecordWrite::run as the second callback.
    OK = RecordWrite::run(this, log, [&] {
        DbTransaction transaction(db);
        checkVersion(db);
        Procs::sp_UPSERT_VPreukaz::call(db, in);
        transaction.commit();
    }, [this] { reload(); });
    if (!OK)
        return;
    // The shared kind and date are updated only after a successful write.
    fDM->Current_DruhVolby = druh;
    fDM->Current_DatumVolby = datumVolieb();
}

// Writes only if the full test passes. ok reports whether both steps succeeded.
bool TfVPreukazDetail::saveRecord()
{
    bool ok = false;
    RecordTest(ok);
    if (ok)
        InsertOrUpdate(ok);
    return ok;
}

// Marks the form changed in either direction. Ticking makes the address numbers, flat, postcode
// and PCD read-only and empties them, disables both lists and takes the village and district from
// fDM's Detail values. Unticking makes the fields editable again and refills the lists from the
// last picked ids. The values that were emptied are not brought back.
void TfVPreukazDetail::CheckBoxTPvObciClick()
{
    markChanged();
    const bool ticked = CheckBoxTPvObci->isChecked();
    const QList<TEditDadoz *> adresa{EditDadozCisDomu, EditDadozCisOrien, EditDadozCisOrienZn,
                                     EditDadozByt,     EditDadozPSC,      EditDadozPCD};
    for (TEditDadoz *e : adresa) {
        if (ticked) {
            ZqFunctions::SetEditReadOnly(e);
            e->clear();
        } else {
            ZqFunctions::SetEditEditable(e);
        }
    }
    EditDadozPCD->setButtonVisible(!ticked);
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        list->setEnabled(!ticked);
        list->setFocusPolicy(ticked ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (ticked) {
        EditDadozObec->setText(fDM->DetailNazov);
        EditDadozOkres->setText(fDM->DetailOkres);
        for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
            list->clear();
            list->setEditText(QString());
        }
    } else {
        naplnZoznamy(m_idCObce, m_idUlice);
    }
}

void TfVPreukazDetail::EditDadozPCDClickButton()
{
    // The PCD is handed to the address list through fDM's shared current values. The same object
    // returns the picked PCD and the picked address id.
    TfDMCurrentValues &current = fDM->currentValues();
    current.Current_PCD = EditDadozPCD->text().trimmed();
    EditDadozPCD->setFocus(Qt::OtherFocusReason);
    const int result = fDM->Pick([this] {
        TfAdresyZozn list(MainForm ? static_cast<QWidget *>(MainForm) : static_cast<QWidget *>(this));
        return ModalRunner::exec(&list);
    });
    if (result != QDialog::Accepted)
        return;
    // Only an accepted pick reaches this point. The PCD changes even if the address query then
    // finds nothing.
    EditDadozPCD->setText(current.Current_PCD.trimmed());
    markChanged();
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT PCD, idCObce, NazCObce, CisDomu, IdUlice, NazUlica, CisOrien, CisOrienZn, IdAdresa, "
                             "PSC, Obec, Okres FROM v_Adresy WHERE IdAdresa = :NewId"));
    q.bindValue(QStringLiteral(":NewId"), current.Current_IdAdr);
    if (!q.exec()) {
        fail(EditDadozPCD, ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), db)));
        return;
    }
    // The picked ids and names are kept, so unticking TP_Bez later refills the lists with them.
    // The edit texts are cleared first, so naplnZoznamy shows the listed names rather than typed
    // ones.
    if (q.next()) {
        auto value = [&q](const char *field) {
            const QVariant v = q.value(QLatin1String(field));
            return v.isNull() ? QString() : v.toString().trimmed();
        };
        m_idCObce = value("IdCObce");
        m_nazCObce = value("NazCObce");
        m_idUlice = value("IdUlice");
        m_nazUlica = value("NazUlica");
        EditDadozCisDomu->setText(value("CisDomu"));
        EditDadozCisOrien->setText(value("CisOrien"));
        EditDadozCisOrienZn->setText(value("CisOrienZn"));
        EditDadozPSC->setText(value("PSC"));
        EditDadozObec->setText(value("Obec"));
        EditDadozOkres->setText(value("Okres"));
        AComboBoxCObce->setEditText(QString());
        AComboBoxNazUlica->setEditText(QString());
        naplnZoznamy(m_idCObce, m_idUlice);
    }
    EditDadozPCD->setFocus(Qt::OtherFocusReason);
    // Sends Qt::Key_Return once to the PCD field through ZqFunctions::StlacKlavesy.
    ZqFunctions::StlacKlavesy(Qt::Key_Return, 1, EditDadozPCD);
}

void TfVPreukazDetail::EditDadozRC1ClickButton()
{
    // rc1 and rc2 go to the voter list as lvalues and are written back to the fields after a pick.
    // The kind is passed as index + 1.
    QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    bool picked = false;
    try {
        picked = TfVolici::vyber(this, AComboBoxDruhVolby->currentIndex() + 1, datumVolieb(), rc1, rc2,
                                 [this](const TfVolici &list) {
                                     // The callback copies the picked voter's name, citizenship
                                     // and address into the form. Columns that are NULL become
                                     // empty fields.
                                     auto value = [&list](const char *field) {
                                         const QVariant v = list.value(QLatin1String(field));
                                         return v.isNull() ? QString() : v.toString().trimmed();
                                     };
                                     EditDadozPriezv->setText(value("Priezv"));
                                     EditDadozMeno->setText(value("Meno"));
                                     EditDadozRodeny->setText(value("Rodeny"));
                                     EditDadozTitulPred->setText(value("TitulPred"));
                                     EditDadozTitulZa->setText(value("TitulZa"));
                                     CheckBoxObcanSR->setCheckState(list.value(QStringLiteral("ObcanSR")).toBool()
                                                                        ? Qt::Checked
                                                                        : Qt::Unchecked);
                                     AComboBoxNazUlica->setEditText(value("NazUlica"));
                                     EditDadozCisDomu->setText(value("CisDomu"));
                                     EditDadozCisOrien->setText(value("CisOrien"));
                                     EditDadozCisOrienZn->setText(value("CisOrienZn"));
                                     EditDadozByt->setText(value("CisByt"));
                                     AComboBoxCObce->setEditText(value("NazCObce"));
                                     EditDadozObec->setText(value("Obec"));
                                     EditDadozOkres->setText(value("Okres"));
                                     EditDadozPCD->setText(value("PCD"));
                                     EditDadozPSC->setText(value("PSC"));
                                 });
    } catch (const std::exception &e) {
        // A failed lookup leaves picked false, so the form is not changed further.
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    if (!picked)
        return;
    EditDadozRC1->setText(rc1);
    EditDadozRC2->setText(rc2);
    markChanged();
    EditDadozRC1->setFocus(Qt::OtherFocusReason);
    // Sends one Tab to RC1 through ZqFunctions::StlacKlavesy after focusing it.
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, EditDadozRC1);
}
