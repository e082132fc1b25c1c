#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSqlQuery;
class TAEdit;

// The edit dialog of a record of the municipality's own code lists (a part of the municipality,
// a street): "&Uložiť" only for a user with the edit right, enabled by the first change; closing
// after a change asks "Uložiť prevedené zmeny ?"; the record test runs the field checks in order
// and the save is one MERGE keyed by the code the dialog was shown with (IdPrev), so a code can
// be changed. The dialog closes with Accepted only after a successful save.
// An existing record carries the version it was read with (RowVersion): a save of a record
// another user changed or deleted meanwhile is refused, the clerk's entries stay, and the clerk
// may have the record read again through `readAgain`.
class CodeEditDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CodeEditDialog(QWidget *parent = nullptr);

    QString IdPrev;      // code and name when the dialog was shown
    QString NazovPrev;
    bool NewRec = false;
    // The version of the record as it was read (RowVersion); empty for a new record.
    QString RowVer;
    // Reads the record again into the dialog with its version; false when it is gone. Set by
    // whoever filled the dialog.
    std::function<bool()> readAgain;

    QPushButton *btnUlozit;
    QPushButton *btnKoniec;

    bool isChanged() const { return m_changed; }
    // The checks in order (only for a user with the edit right); each writes back its field's
    // normalised text, and the first failure shows its message and takes the focus to its field.
    bool RecordTest();
    void btnUlozitClick();
    void reject() override;   // "&Koniec", Esc and closing the window

protected:
    void showEvent(QShowEvent *event) override;
    virtual TAEdit *codeEdit() const = 0;
    virtual TAEdit *nameEdit() const = 0;
    // After IdPrev and NazovPrev are taken: the defaults of a new record and the like.
    virtual void prepareShow() {}
    virtual bool checkFields() = 0;
    virtual bool InsertOrUpdate() = 0;

    void markChanged();
    // Any change of these marks the dialog changed.
    void watch(TAEdit *edit);
    void watch(QCheckBox *box);
    void watch(QComboBox *combo);
    // Enter in the box moves on like Tab.
    void enterActsAsTab(QWidget *widget);

    // A code of four digits, 1 to 9999, padded and written back; one that another record of the
    // table already has (other than IdPrev) is refused.
    bool checkCode(QString &code, const QString &table, const QString &keyField, const QString &invalid,
                   QString &message) const;
    // A trimmed name that another record has (letter case aside) is refused, unless it is the
    // record's own name in any letter case.
    bool checkName(const QString &name, const QString &table, const QString &nameField, const QString &exists,
                   QString &message) const;
    // The highest code of the table plus 1, padded to four digits.
    static QString nextCode(const QString &table, const QString &keyField);
    // An empty text is stored as NULL.
    static QVariant nullIfEmpty(const QString &text);
    // A failed check: the message in an error box, the focus on the field; false.
    bool fail(QWidget *field, const QString &message);
    // Runs the prepared write with its log line; false (the dialog stays) on a failure. The
    // statement carries RowVer as :row_ver and writes the record or, when it was changed or
    // deleted meanwhile, nothing, which is refused.
    bool write(const QString &logLine, QSqlQuery &query);
    // The clauses of a guarded MERGE into the table aliased `alias`, whose source carries the
    // version as s.ver: the join condition's version guard (the server takes no system column in a
    // WHEN condition), and the two WHEN clauses, so that an existing record is updated only in the
    // version read and a record is inserted only when it has none (a new one).
    static QString versionGuard(const QString &alias);
    static QString whenMatched();
    static QString whenNotMatched();
    // Lets an edit's exit check use a check of the record test, which writes back the normalised
    // text.
    void validateWith(TAEdit *edit, std::function<bool(QString &text, QString &message)> check);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a shown or read again record starts with: its code and name, the unchanged mark.
    void takeRecord();
    void reload();

    bool m_changed = false;
    bool m_showing = false;
    bool m_prepared = false;
};
