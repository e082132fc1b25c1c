#include "TfDomoveZoznamy.h"

#include "AddressFilterFrame.h"
#include "DialogService.h"
#include "KatUzCheck.h"
#include "RecordWrite.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order of the house lists: the house (part's order, part, street, orientation number and its
// letter, house number), the flat as trimmed text (none as empty), the name. A missing letter
// comes before the letters (5, 5A, 7). %1 is the alias of the address row.
const QString kHouseKeys =
    QStringLiteral("%1.TrPor, %1.IdCObce, %1.NazUlica, %1.CisOrien, coalesce(%1.CisOrienZn, ''), %1.CisDomu");
const QStringList kRowKeys = {QStringLiteral("lindar_txt(CisByt)"), QStringLiteral("Priezv"), QStringLiteral("Meno"),
                              QStringLiteral("DatNar")};
// The columns of v_TlacZozn_TPP, in its order.
const QString kColumns = QStringLiteral(
    "Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie, RodStav, "
    "DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, IdCObce, NazCObce, TrPor, CisDomu, NazUlica, "
    "CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc, TP, PP, Pobyt");
}

TfDomoveZoznamy::TfDomoveZoznamy(QWidget *parent)
    : QDialog(parent),
      GroupFilter(new AddressFilterFrame(this)),
      EditDadozCisDomu_Od(GroupFilter->EditDadozCisDomu_Od),
      EditDadozCisDomu_Do(GroupFilter->EditDadozCisDomu_Do),
      EditDadozCisOrien_Od(GroupFilter->EditDadozCisOrien_Od),
      EditDadozCisOrien_Do(GroupFilter->EditDadozCisOrien_Do),
      EditDadozCisByt(GroupFilter->EditDadozCisByt),
      EditDadozKUId(GroupFilter->EditDadozKUId),
      PanelPredloha(new QLabel(QStringLiteral("REPORT\\domove-zoznamy.pts"), this)),
      btnPreview(new QPushButton(tr("&Tlačivo /ukážka/"), this)),
      btnSablona(new QToolButton(this)),
      PopupMenuBtn(new QMenu(this)),
      mnuUpravaSablony(PopupMenuBtn->addAction(tr("Upraviť predlohu"))),
      mnuOriginal(PopupMenuBtn->addAction(tr("Obnoviť z originálu")))
{
    setWindowTitle(tr("Domové zoznamy"));
    PanelPredloha->setFrameShape(QFrame::StyledPanel);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    btnSablona->setText(tr("&Predloha"));
    btnSablona->setToolTip(tr("Upraviť predlohu..."));
    btnSablona->setMenu(PopupMenuBtn);
    btnSablona->setPopupMode(QToolButton::MenuButtonPopup);
    btnSablona->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSablona);
    buttons->addStretch();
    buttons->addWidget(btnPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupFilter);
    layout->addWidget(PanelPredloha);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnPreview, &QPushButton::clicked, this, &TfDomoveZoznamy::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfDomoveZoznamy::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfDomoveZoznamy::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfDomoveZoznamy::mnuOriginalClick);
}

void TfDomoveZoznamy::showFromMenu(QAction *reopenItem)
{
    MainForm->ShowForm(new TfDomoveZoznamy(MainForm), {}, reopenItem);
}

void TfDomoveZoznamy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfDomoveZoznamy::FormShow()
{
    m_shown = true;
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower);
    GroupFilter->fillLists(IdCObce, IdUlica);
    GroupFilter->applyStates();
    AddressFilterFrame &f = *GroupFilter;
    auto blank = [](const TAEdit *e) { return e->text().trimmed().isEmpty(); };
    if (!Cast_obce.isEmpty())
        f.tick(f.chkCastiObce);
    if (!blank(f.EditDadozKUId))
        f.tick(f.chkKataster);
    if (!Ulica.isEmpty())
        f.tick(f.chkUlice);
    if (!blank(f.EditDadozCisDomu_Od) || !blank(f.EditDadozCisDomu_Do))
        f.tick(f.chkSupisne);
    if (!blank(f.EditDadozCisOrien_Od) || !blank(f.EditDadozCisOrien_Do))
        f.tick(f.chkOrient);
    if (!blank(f.EditDadozCisByt))
        f.tick(f.chkByt);
}

