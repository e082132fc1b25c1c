/*
 * Builds a dialog that prints one foreigner's application from the template named by
 * templateName(). otvor runs dataSql with the two RC keys, stores the resulting ReportData in the
 * form's data and shows the dialog modally. showEvent points the report object shared through fDM
 * at that template and enables the buttons. Before a preview or a template edit, priprav sets the
 * standard parameters, the data source and the template, then appends parametre(), which mixes the
 * two typed fields with address values from the first data row. Each of the three button handlers
 * returns at once while m_busy is set, and otherwise wraps its work in a PrintBusyFlag on m_busy.
 */
#include "TfZiadostEP.h"

#include "DialogService.h"
#include "FrameInput.h"
#include "ModalRunner.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfZiadostEP::TfZiadostEP(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Žiadosť"));
    auto *layout = new QVBoxLayout(this);
    // Adds a bold, centred label to the layout with the font's point size raised by size: 4 for
    // the title, 0 for the two subtitles, which keep the default size.
    auto heading = [&](const QString &text, int size) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + size);
        l->setFont(f);
        layout->addWidget(l);
        return l;
    };
    Label1 = heading(tr("Ž i a d o s ť"), 4);
    Label2 = heading(tr("občana iného členského štátu Európskej únie o zapísanie do zoznamu voličov"), 0);
    Label3 = heading(tr("pre voľby do Európskeho parlamentu na území Slovenskej republiky"), 0);
    layout->addSpacing(12);

    auto *labelId = new QLabel(tr("Identifikačné číslo"), this);
    labelId->setAlignment(Qt::AlignCenter);
    EditDadozId = new TEditDadoz(this);
    EditDadozId->setMaxLength(30);
    EditDadozId->setAlignment(Qt::AlignCenter);
    labelId->setBuddy(EditDadozId);
    auto *hint = new QLabel(tr(" / Číslo identifikačnej karty alebo osobné číslo alebo národné číslo /"), this);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(labelId);
    layout->addWidget(EditDadozId);
    layout->addWidget(hint);
    layout->addSpacing(8);
    auto *labelAdresa = new QLabel(
        tr("Adresa posledného pobytu v členskom štáte Európskej únie, ktorého je štátnym občanom:"), this);
    EditDadozAdresaEU = new TEditDadoz(this);
    EditDadozAdresaEU->setMaxLength(70);
    labelAdresa->setBuddy(EditDadozAdresaEU);
    layout->addWidget(labelAdresa);
    layout->addWidget(EditDadozAdresaEU);
    for (TEditDadoz *e : {EditDadozId, EditDadozAdresaEU})
        FrameInput::attach(e);
    layout->addSpacing(12);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameShape(QFrame::StyledPanel);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    layout->addWidget(PanelPredloha);
    // PredlohaTlacidla::pridaj adds the preview button and the template button with its menu to
    // the layout. The four pointers are copied out so that the handlers and showEvent can reach
    // them.
    const PredlohaTlacidla t = PredlohaTlacidla::pridaj(this, layout);
    btnPreview = t.btnPreview;
    btnSablona = t.btnSablona;
    mnuUpravaSablony = t.mnuUpravaSablony;
    mnuOriginal = t.mnuOriginal;
    connect(btnPreview, &QPushButton::clicked, this, &TfZiadostEP::btnPreviewClick);
    // Both the tool button and its menu action open the template editor. mnuUpravaSablonyClick
    // checks the action's enabled state, so a disabled action also blocks the button.
    connect(btnSablona, &QToolButton::clicked, this, &TfZiadostEP::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfZiadostEP::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfZiadostEP::mnuOriginalClick);
    resize(620, 330);
}

QString TfZiadostEP::dataSql()
{
    // When c.TP_Bez is true, the address columns come out NULL and both CObce_Obec and Obec take
    // the value of OcU_Obec(). Otherwise they come from v_Adresy. The LEFT JOIN keeps the row when
    // c.IdAdresa matches no address, leaving those columns NULL. The inner JOIN with Osoby drops a
    // cTP row that has no person.
    return QStringLiteral(
        "SELECT c.RC1, c.RC2, c.TP_Bez, "
        "CASE WHEN c.TP_Bez THEN OcU_Obec() ELSE a.CObce_Obec END AS CObce_Obec, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.NazUlica END AS NazUlica, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.NazCObce END AS NazCObce, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE c.CisByt END AS CisByt, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.IdAdresa END AS IdAdresa, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.PSC END AS PSC, "
        "CASE WHEN c.TP_Bez THEN NULL ELSE a.Posta END AS Posta, "
        "CASE WHEN c.TP_Bez THEN OcU_Obec() ELSE a.Obec END AS Obec, "
        "o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.Rodeny, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar, "
        "o.ZahrNar, o.Pohlavie, o.COP, o.ObcanSR, o.ObcanEU, o.StatObc, "
        "CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3) AS Pr_Meno, Vek(o.DatNar, curdate()) AS Vek, "
        "c.Volby, c.VolbyEP, c.VolObvSt, c.ZiadostDna, c.PrveVolbyEP "
        "FROM cTP c JOIN Osoby o ON o.RC1 = c.RC1 AND o.RC2 = c.RC2 "
        "LEFT JOIN v_Adresy a ON a.IdAdresa = c.IdAdresa "
        "WHERE c.RC1 = :RC1 AND c.RC2 = :RC2");
}

