/*
 * Holds the helpers the registration wizards share. They check a birth number against the
 * residence tables and the deceased, look up a changed number and load what was found into the
 * person, spouse and family frames. They also check that the relatives' numbers differ from the
 * person's, build the recapitulation panels and fill them, and build the spouse and notes pages
 * and the card opener. Loading reports through LoadMarks which fields were filled from the
 * register, so the caller can act on it.
 */
#include "RegistrationForm.h"

#include "DateText.h"
#include "DialogService.h"
#include "EventWizard.h"
#include "ModalRunner.h"
#include "PersonLookup.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfKarta.h"
#include "TfrAdresa.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace RegistrationForm {

namespace {

// A relative's number that is the person's own; an empty number is nobody's.
bool sameNumber(const TfrRodicia *frame, const QString &rc1, const QString &rc2)
{
    // Only the frame's numbers are trimmed here; rc1 and rc2 are compared exactly as the caller
    // passes them.
    const QString own1 = frame->EditDadozRC1->text().trimmed();
    const QString own2 = frame->EditDadozRC2->text().trimmed();
    // Two blank parts never match, so an empty relative frame is never reported as the person; for
    // example "" and "" against "" and "" gives false.
    return !(own1.isEmpty() && own2.isEmpty()) && own1 == rc1 && own2 == rc2;
}

PersonRef relative(const QString &rc1, const QString &rc2, const QString &priezv, const QString &meno,
                   const QString &rodeny, const QString &titulPred, const QString &titulZa)
{
    return {rc1.trimmed(), rc2.trimmed(),
            {priezv.trimmed(), meno.trimmed(), rodeny.trimmed(), titulPred.trimmed(), titulZa.trimmed()}};
}

} // namespace

bool databaseFailed(QWidget *owner, const std::exception &error)
{
    // The function always returns false so that callers can write "return databaseFailed(...)" as
    // their failed-check result.
    DialogService::instance().error(owner, owner->windowTitle(), ZqFunctions::GetAdsErrorText(error));
    return false;
}

bool residenceByKind(QWidget *owner, TfrRCDadoz *rc, const QString &table, bool mustExist)
{
    bool found = false;
    try {
        fDM->TPP_ExistOld(table, rc->rc1(), rc->rc2(), found);
    } catch (const std::exception &e) {
        return databaseFailed(owner, e);
    }
    // The check passes when the finding matches the expectation. With mustExist true a found
    // number passes; with mustExist false a found number fails with "už existuje".
    if (found == mustExist)
        return true;
    // Focus goes back to the first number part before the error box appears.
    rc->EditDadozRC1->setFocus();
    const QString number = rc->rc1() + QLatin1Char('/') + rc->rc2();
    DialogService::instance().error(owner, owner->windowTitle(),
                                    mustExist ? QObject::tr("Rodné číslo %1 nenájdené v tabuľke %2").arg(number, table)
                                              : QObject::tr("Rodné číslo %1 už existuje v tabuľke %2").arg(number, table));
    return false;
}

bool notDeceased(QWidget *owner, TfrRCDadoz *rc)
{
    // A blank part cannot be checked, so it passes.
    if (rc->rc1().isEmpty() || rc->rc2().isEmpty())
        return true;
    try {
        // The check passes only when VyradUM has no row for the number; a database failure counts
        // as failing.
        if (ZqFunctions::ZiadnyZaznam(fDM->RAConnection(), QStringLiteral("VyradUM"),
                                      QStringLiteral("RC1 = :pRC1 AND RC2 = :pRC2"),
                                      {{QStringLiteral(":pRC1"), rc->rc1()}, {QStringLiteral(":pRC2"), rc->rc2()}}))
            return true;
    } catch (const std::exception &e) {
        return databaseFailed(owner, e);
    }
    ZqFunctions::ZobrazChybu(QObject::tr("Rodné číslo %1/%2 už existuje v evidencii zomrelých").arg(rc->rc1(), rc->rc2()),
                             rc->EditDadozRC1, QMessageBox::Critical, true);
    return false;
}

