/*
 * Builds screen attributes from the palette at each call, so changed colours show at the next one.
 */
#include "tui/toolkit.h"

#include "tui/attr.h"

namespace kegl::tui {

int formAttr(const Toolkit& tk) { return attrOf(tk.palette.formFg, tk.palette.formBg); }
int messageAttr(const Toolkit& tk) { return attrOf(tk.palette.messageFg, tk.palette.messageBg); }

}  // namespace kegl::tui
