/*
 * Provides the base for dialogs that edit one code-list record: a four-digit code and a name in a
 * table the caller names. On first show it takes the record through prepareShow. The watch
 * overloads then enable Save on edits, and Save or closing with changes runs RecordTest and
 * InsertOrUpdate. Helpers check code and name against the table, propose the next code, and build
 * the MERGE fragments. write binds the version and runs through RecordWrite::runGuarded, reloading
 * via readAgain on a conflict.
 */
#include "CodeEditDialog.h"

#include "DbError.h"
#include "DialogService.h"
#include "RecordWrite.h"
#include "RowVersion.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

CodeEditDialog::CodeEditDialog(QWidget *parent)
    : QDialog(parent), btnUlozit(new QPushButton(tr("&Uložiť"), this)), btnKoniec(new QPushButton(tr("&Koniec"), this))
{
    // Neither button takes Enter as default, leaving Enter to the Tab-like handling of
    // enterActsAsTab.
    btnUlozit->setAutoDefault(false);
    btnKoniec->setAutoDefault(false);
    connect(btnUlozit, &QPushButton::clicked, this, &CodeEditDialog::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &CodeEditDialog::reject);
}

void CodeEditDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Preparation runs on the first show only; later shows keep the fields as they are.
    if (m_prepared)
        return;
    m_prepared = true;
    const bool edit = fDM && fDM->DetailEdit;
    btnUlozit->setVisible(edit);
    takeRecord();
}

void CodeEditDialog::takeRecord()
{
    // m_showing silences markChanged while prepareShow fills the fields. IdPrev and NazovPrev,
    // read before it, are what checkCode and checkName compare against.
    m_showing = true;
    IdPrev = codeEdit()->text().trimmed();
    NazovPrev = nameEdit()->text();
    prepareShow();
    m_changed = false;
    btnUlozit->setEnabled(false);
    m_showing = false;
}

