// The help file: where the help settings find it, and its topics, each a
// picture with the window it is shown in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace kegl::tui {

struct HelpSettings {
    int helpMode = 1;            // 0 no window, 1 window until Esc or F1, 2 window left open
    int topicFiles = 0;          // 0: one help file; otherwise one file per topic
    std::string helpFileName;    // up to 12 characters
    std::string helpPath;        // directory put in front of a name without "\"
    std::string topicExtension;  // up to 4 characters
    // Where the installation keeps the help file, tried when helpPath has none.
    std::string fallbackPath;
    // A damaged help file is named once a run, then shows nothing quietly.
    bool damageTold = false;
};

namespace helpKind {
constexpr int framedPage = 0, scrollable = 1, plainPage = 2;
}

constexpr int kHelpMaxCells = 4502;
constexpr int kHelpMaxEncoded = 9004;
constexpr int kHelpHeadBytes = 14;

// One topic of the help file.
struct HelpTopic {
    int frameStyle = 2;
    int shadow = 0;
    int explode = 0;
    int kind = helpKind::framedPage;
    bool footer = false;
    int attr = 0x1F;
    int row = 2;      // R: top row of the text area
    int col = 2;      // L: left column of the text area
    int lines = 1;    // H: visible lines
    int width = 1;    // W
    int total = 1;    // T: lines of the picture
    std::vector<platform::Cell> picture;  // total x width cells
};

// The topic record of a help file held in memory (the index is followed
// unless the file holds one topic only). Nothing when the topic is damaged:
// the index, the offsets or the sizes do not fit the file or the limits, the
// kind is unknown, the window would not lie on the screen, or the picture's
// code gives fewer cells than the picture has.
std::optional<HelpTopic> decodeHelpTopic(const std::vector<std::uint8_t>& file, int topic, bool singleTopicFile);
// A help file of topics 0..n-1 (used by the tool that builds it).
std::vector<std::uint8_t> encodeHelpFile(const std::vector<HelpTopic>& topics);
std::vector<std::uint8_t> encodeHelpTopic(const HelpTopic& topic);

}  // namespace kegl::tui
