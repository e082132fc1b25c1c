#pragma once

// Connections between the layers that the program makes once at start-up (tests make them too).
namespace StartupWiring {

// The lists print through the data module's report object: parameters 1 and 2 of the logged-in
// municipality, the print dialog for a user with the edit right when the main window's template
// switch is on, else the preview at once; the dialog belongs to the main window, which places it.
void installListPrinting();

}