void CodeEditDialog::reload()
{
    if (!readAgain)
        return;
    m_showing = true;
    bool read = false;
    // A failed re-read shows the error and leaves the fields unchanged. false from readAgain means
    // the record is gone.
    try {
        read = readAgain();
    } catch (const std::exception &e) {
        m_showing = false;
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    m_showing = false;
    if (!read) {
        RecordWrite::recordGone(this);
        return;
    }
    takeRecord();
}

void CodeEditDialog::markChanged()
{
    if (m_showing)
        return;
    m_changed = true;
    btnUlozit->setEnabled(true);
}

void CodeEditDialog::watch(TAEdit *edit)
{
    // textEdited fires on typing, not on setText, so text written back by validateWith marks no
    // change.
    connect(edit, &QLineEdit::textEdited, this, &CodeEditDialog::markChanged);
}

void CodeEditDialog::watch(QCheckBox *box)
{
    connect(box, &QCheckBox::toggled, this, &CodeEditDialog::markChanged);
}

void CodeEditDialog::watch(QComboBox *combo)
{
    connect(combo, &QComboBox::currentIndexChanged, this, &CodeEditDialog::markChanged);
}

void CodeEditDialog::enterActsAsTab(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool CodeEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && ZqFunctions::EnterAkoTab(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void CodeEditDialog::validateWith(TAEdit *edit, std::function<bool(QString &, QString &)> check)
{
    edit->setOnValidate([edit, check](const QString &text, bool &valid, QString &message) {
        QString value = text;
        valid = check(value, message);
        // The normalised text (padded, trimmed) goes back once the exit is over, passed or not.
        if (value != text)
            QTimer::singleShot(0, edit, [edit, value] { edit->setText(value); });
    });
}

bool CodeEditDialog::RecordTest()
{
    // Users who are not power users skip the field checks; without a main form the checks always
    // run.
    if (MainForm && !MainForm->User_isPower)
        return true;
    return checkFields();
}

void CodeEditDialog::btnUlozitClick()
{
    // Only an enabled, visible Save goes on to write.
    if (!btnUlozit->isEnabled() || btnUlozit->isHidden())
        return;
    if (RecordTest() && InsertOrUpdate()) {
        m_changed = false;
        accept();
    }
}

void CodeEditDialog::reject()
{
    // Closing asks only when there are unsaved changes and Save is usable. Cancel or dismissing
    // the question keeps the dialog open, and Yes closes only after a successful write.
    if (!m_changed || !btnUlozit->isEnabled() || btnUlozit->isHidden()) {
        QDialog::reject();
        return;
    }
    switch (DialogService::instance().question(this, windowTitle(), tr("Uložiť prevedené zmeny ?"),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                               QMessageBox::Yes)) {
    case QMessageBox::No:
        QDialog::reject();
        return;
    case QMessageBox::Yes:
        if (RecordTest() && InsertOrUpdate()) {
            m_changed = false;
            accept();
        }
        return;
    default:
        return;
    }
}

bool CodeEditDialog::checkCode(QString &code, const QString &table, const QString &keyField, const QString &invalid,
                               QString &message) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString typed = code.trimmed();
    // The code must be 1 to 4 digits and not zero. "7" becomes "0007", while "0", "0000" and
    // "12345" are rejected. The record's own code passes without a look-up.
    if (!digits.match(typed).hasMatch() || typed.toInt() == 0) {
        message = invalid;
        return false;
    }
    code = typed.rightJustified(4, QLatin1Char('0'));
    if (code == IdPrev)
        return true;
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    // Table and key are the dialog's own names.
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :code LIMIT 1").arg(table, keyField));
    q.bindValue(QStringLiteral(":code"), code);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (q.next()) {
        message = tr("Duplicitný kľúč \"%1\"").arg(code);
        return false;
    }
    return true;
}

bool CodeEditDialog::checkName(const QString &name, const QString &table, const QString &nameField,
                               const QString &exists, QString &message) const
{
    const QString trimmed = name.trimmed();
    // An existing record (IdPrev not "0000") whose name is unchanged apart from case and spaces
    // passes. Otherwise any row with the same trimmed name, ignoring case, rejects it. exists must
    // contain %1.
    if (!NewRec && IdPrev != QLatin1String("0000") && trimmed.compare(NazovPrev.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE lower(btrim(coalesce(%2, ''))) = lower(:name) LIMIT 1")
                  .arg(table, nameField));
    q.bindValue(QStringLiteral(":name"), trimmed);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    if (q.next()) {
        message = exists.arg(trimmed);
        return false;
    }
    return true;
}

QString CodeEditDialog::nextCode(const QString &table, const QString &keyField)
{
    const QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT max(%2) FROM %1").arg(table, keyField));
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    // The highest key is read as text and converted, so "0041" gives "0042". An empty table yields
    // NULL, read as 0, giving "0001".
    const int highest = q.next() ? q.value(0).toString().trimmed().toInt() : 0;
    return QString::number(highest + 1).rightJustified(4, QLatin1Char('0'));
}

QVariant CodeEditDialog::nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

bool CodeEditDialog::fail(QWidget *field, const QString &message)
{
    field->setFocus();
    DialogService::instance().error(this, windowTitle(), message.isEmpty() ? tr("Opravte údaj...") : message);
    field->setFocus();
    return false;
}

bool CodeEditDialog::write(const QString &logLine, QSqlQuery &query)
{
    // An empty RowVer binds NULL, which the s.ver IS NULL of whenNotMatched needs before it
    // inserts. On a conflict, runGuarded calls reload.
    query.bindValue(QStringLiteral(":row_ver"), nullIfEmpty(RowVer));
    return RecordWrite::runGuarded(this, logLine, query, fDM->RAConnection(), [this] { reload(); });
}

QString CodeEditDialog::versionGuard(const QString &alias)
{
    return RowVersion::guard(QStringLiteral("s.ver"), alias);
}

QString CodeEditDialog::whenMatched()
{
    return QStringLiteral(" WHEN MATCHED THEN ");
}

QString CodeEditDialog::whenNotMatched()
{
    // Inserts only when no version was bound, that is, for a record never read from the table.
    return QStringLiteral(" WHEN NOT MATCHED AND s.ver IS NULL THEN ");
}