QString TfDomoveZoznamy::statementFor(const QStringList &conditions)
{
    // Comparing the six house keys of two residents cost the server most of the sort: the part and
    // the street compare as text under the register's collation. Their place among the addresses
    // (dense_rank over v_Adresy: equal keys, equal place) is one integer instead, looked up by the
    // keys' text in a map the server builds once from a few thousand addresses. A resident without
    // an address has no place and sorts last, as the empty keys did.
    const QString house =
        QStringLiteral("((SELECT jsonb_object_agg(a.k, a.r) FROM (SELECT row(%1)::text AS k, dense_rank() OVER "
                       "(ORDER BY %1) AS r FROM v_Adresy x) a) ->> row(%2)::text)::integer")
            .arg(kHouseKeys.arg(QStringLiteral("x")), kHouseKeys.arg(QStringLiteral("v")));
    // The sort values come first in the sorted rows: the server reads them out of each row at every
    // comparison, and at the end of the view's forty columns the sort took twice as long. The outer
    // query drops them again (it keeps the inner order, so its ORDER BY costs no second sort).
    QStringList keys{QStringLiteral("o1")}, inner{house + QStringLiteral(" AS o1")};
    for (int i = 0; i < kRowKeys.size(); ++i) {
        keys << QStringLiteral("o%1").arg(i + 2);
        inner << QStringLiteral("%1 AS o%2").arg(kRowKeys.at(i)).arg(i + 2);
    }
    QString sql = QStringLiteral("SELECT * FROM v_TlacZozn_TPP");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QString order = QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    // The house's printed address, by the one rule of printed addresses.
    const QString address = QStringLiteral(
        ", lindar_adresa_tlac(NazUlica, cOr_Zn(CisOrien, CisOrienZn), NULL, 'súpisné číslo', CisDomu::text, NULL) "
        "AS AdresaTlac");
    return QStringLiteral("SELECT ") + kColumns + address + QStringLiteral(" FROM (SELECT ") + inner.join(QStringLiteral(", "))
           + QStringLiteral(", v.* FROM (") + sql + QStringLiteral(") AS v") + order + QStringLiteral(") AS z") + order;
}

bool TfDomoveZoznamy::prepare()
{
    Sestava &s = *fDM->sestava();
    s.Parametry.clear();
    s.SetBackground(QString());
    s.SetDataSource(nullptr);
    s.SetReportName(PanelPredloha->text());
    s.SetSestavaStandardParam({fDM->DetailStatut, fDM->DetailNazov});

    GroupFilter->untickEmpty();
    if (!GroupFilter->check(KatUzCheck::NeplatnePreObec))
        return false;
    QVariantMap bound;
    const QStringList conditions = GroupFilter->conditions(bound);
    m_statement = statementFor(conditions);
    try {
        WaitCursor wait;
        s.SetDataSource(ReportData::fromSql(fDM->RAConnection(), m_statement, bound));
    } catch (const std::exception &) {
        DialogService::instance().error(this, windowTitle(), tr("Chybný príkaz:") + QStringLiteral("\r\n") + m_statement);
        return false;
    }
    return true;
}

template <class Action> void TfDomoveZoznamy::guarded(Action action)
{
    if (m_busy)
        return;
    m_busy = true;
    struct Release
    {
        bool &busy;
        ~Release()
        {
            busy = false;
            if (fDM)
                fDM->sestava()->SetDataSource(nullptr);
        }
    } release{m_busy};
    action();
}

void TfDomoveZoznamy::btnPreviewClick()
{
    guarded([this] {
        if (prepare())
            fDM->sestava()->PreviewWhere(this);
    });
}

void TfDomoveZoznamy::mnuUpravaSablonyClick()
{
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        if (prepare())
            fDM->sestava()->EditWhere(this);
    });
}

void TfDomoveZoznamy::mnuOriginalClick()
{
    if (!btnSablona->isEnabled())
        return;
    guarded([this] { fDM->sestava()->ObnovaSestava(this); });
}
