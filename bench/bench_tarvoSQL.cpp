// Times the query tool on a generated municipality: a query of the population list's view shown
// in the result grid (first rows on the screen) and exported whole to CSV.
//   bench_tarvoSQL [inhabitants] [DataPath] [folder for pictures of the windows]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// The best of three runs counts.
#include "BenchData.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "ExportShell.h"
#include "GridView.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "TfExport.h"
#include "TfSQLWizard.h"
#include "TfSynEditConnect.h"
#include "TfSynEditSQL.h"
#include "TfrDualListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <Qsci/qsciscintilla.h>

namespace {

// Stands in for the interactive dialog service so that any information, warning or error the
// window raises goes to standard error instead of waiting for a click. main installs it before the
// first window opens and removes it just before returning.
class PrintingDialogs : public DialogService
{
public:
    void information(QWidget *, const QString &, const QString &text) override { QTextStream(stderr) << text << '\n'; }
    void warning(QWidget *, const QString &, const QString &text) override { QTextStream(stderr) << text << '\n'; }
    void error(QWidget *, const QString &, const QString &text) override { QTextStream(stderr) << text << '\n'; }
};

// Answers the export's questions without a person. It reports that no program is associated, and
// it always gives path as the file to save.
class FileExportShell : public ExportShell
{
public:
    // main sets this before installing the shell, and the timing loop reads the same file back to
    // count its lines.
    QString path;
    Lookup associatedProgram(const QString &, QString &) override { return Lookup::NoProgram; }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return path; }
};

