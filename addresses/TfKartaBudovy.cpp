/*
 * Shows and edits the registration card of one house in the table Budovy. The read-only header
 * comes from the municipality details in fDM and from BuildingCardQueries::adresy, and the card
 * fields come from BuildingCardQueries::load. m_idCisDomu 0 means no card exists yet, and m_rowVer
 * keeps the version the card was read with for the later save or remove. Saving runs through
 * saveRecord: RecordTest checks the dates, then InsertOrUpdateOrDelete writes, and a refused write
 * can call reload to read the card again. m_shown stays false until the first FormShow has run.
 */
#include "TfKartaBudovy.h"

#include "BuildingCardQueries.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "EditEntry.h"
#include "RecordWrite.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A display-only field. NoFocus keeps it out of the Tab order, so keyboard travel stays on the
// editable card fields.
QLineEdit *shown(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    ZqFunctions::SetEditReadOnly(e);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// An editable card field whose typed length is capped at maxLength (20, 40 or 250 below).
TEditDadoz *cardEdit(QWidget *parent, int maxLength)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    return e;
}

// A date frame with its caption and a visible button on its edit. SkipPrazdnyTest is set on every
// card date, and RecordTest likewise checks only dates that hold text.
TfrDatum *cardDate(QWidget *parent, const QString &caption)
{
    auto *d = new TfrDatum(parent);
    d->LabelDatum->setText(caption);
    d->SkipPrazdnyTest = true;
    d->EditDadozDatum->setButtonVisible(true);
    return d;
}

} // namespace

TfKartaBudovy::TfKartaBudovy(QWidget *parent) : SaveCloseDialog(parent)
{
    // Every widget is created here, so this must run before any of the connects below.
    buildUi();
    setSaveButton(btnUlozit);
    // textEdited fires only on the clerk's typing, so FormShow's setText calls do not count as
    // changes.
    for (TEditDadoz *e : cardEdits()) {
        EditEntry::attach(e);
        connect(e, &QLineEdit::textEdited, this, &TfKartaBudovy::markChanged);
    }
    // textChanged also fires on FormShow's setText. The m_shown guard ignores the first fill,
    // which runs while m_shown is still false.
    for (TfrDatum *d : dates())
        connect(d->EditDadozDatum, &QLineEdit::textChanged, this, [this] {
            if (m_shown)
                markChanged();
        });
    connect(chkVymazat, &QCheckBox::clicked, this, &TfKartaBudovy::chkVymazatClick);
    connect(btnUlozit, &QPushButton::clicked, this, &TfKartaBudovy::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfKartaBudovy::btnKoniecClick);
    // eventFilter turns Enter in the delete box into a move to the next field.
    chkVymazat->installEventFilter(this);
}

// The twelve editable text fields. The constructor wires them, and FormShow makes them read-only
// for a card of another municipality.
QList<TEditDadoz *> TfKartaBudovy::cardEdits() const
{
    return {EditDadozDrStavby, EditDadozVlastnikR1, EditDadozVlastnikR2, EditDadozVlastnikR3, EditDadozC_Rozhod,
            EditDadozV_Rozhod, EditDadozParcely,    EditDadozC_Kolaud,   EditDadozV_Kolaud,   EditDadozZm_CisDomu,
            EditDadozCisDomuPrev, EditDadozPozn};
}

// The three card dates, in the order RecordTest checks them.
QList<TfrDatum *> TfKartaBudovy::dates() const
{
    return {frDatumD_Rozhod, frDatumD_Ozn, frDatumD_Kolaud};
}

