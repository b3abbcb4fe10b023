#include "league/leaguefile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "league/duesfile.h"
#include "league/emailaddress.h"
#include "league/rescuename.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "text/numtext.h"
#include "text/text.h"

namespace kegl::league {

using text::numberItem;
namespace err = platform::err;

namespace {

constexpr int kVersion = 3;
// A text item longer than this is cut: no name of the league is longer,
// and a damaged file cannot fill memory with one.
constexpr std::size_t kMaxText = 255;

std::string texts(std::initializer_list<std::string> items) {
    std::string line;
    bool first = true;
    for (const std::string& t : items) {
        if (!first) line.push_back(',');
        line += fileText(t);
        first = false;
    }
    return line;
}

std::string numbers(std::initializer_list<float> items) {
    std::string line;
    for (float v : items) text::appendNumberItem(line, v);
    return line;
}

std::string ints(std::initializer_list<int> items) {
    std::string line;
    for (int v : items) text::appendNumberItem(line, v);
    return line;
}

std::string intLine(const std::vector<int>& items) {
    std::string line;
    for (int v : items) text::appendNumberItem(line, v);
    return line;
}

// A rescue taken during a league night holds, after the league, what the
// night had reached: readers of week files stop before it.
constexpr std::string_view kNightMarker = "NIGHT IN PROGRESS";
constexpr int kNightLayout = 1;

void nightLines(std::vector<std::string>& out, const League& l, int teams, int bowlers) {
    const NightInProgress& n = *l.nightInProgress;
    out.emplace_back(kNightMarker);
    out.push_back(intLine({kNightLayout, n.stage, n.makeup ? 1 : 0, n.substitutesAtStart,
                           static_cast<int>(n.sheets.size())}));
    std::vector<int> lanes;
    for (int p = 1; p <= teams; ++p) lanes.push_back(n.laneTable[p]);
    out.push_back(intLine(lanes));
    for (const NightSheet& sheet : n.sheets) {
        out.push_back(intLine({sheet.team, sheet.forfeit ? 1 : 0, sheet.substitutes, sheet.newSubstitutes,
                               static_cast<int>(sheet.linePositions.size())}));
        out.push_back(intLine(sheet.linePositions));
        out.push_back(intLine(sheet.substituteNumbers));
        // A substitute's own record holds only the last team he bowled for
        // tonight: each line keeps its games and handicap.
        for (int k = 1; k <= sheet.substitutes; ++k) {
            const std::size_t at = static_cast<std::size_t>(bowlers + k - 1);
            const Slots& s = at < sheet.lines.size() ? sheet.lines[at].stats : Slots{};
            out.push_back(numbers({s[slot::gameScore1], s[slot::gameScore1 + 1], s[slot::gameScore1 + 2],
                                   s[slot::gameScore1 + 3], s[slot::weekHandicap]}));
        }
    }
}

// After the substitutes: the lines of those who bowled for more than one
// team in the week. Written only when there are any, so a week without
// them is as it always was; readers that know nothing of it stop before.
constexpr std::string_view kSubstituteLinesMarker = "SUBSTITUTE LINES";

// Only lines of teams and substitutes the league still has: one whose
// counts were lowered since the night still reads back.
std::vector<SubstituteLine> linesToWrite(const League& l) {
    std::vector<SubstituteLine> kept;
    for (const SubstituteLine& s : l.substituteLines)
        if (s.team >= 1 && s.team <= l.rules.teamCount && s.substitute >= 1 && s.substitute <= l.rules.substituteCount)
            kept.push_back(s);
    return kept;
}

void substituteLines(std::vector<std::string>& out, const std::vector<SubstituteLine>& lines) {
    out.emplace_back(kSubstituteLinesMarker);
    out.push_back(intLine({static_cast<int>(lines.size())}));
    for (const SubstituteLine& s : lines) {
        std::string line = intLine({s.team, s.substitute});
        for (float g : s.games) text::appendNumberItem(line, g);
        text::appendNumberItem(line, s.handicap);
        out.push_back(std::move(line));
    }
}

// Last of all: the bowlers' and substitutes' e-mail addresses, a line of
// team and position (team 0 and the place for a substitute) and a line of
// the address each. Written only when an address is set.
constexpr std::string_view kAddressesMarker = "E-MAIL ADDRESSES";

struct AddressOf {
    int team = 0;  // 0: a substitute
    int position = 0;
    const std::string* address = nullptr;
};

std::vector<AddressOf> addressesToWrite(const League& l, int teams, int bowlers) {
    std::vector<AddressOf> out;
    for (int t = 1; t <= teams; ++t)
        for (int b = 1; b <= bowlers; ++b)
            if (const std::string& a = l.team(t).bowler(b).email; !a.empty()) out.push_back({t, b, &a});
    for (int s = 1; s <= std::clamp<int>(l.rules.substituteCount, 0, kMaxSubstitutes); ++s)
        if (const std::string& a = l.substitute(s).email; !a.empty()) out.push_back({0, s, &a});
    return out;
}

void addressLines(std::vector<std::string>& out, const std::vector<AddressOf>& addresses) {
    out.emplace_back(kAddressesMarker);
    out.push_back(intLine({static_cast<int>(addresses.size())}));
    for (const AddressOf& a : addresses) {
        out.push_back(intLine({a.team, a.position}));
        out.push_back(fileText(*a.address));
    }
}

void slotLines(std::vector<std::string>& out, const Slots& s) {
    for (float v : s) {
        std::string& line = out.emplace_back();
        text::appendNumberItem(line, v);
    }
}

}  // namespace

std::vector<std::string> leagueFileLines(const League& l) {
    const LeagueRules& r = l.rules;
    const Options& o = l.options;
    const auto& w = l.weeklyHighs;
    std::vector<std::string> out;
    out.reserve(11 + kMaxTeams * (kMaxBowlers + 1) * (kSlots + 1) + 2 * kHighScores + kMaxSubstitutes * (kSlots + 1));
    out.push_back(texts({r.leagueName, r.leaguePresident, r.leagueSecretary, r.association, l.weekDateText}));
    out.push_back(texts({"", o.formFeed, r.mixedLeague, r.scratchLeague}));
    out.push_back(texts({"", "", "", o.nameCase, ""}));
    out.push_back(numberItem(r.handicapFactor) + ints({r.maleBase, r.teamCount, r.bowlersPerTeam, r.substituteCount,
                                                       r.pointsPerGame, r.pointsPerSeries, r.gamesToKeepAverage}));
    out.push_back(ints({o.snowCheck, o.soundMode, o.menuHelpPanel, l.weekNumber, kVersion, 0, l.startingLane,
                        r.femaleBase}));
    out.push_back(texts({w[1].name, w[2].name, w[5].name, w[6].name}));
    out.push_back(numbers({w[1].value, w[2].value, w[5].value, w[6].value}));
    out.push_back(texts({w[3].name, w[4].name, w[7].name, w[8].name}));
    out.push_back(numbers({w[3].value, w[4].value, w[7].value, w[8].value}));
    out.push_back(texts({r.matchPoint, "", "", ""}));
    out.push_back(ints({r.maxHandicapMale, r.maxHandicapFemale, r.minHandicap, r.maximumScore, r.positionRounds,
                        r.individualPoints, r.gamesPerNight, 0}));
    const int teams = std::clamp<int>(r.teamCount, 0, kMaxTeams);
    const int bowlers = std::clamp<int>(r.bowlersPerTeam, 0, kMaxBowlers);
    for (int t = 1; t <= teams; ++t) {
        out.push_back(fileText(l.team(t).name()));
        slotLines(out, l.team(t).teamStats());
        for (int b = 1; b <= bowlers; ++b) {
            out.push_back(fileText(l.team(t).bowler(b).name));
            slotLines(out, l.team(t).bowler(b).stats);
        }
    }
    for (int i = 1; i <= kHighScores; ++i) {
        out.push_back(fileText(l.highScores[i].name));
        text::appendNumberItem(out.emplace_back(), l.highScores[i].value);
    }
    for (int s = 1; s <= std::clamp<int>(r.substituteCount, 0, kMaxSubstitutes); ++s) {
        out.push_back(fileText(l.substitute(s).name));
        slotLines(out, l.substitute(s).stats);
    }
    if (const auto lines = linesToWrite(l); !lines.empty()) substituteLines(out, lines);
    if (l.nightInProgress) nightLines(out, l, teams, bowlers);
    duesLines(out, l.dues);
    if (const auto addresses = addressesToWrite(l, teams, bowlers); !addresses.empty()) addressLines(out, addresses);
    return out;
}

namespace {

// Reads the file's lines in order. What each kind of damage does:
// - the lines end early: "Input Past End Of File" (62), like any short file;
// - a number item that is not a number (letters, bytes above 127, a second
//   point) is a type mismatch (13), and one beyond any single (a line of
//   ten thousand digits) an overflow (6): the file is refused rather than
//   read with a rule silently zeroed; an empty item is 0;
// - a setting too large for its 16-bit field is an overflow (6);
// - a text longer than 255 bytes is cut there;
// - a text starting with a double quote is taken as it stands: the format
//   has no quoting, so the quote is part of the name, and is written back so.
class Reader {
public:
    explicit Reader(const std::vector<std::string_view>& lines) : lines_(lines) {}

