#pragma once

class QWidget;

// What a form tells the clerk when its save was refused because another user changed the record
// since the form read it: the clerk's entries stay in the form, and the form offers to read the
// record again (which replaces them).
namespace RowChangedPrompt {
// True when the clerk wants the record read again.
bool askReload(QWidget *parent);
}
