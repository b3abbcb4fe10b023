// Writes the lane schedule of every even league size, 2 to 36 teams, as
// "<teams>Lanes.dat" into a folder:
//   mklanes <folder>
// A schedule is a round robin (every team meets every other once a round),
// repeated for a season of at least 36 weeks. The matches of each week are
// put on the lane pairs so that each team bowls about as often on every
// pair; every other round has the two teams of each pair change lanes.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMinSeasonWeeks = 36;
constexpr int kMaxTeams = 36;

using Match = std::pair<int, int>;  // teams 1..n, first on the odd lane

// The circle method: team n stays put, teams 1..n-1 turn one place a week.
std::vector<std::vector<Match>> roundRobin(int n) {
    const int m = n - 1;
    std::vector<std::vector<Match>> weeks;
    for (int w = 0; w < m; ++w) {
        std::vector<Match> week{{n, w + 1}};
        for (int k = 1; k < n / 2; ++k) week.push_back({(w + k) % m + 1, (w - k + m) % m + 1});
        weeks.push_back(week);
    }
    return weeks;
}

// The assignment of rows to columns of least total cost (the Hungarian
// method, square matrix); result[row] = column.
std::vector<int> cheapestAssignment(const std::vector<std::vector<long>>& cost) {
    const int n = static_cast<int>(cost.size());
    const long inf = std::numeric_limits<long>::max() / 4;
    std::vector<long> u(n + 1), v(n + 1);
    std::vector<int> p(n + 1), way(n + 1);
    for (int i = 1; i <= n; ++i) {
        p[0] = i;
        int j0 = 0;
        std::vector<long> minv(n + 1, inf);
        std::vector<bool> used(n + 1, false);
        do {
            used[j0] = true;
            const int i0 = p[j0];
            long delta = inf;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const long cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (cur < minv[j]) minv[j] = cur, way[j] = j0;
                if (minv[j] < delta) delta = minv[j], j1 = j;
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) u[p[j]] += delta, v[j] -= delta;
                else minv[j] -= delta;
            }
            j0 = j1;
        } while (p[j0] != 0);
        do {
            const int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<int> result(n);
    for (int j = 1; j <= n; ++j) result[p[j] - 1] = j - 1;
    return result;
}

struct Season {
    std::vector<std::vector<Match>> weeks;  // matches of each week
    std::vector<std::vector<int>> pairOf;   // lane pair (0-based) of each match
};

// Nights of each team on each lane pair.
using PairCounts = std::vector<std::array<long, kMaxTeams / 2>>;

long squares(const PairCounts& c, const Match& a, const Match& b, int p, int q) {
    long s = 0;
    for (int t : {a.first, a.second, b.first, b.second}) s += c[t][p] * c[t][p] + c[t][q] * c[t][q];
    return s;
}

void move(PairCounts& c, const Match& m, int from, int to) {
    for (int t : {m.first, m.second}) --c[t][from], ++c[t][to];
}

Season season(int n) {
    const int pairs = n / 2;
    const std::vector<std::vector<Match>> round = roundRobin(n);
    const int rounds = (kMinSeasonWeeks + n - 2) / (n - 1);
    Season s;
    PairCounts count(n + 1);
    for (int r = 0; r < rounds; ++r) {
        for (std::vector<Match> week : round) {
            if (r % 2 == 1)
                for (Match& m : week) std::swap(m.first, m.second);
            // Each match goes where its two teams have been least, counting
            // squares so that one long run on a pair weighs more than two.
            std::vector<std::vector<long>> cost(pairs, std::vector<long>(pairs));
            for (int k = 0; k < pairs; ++k)
                for (int p = 0; p < pairs; ++p)
                    cost[k][p] = count[week[k].first][p] * count[week[k].first][p] +
                                 count[week[k].second][p] * count[week[k].second][p];
            const std::vector<int> at = cheapestAssignment(cost);
            for (int k = 0; k < pairs; ++k) {
                ++count[week[k].first][at[k]];
                ++count[week[k].second][at[k]];
            }
            s.weeks.push_back(week);
            s.pairOf.push_back(at);
        }
    }
    // Then two matches of a week change pairs wherever that evens the season
    // out, until no such change is left.
    for (bool better = true; better;) {
        better = false;
        for (std::size_t w = 0; w < s.weeks.size(); ++w) {
            std::vector<int>& at = s.pairOf[w];
            for (int i = 0; i < pairs; ++i)
                for (int j = i + 1; j < pairs; ++j) {
                    const Match &a = s.weeks[w][i], &b = s.weeks[w][j];
                    const int p = at[i], q = at[j];
                    const long before = squares(count, a, b, p, q);
                    move(count, a, p, q);
                    move(count, b, q, p);
                    if (squares(count, a, b, p, q) < before) {
                        std::swap(at[i], at[j]);
                        better = true;
                    } else {
                        move(count, a, q, p);
                        move(count, b, p, q);
                    }
                }
        }
    }
    return s;
}

// Line 1 the number of lane positions; then a line a week, each lane
// position's team in a field of three characters.
bool writeSchedule(const std::string& path, int n) {
    const Season s = season(n);
    std::ofstream out(path, std::ios::binary);
    out << n << "\r\n";
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        std::vector<int> lane(n + 1);
        for (int k = 0; k < n / 2; ++k) {
            lane[2 * s.pairOf[w][k] + 1] = s.weeks[w][k].first;
            lane[2 * s.pairOf[w][k] + 2] = s.weeks[w][k].second;
        }
        for (int g = 1; g <= n; ++g) {
            char field[8];
            std::snprintf(field, sizeof field, "%3d", lane[g]);
            out << field;
        }
        out << "\r\n";
    }
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mklanes <folder>\n";
        return 2;
    }
    for (int n = 2; n <= kMaxTeams; n += 2) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(n) + "Lanes.dat";
        if (!writeSchedule(path, n)) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