void TfKartaBudovy::buildUi()
{
    setWindowTitle(tr("Registračná karta budovy"));
    auto *top = new QVBoxLayout(this);

    auto *zaklad = new QGroupBox(tr("Základné údaje"), this);
    auto *zakladGrid = new QGridLayout(zaklad);
    EditKraj = shown(zaklad);
    EditObec = shown(zaklad);
    EditIdOkres = shown(zaklad);
    EditIdOkres->setFixedWidth(50);
    EditOkres = shown(zaklad);
    EditCastObce = shown(zaklad);
    EditCisDomu = shown(zaklad);
    // The house number is the card's key, so it is set in bold.
    QFont bold = EditCisDomu->font();
    bold.setBold(true);
    EditCisDomu->setFont(bold);
    EditUlica = shown(zaklad);
    EditCislaOrien = shown(zaklad);
    zakladGrid->addWidget(new QLabel(tr("Kraj"), zaklad), 0, 0);
    zakladGrid->addWidget(EditKraj, 0, 1, 1, 2);
    zakladGrid->addWidget(new QLabel(tr("Okres"), zaklad), 0, 3);
    zakladGrid->addWidget(EditIdOkres, 0, 4);
    zakladGrid->addWidget(EditOkres, 0, 5);
    zakladGrid->addWidget(new QLabel(tr("Obec"), zaklad), 1, 0);
    zakladGrid->addWidget(EditObec, 1, 1, 1, 2);
    zakladGrid->addWidget(new QLabel(tr("Časť obce"), zaklad), 1, 3);
    zakladGrid->addWidget(EditCastObce, 1, 4, 1, 2);
    zakladGrid->addWidget(new QLabel(tr("Súpisné číslo stavby"), zaklad), 2, 0);
    zakladGrid->addWidget(EditCisDomu, 2, 1);
    zakladGrid->addWidget(new QLabel(tr("Názov ulice"), zaklad), 2, 3);
    zakladGrid->addWidget(EditUlica, 2, 4, 1, 2);
    zakladGrid->addWidget(new QLabel(tr("Orientačné čísla stavby"), zaklad), 3, 0);
    zakladGrid->addWidget(EditCislaOrien, 3, 1, 1, 5);
    top->addWidget(zaklad);

    auto *stavba = new QGroupBox(tr("Stavba"), this);
    auto *stavbaForm = new QFormLayout(stavba);
    EditDadozDrStavby = cardEdit(stavba, 40);
    EditDadozVlastnikR1 = cardEdit(stavba, 40);
    EditDadozVlastnikR2 = cardEdit(stavba, 40);
    EditDadozVlastnikR3 = cardEdit(stavba, 40);
    stavbaForm->addRow(tr("Druh stavby"), EditDadozDrStavby);
    stavbaForm->addRow(tr("Vlastník (správca) stavby"), EditDadozVlastnikR1);
    // Unlabelled rows continue the owner over three lines.
    stavbaForm->addRow(QString(), EditDadozVlastnikR2);
    stavbaForm->addRow(QString(), EditDadozVlastnikR3);
    top->addWidget(stavba);

    auto *rozhod = new QGroupBox(tr("Rozhodnutie o pridelení súpisného čísla"), this);
    auto *rozhodForm = new QFormLayout(rozhod);
    EditDadozC_Rozhod = cardEdit(rozhod, 20);
    frDatumD_Rozhod = cardDate(rozhod, tr("Rozhodnutie vydané kedy"));
    EditDadozV_Rozhod = cardEdit(rozhod, 40);
    rozhodForm->addRow(tr("Číslo rozhodnutia"), EditDadozC_Rozhod);
    rozhodForm->addRow(frDatumD_Rozhod);
    rozhodForm->addRow(tr("kým"), EditDadozV_Rozhod);
    top->addWidget(rozhod);

    auto *kataster = new QGroupBox(tr("Kataster"), this);
    auto *katasterForm = new QFormLayout(kataster);
    EditKUNazov = shown(kataster);
    EditDadozParcely = cardEdit(kataster, 40);
    frDatumD_Ozn = cardDate(kataster, tr("Dátum odoslania oznámenia o súpisnom čísle katastrálnemu úradu"));
    katasterForm->addRow(tr("Názov KÚ"), EditKUNazov);
    katasterForm->addRow(tr("Parcelné čísla"), EditDadozParcely);
    katasterForm->addRow(frDatumD_Ozn);
    top->addWidget(kataster);

    auto *kolaud = new QGroupBox(tr("Kolaudačné rozhodnutie"), this);
    auto *kolaudForm = new QFormLayout(kolaud);
    EditDadozC_Kolaud = cardEdit(kolaud, 20);
    frDatumD_Kolaud = cardDate(kolaud, tr("Kolaudačné rozhodnutie vydané kedy"));
    EditDadozV_Kolaud = cardEdit(kolaud, 40);
    kolaudForm->addRow(tr("Číslo kolaudačného rozhodnutia"), EditDadozC_Kolaud);
    kolaudForm->addRow(frDatumD_Kolaud);
    kolaudForm->addRow(tr("oprávneným orgánom"), EditDadozV_Kolaud);
    top->addWidget(kolaud);

    auto *ostatne = new QFormLayout;
    // These rows sit in a plain layout, not a group box, so the dialog is their parent.
    EditDadozZm_CisDomu = cardEdit(this, 250);
    EditDadozCisDomuPrev = cardEdit(this, 40);
    EditDadozPozn = cardEdit(this, 250);
    ostatne->addRow(tr("Zmeny súpisného čísla"), EditDadozZm_CisDomu);
    ostatne->addRow(tr("Predošlé súpisné čísla"), EditDadozCisDomuPrev);
    ostatne->addRow(tr("Poznámka"), EditDadozPozn);
    top->addLayout(ostatne);

    auto *buttons = new QHBoxLayout;
    chkVymazat = new QCheckBox(tr("Vymazať kartu budovy"), this);
    btnUlozit = new QPushButton(tr("&Uložiť"), this);
    btnKoniec = new QPushButton(tr("&Koniec"), this);
    // With autoDefault off, neither button becomes the dialog's default on focus, so Enter in a
    // field does not save or close.
    btnUlozit->setAutoDefault(false);
    btnKoniec->setAutoDefault(false);
    buttons->addWidget(chkVymazat);
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);
    top->addLayout(buttons);
    setMinimumWidth(640);
}