std::optional<PersonLookup> lookUpChanged(QWidget *owner, TfrRCPrihl *person)
{
    TfrRCDadoz *rc = person->frRC1;
    // nullopt means nothing new was looked up: a part is blank, the number is unchanged since its
    // last look-up, or the look-up failed. This differs from a returned lookup with Source::None.
    if (rc->rc1().isEmpty() || rc->rc2().isEmpty() || !rc->lookedUpChanged())
        return std::nullopt;
    PersonLookup found;
    try {
        // The wait cursor is scoped to the try, so it is gone before any error box.
        EventWizard::WaitCursor wait;
        found = PersonLookup::find(fDM->RAConnection(), rc->EditDadozRC1->text(), rc->EditDadozRC2->text(),
                                   person->pohlavie());
    } catch (const std::exception &e) {
        // Nothing is guessed from other records, and the number counts as not yet looked up.
        databaseFailed(owner, e);
        return std::nullopt;
    }
    // The number is marked looked up only after a successful search, so a failed one is retried
    // when the edit is left again.
    rc->markLookedUp();
    return found;
}

void loadPerson(const PersonLookup &found, const PersonFrames &frames, LoadMarks &marks)
{
    TfrPrMeno *meno = frames.person->frPrMeno1;
    // A parent record fills only the names and clears both marks. A spouse record fills the names
    // and sets manz, and it fills the spouse frame and date only when married. datSobas is set
    // only when that date is valid.
    switch (found.source) {
    case PersonLookup::Source::None:
        return;
    case PersonLookup::Source::Parent:
        marks.datSobas = false;
        marks.manz = false;
        meno->setValue(found.names);
        return;
    case PersonLookup::Source::Spouse:
        marks.datSobas = false;
        meno->setValue(found.names);
        marks.manz = true;
        if (found.married) {
            frames.spouse->setValue(found.spouse);
            frames.sobas->frDatum1->EditDadozDatum->setText(DateText::formatDate(found.DatZmRodStav));
            marks.datSobas = found.DatZmRodStav.isValid();
        }
        return;
    case PersonLookup::Source::Person:
        break;
    }

    const Procs::GetObcan::Out &o = *found.person;
    TfrPrihl *p = frames.person;
    meno->setValue({o.Priezv.trimmed(), o.Meno.trimmed(), o.Rodeny.trimmed(), o.TitulPred.trimmed(),
                    o.TitulZa.trimmed()});
    p->frRCPrihl1->frRC1->EditDadozDatNar->setText(DateText::formatDate(o.DatNar));
    TAComboBox *sex = p->frRCPrihl1->AComboBoxPohlavie;
    // The sex maps as "M" to 0 and "Z" to 1; any other value gives -1, which leaves no item
    // selected.
    sex->setCurrentIndex(o.Pohlavie == QLatin1String("M") ? 0 : o.Pohlavie == QLatin1String("Z") ? 1 : -1);
    p->frRCPrihl1->AComboBoxPohlavieChange();
    p->AComboBoxNarodnost->setCurrentIndex(p->AComboBoxNarodnost->findText(o.Narodnost.trimmed()));
    // The edit text is set after findText so that a nationality absent from the list still shows
    // as typed text.
    p->AComboBoxNarodnost->setEditText(o.Narodnost.trimmed());
    bool number = false;
    // RodStav is used as an index only when it is numeric and inside the list. For example "7"
    // with five items leaves the current choice unchanged.
    const int rodStav = o.RodStav.trimmed().toInt(&number);
    if (number && rodStav >= 0 && rodStav < p->AComboBoxRodStav->count())
        p->AComboBoxRodStav->setCurrentIndex(rodStav);
    TfrMiestoNar *miesto = p->frMiestoNar1;
    miesto->EditDadozMiestoNar->setText(o.MiestoNar.trimmed());
    miesto->EditDadozOkresNar->setText(o.OkresNar.trimmed());
    miesto->EditDadozStatNar->setText(o.StatNar.trimmed());
    // The optional fields are applied only when present; an absent one keeps what the frame
    // already holds.
    if (o.ZahrNar)
        miesto->CheckBoxZahrNar->setChecked(*o.ZahrNar);
    // Citizenship goes into the marks instead of a widget, and an absent value counts as false.
    marks.obcanSR = o.ObcanSR.value_or(false);
    if (o.Svojpravny)
        p->frObcanSR1->CheckBoxNesvojpr->setChecked(!*o.Svojpravny);
    if (o.Trest)
        p->frObcanSR1->AComboBoxTrest->setCurrentIndex(*o.Trest);
    p->frCOP1->EditDadozCOP->setText(o.COP.trimmed());
    p->frCOP1->EditDadozOPVydany->setText(o.VydalOP.trimmed());
    frames.spouse->setValue(
        relative(o.ManzRC1, o.ManzRC2, o.ManzPriezv, o.ManzMeno, o.ManzRodeny, o.ManzTitulPred, o.ManzTitulZa));
    frames.sobas->frDatum1->EditDadozDatum->setText(DateText::formatDate(o.DatZmRodStav));
    Family family;
    family.Otec = relative(o.OtecRC1, o.OtecRC2, o.OtecPriezv, o.OtecMeno, o.OtecRodeny, o.OtecTitulPred, o.OtecTitulZa);
    family.Matka =
        relative(o.MatkaRC1, o.MatkaRC2, o.MatkaPriezv, o.MatkaMeno, o.MatkaRodena, o.MatkaTitulPred, o.MatkaTitulZa);
    // The representative code is clamped into 0..3, so 5 becomes 3 and -1 becomes 0.
    family.KodZastupca = qBound(0, o.KodZastupca.value_or(0), 3);
    family.Zastupca = o.Zastupca.trimmed();
    frames.family->setValue(family);
    marks.datSobas = true;
    marks.manz = true;
    // The relatives' exit handlers run last, after their numbers and the marks are in place.
    frames.family->frRodicia1->EditDadozRCExit();
    frames.family->frRodicia2->EditDadozRCExit();
    frames.spouse->EditDadozRCExit();
}

