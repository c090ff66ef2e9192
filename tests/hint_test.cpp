// hint_test.cpp -- the new view's hint: STARK's card from the human's seat outlined, or ZIEHEN, by T and by
// the "?" button, until the hand or the turn changes; asking it every turn plays the very same game
#include <gtest/gtest.h>

#include <fstream>

#include "game/hint.h"
#include "views/neu/neu.h"
#include "game/opponent.h"
#include "game/rules/rules.h"
#include "platform/keys.h"
#include "store/sound.h"
#include "view_check.h"

namespace {

// STARK's choice for a hand, from a view made here and not from the running game: the open card, the wish,
// the computer's count and the stock, and nothing known of the computer's hand.
// With `lacks`, as if the human knew the computer's hand to be none of those cards.
Card starkWouldLay(Card open, int32_t wish, const std::vector<Card>& own, int32_t otherCount, CardSet lacks = 0) {
    StrategyView v = position(open, wish, own, otherCount);
    if (lacks != 0) knowOtherDrew(v.known, otherCount, lacks);
    const Choice c = chooseStark(v, Tuning());
    return c.slot > 0 ? own[size_t(c.slot - 1)] : Card();
}

// What the computer remembers, as bytes to compare.
std::string opponentBytes() {
    const Opponent& o = opponent;
    std::string bytes(reinterpret_cast<const char*>(&o.known), sizeof o.known);
    bytes += std::to_string(o.level) + "," + std::to_string(o.decisions) + "," + std::to_string(o.seed);
    return bytes;
}

// A misleading memory: the computer believes the human holds nothing but Herz.
constexpr CardSet MisledLacks = ~suitSet(Herz);
void misleadTheComputer() {
    opponent.level = LevelStark;
    knowNewGame(opponent.known, hands.count[Human]);
    knowOtherDrew(opponent.known, hands.count[Human], MisledLacks);
}

// The gold outline's innermost line just outside the box, on its left edge halfway down.
bool outlinedLeftOf(int left, int top, int bottom) {
    return (headless::shownPage().pixels[size_t((top + bottom) / 2) * PageWidth + left - 1] & ColourMask) == HintColour;
}

bool cardOutlined(int32_t slot) {
    const CardBox b = handCardBox(slot);
    return outlinedLeftOf(b.left, b.top, b.bottom);
}

bool ziehenOutlined() { return outlinedLeftOf(332, 450, 483); }

}  // namespace

// For a table of positions T outlines the card STARK would lay (or ZIEHEN when it would draw), the same card
// whatever the computer remembers, and nothing of the game or of that memory changes.
TEST(Hint, TheHintIsStarksChoice) {
    struct Case { Card open; int32_t wish; std::vector<Card> human; int32_t computerCards; const char* why; };
    const Case cases[] = {
        {card(Nine, Herz), 0, {card(Seven, Herz), card(As, Herz), card(Nine, Pik), card(Bube, Kreuz)}, 5, "suit or value"},
        {card(Bube, Karo), Pik, {card(Eight, Pik), card(Koenig, Pik), card(Bube, Herz), card(Seven, Karo)}, 4,
         "under a wish of Pik"},
        {card(Ten, Kreuz), 0, {card(Seven, Kreuz), card(As, Kreuz), card(Ten, Herz), card(Eight, Karo)}, 1,
         "the computer holds one card"},
        {card(Eight, Pik), 0, {card(Eight, Herz), card(Dame, Pik), card(Nine, Pik), card(Nine, Kreuz)}, 3, "an 8 to follow"},
        {card(Nine, Herz), 0, {card(Ten, Karo), card(As, Pik)}, 6, "nothing fits: ZIEHEN"},
        {card(Nine, Herz), 0, {card(Bube, Pik), card(Bube, Karo)}, 2, "only Buben"},
    };
    const std::vector<Card> deck = {card(Seven, Pik), card(Ten, Pik), card(As, Karo), card(Dame, Kreuz), card(Koenig, Karo),
                                    card(Eight, Kreuz)};
    int misledWouldDiffer = 0;
    for (const Case& k : cases) {
        startNewView("hint-choice");
        const std::vector<Card> theirs(deck.begin(), deck.begin() + k.computerCards);
        tableWith(k.open, k.human, theirs, Human);
        if (k.wish != 0) game.computerWish = 1, game.wishedSuit = k.wish;
        misleadTheComputer();
        runFrames(1);
        const uint64_t before = stateHash();
        const std::string remembered = opponentBytes();
        const int32_t stock = stackCount();
        headless::pressKey(TKey);
        runFrames(1);
        ASSERT_TRUE(hint.shown) << k.why;
        const Card want = starkWouldLay(k.open, k.wish, k.human, k.computerCards);
        EXPECT_EQ(stock - 1, DeckSize - 1 - int32_t(k.human.size()) - k.computerCards) << k.why << ": all 32 cards";
        EXPECT_EQ(hint.slot > 0 ? hands.cards[Human][hint.slot] : Card(), want) << k.why;
        if (hint.slot > 0) EXPECT_TRUE(cardOutlined(hint.slot)) << k.why;
        else EXPECT_TRUE(ziehenOutlined()) << k.why;
        EXPECT_EQ(stateHash(), before) << k.why << ": the game as it was";
        EXPECT_EQ(opponentBytes(), remembered) << k.why << ": and what the computer remembers";
        misledWouldDiffer += starkWouldLay(k.open, k.wish, k.human, k.computerCards, MisledLacks) == want ? 0 : 1;
    }
    EXPECT_GE(misledWouldDiffer, 1) << "a hint that read the computer's memory would differ somewhere";
}

