/*
 * setText and every exit run checkAndFormat, which filters the text by the edit type, reshapes it
 * by the mask and records the result and the message; runExit adds the owner's check and signals
 * exited. Keyboard exits are checked in focusNextPrevChild before the focus moves, and the
 * focusOutEvent that follows skips its own check. Mouse and program exits are checked in
 * focusOutEvent, which reports a failure from a zero timer.
 */
#include "TAEdit.h"

#include "DateText.h"
#include "DialogService.h"
#include "EditButton.h"
#include "EditColors.h"

#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

namespace {

constexpr char16_t kDecimalSeparator = u',';
constexpr char16_t kThousandsSeparator = 0x00A0;

bool toDouble(const QString &filtered, double &value)
{
    QString s = filtered;
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.')))
        return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}

QString stripQuotes(QString s)
{
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\''));
    return s;
}

} // namespace

TAEdit::TAEdit(QWidget *parent)
    : QLineEdit(parent), m_focusColor(EditColors::focusColor()), m_errorColor(EditColors::errorColor())
{
}

// esSimple deletes the button and its text margin; the other styles create the button once, and
// later calls only change its look.
void TAEdit::setEditStyle(TEditStyle style)
{
    m_editStyle = style;
    if (style == TEditStyle::esSimple) {
        delete m_button;
        m_button = nullptr;
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const auto look = style == TEditStyle::esEllipsis ? EditButton::Look::Ellipsis : EditButton::Look::DropDown;
    if (!m_button) {
        m_button = new EditButton(look, this);
        connect(m_button, &EditButton::clicked, this, [this] { Q_EMIT buttonClicked(this); });
        m_button->show();
    } else {
        m_button->setLook(look);
    }
    layoutButton();
}

void TAEdit::setEditType(TEditType type)
{
    m_editType = type;
    switch (type) {
    case TEditType::ttInteger: m_editMask = QStringLiteral("0"); break;
    case TEditType::ttFloat: m_editMask = QStringLiteral("0.00"); break;
    case TEditType::ttCurrency: m_editMask = QStringLiteral("0.00 %s"); break;
    case TEditType::ttString:
    case TEditType::ttDate: m_editMask.clear(); break;
    }
}

void TAEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    checkAndFormat();
}

QString TAEdit::currencySymbol()
{
    return QStringLiteral("€");
}

// Keeps signs, digits, the decimal comma and the date separator, writing every decimal digit as
// ASCII; "12ks" gives "12", and a text with none of these gives "0", so an empty edit reads as
// zero.
QString TAEdit::numberFilter(const QString &text)
{
    QString passed;
    for (const QChar c : text)
        if (c == u'+' || c == u'-' || c.isDigit() || c == kDecimalSeparator || c == DateText::dateSeparator)
            passed.append(c.isDigit() ? QChar(u'0' + c.digitValue()) : c);
    return passed.isEmpty() ? QStringLiteral("0") : passed;
}

// Reduces the text to digits, turning each space, comma, minus, dot, slash or colon into the date
// separator, then splits it at the first and last separator.
QString TAEdit::completeDate(const QString &text, const QDate &today)
{
    const QChar sep = DateText::dateSeparator;
    QString s;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            s.append(c);
        else if (QStringLiteral(" ,-./:").contains(c))
            s.append(sep);
    }
    const qsizetype first = s.indexOf(sep);
    const qsizetype last = s.lastIndexOf(sep);
    QString part2, part3;
    if (first >= 0) {
        part2 = first == last ? s.mid(first + 1) : s.mid(first + 1, last - first - 1);
        part3 = first == last ? QString() : s.mid(last + 1);
    }
    const QStringList now = DateText::formatDate(today).split(sep);
    // With only one part, the second and third parts of today's formatted date are appended; with
    // two parts, only the third; three parts stay as typed.
    if (part2.isEmpty()) {
        if (!s.endsWith(sep))
            s.append(sep);
        s += now.at(1) + sep + now.at(2);
    } else if (part3.isEmpty()) {
        if (!s.endsWith(sep))
            s.append(sep);
        s += now.at(2);
    }
    return DateText::formatDate(DateText::parseDate(s, today));
}

