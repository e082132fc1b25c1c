#pragma once

#include "Sestava.h"
#include "TfDadozForm.h"

#include <functional>

class QWidget;
struct ListPrintRequest;

// The report side of a list's print: the lists hand over template, title, rows and their own
// parameters; this puts them on the report object after the standard parameters and runs the
// print dialog or the preview at once.
namespace ListPrintHandler {

// What a print takes from the main window and the data module, asked for at every print (the
// municipality and the user's rights change with a login).
struct Context
{
    Sestava *sestava = nullptr;               // the data module's report object
    SestavaStandardParams standard;           // parameters 1 and 2
    PrintRights rights;                       // the dialog, or the preview at once
    QWidget *owner = nullptr;                 // the dialog's owner; the list when none
    std::function<void(QWidget *)> position;  // places the dialog (the main window's SetPosition)
};
using ContextSource = std::function<Context()>;

// Makes the lists print through here; an empty source removes the handler.
void install(ContextSource source);
// Throws ReportError; the list reports it.
void print(const Context &context, const ListPrintRequest &request);

}
