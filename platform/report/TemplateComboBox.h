#pragma once

#include <QComboBox>

// Lists the template files of a folder that match a mask, each under the title stored in it (or
// its file name when it has none). The list is read again whenever it drops down.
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
    // Templates of `folder` matching `mask` ("zozn-obyv-uziv*.pts", case-insensitive), sorted by name.
    static QList<Entry> list(const QString &folder, const QString &mask);

    void setSource(const QString &folder, const QString &mask);
    void reload();
    QString currentFileName() const;
    bool selectFileName(const QString &fileName);   // reloads first; false when not listed

    void showPopup() override;

private:
    QString m_folder;
    QString m_mask;
};
