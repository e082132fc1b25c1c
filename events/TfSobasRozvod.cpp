/*
 * Runs a three-page wizard that changes the marital status of a couple after a marriage or a
 * divorce. The first page picks the reason, the second holds the man's frame (frRodicia1, index
 * 0), the woman's frame (frRodicia2, index 1) and the date, and the third reports the result.
 * Leaving a complete birth number calls rcExit, which looks the person up in Osoby and fills the
 * names; in a divorce it also fills the partner's frame. m_remembered stops the same number from
 * being looked up twice, and m_nalez keeps what was found. Next on the second page rechecks both
 * frames and the date, then zapis writes each found person inside one transaction.
 */
#include "TfSobasRozvod.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RegistrationForm.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrRodicia.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shared by both lookups in lookUp, which append their own WHERE clause bound to :p0 and :p1.
const QString kSql = QStringLiteral(
    "SELECT RC1, RC2, TitulPred, Meno, Priezv, TitulZa, Rodeny, RodStav, DatZmRodStav, ManzRC1, ManzRC2,"
    " ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, Pohlavie FROM Osoby");

// Reads a column by name as trimmed text; a NULL value gives an empty string.
QString field(const QSqlQuery &q, const char *name)
{
    return q.value(QLatin1String(name)).toString().trimmed();
}

// Blank or whitespace-only text becomes nullopt, so the procedure input stays unset. Other text is
// passed trimmed, e.g. "  Ing. " gives "Ing.".
std::optional<QString> orNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

