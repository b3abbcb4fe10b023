/*
 * Plays scripted keys into the text and number prompts through a headless console and checks what
 * they leave behind. script() queues the keys first, the prompt call then reads them, and the
 * results are taken from the shared toolkit tk: the answer in prompt.entryText, the key that ended
 * the field in lastKey, the finished picture in tk.screen. wait(i) gives the picture shown while
 * the prompt waited for key i, counted from 0, with a scripted string counting one key per
 * character. An index therefore depends on everything scripted before it in the same test.
 */
#include "tui/prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl::tui;
using kegl::platform::HeadlessConsole;
using kegl::platform::Key;
using kegl::platform::ScreenImage;
using kegl::platform::Sound;
namespace k = kegl::platform::key;

namespace {

using namespace kegl::testing::keys;
// Scripts need the key in its extended form, while tk.lastKey reports the bare code k::AltF10.
const Key AltF10 = k::ext(k::AltF10);

struct PromptTest : kegl::testing::HeadlessTest {
    // The field of these tests: row 5, from column 11, 10 wide unless said.
    static PromptField at(const std::string& text, int width = 10) {
        // The field's column counts from 0 but the screen's columns from 1, so column 10 appears
        // at screen column 11; the row is 5 in both. The letters typed in the text tests get
        // through although allowedChars holds digits only, so promptText does not filter by it.
        return {.entryText = text, .width = width, .row = 5, .column = 10, .helpTopic = 12,
                .allowedChars = "1234567890"};
    }
    static PromptField shownOnly(const std::string& text, int width = 10) {
        PromptField f = at(text, width);
        f.displayOnly = true;
        return f;
    }
    const ScreenImage& wait(std::size_t i) const { return screenAt(static_cast<int>(i)); }
    // The width comes from the field prompted last, so a one-column field is read back as one
    // character. Call it only after a prompt has set tk.prompt.
    std::string field(const ScreenImage& s) const { return rowText(s, 5, 11, tk.prompt.width); }
};

}  // namespace

// A capital goes on place 1 and after a blank or a period, not after a hyphen, and the other
// letters become small: SMITH-JONES gives Smith-jones. Mac and Mc raise the letter behind them,
// but Mac followed by a single letter is left alone, as Mack and Macy show.
TEST_F(PromptTest, CapitaliseName) {
    const struct {
        const char* nameCase;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"P", "smith", "Smith"},
        {"P", "mary ann o.neil", "Mary Ann O.Neil"},
        {"P", "macdonald", "MacDonald"},
        {"P", "mack", "Mack"},
        {"P", "mcbride", "McBride"},
        {"P", "mac", "Mac"},
        {"P", "macy smith", "Macy Smith"},
        {"P", "mc bride", "Mc Bride"},
        {"P", "SMITH-JONES", "Smith-jones"},
        {"P", "ann macleod", "Ann MacLeod"},
        {"P", "j.r. ewing", "J.R. Ewing"},
        {"P", "smith.", "Smith."},
        {"P", "smith   ", "Smith"},
        {"P", " smith", " smith"},  // a blank on place 1 makes nothing capital
        {"P", "", ""},
        {"x", "smith", "Smith"},  // anything but U and N is proper case
        {"U", "mcbride jr.", "MCBRIDE JR."},
        {"N", "mcBRIDE  ", "mcBRIDE"},
    };
    for (const auto& c : cases) {
        tk.prompt.nameCase = c.nameCase;
        tk.prompt.entryText = c.typed;
        // 0 is what Enter leaves in lastKey. It has to be set for each case, because an extended
        // key left there would switch the capitals off.
        tk.lastKey = 0;
        capitaliseName(tk);
        EXPECT_EQ(tk.prompt.entryText, c.stored) << c.nameCase << " " << c.typed;
    }
    // Left with an extended key: only the trailing blanks go.
    tk.prompt.nameCase = "P";
    tk.prompt.entryText = "smith  ";
    tk.lastKey = k::Down;
    capitaliseName(tk);
    EXPECT_EQ(tk.prompt.entryText, "smith");
}

