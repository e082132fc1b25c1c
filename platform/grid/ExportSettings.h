#pragma once

#include <QString>

// export.ini of the installation: the export dialog's last choices.
struct ExportSettings
{
    enum FileType { Excel = 0, Xml = 1, Csv = 2 };

    QString cesta;          // [Params] Cesta: output folder, ends with "/"
    int suborT = Excel;     // [Params] SuborT
    bool otvorS = false;    // [Params] OtvorS: open the file after the export
    int csvId = 1;          // [CSV] csvId: 0 comma, 1 semicolon
    bool csvQStr = true;    // [CSV] csvQStr: double quotes round every value

    static QString defaultFolder();   // <root>/Export/
    static QString filePath();        // <root>/export.ini
    // Values out of range fall back to their defaults; a folder that does not exist to the default.
    static ExportSettings load();
    void save() const;
};
