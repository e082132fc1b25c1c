#include "TemplateComboBox.h"

#include "ReportTemplate.h"

#include <QDir>

TemplateComboBox::TemplateComboBox(QWidget *parent) : QComboBox(parent) {}

QList<TemplateComboBox::Entry> TemplateComboBox::list(const QString &folder, const QString &mask)
{
    QList<Entry> entries;
    QDir dir(folder);
    const QStringList files = dir.entryList({mask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &f : files) {
        QString title = ReportTemplate::storedTitle(dir.filePath(f)).trimmed();
        entries.append({f, title.isEmpty() ? f : title});
    }
    return entries;
}

void TemplateComboBox::setSource(const QString &folder, const QString &mask)
{
    m_folder = folder;
    m_mask = mask;
    reload();
}

void TemplateComboBox::reload()
{
    const QString current = currentFileName();
    const QSignalBlocker block(this);
    clear();
    for (const Entry &e : list(m_folder, m_mask))
        addItem(e.title, e.fileName);
    const int i = findData(current, Qt::UserRole, Qt::MatchFixedString);
    setCurrentIndex(i);
}

QString TemplateComboBox::currentFileName() const
{
    return currentData().toString();
}

bool TemplateComboBox::selectFileName(const QString &fileName)
{
    reload();
    const int i = findData(fileName, Qt::UserRole, Qt::MatchFixedString);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

void TemplateComboBox::showPopup()
{
    reload();
    QComboBox::showPopup();
}
