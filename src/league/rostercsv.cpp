#include "league/rostercsv.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "league/csvcell.h"
#include "league/emailaddress.h"
#include "platform/cp437.h"
#include "text/numtext.h"
#include "text/text.h"

namespace kegl::league {

namespace {

constexpr std::size_t kNameWidth = 20;  // the roster screens' name fields

// ---------------------------------------------------------------- reading

struct CsvRecord {
    int line = 0;  // where it begins
    std::vector<std::string> fields;
};

// Where a field's quotes went wrong: the line of its record, its column.
struct QuoteFault {
    int line = 0;
    int column = 0;
};

struct CsvText {
    std::vector<CsvRecord> records;     // those with something in them
    std::vector<QuoteFault> badQuotes;  // fields whose quotes are wrong
    QuoteFault unclosedQuote;           // a quoted field that never ends (line 0: none)
};

bool allBlank(const std::vector<std::string>& fields);

// The records of the bytes, by libcsv. It is fed one line at a time (a line
// ends with LF, CR LF or a lone CR) so that every record knows the line it
// begins on: a record ends only at a line end, and the blank lines between
// records make none. Strict about quotes, so that a stray one is told
// rather than guessed at; the reading goes on at the next line.
class CsvReader {
public:
    explicit CsvReader(unsigned char separator) : separator_(separator) { start(); }
    ~CsvReader() { csv_free(&parser_); }
    // The parser owns memory that the destructor frees, so a copy would free it twice.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    CsvText read(std::string_view bytes) {
        int line = 0;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find_first_of("\r\n", at);
            if (end == std::string_view::npos) end = bytes.size();
            else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') end += 2;
            else end += 1;
            const std::string_view chunk = bytes.substr(at, end - at);
            ++line;
            if (!inRecord_ && chunk.find_first_not_of(" \t\r\n") != std::string_view::npos) {
                inRecord_ = true;
                current_.line = line;
            }
            if (csv_parse(&parser_, chunk.data(), chunk.size(), &CsvReader::field, &CsvReader::recordEnd, this) <
                chunk.size()) {
                text_.badQuotes.push_back(openField());
                csv_free(&parser_);
                start();
            }
            at = end;
        }
        // Only a quoted field still open at the end fails here.
        if (csv_fini(&parser_, &CsvReader::field, &CsvReader::recordEnd, this) != 0) text_.unclosedQuote = openField();
        return std::move(text_);
    }

private:
    // The field being read: the fields before it are the record's so far.
    QuoteFault openField() const { return {current_.line, static_cast<int>(current_.fields.size()) + 1}; }

    void start() {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser_, separator_);
        current_ = CsvRecord{};
        inRecord_ = false;
    }
    // libcsv gets plain functions and a pointer, so the reader itself travels as self. The bytes
    // are copied because the buffer belongs to the parser.
    static void field(void* s, std::size_t len, void* self) {
        auto* r = static_cast<CsvReader*>(self);
        r->current_.fields.emplace_back(static_cast<const char*>(s), len);
    }
    static void recordEnd(int, void* self) {
        auto* r = static_cast<CsvReader*>(self);
        // Rows of empty fields (",,,") are what spreadsheets write below a
        // table; they are no part of it.
        if (!allBlank(r->current_.fields)) r->text_.records.push_back(std::move(r->current_));
        // The record may just have been moved from, so a fresh one takes its place before the next
        // row.
        r->current_ = CsvRecord{};
        r->inRecord_ = false;
    }

    unsigned char separator_;
    csv_parser parser_{};
    CsvText text_;
    CsvRecord current_;
    bool inRecord_ = false;
};

std::string blankTrimmed(std::string_view s);

bool allBlank(const std::vector<std::string>& fields) {
    // A record without fields counts as blank too.
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return blankTrimmed(f).empty(); });
}

