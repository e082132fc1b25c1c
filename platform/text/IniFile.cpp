/*
 * Keeps an INI file's sections in memory together with a log of changes. Each setter applies its
 * change to m_sections at once and appends it to m_changes. save re-reads the file and replays the
 * log onto what is on disk. Keys changed there by another writer since load survive unless this
 * object changed them as well. On success save adopts the merged result. Section and key lookups
 * ignore case, and the first match wins.
 */
#include "IniFile.h"

#include "FileProblem.h"
#include "PrivateFile.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// Reads UTF-8 with LF or CRLF endings. Blank lines, ';' comments, lines without a key before '=',
// and entries before the first section are dropped, so a save writes none of them back. The key is
// trimmed but the value is not, so "name = Ján " gives the value " Ján ".
QList<IniFile::Section> IniFile::parse(const QByteArray &text)
{
    QList<Section> sections;
    const QString all = QString::fromUtf8(text);
    for (QString line : all.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // Duplicate sections stay separate, and only the first is found by lookups.
            sections.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || sections.isEmpty())
            continue;
        sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return sections;
}

// Writes UTF-8 with CRLF endings and a blank line after each section.
QByteArray IniFile::render(const QList<Section> &sections)
{
    QString out;
    for (const Section &s : sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const Entry &e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

// Matches the first section and then the first key, ignoring case. An existing key keeps its
// spelling and only its value is replaced. A missing section or key is appended at the end.
void IniFile::apply(QList<Section> &sections, const Change &change)
{
    auto sectionIt = std::find_if(sections.begin(), sections.end(),
                                  [&](const Section &s) { return same(s.name, change.section); });
    if (change.kind == Change::RemoveSection) {
        if (sectionIt != sections.end())
            sections.erase(sectionIt);
        return;
    }
    if (sectionIt == sections.end()) {
        // Removing from a missing section changes nothing.
        if (change.kind == Change::Remove)
            return;
        sections.append({change.section, {}});
        // Taken again after append, since append may reallocate the list.
        sectionIt = sections.end() - 1;
    }
    auto &entries = sectionIt->entries;
    auto entryIt = std::find_if(entries.begin(), entries.end(),
                                [&](const Entry &e) { return same(e.key, change.key); });
    if (change.kind == Change::Remove) {
        if (entryIt != entries.end())
            entries.erase(entryIt);
    } else if (entryIt != entries.end()) {
        entryIt->value = change.value;
    } else {
        entries.append({change.key, change.value});
    }
}

bool IniFile::load()
{
    // Both are cleared even when the file cannot be opened, so a failed load leaves an empty file
    // state.
    m_sections.clear();
    m_changes.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_sections = parse(file.readAll());
    return true;
}

bool IniFile::save()
{
    QList<Section> onDisk;
    QFile current(m_path);
    // When the file cannot be read, the merge starts from nothing. Only the changes since the last
    // load or save are then written.
    if (current.open(QIODevice::ReadOnly))
        onDisk = parse(current.readAll());
    current.close();
    for (const Change &c : std::as_const(m_changes))
        apply(onDisk, c);

    m_error.clear();
    bool saved = false;
    QString systemText;
    if (m_ownerOnly) {
        // On this path systemText stays empty.
        saved = PrivateFile::writeAtomically(m_path, render(onDisk));
    } else {
        QSaveFile out(m_path);
        saved = out.open(QIODevice::WriteOnly) && out.write(render(onDisk)) >= 0 && out.commit();
        systemText = out.errorString();
    }
    if (!saved) {
        // The folder and rights diagnosis comes first, then QSaveFile's text, then a generic
        // message.
        m_error = FileProblem::whyNotWritable(m_path);
        if (m_error.isEmpty())
            m_error = systemText.isEmpty() ? QStringLiteral("súbor sa nepodarilo zapísať") : systemText;
        return false;
    }
    // Only a successful write adopts the merge and clears the log. After a failure both stay, so a
    // later save retries the same changes.
    m_sections = onDisk;
    m_changes.clear();
    return true;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (same(s.name, name))
            return &s;
    return nullptr;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return e.value;
    return defaultValue;
}

int IniFile::intValue(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing or non-numeric value gives defaultValue.
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::boolValue(const QString &section, const QString &key, bool defaultValue) const
{
    const QString v = value(section, key).trimmed();
    if (v.isEmpty())
        return defaultValue;
    // Written as 1/0; any whole number other than 0 reads as true.
    bool ok = false;
    // "2" reads as true and "0" as false. "yes" gives defaultValue.
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n != 0;
    if (same(v, QStringLiteral("true")))
        return true;
    if (same(v, QStringLiteral("false")))
        return false;
    return defaultValue;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return true;
    return false;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            names << e.key;
    return names;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // setInt and setBool come through here, so booleans are stored as "1" or "0".
    const Change c{section, key, value, Change::Set};
    apply(m_sections, c);
    m_changes.append(c);
}

void IniFile::setInt(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::setBool(const QString &section, const QString &key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::remove(const QString &section, const QString &key)
{
    const Change c{section, key, {}, Change::Remove};
    apply(m_sections, c);
    m_changes.append(c);
}

void IniFile::removeSection(const QString &section)
{
    // Removes only the first section matching the name.
    const Change c{section, {}, {}, Change::RemoveSection};
    apply(m_sections, c);
    m_changes.append(c);
}
