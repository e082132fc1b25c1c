#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class GridModel;
class QWidget;

// A list's print as the lists hand it to the report layer: the template ("REPORT\\x.pts"), the
// print title (the print dialog's caption), the rows, and the list's own parameters, which
// follow the municipality's two standard ones. The shell installs the handler at start-up (the
// grid knows nothing of the report object); it throws on failure, and the list reports the error.
struct ListPrintRequest
{
    QWidget *owner = nullptr;
    QString templateFile;
    QString title;
    GridModel *data = nullptr;
    QStringList params;
};

namespace ListPrinter {
using Handler = std::function<void(const ListPrintRequest &)>;
void install(Handler handler);   // an empty handler removes it
// Throws std::runtime_error when no report layer is installed.
void print(const ListPrintRequest &request);
}
