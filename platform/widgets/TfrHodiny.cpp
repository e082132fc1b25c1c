/*
 * Builds the "Od: … hod." time field around a right-aligned five-character TEditDadoz and wires
 * its entry, exit and tab-exit signals. Entry and exit switch the edit's colours through
 * EditColors, and exit also normalises the text with normalizujCas. Leaving with the keyboard runs
 * TestCasIsOK. It reports an empty time first; otherwise Kontroly::KontrolaCas judges the text.
 * Either failure shows an error and returns focus to the edit.
 */
#include "TfrHodiny.h"

#include "DialogService.h"
#include "EditColors.h"
#include "Kontroly.h"
#include "TEditDadoz.h"

#include <QHBoxLayout>
#include <QLabel>

TfrHodiny::TfrHodiny(QWidget *parent) : QWidget(parent)
{
    buildUi();
    connect(EditDadozCas, &TEditDadoz::entered, this, [this] { EditDadozCasEnter(EditDadozCas); });
    connect(EditDadozCas, &TEditDadoz::exited, this, [this] { EditDadozCasExit(EditDadozCas); });
    connect(EditDadozCas, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers shift) { EditDadozCasTabExit(EditDadozCas, shift); });
}

void TfrHodiny::buildUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelCasOd = new QLabel(tr("Od:"), this);
    EditDadozCas = new TEditDadoz(this);
    EditDadozCas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditDadozCas->setMaxLength(5);
    // Six digit widths plus 12 pixels fit the five-character maximum, such as "12.30".
    EditDadozCas->setFixedWidth(EditDadozCas->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    LabelHod = new QLabel(tr("hod."), this);
    LabelCasOd->setBuddy(EditDadozCas);
    layout->addWidget(LabelCasOd);
    layout->addWidget(EditDadozCas);
    layout->addWidget(LabelHod);
    layout->addStretch();
    setFocusProxy(EditDadozCas);
}

QString TfrHodiny::normalizujCas(const QString &text)
{
    QString s = text;
    // Both ':' and ',' become the decimal dot before trimming. Example: " 9 " trims to "9", which
    // has no dot and becomes "9.00".
    s.replace(QLatin1Char(':'), QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s = s.trimmed();
    // An empty time stays empty, so that its check asks for a time.
    if (!s.isEmpty() && !s.contains(QLatin1Char('.')))
        s += QStringLiteral(".00");
    return s;
}

void TfrHodiny::EditDadozCasEnter(QWidget *Sender)
{
    if (auto *edit = qobject_cast<QLineEdit *>(Sender))
        EditColors::enter(edit);
}

void TfrHodiny::EditDadozCasExit(QWidget *Sender)
{
    if (auto *edit = qobject_cast<QLineEdit *>(Sender)) {
        // Normalisation runs on every exit, mouse exits too. The checks run only on tab exits.
        edit->setText(normalizujCas(edit->text()));
        EditColors::exit(edit);
    }
}

void TfrHodiny::EditDadozCasTabExit(QWidget *Sender, Qt::KeyboardModifiers)
{
    bool stop = false;
    // Stop is dropped because each check already shows its message and refocuses the edit.
    TestCasIsOK(stop, Sender);
}

void TfrHodiny::TestCasIsOK(bool &Stop, QWidget *Sender)
{
    Stop = false;
    TestPrazdnyCas(Stop, Sender);
    // KontrolaCas runs only for non-empty text, so an empty time yields one message, not two.
    if (!Stop)
        TestCas(Stop, Sender);
}

void TfrHodiny::error(const QString &message)
{
    DialogService::instance().error(this, tr("Chyba"), message);
    // Focus is set after the message is shown, so the user corrects the time in place.
    EditDadozCas->setFocus(Qt::OtherFocusReason);
}

void TfrHodiny::TestPrazdnyCas(bool &Stop, QWidget *)
{
    if (!EditDadozCas->text().trimmed().isEmpty())
        return;
    error(tr("Zadajte čas!"));
    Stop = true;
}

void TfrHodiny::TestCas(bool &Stop, QWidget *)
{
    // Surrounding spaces are trimmed before the check, matching the trimmed form that exit writes
    // back.
    const Kontroly::Vysledok v = Kontroly::KontrolaCas(EditDadozCas->text().trimmed());
    if (v.ok)
        return;
    error(v.sprava.isEmpty() ? tr("Opravte údaj!") : v.sprava);
    Stop = true;
}

void TfrHodiny::VycistitPolia()
{
    EditDadozCas->clear();
}
