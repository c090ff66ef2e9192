// story_test.cpp -- the new view's story line: whose turn it is and the move just made, as logged and spoken
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/moves.h"
#include "game/rules/rules.h"
#include "views/neu/story_line.h"
#include "gfx/text.h"
#include "platform/speech.h"
#include "screen_check.h"
#include "store/gamelog.h"

namespace {

// A game of the new view on the repository's pictures, logged and read aloud, dealt as given; no frame run.
std::string storyGame(Card open, const std::vector<Card>& human, const std::vector<Card>& computer, PlayerId beginner) {
    startScreens("story", 0);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
    loadSettingsAndScores();
    chooseNewView();
    extras.readAloud = 1;
    writeLogLine("Protokoll Start", NewLogFile);
    setTable(open, human, computer);
    settings.computerBegins = beginner == Computer ? 1 : 0;
    loop.screenState = ScreenState::Game;
    initTurnState();
    headless::setMouse(10, 590, 0);
    return folder;
}

bool wishBoxShown() { return wishInForce() != 0 && game.wishDialogOpen == 0; }

// Every piece of the story's layout for the table as it is now stands on the shown page.
bool storyShown() {
    const StoryLayout layout = layoutStory(turnSentence(game.currentPlayer), std::string(story.event), wishBoxShown());
    const Image& page = headless::shownPage();
    for (int i = 0; i < layout.count; i++)
        if (!textShownAt(page, layout.pieces[i].x, layout.pieces[i].y, layout.text(layout.pieces[i]))) return false;
    return layout.count > 0;
}

// The lit marker's word: right of the human's marker, left of the computer's, above the felt.
bool labelShown(PlayerId player) {
    return player == Human ? textShownAt(headless::shownPage(), 73, 150, "SIE")
                           : textShownAt(headless::shownPage(), 693 - 4 - textWidth("COMPUTER") - 10, 150, "COMPUTER");
}

}  // namespace

