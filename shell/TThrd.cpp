/*
 * Checks for a newer program version. It downloads the version file from the update server named
 * in Lindar.ini, saves it to TfInetVersion::versionFile, and compares its version and date with
 * FileVersion and FileDatum. The verdict goes into the memo and the two version fields. start
 * queues Execute on the event loop and deletes the object once it returns, so the check runs once,
 * on the main thread. Each step that touches the controls returns early when alive() is false. A
 * failed download disables the home-page label and adds a note that the version could not be found
 * out.
 */
#include "TThrd.h"

#include "VersionInfo.h"

#include "DialogService.h"
#include "Installation.h"
#include "LindarIni.h"
#include "TMainForm.h"
#include "TfInetVersion.h"
#include "ZqFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
const QString kUpdatePath = QStringLiteral("/LINDWIN/VERSION/versioninfo.inf");

// The zero-padded day and month form is tried first, then the unpadded one; text that fits neither
// gives an invalid QDate.
QDate parseDate(const QString &text)
{
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    return d;
}

void setBold(QLineEdit *edit)
{
    QFont f = edit->font();
    f.setBold(true);
    edit->setFont(f);
}

} // namespace

void TThrd::start()
{
    // deleteLater follows Execute, so the object is freed only after the whole check has finished,
    // failure paths included.
    QTimer::singleShot(0, this, [this] {
        Execute();
        deleteLater();
    });
}

void TThrd::Execute()
{
    if (!alive())
        return;
    // The local version is shown before the download, so it stays visible even when the download
    // fails.
    thEditVerComp->setText(QStringLiteral("v%1 zo dňa %2").arg(FileVersion, FileDatum));
    StiahniVerziu();
}

void TThrd::StiahniVerziu()
{
    const LindarIni settings = LindarIni::load(Installation::lindarIni());
    // HttpGet returns its reply directly, so the wait cursor covers the whole request; it is
    // restored at the end on every path.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MainLogAdd(QStringLiteral("Kontaktujem server ") + settings.updateServer + QStringLiteral("..."));
    const QString url = ZqFunctions::ServerUrl(settings.updateServer, kUpdatePath);
    // An empty URL means no update server is set, and no request is made.
    if (url.isEmpty()) {
        fail(QStringLiteral("[Chyba] - adresa servera aktualizácií nie je nastavená"));
    } else {
        const ZqFunctions::HttpReply reply = ZqFunctions::HttpGet(url);
        QString error;
        if (!reply.ok())
            fail(reply.logText());
        else if (!ZqFunctions::SaveHttpBody(reply, TfInetVersion::versionFile(), &error))
            fail(error);
        else {
            MainLogEnd(QStringLiteral("[OK]"));
            PorovnajVerzie();
        }
    }
    QGuiApplication::restoreOverrideCursor();
}

void TThrd::fail(const QString &text)
{
    // The log line is completed even when alive() is false; only the changes to the controls
    // depend on it.
    MainLogEnd(text);
    if (!alive())
        return;
    // The home-page label loses everything that makes it look like a link: it is disabled and
    // loses its underline, tooltip and cursor.
    thLabelHomePage->setEnabled(false);
    QFont f = thLabelHomePage->font();
    f.setUnderline(false);
    thLabelHomePage->setFont(f);
    thLabelHomePage->setToolTip(QString());
    thLabelHomePage->unsetCursor();
    NepodariloSaZistit();
}

void TThrd::NepodariloSaZistit()
{
    if (!alive())
        return;
    thEditVerInet->clear();
    thMemoPozn->appendPlainText(QStringLiteral("Nepodarilo sa získať informácie o aktuálnej verzii programu"));
}

void TThrd::PorovnajVerzie()
{
    if (!alive())
        return;
    // The local version is compared as "v" followed by FileVersion, the same form that
    // thEditVerComp shows.
    const QString localVersion = QStringLiteral("v") + FileVersion;
    const QDate localDate = parseDate(FileDatum);
    const QString file = TfInetVersion::versionFile();
    // If the file is missing even though the save succeeded, a message box reports it and no
    // verdict is written.
    if (!QFileInfo::exists(file)) {
        DialogService::instance().information(thMemoPozn->window(), TMainForm::applicationTitle(),
                                              QStringLiteral("Subor ") + QFileInfo(file).absoluteFilePath()
                                                  + QStringLiteral(" neexistuje"));
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        NepodariloSaZistit();
        return;
    }
    // Line 1 is the version; line 2 holds the date between two characters (12 in all).
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    auto line = [&lines](int i) {
        QString l = lines.value(i);
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        return l;
    };
    const QString remoteVersion = line(0).trimmed();
    const QString dateLine = line(1);
    // From a line of exactly 12 characters, the 10 characters after the first are kept as the
    // date; a line of any other length gives an empty date, which then fails to parse.
    const QString remoteDateText = dateLine.size() == 12 ? dateLine.mid(1, 10) : QString();
    thEditVerInet->setText(QStringLiteral("%1 zo dňa %2").arg(remoteVersion, remoteDateText));

    const QDate remoteDate = parseDate(remoteDateText);
    // A version text with no numbers in it, or an unreadable date, gives no verdict, only the
    // failure note.
    if (VersionInfo::versionNumbers(remoteVersion).isEmpty() || !remoteDate.isValid()) {
        NepodariloSaZistit();
        return;
    }

    // The support contact from Lindar.ini is added to the request only when it is set.
    const QString support = LindarIni::load(Installation::lindarIni()).supportContact;
    const QString inform = support.isEmpty()
        ? QStringLiteral("Prosím, informujte o tom autora programu.")
        : QStringLiteral("Prosím, informujte o tom autora programu: %1").arg(support);
    // A higher local version or date adds the request to inform the author and bolds the local
    // field; an older one bolds the internet field instead.
    switch (TfInetVersion::compare(localVersion, localDate, remoteVersion, remoteDate)) {
    case TfInetVersion::Verdict::Aktualna:
        thMemoPozn->appendPlainText(QStringLiteral("Používate aktuálnu verziu programu."));
        break;
    case TfInetVersion::Verdict::VyssiaVerzia:
        thMemoPozn->appendPlainText(QStringLiteral("Na Vašom počítači je vyššie číslo verzie ako na internete.\n")
                                    + inform);
        setBold(thEditVerComp);
        break;
    case TfInetVersion::Verdict::VyssiDatum:
        thMemoPozn->appendPlainText(
            QStringLiteral("Na Vašom počítači je verzia s vyšším dátumom ako na internete.\n") + inform);
        setBold(thEditVerComp);
        break;
    case TfInetVersion::Verdict::StarsiaVerzia:
        thMemoPozn->appendPlainText(QStringLiteral("Na Vašom počítači je staršia verzia programu ako na internete."));
        setBold(thEditVerInet);
        break;
    case TfInetVersion::Verdict::StarsiDatum:
        thMemoPozn->appendPlainText(
            QStringLiteral("Na Vašom počítači je verzia so starším dátumom ako na internete."));
        setBold(thEditVerInet);
        break;
    }
}
