#include "shell/sidecommands.h"

#include "dialogs/questions.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/interpreter.h"
#include "platform/printer.h"
#include "shell/menuloop.h"
#include "shell/startup.h"
#include "tui/attr.h"
#include "tui/getcolor.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/picture.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/windows.h"
#include "tui/toolkit.h"

namespace kegl::shell {

namespace {

// Where its windows stand.
// "Printing" while the document goes out
constexpr tui::Place kPrintingWindow{12, 30, 3, 20};

}  // namespace

namespace {

namespace err = platform::err;
namespace doscode = platform::doscode;

// The trap's code for a DOS function code the file services returned.
int trapCode(int dosCode) {
    switch (dosCode) {
        case doscode::FileNotFound: return err::FileNotFound;
        case doscode::PathNotFound: return err::PathNotFound;
        case doscode::AccessDenied:
        case doscode::WriteProtected: return err::PermissionDenied;
        case doscode::DiskFull: return err::DiskFull;
        case doscode::NotReady: return err::DiskNotReady;
        default: return err::DeviceIOError;
    }
}

// More than any picture file holds: the header and 64 KB.
constexpr std::size_t kPictureFileLimit = tui::kPictureHeaderBytes + 65536;

}  // namespace

Next optionSwitch(Program& p, int code) {
    league::Options& o = p.league.options;
    switch (code) {
        case 503: o.snowCheck = o.snowCheck == 1 ? 0 : 1; break;
        case 504: o.formFeed = o.formFeed == "N" ? "Y" : "N"; break;
        case 505: o.nameCase = "P"; break;
        case 506: o.nameCase = "U"; break;
        case 507: o.nameCase = "N"; break;
        case 508: o.soundMode = o.soundMode == 0 ? 1 : 0; break;
        case 509: o.menuHelpPanel = o.menuHelpPanel == 1 ? 0 : 1; break;
        default: break;
    }
    return Next::LoopTop;
}

Next messageColours(Program& p) {
    tui::Toolkit& tk = p.tk;
    const int attr = tui::selectColors(tk, {.row = 5, .col = 5, .attr = tui::messageAttr(tk)});
    tui::splitAttr(attr, tk.palette.messageFg, tk.palette.messageBg);
    return Next::ReturnToLoop;
}

Next colourCommand(Program& p) {
    tui::Toolkit& tk = p.tk;
    // Written into the start directory, where the menu is read first, so the
    // colours come back at the next start whatever directory the league is in.
    tui::colourSettings(tk, p.session.dataPath + "KEGL.MNU");
    if (escaped(tk)) return Next::RebuildMenu;
    if (tk.lastKey < 0) {
        const int dos = -tk.lastKey;
        tk.lastKey = 0;
        throw platform::DosError(trapCode(dos), "the menu file could not be written");
    }
    return Next::ReturnToLoop;
}

Next showPicture(Program& p) {
    tui::Toolkit& tk = p.tk;
    tui::closeWindow(tk);  // the desktop
    const std::string name = programFile(p, "KEGL.PIC");
    std::vector<std::uint8_t> bytes;
    platform::Picture picture;
    if (tui::fileExists(name) != 0) {
        tui::messageBox(tk, "KEGL.PIC not found");
    } else if (tui::readWholeFile(tk.sys, name, kPictureFileLimit, bytes) != 0 ||
               tui::decodePicture(bytes, picture) != tui::PictureFault::None) {
        tui::messageBox(tk, "KEGL.PIC is damaged and cannot be shown");
    } else {
        tk.console.showPicture(picture);
    }
    // The desktop comes back whichever way it went, or the bar would stand
    // on the banner's window; the new desktop covers the status line too.
    drawDesktop(p);
    writeStatusLine(p);
    return Next::ReturnToLoop;
}

Next dosShell(Program& p) {
    tui::Toolkit& tk = p.tk;
    tui::messageBox(tk, "Type EXIT to return to KEGLOMAT", true);
    tui::closeWindowsDownTo(tk, 1);
    tui::setCursorShape(tk, platform::CursorShape::Block);
    tui::present(tk);
    tk.console.suspend();
    platform::runCommandInterpreter();
    tk.console.resume();
    tui::setCursorShape(tk, platform::CursorShape::Thin);
    tui::fillRect(tk, {1, 1, platform::kScreenRows, platform::kScreenCols}, 7, ' ');
    drawDesktop(p);
    writeStatusLine(p);
    return Next::ReturnToLoop;
}

Next printDocument(Program& p) {
    tui::Toolkit& tk = p.tk;
    const std::string name = programFile(p, "KEGLOMAT.DOC");
    if (tui::fileExists(name) != 0) return Next::ReturnToLoop;
    if (tui::printerStatus(tk.sys, 0, tui::printerWatch(tk.console, false)) != platform::kPrinterReady) {
        tui::messageBox(tk, "Printer not online");
        tui::closeAllFiles(tk.sys);
        return Next::ReturnToLoop;
    }
    if (dialogs::askYesNo(tk, 15, 27, "Print Doc File?", 1) != 1) return Next::RebuildMenu;

    tui::openWindow(tk, tui::boxAt(kPrintingWindow, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, "Printing");
    tui::present(tk);
    platform::TextFileReader document(name);
    platform::PrinterJob job(tk.sys.printer, tui::printerWatch(tk.console, true));
    bool aborted = false;
    while (!document.atEnd()) {
        if (tui::keyPressed(tk)) {
            tui::readKey(tk);  // the key that asks
            // Yes or Esc stops before the next line.
            if (dialogs::askYesNo(tk, 15, 10, "Abort?") != 0) {
                aborted = true;
                break;
            }
        }
        job.write(document.readLine() + "\r\n");
    }
    job.close();  // what was sent is printed, also after an abort
    tui::closeWindow(tk);
    return aborted ? Next::RebuildMenu : Next::ReturnToLoop;
}

}  // namespace kegl::shell
