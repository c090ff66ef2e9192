// duel.cpp -- two computer players against each other over many deals, played by the game's own rules
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/strategies/strategy.h"
#include "platform/chance.h"

namespace {

constexpr int32_t Seer = 3;                     // sees the other hand: a measure of luck, only here
constexpr int32_t StarkSeer = 4;                // STARK told the other hand: what knowledge is worth to it

struct Player {
    std::string name;
    int32_t level = LevelNormal;
    Tuning tuning;
    int32_t drawsByChoice = 0;                  // percent of the human seat's turns drawn although a card fits
};

struct Duel {
    Slots<Player, 2> seat;                      // by PlayerId
    Slots<Knowledge, 2> known;                  // what each seat saw the other do
    int32_t cards = 5;                          // dealt to each hand
    HouseRules rules;                           // the house rules both seats play by
    uint64_t seed = 0;
    int32_t decisions = 0;
    int32_t computerDecisions = 0;              // MEISTER's in the computer's seat, in this deal
    std::mt19937 whim;                          // when the human seat draws by choice
};

// The two winning values equal the PlayerIds, so a non-zero findWinner() can be cast straight to
// an Outcome. Its zero means nobody has won yet, but zero here is a stall, so it must be tested
// before the cast.
enum Outcome { Stalled = 0, HumanSeatWon = Human, ComputerSeatWon = Computer, Looped = 3 };

PlayerId otherOf(PlayerId p) { return p == Human ? Computer : Human; }

StrategyView viewFor(const Duel& d, PlayerId p) {
    return seatView(p, hands, stack, situationNow(), d.known[p]);
}

// The choice of the seat's player. MEISTER in the computer's seat is seeded as the game seeds it: from its
// seed, here the decision's, and its own count of decisions in the game.
Choice decide(Duel& d, PlayerId p) {
    const Player& who = d.seat[p];
    uint64_t decisionSeedHere = decisionSeed(d.seed, ++d.decisions);
    if (p == Computer && who.level == LevelMeister) decisionSeedHere = decisionSeed(decisionSeedHere, ++d.computerDecisions);
    StrategyView view = viewFor(d, p);
    if (who.level == LevelNormal) return chooseNormal(view);
    if (who.level == LevelStark) return chooseStark(view, who.tuning);
    if (who.level == Seer || who.level == StarkSeer) {   // one group that can be nothing but the other hand's cards
        CardSet theirs = 0;
        const PlayerId o = otherOf(p);
        for (int i = 1; i <= hands.count[o]; i++) theirs |= cardBit(hands.cards[o][i]);
        view.known = Knowledge();
        knowOtherDrew(view.known, view.otherCount, 0);
        view.known.groupLacks[1] = ~theirs;
        Tuning sure = who.tuning;
        sure.trustPercent = 100;
        sure.ideas |= UseDraws;
        return who.level == Seer ? chooseMeister(view, sure, decisionSeedHere) : chooseStark(view, sure);
    }
    return chooseMeister(view, who.tuning, decisionSeedHere);
}

bool anyFits(PlayerId p) {
    for (int i = 1; i <= hands.count[p]; i++)
        if (canPlay(hands.cards[p][i])) return true;
    return false;
}

// Xor, then multiply, makes the key depend on order: the same cards in other slots, or a stock in
// another order, are another position. Each count goes in before its cards, which marks where one
// hand ends and the next begins. What the seats know of each other is left out, so two visits to
// one key may still lead to different choices.
uint64_t positionKey() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t x) { h = (h ^ uint64_t(x)) * 1099511628211ull; };
    for (int p = Human; p <= Computer; p++) {
        mix(hands.count[p]);
        for (int i = 1; i <= hands.count[p]; i++) mix(cardIndex(hands.cards[p][i]));
    }
    for (int k = 1; k <= stackCount(); k++) mix(cardIndex(stack[k]));
    mix(game.currentPlayer), mix(game.drawTwoPending), mix(game.skipPending), mix(wishInForce()), mix(game.wishedSuit);
    return h;
}