// Each move's sentence goes to the log, to the voice and to the story line alike, and the story line shows
// it on the felt after whose turn it now is; the lit marker has its word.
TEST(StoryLine, EachMoveIsToldInTheWordsOfTheLogAndTheVoice) {
    // The new view lays a card of the hand where the press is let go: a frame of the release there.
    const auto layFirst = [] {
        runFrames(1);
        int x = 0, y = 0;
        aimAtHandCard(1, x, y);
        clickAt(x, y);
        runFrames(1);
    };
    const auto draw = [] { runFrames(1); clickAt(380, 460); };
    const auto computerTurn = [] { runFrames(142); };          // it lays on frame 141, hands back on 142
    const auto computerLaysForTheHuman = [] { runFrames(143); };  // ... and the human's turn meets the card
    struct Case {
        const char* why;
        Card open;
        std::vector<Card> human, computer;
        PlayerId beginner;
        std::function<void()> play;
        std::function<std::string()> event;
        PlayerId turn;                          // whose turn it is after it
    };
    const Case cases[] = {
        {"the human lays", card(Nine, Herz), {card(As, Herz), card(Ten, Karo)}, {card(Eight, Pik), card(Seven, Kreuz)},
         Human, layFirst, [] { return std::string("Der Spieler legt die Karte Herz As."); }, Computer},
        {"the human draws", card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik), card(Seven, Kreuz)}, Human, draw,
         [] { return std::string("Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte."); }, Computer},
        {"the computer lays", card(Nine, Herz), {card(Ten, Karo)}, {card(Koenig, Herz), card(Eight, Pik)}, Computer,
         computerTurn, [] { return std::string("Der Computer legt die Karte Herz K\xF6nig."); }, Human},
        {"the computer draws", card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik), card(Seven, Kreuz)}, Computer,
         computerTurn, [] { return std::string("Der Computer zieht eine Karte."); }, Human},
        {"a 7: the computer draws two", card(Nine, Herz), {card(Seven, Herz), card(Ten, Karo)},
         {card(Eight, Pik), card(Seven, Kreuz)}, Human, layFirst,
         [] { return std::string("Der Computer muss aufgrund einer 7 zwei Karten ziehen."); }, Computer},
        {"an 8: the computer is skipped", card(Nine, Herz), {card(Eight, Herz), card(Ten, Karo)},
         {card(Eight, Pik), card(Seven, Kreuz)}, Human, layFirst,
         [] { return std::string("Der Computer wird aufgrund einer 8 \xFC" "bersprungen."); }, Human},
        {"a 7: the human draws two", card(Nine, Herz), {card(Ten, Karo)}, {card(Seven, Herz), card(Eight, Pik)}, Computer,
         computerLaysForTheHuman, [] { return std::string("Der Spieler muss aufgrund einer 7 zwei Karten ziehen."); }, Human},
        {"an 8: the human is skipped", card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Herz), card(Seven, Kreuz)},
         Computer, computerLaysForTheHuman,
         [] { return std::string("Der Spieler wird aufgrund einer 8 \xFC" "bersprungen."); }, Computer},
        {"the human's wish", card(Nine, Herz), {card(Bube, Karo), card(Ten, Karo)}, {card(Eight, Pik), card(Seven, Kreuz)},
         Human, [&] { layFirst(); clickAt(wishSpot().x, wishSpot().y); },   // the suit shown first
         [] { return std::string("Der Spieler w\xFCnscht sich die Farbe Herz."); }, Computer},
        {"the computer's wish", card(Nine, Herz), {card(Ten, Karo)}, {card(Bube, Kreuz), card(Seven, Pik), card(Eight, Pik)},
         Computer, computerTurn,
         [] { return "Der Computer w\xFCnscht sich die Farbe " + suitName(game.wishedSuit) + "."; }, Human},
        {"the first open card, a 7, on the human beginning", card(Seven, Herz), {card(Ten, Karo), card(Nine, Pik)},
         {card(Eight, Pik), card(Seven, Kreuz)}, Human, [] { runFrames(1); },
         [] { return std::string("Der Spieler muss aufgrund einer 7 zwei Karten ziehen."); }, Human},
        {"the first open card, an 8, on the computer beginning", card(Eight, Herz), {card(Ten, Karo), card(Nine, Pik)},
         {card(Eight, Pik), card(Seven, Kreuz)}, Computer, [] { runFrames(1); },
         [] { return std::string("Der Computer wird aufgrund einer 8 \xFC" "bersprungen."); }, Human},
        {"a deal, the human begins: nothing done yet", card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik)}, Human,
         [] { runFrames(1); }, [] { return std::string(); }, Human},
        {"a deal, the computer begins", card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik)}, Computer,
         [] { runFrames(1); }, [] { return std::string(); }, Computer},
    };
    for (const Case& k : cases) {
        const std::string folder = storyGame(k.open, k.human, k.computer, k.beginner);
        k.play();
        const std::string event = k.event();
        ASSERT_EQ(game.currentPlayer, k.turn) << k.why;
        EXPECT_EQ(std::string(story.event), event) << k.why;
        const std::string log = fileBytes(folder + "/Protokolle/Protokoll_1.txt");
        const std::vector<std::string> said = lastSaid(1);
        if (event.empty()) {
            EXPECT_EQ(log, "Protokoll Start\r\n") << k.why << ": no move was logged";
            EXPECT_TRUE(said.empty()) << k.why;
        } else {
            EXPECT_EQ(lastLineOf(log), event) << k.why << ": the log's line";
            EXPECT_EQ(said, std::vector<std::string>{event}) << k.why << ": the voice's sentence";
        }
        headless::setMouse(10, 591, 0);         // a frame at rest: the turn as the table now shows it
        runFrames(1);
        const StoryLayout layout = layoutStory(turnSentence(k.turn), std::string(event), wishBoxShown());
        ASSERT_GE(layout.count, 1) << k.why;
        EXPECT_TRUE(storyShown()) << k.why;
        if (std::string(event).size() <= 60 && !wishBoxShown()) {
            EXPECT_EQ(layout.text(layout.pieces[0]), turnSentence(k.turn)) << k.why << ": the turn comes first";
            if (!event.empty()) {
                EXPECT_EQ(layout.text(layout.pieces[1]), std::string(event)) << k.why << ": then the move";
            }
        }
        EXPECT_TRUE(labelShown(k.turn)) << k.why;
        EXPECT_FALSE(labelShown(k.turn == Human ? Computer : Human)) << k.why << ": only the lit marker has its word";
    }
}

