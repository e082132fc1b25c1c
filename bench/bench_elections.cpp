// Times the election forms on a generated municipality with every address in district 1: the
// voters' list to its first preview page and rendered to PDF, the notice form opening (the
// households taken and the first rows shown) and the voters picker opening.
//   bench_elections [inhabitants] [DataPath]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "GridModel.h"
#include "ModalRunner.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfVOznamenia.h"
#include "VOznameniaSql.h"
#include "TfVolici.h"
#include "TfZoznamVolicov.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <stdexcept>

namespace {

// Any failing statement ends the run with the statement's text as the message.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString());
}

// The server's own execution time of a statement (EXPLAIN ANALYZE), in ms.
QString serverMs(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    // EXPLAIN cannot be prepared: the benchmark's own values go in as literals.
    QString text = sql;
    // EXPLAIN takes no bound values, so each placeholder is replaced in the text. Dates become
    // DATE literals in ISO form; other values use their text, so ":druh" with 1 becomes "1".
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString literal = it.value().typeId() == QMetaType::QDate
                                    ? QStringLiteral("DATE '%1'").arg(it.value().toDate().toString(Qt::ISODate))
                                    : it.value().toString();
        text.replace(it.key(), literal);
    }
    QSqlQuery q(db);
    // With TIMING OFF, per-node timing is skipped but the total execution time is still reported.
    // A failure gives "?".
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + text))
        return QStringLiteral("?");
    // Only the last output row is kept. The part after its first colon is the time: a row
    // "Execution Time: 12.345 ms" gives "12.345 ms".
    QString last;
    while (q.next())
        last = q.value(0).toString();
    return last.section(QLatin1Char(':'), 1).trimmed();
}

