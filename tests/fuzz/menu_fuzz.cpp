// The menu file reader on any bytes: it must stay inside its tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tui/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    kegl::tui::MenuFile file;
    kegl::tui::parseMenuFile(bytes, file);
    const kegl::tui::MenuTables& t = file.tables;
    if (t.lastMenu > kegl::tui::kMaxMenu || t.barMenus > kegl::tui::kMaxMenu) std::abort();
    for (const auto& m : t.menus)
        if (m.lastItem > kegl::tui::kMaxEntry) std::abort();
    // What was read writes out and reads back the same.
    kegl::tui::MenuFile again;
    kegl::tui::parseMenuFile(kegl::tui::serializeMenuFile(file), again);
    if (t.lastMenu >= 0 && !(again.tables == file.tables)) std::abort();
    return 0;
}
