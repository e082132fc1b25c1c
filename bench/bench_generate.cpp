// Fills a municipality's dictionary with synthetic data for benchmarks.
//   bench_generate <DataPath> <KodObce> [inhabitants]
// Starts the data path's private server when needed and creates the dictionaries that are missing.
#include "BenchData.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DictionaryLocator.h"
#include "Secrets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    // The municipality code must be exactly six digits: "599999" passes, while "59999" or
    // "5999990" is refused with the usage text.
    static const QRegularExpression code(QStringLiteral("^[0-9]{6}$"));
    // The program's own name is argument 0, so 3 or 4 entries mean data path, code and optional
    // inhabitants.
    if (args.size() < 3 || args.size() > 4 || !code.match(args.at(2)).hasMatch()) {
        err << "usage: bench_generate <DataPath> <KodObce> [inhabitants]\n";
        return 2;
    }
    BenchData::Counts counts;
    if (args.size() == 4)
        counts.inhabitants = args.at(3).toInt();
    // toInt gives 0 for text that is not a number, so "abc" fails here just like "0" or "-5".
    if (counts.inhabitants <= 0) {
        err << "the number of inhabitants must be positive\n";
        return 2;
    }
    try {
        // Runs before locating so that a missing dictionary of this municipality exists by then.
        BenchData::prepareDictionaries(args.at(1), args.at(2));
        const DictionaryLocation location =
            DictionaryLocator::locate(DictionaryLocator::municipalityPath(args.at(1), args.at(2)));
        {
            QSqlDatabase db = DbConnection::open(
                ConnectionSettings::forDictionary(location, 0, QStringLiteral("adssys"), Secrets::load().adminPassword),
                QStringLiteral("bench"));
            QElapsedTimer timer;
            timer.start();
            BenchData::generate(db, args.at(2), counts);
            out << "generated " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms\n";
        }
        // Comes after the inner block so that db's handle is gone before the named connection is
        // closed.
        DbConnection::close(QStringLiteral("bench"));
    } catch (const DbException &e) {
        err << e.error().serverText << '\n';
        // Failures end with 1; usage errors end with 2.
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