bool parentsDiffer(TfrRodiciaZast *family, const QString &rc1, const QString &rc2)
{
    // The father is checked before the mother, and the first match reports its error and stops.
    for (TfrRodicia *parent : {family->frRodicia1, family->frRodicia2}) {
        if (sameNumber(parent, rc1, rc2)) {
            ZqFunctions::ZobrazChybu(parent == family->frRodicia1
                                         ? QObject::tr("Rodné číslo občana a otca sú rovnaké !")
                                         : QObject::tr("Rodné číslo občana a matky sú rovnaké !"),
                                     parent->EditDadozRC1, QMessageBox::Critical, true);
            return false;
        }
    }
    return true;
}

bool spouseOk(TfrRodicia *spouse, TfrDatumSobas *sobas, const QString &rc1, const QString &rc2)
{
    bool stop = false;
    // A failing marriage date stops the check before the numbers are compared.
    sobas->TestDatumIsOK(stop);
    if (stop)
        return false;
    if (sameNumber(spouse, rc1, rc2)) {
        ZqFunctions::ZobrazChybu(QObject::tr("Rodné číslo občana a manžela (-ky) sú rovnaké !"), spouse->EditDadozRC1,
                                 QMessageBox::Critical, true);
        return false;
    }
    return true;
}

QLabel *recapPanel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The minimum height is one text line plus 8 pixels, so an empty panel keeps its height.
    label->setMinimumHeight(label->fontMetrics().height() + 8);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QGroupBox *recapGroup(QWidget *parent, const QString &caption,
                      std::initializer_list<std::pair<QString, QLabel **>> rows, int columns)
{
    auto *box = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(box);
    int i = 0;
    // Rows are laid out row by row in groups of columns pairs, each pair taking two grid columns
    // for the label and the panel. For example, with columns 2, item i=3 lands in row 1, label
    // column 2 and panel column 3. An empty caption leaves the label cell empty.
    for (const auto &[label, target] : rows) {
        *target = recapPanel(box);
        const int row = i / columns;
        const int col = (i % columns) * 2;
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label, box), row, col);
        grid->addWidget(*target, row, col + 1);
        grid->setColumnStretch(col + 1, 1);
        ++i;
    }
    return box;
}

