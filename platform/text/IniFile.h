#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A settings file in the Windows INI layout that every program of the suite shares:
// "[Section]" headers, "Key=Value" lines, keys compared without regard to case,
// values taken verbatim (a ";" inside a value is part of it), booleans as 0/1.
// Saving re-reads the file and applies only what this object changed, so keys that
// another program wrote in the meantime survive.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    bool load();   // false when the file does not exist or cannot be read
    bool save();   // writes through a temporary file and a rename
    // The file holds secrets: save() creates it (and its temporary file) readable by its owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
    // Why the last save failed, in Slovak (FileProblem's cause, else the system's text).
    const QString &errorString() const { return m_error; }

    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int intValue(const QString &section, const QString &key, int defaultValue) const;
    bool boolValue(const QString &section, const QString &key, bool defaultValue) const;
    bool contains(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    void setValue(const QString &section, const QString &key, const QString &value);
    void setInt(const QString &section, const QString &key, int value);
    void setBool(const QString &section, const QString &key, bool value);
    void remove(const QString &section, const QString &key);
    void removeSection(const QString &section);

private:
    struct Entry { QString key; QString value; };
    struct Section { QString name; QList<Entry> entries; };
    struct Change { QString section; QString key; QString value; enum Kind { Set, Remove, RemoveSection } kind; };

    static QList<Section> parse(const QByteArray &text);
    static QByteArray render(const QList<Section> &sections);
    static void apply(QList<Section> &sections, const Change &change);
    const Section *findSection(const QString &name) const;

    QString m_path;
    QList<Section> m_sections;
    QList<Change> m_changes;
    bool m_ownerOnly = false;
    QString m_error;
};
