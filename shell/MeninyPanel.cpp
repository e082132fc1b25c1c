/*
 * Runs the name-day panel of the main window. SetPanelMeniny shows or hides the panel according to
 * iKalendar, then VypisMeniny checks the cached XML file. A file built today goes through
 * SpracujKalendar, which fills lvMeniny and shows today through btnTodayClick; any other file
 * starts a TCalendarVlakno download. selectedDay indexes lvMeniny, and the count is mirrored into
 * the form's meninyDayCount. The label text "caption:\nnames" is the state that GetMeniny and
 * meninyVObci read back.
 */
#include "MeninyPanel.h"

#include "Cp1250.h"
#include "DialogService.h"
#include "Installation.h"
#include "LindarIni.h"
#include "TCalendarVlakno.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using namespace ZqFunctions;

MeninyPanel::MeninyPanel(TMainForm &form) : QObject(&form), m_form(form)
{
    connect(form.btnToday, &QPushButton::clicked, this, &MeninyPanel::btnTodayClick);
    connect(form.btnNext, &QPushButton::clicked, this, &MeninyPanel::btnNextClick);
    connect(form.btnPrev, &QPushButton::clicked, this, &MeninyPanel::btnPrevClick);
    connect(form.btnRefresh, &QPushButton::clicked, this, &MeninyPanel::btnRefreshClick);
    connect(form.btnCloseMeniny, &QPushButton::clicked, this, &MeninyPanel::btnCloseMeninyClick);
    connect(form.btnFind, &QPushButton::clicked, this, &MeninyPanel::btnFindClick);
}

QString MeninyPanel::calendarFile()
{
    return Installation::filePath(QStringLiteral("XML/calendar.xml"));
}

QString MeninyPanel::placeholder()
{
    // Shown by btnTodayClick whenever today's caption is not in lvMeniny.
    return QString(68, QLatin1Char(' ')) + QStringLiteral("<<< Meniny >>>");
}

QString MeninyPanel::feedUrl()
{
    // The ini file is read again on every call, so nothing about the server address is cached
    // here.
    return ServerUrl(LindarIni::load(Installation::lindarIni()).calendarServer, QStringLiteral("/rss.php"),
                     QStringLiteral("fName=sx&fLang=sk"));
}

QString MeninyPanel::dayCaption(const QDate &date)
{
    // The day is not zero-padded, so 5 May 2025 gives "5. " followed by MesiacDlhy(5) and then "
    // 2025".
    return QStringLiteral("%1. %2 %3").arg(date.day()).arg(MesiacDlhy(date.month())).arg(date.year());
}

bool MeninyPanel::isCurrent(const QDomDocument &feed, const QDate &today)
{
    // The channel is taken as the first child element of the document's root.
    const QDomElement channel = feed.documentElement().firstChildElement();
    const QStringList words = channel.firstChildElement(QStringLiteral("lastBuildDate")).text().trimmed().split(
        QLatin1Char(' '));
    // The date is split on single spaces. For "Mon, 5 May 2025 00:00:00", words 1 to 3 are "5",
    // "May" and "2025". A date of fewer than four words counts as not current, so the feed is
    // downloaded again.
    if (words.size() < 4)
        return false;
    const QString day = DoplnNulyCislo(words.at(1), 2);
    const QString month = DoplnNulyCislo(QString::number(MesiacEN(words.at(2))), 2);
    const QString built = day + QLatin1Char('.') + month + QLatin1Char('.') + words.at(3);
    // The day "5" becomes "05", and the month word goes through MesiacEN and is padded the same
    // way. The result is compared with today in dd.MM.yyyy form.
    return built.compare(today.toString(QStringLiteral("dd.MM.yyyy")), Qt::CaseInsensitive) == 0;
}

QList<NameDay> MeninyPanel::parseDays(const QDomDocument &feed)
{
    QList<NameDay> days;
    const QDomElement channel = feed.documentElement().firstChildElement();
    QDomElement item = channel.firstChildElement(QStringLiteral("item"));
    // The counter also advances on skipped items, so at most 100 items are examined, not 100 days
    // kept.
    for (int i = 0; !item.isNull() && i < 100; ++i, item = item.nextSiblingElement(QStringLiteral("item"))) {
        const QString text = item.firstChildElement(QStringLiteral("description")).text();
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const qsizetype gt = text.indexOf(QLatin1String("&gt;"));
        // The caption lies between the first colon and "&gt;", and the names follow "&gt;". For
        // "x: 5. Máj 2025 &gt; Anna" this gives caption "5. máj 2025" and names "Anna".
        if (colon < 0 || gt < 0 || gt < colon)
            continue;
        days.append({text.mid(colon + 1, gt - colon - 1).trimmed().toLower(), text.mid(gt + 4).trimmed()});
    }
    return days;
}

