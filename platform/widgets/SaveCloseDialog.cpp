/*
 * Sends the save button, Koniec, Esc and the close box through closeWith, which ends the dialog
 * with done only when FormCloseQuery allows it.
 */
#include "SaveCloseDialog.h"

#include "DialogService.h"

#include <QCloseEvent>
#include <QPushButton>

SaveCloseDialog::SaveCloseDialog(QWidget *parent) : QDialog(parent) {}

QString SaveCloseDialog::closeQuestion() const
{
    return tr("Uložiť prevedené zmeny ?");
}

void SaveCloseDialog::markChanged()
{
    m_zmena = true;
    if (m_saveButton)
        m_saveButton->setEnabled(true);
}

bool SaveCloseDialog::FormCloseQuery()
{
    m_saved = false;
    if (!m_saveButton || !m_saveButton->isEnabled() || m_saveButton->isHidden())
        return true;
    if (m_zmena) {
        const auto answer = DialogService::instance().question(
            this, tr("Potvrdenie"), closeQuestion(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No)
            return true;
    }
    // Reached on Yes or when there is no changed mark: the save decides, and m_saved makes
    // closeWith close with Accepted even when Koniec began it.
    m_saved = saveRecord();
    return m_saved;
}

void SaveCloseDialog::closeWith(int code)
{
    // A close request that arrives while the question box or the save is still running is ignored.
    if (m_closing)
        return;
    m_closing = true;
    const bool close = FormCloseQuery();
    m_closing = false;
    if (close)
        QDialog::done(m_saved ? QDialog::Accepted : code);
}

void SaveCloseDialog::btnUlozitClick()
{
    m_zmena = false;
    closeWith(QDialog::Accepted);
}

void SaveCloseDialog::btnKoniecClick()
{
    m_zmena = true;
    closeWith(QDialog::Rejected);
}

void SaveCloseDialog::reject()
{
    btnKoniecClick();
}

void SaveCloseDialog::closeEvent(QCloseEvent *event)
{
    // The close box never closes the dialog directly; only done in closeWith does.
    event->ignore();
    btnKoniecClick();
}
