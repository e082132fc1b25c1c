// Times the inhabitant's card of a permanent resident on a generated municipality: opening it
// (person, residence, children and school grid) and saving it after a changed note.
//   bench_karta [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "DbError.h"
#include "DialogService.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfKarta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using BenchDialogs::QuietDialogs;
using BenchDialogs::median;

// A living permanent resident without a temporary residence, with the most children; one without
// children gets three, so that the card lists some.
QPair<QString, int> resident(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT o.rc1, o.rc2, (SELECT count(*) FROM osoby c WHERE (c.otecrc1 = o.rc1 AND c.otecrc2 = o.rc2) "
            "   OR (c.matkarc1 = o.rc1 AND c.matkarc2 = o.rc2)) AS deti "
            "FROM osoby o JOIN tp t ON t.rc1 = o.rc1 AND t.rc2 = o.rc2 "
            "WHERE o.datumr IS NULL AND NOT coalesce(o.pp, false) AND NOT coalesce(t.tp_bez, false) "
            "ORDER BY deti DESC LIMIT 1"))
        || !q.next())
        throw std::runtime_error("no permanent resident");
    const QString rc1 = q.value(0).toString().trimmed(), rc2 = q.value(1).toString().trimmed();
    int deti = q.value(2).toInt();
    if (deti == 0) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE osoby SET otecrc1 = :rc1, otecrc2 = :rc2 WHERE (rc1, rc2) IN "
                                 "(SELECT rc1, rc2 FROM osoby WHERE rc1 <> :rc1 ORDER BY rc1 DESC LIMIT 3)"));
        u.bindValue(QStringLiteral(":rc1"), rc1);
        u.bindValue(QStringLiteral(":rc2"), rc2);
        if (!u.exec())
            throw DbException(DbError::fromSqlError(u.lastError(), db));
        deti = u.numRowsAffected();
    }
    return {rc1 + QLatin1Char('/') + rc2, deti};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_karta [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        const auto [rc, deti] = resident(db);
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        QuietDialogs dialogs;
        DialogService::install(&dialogs);
        std::vector<double> opening, saving;
        const int rounds = 21;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            TfKarta card;
            card.RC1 = rc.section(QLatin1Char('/'), 0, 0);
            card.RC2 = rc.section(QLatin1Char('/'), 1, 1);
            card.From = QStringLiteral("TP");
            card.show();
            QCoreApplication::processEvents();
            opening.push_back(timer.nsecsElapsed() / 1e6);
            if (card.closeFlag())
                throw std::runtime_error(dialogs.shown.join(QLatin1Char('\n')).toStdString());
            card.EditDadozPoznTP->setText(QStringLiteral("bench %1").arg(i));
            timer.restart();
            card.btnUloz->click();
            saving.push_back(timer.nsecsElapsed() / 1e6);
            if (card.isVisible())
                throw std::runtime_error(("not saved: " + dialogs.shown.join(QLatin1Char('\n'))).toStdString());
        }
        DialogService::install(nullptr);
        fDM = nullptr;
        const double open = median(opening), save = median(saving);
        out << "card of " << rc << " with " << deti << " children, " << rounds << " rounds\n";
        out << "open  median " << QString::number(open, 'f', 1) << " ms (goal 200 ms)" << (open < 200 ? "" : "  SLOWER")
            << '\n';
        out << "save  median " << QString::number(save, 'f', 1) << " ms (goal 200 ms)" << (save < 200 ? "" : "  SLOWER")
            << '\n';
    }, TfDM::raConnectionName());
}
