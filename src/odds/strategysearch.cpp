// The order of a chart's lines: the value of every kind's hold in every class of deal, then
// a search that moves one kind at a time to the place where the chart loses the least.
#include <algorithm>
#include <numeric>

#include "odds/oddstables.h"
#include "odds/strategy.h"

namespace {

// One class of deals as the chart sees it.
struct ClassKinds {
    std::int64_t deals;
    std::int64_t best;  // the value of best play
    std::vector<KindMatch> matches;
};

// Every class of one game, and for each kind the classes that have it.
struct GameKinds {
    std::vector<ClassKinds> classes;
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> classesOfKind;  // class, value
    std::int64_t hands, drawScale;
};

// The category of five cards from their row: the one category with a hand.
HandCategory categoryOfRow(const CategoryCounts& row) {
    for (int c = 0; c < categoryCount; ++c)
        if (row[c] != 0) return static_cast<HandCategory>(c);
    return noWin;
}

// The kinds of one class, each with the value of its hold.
void collectClass(const DrawTables& t, const SuitClass& c, std::int64_t drawScale, ClassKinds& out) {
    ClassHolds h;
    holdsOfClass(t, c, h);
    HoldValues values{};
    for (unsigned mask = 1; mask < 32; ++mask)
        values[mask] = h.holds[mask].paySum * (drawScale / h.holds[mask].draws);
    KindMatches matches;
    int n = matchKinds(h.cards, categoryOfRow(h.rows[31]), values, matches);
    out.deals = c.deals;
    out.best = values[bestOfHolds(h.holds)];
    out.matches.assign(matches.begin(), matches.begin() + n);
}

// The kinds of every class of this bet's game, on the threads.
GameKinds collectGame(std::int16_t bet, unsigned threads) {
    const DrawTables& t = sharedDrawTables(bet);
    GameKinds g;
    g.hands = choose(t.deckSize, handSize);
    g.drawScale = drawScaleOf(t.deckSize);
    g.classes.resize(t.classes.size());
    runInParallel(t.classes.size(), threads, [&](std::size_t begin, std::size_t end, unsigned) {
        for (std::size_t i = begin; i < end; ++i) collectClass(t, t.classes[i], g.drawScale, g.classes[i]);
    });
    g.classesOfKind.resize(kindCount());
    for (std::uint32_t i = 0; i < g.classes.size(); ++i)
        for (const KindMatch& m : g.classes[i].matches) g.classesOfKind[m.kind].emplace_back(i, m.value);
    return g;
}

// An order of the kinds being searched: each kind's place, and the first two kinds of each
// class by place, kept up to date as kinds move.
struct Search {
    const GameKinds& g;
    int lastKind;  // the kind every deal has; kinds after it are left out of the chart
    std::vector<int> order, place;
    std::vector<std::uint8_t> first, second;
    std::vector<std::int64_t> firstValue, secondValue;
    std::vector<bool> banned;
};

// Puts the class's first two kinds by place into the search.
void rankClass(Search& s, std::uint32_t i) {
    const std::vector<KindMatch>& m = s.g.classes[i].matches;
    const KindMatch *a = m.data(), *b = m.data();
    for (std::size_t j = 1; j < m.size(); ++j) {
        if (s.place[m[j].kind] < s.place[a->kind]) b = a, a = &m[j];
        else if (b == a || s.place[m[j].kind] < s.place[b->kind]) b = &m[j];
    }
    s.first[i] = a->kind;
    s.second[i] = b->kind;
    s.firstValue[i] = a->value;
    s.secondValue[i] = b->value;
}

// After kind k moved: the first two kinds of class i, where k has this value.
void rerankClass(Search& s, std::uint32_t i, int k, std::int64_t value) {
    if (s.first[i] == k || s.second[i] == k) return rankClass(s, i);
    if (s.place[k] < s.place[s.first[i]]) {
        s.second[i] = s.first[i], s.secondValue[i] = s.firstValue[i];
        s.first[i] = static_cast<std::uint8_t>(k), s.firstValue[i] = value;
    } else if (s.place[k] < s.place[s.second[i]]) {
        s.second[i] = static_cast<std::uint8_t>(k), s.secondValue[i] = value;
    }
}

// Each kind's place from the order.
void placeKinds(Search& s) {
    for (std::size_t p = 0; p < s.order.size(); ++p) s.place[s.order[p]] = static_cast<int>(p);
}

// A search from this order, in which lastKind is the chart's last line.
Search startSearch(const GameKinds& g, std::vector<int> order, int lastKind) {
    Search s{g, lastKind, std::move(order), std::vector<int>(kindCount()), {}, {}, {}, {}, {}};
    s.banned.assign(kindCount(), false);
    placeKinds(s);
    for (auto* v : {&s.first, &s.second}) v->resize(g.classes.size());
    for (auto* v : {&s.firstValue, &s.secondValue}) v->resize(g.classes.size());
    for (std::uint32_t i = 0; i < g.classes.size(); ++i) rankClass(s, i);
    return s;
}

// The lines of the chart: the kinds up to the last kind.
int liveLines(const Search& s) { return s.place[s.lastKind] + 1; }

// The pay of following the chart, over hands * drawScale.
std::int64_t payOfSearch(const Search& s) {
    std::int64_t pay = 0;
    for (std::uint32_t i = 0; i < s.g.classes.size(); ++i) pay += s.g.classes[i].deals * s.firstValue[i];
    return pay;
}

// What the chart gains by putting kind k just before each place p of the others' order (the
// places of the others closed up, p = their number for the end).
std::vector<std::int64_t> gainsOfPlaces(const Search& s, int k) {
    std::vector<std::int64_t> gain(s.order.size(), 0);
    int own = s.place[k];
    for (auto [i, value] : s.g.classesOfKind[k]) {
        bool firstIsK = s.first[i] == k;
        int other = firstIsK ? s.second[i] : s.first[i];
        int p = s.place[other] - (s.place[other] > own);
        gain[p] += s.g.classes[i].deals * (value - (firstIsK ? s.secondValue[i] : s.firstValue[i]));
    }
    for (int p = static_cast<int>(gain.size()) - 2; p >= 0; --p) gain[p] += gain[p + 1];
    return gain;
}

// Moves kind k to place p of the others' order and ranks again the classes that have it.
void moveTo(Search& s, int k, int p) {
    s.order.erase(s.order.begin() + s.place[k]);
    s.order.insert(s.order.begin() + p, k);
    placeKinds(s);
    for (auto [i, value] : s.g.classesOfKind[k]) rerankClass(s, i, k, value);
}

// Moves kind k (not the last kind) where the chart gains the most, or out of the chart when
// nothing gains or it is banned. True when the chart changed.
bool moveKind(Search& s, int k) {
    std::vector<std::int64_t> gain = gainsOfPlaces(s, k);
    int now = s.place[k], last = liveLines(s) - 1 - (now < liveLines(s));  // the last kind's place without k
    int best = now <= last ? now : static_cast<int>(s.order.size()) - 1;
    std::int64_t bestGain = now <= last ? gain[now] : 0;
    for (int p = 0; p <= last; ++p)
        if (gain[p] > bestGain) best = p, bestGain = gain[p];
    if (s.banned[k] || bestGain <= 0) best = static_cast<int>(s.order.size()) - 1;
    bool changed = (best <= last) != (now <= last) || (best <= last && best != now);
    if (changed) moveTo(s, k, best);
    return changed;
}

// Moves every kind in turn until none moves.
void settleOrder(Search& s) {
    for (bool moved = true; moved;) {
        moved = false;
        for (int k = 0; k < kindCount(); ++k)
            if (k != s.lastKind && moveKind(s, k)) moved = true;
    }
}

// The line whose loss the chart misses least: the gain of its place.
int cheapestLine(const Search& s) {
    int cheapest = -1;
    std::int64_t least = 0;
    for (int p = 0; p + 1 < liveLines(s); ++p) {
        std::int64_t gain = gainsOfPlaces(s, s.order[p])[p];
        if (cheapest < 0 || gain < least) cheapest = s.order[p], least = gain;
    }
    return cheapest;
}

// The kinds by the mean value of their holds, best first, the last kind at the end, to start
// the search from.
std::vector<int> startingOrder(const GameKinds& g, int lastKind) {
    std::vector<double> mean(kindCount(), 0);
    for (int k = 0; k < kindCount(); ++k) {
        double sum = 0, deals = 0;
        for (auto [i, value] : g.classesOfKind[k]) {
            sum += static_cast<double>(g.classes[i].deals * value);
            deals += static_cast<double>(g.classes[i].deals);
        }
        mean[k] = deals > 0 ? sum / deals : 0;
    }
    mean[lastKind] = -1;
    std::vector<int> order(kindCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return mean[a] > mean[b]; });
    return order;
}