    bool atEnd() const { return next_ >= lines_.size(); }
    std::string_view peek() const { return atEnd() ? std::string_view() : lines_[next_]; }
    std::string_view line() {
        if (next_ >= lines_.size())
            throw platform::DosError(err::InputPastEnd, "the league file ends before its last line");
        return lines_[next_++];
    }
    std::vector<std::string> textItems(std::size_t count) {
        std::vector<std::string> items;
        const std::string_view l = line();
        std::size_t start = 0;
        while (items.size() < count) {
            const std::size_t comma = l.find(',', start);
            items.emplace_back(l.substr(start, std::min(comma, l.size()) - start).substr(0, kMaxText));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        items.resize(count);
        return items;
    }
    // Items missing at the end of the line are 0; items beyond count are
    // not read.
    std::vector<double> numberItems(std::size_t count) {
        std::vector<double> items;
        const std::string_view l = line();
        std::size_t at = 0;
        while (items.size() < count) {
            at = l.find_first_not_of(' ', at);
            if (at == std::string_view::npos) break;
            const std::size_t end = std::min(l.find(' ', at), l.size());
            items.push_back(number(l.substr(at, end - at)));
            at = end;
        }
        items.resize(count, 0.0);
        return items;
    }
    std::string text() { return std::string(line().substr(0, kMaxText)); }
    float single() { return static_cast<float>(number(line())); }
    // A section that reads its own lines, from the next one on.
    template <class Read>
    auto section(Read read) {
        return read(lines_, next_);
    }

private:
    double number(std::string_view item) const {
        double v = 0;
        switch (text::readNumberItem(item, v)) {
            case text::NumberRead::Number: return v;
            case text::NumberRead::TooLarge:
                throw platform::DosError(err::Overflow, "line " + std::to_string(next_) + " of the league file holds a number too large");
            case text::NumberRead::NotANumber: break;
        }
        throw platform::DosError(err::TypeMismatch, "line " + std::to_string(next_) + " of the league file holds no number");
    }

    const std::vector<std::string_view>& lines_;
    std::size_t next_ = 0;
};

std::int16_t toInt16(double v) {
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        throw platform::DosError(err::Overflow, "a setting of the league file is out of range");
    return static_cast<std::int16_t>(r);
}

void checkCount(int count, int capacity, const char* what) {
    if (count < 0 || count > capacity)
        throw platform::DosError(err::SubscriptOutOfRange, std::string("the league file holds too many ") + what);
}

// One row of slots as the file's version lays it out.
void readRow(Reader& in, Slots& s, int version, bool bowlerRow, bool teamRow) {
    if (version >= 3) {
        for (int i = 0; i < kSlots; ++i) s[i] = in.single();
        return;
    }
    // The old layouts held three games in slots 1..3; moving each down one
    // puts them in 0..2 and leaves game 4 empty.
    const int first = bowlerRow && version != 0 ? 0 : 1;
    for (int i = first; i <= 14; ++i) {
        s[i] = in.single();
        if (i >= 1 && i <= 3) s[i - 1] = s[i];
        if (i == 3) s[3] = 0;
    }
    if (teamRow) std::swap(s[13], s[15]);
}

// In makeup mode a week file's own night is run again on the season as it
// stands in memory: what the nights before it added up runs on from there,
// the week's scores and the handicaps it was bowled with come from the file.
constexpr std::initializer_list<int> kTeamSeason = {teamSlot::pinsWithHandicap, teamSlot::pointsWon,
                                                    teamSlot::gamesBowled,      teamSlot::highGame,
                                                    teamSlot::highSeries,       teamSlot::pinsScratch};
// The average goes with its mode and the handicap worked out from it.
constexpr std::initializer_list<int> kBowlerSeason = {slot::average,     slot::totalPins, slot::gamesBowled,
                                                      slot::averageMode, slot::highGame,  slot::highSeries,
                                                      slot::newHandicap};

void keepTotals(Slots& read, const Slots& kept, std::initializer_list<int> slots) {
    for (int i : slots) read[i] = kept[i];
}

// A bowler or substitute whom memory does not hold (a substitute first made
// in this week, a new name in a position): the season as the file has it,
// less the week's own games, which the night adds again.
void takeOffTheWeek(Slots& s, int gamesPerNight) {
    float games = 0;
    for (int g = 0; g < gamesPerNight && g < 4; ++g)
        if (s[slot::gameScore1 + g] > 0) games += 1;
    s[slot::totalPins] -= s[slot::weekSeries];
    s[slot::gamesBowled] -= games;
}

void carrySeason(Bowler& read, const Bowler* kept, int gamesPerNight) {
    if (kept != nullptr && kept->name == read.name)
        keepTotals(read.stats, kept->stats, kBowlerSeason);
    else
        takeOffTheWeek(read.stats, gamesPerNight);
}

// A substitute who bowled for several teams: every line of the week is
// taken off, not only the last team's, which his record holds.
void carrySubstitute(Bowler& read, int number, const Bowler* kept, int gamesPerNight,
                     const std::vector<SubstituteLine>& lines) {
    const auto his = [number](const SubstituteLine& line) { return line.substitute == number; };
    if ((kept != nullptr && kept->name == read.name) || std::none_of(lines.begin(), lines.end(), his)) {
        carrySeason(read, kept, gamesPerNight);
        return;
    }
    for (const SubstituteLine& line : lines) {
        if (!his(line)) continue;
        for (int g = 0; g < gamesPerNight && g < 4; ++g)
            if (line.games[static_cast<std::size_t>(g)] > 0) {
                read.stats[slot::totalPins] -= line.games[static_cast<std::size_t>(g)];
                read.stats[slot::gamesBowled] -= 1;
            }
    }
}

// The league before any file was read, with what belongs to the run rather
// than to a league (directories, colours, the file's name, the options of
// the command line) taken from memory.
[[noreturn]] void damagedNight() {
    throw platform::DosError(err::SubscriptOutOfRange, "the league file's part after the substitutes is damaged");
}

int countIn(double v, int low, int high) {
    const std::int16_t n = toInt16(v);
    if (n < low || n > high) damagedNight();
    return n;
}

std::vector<int> countsIn(Reader& in, std::size_t count, int low, int high) {
    std::vector<int> out;
    for (double v : in.numberItems(count)) out.push_back(countIn(v, low, high));
    return out;
}

// What a rescue taken during a league night holds after the league. Each
// sheet's lines are put together again from the rostered positions and
// the substitute records, with each substitute line's own games.
NightInProgress readNight(Reader& in, const League& l) {
    const int teams = l.rules.teamCount, bowlers = l.rules.bowlersPerTeam, subs = l.rules.substituteCount;
    NightInProgress n;
    const auto head = in.numberItems(5);
    if (toInt16(head[0]) != kNightLayout) damagedNight();
    n.stage = countIn(head[1], nightStage::started, nightStage::lanesTaken);
    n.makeup = countIn(head[2], 0, 1) == 1;
    n.substitutesAtStart = countIn(head[3], 0, subs);
    const int sheets = countIn(head[4], 0, teams);
    const auto lanes = countsIn(in, static_cast<std::size_t>(teams), 0, teams);
    for (int p = 1; p <= teams; ++p) n.laneTable[p] = static_cast<std::int16_t>(lanes[p - 1]);
    // The sheets' new substitutes are among the league's: the ones made
    // tonight come after those that were there.
    int made = n.substitutesAtStart;
    for (int i = 0; i < sheets; ++i) {
        NightSheet& sheet = n.sheets.emplace_back();
        const auto h = in.numberItems(5);
        sheet.team = countIn(h[0], 1, teams);
        sheet.forfeit = countIn(h[1], 0, 1) == 1;
        sheet.substitutes = countIn(h[2], 0, kMaxBowlers - bowlers);
        sheet.newSubstitutes = countIn(h[3], 0, sheet.substitutes);
        made += sheet.newSubstitutes;
        if (made > subs) damagedNight();
        const int positions = bowlers + sheet.substitutes;
        const int lines = countIn(h[4], 0, positions);
        sheet.linePositions = countsIn(in, static_cast<std::size_t>(lines), 1, positions);
        sheet.substituteNumbers = countsIn(in, static_cast<std::size_t>(sheet.substitutes), 1, subs);
        for (int b = 1; b <= bowlers; ++b) sheet.lines.push_back(l.team(sheet.team).bowler(b));
        for (int k = 1; k <= sheet.substitutes; ++k) {
            Bowler line = l.substitute(sheet.substituteNumbers[static_cast<std::size_t>(k - 1)]);
            const auto v = in.numberItems(5);
            float series = 0;
            for (int g = 0; g < 4; ++g) {
                line.stats[slot::gameScore1 + g] = static_cast<float>(v[static_cast<std::size_t>(g)]);
                if (v[static_cast<std::size_t>(g)] > 0) series += static_cast<float>(v[static_cast<std::size_t>(g)]);
            }
            line.stats[slot::weekSeries] = series;
            line.stats[slot::weekHandicap] = static_cast<float>(v[4]);
            sheet.lines.push_back(line);
        }
    }
    return n;
}

// Every address checked as one typed in is, each bowler given one at most.
void readAddresses(Reader& in, League& l) {
    const int teams = l.rules.teamCount, bowlers = l.rules.bowlersPerTeam, subs = l.rules.substituteCount;
    auto damaged = [](const std::string& what) {
        throw platform::DosError(err::SubscriptOutOfRange, "the league file's e-mail addresses are damaged: " + what);
    };
    const auto count = toInt16(in.numberItems(1)[0]);
    if (count < 1 || count > teams * bowlers + subs) damaged("their count is out of range");
    std::vector<bool> given(static_cast<std::size_t>((kMaxTeams + 1) * (kMaxSubstitutes + 1)));
    for (int i = 0; i < count; ++i) {
        const auto at = in.numberItems(2);
        const int team = toInt16(at[0]), position = toInt16(at[1]);
        if (team < 0 || team > teams || position < 1 || position > (team == 0 ? subs : bowlers))
            damaged("no bowler " + std::to_string(team) + " " + std::to_string(position));
        const std::size_t key = static_cast<std::size_t>(team * (kMaxSubstitutes + 1) + position);
        if (given[key]) damaged("two addresses for one bowler");
        given[key] = true;
        const std::string address = in.text();
        if (const std::string why = addressFault(address); !why.empty() || address.empty())
            damaged(address.empty() ? "an empty address" : why);
        (team == 0 ? l.substitute(position) : l.team(team).bowler(position)).email = address;
    }
}

std::vector<SubstituteLine> readSubstituteLines(Reader& in, const League& l) {
    const int teams = l.rules.teamCount, subs = l.rules.substituteCount;
    const int count = countIn(in.numberItems(1)[0], 1, teams * kMaxBowlers);
    std::vector<SubstituteLine> lines;
    for (int i = 0; i < count; ++i) {
        const auto v = in.numberItems(7);
        SubstituteLine& line = lines.emplace_back();
        line.team = countIn(v[0], 1, teams);
        line.substitute = countIn(v[1], 1, subs);
        for (std::size_t g = 0; g < 4; ++g) line.games[g] = static_cast<float>(v[2 + g]);
        line.handicap = static_cast<float>(v[6]);
    }
    return lines;
}

}  // namespace

League parseLeagueFile(const std::vector<std::string>& lines, const League& current, bool makeupMode,
                       const Progress& progress) {
    return parseLeagueFile(std::vector<std::string_view>(lines.begin(), lines.end()), current, makeupMode, progress);
}

League parseLeagueFile(const std::vector<std::string_view>& lines, const League& current, bool makeupMode,
                       const Progress& progress) {
    // Loading replaces the whole league: nothing of one loaded before
    // (teams, positions or substitutes beyond this file's counts) stays.
    League l;
    LeagueRules& r = l.rules;
    Options& o = l.options;
    Reader in(lines);

    auto t1 = in.textItems(5);
    r.leagueName = t1[0];
    r.leaguePresident = t1[1];
    r.leagueSecretary = t1[2];
    r.association = t1[3];
    l.weekDateText = t1[4];
    auto t2 = in.textItems(4);
    o.formFeed = t2[1];
    r.mixedLeague = t2[2];
    r.scratchLeague = t2[3];
    o.nameCase = in.textItems(5)[3];
    auto n4 = in.numberItems(8);
    r.handicapFactor = static_cast<float>(n4[0]);
    r.maleBase = toInt16(n4[1]);
    const std::int16_t teams = toInt16(n4[2]), bowlers = toInt16(n4[3]), subs = toInt16(n4[4]);
    r.pointsPerGame = toInt16(n4[5]);
    r.pointsPerSeries = toInt16(n4[6]);
    r.gamesToKeepAverage = toInt16(n4[7]);
    auto n5 = in.numberItems(8);
    o.snowCheck = toInt16(n5[0]);
    o.soundMode = toInt16(n5[1]);
    o.menuHelpPanel = toInt16(n5[2]);
    l.weekNumber = toInt16(n5[3]);
    const int version = toInt16(n5[4]);
    l.startingLane = toInt16(n5[6]);
    r.femaleBase = toInt16(n5[7]);
    if (version < 0 || version > kVersion)
        throw platform::DosError(err::SubscriptOutOfRange, "the league file has an unknown layout");
    checkCount(teams, kMaxTeams, "teams");
    checkCount(bowlers, kMaxBowlers, "bowlers");
    checkCount(subs, kMaxSubstitutes, "substitutes");
    r.teamCount = teams;
    r.bowlersPerTeam = bowlers;
    r.substituteCount = subs;

    auto& w = l.weeklyHighs;
    auto men = in.textItems(4);
    auto menValues = in.numberItems(4);
    const int menRecords[4] = {1, 2, 5, 6}, womenRecords[4] = {3, 4, 7, 8};
    for (int i = 0; i < 4; ++i) w[menRecords[i]] = {men[i], static_cast<float>(menValues[i])};
    if (version < 2) {
        // The old layout ends the header at line 7: what it lacks keeps
        // the values memory holds.
        for (int i : womenRecords) w[i] = current.weeklyHighs[i];
        r.matchPoint = current.rules.matchPoint;
        r.maxHandicapMale = current.rules.maxHandicapMale;
        r.maxHandicapFemale = current.rules.maxHandicapFemale;
        r.minHandicap = current.rules.minHandicap;
        r.maximumScore = current.rules.maximumScore;
        r.positionRounds = current.rules.positionRounds;
        r.individualPoints = current.rules.individualPoints;
        r.gamesPerNight = current.rules.gamesPerNight;
    } else {
        auto women = in.textItems(4);
        auto womenValues = in.numberItems(4);
        for (int i = 0; i < 4; ++i) w[womenRecords[i]] = {women[i], static_cast<float>(womenValues[i])};
        r.matchPoint = in.textItems(4)[0];
        auto n11 = in.numberItems(8);
        r.maxHandicapMale = toInt16(n11[0]);
        r.maxHandicapFemale = toInt16(n11[1]);
        r.minHandicap = toInt16(n11[2]);
        r.maximumScore = toInt16(n11[3]);
        r.positionRounds = toInt16(n11[4]);
        r.individualPoints = toInt16(n11[5]);
        r.gamesPerNight = toInt16(n11[6]);
    }
    if (r.femaleBase == 0) r.femaleBase = r.maleBase;

    // What memory holds of the season, for makeup mode; beyond its counts
    // it holds nothing.
    const int keptTeams = std::clamp<int>(current.rules.teamCount, 0, kMaxTeams);
    const int keptBowlers = std::clamp<int>(current.rules.bowlersPerTeam, 0, kMaxBowlers);
    const int keptSubs = std::clamp<int>(current.rules.substituteCount, 0, kMaxSubstitutes);
    const int games = std::clamp<int>(r.gamesPerNight, 0, 4);
    for (int t = 1; t <= teams; ++t) {
        Team& team = l.team(t);
        team.name() = in.text();
        readRow(in, team.teamStats(), version, false, true);
        if (makeupMode && t <= keptTeams) keepTotals(team.teamStats(), current.team(t).teamStats(), kTeamSeason);
        for (int b = 1; b <= bowlers; ++b) {
            if (progress) progress(t, b);
            Bowler& bowler = team.bowler(b);
            bowler.name = in.text();
            readRow(in, bowler.stats, version, true, false);
            if (makeupMode)
                carrySeason(bowler, t <= keptTeams && b <= keptBowlers ? &current.team(t).bowler(b) : nullptr, games);
        }
    }
    for (int i = 1; i <= kHighScores; ++i) {
        l.highScores[i].name = in.text();
        l.highScores[i].value = in.single();
    }
    for (int s = 1; s <= subs; ++s) {
        Bowler& sub = l.substitute(s);
        sub.name = in.text();
        readRow(in, sub.stats, version, false, false);
    }
    if (!in.atEnd() && in.peek() == kSubstituteLinesMarker) {
        in.line();
        l.substituteLines = readSubstituteLines(in, l);
    }
    if (makeupMode) {
        for (int s = 1; s <= subs; ++s)
            carrySubstitute(l.substitute(s), s, s <= keptSubs ? &current.substitute(s) : nullptr, games,
                            l.substituteLines);
        // The season's high scores, and the week's highs whose holders stay
        // until beaten, run on from memory like the totals.
        l.highScores = current.highScores;
        l.weeklyHighs = current.weeklyHighs;
    }
    if (!in.atEnd() && in.peek() == kNightMarker) {
        in.line();
        const NightInProgress night = readNight(in, l);
        // Made up, a week runs its own night again: a rescue's night in
        // progress is then no night to resume.
        if (!makeupMode) l.nightInProgress = night;
    }
    if (!in.atEnd() && in.peek() == kDuesMarker) {
        in.line();
        l.dues = in.section(readDuesSection);
    }
    // A made-up week runs on from the ledger as the weeks before it left it.
    if (makeupMode) l.dues = madeUpWeekDues(current.dues, l.dues);
    if (!in.atEnd() && in.peek() == kAddressesMarker) {
        in.line();
        readAddresses(in, l);
    }
    l.fileVersion = kVersion;
    return l;
}

std::string leagueFileName(int weekNumber, const std::string& namePart) {
    std::string week = std::to_string(weekNumber);
    if (weekNumber >= 0 && weekNumber <= 9) week.insert(0, 1, '0');
    return text::upperCased(week + namePart + ".KGL");
}

bool badNamePart(const std::string& namePart) {
    if (namePart.size() == 4) return true;
    // Letters, digits and the marks a DOS name may hold: nothing that leads
    // out of the directory, means something to a shell, or is stored as a
    // code-page byte that no other program shows.
    static constexpr std::string_view kMarks = "!#$%&'()-@^_`{}~";
    for (const char c : namePart) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && kMarks.find(c) == std::string_view::npos) return true;
    }
    return false;
}