TEST_F(PromptTest, TextAnswers) {
    struct Case {
        const char* what;
        const char* nameCase;
        std::string entry;
        std::vector<Key> keys;
        std::string stored;
        int lastKey;
    };
    // The order of the steps shows in the results. Control characters turn into blanks before the
    // trimming and before the one-letter rule: x, 01, 1F becomes x and two blanks, then x, then X,
    // even though N leaves longer names as typed. The comma is replaced whichever key ends the
    // field, but Down, an extended key, skips the capitals. Esc drops the typing and returns the
    // entry text without capitalising it.
    const Case cases[] = {
        {"a name with a comma", "P", "", {"jones, bob", Enter}, "Jones- Bob", 0},
        {"only the first comma", "N", "", {"a,b,c", Enter}, "a-b,c", 0},
        {"one letter is upper-cased", "P", "", {"y", Enter}, "Y", 0},
        {"one letter, names as typed", "N", "", {"y", Enter}, "Y", 0},
        {"one letter, upper case", "U", "", {"n", Enter}, "N", 0},
        {"Mac alone", "P", "", {"mac", Enter}, "Mac", 0},
        {"Down keeps the text as typed", "P", "", {"jones, bob", Down}, "jones- bob", 80},
        {"Up ends the field", "P", "Smith", {Up}, "Smith", 72},
        {"Esc keeps the entry text", "P", "smith", {"x", Esc}, "smith", 27},
        {"blanks around the answer go", "N", "", {"  ab", Enter}, "ab", 0},
        {"the text is cut to the width", "N", "abcdefghijklmn", {Enter}, "abcdefghij", 0},
        {"upper case", "U", "", {"o'neil", Enter}, "O'NEIL", 0},
        // A form feed would eject a page of the sheet, a tab or line end
        // would upset the file: every control character becomes a blank.
        {"control characters become blanks", "N", "", {"a\fb\tc\x01", Enter}, "a b c", 0},
        {"control characters from the entry text too", "N", std::string("x\x01\x1f", 3), {Enter}, "X", 0},
        {"control characters inside a name", "P", "", {"ann\x0clee", Enter}, "Ann Lee", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk.prompt.nameCase = c.nameCase;
        script(c.keys);
        promptText(tk, at(c.entry));
        EXPECT_EQ(tk.prompt.entryText, c.stored);
        EXPECT_EQ(tk.lastKey, c.lastKey);
        EXPECT_EQ(tk.windows.count, 0);
        // Every scripted key must be used up, or the rest could answer the prompt of the next
        // case.
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(PromptTest, TextIsEditedInTheHighlightAndShownInTheBarColour) {
    // The first typed character replaces the offered text, so nothing of Smith is left. The ten
    // characters typed just fill the field.
    script({"jones, bob", Enter});
    promptText(tk, at("Smith"));
    EXPECT_EQ(field(wait(0)), "Smith     ");
    EXPECT_EQ(wait(0).at(5, 11).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(wait(0).at(5, 20).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(field(tk.screen), "Jones- Bob");
    for (int c = 11; c <= 20; ++c) EXPECT_EQ(tk.screen.at(5, c).attr, tk.menuColours.barAttr) << c;
    EXPECT_EQ(tk.currentHelpTopic, 12);
    EXPECT_EQ(tk.screen.cursor.row, 5);
    EXPECT_EQ(tk.screen.cursor.col, 10);
    EXPECT_FALSE(tk.screen.cursor.visible);
}

TEST_F(PromptTest, DisplayOnlyDrawsWithoutReadingAKey) {
    // No keys are scripted, since a display pass must return without asking for one. The cleaning
    // of control characters and the one-letter rule still apply to it; the comma and capital rules
    // do not.
    promptText(tk, shownOnly("smith, bob"));
    EXPECT_EQ(field(tk.screen), "smith, bob");  // not capitalised, comma kept
    EXPECT_EQ(tk.screen.at(5, 11).attr, tk.menuColours.barAttr);
    EXPECT_EQ(tk.prompt.entryText, "smith, bob");

    promptText(tk, shownOnly("page\fend"));  // as a damaged file may hold it
    EXPECT_EQ(tk.prompt.entryText, "page end");

    promptText(tk, shownOnly("y", 1));
    EXPECT_EQ(tk.prompt.entryText, "Y");
    EXPECT_EQ(field(tk.screen), "Y");
    EXPECT_EQ(console.screensAtKeyWaits().size(), 0u);
}

TEST_F(PromptTest, F2OpensTheCalculatorAndTheFieldIsEditedAgain) {
    // Seven keys: a, b, F2, 5, +, Esc and Enter have the waits 0 to 6. The calculator takes the
    // waits 3 to 5, so wait 6 is the field waiting for Enter, its text not yet capitalised.
    script({"ab", F2, "5+", Esc, Enter});
    promptText(tk, at(""));
    EXPECT_EQ(tk.prompt.entryText, "Ab");
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.calc.total, 5);  // not put into the field
    // The first wait after the calculator is the field again, with the text as it was.
    const ScreenImage& again = wait(6);
    EXPECT_EQ(field(again), "ab        ");
    EXPECT_EQ(again.at(5, 11).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(PromptTest, AltF10ShowsTheFreeMemory) {
    // Alt-F10 ends the field as an extended key, which is why abc stays small. The blank answers
    // the message.
    script({"abc", AltF10, " "});
    promptText(tk, at(""));
    EXPECT_EQ(tk.lastKey, k::AltF10);
    EXPECT_EQ(tk.prompt.entryText, "abc");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tk.windows.count, 0);
    // The message stands on row 11 while "Press any key" waits.
    const std::string row = rowText(console.screensAtKeyWaits().back(), 11);
    const std::size_t at = row.find(" bytes free");
    ASSERT_NE(at, std::string::npos) << row;
    // Steps back over the digits before the text to the first character of the number. If digits
    // fill the row from its start, npos + 1 wraps to 0, which is the right place. The assertion
    // after it keeps an empty string away from stoll.
    const std::size_t digits = row.find_last_not_of("0123456789", at - 1) + 1;
    ASSERT_LT(digits, at);
    EXPECT_GT(std::stoll(row.substr(digits, at - digits)), 0);
}

TEST_F(PromptTest, NumberAnswers) {
    struct Case {
        const char* what;
        std::string entry;
        std::vector<Key> keys;
        std::string stored;
        int beeps;
    };
    // Numbers are right-aligned in 5 columns and keep their last digits, where text keeps its
    // first characters. A refusal beeps, offers 0 and reads the field again, and the next digit
    // typed replaces that 0. An emptied field is accepted and stored as five blanks, not as 0.
    const Case cases[] = {
        {"a number", "", {"42", Enter}, "   42", 0},
        {"the entry text is offered right-aligned", "12", {Enter}, "   12", 0},
        {"a longer entry loses its left part", "1234567", {Enter}, "34567", 0},
        {"a minus sign is refused, 0 offered", "", {"-5", Enter, "7", Enter}, "    7", 1},
        {"a point is refused", "", {"1.5", Enter, Enter}, "    0", 1},
        {"refused again and again", "", {"-5", Enter, "x", Enter, "3", Enter}, "    3", 2},
        {"an empty answer passes", "8", {CtrlY, Enter}, "     ", 0},
        {"a refusal also after an exit key", "", {"a", Down, "4", Down}, "    4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The beeps are counted per case, so those of the case before must go.
        console.clearSounds();
        script(c.keys);
        promptNumber(tk, at(c.entry, 5));
        EXPECT_EQ(tk.prompt.entryText, c.stored);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(field(tk.screen), c.stored);
        EXPECT_EQ(tk.screen.at(5, 11).attr, tk.menuColours.barAttr);
    }
}

TEST_F(PromptTest, RefusedNumberOffersZero) {
    script({"-5", Enter, Enter});
    promptNumber(tk, at("", 5));
    EXPECT_EQ(field(wait(0)), "     ");
    // The keys -, 5 and the first Enter use the waits 0 to 2, so wait 3 is the first one after the
    // refusal.
    EXPECT_EQ(field(wait(3)), "    0");
    EXPECT_EQ(wait(3).at(5, 11).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(tk.prompt.entryText, "    0");
    EXPECT_EQ(tk.currentHelpTopic, 12);
}

TEST_F(PromptTest, NumberDisplayOnlyAndF2) {
    promptNumber(tk, shownOnly("7", 4));
    EXPECT_EQ(field(tk.screen), "   7");
    EXPECT_EQ(tk.prompt.entryText, "   7");
    EXPECT_EQ(console.screensAtKeyWaits().size(), 0u);

    script({"12", F2, "3*", Esc, Enter});
    promptNumber(tk, at("", 4));
    EXPECT_EQ(tk.prompt.entryText, "  12");
    // Wait 6 is again the one for the last Enter. The 12 is already right-aligned there, so the
    // alignment happens when the field is offered again and not only when it is accepted.
    EXPECT_EQ(field(wait(6)), "  12");
    EXPECT_EQ(wait(6).at(5, 11).attr, tk.menuColours.barSelectAttr);
    EXPECT_EQ(tk.lastKey, 0);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(PromptTest, AFieldAfterADisplayPassIsEdited) {
    // A display pass cut short leaves nothing behind: every field says for
    // itself whether it is only shown.
    promptText(tk, shownOnly("Smith"));
    promptNumber(tk, shownOnly("7", 4));
    // One script serves both prompts: the first Enter ends the text field and leaves 42 and its
    // Enter for the number.
    script({"jones", Enter, "42", Enter});
    promptText(tk, at("Smith"));
    EXPECT_EQ(tk.prompt.entryText, "Jones");
    promptNumber(tk, at("", 4));
    EXPECT_EQ(tk.prompt.entryText, "  42");
    EXPECT_EQ(console.keysLeft(), 0u);
}