void TfZiadostEP::otvor(QWidget *owner, const QString &rc1, const QString &rc2, const QString &prMeno)
{
    std::shared_ptr<ReportData> data;
    // Any std::exception from fromSql ends here: the error box shows the whole SQL text and no
    // dialog is built.
    try {
        data = ReportData::fromSql(fDM->RAConnection(), dataSql(),
                                   {{QStringLiteral(":RC1"), rc1}, {QStringLiteral(":RC2"), rc2}});
    } catch (const std::exception &) {
        DialogService::instance().error(owner, tr("Žiadosť"),
                                        tr("Chybný príkaz:") + QStringLiteral("\r\n") + dataSql());
        return;
    }
    // The form is a local object, so it is destroyed when otvor returns after ModalRunner::exec.
    TfZiadostEP form(owner);
    // data must be set before the dialog is shown, because the handlers read it. An empty result
    // still opens the dialog, and the preview then reports an empty list.
    form.data = data;
    form.setWindowTitle(tr("Voľby do EP - žiadosť: %1").arg(prMeno));
    // MainForm may be null; the dialog then keeps Qt's default position.
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}

void TfZiadostEP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The report object is shared through fDM, so each showing points its ReportName back at this
    // template.
    Sestava &sestava = *fDM->sestava();
    sestava.ReportName = templateName();
    PanelPredloha->setText(templateName());
    const QString original = sestava.originalPath();
    // Restoring the original is offered only when the report object names an original file that
    // exists on disk.
    mnuOriginal->setEnabled(!original.isEmpty() && QFileInfo::exists(original));
    btnPreview->setEnabled(true);
    // Template editing needs a MainForm with both Predlohy and User_isPower set. Without a
    // MainForm, the template button and action stay disabled.
    const bool predlohy = MainForm && MainForm->Predlohy && MainForm->User_isPower;
    btnSablona->setEnabled(predlohy);
    mnuUpravaSablony->setEnabled(predlohy);
}

QString TfZiadostEP::value(const char *field) const
{
    // Reads a field of the first row as trimmed text. No data, no rows, an unknown column or a
    // NULL value each give an empty string, so parametre never stops on a missing value.
    if (!data || data->rowCount() == 0)
        return {};
    const int column = data->column(QLatin1String(field));
    if (column < 0)
        return {};
    const QVariant v = data->value(0, column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QStringList TfZiadostEP::parametre() const
{
    // Posta is read once and used twice: as it stands, and as the text before its number from
    // ZqFunctions::TextPredCislom. The twelve entries are appended in this order to whatever
    // SetSestavaStandardParam put into Parametry.
    const QString posta = value("Posta");
    return {fDM->DetailNazovSkl,
            EditDadozId->text().trimmed(),
            EditDadozAdresaEU->text().trimmed(),
            value("Obec"),
            value("NazCObce"),
            value("NazUlica"),
            value("CisDomu"),
            value("CisOrien"),
            value("CisOrienZn"),
            value("PSC"),
            posta,
            ZqFunctions::TextPredCislom(posta)};
}

void TfZiadostEP::priprav()
{
    // SetSestavaStandardParam runs first, so the standard parameters come before the ones from
    // parametre. ReportName is set here as well as in showEvent, because the report object is
    // shared through fDM.
    Sestava &sestava = *fDM->sestava();
    fDM->SetSestavaStandardParam();
    sestava.SetDataSource(data);
    sestava.ReportName = templateName();
    sestava.Parametry << parametre();
}

void TfZiadostEP::btnPreviewClick()
{
    if (m_busy)
        return;
    PrintBusyFlag busy(m_busy);
    // An empty result is caught before priprav, so the report object is left untouched.
    if (!data || data->rowCount() == 0) {
        DialogService::instance().information(this, windowTitle(), tr("Zoznam je prázdny"));
        return;
    }
    priprav();
    // Errors thrown by the preview are shown in a message box instead of leaving the slot.
    try {
        fDM->sestava()->PreviewWhere(this);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void TfZiadostEP::mnuUpravaSablonyClick()
{
    // The enabled check also covers the tool button, whose click is connected to this slot.
    if (m_busy || !mnuUpravaSablony->isEnabled())
        return;
    PrintBusyFlag busy(m_busy);
    // priprav runs first, so the report object carries this form's data and parameters when
    // EditWhere is called.
    priprav();
    fDM->sestava()->EditWhere(this);
}

void TfZiadostEP::mnuOriginalClick()
{
    if (m_busy)
        return;
    PrintBusyFlag busy(m_busy);
    // Runs without priprav and acts on the report object as showEvent left it, with ReportName set
    // to this template.
    fDM->sestava()->ObnovaSestava(this);
}
