#include "league/session.h"
#include "setup/editors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "setup/commands.h"
#include "setup/highscores.h"
#include "tui/screen.h"

using namespace kegl;
namespace k = platform::key;
namespace slot = league::slot;
namespace teamSlot = league::teamSlot;
using Spot = std::pair<int, int>;

namespace {

struct EditorTest : kegl::testing::HeadlessTest {
    league::League l;
    league::Session session;

    EditorTest() {
        league::LeagueRules& r = l.rules;
        r.teamCount = 2;
        r.bowlersPerTeam = 3;
        r.maleBase = 200;
        r.femaleBase = 200;
        r.handicapFactor = 0.9f;
        r.mixedLeague = "N";
        l.team(1).name() = "Tigers";
        l.team(2).name() = "Lions";
        const char* names[] = {"Ann Smith", "Bob Jones", "Cy Young"};
        for (int b = 1; b <= 3; ++b) l.team(1).bowler(b).name = names[b - 1];
        session.currentTeam = 1;
        session.currentPosition = 1;
    }

    std::vector<platform::Key> pushed;  // every key pushed, in order

    void push(const platform::Key& key) {
        console.pushKey(key);
        pushed.push_back(key);
    }
    void key(int scan) { push(k::ext(scan)); }
    void enter(int n = 1) {
        for (int i = 0; i < n; ++i) push(k::ch(k::Enter));
    }
    void esc() { push(k::ch(k::Esc)); }
    void type(const std::string& s) {
        for (char c : s) push(platform::Key(1, c));
    }
    void reset() {
        console = platform::HeadlessConsole{};
        pushed.clear();
    }
    // Typed into a field and left with Enter.
    void answer(const std::string& s) {
        type(s);
        enter();
    }