// The human's seat answers a Bube turned up at the start with the suit it holds most.
void openingWish(Duel& d) {
    game.wishedSuit = mostHeldSuit(ownSet(viewFor(d, Human)), Herz);
    game.wishDialogOpen = 0;
    // The wish takes the place of a move, so the computer's seat is next even if the human's was
    // to begin.
    game.currentPlayer = Computer;
}

void layChosen(Duel& d, PlayerId p, Choice ch) {
    const Card laid = hands.cards[p][ch.slot];
    Knowledge& seen = d.known[otherOf(p)];
    // The watcher needs the card and suit that the player had to answer. Both must be read before
    // layIfLegal, which replaces the open card.
    seen.faced = stack[1];
    seen.facedWish = suitInForce();
    if (!layIfLegal(p, ch.slot)) {
        std::fprintf(stderr, "illegal choice %s by %s\n", cardName(laid).c_str(), d.seat[p].name.c_str());
        std::exit(2);
    }
    // The old wish has been answered. It's cleared before takeEffect, so that a new wish made with
    // ch.suit isn't wiped out.
    game.humanWish = game.computerWish = 0;
    // The watcher's ideas decide whether the lay is read for clues, not those of the player who
    // laid it.
    knowOtherLaidOn(seen, laid, (d.seat[otherOf(p)].tuning.ideas & ReadLays) != 0);
    takeEffect(laid.value, p, ch.suit);
}

// What waits for the seat is served, and the other seat sees the draw. True when the turn was lost to an 8.
bool serve(Duel& d, PlayerId p) {
    const int32_t held = hands.count[p];
    const Served served = serveWaitingEffects(p);
    if (hands.count[p] != held) knowOtherDrew(d.known[otherOf(p)], hands.count[p], 0);
    return served.skipped;
}

// The seat draws instead of laying: one card, or by Bis eine passt until one fits; the drawn card that may be
// laid at once by the house rules is chosen, else nothing is.
Choice drawInstead(Duel& d, PlayerId p) {
    for (;;) {
        const CardSet lacking = layable(situationNow());
        const bool drew = drawFromStock(p, 1);
        knowOtherDrew(d.known[otherOf(p)], hands.count[p], lacking);
        if (!drew || !drawnMayBeLaid(game.rules)) return Choice{};
        const Card drawn = hands.cards[p][hands.count[p]];
        if (canPlay(drawn)) return Choice{hands.count[p], mostHeldSuit(handSet(hands, p) & ~cardBit(drawn), drawn.suit)};
        if (game.rules.drawUntilFits == 0) return Choice{};
    }
}

// One deal from its seed, the given seat beginning; stalled when no card can move any more or a position
// comes back a third time.
Outcome playDeal(Duel& d, uint64_t dealSeed, int32_t computerBegins) {
    seedRandom(int64_t(dealSeed & 0x7FFFFFFFFFFFull));
    resetCards();
    resetGameState();
    game.rules = d.rules;
    emptyHands();
    buildDeck();
    shuffleStack();
    dealHands(d.cards);
    startTurnState(computerBegins != 0 ? Computer : Human);
    d.decisions = 0;
    d.computerDecisions = 0;
    d.seed = dealSeed;
    d.whim.seed(uint32_t(dealSeed));
    for (int p = Human; p <= Computer; p++) knowNewGame(d.known[p], hands.count[otherOf(PlayerId(p))]);
    if (findWinner() != 0) return Outcome(findWinner());
    if (game.wishDialogOpen != 0) openingWish(d);
    std::unordered_map<uint64_t, int32_t> seen;
    for (int32_t turn = 0; turn < 100000; turn++) {
        const PlayerId p = PlayerId(game.currentPlayer);
        const bool answering = answersWaiting(p);
        if (!answering && serve(d, p)) continue;
        if (stackCount() <= 1 && !anyFits(Human) && !anyFits(Computer)) return Stalled;
        if (++seen[positionKey()] >= 3) return Looped;
        Choice ch = decide(d, p);
        if (p == Human && ch.slot > 0 && int32_t(d.whim() % 100) < d.seat[p].drawsByChoice) ch = Choice{};
        if (ch.slot == 0 && answering) {        // what waits is taken instead of answered, then the turn goes on
            if (serve(d, p)) continue;
            ch = decide(d, p);
        }
        if (ch.slot == 0) ch = drawInstead(d, p);
        if (ch.slot > 0) {
            layChosen(d, p, ch);
            if (findWinner() != 0) return Outcome(findWinner());
        }
        game.currentPlayer = otherOf(p);
    }
    return Looped;
}

