#pragma once

#include <QString>

// Section [Exp4Dane] of Lindar.ini: the link files' folder and whether departures are written.
struct Exp4DaneSettings
{
    QString cesta;       // Cesta: output folder, ends with "/"
    bool odst = false;   // Odst: write the departures into VyradTP.xml

    // The installation's "Export/": the folder used until the clerk picks the tax program's one.
    static QString defaultFolder();
    // A stored folder that no longer exists falls back to the default.
    static Exp4DaneSettings load();
    // False when Lindar.ini cannot be written; `error` then receives the cause.
    bool save(QString *error = nullptr) const;
};