std::string blankTrimmed(std::string_view s) {
    // Only blanks and tabs are taken off; a line end inside a quoted field stays.
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// A header's words as the reader compares them: lower case, no blanks.
std::string columnKey(std::string_view text) {
    // "Team Name", "team_name" and "TEAMNAME" all become "teamname".
    std::string key;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

enum Column { TeamColumn, TeamNameColumn, PositionColumn, NameColumn, SexColumn, AverageColumn, EmailColumn, kColumns };
constexpr const char* kColumnNames[kColumns] = {"team", "team name", "position", "name", "sex", "average", "email"};

// Whether the header, the first record, has this column.
bool hasColumn(const CsvText& text, const char* key) {
    // The key is compared as it is given, so it has to be in the form columnKey makes.
    if (text.records.empty()) return false;
    for (const std::string& f : text.records.front().fields)
        if (columnKey(f) == key) return true;
    return false;
}

struct Fault {
    int line = 0;    // 0: the file as a whole
    int column = 0;  // 0: the row as a whole
    std::string label;
    std::string text;
};

// Characters that show nothing, or that a terminal acts on, where a fault
// would show them: controls, and the marks that format text (zero widths,
// the direction of writing, the byte order mark).
bool invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// A text of the file as a fault shows it: what shows nothing or acts on a
// terminal, and bytes that are no UTF-8, as "?".
std::string shownText(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = platform::nextUtf8(utf8, at);
        if (!ch || invisible(*ch)) out += '?';
        else platform::appendUtf8(out, *ch);
    }
    return out;
}

std::string quotedUtf8(const std::string& s) { return "\"" + shownText(s) + "\""; }

// One character in a fault: itself and its code point, "Ł (U+0141)";
// one that shows nothing by its code point alone.
std::string shownCharacter(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (invisible(c)) return code;
    std::string s;
    platform::appendUtf8(s, c);
    return s + " (" + code + ")";
}

std::string faultLine(const Fault& f) {
    std::string s;
    if (f.line > 0) s = "line " + std::to_string(f.line);
    if (f.column > 0)
        s += ", column " + std::to_string(f.column) + (f.label.empty() ? "" : " (" + shownText(f.label) + ")");
    return s.empty() ? f.text : s + ": " + f.text;
}

// A text of the file in code page 437, or the fault that keeps it out.
std::optional<std::string> inCp437(std::string_view utf8, std::string& fault) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = platform::nextUtf8(utf8, at);
        if (!ch) {
            fault = "not UTF-8 text (save the file as CSV in UTF-8)";
            return std::nullopt;
        }
        const std::optional<std::uint8_t> b = platform::unicodeToCp437(*ch);
        if (!b) {
            fault = shownCharacter(*ch) + " is no character of the league's code page 437";
            return std::nullopt;
        }
        out += static_cast<char>(*b);
    }
    return out;
}

// A name as a roster screen stores it when it is typed: control
// characters become blanks, blanks around it go, the league's name case,
// the first comma a "-", a single letter upper case.
std::string typedName(const std::string& cp437, const std::string& nameCase) {
    std::string t = cp437;
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    // Trimmed before the name case too: a leading blank would keep the
    // first word from its capital.
    t = text::trimmed(text::enteredText(text::trimmed(t), nameCase));
    if (t.size() == 1) t[0] = text::upperChar(t[0]);
    return t;
}

// A team's name as two names are told apart: case and blanks do not count.
std::string teamKey(const std::string& cp437) {
    std::string key;
    for (char c : cp437)
        if (static_cast<unsigned char>(c) > ' ') key += text::upperChar(c);
    return key;
}

