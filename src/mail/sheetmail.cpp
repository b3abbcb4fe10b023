/*
 * Picks the bowlers to write to, builds a Letter for each and sends the letters in turn. Names
 * stay in code page 437 until recipientName, sheetSubject or sheetLetter converts them; a Letter
 * holds UTF-8. sendAll reaches the server, the log and the clock only through the functions in
 * Sending.
 */
#include "mail/sheetmail.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kegl::mail {

namespace {

// Blanks run together and taken off the ends, as a subject line shows them.
std::string singleBlanks(const std::string& s) {
    // A blank at the start or after another is skipped, which leaves at most one at the end to
    // remove.
    std::string out;
    for (const char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::vector<Recipient> recipients(const league::League& l) {
    std::vector<Recipient> out;
    // Counts outside what the league has room for are cut to it; teams and bowlers are numbered
    // from 1.
    const int teams = std::clamp<int>(l.rules.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(l.rules.bowlersPerTeam, 0, league::kMaxBowlers);
    auto take = [&](const league::Bowler& b) {
        if (!b.email.empty() && !singleBlanks(b.name).empty()) out.push_back({b.name, b.email});
    };
    for (int t = 1; t <= teams; ++t)
        for (int b = 1; b <= bowlers; ++b) take(l.team(t).bowler(b));
    for (int s = 1; s <= std::clamp<int>(l.rules.substituteCount, 0, league::kMaxSubstitutes); ++s)
        take(l.substitute(s));
    return out;
}

std::string recipientName(const Recipient& r) { return platform::cp437ToUtf8(singleBlanks(r.name)); }

std::string sheetSubject(const league::League& l) {
    std::string s = singleBlanks(l.rules.leagueName);
    // Without a league name or a date the subject is just "Week 4".
    s += (s.empty() ? "Week " : " - week ") + std::to_string(l.weekNumber);
    if (const std::string date = singleBlanks(l.weekDateText); !date.empty()) s += ", " + date;
    return platform::cp437ToUtf8(s);
}

Letter sheetLetter(const league::League& l, const Recipient& to, const SheetContent& content,
                   const std::string& fromAddress, std::time_t now) {
    Letter letter;
    letter.toName = recipientName(to);
    letter.toAddress = to.address;
    letter.fromName = platform::cp437ToUtf8(singleBlanks(l.rules.leagueName));
    letter.fromAddress = fromAddress;
    letter.subject = sheetSubject(l);
    letter.text = content.text;
    letter.attachments = content.attachments;
    letter.date = now;
    letter.messageId = newMessageId(fromAddress, now);
    return letter;
}

SendReport sendAll(const std::vector<Letter>& letters, int week, const Sending& how) {
    SendReport r;
    const int count = static_cast<int>(letters.size());
    // The clock is asked for each line, so it tells when that letter was settled, not when the run
    // began.
    auto logged = [&](const Letter& l, bool sent, const std::string& reply) {
        how.log({logTime(how.now()), week, l.toName, l.toAddress, sent, reply});
    };
    for (int i = 0; i < count; ++i) {
        const Letter& letter = letters[static_cast<std::size_t>(i)];
        std::string unsent;
        // A non-empty serverFault is itself the mark that the server is given up, so a
        // ServerFailed outcome needs a reply. goOn is not asked again after that, nor after its
        // first false.
        if (!r.serverFault.empty()) {
            unsent = "not sent: " + r.serverFault;
        } else if (r.stopped || (how.goOn && !how.goOn(i, count))) {
            r.stopped = true;
            unsent = "not sent: the sending was stopped";
        }
        if (!unsent.empty()) {
            logged(letter, false, unsent);
            r.failures.push_back({letter.toName, letter.toAddress, unsent});
            continue;
        }
        const Outcome o = how.send(letter);
        logged(letter, o.kind == Outcome::Kind::Sent, o.reply);
        if (o.kind == Outcome::Kind::Sent) {
            ++r.sent;
            continue;
        }
        // A refused letter does not stop the rest. If two of five letters go and the server fails
        // at the third, sent is 2 and failures holds 3; together they make up the number of
        // letters.
        r.failures.push_back({letter.toName, letter.toAddress, o.reply});
        if (o.kind == Outcome::Kind::ServerFailed) r.serverFault = o.reply;
    }
    return r;
}

}  // namespace kegl::mail
