/*
 * Builds the voter picker for one election. prepare() reads the data module's current kind and
 * date and turns them into a list configuration for the base list dialog: the title, a query on
 * the kind's voter view limited to voters aged 18 or more on that date, the grid columns, the sort
 * order and the print template. vyber() is the entry point. Inside fDM->Pick it sets the data
 * module's current values, runs the form modally and lets the caller read the confirmed row, then
 * copies the birth number back. The configuration is built once, on whichever of FormShow or
 * showEvent comes first, so the current values must be set before the form is shown.
 */
#include "TfVolici.h"

#include "GridModel.h"
#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"
#include "VolbyTexty.h"

#include <QAction>

namespace {
// Indexed by the kind minus one, so the order of the entries must follow kinds 1 to 7.
const char *const kTitles[] = {
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam voličov pre voľby do Národnej rady SR dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam voličov pre voľby do orgánov samosprávy obcí dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam voličov pre voľby do orgánov samosprávnych krajov dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam voličov pre voľbu prezidenta Slovenskej republiky dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam voličov pre voľby do Európskeho parlamentu dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam občanov oprávnených hlasovať v referende dňa "),
    QT_TRANSLATE_NOOP("TfVolici", "Zoznam občanov oprávnených hlasovať v miestnom referende dňa "),
};
}

// mnuPrint is the base dialog's mnuTlacit under a second name, not a separate action.
TfVolici::TfVolici(QWidget *parent) : ListFormDialog(parent), mnuPrint(mnuTlacit)
{
    setWindowTitle(tr("Zoznam voličov"));
    mnuPrint->setText(tr("Tlačiť"));
    resize(820, 540);
}

QString TfVolici::titleText(int druhVolby, const QDate &datumVolby)
{
    // Any kind outside 1-7 gets the plain title, which also keeps the array index in range.
    if (druhVolby < 1 || druhVolby > 7)
        return tr("Zoznam voličov");
    // For example, kind 4 gives the presidential title followed by the date written as dd.MM.yyyy.
    return tr(kTitles[druhVolby - 1]) + datumVolby.toString(QStringLiteral("dd.MM.yyyy"));
}