// The classic view shows the table as it always was: the story and the labels are not drawn, whatever the
// story holds.
TEST(StoryLine, TheClassicViewDrawsNoneOfIt) {
    storyGame(card(Nine, Herz), {card(As, Herz), card(Ten, Karo)}, {card(Eight, Pik), card(Seven, Kreuz)}, Human);
    runFrames(1);
    clickAt(120, 220);                          // the human lays, at the release: a story to tell
    runFrames(1);
    headless::setMouse(10, 591, 0);
    runFrames(1);
    ASSERT_TRUE(storyShown());
    extras.view = ViewKlassisch;
    runFrames(1);
    const Image told = headless::shownPage();
    EXPECT_FALSE(storyShown());
    EXPECT_FALSE(labelShown(Computer));
    resetStory();
    game.currentPlayer = 0;                     // no turn to tell either
    runFrames(1);
    game.currentPlayer = Computer;
    runFrames(1);
    const Image& untold = headless::shownPage();   // the pulse moved on: the places of story and labels alone
    EXPECT_TRUE(sameRegion(told, untold, 60, 516, 711, 571)) << "the strip below the hands";
    EXPECT_TRUE(sameRegion(told, untold, 80, 137, 690, 169)) << "beside the markers";
}

// Every sentence of a move, after either turn sentence, with the wish box shown or not, fits the strip
// below the hands whole: within the felt, clear of the box, on the two lines.
TEST(StoryLine, EverySentenceFitsTheFelt) {
    std::vector<std::string> events = {""};
    for (const char* who : {"Der Spieler", "Der Computer"}) {
        for (int suit = 1; suit <= 4; suit++) {
            for (int value = 1; value <= 8; value++)
                events.push_back(std::string(who) + " legt die Karte " + cardName(card(value, suit)) + ".");
            events.push_back(std::string(who) + " w\xFCnscht sich die Farbe " + suitName(suit) + ".");
        }
        events.push_back(std::string(who) + " muss aufgrund einer 7 zwei Karten ziehen.");
        events.push_back(std::string(who) + " wird aufgrund einer 8 \xFC" "bersprungen.");
    }
    events.push_back("Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.");
    events.push_back("Der Computer zieht eine Karte.");
    for (const std::string& event : events)
        for (int32_t player : {0, int32_t(Human), int32_t(Computer)})
            for (bool wish : {false, true}) {
                const std::string shown = std::string(event);
                const StoryLayout layout = layoutStory(turnSentence(player), shown, wish);
                const std::string why = shown + " / " + std::to_string(player) + (wish ? " / wish" : "");
                EXPECT_TRUE(layout.whole) << why;
                std::string words;
                for (int i = 0; i < layout.count; i++) {
                    const StoryPiece& p = layout.pieces[i];
                    const int left = p.x + 10, right = left + textWidth(layout.text(p));
                    EXPECT_GE(left, 74) << why;
                    EXPECT_LE(right, 697) << why << ": within the felt's green";
                    EXPECT_TRUE(p.y == 526 || p.y == 545) << why;
                    if (wish && p.y < 545) { EXPECT_GE(left, 455) << why << ": right of the wish box"; }
                    if (i > 0) { EXPECT_GT(p.y, layout.pieces[i - 1].y) << why << ": one piece a line, top first"; }
                    words += (i == 0 ? "" : " ") + std::string(layout.text(p));
                }
                const std::string turn(turnSentence(player));
                const std::string paragraph = turn.empty() ? shown : shown.empty() ? turn : turn + " " + shown;
                EXPECT_TRUE(words == paragraph || words == shown) << why << ": the words in their order, the turn "
                                                                         "left out only where it cannot fit";
                if (!wish || shown.size() <= 61) { EXPECT_EQ(words, paragraph) << why; }
            }
}
