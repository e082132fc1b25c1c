#pragma once

#include <QComboBox>
#include <QStringList>

// Lists the template files that match a mask, each under the title stored in it (or its file name
// when it has none). It reads several folders, the working one first: a template found in a later
// folder only (a shipped template not yet copied) is listed all the same, under its title there.
// The list is read again whenever it drops down.
class TemplateComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TemplateComboBox(QWidget *parent = nullptr);

    struct Entry
    {
        QString fileName;   // as found in the folder
        QString title;
    };
    // Templates of the folders matching `mask` ("zozn-obyv-uziv*.pts", case-insensitive), each file
    // name once (from the first folder that holds it), sorted by name.
    static QList<Entry> list(const QStringList &folders, const QString &mask);

    void setSource(const QStringList &folders, const QString &mask);
    void reload();
    QString currentFileName() const;
    bool selectFileName(const QString &fileName);   // reloads first; false when not listed

    void showPopup() override;

private:
    QStringList m_folders;
    QString m_mask;
};
