#pragma once

#include "DialogService.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

// What the benchmarks of forms share: message boxes collected instead of shown (every question
// answered Yes), the time of a round and the median of the timed rounds.
namespace BenchDialogs {

class QuietDialogs : public DialogService
{
public:
    void information(QWidget *, const QString &, const QString &t) override { shown << t; }
    void warning(QWidget *, const QString &, const QString &t) override { shown << t; }
    void error(QWidget *, const QString &, const QString &t) override { shown << t; }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        return QMessageBox::Yes;
    }
    QStringList shown;
};

inline double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
}

// The milliseconds the step takes.
inline double timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace BenchDialogs
