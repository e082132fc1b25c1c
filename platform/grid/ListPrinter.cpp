/*
 * Keeps one process-wide print handler in a function-local static; install replaces or empties it,
 * and print passes each request to it, throwing a translated error when it is empty.
 */
#include "ListPrinter.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
ListPrinter::Handler &handler()
{
    static ListPrinter::Handler h;
    return h;
}
}

namespace ListPrinter {

void install(Handler h)
{
    handler() = std::move(h);
}

void print(const ListPrintRequest &request)
{
    if (!handler())
        throw std::runtime_error(QCoreApplication::translate("ListPrinter", "Tlač zostáv nie je k dispozícii.")
                                     .toStdString());
    handler()(request);
}

}