// Uses only the mask's first ';' section: the run from its first to its last 0 or # is the number
// picture, and the text around it is the prefix and suffix. In the fraction a 0 is a required
// decimal and a # an optional one; in the whole part each 0 is a required digit, and a comma turns
// on grouping. "0.00 €" turns 1234.5 into "1234,50 €".
QString TAEdit::formatNumber(double value, const QString &mask)
{
    QString section = mask.section(QLatin1Char(';'), 0, 0);
    const qsizetype begin = section.indexOf(QRegularExpression(QStringLiteral("[0#]")));
    // Without a digit placeholder, or with the empty mask setAsFloat passes: up to 15 significant
    // digits with a decimal comma, so 2.5 gives "2,5".
    if (section.isEmpty() || begin < 0) {
        QString general = QString::number(value, 'g', 15);
        return general.replace(QLatin1Char('.'), kDecimalSeparator);
    }
    const qsizetype end = section.lastIndexOf(QRegularExpression(QStringLiteral("[0#]")));
    const QString prefix = stripQuotes(section.left(begin));
    const QString suffix = stripQuotes(section.mid(end + 1));
    const QString core = section.mid(begin, end - begin + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? core : core.left(dot);
    const QString fracPart = dot < 0 ? QString() : core.mid(dot + 1);
    const int maxDecimals = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int minDigits = int(intPart.count(QLatin1Char('0')));
    const bool grouping = intPart.contains(QLatin1Char(','));

    QString digits = QString::number(std::abs(value), 'f', maxDecimals);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = digits.section(QLatin1Char('.'), 1, 1);
    while (frac.size() > minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // With no 0 in the whole part, a zero whole part vanishes: "#.00" turns 0.5 into ",50".
    if (whole == QLatin1String("0") && minDigits == 0)
        whole.clear();
    whole = whole.rightJustified(minDigits, QLatin1Char('0'));
    // Separators go in from the right, every three digits: "1234567" becomes "1 234 567".
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QChar(kThousandsSeparator));
    QString number = whole;
    if (!frac.isEmpty())
        number += QChar(kDecimalSeparator) + frac;
    // A minus is written only while a non-zero digit is left, so -0.001 with "0.00" gives "0,00";
    // the minus goes after the prefix.
    const bool negative = value < 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return prefix + (negative ? QStringLiteral("-") : QString()) + number + suffix;
}

// A failed check leaves m_testResult false and the text as typed; the message is written only on
// failure, so an older one stays after a pass.
void TAEdit::checkAndFormat()
{
    m_testResult = false;
    const QString current = QLineEdit::text();
    bool ok = true;
    QString formatted = current;
    switch (m_editType) {
    case TEditType::ttString:
        break;
    case TEditType::ttInteger: {
        // The filtered text must be a whole int: "1,5" and numbers outside the int range fail.
        const int v = numberFilter(current).toInt(&ok);
        if (ok)
            formatted = m_editMask.isEmpty() ? QString::number(v) : formatNumber(v, m_editMask);
        else
            m_errMessage = tr("Doplňte celé číslo!");
        break;
    }
    case TEditType::ttFloat:
    case TEditType::ttCurrency: {
        double v = 0;
        ok = toDouble(numberFilter(current), v);
        const bool sum = m_editType == TEditType::ttCurrency;
        if (ok) {
            QString mask = m_editMask;
            // The currency symbol goes into the mask's %s before formatting.
            if (sum)
                mask.replace(QLatin1String("%s"), currencySymbol());
            formatted = formatNumber(v, mask);
        } else {
            m_errMessage = sum ? tr("Doplňte sumu v %1!").arg(currencySymbol()) : tr("Doplňte desatinné číslo!");
        }
        break;
    }
    case TEditType::ttDate:
        if (!current.isEmpty()) {
            formatted = completeDate(current);
            ok = !formatted.isEmpty();
            if (!ok)
                m_errMessage = tr("Doplňte dátum v tvare \"%1\"!").arg(DateText::dateFormat());
        }
        break;
    }
    if (!ok)
        return;
    m_testResult = true;
    if (formatted != current)
        QLineEdit::setText(formatted);
}

// The owner's callback runs only after the type check passed and sees the formatted text; its
// message replaces the type message. On failure the colour and the focus are left to the caller.
bool TAEdit::runExit()
{
    checkAndFormat();
    if (m_testResult && m_onValidate) {
        bool valid = true;
        QString message;
        m_onValidate(QLineEdit::text(), valid, message);
        if (!valid) {
            m_testResult = false;
            m_errMessage = message;
        }
    }
    if (!m_testResult)
        return false;
    EditColors::setBackground(this, m_exitColor.isValid() ? m_exitColor : EditColors::windowColor());
    Q_EMIT exited();
    return true;
}

void TAEdit::reportFailure()
{
    EditColors::setBackground(this, m_errorColor);
    DialogService::instance().error(this, tr("Chyba"), m_errMessage);
    // After the error box closes, the focus is taken back only when the edit can still take it.
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TAEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Getting the window back is no entry; the first focus of a window that opens is.
    if (m_inside)
        return;
    m_inside = true;
    m_enterText = QLineEdit::text();
    // A failed edit that gets the focus back keeps its error colour.
    if (m_testResult)
        EditColors::setBackground(this, m_focusColor);
    Q_EMIT entered();
}

void TAEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    m_inside = false;
    if (m_exitChecked) {
        m_exitChecked = false;
        return;
    }
    // Left with the mouse or by the program: the same check; a failure takes the focus back once
    // the focus change is over.
    if (runExit())
        return;
    EditColors::setBackground(this, m_errorColor);
    // The report waits for a zero timer so its box does not open inside the focus change; it is
    // skipped when the edit is gone, hidden or focused again.
    QPointer<TAEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && !self->hasFocus())
            self->reportFailure();
    });
}

