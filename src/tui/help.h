// The help viewer: pages of the help file shown in their own windows.
#pragma once

#include "tui/helpfile.h"
#include "tui/listcursor.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

// 1 after a scrollable topic, 0 after any other, -1 when the help file
// cannot be opened (lastKey then holds the negative DOS error code). A topic
// that is damaged shows nothing; the first time in a run the message box
// says that the help file is damaged.
int showHelp(Toolkit& tk, int topic);

// The text area of a topic in view from its first line.
ListCursor startHelpPage(const HelpTopic& topic);
// One key: Esc and F1 end the page (lastKey 0); a scrollable topic moves
// its text by a line, a page or to either end, never past them; other keys
// do nothing.
Stepped<ListCursor> stepHelpPage(ListCursor c, const platform::Key& key, bool scrollable);

}  // namespace kegl::tui