TfSobasRozvod::TfSobasRozvod(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fSobasRozvod"));
    setWindowTitle(tr("Zmena rodinného stavu"));
    HelpKeyword = QStringLiteral("Zmena rodinného stavu");
    HelpContext = 12500;

    JvWizardUvod = new QWidget;
    auto *uvod = new QVBoxLayout(JvWizardUvod);
    rgDovodZmeny = new TRadioGroup(tr("Dôvod zmeny"),
                                   {tr("Sobáš - zmena rodinného stavu na [ ženatý / vydatá ]"),
                                    tr("Rozvod - zmena rodinného stavu na [ rozvedený / rozvedená ]")},
                                   JvWizardUvod);
    // Marriage is the default reason.
    rgDovodZmeny->setItemIndex(0);
    uvod->addWidget(rgDovodZmeny);
    uvod->addStretch(1);
    addPage(JvWizardUvod, {tr("Sobáš / rozvod"), tr("Vita Vás sprievodca aktualizáciou rodinného stavu"), true,
                           Buttons(NextButton | CancelButton)});

    JvWzrdIntrPageRCMeno = new QWidget;
    auto *osoby = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frRodicia1 = new TfrRodicia(JvWzrdIntrPageRCMeno);
    frRodicia1->setObjectName(QStringLiteral("frRodicia1"));
    frRodicia2 = new TfrRodicia(JvWzrdIntrPageRCMeno);
    frRodicia2->setObjectName(QStringLiteral("frRodicia2"));
    frRodicia2->LabelRodeny->setText(tr("Rodená"));
    frDatum1 = new TfrDatum(JvWzrdIntrPageRCMeno);
    frDatum1->KalendarUp = true;
    frDatum1->EditDadozDatum->setButtonVisible(true);
    chkClearManzMeno = new QCheckBox(tr("Vymazať údaje o manželovi(-ke) na karte"), JvWzrdIntrPageRCMeno);
    osoby->addWidget(frRodicia1);
    osoby->addWidget(frRodicia2);
    auto *datum = new QHBoxLayout;
    datum->addWidget(frDatum1);
    datum->addStretch(1);
    osoby->addLayout(datum);
    osoby->addWidget(chkClearManzMeno);
    osoby->addStretch(1);
    addPage(JvWzrdIntrPageRCMeno, {QString(), tr("Základné údaje"), false,
                                   Buttons(BackButton | NextButton | CancelButton | HelpButton)});
    // Page 1 is the data page; its Next runs the checks and the write in nextRequested.
    setPageButtonCaption(1, NextButton, tr("&Uložiť"));

    JvWzrdIntrPageKoniec = new QWidget;
    auto *koniec = new QVBoxLayout(JvWzrdIntrPageKoniec);
    LabelZaverPopis_M = new QLabel(JvWzrdIntrPageKoniec);
    LabelZaverPopis_Z = new QLabel(JvWzrdIntrPageKoniec);
    for (QLabel *l : {LabelZaverPopis_M, LabelZaverPopis_Z}) {
        l->setWordWrap(true);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        koniec->addWidget(l);
    }
    koniec->addStretch(1);
    koniec->addWidget(new QLabel(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu"), JvWzrdIntrPageKoniec));
    addPage(JvWzrdIntrPageKoniec, {QString(), tr("Záver"), false, Buttons(FinishButton)});
    // The end page (index 2) is left out of clearPage.
    setPageClearable(2, false);

    // Titles and captions follow the chosen reason each time page 1 is entered.
    setPageHooks(1, [this] { enterPersonPage(); });
    setButtonCaption(NextButton, tr("&Ďalej >"));
    resize(620, 420);

    // Both frames are wired the same way; the captured index i tells each handler which frame and
    // which spouse it serves.
    for (int i = 0; i < 2; ++i) {
        TfrRodicia *f = frame(i);
        // The frame's own lookup is switched off; lookups go through rcExit, connected below.
        f->lookUpOnExit = false;
        for (TEditDadoz *e : {f->EditDadozRC1, f->EditDadozRC2})
            connect(e, &TEditDadoz::entered, this, [this, i] { rcEntered(i); });
        connect(f, &TfrRodicia::rcLeft, this, [this, i] { rcExit(i); });
        connect(f->EditDadozRC1, &TEditDadoz::tabExit, this, [this, i](Qt::KeyboardModifiers) { checkSex(i, true); });
        // The surname is checked only when a number is present, so a frame left empty for an
        // unknown spouse raises no errors.
        connect(f->EditDadozPriezv, &TEditDadoz::tabExit, this, [this, f](Qt::KeyboardModifiers) {
            if (f->EditDadozRC1->text().trimmed().isEmpty())
                return;
            const Kontroly::Vysledok v = Kontroly::KontrolaPriezvisko(f->EditDadozPriezv->text());
            if (!v.ok) {
                f->EditDadozPriezv->setFocus();
                DialogService::instance().error(this, windowTitle(), v.sprava);
            }
        });
        connect(f->EditDadozMeno, &TEditDadoz::tabExit, this, [this, f](Qt::KeyboardModifiers) {
            if (f->EditDadozRC1->text().trimmed().isEmpty())
                return;
            const Kontroly::Vysledok v = Kontroly::KontrolaMeno(f->EditDadozMeno->text());
            if (!v.ok) {
                f->EditDadozMeno->setFocus();
                DialogService::instance().error(this, windowTitle(), v.sprava);
            }
        });
    }
    // Sets the titles for the default reason before the first show, since the hook runs only when
    // the page is entered.
    enterPersonPage();
}

TfrRodicia *TfSobasRozvod::frame(int index) const
{
    // Any index other than 0 gives the woman's frame.
    return index == 0 ? frRodicia1 : frRodicia2;
}

bool TfSobasRozvod::isRozvod() const
{
    return rgDovodZmeny->itemIndex() == 1;
}

QString TfSobasRozvod::stavText() const
{
    return isRozvod() ? QStringLiteral("rozvedený/(-á)") : QStringLiteral("ženatý/vydatá");
}

// Called from the constructor, the page-1 hook and Next on page 0, so a changed radio choice
// always reaches the page titles. The default case is reached only if neither item is selected.
void TfSobasRozvod::enterPersonPage()
{
    QString title;
    switch (rgDovodZmeny->itemIndex()) {
    case 0:
        title = tr("Sobáš");
        frRodicia1->GroupBoxOM->setTitle(tr("Ženích"));
        frRodicia2->GroupBoxOM->setTitle(tr("Nevesta"));
        frDatum1->LabelDatum->setText(tr("Dátum sobáša"));
        break;
    case 1:
        title = tr("Rozvod manželstva");
        frRodicia1->GroupBoxOM->setTitle(tr("Manžel"));
        frRodicia2->GroupBoxOM->setTitle(tr("Manželka"));
        frDatum1->LabelDatum->setText(tr("Dátum rozvodu manželstva"));
        break;
    default:
        title = tr("Chyba");
    }
    // Clearing the spouse data makes sense only for a divorce, so the checkbox is hidden and
    // disabled for a marriage.
    chkClearManzMeno->setEnabled(isRozvod());
    chkClearManzMeno->setVisible(isRozvod());
    setHeader(1, title, tr("Základné údaje"));
    setHeader(2, title, tr("Záver"));
}

// Makes the next exit from either number field look it up again, even for a number already loaded;
// clearPage calls it.
void TfSobasRozvod::ZabudniRC()
{
    m_remembered[0].clear();
    m_remembered[1].clear();
}

void TfSobasRozvod::rcEntered(int i)
{
    const TfrRodicia *f = frame(i);
    // Built the same way rcExit builds its key, e.g. " 111111 " and "2222" give "111111/2222", so
    // an unchanged number compares equal.
    m_remembered[i] = f->EditDadozRC1->text().trimmed() + QLatin1Char('/') + f->EditDadozRC2->text().trimmed();
}

void TfSobasRozvod::frRodicia1EditDadozRCExit()
{
    rcExit(0);
}

void TfSobasRozvod::frRodicia2EditDadozRCExit()
{
    rcExit(1);
}

void TfSobasRozvod::rcExit(int i)
{
    TfrRodicia *f = frame(i);
    // Writes the trimmed text back only when trimming changes it.
    for (TEditDadoz *e : {f->EditDadozRC1, f->EditDadozRC2})
        if (e->text() != e->text().trimmed())
            e->setText(e->text().trimmed());
    const QString rc1 = f->EditDadozRC1->text(), rc2 = f->EditDadozRC2->text();
    // An incomplete number does nothing, so half-typed input never triggers a lookup.
    if (rc1.isEmpty() || rc2.isEmpty())
        return;
    const QString rc = rc1 + QLatin1Char('/') + rc2;
    // An unchanged number is not looked up again. This keeps names the user has edited by hand,
    // since lookUp overwrites them.
    if (rc == m_remembered[i])
        return;
    // Remembered before the lookup, so a number with no record is not queried again on the next
    // exit.
    m_remembered[i] = rc;
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    lookUp(i);
}

void TfSobasRozvod::lookUp(int i)
{
    TfrRodicia *f = frame(i);
    TfrRodicia *other = frame(1 - i);
    const QString rc1 = f->EditDadozRC1->text().trimmed(), rc2 = f->EditDadozRC2->text().trimmed();
    if (rc1.isEmpty() || rc2.isEmpty())
        return;
    // Index 0 is the man's frame, so muz tells whose data was found.
    const bool muz = i == 0;
    // Warns about the partner's current status. Codes not in the maps, including "2", show
    // nothing.
    const auto warnState = [this](bool man, const QString &rodStav) {
        static const QMap<QString, QString> man_{{"1", "Exmanžel je slobodný"}, {"3", "Exmanžel je rozvedený"},
                                                 {"4", "Exmanžel je vodvec"}};
        static const QMap<QString, QString> woman{{"1", "Exmanželka je slobodná"}, {"3", "Exmanželka je rozvedená"},
                                                  {"4", "Exmanželka je vodva"}};
        const QString text = (man ? man_ : woman).value(rodStav);
        if (!text.isEmpty())
            DialogService::instance().warning(this, windowTitle(), text);
    };
    try {
        // Kept in an optional so the wait cursor can be dropped before any dialog while the catch
        // handler still restores it.
        std::optional<WaitCursor> cursor(std::in_place);
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(), kSql + QStringLiteral(" WHERE RC1 = :p0 AND RC2 = :p1"),
                                    {{":p0", rc1}, {":p1", rc2}});
        // First case: the number has its own record. Names are filled from it and the whole record
        // is stored in m_nalez for this frame.
        if (q.next()) {
            f->EditDadozMeno->setText(field(q, "Meno"));
            f->EditDadozPriezv->setText(field(q, "Priezv"));
            f->EditDadozRodeny->setText(field(q, "Rodeny"));
            f->EditDadozTitulPred->setText(field(q, "TitulPred"));
            f->EditDadozTitulZa->setText(field(q, "TitulZa"));
            Nalez &n = m_nalez[i];
            n = {field(q, "RodStav"), field(q, "Pohlavie"), field(q, "ManzRC1"), field(q, "ManzRC2"),
                 field(q, "ManzPriezv"), field(q, "ManzMeno"), field(q, "ManzRodeny"), field(q, "ManzTitulPred"),
                 field(q, "ManzTitulZa")};
            cursor.reset();
            // In a divorce the partner's frame is filled from the spouse columns. Its number is
            // remembered so leaving that frame does not reload it over these values.
            if (isRozvod()) {
                other->setValue({n.ManzRC1, n.ManzRC2,
                                 {n.ManzPriezv, n.ManzMeno, n.ManzRodeny, n.ManzTitulPred, n.ManzTitulZa}});
                m_remembered[1 - i] = n.ManzRC1 + QLatin1Char('/') + n.ManzRC2;
                // "2" is the code zapis writes for a marriage; any other status of a person being
                // divorced is reported.
                if (n.RodStav != QLatin1String("2"))
                    warnState(muz, n.RodStav);
            } else if (n.RodStav == QLatin1String("2")) {
                DialogService::instance().warning(this, windowTitle(),
                                                  muz ? tr("Ženích je ženatý") : tr("Nevesta je vydatá"));
            }
            return;
        }
        // Second case: no own record, so search for a record naming this number as spouse. If
        // several match, the lowest RC1/RC2 is used.
        q = DbQuery::exec(fDM->RAConnection(),
                          kSql + QStringLiteral(" WHERE ManzRC1 = :p0 AND ManzRC2 = :p1 ORDER BY RC1, RC2 LIMIT 1"),
                          {{":p0", rc1}, {":p1", rc2}});
        if (!q.next())
            return;
        f->EditDadozMeno->setText(field(q, "ManzMeno"));
        f->EditDadozPriezv->setText(field(q, "ManzPriezv"));
        f->EditDadozRodeny->setText(field(q, "ManzRodeny"));
        f->EditDadozTitulPred->setText(field(q, "ManzTitulPred"));
        f->EditDadozTitulZa->setText(field(q, "ManzTitulZa"));
        // The matched row belongs to the partner, so the names above come from its spouse columns,
        // and druhy holds the partner's own data.
        const PersonRef druhy{field(q, "RC1"), field(q, "RC2"),
                              {field(q, "Priezv"), field(q, "Meno"), field(q, "Rodeny"), field(q, "TitulPred"),
                               field(q, "TitulZa")}};
        const QString pohlavie = field(q, "Pohlavie"), rodStav = field(q, "RodStav");
        m_nalez[i].ManzRC1 = druhy.RC1;
        m_nalez[i].ManzRC2 = druhy.RC2;
        m_nalez[i].ManzPriezv = druhy.name.Priezv;
        m_nalez[i].ManzMeno = druhy.name.Meno;
        m_nalez[i].ManzRodeny = druhy.name.Rodeny;
        m_nalez[i].ManzTitulPred = druhy.name.TitulPred;
        m_nalez[i].ManzTitulZa = druhy.name.TitulZa;
        // Status and sex read from the row describe the partner, so they go to the other frame's
        // slot.
        m_nalez[1 - i].RodStav = rodStav;
        m_nalez[1 - i].Pohlavie = pohlavie;
        cursor.reset();
        // A marriage does not fill the partner's frame from an old record.
        if (!isRozvod())
            return;
        other->setValue(druhy);
        m_remembered[1 - i] = druhy.RC1 + QLatin1Char('/') + druhy.RC2;
        // In the man's frame the partner should have sex "Z", in the woman's frame "M". A mismatch
        // asks a question with only Ok; otherwise the partner's status is checked as in the first
        // case.
        if (muz && pohlavie != QLatin1String("Z"))
            DialogService::instance().question(this, windowTitle(), tr("Manželka je chlap ?"), QMessageBox::Ok,
                                               QMessageBox::Ok);
        else if (!muz && pohlavie != QLatin1String("M"))
            DialogService::instance().question(this, windowTitle(), tr("Manžel je žena ?"), QMessageBox::Ok,
                                               QMessageBox::Ok);
        else if (rodStav != QLatin1String("2"))
            warnState(!muz, rodStav);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
}

// Frame 0 refuses a number for which GetPohlavieRC gives 1, and frame 1 one for which it gives 0.
// Any other result passes, and so does an empty number.
bool TfSobasRozvod::checkSex(int i, bool showAtEdit)
{
    TfrRodicia *f = frame(i);
    const int sex = Kontroly::GetPohlavieRC(f->EditDadozRC1->text().trimmed());
    QString text;
    if (i == 0 && sex == 1)
        text = tr("Zadajte rodné číslo manžela !");
    else if (i == 1 && sex == 0)
        text = tr("Zadajte rodné číslo manželky !");
    if (text.isEmpty())
        return true;
    if (showAtEdit)
        f->EditDadozRC1->setFocus();
    DialogService::instance().error(this, windowTitle(), text);
    return false;
}

bool TfSobasRozvod::checkFrame(int i)
{
    TfrRodicia *f = frame(i);
    // A fully empty frame passes; nextRequested then requires at least one of the two frames to be
    // filled.
    if (f->EditDadozRC1->text().trimmed().isEmpty() && f->EditDadozRC2->text().trimmed().isEmpty())
        return true;
    const auto refuse = [this](TEditDadoz *at, const QString &text) {
        at->setFocus();
        DialogService::instance().error(this, windowTitle(), text);
        return false;
    };
    // Warnings from the number check appear as dialogs without stopping; only a failed result
    // refuses.
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(
        f->EditDadozRC1->text().trimmed(), f->EditDadozRC2->text().trimmed(),
        [this](const QString &w) { DialogService::instance().warning(this, windowTitle(), w); });
    if (!rc.ok)
        return refuse(f->EditDadozRC1, rc.sprava);
    if (!checkSex(i, true))
        return false;
    const Kontroly::Vysledok priezv = Kontroly::KontrolaPriezvisko(f->EditDadozPriezv->text());
    if (!priezv.ok)
        return refuse(f->EditDadozPriezv, priezv.sprava);
    const Kontroly::Vysledok meno = Kontroly::KontrolaMeno(f->EditDadozMeno->text());
    if (!meno.ok)
        return refuse(f->EditDadozMeno, meno.sprava);
    return true;
}

bool TfSobasRozvod::checkDate()
{
    bool stop = false;
    // TestDatumIsOK reports through stop; true keeps the page and leaves the message to the frame.
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (stop)
        return false;
    // Read as the date check reads it: a date typed short ("1.2.2020") is valid too.
    const QDate datum = DateText::parseDate(frDatum1->EditDadozDatum->text());
    const QDate dnes = QDate::currentDate();
    // Today is accepted; only a later date is refused, with today's date shown in the message.
    if (datum <= dnes)
        return true;
    frDatum1->EditDadozDatum->setFocus();
    DialogService::instance().error(
        this, windowTitle(),
        tr("Dnes je len ") + DateText::formatDateWithDay(dnes) + QStringLiteral("\r\n")
            + tr("Dátum %1 je vyšší ako dnešný dátum !").arg(isRozvod() ? tr("rozvodu") : tr("sobáša")));
    return false;
}

bool TfSobasRozvod::nextRequested(int index)
{
    // Leaving page 0 refreshes the titles for the chosen reason before page 1 shows.
    if (index == 0) {
        enterPersonPage();
        return true;
    }
    if (index != 1)
        return true;
    // A number changed since it was loaded is loaded first, so no write pairs it with other names.
    rcExit(0);
    rcExit(1);
    // Both frames are checked first, so the empty-couple test below sees only frames that passed
    // or were left fully empty.
    if (!checkFrame(0) || !checkFrame(1))
        return false;
    // True only when all four number fields of both frames are empty.
    bool prazdne = true;
    for (int i = 0; i < 2; ++i)
        for (TEditDadoz *e : {frame(i)->EditDadozRC1, frame(i)->EditDadozRC2})
            prazdne = prazdne && e->text().trimmed().isEmpty();
    if (prazdne) {
        frRodicia1->EditDadozRC1->setFocus();
        DialogService::instance().error(this, windowTitle(), tr("Doplňte rodné číslo aspoň jedného z manželov"));
        return false;
    }
    if (!checkDate())
        return false;
    // The write runs on Next of page 1; false keeps the wizard on that page.
    return zapis();
}

bool TfSobasRozvod::zapis()
{
    LabelZaverPopis_M->clear();
    LabelZaverPopis_Z->clear();
    const QString rc1Muz = frRodicia1->EditDadozRC1->text().trimmed(), rc2Muz = frRodicia1->EditDadozRC2->text().trimmed();
    const QString rc1Zena = frRodicia2->EditDadozRC1->text().trimmed(), rc2Zena = frRodicia2->EditDadozRC2->text().trimmed();
    const QDate datum = DateText::parseDate(frDatum1->EditDadozDatum->text());
    const QString stav = stavText();
    const QSqlDatabase db = fDM->RAConnection();

    struct Riadok
    {
        QString rc1, rc2, pohlavie, meno;
        int line = -1;
    };
    QList<Riadok> riadky;
    WaitCursor cursor;
    try {
        // One query finds both people. ORDER BY Pohlavie puts "M" before "Z", so the man's row,
        // when found, is written first.
        QSqlQuery q = DbQuery::exec(
            db,
            QStringLiteral("SELECT RC1, RC2, CeleMeno(Priezv,Meno,TitulPred,TitulZa,0) AS Pr_Meno, Pohlavie FROM Osoby"
                           " WHERE (RC1 = :RC1Muz AND RC2 = :RC2Muz) OR (RC1 = :RC1Zena AND RC2 = :RC2Zena)"
                           " ORDER BY Pohlavie"),
            {{":RC1Muz", rc1Muz}, {":RC2Muz", rc2Muz}, {":RC1Zena", rc1Zena}, {":RC2Zena", rc2Zena}});
        while (q.next())
            riadky.append({field(q, "RC1"), field(q, "RC2"), field(q, "Pohlavie")});
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    // Only people with a record are written. A spouse without one still reaches the other person's
    // row as spouse data.
    if (riadky.isEmpty()) {
        frRodicia1->EditDadozRC1->setFocus();
        DialogService::instance().error(this, windowTitle(), tr("Ani jeden z manželov nemá kartu v evidencii obce"));
        return false;
    }

    const auto logText = [&stav](const Riadok &r) {
        return QStringLiteral("Aktualizujem rodinný stav občana ") + r.meno + QStringLiteral("  (") + r.rc1
               + QLatin1Char('/') + r.rc2 + QStringLiteral(") na [") + stav + QStringLiteral("]...");
    };
    QString meno;
    QString failure;
    // Index of the row whose call or commit failed, used to mark the log lines below.
    int refused = -1;
    {
        // Both calls share one transaction; commit is attempted only when every call succeeded.
        DbTransaction transaction(db);
        for (int i = 0; i < riadky.size(); ++i) {
            Riadok &r = riadky[i];
            // The display name is chosen by the row's sex, taking the man's or the woman's frame.
            if (r.pohlavie == QLatin1String("M"))
                meno = RegistrationForm::fullName(frRodicia1);
            else if (r.pohlavie == QLatin1String("Z"))
                meno = RegistrationForm::fullName(frRodicia2);
            r.meno = meno;
            fDM->Current_RC1 = r.rc1;
            fDM->Current_RC2 = r.rc2;
            // The log line index is kept so the same line can later get [OK] or the error.
            if (MainForm)
                r.line = MainForm->ListBoxLogAdd(logText(r));
            // A row matching the man's number uses the man's frame as its own data; any other row
            // uses the woman's frame.
            const bool jeMuz = r.rc1 == rc1Muz && r.rc2 == rc2Muz;
            const TfrRodicia *ja = jeMuz ? frRodicia1 : frRodicia2;
            const TfrRodicia *manz = jeMuz ? frRodicia2 : frRodicia1;
            Procs::sp_RA_Sobas_Rozvod::In in;
            in.RC1 = ja->EditDadozRC1->text().trimmed();
            in.RC2 = ja->EditDadozRC2->text().trimmed();
            in.Priezv = ja->EditDadozPriezv->text().trimmed();
            in.Meno = ja->EditDadozMeno->text().trimmed();
            in.Rodeny = orNull(ja->EditDadozRodeny->text());
            in.TitulPred = orNull(ja->EditDadozTitulPred->text());
            in.TitulZa = orNull(ja->EditDadozTitulZa->text());
            // In a divorce with the checkbox ticked, all spouse fields stay unset, so the card's
            // spouse data is cleared.
            if (!(isRozvod() && chkClearManzMeno->isChecked())) {
                in.ManzRC1 = orNull(manz->EditDadozRC1->text());
                in.ManzRC2 = orNull(manz->EditDadozRC2->text());
                in.ManzPriezv = orNull(manz->EditDadozPriezv->text());
                in.ManzMeno = orNull(manz->EditDadozMeno->text());
                in.ManzRodeny = orNull(manz->EditDadozRodeny->text());
                in.ManzTitulPred = orNull(manz->EditDadozTitulPred->text());
                in.ManzTitulZa = orNull(manz->EditDadozTitulZa->text());
            }
            // "3" is written for a divorce and "2" for a marriage, matching stavText.
            in.RodStav = isRozvod() ? QStringLiteral("3") : QStringLiteral("2");
            in.DatZmRodStav = datum;
            try {
                Procs::sp_RA_Sobas_Rozvod::call(db, in);
            } catch (const DbException &e) {
                failure = ZqFunctions::GetAdsErrorText(e);
            } catch (const std::exception &e) {
                failure = QStringLiteral("[Chyba]: ") + QString::fromUtf8(e.what());
            }
            // The first failure stops the loop. For two rows where the first call fails, refused
            // is 0 and the second row is never logged.
            if (!failure.isEmpty()) {
                refused = i;
                break;
            }
        }
        if (failure.isEmpty()) {
            try {
                transaction.commit();
            } catch (const std::exception &e) {
                failure = ZqFunctions::GetAdsErrorText(e);
                // A failed commit blames the last row. For two rows that is index 1, and row 0 is
                // marked as not saved.
                refused = int(riadky.size()) - 1;
            }
        }
    }
    // On success each log line gets [OK]. Each result label is set by the row's sex, so a single
    // found person fills only one label.
    if (failure.isEmpty()) {
        for (const Riadok &r : riadky) {
            if (MainForm)
                MainForm->ListBoxLogUpdLine(r.line, logText(r) + QStringLiteral("[OK]"));
            (r.pohlavie == QLatin1String("Z") ? LabelZaverPopis_Z : LabelZaverPopis_M)
                ->setText(QStringLiteral("Rodinný stav občana ") + r.meno + QStringLiteral(" (") + r.rc1
                          + QLatin1Char('/') + r.rc2 + QStringLiteral(") bol úspešne aktualizovaný na [") + stav
                          + QStringLiteral("]..."));
        }
        return true;
    }
    // Rows before the refused one are marked as not saved and the refused row shows the error.
    // Rows after it never got a log line, so they are skipped.
    for (int i = 0; i <= refused && i < riadky.size(); ++i)
        if (MainForm)
            MainForm->ListBoxLogUpdLine(riadky[i].line,
                                        logText(riadky[i])
                                            + (i == refused ? failure : tr("[Chyba]:Zmena nebola uložená...")));
    // The wait cursor is restored before the error dialog opens.
    cursor.restore();
    DialogService::instance().error(this, windowTitle(), failure);
    return false;
}

void TfSobasRozvod::clearPage(int index)
{
    // Only the data page holds input to clear.
    if (index != 1)
        return;
    frRodicia1->VycistitPolia();
    frRodicia2->VycistitPolia();
    frDatum1->VycistitPolia();
    chkClearManzMeno->setChecked(false);
    // Forgetting the numbers makes the same number entered again after a restart load fresh data.
    ZabudniRC();
}
