#pragma once

#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QTime>

#include <functional>

class EditButton;

// A single-line edit with a value type (text, integer, decimal, currency, date), an optional
// button at its right edge, focus and error colours, Enter acting as Tab, and a check when it
// is left: a failed check paints it red, shows one error box and keeps the focus on it.
class TAEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum class TEditType { ttString, ttInteger, ttFloat, ttCurrency, ttDate };
    enum class TEditStyle { esSimple, esEllipsis, esDropDown };
    enum TKeyLikeTabKey { kEnter = 0x1, kDown = 0x2, kUp = 0x4 };
    Q_DECLARE_FLAGS(TKeyLikeTab, TKeyLikeTabKey)
    // The owner's own check, run after the type check passed.
    using TValidateEvent = std::function<void(const QString &text, bool &isValid, QString &errMessage)>;

    explicit TAEdit(QWidget *parent = nullptr);

    QColor FocusColor() const { return m_focusColor; }
    void setFocusColor(const QColor &c) { m_focusColor = c; }
    QColor ErrorColor() const { return m_errorColor; }
    void setErrorColor(const QColor &c) { m_errorColor = c; }
    TEditStyle EditStyle() const { return m_editStyle; }
    void setEditStyle(TEditStyle style);
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    TEditType EditType() const { return m_editType; }
    // Also presets the mask: "0" for integers, "0.00" for decimals, "0.00 %s" for sums.
    void setEditType(TEditType type);
    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void setKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }
    void setOnValidate(TValidateEvent handler) { m_onValidate = std::move(handler); }
    // The colour the edit returns to after a successful exit (as the form set it up).
    void setExitColor(const QColor &c) { m_exitColor = c; }

    // Assigning a text runs the type check and formatting.
    void setText(const QString &text);

    int AsInteger() const;
    void setAsInteger(int value);
    double AsFloat() const;
    void setAsFloat(double value);
    QDate AsDate() const;
    void setAsDate(const QDate &value);
    QTime AsTime() const;
    void setAsTime(const QTime &value);

    bool TestResult() const { return m_testResult; }
    QString ErrMessage() const { return m_errMessage; }
    EditButton *button() const { return m_button; }

    static QString currencySymbol();          // "€"
    static QString numberFilter(const QString &text);
    // Completes a typed date with today's month and year and formats it; empty when it is no date.
    static QString completeDate(const QString &text, const QDate &today = QDate::currentDate());
    static QString formatNumber(double value, const QString &mask);

Q_SIGNALS:
    void buttonClicked(TAEdit *edit);
    void entered();
    void exited();        // only after a successful check

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void checkAndFormat();
    bool runExit();             // the exit check; false: the edit keeps the focus
    void reportFailure();
    void layoutButton();

    EditButton *m_button = nullptr;
    TValidateEvent m_onValidate;
    TEditStyle m_editStyle = TEditStyle::esSimple;
    TEditType m_editType = TEditType::ttString;
    TKeyLikeTab m_keyLikeTab = kEnter;
    QString m_editMask;
    QColor m_focusColor;
    QColor m_errorColor;
    QColor m_exitColor;
    bool m_exitColorTaken = false;
    bool m_testResult = true;
    QString m_errMessage;
    QString m_enterText;        // the text on entry, restored by Esc
    bool m_exitChecked = false;
    bool m_inside = false;      // entered and not yet left (window switches aside) // the exit check already ran for the focus change under way
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TAEdit::TKeyLikeTab)