// Loads the card only on the first show. An exception is shown as a message and m_shown is still
// set, so the dialog stays open with whatever was filled, and later date edits mark it changed.
void TfKartaBudovy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    try {
        FormShow();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
    }
    m_shown = true;
}

void TfKartaBudovy::FormShow()
{
    // Starts from a hidden, disabled, unchecked delete box and a disabled save button. Only the
    // branch for an existing card shows and enables the box.
    chkVymazat->hide();
    chkVymazat->setEnabled(false);
    chkVymazat->setChecked(false);
    btnUlozit->setEnabled(false);
    // Compared after trimming, so padding in either code does not cause a mismatch. On a mismatch
    // the method returns before any query, which leaves the header and the card empty.
    if (IdObce.trimmed() != fDM->DetailId.trimmed()) {
        // A card under another municipality's code is only shown, never written.
        btnUlozit->hide();
        for (TEditDadoz *e : cardEdits())
            ZqFunctions::SetEditReadOnly(e);
        for (TfrDatum *d : dates())
            ZqFunctions::SetEditReadOnly(d->EditDadozDatum);
        DialogService::instance().error(this, tr("Chyba"), tr("Nesúhlasí kód obce"));
        return;
    }
    EditKraj->setText(fDM->DetailKraj);
    EditObec->setText(fDM->DetailNazov);
    EditIdOkres->setText(fDM->DetailIdOkr);
    EditOkres->setText(fDM->DetailOkres);
    EditCastObce->setText(NazCObce);
    EditCisDomu->setText(QString::number(CisDomu));
    EditUlica->setText(Ulica);
    const QSqlDatabase db = fDM->RAConnection();
    // Fills the cadastral area and orientation numbers of this part and house number, whether or
    // not a card exists.
    const BuildingCardQueries::Adresy adresy = BuildingCardQueries::adresy(db, IdCObce, CisDomu);
    EditKUNazov->setText(adresy.kuNazov);
    EditCislaOrien->setText(adresy.cislaOrien);

    // No card yet: the record is new.
    const auto karta = BuildingCardQueries::load(db, IdObce, IdCObce, CisDomu);
    if (!karta) {
        // Pre-fills the issuing office of the number decision from the municipality. For example,
        // statut "Mesto" and name N give "Mestský úrad N"; any other statut gives "Obecný úrad N".
        const QString urad = fDM->DetailStatut.trimmed() == QLatin1String("Mesto") ? tr("Mestský úrad") : tr("Obecný úrad");
        EditDadozV_Rozhod->setText(urad + QLatin1Char(' ') + fDM->DetailNazov);
        // Zero makes InsertOrUpdateOrDelete insert rather than update, and it rules out deleting.
        m_idCisDomu = 0;
        m_rowVer.clear();
        setWindowTitle(tr("Registračná karta budovy - nový záznam"));
    } else {
        if (MainForm)
            MainForm->ListBoxLogAdd(tr("Otváram kartu (Budovy) %1 %2").arg(CObce_Obec).arg(CisDomu));
        chkVymazat->show();
        chkVymazat->setEnabled(true);
        setWindowTitle(tr("Registračná karta budovy - aktualizácia záznamu"));
        m_idCisDomu = karta->idCisDomu;
        // Kept for BuildingCardQueries::save and remove, which receive the version the card was
        // read with.
        m_rowVer = karta->rowVer;
        EditDadozDrStavby->setText(karta->drStavby);
        EditDadozVlastnikR1->setText(karta->vlastnikR1);
        EditDadozVlastnikR2->setText(karta->vlastnikR2);
        EditDadozVlastnikR3->setText(karta->vlastnikR3);
        EditDadozC_Rozhod->setText(karta->c_Rozhod);
        EditDadozV_Rozhod->setText(karta->v_Rozhod);
        EditDadozParcely->setText(karta->parcely);
        EditDadozC_Kolaud->setText(karta->c_Kolaud);
        EditDadozV_Kolaud->setText(karta->v_Kolaud);
        EditDadozZm_CisDomu->setText(karta->zm_CisDomu);
        EditDadozCisDomuPrev->setText(karta->cisDomuPrev);
        EditDadozPozn->setText(karta->pozn);
        frDatumD_Rozhod->EditDadozDatum->setText(DateText::formatDate(karta->d_Rozhod));
        frDatumD_Ozn->EditDadozDatum->setText(DateText::formatDate(karta->d_Ozn));
        frDatumD_Kolaud->EditDadozDatum->setText(DateText::formatDate(karta->d_Kolaud));
    }
    // Disabled again after the fill, so a freshly loaded card starts with nothing to save.
    btnUlozit->setEnabled(false);
}

