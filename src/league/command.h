// How the menu loop goes on after a command.
#pragma once

namespace kegl::league {

enum class Next {
    LoopTop,       // the top of the menu loop
    ReturnToLoop,  // the top of the loop, with the per-command settings reset
    RebuildMenu,   // re-read the menu file first
    End,           // the program ends
    Restart,       // start again from the very beginning
};

}  // namespace kegl::league
