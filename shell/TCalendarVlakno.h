#pragma once

class MeninyPanel;

// Downloads the name-day feed into XML/calendar.xml. The download runs as one call queued on the
// main thread; the object frees itself afterwards. A panel that is gone drops the call.
class TCalendarVlakno
{
public:
    static void start(MeninyPanel &panel);
    static void Execute(MeninyPanel &panel);
};
