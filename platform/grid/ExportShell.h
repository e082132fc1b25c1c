#pragma once

#include <QString>

class QWidget;

// What the export asks of the desktop: the program registered for a file, the closing dialog,
// the save and folder pickers, opening a file. Tests install their own.
class ExportShell
{
public:
    enum class Lookup { NotFound, NoProgram, Found };

    virtual ~ExportShell() = default;
    virtual Lookup associatedProgram(const QString &path, QString &program);
    // The closing dialog: text, a check box with the caption; false when it was not confirmed.
    virtual bool confirmOpen(QWidget *parent, const QString &text, const QString &checkCaption, bool &checked);
    virtual void open(const QString &path);
    // Empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &suggested, const QString &filter);
    virtual QString folder(QWidget *parent, const QString &title, const QString &start);

    static ExportShell &instance();
    static void install(ExportShell *shell);   // nullptr restores the real one
};