// The chart of the search's order with its exact return and that of best play.
Chart chartOfSearch(const Search& s) {
    Chart chart{};
    for (int p = 0; p < liveLines(s); ++p) chart.lines.push_back(static_cast<std::uint8_t>(s.order[p]));
    chart.pay = payOfSearch(s);
    for (const ClassKinds& c : s.g.classes) chart.bestPay += c.deals * c.best;
    chart.hands = s.g.hands;
    chart.drawScale = s.g.drawScale;
    return chart;
}

}  // namespace

std::int64_t drawScaleOf(int deckSize) {
    std::int64_t scale = 1;
    for (int k = 1; k < handSize; ++k) scale = std::lcm(scale, choose(deckSize - handSize, k));
    return scale;
}

Chart deriveChart(std::int16_t bet, unsigned threads) {
    GameKinds g = collectGame(bet, threads);
    Search s = startSearch(g, startingOrder(g, kindCount() - 1), kindCount() - 1);
    settleOrder(s);
    while (liveLines(s) > maxChartLines) {
        s.banned[cheapestLine(s)] = true;
        settleOrder(s);
    }
    return chartOfSearch(s);
}

Chart chartOfLines(std::int16_t bet, const std::vector<std::uint8_t>& lines, unsigned threads) {
    GameKinds g = collectGame(bet, threads);
    std::vector<int> order(lines.begin(), lines.end());
    for (int k = 0; k < kindCount(); ++k)
        if (std::find(lines.begin(), lines.end(), k) == lines.end()) order.push_back(k);
    return chartOfSearch(startSearch(g, order, lines.back()));
}