// STARK's weights by name, for --set-a and --set-b.
struct WeightName { const char* name; float Weights::*field; };
const WeightName weightNames[] = {
    {"lastDanger", &Weights::lastDanger}, {"twoDanger", &Weights::twoDanger}, {"seven", &Weights::seven},
    {"eightFollow", &Weights::eightFollow}, {"eightDanger", &Weights::eightDanger}, {"eightAlone", &Weights::eightAlone},
    {"bube", &Weights::bube}, {"follow", &Weights::follow}, {"wishHeld", &Weights::wishHeld},
    {"sevenBack", &Weights::sevenBack}, {"eightBack", &Weights::eightBack}, {"bubeLast", &Weights::bubeLast},
    {"drawnLaid", &Weights::drawnLaid},
};

// "name=value,name=value"; false on an unknown name.
bool parseWeights(const std::string& text, Weights& w) {
    // For "seven=2,bube=0.5" the comma is at 7 and the equals sign at 5, so seven becomes 2 and
    // the next item starts at 8. The last item ends at the text's length, 16, and 17 stops the
    // loop. Empty text changes nothing and is accepted.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        const size_t eq = item.find('=');
        bool known = false;
        for (const WeightName& n : weightNames)
            if (eq != std::string::npos && item.substr(0, eq) == n.name) {
                w.*n.field = std::strtof(item.c_str() + eq + 1, nullptr);
                known = true;
            }
        if (!known) return false;
        at = end + 1;
    }
    return true;
}

bool parsePlayer(const char* text, Player& p) {
    p.name = text;
    if (p.name == "normal") p.level = LevelNormal;
    else if (p.name == "stark") p.level = LevelStark;
    else if (p.name == "meister") p.level = LevelMeister;
    else if (p.name == "seer") p.level = Seer;
    else if (p.name == "starkseer") p.level = StarkSeer;
    else return false;
    return true;
}

// The house rules by name, for --rules: switches separated by commas, or one preset.
struct RuleName { const char* name; int32_t HouseRules::*field; };
const RuleName ruleNames[] = {
    {"7er-addieren", &HouseRules::sevensAdd}, {"8er-weitergeben", &HouseRules::eightsPassOn},
    {"kein-bube-auf-bube", &HouseRules::noBubeOnBube}, {"ass-setzt-aus", &HouseRules::asSkips},
    {"gezogene-karte-legen", &HouseRules::layDrawnCard}, {"bis-eine-passt", &HouseRules::drawUntilFits},
    {"mau-sagen", &HouseRules::sayMau}, {"bube-doppelt", &HouseRules::bubeLastDouble},
};
struct PresetName { const char* name; int32_t preset; };
const PresetName presetNames[] = {{"standard", PresetStandard}, {"kneipe", PresetKneipe}, {"familie", PresetFamilie}};

