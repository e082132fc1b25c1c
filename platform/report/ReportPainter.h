#pragma once

#include <QString>

class QPainter;
class QPrinter;
class ReportLayout;

struct PaintOptions
{
    double dpi = 96;          // of the device the painter draws on
    bool printer = false;     // a printer: the template's printer offset applies
    bool guide = false;       // show the guide background of data-only sheets (preview only)
};

// Draws laid-out pages onto any paint device: the preview's images, a PDF writer or a printer.
namespace ReportPainter {
void paintPage(const ReportLayout &layout, int page, QPainter &painter, const PaintOptions &options);
// Writes the whole report to a PDF file (through a temporary file); throws ReportError.
void exportPdf(const ReportLayout &layout, const QString &path);
// Prints the pages of the printer's range; throws ReportError when the printer cannot start.
void print(const ReportLayout &layout, QPrinter &printer);
}