// atMost chooses <= for times and >= for rates. For example, 1800 rows/s against a goal of >= 2000
// is marked SLOWER.
void report(QTextStream &out, const QString &what, double value, const char *unit, double goal, bool atMost)
{
    const bool met = atMost ? value <= goal : value >= goal;
    out << what << ' ' << QString::number(value, 'f', 0) << ' ' << unit << " (goal " << (atMost ? "<= " : ">= ")
        << QString::number(goal, 'f', 0) << ' ' << unit << ')' << (met ? "" : "  SLOWER") << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchData::runGenerated(app.arguments(), QStringLiteral("bench_elections [inhabitants] [DataPath]"),
                                   [](const QSqlDatabase &db, QTextStream &out) {
        // Every address is put in district 1, with a single polling place tied to the smallest
        // address id. The tables are then analyzed so plans see the new values.
        exec(db, QStringLiteral("UPDATE ocu SET okrskydef = 2"));
        exec(db, QStringLiteral("UPDATE adresy SET okrsok = 1"));
        exec(db, QStringLiteral("DELETE FROM okrsky"));
        exec(db, QStringLiteral("INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 1, 'Základná škola', min(idadresa) FROM adresy"));
        exec(db, QStringLiteral("ANALYZE"));

        // The templates of the source tree in an installation root of the benchmark's own.
        QTemporaryDir root;
        // The two shipped templates are copied into a temporary root, and LINDAR_ROOT and the
        // report engine are both pointed at it.
        QDir().mkpath(root.filePath(QStringLiteral("DEFAULT/REPORT")));
        const QDir shipped(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT"));
        for (const QString &name : shipped.entryList({"ZoznVol_V1.pts", "Volici_Opis.pts"}, QDir::Files))
            QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("DEFAULT/REPORT/") + name));
        qputenv("LINDAR_ROOT", root.path().toUtf8());

        TMainForm form;
        TfDM dm;
        // The global data module pointer is set for the forms created below and reset to nullptr
        // at the end, before `dm` is destroyed.
        fDM = &dm;
        dm.sestava()->setRoot(root.path());
        dm.DetailStatut = QStringLiteral("Obec");
        dm.DetailNazov = QStringLiteral("Benchmark");
        BenchDialogs::QuietDialogs dialogs;
        DialogService::install(&dialogs);
        // The election day is 30 days from today, written in the dd.MM.yyyy form the main form's
        // fields hold.
        const QDate day = QDate::currentDate().addDays(30);
        form.Druh_Volieb = 1;
        form.Datum_Volieb = form.Datum1k = day.toString(QStringLiteral("dd.MM.yyyy"));
        form.Cas1k = QStringLiteral("07.00");
        form.ZoznVol_Podpis = false;

        // Voters' list, district 1, by name.
        {
            TfZoznamVolicov list;
            list.FormShow();
            {
                QElapsedTimer p;
                p.start();
                bool stop = true;
                list.SetfDMSestava(stop);
                out << "  (statement opened, first rows read: " << p.elapsed() << " ms; whole statement on the server: "
                    << serverMs(db, list.sqlLines().join(QLatin1Char('\n')), list.sqlValues()) << ")\n";
                // The data source is released before the timed preview, so the preview starts from
                // nothing.
                fDM->sestava()->SetDataSource(nullptr);
                out << "  (district list of the form: server " << serverMs(db, QStringLiteral("SELECT DISTINCT Okrsok FROM v_Volici_SR WHERE Vek(DatNar, :d) >= 18"), {{QStringLiteral(":d"), day}}) << ")\n";
            }
            QElapsedTimer t;
            qint64 firstPage = -1;
            int rows = 0;
            // The hook stands in for the modal run. It shows the preview, runs one pass of the
            // event loop, records the time and the row count, and returns Accepted. It is cleared
            // right after the click.
            ModalRunner::setHook([&](QDialog *preview) {
                preview->show();
                QCoreApplication::processEvents();
                firstPage = t.elapsed();
                rows = fDM->sestava()->dataSource()->rowCount();
                return int(QDialog::Accepted);
            });
            t.start();
            list.btnPreview->click();
            ModalRunner::setHook({});
            // A firstPage still at -1 means no preview was opened. The run stops with the texts of
            // the dialogs shown.
            if (firstPage < 0)
                throw std::runtime_error(dialogs.shown.join(QLatin1Char('\n')).toStdString());
            out << rows << " voters in district 1\n";
            report(out, QStringLiteral("voters' list to its first preview page"), firstPage, "ms", 1000, true);

            bool stop = true;
            // The report data is set up again, because the source was released after the preview.
            list.SetfDMSestava(stop);
            QTemporaryDir dir;
            t.restart();
            auto layout = fDM->sestava()->prepareLayout();
            ReportPainter::exportPdf(*layout, dir.filePath(QStringLiteral("zoznam.pdf")));
            // The rate is rows per second: 5000 rows in 2.0 s gives 2500 rows/s, which meets the
            // 2000 goal.
            const double seconds = t.elapsed() / 1000.0;
            out << layout->pageCount() << " pages in " << QString::number(seconds, 'f', 1) << " s; ";
            report(out, QStringLiteral("voters' list to PDF"), rows / seconds, "rows/s", 2000, false);
            fDM->sestava()->SetDataSource(nullptr);
        }

        // The notice form: households taken, first rows shown.
        {
            QElapsedTimer t;
            t.start();
            TfVOznamenia notices;
            notices.show();
            QCoreApplication::processEvents();
            const qint64 opened = t.elapsed();
            // A form that asked to close while opening ends the run with the dialog texts.
            if (notices.closeRequested())
                throw std::runtime_error(dialogs.shown.join(QLatin1Char('\n')).toStdString());
            QSqlQuery q(notices.database());
            q.exec(QStringLiteral("SELECT count(*) FROM tempozn"));
            q.next();
            out << q.value(0).toInt() << " households; ";
            // The INSERT prefix is removed from the fill statement and the rest is wrapped as a
            // subquery, so only the households' select is explained.
            out << "(households statement: server " << serverMs(notices.database(), QStringLiteral("SELECT * FROM (") + QString(VOznameniaSql::fillStatement(1)).replace(QStringLiteral("INSERT INTO tempozn "), QString()) + QStringLiteral(") x"), {{QStringLiteral(":datum"), day}, {QStringLiteral(":druh"), 1}}) << ") ";
            report(out, QStringLiteral("notice form open"), opened, "ms", 2000, true);
        }

        // The voters picker.
        {
            // Election type, date and an OK flag are set on the data module before the picker is
            // built and shown.
            dm.Current_DruhVolby = 1;
            dm.Current_DatumVolby = day;
            dm.btn_OK = true;
            QElapsedTimer t;
            t.start();
            TfVolici picker;
            picker.show();
            QCoreApplication::processEvents();
            report(out, QStringLiteral("voters picker open"), t.elapsed(), "ms", 1000, true);
        }
        // The dialog service is uninstalled before `dialogs` goes out of scope.
        DialogService::install(nullptr);
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