League readLeagueFile(const std::string& name, const League& current, bool makeupMode, const Progress& progress) {
    const platform::TextFileReader in(name);
    return parseLeagueFile(in.lines(), current, makeupMode, progress);
}

void writeLeagueFile(const std::string& name, const League& league, const Progress& progress) {
    platform::TextFileWriter out(name, platform::TextFileWriter::Target::FileOnly);
    const std::vector<std::string> lines = leagueFileLines(league);
    const int teams = std::clamp<int>(league.rules.teamCount, 0, kMaxTeams);
    const int bowlers = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    std::size_t at = 0;
    auto put = [&](std::size_t n) {
        for (std::size_t i = 0; i < n && at < lines.size(); ++i) out.writeLine(lines[at++]);
    };
    // The header, then each team's lines and each of its bowlers' lines.
    put(11);
    for (int t = 1; t <= teams; ++t) {
        put(17);
        for (int b = 1; b <= bowlers; ++b) {
            if (progress) progress(t, b);
            put(17);
        }
    }
    put(lines.size() - at);
    out.commit();
}

void sortFileNames(std::vector<std::string>& names, bool newestFirst) {
    const std::size_t n = names.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool outOfOrder = newestFirst ? names[i] <= names[j] : names[i] >= names[j];
            if (outOfOrder) std::swap(names[i], names[j]);
        }
}

}  // namespace kegl::league
