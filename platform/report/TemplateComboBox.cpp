/*
 * Builds the sorted list of template files for a list of folders and a file mask, each with its
 * stored title. It keeps a combo box filled with that list and holds each file name as the item's
 * data.
 */
#include "TemplateComboBox.h"

#include "ReportTemplate.h"

#include <QDir>
#include <QMap>

TemplateComboBox::TemplateComboBox(QWidget *parent) : QComboBox(parent) {}

QList<TemplateComboBox::Entry> TemplateComboBox::list(const QStringList &folders, const QString &mask)
{
    QMap<QString, Entry> entries;   // by the file name in lower case: sorted, each once
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &f : dir.entryList({mask}, QDir::Files)) {
            // Keyed by lower case, so a name already found in an earlier folder is skipped
            // whatever its case.
            const QString key = f.toLower();
            if (entries.contains(key))
                continue;
            const QString title = ReportTemplate::storedTitle(dir.filePath(f)).trimmed();
            entries.insert(key, {f, title.isEmpty() ? f : title});
        }
    }
    return entries.values();
}

void TemplateComboBox::setSource(const QStringList &folders, const QString &mask)
{
    m_folders = folders;
    m_mask = mask;
    reload();
}

void TemplateComboBox::reload()
{
    const QString current = currentFileName();
    // Signals are blocked while the items are replaced. The previous file name is matched again
    // without regard to case, and index -1 clears the selection when that file is gone.
    const QSignalBlocker block(this);
    clear();
    for (const Entry &e : list(m_folders, m_mask))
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