// Pending events are processed first so the widget's latest change, such as new text, a selection
// or the wizard's next page, is painted before the picture is taken.
void grab(QWidget *w, const QString &folder, const QString &name)
{
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Takes the pictures in a fixed order on the already connected window: a result, a syntax error,
// the connection dialog, then four wizard pages. The statements run for real, so the window must
// be connected first.
void pictures(TfSynEditSQL &window, const QString &folder)
{
    window.SynEdit1->setText(QStringLiteral("SELECT * FROM v_TlacZozn_TPP"));
    window.actRunExecute();
    // The first row is made current so the picture shows a selected row in the grid.
    window.smdbgrid2->setCurrentRow(0);
    grab(&window, folder, QStringLiteral("okno"));
    // A syntax error: the editor selects the place the server names.
    window.SynEdit1->setText(QStringLiteral("SELECT Priezv, Meno\r\n  FROM Osoby\r\n WHRE TP"));
    window.actRunExecute();
    grab(&window, folder, QStringLiteral("okno-chyba"));

    // The connection dialog is shown without a modal loop so it can be pictured, and is then
    // closed through its own button handler.
    TfSynEditConnect connect(&window);
    connect.show();
    grab(&connect, folder, QStringLiteral("pripojenie"));
    connect.btnKoniecClick();

    // actWizardExecute opens the wizard as a modal dialog through ModalRunner, and this hook
    // receives it instead. The hook steps through the pages, taking a picture of each, and returns
    // Rejected. Any dialog that is not the wizard is rejected untouched.
    ModalRunner::setHook([&](QDialog *d) {
        auto *w = qobject_cast<TfSQLWizard *>(d);
        if (!w)
            return int(QDialog::Rejected);
        w->show();
        grab(w, folder, QStringLiteral("sprievodca-1"));
        w->button(WizardBase::NextButton)->click();
        w->cbbTabulky->setCurrentIndex(w->cbbTabulky->findText(QStringLiteral("Osoby")));
        grab(w, folder, QStringLiteral("sprievodca-2"));
        w->button(WizardBase::NextButton)->click();
        // Item 3 is the fourth field of Osoby in the source list, so the table needs at least four
        // columns.
        w->frDualListBoxFields->ListBoxSrcList->item(3)->setSelected(true);
        w->frDualListBoxFields->IncludeBtnClick();
        grab(w, folder, QStringLiteral("sprievodca-3"));
        // The wizard goes back to its first page, and the view option is chosen so that the fourth
        // picture shows the page that this choice leads to.
        w->toStart();
        w->rbPohlad->setChecked(true);
        w->button(WizardBase::NextButton)->click();
        grab(w, folder, QStringLiteral("sprievodca-4"));
        w->reject();
        return int(QDialog::Rejected);
    });
    window.actWizardExecute();
    // An empty hook lets later modal dialogs run normally.
    ModalRunner::setHook({});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    BenchData::Counts counts;
    // toInt gives 0 for text that is not a number, so "abc", 0 or a negative count all end with
    // the usage message and exit code 2, as do more than three arguments.
    if (args.size() > 1)
        counts.inhabitants = args.at(1).toInt();
    if (counts.inhabitants <= 0 || args.size() > 4) {
        err << "usage: bench_tarvoSQL [inhabitants] [DataPath] [folder for pictures]\n";
        return 2;
    }
    BenchData::Workspace workspace(args.size() > 2 ? args.at(2) : QString());
    // The same municipality code is used to generate the data, to register it in the ini file and
    // to find its path when the window connects.
    const QString kodObce = QStringLiteral("599999");
    PrintingDialogs dialogs;
    DialogService::install(&dialogs);
    int status = 0;
    try {
        {
            // The handle lives in its own block so it is released before the connection named
            // "bench" is closed.
            QSqlDatabase db = workspace.open(kodObce, QStringLiteral("bench"));
            QElapsedTimer timer;
            timer.start();
            BenchData::generate(db, kodObce, counts);
            out << "generated " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms\n";
        }
        DbConnection::close(QStringLiteral("bench"));
        // The ini file gets the data path and this municipality, so the window finds the generated
        // data the same way it finds an installed one.
        IniFile lindar(Installation::lindarIni());
        lindar.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), workspace.dataPath());
        lindar.setValue(QStringLiteral("ZoznamObci"), kodObce, QStringLiteral("Benchovo;00999999"));
        lindar.save();

        TfSynEditSQL window;
        window.show();
        // A fixed size keeps the grid's visible rows, and so the timings and pictures, the same
        // from run to run.
        window.resize(1280, 860);
        window.connectTo(DictionaryLocator::municipalityPath(workspace.dataPath(), kodObce), 0,
                         QStringLiteral("Admin"), QString());
        // The CSV goes into a temporary folder that is removed when the try block ends.
        QTemporaryDir scratch;
        FileExportShell shell;
        shell.path = scratch.filePath(QStringLiteral("vysledok.csv"));
        ExportShell::install(&shell);
        // The export action opens TfExport modally; this hook loads its settings, chooses CSV and
        // presses OK, so the export writes to shell.path at once.
        ModalRunner::setHook([](QDialog *d) {
            if (auto *e = qobject_cast<TfExport *>(d)) {
                e->load();
                e->rbCSV->setChecked(true);
                e->btnOKClick();
            }
            return int(QDialog::Rejected);
        });

        // Both bests start at the largest value so the first run's time replaces them; rows and
        // lines keep the last run's values.
        qint64 bestFirst = std::numeric_limits<qint64>::max(), bestExport = bestFirst;
        int rows = 0;
        qint64 lines = 0;
        for (int run = 0; run < 3; ++run) {
            window.SynEdit1->setText(QStringLiteral("SELECT * FROM v_TlacZozn_TPP"));
            QElapsedTimer t;
            t.start();
            window.actRunExecute();
            // repaint draws the grid immediately, so the first figure includes painting the
            // visible rows and not only running the query.
            window.smdbgrid2->viewport()->repaint();
            bestFirst = qMin(bestFirst, t.elapsed());
            // The export's figure includes reading the rows not yet read (right after the first
            // page, as if the export were asked for at once).
            t.restart();
            rows = int(window.AdsQuerySynEdit->exportRowCount());
            window.actExportExecute();
            bestExport = qMin(bestExport, t.elapsed());
            QFile csv(shell.path);
            // lines is counted from the file as written, separately from rows, so the two figures
            // can be compared.
            csv.open(QIODevice::ReadOnly);
            lines = 0;
            while (!csv.atEnd()) {
                csv.readLine();
                ++lines;
            }
        }
        // The hook and the shell are removed before the later steps, and the shell is a local of
        // this block, so it is uninstalled before it is destroyed.
        ModalRunner::setHook({});
        ExportShell::install(nullptr);
        // Beside them: the server's own time for the whole query, and the client's time to read
        // every cell of the open result as the export does.
        {
            QSqlQuery q(window.conSynEdit());
            // The reply is read line by line; for a line such as "Execution Time: 412.345 ms",
            // section 2 of the space-separated fields is "412.345".
            q.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) SELECT * FROM v_TlacZozn_TPP"));
            while (q.next())
                if (q.value(0).toString().startsWith(QLatin1String("Execution Time:")))
                    out << "on the server             " << q.value(0).toString().section(QLatin1Char(' '), 2, 2) << " ms\n";
        }
        {
            // The query is run again so that the cell loop starts from a freshly opened result, as
            // the export did.
            window.actRunExecute();
            const ReadOnlyRun *m = window.AdsQuerySynEdit;
            QElapsedTimer t;
            t.start();
            qint64 chars = 0;
            for (qint64 r = 0; r < m->exportRowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    chars += m->exportText(r, c).size();
            out << "every cell read as text   " << t.elapsed() << " ms (" << chars << " characters)\n";
        }
        out << "SELECT * FROM v_TlacZozn_TPP: " << rows << " rows, " << window.AdsQuerySynEdit->columnCount()
            << " columns\n";
        // A time equal to the goal passes; 1001 ms would print SLOWER.
        out << "first rows on the screen  " << bestFirst << " ms  (goal 1000 ms)" << (bestFirst <= 1000 ? "" : "  SLOWER") << '\n';
        out << "CSV export of every row   " << bestExport << " ms, " << lines << " lines  (goal 3000 ms)"
            << (bestExport <= 3000 ? "" : "  SLOWER") << '\n';
        // The pictures are taken only when a third argument is given, and only after all the
        // timings, so grabbing the windows does not affect them.
        if (args.size() > 3)
            pictures(window, args.at(3));
    } catch (const DbException &e) {
        err << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        status = 1;
    }
    DialogService::install(nullptr);
    return status;
}
