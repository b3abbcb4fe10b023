/*
 * Sends the week's sheets to every bowler with an address, from a menu command. emailSheetsCommand
 * asks for the sheets and comments first, then has mailSender read the settings, builds all
 * letters in memory and hands them to sendLogged. The flag `stop` joins the parts: the sender's
 * watch sets it while a message is under way, and the callback of sendLogged reads it before the
 * next one. Faults and failures end in one list on the screen.
 */
#include "shell/mailscreen.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "mail/sheetmail.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "reports/commands.h"
#include "setup/textlist.h"
#include "shell/mailcommand.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/poplist.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::shell {

namespace {

// Where its windows stand.
// "Sending 3 of 18" and to whom
constexpr tui::Place kSendingWindow{9, 17, 6, 46};

}  // namespace

namespace {

constexpr int kHelpTopic = 119;

// A list of texts (UTF-8) under a title, until Enter or Esc.
void showList(tui::Toolkit& tk, const std::string& title, const std::vector<std::string>& texts) {
    setup::showTextList(tk, title, texts, kHelpTopic);
}

// Which sheets go: none after Esc.
std::optional<MailSheets> askSheets(tui::Toolkit& tk) {
    // The order here is tied to the cases below: entry 1 is Both, 2 Standings, 3 Averages. An
    // entry put in or moved must be changed in both places.
    static const std::string kEntries[] = {"Standings and Averages", "Standings Sheet", "Averages Sheet"};
    const tui::Pick pick = tui::popList(tk, {.row = 8, .col = 26, .height = 5, .width = 24, .title = "[ E-mail Sheets ]",
                                             .choice = 1, .helpTopic = kHelpTopic},
                                        kEntries, tk.pickColours);
    switch (pick.entry) {
        case 1: return MailSheets::Both;
        case 2: return MailSheets::Standings;
        case 3: return MailSheets::Averages;
        default: return std::nullopt;
    }
}

// The window that follows the sending: "Sending 3 of 18" and to whom.
class ProgressWindow {
public:
    // The window lives as long as the object, so it is also closed when an exception leaves the
    // sending.
    explicit ProgressWindow(tui::Toolkit& tk) : tk_(tk) {
        tui::openWindow(tk, tui::boxAt(kSendingWindow, tui::messageAttr(tk)));
        tui::windowTitle(tk, 2, "[ E-mail Sheets ]");
        tui::windowWriteCentred(tk, 4, "Esc stops after this message");
    }
    void show(int done, int count, const std::string& name) const {
        // Both lines are blanked first: the texts are centred, so a shorter name would leave the
        // ends of a longer one standing.
        const std::string blank(42, ' ');
        tui::windowWrite(tk_, 1, 2, blank);
        tui::windowWrite(tk_, 2, 2, blank);
        // `done` counts from 0: with 2 done of 18 the line reads "Sending 3 of 18".
        tui::windowWriteCentred(tk_, 1, "Sending " + std::to_string(done + 1) + " of " + std::to_string(count));
        tui::windowWriteCentred(tk_, 2, setup::onScreen(name).substr(0, 40));
        tui::present(tk_);
        // Seen at once, however many keys wait: the message may take a while.
        tk_.console.showNow();
    }
    ~ProgressWindow() { tui::closeWindow(tk_); }

private:
    tui::Toolkit& tk_;
};

}  // namespace

league::Next emailSheetsCommand(Program& p) {
    tui::Toolkit& tk = p.tk;
    const league::League& lg = p.league;
    const std::vector<mail::Recipient> to = mail::recipients(lg);
    if (to.empty()) {
        tui::messageBox(tk, "No bowler has an e-mail address (Edit, E-mail Addresses)");
        return league::Next::LoopTop;
    }
    // An empty answer is Esc: the command ends before the settings are read or anything is sent.
    const std::optional<MailSheets> sheets = askSheets(tk);
    if (!sheets) return league::Next::LoopTop;
    std::vector<std::string> comments;
    // Comment lines belong to the standings, so they are not asked for when the averages go alone.
    if (*sheets != MailSheets::Averages) {
        const std::optional<std::vector<std::string>> asked = reports::askComments(tk);
        if (!asked) return league::Next::LoopTop;
        // Blank lines are dropped from the end only; one between two comments stays. "A", "", "B",
        // "", "" becomes "A", "", "B".
        comments = *asked;
        while (!comments.empty() && text::trimmed(comments.back()).empty()) comments.pop_back();
    }
    std::vector<std::string> faults;
    const std::unique_ptr<MailSender> sender = mailSender(MailEnvironment::fromEnvironment(), "", faults);
    if (!sender) {
        showList(tk, "[ The mail set-up: nothing was sent ]", faults);
        return league::Next::ReturnToLoop;
    }
    // The content is made once and shared by all letters, and `now` is read once, so every letter
    // is given the same time.
    const mail::SheetContent content = sheetContent(*sheets, comments, p.session, lg);
    const std::time_t now = std::time(nullptr);
    std::vector<mail::Letter> letters;
    for (const mail::Recipient& m : to) letters.push_back(mail::sheetLetter(lg, m, content, sender->from(), now));

    // Esc is taken whenever it comes and heeded before the next message;
    // a signal ends the run at once, as in every wait.
    bool stop = false;
    platform::Console& console = tk.console;
    // The callback only notes Esc and returns true, so the message under way is not given up for
    // it. It holds `stop` and `console` by reference and must not be called after this function
    // has returned.
    sender->watch({console.wakeDescriptors(), [&] {
                       stop = stop || console.escapeTyped();
                       return true;
                   }});
    LoggedSending sent;
    try {
        const ProgressWindow progress(tk);
        const std::string log = platform::resolvePath(league::inFolder(p.session, "MAIL.LOG"), true);
        // Asked before each message; false ends the run. `done` is also the index of the letter
        // about to go, which is how its name is found.
        sent = sendLogged(letters, lg.weekNumber, log, *sender, [&](int done, int count) {
            stop = stop || console.escapeTyped();
            if (stop) return false;
            progress.show(done, count, letters[static_cast<std::size_t>(done)].toName);
            return true;
        });
    } catch (const platform::DosError& e) {
        // The progress window is already closed here: leaving the try block destroyed it before
        // the list opens.
        showList(tk, "[ Nothing was sent ]", {std::string("MAIL.LOG: ") + e.what()});
        return league::Next::ReturnToLoop;
    }
    const mail::SendReport& r = sent.report;
    const std::string total = std::to_string(r.sent) + " of " + std::to_string(letters.size()) + " messages sent";
    std::vector<std::string> lines;
    if (!r.serverFault.empty()) lines.push_back("The mail server took no message: " + r.serverFault);
    // With a server fault, the failures that begin "not sent: " are left out, as the line above
    // tells their cause once. Failures with another reply are still listed, and without a server
    // fault all are.
    for (const mail::Failure& f : r.failures)
        if (r.serverFault.empty() || f.reply.rfind("not sent: ", 0) != 0)
            lines.push_back(f.name + " <" + f.address + ">: " + f.reply);
    if (r.stopped) lines.push_back("Stopped: the rest were not sent (MAIL.LOG lists them)");
    if (!sent.logFault.empty()) lines.push_back("MAIL.LOG could not be written: " + sent.logFault);
    // No lines means nothing to explain, and the total alone is shown; otherwise it becomes the
    // title of the list.
    if (lines.empty()) tui::messageBox(tk, total, true);
    else showList(tk, "[ " + total + " ]", lines);
    return league::Next::ReturnToLoop;
}

}  // namespace kegl::shell
