#pragma once

class TMainForm;

// Refreshes the population counts of the information panel. Each start queues one refresh on the
// main thread; refreshes started in a row run one after another. A window that is gone drops it.
class TPoctyVlakno
{
public:
    static void start(TMainForm &form);
    static void Execute(TMainForm &form);
};
