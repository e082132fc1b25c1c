#pragma once

class TEditDadoz;

// The shared behaviour of the forms' edits: on entry the text is remembered and the edit takes the
// focus colour (grey when read-only); Esc restores the remembered text and selects it; on leaving
// the text is trimmed and the colour returns. One remembered text serves every edit.
namespace EditEntry {
void attach(TEditDadoz *edit);
}
