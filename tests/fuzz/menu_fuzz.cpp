// The menu file reader on any bytes: it must stay inside its tables, and
// what it finds sound it must read whole.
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
    // A file found sound is read whole: written again it gives the same
    // bytes, but for the signature and the reserved byte of each menu.
    if (kegl::tui::menuFileIsSound(bytes)) {
        std::vector<std::uint8_t> out = kegl::tui::serializeMenuFile(file);
        if (out.size() != bytes.size() || !kegl::tui::menuFileIsSound(out)) std::abort();
        const std::size_t menus = bytes[92];
        for (std::size_t i = 54; i < out.size(); ++i) {
            const bool reserved = i >= 94 && i < 94 + 3 * menus && (i - 94) % 3 == 2;
            if (!reserved && out[i] != bytes[i]) std::abort();
        }
    }
    return 0;
}
