#pragma once

#include <QDialog>

class QPushButton;

// The closing protocol of the edit forms: the save button clears the changed mark and closes;
// Koniec, Esc and the window's close box set it and close. While the save button is enabled and
// shown, closing with the mark asks the form's question (Yes/No/Cancel): Cancel stays, No closes
// without saving, Yes saves. Without the mark the form saves at once. A failed save keeps it open;
// a successful one closes it with Accepted.
class SaveCloseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveCloseDialog(QWidget *parent = nullptr);

    bool FormCloseQuery();
    void btnUlozitClick();
    void btnKoniecClick();
    bool isChanged() const { return m_zmena; }

protected:
    // The button that saves; set by the form once its controls exist.
    void setSaveButton(QPushButton *button) { m_saveButton = button; }
    void markChanged();
    void setChanged(bool changed) { m_zmena = changed; }
    virtual QString closeQuestion() const;
    // Checks and writes the record; false keeps the form open.
    virtual bool saveRecord() = 0;

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void closeWith(int code);

    QPushButton *m_saveButton = nullptr;
    bool m_zmena = false;
    bool m_closing = false;
    bool m_saved = false;
};