// T and the "?" ask alike, only in the human's turn of the new view; the outline stays frame after frame and
// goes when the hand changes or the turn passes.
TEST(Hint, ByTAndByTheButtonUntilTheHandOrTheTurnChanges) {
    const std::vector<Card> hand = {card(Seven, Herz), card(Ten, Karo), card(As, Herz)};
    startNewView("hint-keys");
    tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik), card(Eight, Kreuz)}, Human);
    EXPECT_FALSE(hint.shown);
    headless::pressKey(TKey);
    runFrames(1);
    ASSERT_TRUE(hint.shown);
    ASSERT_GT(hint.slot, 0);
    const int32_t byKey = hint.slot;
    runFrames(50);
    EXPECT_TRUE(hint.shown && cardOutlined(byKey)) << "it stays while nothing changes";

    startNewView("hint-button");
    tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik), card(Eight, Kreuz)}, Human);
    const size_t soundsBefore = headless::soundsPlayed().size();
    clickNew(HintButtonX + 19, HintButtonY + 19);
    ASSERT_TRUE(hint.shown) << "the ? asks as T does";
    EXPECT_EQ(hint.slot, byKey);
    EXPECT_TRUE(cardOutlined(hint.slot));
    EXPECT_EQ(headless::soundsPlayed().size(), soundsBefore + 1);
    EXPECT_EQ(headless::soundsPlayed().back(), int(SoundId::Click));
    EXPECT_EQ(hands.count[Human], 3) << "and lays nothing";

    const Card other = hands.cards[Human][hint.slot] == card(Seven, Herz) ? card(As, Herz) : card(Seven, Herz);
    clickCard(other);                           // another card: the hand changes, the turn passes
    ASSERT_EQ(hands.count[Human], 2) << cardName(other) << " laid";
    runFrames(1);                               // the table drawn for the hand as it now is
    EXPECT_FALSE(hint.shown) << "gone with the hand it was for";
    EXPECT_FALSE(ziehenOutlined());
    headless::pressKey(TKey);
    runFrames(1);
    EXPECT_FALSE(hint.shown) << "not in the computer's turn";

    startNewView("hint-draw");
    tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik), card(Eight, Kreuz)}, Human);
    headless::pressKey(TKey);
    runFrames(1);
    ASSERT_TRUE(hint.shown);
    clickAt(382, 466);                          // ZIEHEN instead
    runFrames(1);
    EXPECT_FALSE(hint.shown) << "the turn passed";

    startNewView("hint-classic");
    tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik), card(Eight, Kreuz)}, Human);
    extras.view = ViewKlassisch;
    headless::pressKey(TKey);
    runFrames(1);
    EXPECT_FALSE(hint.shown) << "the classic view has no hint";
}

// A seeded game against STARK played the same way twice, once with T pressed in every frame of the human's
// turns: the same states in the same order, the same log lines and sounds, the same memory of the computer,
// and the random numbers where they were.
TEST(Hint, AskedEveryTurnChangesNoState) {
    struct Run { std::vector<uint64_t> states; std::vector<std::string> moves; std::vector<int> sounds; std::string known;
                 double nextRandom = 0; int hints = 0; };
    const auto play = [](bool asking) {
        startScreens(asking ? "hint-asked" : "hint-not-asked", 1);
        prepareGameFolder(gameFolder(), "1,0,0,0,6,1,0\r\n");
        std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << LevelStark << ",0,0," << ViewNeu << "\r\n";
        seedRandom(11);
        clickAt(60, 120);                       // STARTEN
        Run run;
        PromptPlayer player;
        for (int frame = 0; loop.screenState == ScreenState::Game && frame < 20000; frame++) {
            if (asking && game.currentPlayer == Human && game.wishDialogOpen == 0) headless::pressKey(TKey);
            player.act();
            runFrames(1);
            run.hints += hint.shown ? 1 : 0;
            if (run.states.empty() || run.states.back() != stateHash()) run.states.push_back(stateHash());
        }
        run.sounds = headless::soundsPlayed();
        run.known = std::string(reinterpret_cast<const char*>(&opponent.known), sizeof opponent.known);
        run.nextRandom = randomUnit();
        std::ifstream log(gameFolder() + "/Protokolle/Protokoll_1.txt", std::ios::binary);
        for (std::string line; std::getline(log, line);)
            if (line.starts_with("Der ")) run.moves.push_back(line);
        return run;
    };
    const Run plain = play(false), asked = play(true);
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_GT(plain.moves.size(), 10u);
    EXPECT_GT(asked.hints, 5) << "the hint was shown";
    EXPECT_EQ(plain.hints, 0);
    EXPECT_EQ(asked.moves, plain.moves);
    EXPECT_EQ(asked.sounds, plain.sounds);
    EXPECT_TRUE(asked.states == plain.states);
    EXPECT_EQ(asked.known, plain.known) << "the computer's memory";
    EXPECT_EQ(asked.nextRandom, plain.nextRandom) << "no random number drawn";
}