bool TAEdit::focusNextPrevChild(bool next)
{
    // Keyboard exits are checked before the focus moves; returning true on failure tells Qt the
    // move was handled, so the focus stays.
    if (!runExit()) {
        reportFailure();
        return true;
    }
    m_exitChecked = true;
    const bool moved = QLineEdit::focusNextPrevChild(next);
    // When the edit still has the focus after the move, the flag is cleared so the next exit is
    // checked.
    if (hasFocus())
        m_exitChecked = false;
    return moved;
}

void TAEdit::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_keyLikeTab & kEnter)
            focusNextPrevChild(true);
        else
            selectAll();
        event->accept();
        return;
    case Qt::Key_Down:
        if (alt && m_editStyle != TEditStyle::esSimple) {
            Q_EMIT buttonClicked(this);
        } else if (m_keyLikeTab & kDown) {
            focusNextPrevChild(true);
        } else {
            selectAll();
        }
        event->accept();
        return;
    case Qt::Key_Up:
        if (m_keyLikeTab & kUp)
            focusNextPrevChild(false);
        else
            selectAll();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Esc first restores the text held at entry, without a check; Esc on an unchanged text
        // goes on to QLineEdit.
        if (QLineEdit::text() != m_enterText) {
            QLineEdit::setText(m_enterText);
            selectAll();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void TAEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    if (!m_exitColorTaken) {
        m_exitColorTaken = true;
        if (!m_exitColor.isValid())
            m_exitColor = EditColors::background(this);
    }
}

void TAEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TAEdit::layoutButton()
{
    if (!m_button)
        return;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_button->setGeometry(width() - frame - w, frame, w, height() - 2 * frame);
    setTextMargins(0, 0, w, 0);
}

int TAEdit::AsInteger() const
{
    bool ok = false;
    const int v = numberFilter(QLineEdit::text()).toInt(&ok);
    return ok ? v : 0;
}

void TAEdit::setAsInteger(int value)
{
    setText(QString::number(value));
}

double TAEdit::AsFloat() const
{
    double v = 0;
    return toDouble(numberFilter(QLineEdit::text()), v) ? v : 0;
}

void TAEdit::setAsFloat(double value)
{
    setText(formatNumber(value, {}));
}

QDate TAEdit::AsDate() const
{
    return DateText::parseDate(QLineEdit::text());
}

void TAEdit::setAsDate(const QDate &value)
{
    setText(DateText::formatDate(value));
}

QTime TAEdit::AsTime() const
{
    return DateText::parseTime(QLineEdit::text());
}

void TAEdit::setAsTime(const QTime &value)
{
    setText(value.isValid() ? value.toString(DateText::longTimeFormat()) : QString());
}