bool allDigits(const std::string& s) {
    // Nine digits at most, so that std::stol on the same text cannot overflow, even where long has
    // 32 bits.
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole or decimal number, with a point or a comma (as European
// spreadsheets write it); none for anything else.
std::optional<double> decimalValue(std::string s) {
    // "187,5" and "187.5" give the same number. "1.234,5" has a second mark and gives none, so
    // marks between thousands are refused.
    const std::size_t mark = s.find_first_of(".,");
    if (mark != std::string::npos) {
        s[mark] = '.';
        if (s.find_first_of(".,", mark + 1) != std::string::npos) return std::nullopt;
    }
    if (s.empty() || s == "." || s.size() > 20) return std::nullopt;
    // Signs and exponents are refused, so "-5" and "1e3" give none. A value from here is never
    // negative, which is why readAverage tests only the upper limit.
    if (!std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;
    // Not strtod: the program runs in the user's locale, whose decimal mark
    // may be a comma.
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// "1.234" or "1,234": one mark with three digits after it is a thousands
// separator to many spreadsheets and a decimal mark to others.
bool thousandsOrFraction(const std::string& s) {
    const std::size_t mark = s.find_first_of(".,");
    return mark != std::string::npos && s.size() - mark == 4 && allDigits(s.substr(0, mark)) &&
           allDigits(s.substr(mark + 1));
}

// A row of the file that is a bowler or a substitute.
struct Row {
    int line = 0;
    int position = 0;  // 0: the next free one
    RosterBowler bowler;
};

class RosterReader {
public:
    RosterReader(const League& league, const CsvText& text) : lg_(league), text_(text) {
        const LeagueRules& r = league.rules;
        // Both counts are held to the sizes of the arrays they index below.
        teams_ = std::clamp<int>(r.teamCount, 0, kMaxTeams);
        bowlersPerTeam_ = std::clamp<int>(r.bowlersPerTeam, 0, kMaxBowlers);
        // A league without a maximum score is checked against 300.
        maximumScore_ = r.maximumScore > 0 ? r.maximumScore : 300;
        mixed_ = r.mixedLeague == "Y";
    }

    RosterRead read() {
        // The header first, so that a fault of quotes names its column.
        const bool header = !text_.records.empty() && readHeader(text_.records.front());
        for (const QuoteFault& q : text_.badQuotes)
            fault(q.line, q.column, "a quote inside a field that does not begin with one, or text after a closing "
                                    "quote: quote the whole field, its own quotes doubled");
        if (const QuoteFault& q = text_.unclosedQuote; q.line != 0)
            fault(q.line, q.column, "a quoted field that is never closed");
        if (text_.records.empty()) {
            if (faults_.empty())
                fault(0, 0, "the file is empty: a roster begins with a header row (team, name, sex, average)");
            return finish();
        }
        if (!header) return finish();
        for (std::size_t i = 1; i < text_.records.size(); ++i) readRow(text_.records[i]);
        if (rows_ == 0 && faults_.empty()) fault(headerLine_, 0, "no bowler or substitute after the header row");
        placeRows();
        return finish();
    }

private:
    void fault(int line, int column, std::string text) {
        // Columns count from 1 here and labels from 0. Column 0 would wrap round to a huge index,
        // so it is tested before the label is looked up.
        const std::size_t i = static_cast<std::size_t>(column - 1);
        const std::string label = column > 0 && i < labels_.size() ? labels_[i] : std::string();
        faults_.push_back({line, column, label, std::move(text)});
    }
    // A column the header lacks has -1 in at_, which becomes 0 here and so names the row as a
    // whole.
    void fault(int line, Column c, std::string text) { fault(line, at_[c] + 1, std::move(text)); }

    bool readHeader(const CsvRecord& h) {
        headerLine_ = h.line;
        at_.fill(-1);
        for (std::size_t i = 0; i < h.fields.size(); ++i) {
            // The headings as the file writes them, used in fault texts; their number is also the
            // width the rows are checked against.
            labels_.push_back(blankTrimmed(h.fields[i]));
            const std::string key = columnKey(h.fields[i]);
            for (int c = 0; c < kColumns; ++c) {
                // A heading that matches no known column is passed over, so the handicap and games
                // columns that rosterCsv writes do no harm when the file is read back.
                if (key != columnKey(kColumnNames[c])) continue;
                if (at_[c] >= 0) fault(h.line, static_cast<int>(i) + 1, "a second column " + quotedUtf8(kColumnNames[c]));
                else at_[c] = static_cast<int>(i);
            }
        }
        for (Column c : {TeamColumn, NameColumn})
            if (at_[c] < 0) fault(h.line, 0, "no column " + quotedUtf8(kColumnNames[c]) + " in the header row");
        if (mixed_ && at_[SexColumn] < 0) fault(h.line, 0, "no column \"sex\", which a mixed league needs");
        // Only faults on the header's own line count; a bad quote on another line does not stop
        // the rows from being read.
        return std::none_of(faults_.begin(), faults_.end(), [&](const Fault& f) { return f.line == h.line; });
    }

    std::string field(const CsvRecord& r, Column c) const {
        const int i = at_[c];
        // A row shorter than the header, or a column the header lacks, reads as empty.
        return i >= 0 && static_cast<std::size_t>(i) < r.fields.size() ? blankTrimmed(r.fields[static_cast<std::size_t>(i)])
                                                                        : std::string();
    }

    // A text column in code page 437 as a screen takes it typed, checked
    // against the width of a name field.
    std::optional<std::string> nameField(const CsvRecord& r, Column c) {
        std::string why;
        const std::optional<std::string> cp437 = inCp437(textOfCell(field(r, c)), why);
        if (!cp437) {
            fault(r.line, c, why);
            return std::nullopt;
        }
        std::string name = typedName(*cp437, lg_.options.nameCase);
        if (name.size() > kNameWidth) {
            fault(r.line, c, "longer than the " + std::to_string(kNameWidth) + " characters of a name");
            return std::nullopt;
        }
        return name;
    }

    void readRow(const CsvRecord& r) {
        const std::size_t faultsBefore = faults_.size();
        for (std::size_t i = labels_.size(); i < r.fields.size(); ++i)
            if (!blankTrimmed(r.fields[i]).empty()) {
                fault(r.line, static_cast<int>(i) + 1,
                      "a value beyond the " + std::to_string(labels_.size()) + " columns of the header row");
                break;
            }
        Row row;
        row.line = r.line;
        const int team = teamOf(r);
        const std::optional<std::string> name = nameField(r, NameColumn);
        const std::string position = field(r, PositionColumn), sex = field(r, SexColumn), average = field(r, AverageColumn);
        const std::string email = field(r, EmailColumn);
        if (name && name->empty()) {
            // A row of a team alone names the team; anything more wants a
            // bowler.
            if (!position.empty() || !sex.empty() || !average.empty() || !email.empty())
                fault(r.line, NameColumn, "empty");
            return;
        }
        if (name) row.bowler.name = *name;
        const int places = team > 0 ? bowlersPerTeam_ : kMaxSubstitutes;
        if (!position.empty()) {
            if (!allDigits(position)) fault(r.line, PositionColumn, quotedUtf8(position) + " is no position");
            else if (const long p = std::stol(position); p < 1 || p > places)
                fault(r.line, PositionColumn,
                      team > 0 ? "position " + position + " is beyond the " + std::to_string(places) +
                                     " bowlers of a team"
                               : "place " + position + " is beyond the " + std::to_string(places) +
                                     " substitutes a league holds");
            else row.position = static_cast<int>(p);
        }
        readSex(r, sex, row.bowler);
        readAverage(r, average, row.bowler);
        readEmail(r, email, row.bowler);
        ++rows_;
        if (faults_.size() != faultsBefore || team < 0) return;
        (team > 0 ? teamRows_[static_cast<std::size_t>(team)] : substituteRows_).push_back(row);
    }

    // The row's team, 0 for a substitute, -1 when it cannot be told.
    int teamOf(const CsvRecord& r) {
        const std::string team = field(r, TeamColumn);
        const std::string key = columnKey(team);
        const std::string teamName = field(r, TeamNameColumn);
        if (key.empty() || key == "sub" || key == "substitute") {
            if (!teamName.empty()) {
                fault(r.line, TeamColumn, "empty, which makes a substitute, but the row has a team name");
                return -1;
            }
            return 0;
        }
        const bool byNumber = allDigits(team);
        if (firstKind_ == 0) firstKind_ = byNumber ? 1 : 2;
        if ((firstKind_ == 1) != byNumber) {
            fault(r.line, TeamColumn,
                  std::string("teams are given by ") + (firstKind_ == 1 ? "number" : "name") +
                      " above: give every team the same way");
            return -1;
        }
        if (byNumber) {
            const long t = std::stol(team);
            if (t < 1 || t > teams_) {
                fault(r.line, TeamColumn,
                      "no team " + team +
                          (teams_ == 0 ? ": the league has no teams yet (Edit, League Rules)"
                                       : ": the league's teams are 1 to " + std::to_string(teams_)));
                return -1;
            }
            const std::optional<std::string> name = nameField(r, TeamNameColumn);
            if (!name) return -1;
            if (!name->empty()) {
                std::string& known = teamNames_[static_cast<std::size_t>(t)];
                if (known.empty()) {
                    known = *name;
                    teamNameLine_[static_cast<std::size_t>(t)] = r.line;
                } else if (text::upperCased(known) != text::upperCased(*name)) {
                    fault(r.line, TeamNameColumn,
                          "team " + team + " is called " + quotedUtf8(platform::cp437ToUtf8(known)) + " on line " +
                              std::to_string(teamNameLine_[static_cast<std::size_t>(t)]));
                    return -1;
                }
            }
            return static_cast<int>(t);
        }
        const std::optional<std::string> name = nameField(r, TeamColumn);
        if (!name) return -1;
        if (!teamName.empty()) {
            const std::optional<std::string> other = nameField(r, TeamNameColumn);
            if (!other) return -1;
            if (teamKey(*other) != teamKey(*name)) {
                fault(r.line, TeamNameColumn, "differs from the team's name in the team column");
                return -1;
            }
        }
        return teamByName(r, *name);
    }

    // A team given by its name: the team of that name above, else the
    // league's team of that name, else the first team without a name in
    // the league or above. -1 when none can be told.
    int teamByName(const CsvRecord& r, const std::string& name) {
        const std::string key = teamKey(name);
        for (int t = 1; t <= teams_; ++t)
            if (teamKey(teamNames_[static_cast<std::size_t>(t)]) == key) return t;
        std::vector<int> same;
        for (int t = 1; t <= teams_; ++t)
            if (teamKey(lg_.team(t).name()) == key) same.push_back(t);
        const std::string shown = quotedUtf8(platform::cp437ToUtf8(name));
        if (same.size() > 1) {
            fault(r.line, TeamColumn,
                  shown + " is the name of teams " + std::to_string(same[0]) + " and " + std::to_string(same[1]) +
                      " of the league: give the teams by number");
            return -1;
        }
        int team = same.empty() ? 0 : same[0];
        for (int t = 1; t <= teams_ && team == 0; ++t)
            if (teamKey(lg_.team(t).name()).empty() && teamNames_[static_cast<std::size_t>(t)].empty()) team = t;
        if (team == 0) {
            fault(r.line, TeamColumn,
                  "no team left for " + shown + ": the league's " + std::to_string(teams_) +
                      " teams all have names, in the league or on the lines above");
            return -1;
        }
        // A team of the league keeps its name as the league writes it.
        teamNames_[static_cast<std::size_t>(team)] = same.empty() ? name : lg_.team(team).name();
        return team;
    }

    void readSex(const CsvRecord& r, const std::string& sex, RosterBowler& b) {
        const std::string s = text::upperCased(sex);
        if (s == "1" || s == "M") b.sex = 1;
        else if (s == "2" || s == "F" || s == "W") b.sex = 2;
        else if (s.empty() && mixed_) fault(r.line, SexColumn, "empty, but a mixed league needs 1 or M for a man, 2, F or W for a woman");
        else if (!s.empty()) fault(r.line, SexColumn, quotedUtf8(sex) + " is no sex: 1 or M for a man, 2, F or W for a woman");
    }

    void readAverage(const CsvRecord& r, const std::string& average, RosterBowler& b) {
        if (average.empty()) return;
        if (thousandsOrFraction(average)) {
            std::string whole = average;
            whole.erase(whole.find_first_of(".,"), 1);
            fault(r.line, AverageColumn,
                  quotedUtf8(average) + " could be " + whole +
                      " with a thousands separator, or a fraction: write the average without a thousands "
                      "separator, a fraction with one or two decimals");
            return;
        }
        const std::optional<double> v = decimalValue(average);
        if (!v || *v > maximumScore_) {
            fault(r.line, AverageColumn,
                  quotedUtf8(average) + " is no average from 0 to the league's maximum score, " +
                      std::to_string(maximumScore_));
            return;
        }
        b.average = static_cast<float>(*v);
    }

    // Taken as it stands: an address has no case or guard to take off, and
    // anything a spreadsheet could make of it is refused.
    void readEmail(const CsvRecord& r, const std::string& email, RosterBowler& b) {
        if (const std::string why = addressFault(email); !why.empty())
            fault(r.line, EmailColumn, quotedUtf8(email) + ": " + why);
        else b.email = email;
    }

    // Each team's rows into its positions: those given their own first,
    // then the others in the file's order into the positions left; the
    // substitutes likewise, closed up into a list.
    void placeRows() {
        for (int t = 1; t <= teams_; ++t) {
            // Holds for each position the line of the row that has it, 0 while it is free. Lines
            // count from 1, so the two cannot be confused, and a clash can name the other line.
            std::array<int, kMaxBowlers + 1> taken{};
            place(teamRows_[static_cast<std::size_t>(t)], bowlersPerTeam_, taken.data(),
                  [&](int p, const Row& row) { result_.teams[static_cast<std::size_t>(t)][static_cast<std::size_t>(p)] = row.bowler; },
                  "team " + std::to_string(t) + " has no position left: a team has " +
                      std::to_string(bowlersPerTeam_) + " bowlers");
            for (int p = 1; p <= bowlersPerTeam_; ++p) result_.bowlers += taken[static_cast<std::size_t>(p)] != 0;
        }
        std::array<int, kMaxSubstitutes + 1> taken{};
        // Points into substituteRows_, which no longer grows at this stage. Places 1 and 4 become
        // the first and second substitute, as gaps are skipped below.
        std::array<const Row*, kMaxSubstitutes + 1> at{};
        place(substituteRows_, kMaxSubstitutes, taken.data(), [&](int p, const Row& row) { at[static_cast<std::size_t>(p)] = &row; },
              "one substitute too many: a league holds " + std::to_string(kMaxSubstitutes));
        for (const Row* row : at)
            if (row) result_.substitutes.push_back(row->bowler);
    }

    template <typename Put>
    void place(const std::vector<Row>& rows, int places, int* taken, Put put, const std::string& full) {
        for (const Row& row : rows) {
            if (row.position == 0) continue;
            int& by = taken[row.position];
            if (by != 0) {
                fault(row.line, PositionColumn, "position " + std::to_string(row.position) + " is taken by line " + std::to_string(by));
                continue;
            }
            by = row.line;
            put(row.position, row);
        }
        int next = 1;
        for (const Row& row : rows) {
            if (row.position != 0) continue;
            while (next <= places && taken[next] != 0) ++next;
            if (next > places) {
                fault(row.line, TeamColumn, full);
                continue;
            }
            taken[next] = row.line;
            put(next, row);
        }
    }

    RosterRead finish() {
        // Brings the quote faults, noted first, among the others by line. Faults of one line keep
        // the order they were found in, and those of the file as a whole come first.
        std::stable_sort(faults_.begin(), faults_.end(),
                         [](const Fault& a, const Fault& b) { return a.line < b.line; });
        const std::size_t told = std::min<std::size_t>(faults_.size(), kMaxRosterFaults);
        for (std::size_t i = 0; i < told; ++i) result_.faults.push_back(faultLine(faults_[i]));
        if (faults_.size() > told) result_.faults.push_back("and " + std::to_string(faults_.size() - told) + " more faults");
        // A new RosterRead is returned so that nothing of the half-filled result goes out with the
        // faults.
        if (!result_.faults.empty()) {
            RosterRead refused;
            refused.faults = std::move(result_.faults);
            return refused;
        }
        result_.teamNames = teamNames_;
        return std::move(result_);
    }

    const League& lg_;
    const CsvText& text_;
    int teams_ = 0, bowlersPerTeam_ = 0, maximumScore_ = 300;
    bool mixed_ = false;
    std::array<int, kColumns> at_{};
    std::vector<std::string> labels_;
    int headerLine_ = 0;
    int rows_ = 0;
    int firstKind_ = 0;  // 1 teams by number, 2 by name
    // In code page 437, by team number from 1; a team the file does not name stays empty.
    std::array<std::string, kMaxTeams + 1> teamNames_{};
    std::array<int, kMaxTeams + 1> teamNameLine_{};
    std::array<std::vector<Row>, kMaxTeams + 1> teamRows_{};
    std::vector<Row> substituteRows_;
    std::vector<Fault> faults_;
    RosterRead result_;
};

// ---------------------------------------------------------------- writing

// A field as RFC 4180 has it: quoted by libcsv when it holds a separator,
// a quote or a line end, or blanks a reader would take off.
void appendField(std::string& out, const std::string& utf8) {
    // The semicolon is quoted too, since a reader may split fields there. The test for empty has
    // to come before front and back, which need a character.
    const bool plain = utf8.find_first_of(",;\"\r\n") == std::string::npos &&
                       (utf8.empty() || (utf8.front() != ' ' && utf8.back() != ' '));
    if (plain) {
        out += utf8;
        return;
    }
    // The first call writes nothing and returns the length needed, the second fills the string:
    // a"b takes 6 characters with its quotes.
    std::string quoted(csv_write(nullptr, 0, utf8.data(), utf8.size()), '\0');
    csv_write(quoted.data(), quoted.size(), utf8.data(), utf8.size());
    out += quoted;
}

void appendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        appendField(out, fields[i]);
    }
    out += "\r\n";
}

std::string number(float v) { return text::trimmed(text::plainNumber(v)); }

// A name of the league as a text cell of the file.
std::string nameCell(const std::string& cp437) { return guardedCell(platform::cp437ToUtf8(cp437)); }

std::vector<std::string> bowlerRow(std::string team, std::string teamName, int position, const Bowler& b,
                                   bool mixed) {
    const Slots& s = b.stats;
    const float sex = s[slot::sex];
    return {std::move(team),
            std::move(teamName),
            std::to_string(position),
            nameCell(b.name),
            sex == 2 ? "F" : sex == 0 && !mixed ? "" : "M",
            number(s[slot::average]),
            b.email,
            number(s[slot::newHandicap]),
            number(s[slot::gamesBowled]),
            number(s[slot::totalPins]),
            number(s[slot::highGame]),
            number(s[slot::highSeries])};
}

}  // namespace

RosterRead readRosterCsv(std::string_view bytes, const League& league) {
    if (bytes.size() > kMaxRosterBytes) {
        RosterRead r;
        r.faults.push_back("the file is larger than " + std::to_string(kMaxRosterBytes >> 20) +
                           " MB, which no roster is: it is not a roster");
        return r;
    }
    // The UTF-8 byte order mark would otherwise become part of the first heading, and "team" would
    // not be found.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Spreadsheets set to a language that writes decimal commas separate
    // fields with semicolons: the header row tells which it is.
    CsvText text = CsvReader(',').read(bytes);
    // The second reading is used only if it finds the name column. If neither does, the comma
    // reading stays and its faults are told.
    if (!hasColumn(text, "name")) {
        CsvText semicolons = CsvReader(';').read(bytes);
        if (hasColumn(semicolons, "name")) text = std::move(semicolons);
    }
    return RosterReader(league, text).read();
}

std::string rosterCsv(const League& league) {
    const LeagueRules& r = league.rules;
    const bool mixed = r.mixedLeague == "Y";
    std::string out(kCsvStart);
    appendRow(out, {"team", "team name", "position", "name", "sex", "average", "email", "handicap", "games",
                    "total pins", "high game", "high series"});
    const int teams = std::clamp<int>(r.teamCount, 0, kMaxTeams);
    const int bowlers = std::clamp<int>(r.bowlersPerTeam, 0, kMaxBowlers);
    for (int t = 1; t <= teams; ++t) {
        const Team& team = league.team(t);
        const std::string teamName = nameCell(team.name());
        bool named = false;
        for (int b = 1; b <= bowlers; ++b) {
            if (team.bowler(b).name.empty()) continue;
            appendRow(out, bowlerRow(std::to_string(t), teamName, b, team.bowler(b), mixed));
            named = true;
        }
        if (!named && !teamName.empty())
            appendRow(out, {std::to_string(t), teamName, "", "", "", "", "", "", "", "", "", ""});
    }
    const int substitutes = std::clamp<int>(r.substituteCount, 0, kMaxSubstitutes);
    int place = 0;
    for (int s = 1; s <= substitutes; ++s)
        if (!league.substitute(s).name.empty()) appendRow(out, bowlerRow("sub", "", ++place, league.substitute(s), mixed));
    return out;
}

bool rosterReplacesNames(const League& league, const RosterRead& roster) {
    const LeagueRules& r = league.rules;
    const int teams = std::clamp<int>(r.teamCount, 0, kMaxTeams);
    const int bowlers = std::clamp<int>(r.bowlersPerTeam, 0, kMaxBowlers);
    for (int t = 1; t <= teams; ++t) {
        const std::string& given = roster.teamNames[static_cast<std::size_t>(t)];
        // Naming a nameless team or giving the same name again replaces nothing. The comparison is
        // exact, so a change of case alone counts.
        if (!given.empty() && !league.team(t).name().empty() && given != league.team(t).name()) return true;
        // One named bowler is enough for yes, whatever the roster holds for that position; the
        // same goes for the substitutes below.
        for (int b = 1; b <= bowlers; ++b)
            if (!league.team(t).bowler(b).name.empty()) return true;
    }
    for (int s = 1; s <= std::clamp<int>(r.substituteCount, 0, kMaxSubstitutes); ++s)
        if (!league.substitute(s).name.empty()) return true;
    return false;
}

}  // namespace kegl::league