// false on an unknown name
bool parseRules(const std::string& text, HouseRules& r) {
    r = HouseRules();
    for (const PresetName& p : presetNames)
        if (text == p.name) return r = presetRules(p.preset), true;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        bool known = false;
        for (const RuleName& n : ruleNames)
            if (item == n.name) r.*n.field = 1, known = true;
        if (!known) return false;
        at = end + 1;
    }
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: bubenwunsch_duel --games N --seed S [--cards C] [--ideas-a M] [--ideas-b M]\n"
                         "       [--trust-a P] [--trust-b P] [--playouts-a K] [--playouts-b K] [--plies-a K] [--plies-b K]\n"
                         "       [--draws-a P] [--draws-b P] [--set-a name=value,...] [--set-b name=value,...]\n"
                         "       [--rules standard|kneipe|familie|switch,switch,...] A B\n"
                         "       A, B: normal, stark, meister (seer and starkseer see the other hand)\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    long games = 0, seed = 1, cards = 5;
    Player a, b;
    HouseRules rules;
    int named = 0;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue) games = std::atol(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = std::atol(argv[++i]);
        else if (arg == "--cards" && hasValue) cards = std::atol(argv[++i]);
        else if (arg == "--ideas-a" && hasValue) a.tuning.ideas = std::atoi(argv[++i]);
        else if (arg == "--ideas-b" && hasValue) b.tuning.ideas = std::atoi(argv[++i]);
        else if (arg == "--trust-a" && hasValue) a.tuning.trustPercent = std::atoi(argv[++i]);
        else if (arg == "--trust-b" && hasValue) b.tuning.trustPercent = std::atoi(argv[++i]);
        else if (arg == "--rules" && hasValue) {
            if (!parseRules(argv[++i], rules)) return usage();
        } else if (arg == "--draws-a" && hasValue) a.drawsByChoice = std::atoi(argv[++i]);
        else if (arg == "--draws-b" && hasValue) b.drawsByChoice = std::atoi(argv[++i]);
        else if (arg == "--set-a" && hasValue) {
            if (!parseWeights(argv[++i], a.tuning.weights)) return usage();
        } else if (arg == "--set-b" && hasValue) {
            if (!parseWeights(argv[++i], b.tuning.weights)) return usage();
        } else if (arg == "--playouts-a" && hasValue) a.tuning.playouts = std::atoi(argv[++i]);
        else if (arg == "--playouts-b" && hasValue) b.tuning.playouts = std::atoi(argv[++i]);
        else if (arg == "--plies-a" && hasValue) a.tuning.plies = std::atoi(argv[++i]);
        else if (arg == "--plies-b" && hasValue) b.tuning.plies = std::atoi(argv[++i]);
        else if (named == 0 && parsePlayer(argv[i], a)) named++;
        else if (named == 1 && parsePlayer(argv[i], b)) named++;
        else return usage();
    }
    if (named != 2 || games < 1 || cards < 1 || cards > MaxCardsAtStart) return usage();
    long won = 0, lost = 0, stalled = 0, looped = 0;
    for (long g = 0; g < games; g++) {
        const long deal = g / 2;
        const bool aIsHuman = g % 2 == 0;       // each deal twice, the players changing seats
        Duel d;
        d.cards = int32_t(cards);
        d.rules = rules;
        d.seat[Human] = aIsHuman ? a : b;
        d.seat[Computer] = aIsHuman ? b : a;
        const uint64_t dealSeed = uint64_t(seed) * 1000003ull + uint64_t(deal);
        const Outcome o = playDeal(d, dealSeed, int32_t(deal % 2));
        if (o == Stalled || o == Looped) stalled++;
        if (o == Looped) looped++;
        else if ((o == HumanSeatWon) == aIsHuman) won++;
        else lost++;
    }
    const long decided = won + lost;
    const double share = decided > 0 ? double(won) / double(decided) : 0.0;
    const double margin = decided > 0 ? 1.96 * std::sqrt(share * (1.0 - share) / double(decided)) : 0.0;
    std::printf("%s %s: %ld cards, %s won %ld, %s won %ld, %ld stalled (%ld in a loop), %s %.1f %% +- %.1f\n",
                a.name.c_str(), b.name.c_str(), cards, a.name.c_str(), won, b.name.c_str(), lost, stalled, looped,
                a.name.c_str(), 100.0 * share, 100.0 * margin);
    std::printf("%s %s: %s won %ld of %ld (%.1f %%), %ld stalled\n", a.name.c_str(), b.name.c_str(), a.name.c_str(),
                won, games, 100.0 * share, stalled);
    return 0;
}