void fillRecap(const PersonFrames &frames, const TfrAdresa *a, const RecapPanels &panels)
{
    using ZqFunctions::SetPanelCaption;
    const TfrPrihl *p = frames.person;
    const TfrRCDadoz *rc = p->frRCPrihl1->frRC1;
    SetPanelCaption(fullName(p->frPrMeno1), panels.meno);
    SetPanelCaption(rc->EditDadozRC1->text() + QLatin1Char('/') + rc->EditDadozRC2->text(), panels.rc);
    SetPanelCaption(rc->EditDadozDatNar->text(), panels.datNar);
    SetPanelCaption(p->frMiestoNar1->EditDadozMiestoNar->text(), panels.miestoNar);
    // An enabled identity-card frame shows the card panels; otherwise the representative group
    // shows instead.
    const bool op = p->frCOP1->isEnabled();
    panels.op->setVisible(op);
    panels.zastupcaBox->setVisible(!op);
    SetPanelCaption(p->frCOP1->EditDadozCOP->text(), panels.cop);
    SetPanelCaption(p->frCOP1->EditDadozOPVydany->text(), panels.vydalOP);
    SetPanelCaption(zastupca(frames.family), panels.zastupca);
    SetPanelCaption(a->AComboBoxNazUlica->currentText(), panels.ulica);
    SetPanelCaption(a->EditDadozCisDomu->text(), panels.cisDomu);
    // The orientation number and its letter are joined without a space, so "12" and "A" give
    // "12A".
    SetPanelCaption((a->EditDadozCisOrien->text().trimmed() + a->EditDadozCisOrienZn->text().trimmed()).trimmed(),
                    panels.cisOrien);
    SetPanelCaption(a->EditDadozByt->text(), panels.byt);
    SetPanelCaption(a->AComboBoxCObce->currentText(), panels.cObce);
    SetPanelCaption(a->EditDadozObec->text(), panels.obec);
    SetPanelCaption(p->AComboBoxRodStav->currentText(), panels.rodStav);
}

QString joined(const QStringList &parts)
{
    // Parts are trimmed, blank ones are dropped, and the rest are joined by single spaces; for
    // example "", " X " and "Y" give "X Y".
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QLatin1Char(' '));
}

QString fullName(const TfrPrMeno *m)
{
    return joined({m->EditDadozTitulPred->text(), m->EditDadozMeno->text(), m->EditDadozPriezv->text(),
                   m->EditDadozTitulZa->text()});
}

QString fullName(const TfrRodicia *frame)
{
    return joined({frame->EditDadozTitulPred->text(), frame->EditDadozMeno->text(), frame->EditDadozPriezv->text(),
                   frame->EditDadozTitulZa->text()});
}

QString zastupca(const TfrRodiciaZast *family)
{
    if (family->rb_ZastOtec->isChecked())
        return fullName(family->frRodicia1);
    if (family->rb_ZastMatka->isChecked())
        return fullName(family->frRodicia2);
    if (family->rb_ZastIna->isChecked())
        return family->EditDadozZastupca->text().trimmed();
    // No representative choice checked gives an empty text.
    return {};
}

std::optional<QString> storedNote(const QTextEdit *edit)
{
    const QVariant stored = RtfNote::toStored(edit->document());
    // A null stored value becomes nullopt; any other value becomes its string.
    return stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString());
}

QWidget *spousePage(TfrRodicia *&spouse, TfrDatumSobas *&sobas)
{
    // The page is created without a parent, and the frames come back through the reference
    // arguments.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    spouse = new TfrRodicia(page);
    spouse->GroupBoxOM->setTitle(QObject::tr("Manžel(ka)"));
    spouse->LabelRodeny->setText(QObject::tr("Rodený(á)"));
    sobas = new TfrDatumSobas(page);
    layout->addWidget(spouse);
    layout->addWidget(sobas, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget *notesPage(TfrRichEditButtons *&notes)
{
    auto *page = new QWidget;
    notes = new TfrRichEditButtons(page);
    (new QVBoxLayout(page))->addWidget(notes);
    return page;
}

void openCard(QWidget *owner, const QString &rc1, const QString &rc2, const QString &from)
{
    // btn_OK is reset and the current person set before the card opens. The card runs modally on
    // the stack, so the function returns only after it closes.
    fDM->btn_OK = false;
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    TfKarta karta(owner);
    karta.RC1 = rc1;
    karta.RC2 = rc2;
    karta.From = from;
    ModalRunner::exec(&karta);
}

} // namespace RegistrationForm
