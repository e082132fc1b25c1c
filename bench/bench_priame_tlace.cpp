// Times the main menu's four direct prints over a generated municipality, from the statement to
// the preview's first page (goal 2 s each): the permanent voters' list, the voters on the
// municipality only (municipal elections, so the foreigners too), the count by house and the
// permanent-and-temporary list.
//   QT_QPA_PLATFORM=offscreen bench_priame_tlace [inhabitants] [DataPath]
#include "BenchData.h"
#include "PriameTlace.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPreviewDialog.h"
#include "ReportTemplate.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>

namespace {

void firstPage(const QSqlDatabase &db, QTextStream &out, PriameTlace::Druh druh, const QString &what)
{
    const PriameTlace::Tlac &t = PriameTlace::tlac(druh);
    QList<TemplateIssue> errors;
    std::shared_ptr<const ReportTemplate> tpl = ReportTemplate::load(
        QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/") + QString(t.report).replace(QLatin1Char('\\'), QLatin1Char('/')),
        &errors);
    if (!tpl)
        throw std::runtime_error("template");
    const QDate today = QDate::currentDate();
    const PriameTlace::Volby volby{2, today.addDays(30), today};
    qint64 best = std::numeric_limits<qint64>::max(), bestRead = 0;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        ReportInput in;
        in.tpl = tpl;
        in.data = PrehladySql::citaj(db, PriameTlace::prikaz(druh, volby));
        const qint64 read = timer.elapsed();
        in.params = {QStringLiteral("Obec"), QStringLiteral("Skúšobná"), QStringLiteral("0")};
        ReportPreviewDialog preview(std::make_shared<ReportLayout>(in));
        preview.show();
        QApplication::processEvents();
        rows = in.data->rowCount();
        if (timer.elapsed() < best) {
            best = timer.elapsed();
            bestRead = read;
        }
    }
    out << what << ": " << rows << " rows, statement " << bestRead << " ms, first preview page " << best
        << " ms (goal 2000 ms)" << (best <= 2000 ? "" : "  SLOWER") << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_priame_tlace [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        firstPage(db, out, PriameTlace::Druh::StalyZoznam, QStringLiteral("Stály zoznam voličov"));
        firstPage(db, out, PriameTlace::Druh::VoliciBezAdresy, QStringLiteral("Voliči na TP len na obci"));
        firstPage(db, out, PriameTlace::Druh::PocetPodlaDomov, QStringLiteral("Prehľad o počte obyvateľov podľa domov"));
        firstPage(db, out, PriameTlace::Druh::TpPp, QStringLiteral("Trvalý aj prechodný pobyt v obci"));
    });
}
