/*
 * Shows a fixed-size dialog that compares the program's version with a published one and offers a
 * link to the home page. The constructor takes the version from the application and builds the
 * widgets. The first show hands the read-only fields and the link label, found by object name, to
 * a TThrd worker together with FileVersion and FileDatum, and starts it. The home page address is
 * read from the lindar ini file both when the label is built and when it is clicked.
 * versionNumbers and compare are static helpers that judge two versions first by their numbers,
 * then by their dates.
 */
#include "TfInetVersion.h"

#include "Installation.h"
#include "LindarIni.h"
#include "TThrd.h"
#include "ZqFunctions.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfInetVersion::TfInetVersion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fInetVersion"));
    setWindowTitle(QStringLiteral("Kavendra - aktualizácie"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FileVersion = QCoreApplication::applicationVersion();
    buildUi();
}

void TfInetVersion::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    Panel = new QFrame(this);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Raised);
    auto *grid = new QGridLayout(Panel);
    auto *info = new QLabel(QStringLiteral("INFORMÁCIE"), Panel);
    QFont bold = info->font();
    bold.setBold(true);
    info->setFont(bold);
    info->setAlignment(Qt::AlignCenter);
    grid->addWidget(info, 0, 0, 1, 2);

    // Builds a read-only field that cannot take focus. Its object name is what StartThread later
    // uses to find the widget.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(Panel);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(260);
        return e;
    };
    EditVerComp = edit("EditVerComp");
    EditVerInet = edit("EditVerInet");
    grid->addWidget(new QLabel(QStringLiteral("Aktuálna verzia programu na Vašom počítači"), Panel), 1, 0, 1, 2);
    grid->addWidget(EditVerComp, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Aktuálna verzia programu na internete"), Panel), 3, 0, 1, 2);
    grid->addWidget(EditVerInet, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Poznámka:"), Panel), 5, 0, 1, 2);
    MemoPozn = new QPlainTextEdit(Panel);
    MemoPozn->setObjectName(QStringLiteral("MemoPozn"));
    MemoPozn->setReadOnly(true);
    MemoPozn->setFocusPolicy(Qt::NoFocus);
    MemoPozn->setFixedHeight(90);
    // The note uses the tooltip colours for its background and text.
    QPalette memo = MemoPozn->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::ToolTipBase));
    memo.setColor(QPalette::Text, memo.color(QPalette::ToolTipText));
    MemoPozn->setPalette(memo);
    grid->addWidget(MemoPozn, 6, 0, 1, 2);
    outer->addWidget(Panel);

    auto *row = new QHBoxLayout;
    LabelHomePage = new QLabel(QStringLiteral("Navštíviť domovskú stránku programu"), this);
    LabelHomePage->setObjectName(QStringLiteral("LabelHomePage"));
    // The link colour makes the plain label look like a hyperlink. eventFilter adds the hover and
    // click behaviour.
    QPalette link = LabelHomePage->palette();
    link.setColor(QPalette::WindowText, link.color(QPalette::Link));
    LabelHomePage->setPalette(link);
    LabelHomePage->installEventFilter(this);
    row->addWidget(LabelHomePage);
    row->addStretch(1);
    btnKoniec = new QPushButton(QStringLiteral("Zavrieť"), this);
    btnKoniec->setObjectName(QStringLiteral("btnKoniec"));
    btnKoniec->setToolTip(QStringLiteral("Zavrieť okno formulára"));
    btnKoniec->setDefault(true);
    connect(btnKoniec, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(btnKoniec);
    outer->addLayout(row);
    // Fixing the size to the size hint keeps the window from being resized.
    setFixedSize(sizeHint());

    // The home page opens only when the setting is a web address.
    const QString home = LindarIni::load(Installation::lindarIni()).homePage;
    // Otherwise the label is disabled, which also turns off its hover and click handling in
    // eventFilter.
    if (ZqFunctions::IsWebUrl(home)) {
        LabelHomePage->setToolTip(home);
    } else {
        LabelHomePage->setEnabled(false);
    }
}

QString TfInetVersion::versionFile()
{
    return Installation::filePath(QStringLiteral("TEMP/versioninfo.inf"));
}

void TfInetVersion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started limits the check to the first show, even if the dialog is hidden and shown again.
    if (!m_started) {
        m_started = true;
        StartThread();
    }
}

void TfInetVersion::StartThread()
{
    auto *worker = new TThrd;
    // Each lookup relies on the object names set in buildUi. A renamed widget would reach the
    // worker as a null pointer.
    worker->thEditVerComp = findChild<QLineEdit *>(QStringLiteral("EditVerComp"));
    worker->thEditVerInet = findChild<QLineEdit *>(QStringLiteral("EditVerInet"));
    worker->thMemoPozn = findChild<QPlainTextEdit *>(QStringLiteral("MemoPozn"));
    worker->thLabelHomePage = findChild<QLabel *>(QStringLiteral("LabelHomePage"));
    worker->FileVersion = FileVersion;
    worker->FileDatum = FileDatum;
    worker->start();
}

bool TfInetVersion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelHomePage && LabelHomePage->isEnabled()) {
        QFont f = LabelHomePage->font();
        switch (event->type()) {
        case QEvent::Enter:
            LabelHomePage->setCursor(Qt::PointingHandCursor);
            f.setUnderline(true);
            LabelHomePage->setFont(f);
            break;
        case QEvent::Leave:
            LabelHomePage->unsetCursor();
            f.setUnderline(false);
            LabelHomePage->setFont(f);
            break;
        // The address is read again at click time. The release is consumed even when the address
        // is not a web address.
        case QEvent::MouseButtonRelease: {
            const QString home = LindarIni::load(Installation::lindarIni()).homePage;
            if (ZqFunctions::IsWebUrl(home))
                QDesktopServices::openUrl(QUrl(home));
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Strips one leading v or V and splits on dots. Any part that is empty, does not start with a
// digit, or is not a non-negative integer makes the whole result empty. So "1..2" and "1.4a" both
// give {}, and "+1" is refused although toInt accepts it. Empty text also gives {}.
QList<int> TfInetVersion::versionNumbers(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        t.remove(0, 1);
    QList<int> numbers;
    if (t.isEmpty())
        return numbers;
    for (const QString &part : t.split(QLatin1Char('.'))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || part.isEmpty() || !part.front().isDigit())
            return {};
        numbers << n;
    }
    return numbers;
}

TfInetVersion::Verdict TfInetVersion::compare(const QString &localVersion, const QDate &localDate,
                                              const QString &remoteVersion, const QDate &remoteDate)
{
    QList<int> a = versionNumbers(localVersion), b = versionNumbers(remoteVersion);
    while (a.size() < b.size())
        a << 0;
    while (b.size() < a.size())
        b << 0;
    if (a > b)
        return Verdict::VyssiaVerzia;
    if (a < b)
        return Verdict::StarsiaVerzia;
    // Dates decide only when the numbers are equal.
    if (localDate > remoteDate)
        return Verdict::VyssiDatum;
    if (localDate < remoteDate)
        return Verdict::StarsiDatum;
    return Verdict::Aktualna;
}
