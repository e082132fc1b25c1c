#include "TPoctyVlakno.h"

#include "DbCall.h"
#include "DbError.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QFrame>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>

void TPoctyVlakno::start(TMainForm &form)
{
    // From the event loop, once no form's statement or transaction is under way on the
    // connection: never inside the handling of the click or key that started it.
    if (fDM)
        fDM->whenIdle(&form, [&form] { Execute(form); });
    else
        QTimer::singleShot(0, &form, [&form] { Execute(form); });
}

void TPoctyVlakno::Execute(TMainForm &form)
{
    QString text = QStringLiteral("Aktualizujem panel počtu obyvateľov...");
    const int line = form.ListBoxLogAdd(text);
    const QList<QLabel *> labels{form.lblTP, form.lblPP, form.lblTPP, form.lblcTP};
    try {
        if (!fDM)
            throw std::runtime_error("Dátový modul nie je vytvorený");
        QSqlQuery q = DbCall(fDM->RAConnection(), QStringLiteral("GetPocty")).exec();
        if (!q.next())
            throw std::runtime_error("GetPocty nevrátila riadok");
        const int tp = q.value(QStringLiteral("tp")).toInt();
        const int pp = q.value(QStringLiteral("pp")).toInt();
        const int tpp = q.value(QStringLiteral("tpp")).toInt();
        const int ctp = q.value(QStringLiteral("ctp")).toInt();
        // For example, tpp 1200 and ctp 30 give a current population of 1230.
        fDM->Current_PocOby = tpp + ctp;
        form.lblTP->setText(QString::number(tp));
        form.lblPP->setText(QString::number(pp));
        form.lblTPP->setText(QString::number(tpp));
        form.lblcTP->setText(QString::number(ctp));
        // The cTP panel appears only when its count is non-zero.
        form.pnlcTP->setVisible(ctp != 0);
        text += QStringLiteral(" [OK]");
    } catch (const DbException &e) {
        text += QLatin1Char(' ') + ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::AceOrSql);
        for (QLabel *l : labels)
            l->setText(QStringLiteral("???"));
        form.pnlcTP->hide();
    } catch (const std::exception &e) {
        text += QLatin1Char(' ') + QString::fromUtf8(e.what());
        for (QLabel *l : labels)
            l->setText(QStringLiteral("???"));
        form.pnlcTP->hide();
    }
    // The name-day panel is placed again because the cTP panel may have appeared or disappeared.
    form.MeninyPanelPosition();
    form.ListBoxLogUpdLine(line, text);
}