    league::Bowler& bowler(int b) { return l.team(1).bowler(b); }
    // The fields in the order they were entered: where the cursor stood at
    // each key wait that did not follow a typed character.
    std::vector<Spot> visited() const {
        std::vector<Spot> out;
        for (int wait : fieldWaits()) out.emplace_back(screenAt(wait).cursor.row, screenAt(wait).cursor.col);
        return out;
    }
    // The key waits at which a field was entered (not those after a
    // typed character).
    std::vector<int> fieldWaits() const {
        std::vector<int> out;
        const auto& screens = console.screensAtKeyWaits();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const bool typing =
                i > 0 && pushed[i - 1].size() == 1 && static_cast<unsigned char>(pushed[i - 1][0]) >= 32;
            if (!typing) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    // A label at window column 2 and its value right-aligned in 5 at
    // window column `valueAt`.
    static std::string line(std::string label, const std::string& value, std::size_t valueAt) {
        label.resize(valueAt - 2, ' ');
        return label + std::string(5 - value.size(), ' ') + value;
    }
};

// The bowler form's fields: the name, then the number fields on rows 9..15,
// each ending in column 55.
const Spot kName{8, 38}, kGames{9, 53}, kPins{10, 50}, kAverage{11, 50}, kSex{12, 55}, kMode{13, 55}, kHighGame{14, 53},
    kHighSeries{15, 50};

}  // namespace

TEST_F(EditorTest, TheBowlerFormShowsLabelsAndValues) {
    league::Slots& s = bowler(2).stats;
    s[slot::gamesBowled] = 27;
    s[slot::totalPins] = 4050;
    s[slot::average] = 150;
    s[slot::sex] = 2;
    s[slot::averageMode] = 1;
    s[slot::highGame] = 201;
    s[slot::highSeries] = 560;
    session.currentPosition = 2;
    const league::Team before = l.team(1);
    esc();
    const tui::FormEnd end = setup::editBowler(tk, l, session);

    std::string topEdge = "╔";
    for (int i = 0; i < 32; ++i) topEdge += "═";
    EXPECT_EQ(row(7, 25, 34), topEdge + "╗");  // no title
    EXPECT_EQ(row(8, 27, 31), "Bowler     Bob Jones           ");
    EXPECT_EQ(row(9, 27, 29), line("Games Bowled", "27", 26));
    EXPECT_EQ(row(10, 27, 29), line("Total Pins", "4050", 26));
    EXPECT_EQ(row(11, 27, 29), line("Average", "150", 26));
    EXPECT_EQ(row(12, 27, 29), line("Sex 1=Male 2=Female", "2", 26));
    EXPECT_EQ(row(13, 27, 29), line("1=Calculate 2=Keep Ave.", "1", 26));
    EXPECT_EQ(row(14, 27, 29), line("High Game", "201", 26));
    EXPECT_EQ(row(15, 27, 29), line("High Series", "560", 26));
    EXPECT_EQ(row(16, 25, 1), "╚");
    EXPECT_NE(row(22).find("PG UP - PG DN Scrolls."), std::string::npos);  // the key help below

    // Opening alone counts as a change; Esc in the name keeps everything.
    EXPECT_TRUE(session.dataChanged);
    EXPECT_EQ(end, tui::FormEnd::Escaped);
    EXPECT_EQ(l.team(1), before);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(EditorTest, UpAndEnterMoveThroughTheBowlerForm) {
    const struct {
        const char* midSeason;
        std::vector<int> keys;  // 0 = Enter, 27 = Esc, otherwise a scan code
        std::vector<Spot> fields;
    } cases[] = {
        {"", {0, k::Up, k::Up, 0}, {kName, kGames, kName, kHighSeries}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0}, {kName, kGames, kPins, kAverage, kSex, kMode, kHighGame, kHighSeries}},
        {"", {0, 0, k::Up, k::Down, k::Up, k::Up, 27}, {kName, kGames, kPins, kGames, kPins, kGames, kName}},
        // The name is not asked in mid season: Up goes round to the last field.
        {"Y", {k::Up, 0}, {kGames, kHighSeries}},
    };
    for (const auto& c : cases) {
        reset();
        session.midSeasonStart = std::string(c.midSeason) == "Y";
        for (int kk : c.keys) kk == 0 ? enter() : kk == 27 ? esc() : key(kk);
        setup::editBowler(tk, l, session);
        EXPECT_EQ(visited(), c.fields) << c.keys.size();
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(tk.windows.count, 0);
    }
}

TEST_F(EditorTest, PageKeysStepThroughTheTeamsBowlers) {
    session.currentPosition = 3;
    enter();       // to "Games Bowled"
    key(k::PgDn);  // the last bowler: error tone, the same form again
    key(k::PgDn);
    key(k::PgUp);  // bowler 2
    key(k::PgUp);  // bowler 1
    key(k::PgUp);  // the first: error tone
    esc();
    setup::editBowler(tk, l, session);
    EXPECT_EQ(visited(), (std::vector<Spot>{kName, kGames, kName, kName, kName, kName, kName}));
    const char* names[] = {"Cy Young", "Cy Young", "Cy Young", "Cy Young", "Bob Jones", "Ann Smith", "Ann Smith"};
    for (int w = 0; w < 7; ++w) EXPECT_EQ(row(8, 38, 9, w), (std::string(names[w]) + "  ").substr(0, 9)) << w;
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(session.currentPosition, 1);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(EditorTest, AnAverageAboveTheMaximumScoreIsAskedAgainForEveryBowler) {
    // 301 is refused with the tone and asked again whether the average is
    // kept or calculated; what is stored is the last figure that passed,
    // also when the field is left with Esc.
    const struct {
        int mode;           // 2 kept, 1 calculated from 996 pins in 6 games
        const char* second; // typed after 301 was refused; "" = Esc
        float stored;
    } cases[] = {{2, "300", 300}, {2, "", 0}, {1, "300", 166}, {1, "", 166}};
    for (const auto& c : cases) {
        reset();
        league::Slots& s = bowler(1).stats;
        s = {};
        s[slot::averageMode] = static_cast<float>(c.mode);
        if (c.mode == 1) {
            s[slot::gamesBowled] = 6;
            s[slot::totalPins] = 996;
        }
        enter(3);
        answer("301");
        if (*c.second) {
            answer(c.second);
            esc();  // in the sex field
        } else {
            esc();
        }
        setup::editBowler(tk, l, session);
        const std::string trace = std::to_string(c.mode) + " " + c.second;
        EXPECT_EQ(s[slot::average], c.stored) << trace;
        EXPECT_EQ(beeps(), 1) << trace;
        std::vector<Spot> expected{kName, kGames, kPins, kAverage, kAverage};
        if (*c.second) expected.push_back(kSex);
        EXPECT_EQ(visited(), expected) << trace;
        // The field asked again shows the figure stored, not the one refused.
        EXPECT_EQ(row(11, 50, 6, fieldWaits().at(4)), c.mode == 1 ? "   166" : "     0") << trace;
    }
}

TEST_F(EditorTest, AFigureTheHandicapRuleChangesIsShownAtOnce) {
    // Past the games to keep an average, the average mode typed as 2 is
    // stored as 1 and the average is calculated: the form shows both as
    // stored before the next field is asked.
    l.rules.gamesToKeepAverage = 3;
    league::Slots& s = bowler(1).stats;
    s[slot::gamesBowled] = 6;
    s[slot::totalPins] = 996;
    s[slot::average] = 150;
    s[slot::averageMode] = 1;
    enter(3);
    answer("180");  // the average: calculated again as 166
    enter();        // sex
    answer("2");    // average mode
    esc();
    setup::editBowler(tk, l, session);
    EXPECT_EQ(s[slot::average], 166);
    EXPECT_EQ(s[slot::averageMode], 1);
    EXPECT_EQ(row(11, 50, 6, fieldWaits().at(4)), "   166");  // at the sex field
    EXPECT_EQ(row(13, 55, 1, fieldWaits().at(6)), "1");       // at the high game
}

TEST_F(EditorTest, TheSexAndAverageModeCodes) {
    // A code of 0 is offered as 1.
    enter(4);
    enter();  // sex
    enter();  // average mode
    esc();
    setup::editBowler(tk, l, session);
    EXPECT_EQ(row(12, 55, 1, 4), "1");
    EXPECT_EQ(row(13, 55, 1, 5), "1");
    EXPECT_EQ(bowler(1).stats[slot::sex], 1);
    EXPECT_EQ(bowler(1).stats[slot::averageMode], 1);

    // In a mixed league only 1 and 2 may be typed there.
    const struct {
        const char* mixed;
        int enters;  // 4: the sex field, 5: the average mode
        const char* typed;
        float stored;
        int beeps;
    } cases[] = {
        {"Y", 4, "3", 2, 1}, {"Y", 4, ".", 2, 1}, {"Y", 4, "2", 2, 0}, {"Y", 5, "0", 2, 1},
        {"N", 4, "3", 3, 0}, {"N", 5, "7", 7, 0}, {"N", 4, "0", 0, 0},
    };
    for (const auto& c : cases) {
        reset();
        l.rules.mixedLeague = c.mixed;
        bowler(1).stats = {};
        enter(c.enters);
        answer(c.typed);
        if (c.beeps) answer("2");  // "0" offered after the error tone, itself refused in a mixed league
        esc();
        setup::editBowler(tk, l, session);
        const int s = c.enters == 4 ? slot::sex : slot::averageMode;
        EXPECT_EQ(bowler(1).stats[static_cast<std::size_t>(s)], c.stored) << c.mixed << c.typed;
        EXPECT_EQ(beeps(), c.beeps) << c.mixed << c.typed;
    }
}

TEST_F(EditorTest, TheHandicapFollowsTheEditedFigures) {
    for (bool substitute : {false, true}) {
        reset();
        league::Bowler* rec = &bowler(2);
        session.currentPosition = 2;
        if (substitute) {
            l.rules.substituteCount = 1;
            l.substitute(1).name = "Sam Sub";
            session.midSeasonStart = true;
            session.currentSubstitute = 1;
            rec = &l.substitute(1);
        }
        rec->stats[slot::averageMode] = 1;
        enter();       // the name
        answer("9");   // games
        type("1350");  // pins, left with Page Down: the rule runs before the step
        key(k::PgDn);
        esc();
        substitute ? setup::editSubstitute(tk, l, session) : setup::editBowler(tk, l, session);
        EXPECT_EQ(rec->stats[slot::average], 150) << substitute;
        EXPECT_EQ(rec->stats[slot::newHandicap], 45) << substitute;
    }
}

TEST_F(EditorTest, TheSubstituteForm) {
    // None to edit: a notice and a key.
    type(" ");
    setup::editSubstitute(tk, l, session);
    EXPECT_TRUE(shown("No Sub to edit"));
    EXPECT_EQ(row(11, 33, 14, 0), "No Sub to edit");
    EXPECT_TRUE(shown("Press any key"));
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);

    l.rules.substituteCount = 5;
    const char* names[] = {"Al", "Bo", "Cy", "Di", "Ed"};
    for (int s = 1; s <= 5; ++s) l.substitute(s).name = names[s - 1];

    // Chosen from the grid, untitled, stepped with the Page keys.
    reset();
    key(k::Right);
    enter();
    key(k::PgDn);
    esc();
    setup::editSubstitute(tk, l, session);
    EXPECT_EQ(session.currentSubstitute, 3);
    EXPECT_EQ(row(8, 27, 13, 2), "Sub's Name Bo");  // after the grid's two keys
    EXPECT_EQ(row(8, 38, 2, 3), "Cy");
    EXPECT_EQ(row(7).find('['), std::string::npos);
    EXPECT_TRUE(session.dataChanged);

    // In mid season: no grid, the number in the title, the name still asked;
    // Esc in the name keeps the old one.
    reset();
    session.midSeasonStart = true;
    session.currentSubstitute = 5;
    type("zed");
    esc();
    setup::editSubstitute(tk, l, session);
    EXPECT_NE(row(7).find("[ Sub Number  5 ]"), std::string::npos);
    EXPECT_EQ(visited(), std::vector<Spot>{kName});
    EXPECT_EQ(l.substitute(5).name, "Ed");

    reset();
    answer("zed");
    key(k::PgDn);  // past the last substitute
    esc();
    setup::editSubstitute(tk, l, session);
    EXPECT_EQ(l.substitute(5).name, "Zed");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(EditorTest, TheTeamFormInMidSeason) {
    session.midSeasonStart = true;
    session.currentTeam = 2;
    l.team(2).teamStats()[teamSlot::pointsWon] = 3.5f;
    answer("5000");
    answer("4100");
    answer("7.5");
    answer("12");
    answer("800");
    answer("2300");
    setup::editTeam(tk, l, session);

    EXPECT_EQ(visited(), (std::vector<Spot>{{9, 52}, {10, 52}, {11, 53}, {12, 54}, {13, 54}, {14, 54}}));
    const league::Slots& t = l.team(2).teamStats();
    EXPECT_EQ(t[teamSlot::pinsWithHandicap], 5000);
    EXPECT_EQ(t[teamSlot::pinsScratch], 4100);
    EXPECT_EQ(t[teamSlot::pointsWon], 7.5f);
    EXPECT_EQ(t[teamSlot::gamesBowled], 12);
    EXPECT_EQ(t[teamSlot::highGame], 800);
    EXPECT_EQ(t[teamSlot::highSeries], 2300);
    EXPECT_EQ(l.team(2).name(), "Lions");
    EXPECT_EQ(tk.windows.count, 0);

    // The form as it first looked, values ending in column 57.
    EXPECT_EQ(row(8, 27, 31, 0), "Name       Lions               ");
    EXPECT_EQ(row(11, 27, 31, 0), line("Games/Points Won", "3.5", 28));
    EXPECT_EQ(row(15, 25, 35, 0).substr(0, 3), "╚");
}

TEST_F(EditorTest, TheTeamEditorPicksItsTeam) {
    esc();  // in the picker: nothing opens
    setup::editTeam(tk, l, session);
    EXPECT_FALSE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);

    key(k::Down);
    enter();
    answer("lakers");
    key(k::Up);  // from the first number field back to the name
    key(k::PgUp);
    esc();
    setup::editTeam(tk, l, session);
    EXPECT_EQ(l.team(2).name(), "Lakers");
    EXPECT_EQ(session.currentTeam, 1);
    EXPECT_EQ(row(8, 38, 6), "Tigers");
    EXPECT_TRUE(session.dataChanged);
}

TEST_F(EditorTest, TheBowlerCommandPicksTeamThenBowler) {
    key(k::Down);
    enter();
    esc();  // no bowler: no form
    EXPECT_EQ(setup::commandEditBowlers(tk, l, session), league::Next::ReturnToLoop);
    EXPECT_FALSE(session.dataChanged);

    l.team(2).bowler(3).name = "Lee";
    key(k::Down);
    enter();
    key(k::Down);
    key(k::Down);
    enter();
    answer("lee roy");
    esc();
    setup::commandEditBowlers(tk, l, session);
    EXPECT_EQ(l.team(2).bowler(3).name, "Lee Roy");
    EXPECT_EQ(tk.windows.count, 0);
}

// The high-score editor: records 1..18 on the left, 19..36 on the right.
namespace {

Spot nameOf(int r) { return r <= 18 ? Spot{r + 2, 13} : Spot{r - 16, 43}; }
Spot scoreOf(int r) { return r <= 18 ? Spot{r + 2, 33} : Spot{r - 16, 63}; }

}  // namespace

TEST_F(EditorTest, TheHighScoreEditorShowsEveryRecord) {
    l.highScores[1] = {"Tigers", 950};
    l.highScores[19] = {"Ann Smith", 279};
    l.highScores[36] = {"x", 640};
    esc();
    setup::editHighScores(tk, l, session);
    EXPECT_NE(row(2, 10, 65, 0).find("Edit High Games"), std::string::npos);
    // Names in columns 13..32 and 43..62, scores in the six columns after.
    EXPECT_EQ(row(3, 13, 26, 0), "Tigers" + std::string(14, ' ') + "   950");
    EXPECT_EQ(row(3, 43, 26, 0), "Ann Smith" + std::string(11, ' ') + "   279");
    EXPECT_EQ(row(20, 43, 26, 0), "x" + std::string(19, ' ') + "   640");
    EXPECT_EQ(row(23, 21, 38, 0), "     First High Team Scratch Game     ");
    EXPECT_EQ(l.highScores[36].name, "x");  // the display pass changes nothing
    EXPECT_TRUE(session.dataChanged);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(EditorTest, TheHighScoreEditorWrapsOnNamesAndStopsAboveTheFirstScore) {
    key(k::Up);    // record 1's name: to record 36
    key(k::Down);  // record 36's name: to record 1
    enter();
    key(k::Up);  // record 1's score: the error tone
    answer("987");
    answer("lions");
    key(k::Up);  // record 2's score: to record 1's name
    esc();
    setup::editHighScores(tk, l, session);
    EXPECT_EQ(visited(), (std::vector<Spot>{nameOf(1), nameOf(36), nameOf(1), scoreOf(1), scoreOf(1), nameOf(2),
                                            scoreOf(2), nameOf(1)}));
    EXPECT_NE(row(23, 1, 80, 1).find("Third High Bowler Handicap Series"), std::string::npos);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(l.highScores[1].value, 987);
    EXPECT_EQ(l.highScores[2].name, "Lions");
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(EditorTest, TheHighScoreEditorEndsAfterTheLastRecord) {
    for (int i = 0; i < 2 * 36 - 1; ++i) enter();
    answer("-5");  // the score field takes digits only
    answer("612");
    setup::editHighScores(tk, l, session);
    EXPECT_EQ(l.highScores[36].value, 612);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(console.keysLeft(), 0u);
}
