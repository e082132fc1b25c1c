#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QDomDocument;
class TMainForm;

// One day of the name-day calendar: the day as the feed writes it ("5. máj 2025", lower case)
// and the names celebrating it.
struct NameDay
{
    QString caption;
    QString names;
};

// What "Meniny v obci" hands to the population list: day and month indexes (from 0) of the shown
// day and its names.
struct MeninyVObci
{
    int DenId = 0;
    int MesId = 0;
    QString MemoMeniny;
    bool Branci = false;
};

// The name-day panel of the main window: the feed cached in XML/calendar.xml, its days and the
// panel's buttons. The feed is downloaded (TCalendarVlakno) when the file is missing or not from
// today, and on "Načítať znova".
class MeninyPanel : public QObject
{
    Q_OBJECT
public:
    explicit MeninyPanel(TMainForm &form);

    static QString calendarFile();
    static QString placeholder();
    // The feed's address built from the setting [Internet] KalendarServer; empty when not set.
    static QString feedUrl();
    // "5. máj 2025": the caption under which a day stands in the feed.
    static QString dayCaption(const QDate &date);
    // True when the channel's lastBuildDate names the day 'today'.
    static bool isCurrent(const QDomDocument &feed, const QDate &today);
    // At most 100 days of the feed's items; items without ":" and "&gt;" in the description are left out.
    static QList<NameDay> parseDays(const QDomDocument &feed);

    QList<NameDay> lvMeniny;      // the day list; its rows stay hidden
    int selectedDay = -1;
    // Opens the population list on the shown day (set by the program when the prints are there).
    std::function<void(const MeninyVObci &)> onMeninyVObci;
    // The date the panel takes for today (tests set it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    void SetPanelMeniny();
    void VypisMeniny();
    void SpracujKalendar();
    void NajdiDen(const QString &sDen);
    void GetMeniny(QString &meniny) const;
    void clearDays();
    // The computation behind "Meniny v obci" from the label's text.
    static MeninyVObci meninyVObci(const QString &label);

    void btnTodayClick();
    void btnNextClick();
    void btnPrevClick();
    void btnRefreshClick();
    void btnCloseMeninyClick();
    void btnFindClick();

    bool downloadPending() const { return m_downloadPending; }
    void setDownloadPending(bool pending) { m_downloadPending = pending; }

private:
    // Reads the calendar file; a document that does not parse gives the warning and deletes the file.
    bool loadFile(QDomDocument &doc);
    void syncDayCount();

    TMainForm &m_form;
    bool m_downloadPending = false;
};
