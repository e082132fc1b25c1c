#pragma once

#include <QHash>
#include <QString>

// A program's version block: the keys a version resource carries plus FileDatum, the build
// date. Each program compiles its block in (lindar_version_block in CMake) and reads it here.
class TSMVersionInfo
{
public:
    TSMVersionInfo() = default;
    explicit TSMVersionInfo(QHash<QString, QString> block) : m_block(std::move(block)) {}

    // 1 CompanyName, 2 FileDescription, 3 FileVersion, 4 InternalName, 5 LegalCopyright,
    // 6 OriginalFilename, 7 ProductName, 8 ProductVersion, 9 Comments, 10 LegalTrademarks,
    // 11 FileDatum; '' for any other index.
    static QString VersionKeyByIndex(int index);
    QString value(int index) const { return m_block.value(VersionKeyByIndex(index)); }
    QString value(const QString &key) const { return m_block.value(key); }

    QString FileVersion() const { return value(3); }
    QString ProductVersion() const { return value(8); }
    QString FileDatum() const { return value(11); }
    // The first two numbers of the file version (1 and 4 for "1.4.0.0"); 0 when missing.
    int majorVersion() const;
    int minorVersion() const;

private:
    QHash<QString, QString> m_block;
};