bool MeninyPanel::loadFile(QDomDocument &doc)
{
    QFile file(calendarFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // The XML reader knows the Unicode encodings; a feed declared in windows-1250 is decoded first.
    static const QRegularExpression declared(QStringLiteral("^<\\?xml[^>]*encoding=[\"']([^\"']+)[\"']"));
    // Only a declaration at the very start counts, and only its first 200 bytes are sniffed, read
    // as Latin-1.
    const QString encoding = declared.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    QString message;
    int line = 0, column = 0;
    bool ok;
    if (encoding == QLatin1String("windows-1250") || encoding == QLatin1String("cp1250")) {
        QString text = Cp1250::decode(bytes);
        // This drops the encoding attribute from the declaration, since the text is already
        // decoded. `<?xml version="1.0" encoding="windows-1250"?>` becomes `<?xml
        // version="1.0"?>`.
        text.replace(declared, QStringLiteral("<?xml version=\"1.0\""));
        ok = doc.setContent(text, &message, &line, &column);
    } else {
        ok = doc.setContent(bytes, &message, &line, &column);
    }
    if (ok)
        return true;
    DialogService::instance().warning(&m_form, TMainForm::applicationTitle(),
                                      QStringLiteral("Neplatný dokument XML: ") + message
                                          + QStringLiteral(" (riadok %1, stĺpec %2)").arg(line).arg(column));
    // The broken file is deleted, so a later VypisMeniny finds no file and starts a download.
    doc.clear();
    QFile::remove(calendarFile());
    return false;
}

void MeninyPanel::syncDayCount()
{
    // The count is kept on the form so that code outside the panel can read it. It must be called
    // after every change to lvMeniny.
    m_form.meninyDayCount = int(lvMeniny.size());
}

void MeninyPanel::clearDays()
{
    lvMeniny.clear();
    selectedDay = -1;
    syncDayCount();
}

void MeninyPanel::SetPanelMeniny()
{
    if (m_form.iKalendar) {
        m_form.PanelPodMeninyBtn->show();
        m_form.PanelPodMeniny->show();
        // The panel is positioned before it is filled.
        m_form.MeninyPanelPosition();
        VypisMeniny();
    } else {
        m_form.PanelPodMeninyBtn->hide();
        m_form.PanelPodMeniny->hide();
    }
}

void MeninyPanel::VypisMeniny()
{
    if (!m_form.iKalendar)
        return;
    // The refresh button stays disabled while the file is checked and parsed. The button is
    // enabled again at the end in every case.
    m_form.btnRefresh->setEnabled(false);
    bool current = false;
    bool broken = false;
    if (QFile::exists(calendarFile())) {
        QDomDocument doc;
        if (loadFile(doc))
            current = isCurrent(doc, today());
        else
            broken = true;
    }
    // A file that failed to parse has just been deleted, and no download starts on this call. The
    // label keeps its previous text until the next call.
    if (current)
        SpracujKalendar();
    else if (!broken && !m_downloadPending)
        TCalendarVlakno::start(*this);
    m_form.btnRefresh->setEnabled(true);
    m_form.btnCloseMeniny->setEnabled(true);
}

void MeninyPanel::SpracujKalendar()
{
    // The file is parsed a second time, after VypisMeniny parsed it. If it fails now, lvMeniny
    // stays empty and btnTodayClick shows the placeholder with its buttons disabled.
    clearDays();
    QDomDocument doc;
    if (loadFile(doc))
        lvMeniny = parseDays(doc);
    // clearDays synced a count of 0, so the count must be synced again after the assignment.
    syncDayCount();
    btnTodayClick();
}

void MeninyPanel::NajdiDen(const QString &sDen)
{
    if (lvMeniny.isEmpty())
        return;
    for (int i = 0; i < lvMeniny.size(); ++i) {
        // The match is exact and case-sensitive. Callers pass captions taken from lvMeniny itself.
        if (lvMeniny.at(i).caption == sDen) {
            selectedDay = i;
            m_form.LabelMeniny->setText(lvMeniny.at(i).caption + QStringLiteral(":\n") + lvMeniny.at(i).names);
            m_form.btnPrev->setEnabled(true);
            m_form.btnNext->setEnabled(true);
            return;
        }
    }
    // When no day matches, selectedDay and the label keep their previous values.
    m_form.btnPrev->setEnabled(false);
    m_form.btnNext->setEnabled(false);
}

void MeninyPanel::GetMeniny(QString &meniny) const
{
    if (!m_form.iKalendar)
        return;
    const QString text = m_form.LabelMeniny->text();
    // Everything after the first colon is taken, including the leading line break. With no colon
    // (the placeholder), indexOf gives -1 and the whole text is returned. When the calendar is
    // off, meniny is left untouched.
    meniny = text.mid(text.indexOf(QLatin1Char(':')) + 1);
}

void MeninyPanel::btnTodayClick()
{
    // The comparison is case-insensitive because parseDays lower-cases the feed's captions.
    const QString caption = dayCaption(today()).toLower();
    int found = -1;
    for (int i = 0; i < lvMeniny.size() && found < 0; ++i)
        if (lvMeniny.at(i).caption.compare(caption, Qt::CaseInsensitive) == 0)
            found = i;
    if (found >= 0) {
        selectedDay = found;
        NajdiDen(lvMeniny.at(found).caption);
        m_form.btnPrev->setEnabled(true);
        m_form.btnNext->setEnabled(true);
        m_form.btnToday->setEnabled(true);
        // Search stays disabled until the data module exists and a municipality is logged in.
        m_form.btnFind->setEnabled(fDM && fDM->isMunicipalityLoggedIn());
    } else {
        selectedDay = -1;
        for (QPushButton *b : {m_form.btnPrev, m_form.btnNext, m_form.btnToday, m_form.btnFind})
            b->setEnabled(false);
        m_form.LabelMeniny->setText(placeholder());
    }
    m_form.btnCloseMeniny->setEnabled(true);
    m_form.btnRefresh->setEnabled(true);
}

void MeninyPanel::btnNextClick()
{
    if (selectedDay < 0) {
        m_form.btnPrev->setEnabled(false);
        m_form.btnNext->setEnabled(false);
        return;
    }
    const bool prevWasEnabled = m_form.btnPrev->isEnabled();
    // At the last day, only Next is disabled and the shown day stays. With 5 days and selectedDay
    // 4, 4+1 >= 5 stops here.
    if (selectedDay + 1 >= lvMeniny.size()) {
        m_form.btnNext->setEnabled(false);
        return;
    }
    NajdiDen(lvMeniny.at(selectedDay + 1).caption);
    if (!prevWasEnabled && m_form.btnNext->isEnabled())
        m_form.btnPrev->setEnabled(true);
}

void MeninyPanel::btnPrevClick()
{
    if (selectedDay < 0) {
        m_form.btnPrev->setEnabled(false);
        m_form.btnNext->setEnabled(false);
        return;
    }
    const bool nextWasEnabled = m_form.btnNext->isEnabled();
    // At the first day, only Prev is disabled.
    if (selectedDay <= 0) {
        m_form.btnPrev->setEnabled(false);
        return;
    }
    NajdiDen(lvMeniny.at(selectedDay - 1).caption);
    if (!nextWasEnabled && m_form.btnPrev->isEnabled())
        m_form.btnNext->setEnabled(true);
}

void MeninyPanel::btnRefreshClick()
{
    // Removing the cache makes VypisMeniny see no file, so it starts a download unless one is
    // pending.
    QFile::remove(calendarFile());
    VypisMeniny();
}

void MeninyPanel::btnCloseMeninyClick()
{
    if (DialogService::instance().question(&m_form, TMainForm::applicationTitle(),
                                           QStringLiteral("Zatvoriť menný kalendár ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_form.PanelPodMeninyBtn->hide();
    m_form.PanelPodMeniny->hide();
    // With iKalendar false, VypisMeniny and GetMeniny do nothing until it is set again.
    m_form.iKalendar = false;
}

MeninyVObci MeninyPanel::meninyVObci(const QString &label)
{
    MeninyVObci v;
    const qsizetype dot = label.indexOf(QLatin1Char('.'));
    // "5. máj 2025:\nAnna" has its dot at 1, giving "5" and DenId 4. A label without a dot gives
    // an empty string, which becomes 0 and then DenId -1.
    v.DenId = label.left(std::max<qsizetype>(dot, 0)).trimmed().toInt() - 1;
    // The month is the first whitespace-separated word after the dot, "máj" here. The word is
    // capitalized for MesiacSK, and 1 is subtracted from the result.
    const QString month = label.mid(dot + 1).trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    v.MesId = MesiacSK(PrvePismenoVelke(month)) - 1;
    const qsizetype colon = label.indexOf(QLatin1Char(':'));
    v.MemoMeniny = ZrusCRLF(label.mid(colon + 1)).trimmed();
    v.Branci = false;
    return v;
}

void MeninyPanel::btnFindClick()
{
    if (!onMeninyVObci)
        return;
    QString names;
    GetMeniny(names);
    MeninyVObci v = meninyVObci(m_form.LabelMeniny->text());
    // The names are replaced with GetMeniny's result. When the calendar is off, that result stays
    // empty.
    v.MemoMeniny = ZrusCRLF(names).trimmed();
    onMeninyVObci(v);
}
