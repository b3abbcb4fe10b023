#include "season/leaders.h"

#include <algorithm>

namespace kegl::season {

namespace {

template <class T, class Better>
void keepBest(std::vector<T>& list, Better better) {
    std::stable_sort(list.begin(), list.end(), better);
    if (list.size() > static_cast<std::size_t>(kLeaders)) list.resize(kLeaders);
}

}  // namespace

std::optional<float> averageInForce(const SeasonBowler& b, std::size_t entry) {
    if (entry > 0 && b.weeks[entry - 1].average > 0) return b.weeks[entry - 1].average;
    if (entry == 0 && b.weeks[0].keptAverage && b.weeks[0].average > 0) return b.weeks[0].average;
    return std::nullopt;
}

Leaders seasonLeaders(const Season& s) {
    Leaders out;
    // The bowlers are visited in the order they are shown, so a stable sort
    // leaves ties in that order.
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i) {
        const SeasonBowler& b = s.bowler(i);
        const BowlerWeek& last = b.weeks.back();
        if (last.gamesBowled >= kImprovedMinGames) {
            const auto first = std::find_if(b.weeks.begin(), b.weeks.end(), [](const BowlerWeek& w) { return w.average > 0; });
            if (first != b.weeks.end()) out.improved.push_back({i, first->average, last.average});
        }
        HighScore game{i, 0, 0}, series{i, 0, 0};
        int over = 0;
        for (std::size_t e = 0; e < b.weeks.size(); ++e) {
            const BowlerWeek& w = b.weeks[e];
            const std::optional<float> average = averageInForce(b, e);
            for (int g = 0; g < kGameSlots; ++g) {
                if (!w.bowled(g)) continue;
                const float score = w.games[static_cast<std::size_t>(g)];
                if (score > game.score) game = {i, w.week, score};
                if (average && score > *average) ++over;
            }
            if (w.series > series.score) series = {i, w.week, w.series};
        }
        if (game.score > 0) out.games.push_back(game);
        if (series.score > 0) out.series.push_back(series);
        if (over > 0) out.overAverage.push_back({i, over});
    }
    keepBest(out.improved, [](const Improvement& a, const Improvement& b) { return a.now - a.first > b.now - b.first; });
    auto higher = [](const HighScore& a, const HighScore& b) {
        return a.score != b.score ? a.score > b.score : a.week < b.week;
    };
    keepBest(out.games, higher);
    keepBest(out.series, higher);
    keepBest(out.overAverage, [](const OverAverage& a, const OverAverage& b) { return a.games > b.games; });
    return out;
}

}  // namespace kegl::season