void TfVolici::prepare()
{
    // The flag is set first; FormShow and showEvent both test it, so the configuration is applied
    // only once.
    m_prepared = true;
    const int druh = fDM->Current_DruhVolby;
    const QDate datum = fDM->Current_DatumVolby;
    ListFormConfig c;
    c.caption = titleText(druh, datum);
    // The view is one of three fixed names; the date is bound.
    const QString view = VolbyTexty::voterView(druh).isEmpty() ? QStringLiteral("v_Volici_SR") : VolbyTexty::voterView(druh);
    c.select = QStringLiteral("SELECT * FROM %1 WHERE Vek(DatNar, :datum) >= 18").arg(view);
    c.bindings = {{QStringLiteral(":datum"), datum}};
    // Hidden columns are still loaded, so value() and the print template can read them.
    auto hidden = [](const char *field) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .visible = false, .sortable = false};
    };
    c.columns = {
        {.fieldName = QStringLiteral("Pr_Meno"), .title = tr("Priezvisko a meno"), .width = 200,
         .footer = GridColumn::Footer::Text, .footerText = tr("                    Počet záznamov:"),
         .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
        {.fieldName = QStringLiteral("RC"), .title = tr("RČ"), .width = 90, .alignment = Qt::AlignCenter,
         .footer = GridColumn::Footer::Count, .footerAlignment = Qt::AlignCenter},
        {.fieldName = QStringLiteral("CObce_Obec"), .title = tr("Časť obce / obec"), .width = 150,
         .footer = GridColumn::Footer::Text, .footerText = tr("Filter:"),
         .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
        {.fieldName = QStringLiteral("CisDomu"), .title = tr("Súp.č."), .width = 55,
         .alignment = Qt::AlignRight | Qt::AlignVCenter, .sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu")}},
        {.fieldName = QStringLiteral("Adresa"), .title = tr("Ulica a orientačné číslo"), .width = 180,
         .sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn")}},
        {.fieldName = QStringLiteral("Okrsok"), .title = tr("čOkr"), .width = 50, .alignment = Qt::AlignCenter},
        hidden("RC1"), hidden("RC2"), hidden("TrPor"), hidden("NazUlica"), hidden("CisOrien"), hidden("CisOrienZn"),
        hidden("Trest"), hidden("Priezv"), hidden("Meno"), hidden("Rodeny"), hidden("TitulPred"), hidden("TitulZa"),
        hidden("ObcanSR"), hidden("CisByt"), hidden("NazCObce"), hidden("Obec"), hidden("Okres"), hidden("PCD"),
        hidden("PSC"), hidden("DatNar"), hidden("Karta")};
    c.initialSort = QStringLiteral("Pr_Meno");
    c.keyFields = {QStringLiteral("RC")};
    c.templateFile = QStringLiteral("Volici_Opis.pts");
    c.printTitle = tr("Zoznam voličov");
    c.subsetEqualFields = {QStringLiteral("CisDomu"), QStringLiteral("Okrsok")};
    c.exportName = QStringLiteral("Volici");
    // Column 3 is CisDomu, the column just after the one whose footer reads "Filter:".
    c.filterStateColumn = 3;
    c.filterOn = QStringLiteral("zapnutý ");
    c.filterOff = QStringLiteral("vypnutý ");
    configure(c);
    frButtons1->EditDadozFindRecord->show();
    frButtons1->LabelFindRecordText->show();
    // Whether OK is offered comes from the data module's btn_OK, which FormShow and showEvent copy
    // before prepare().
    frButtons1->btnOK->setVisible(btn_OK);

    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    model->setDatabase(fDM->RAConnection());
    // Rows are coloured only for kinds that take Trest into account; other kinds keep the default
    // colours.
    if (VolbyTexty::maTrest(druh)) {
        // Voters sentenced for a particularly serious crime stand out.
        model->setRowColor([](const GridModel &m, int row) {
            // Trest 2 gives dark red; any other value returns an invalid QColor, which leaves the
            // row's normal colour.
            return m.value(row, QStringLiteral("Trest")).toInt() == 2 ? QColor(128, 0, 0) : QColor();
        });
    }
    // The current row is saved and located through the data module by birth number, which is how
    // the number on entry and on OK passes through Current_RC1/Current_RC2.
    saveCurrent = [](GridModel &m, int row) { fDM->SaveCurrentRC(m, row); };
    locateCurrent = [](GridModel &m) { return fDM->LocateCurrentRC(m); };
    // Kind and date are captured by value, so the print header keeps the election the list was
    // prepared for.
    printParameters = [druh, datum](const QString &subset) {
        return QStringList{VolbyTexty::volbyDna(druh) + datum.toString(QStringLiteral("dd.MM.yyyy")),
                           VolbyTexty::opisNazov(druh), subset};
    };
}

void TfVolici::FormShow()
{
    if (!m_prepared) {
        btn_OK = fDM->btn_OK;
        prepare();
    }
    ListFormDialog::FormShow();
}

void TfVolici::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        btn_OK = fDM->btn_OK;
        prepare();
    }
    ListFormDialog::showEvent(event);
}

QVariant TfVolici::value(const QString &field) const
{
    const int row = frSMDBGrid1->currentRow();
    // No current row, for example in an empty list, gives an invalid QVariant.
    if (row < 0)
        return {};
    return frSMDBGrid1->SMDBGridDataSource->value(row, field);
}

bool TfVolici::vyber(QWidget *owner, int druhVolby, const QDate &datumVolby, QString &rc1, QString &rc2,
                     const std::function<void(const TfVolici &)> &onOk)
{
    // The form exists only inside this lambda, so onOk must read value() before the lambda
    // returns.
    const int result = fDM->Pick([&] {
        // Without an owner the main window is the parent.
        TfVolici form(owner ? owner : static_cast<QWidget *>(MainForm));
        fDM->Current_RC1 = rc1.trimmed();
        fDM->Current_RC2 = rc2.trimmed();
        fDM->Current_DatumVolby = datumVolby;
        fDM->Current_DruhVolby = druhVolby;
        if (MainForm)
            MainForm->SetPosition(&form);
        const int r = ModalRunner::exec(&form);
        if (r == QDialog::Accepted && onOk)
            onOk(form);
        return r;
    });
    // When the dialog is rejected, rc1 and rc2 stay as the caller passed them.
    if (result != QDialog::Accepted)
        return false;
    rc1 = fDM->Current_RC1;
    rc2 = fDM->Current_RC2;
    return true;
}
