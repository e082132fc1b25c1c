#pragma once

#include <QString>

#include <functional>

class QWidget;

// The print commands of the election print forms, each under the form's busy flag (a second
// click while one runs is ignored; the flag is cleared however the command ends). Errors of the
// report layer are shown; the report lets go of its data afterwards.
namespace TlacAkcie {

// Prepares the report (prepare sets stop when nothing may be printed), then runs the action
// (the preview or the template editor); 'after' runs whenever the preparation went through.
void spusti(QWidget *form, bool &busy, const std::function<void(bool &stop)> &prepare,
            const std::function<void()> &action, const std::function<void()> &after = {});
// The preview of the prepared report, or "Zoznam je prázdny" without rows.
void ukazka(QWidget *form);
// The template editor on the prepared report.
void predloha(QWidget *form);
// "Obnoviť z originálu" for the template of that name.
void obnov(QWidget *form, bool &busy, const QString &reportName);

} // namespace TlacAkcie
