#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What differs between the two creator programs: their texts, the dictionary they make and the
// scripts each step runs. One wizard and one creation run serve both.
struct CreatorStep
{
    QString key;            // "tables", "functions", "views", "procedures", "users"
    QString designCaption;  // caption of the disabled row before the run
    QString runCaption;     // caption while the step runs
    QStringList scripts;    // resource or file paths, run in order in the step
};

struct CreatorConfig
{
    enum class Dictionary { Municipality, CodeLists };
    Dictionary dictionary = Dictionary::Municipality;
    QString applicationTitle;
    QString helpFile;
    QString connectionName;     // "conCivan" or "conKodrix"
    QString alias;              // "Lindar" or "Kodrix"
    QString createCaption;      // run-time caption of the dictionary row
    QString connectCaption;     // run-time caption of the connection row
    QString successLine;
    QString welcomeHeading;
    QString welcomeExtra;       // the code-list creator's hint on Kelmor
    QString interiorSubtitle;
    QList<CreatorStep> steps;   // after the dictionary and connection rows

    static CreatorConfig municipality();
    static CreatorConfig codeLists();
};