// Passed to RecordWrite::failed as the way to read the card again, which also picks up a new
// m_rowVer. If the read fails, the message is shown and the caption and changed state are left as
// they were.
void TfKartaBudovy::reload()
{
    try {
        FormShow();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    // FormShow unchecks the delete box without emitting clicked, so chkVymazatClick does not run
    // and the caption is reset here instead.
    btnUlozit->setText(tr("&Uložiť"));
    // Needed because refilling the dates with m_shown already true has marked the card changed.
    setChanged(false);
}

// Runs only on the clerk's click. A checked box renames the save button to Vymazať and bolds the
// box's text, and either way the card counts as changed.
void TfKartaBudovy::chkVymazatClick()
{
    btnUlozit->setText(chkVymazat->isChecked() ? tr("&Vymazať") : tr("&Uložiť"));
    QFont f = chkVymazat->font();
    f.setBold(chkVymazat->isChecked());
    chkVymazat->setFont(f);
    markChanged();
}

// CanClose stays true unless a date with text fails TestDatumIsOK. Empty dates are skipped, and
// checking stops at the first bad date in dates() order.
void TfKartaBudovy::RecordTest(bool &CanClose)
{
    CanClose = true;
    for (TfrDatum *d : dates()) {
        if (d->EditDadozDatum->text().trimmed().isEmpty())
            continue;
        bool stop = false;
        d->TestDatumIsOK(stop, d->EditDadozDatum);
        if (stop) {
            CanClose = false;
            return;
        }
    }
}

void TfKartaBudovy::InsertOrUpdateOrDelete(bool &CanClose)
{
    // Stays false until the write succeeds, so a failure keeps the dialog open.
    CanClose = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QSqlDatabase db = fDM->RAConnection();
    // Deletes only an existing card whose box is both checked and enabled. The box is disabled for
    // a new card and for another municipality's card.
    const bool vymazat = m_idCisDomu > 0 && chkVymazat->isChecked() && chkVymazat->isEnabled();
    auto log = [](const QString &text) {
        if (MainForm)
            MainForm->ListBoxLogAdd(text);
    };
    try {
        if (vymazat) {
            log(tr("Mažem záznam (Budovy) - %1 %2...").arg(CObce_Obec).arg(CisDomu));
            BuildingCardQueries::remove(db, m_idCisDomu, m_rowVer);
        } else {
            // The log line names the action: update when the card exists, insert when m_idCisDomu
            // is 0.
            log((m_idCisDomu > 0 ? tr("Aktualizujem záznam (Budovy) %1 %2...") : tr("Vkladám nový záznam (Budovy) %1 %2..."))
                    .arg(CObce_Obec)
                    .arg(CisDomu));
            // All texts and both codes are trimmed before writing. The id and row version read by
            // FormShow travel with the record, so save can tell an insert from an update.
            BuildingCardQueries::Karta k;
            k.idCisDomu = m_idCisDomu;
            k.rowVer = m_rowVer;
            k.idObce = IdObce.trimmed();
            k.idCObce = IdCObce.trimmed();
            k.cisDomu = CisDomu;
            k.drStavby = EditDadozDrStavby->text().trimmed();
            k.vlastnikR1 = EditDadozVlastnikR1->text().trimmed();
            k.vlastnikR2 = EditDadozVlastnikR2->text().trimmed();
            k.vlastnikR3 = EditDadozVlastnikR3->text().trimmed();
            k.c_Rozhod = EditDadozC_Rozhod->text().trimmed();
            k.v_Rozhod = EditDadozV_Rozhod->text().trimmed();
            k.parcely = EditDadozParcely->text().trimmed();
            k.c_Kolaud = EditDadozC_Kolaud->text().trimmed();
            k.v_Kolaud = EditDadozV_Kolaud->text().trimmed();
            k.zm_CisDomu = EditDadozZm_CisDomu->text().trimmed();
            k.cisDomuPrev = EditDadozCisDomuPrev->text().trimmed();
            k.pozn = EditDadozPozn->text().trimmed();
            k.d_Rozhod = DateText::parseDate(frDatumD_Rozhod->EditDadozDatum->text());
            k.d_Ozn = DateText::parseDate(frDatumD_Ozn->EditDadozDatum->text());
            k.d_Kolaud = DateText::parseDate(frDatumD_Kolaud->EditDadozDatum->text());
            BuildingCardQueries::save(db, k);
        }
        // Appends the outcome to the log line written above.
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
        CanClose = true;
    } catch (const std::exception &e) {
        // The wait cursor is restored before the failure dialog, and it is restored exactly once
        // on either path.
        QGuiApplication::restoreOverrideCursor();
        RecordWrite::failed(this, e, [this] { reload(); });
        return;
    }
    QGuiApplication::restoreOverrideCursor();
}

// While deletion is armed, the close question asks about deleting instead of the base's question.
QString TfKartaBudovy::closeQuestion() const
{
    return chkVymazat->isChecked() && chkVymazat->isEnabled() ? tr("Vymazať kartu budovy ?")
                                                             : SaveCloseDialog::closeQuestion();
}

// Writes only after the dates pass. The result is false when a date or the write fails.
bool TfKartaBudovy::saveRecord()
{
    bool ok = false;
    RecordTest(ok);
    if (ok)
        InsertOrUpdateOrDelete(ok);
    return ok;
}

bool TfKartaBudovy::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the delete box moves on like Tab.
    if (watched == chkVymazat && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter count. Returning true consumes the key so
        // the box sees no Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return SaveCloseDialog::eventFilter(watched, event);
}
