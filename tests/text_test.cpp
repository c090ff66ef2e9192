// text_test.cpp -- the table of texts: every entry well formed, its slots filled, its copy for the page, and
// one entry behind what the page shows, the voice says and the log writes of a sentence
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "game/moves.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/speech.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "shell/gamescreen.h"
#include "store/gamelog.h"
#include "text/texts.h"

namespace {

// A call of fill with these values compiles.
template <TextId id, class... Values>
constexpr bool fills = requires(Values... values) { fill<id>(values...); };

// Holds the table of texts and its users to each other: fill must take the values an entry's slots
// ask for, each entry's bytes must be well formed, and page, voice and log must show the same
// entry. The last three tests play on a running game that loggedAndReadGame sets up with log and
// speech switched on. Each makes one move, then compares the last log line, the last thing said or
// a region of the page with a sentence it builds itself through fill. As game, loop and highscores
// are global, those tests set the game up anew for each case.
static_assert(fills<TextId::LaysCard, std::string_view, std::string>, "who and which card");
// The requires expression turns a refused call into false instead of a compile error. That works
// only while fill refuses in its declaration: a static_assert inside its body would go unnoticed
// here and this line would fail.
static_assert(!fills<TextId::LaysCard, std::string_view>, "a slot left without its value");
static_assert(!fills<TextId::LaysCard, std::string_view, std::string_view, int32_t>, "a value without its slot");
static_assert(fills<TextId::LogNumber, int32_t, std::string, const char*>);
static_assert(fills<TextId::NewGame> && !fills<TextId::NewGame, int32_t>, "a text without slots takes nothing");

// The Latin-1 codes of the six umlauts. The parameter is unsigned because a plain char may be
// signed: 0xE4 would then be -28 and match nothing.
bool umlaut(unsigned char c) { return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xC4 || c == 0xD6 || c == 0xDC; }

std::string bytesOf(std::string_view text) { return std::string(text); }

// A game on the repository's pictures, logged and read aloud, the human to move on the table given.
std::string loggedAndReadGame(const std::string& name, Card open, const std::vector<Card>& human,
                              const std::vector<Card>& computer) {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    // The files must be in place before loadSettingsAndScores reads them. The stream on the next
    // line is a temporary, closed at the end of its statement, so its text is on disk by then; it
    // also replaces any extras.dat already in the folder.
    prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
    std::ofstream(folder + "/data/extras.dat", std::ios::binary) << "0,0,1,1\r\n";   // read aloud, in the classic view
    loadSettingsAndScores();
    setTable(open, human, computer);
    loop.screenState = ScreenState::Game;
    initTurnState();
    // Set after initTurnState, so the human is to move whatever player that call leaves.
    game.currentPlayer = Human;
    writeLogHeader();
    headless::setMouse(10, 590, 0);
    runFrames(1);
    return folder;
}

}  // namespace

TEST(Texts, EveryEntryIsWellFormedLatin1) {
    for (int32_t i = 0; i < int32_t(TextId::Count); i++) {
        const TextId id = TextId(i);
        const std::string_view t = text(id);
        EXPECT_FALSE(t.empty()) << i;
        // Measured on the screen copy, since spelling out an umlaut makes two letters of one. The
        // size must stay below SentenceSize because a cut text fills it exactly and could not be
        // told from one that just fits.
        EXPECT_LT(screenCopy(t).size, SentenceSize) << i << ": its screen copy would be cut off";
        // A set, so a slot used twice counts once, as it takes one value.
        std::set<int> slots;
        for (size_t at = 0; at < t.size(); at++) {
            const auto c = static_cast<unsigned char>(t[at]);
            // A UTF-8 u umlaut would come as the bytes 0xC3 0xBC, and neither is let through.
            EXPECT_TRUE((c >= 32 && c <= 126) || c == '\n' || c == 0xDF || umlaut(c))
                << i << ": byte " << int(c) << " at " << at << " (UTF-8 typed into the table, a tab, a CR?)";
            // Slots have a single digit, so the opening brace must stand exactly two bytes back:
            // in {12} the closing brace finds the 1 there and fails.
            if (c == '}') {
                EXPECT_TRUE(at >= 2 && t[at - 2] == '{') << i << ": a brace closing no slot";
            }
            if (c != '{') continue;
            const bool slot = at + 2 < t.size() && t[at + 1] >= '1' && t[at + 1] <= '9' && t[at + 2] == '}';
            EXPECT_TRUE(slot) << i << ": a brace opening no slot at " << at;
            if (slot) slots.insert(t[at + 1] - '0');
        }
        EXPECT_EQ(int32_t(slots.size()), slotCount(id)) << i << ": slots 1.." << slotCount(id) << " each used";
        EXPECT_NE(t.front(), '\n') << i;
        EXPECT_NE(t.back(), '\n') << i;
    }
}

TEST(Texts, SlotsTakeWordsAndNumbersInAnyOrder) {
    // One case holds a view of this string, so it must outlive the cases. It must also be no
    // shorter than SentenceSize, as that case expects exactly that many letters back.
    const std::string longWord(600, 'x');
    struct Case { const char* pattern; std::vector<SlotValue> values; std::string filled; const char* why; };
    // The smallest int32_t is written as a subtraction because 2147483648 alone does not fit an
    // int.
    const Case cases[] = {
        {"{1} legt {2}.", {"Der Spieler", "Herz 7"}, "Der Spieler legt Herz 7.", "in their order"},
        {"{2} vor {1}", {"a", int32_t(7)}, "7 vor a", "another language may turn them round"},
        {"{1}{1}", {"ab"}, "abab", "a slot used twice"},
        {"Nr. {1}: {2}", {int32_t(-2147483647 - 1), int32_t(0)}, "Nr. -2147483648: 0", "numbers in decimal"},
        {"{1} und {2}", {"eins"}, "eins und ", "a slot beyond the values stays empty"},
        {"{x} {0} {", {}, "{x} {0} {", "braces that are no slot stay"},
        {"{1}", {std::string_view(longWord)}, std::string(SentenceSize, 'x'), "what does not fit is cut off"},
    };
    // fillSlots takes the pattern and the number of values at run time, so slots without values
    // and stray braces can be tried here, which fill would not compile or the table does not hold.
    for (const Case& k : cases)
        EXPECT_EQ(bytesOf(fillSlots(k.pattern, k.values.data(), int32_t(k.values.size()))), k.filled) << k.why;
    EXPECT_EQ(bytesOf(fill<TextId::LaysCard>(text(TextId::TheComputer), cardName({Koenig, Pik}))),
              "Der Computer legt die Karte Pik K\xF6nig.");
    Sentence line = fill<TextId::NewGame>();
    addSentence(line, fill<TextId::OpenCard>("Herz 9"));
    EXPECT_EQ(bytesOf(line), "Neues Spiel. Offene Karte: Herz 9.");
    Sentence first;
    addSentence(first, "Erster.");
    EXPECT_EQ(bytesOf(first), "Erster.") << "no blank before the first sentence";
}

TEST(Texts, ThePageSpellsUmlautsOutAndSpeechTakesLinesAsOne) {
    struct Case { const char* text; const char* shown; };
    // A hex escape swallows every hex digit after it, so the literals are split before the c of
    // "chste" and the b of "bung". Capital umlauts take the case of their neighbours: STAERKE but
    // Aepfel, and in ZUE only the letter before can tell.
    const Case cases[] = {
        {"w\xFCnschen", "wuenschen"},   {"n\xE4" "chste", "naechste"},      {"K\xF6nig", "Koenig"},
        {"ST\xC4RKE", "STAERKE"},       {"\xC4pfel \xD6l \xDC" "bung", "Aepfel Oel Uebung"},
        {"Z\xDC", "ZUE"},               {"Spa\xDF", "Spa\xDF"},             {"a\nb", "a\nb"},
    };
    for (const Case& k : cases) EXPECT_EQ(bytesOf(screenCopy(k.text)), k.shown) << k.shown;
    EXPECT_EQ(bytesOf(oneLine("Sie haben gewonnen!\nHerzlichen")), "Sie haben gewonnen! Herzlichen");
    for (int32_t i = 0; i < int32_t(TextId::Count); i++) {
        const Sentence shown = screenCopy(text(TextId(i)));
        for (int32_t at = 0; at < shown.size; at++) {
            // Stricter than the check of the table itself: after screenCopy no umlaut may be left,
            // while the sharp s stays as it is.
            const auto c = static_cast<unsigned char>(shown.bytes[at]);
            EXPECT_TRUE((c >= 32 && c <= 126) || c == 0xDF || c == '\n') << i << ": the font has no glyph " << int(c);
        }
    }
}

TEST(Texts, ALaidCardIsLoggedAndSpokenFromOneEntry) {
    const struct { PlayerId who; Card laid; } cases[] = {{Human, {As, Herz}}, {Computer, {Dame, Herz}}};
    for (const auto& k : cases) {
        // Both hands have a second card, so laying the first does not win the game and the lay
        // stays the last thing logged and said.
        const std::string folder =
            loggedAndReadGame("text-laid", {Nine, Herz}, {{As, Herz}, {Ten, Karo}}, {{Dame, Herz}, {Seven, Pik}});
        if (k.who == Computer) game.currentPlayer = Computer;
        layFromHand(k.who, 1);
        const std::string entry =
            bytesOf(fill<TextId::LaysCard>(text(k.who == Human ? TextId::ThePlayer : TextId::TheComputer),
                                           cardName(k.laid)));
        // No frame runs between the lay and these checks, so layFromHand itself must write the
        // line and speak it.
        EXPECT_EQ(lastLogLine(folder + "/Protokolle/Protokoll_1.txt"), entry);
        EXPECT_EQ(lastSaid(1), std::vector<std::string>{entry});
    }
}

TEST(Texts, TheWishQuestionIsShownAndSpokenFromOneEntry) {
    loggedAndReadGame("text-wish", {Nine, Herz}, {{Bube, Karo}, {Ten, Karo}}, {{Dame, Herz}, {Seven, Pik}});
    clickAt(120, 220);                          // the Bube: the dialog asks for the wish
    ASSERT_EQ(game.wishDialogOpen, 1);
    runFrames(1);                               // the frame that draws it
    // The voice adds the suit on offer to the question, and the dialog opens on Herz.
    Sentence spoken = fill<TextId::WishQuestion>();
    addSentence(spoken, text(TextId::SuitHerz));
    EXPECT_EQ(lastSaid(1), std::vector<std::string>{bytesOf(spoken)});
    const Image shown = headless::shownPage();
    // Only the panel and the question are drawn, so the comparison keeps to the question's strip;
    // the panel is needed because the pixels between the letters are compared too.
    const Image reference = referencePage([] {
        drawImage(panelWideImage, 170, 260, DrawMode::Transparent);
        drawShownText(180, 300, text(TextId::WishQuestion), 255);
    });
    EXPECT_TRUE(sameRegion(shown, reference, 180, 300, 560, 318)) << "the question on the dialog";
}

TEST(Texts, TheResultIsShownAndSpokenFromOneEntry) {
    struct Case { int32_t eighth; TextId outcome; };
    const Case cases[] = {{0, TextId::ResultInHighscore}, {500, TextId::ResultNotInHighscore}};
    for (const Case& k : cases) {
        loggedAndReadGame("text-result", {Nine, Herz}, {{As, Herz}}, {{Dame, Herz}, {Seven, Pik}});
        // Set after the game is set up, as that loads the scores. A last place of 0 points lets
        // the win into the list, one of 500 keeps it out.
        highscores[8].points = k.eighth;
        headless::setLocalTime(2024, 5, 1, 12, 0, 0);
        startGameClock();
        headless::passTime(30);
        clickAt(120, 220);                      // the last card: won
        runFrames(2);
        ASSERT_EQ(loop.screenState, ScreenState::Result);
        // The points are taken from the entry the game made, so the test does not depend on how
        // they are worked out.
        const Sentence points = k.outcome == TextId::ResultInHighscore
                                    ? fill<TextId::ResultInHighscore>(newEntry.points)
                                    : fill<TextId::ResultNotInHighscore>(newEntry.points);
        // The voice gets the line breaks as blanks, while the page below is drawn from the same
        // texts with their breaks kept.
        Sentence spoken = oneLine(text(TextId::ResultWon));
        addSentence(spoken, oneLine(points));
        EXPECT_EQ(lastSaid(1), std::vector<std::string>{bytesOf(spoken)});
        headless::setMouse(10, 590, 0);
        runFrames(1);
        const Image shown = headless::shownPage();
        const Image reference = referencePage([&] {
            drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
            drawShownText(210, 260, text(TextId::ResultWon), 255);
            drawShownText(210, 300, points, 255);
        });
        EXPECT_TRUE(sameRegion(shown, reference, 210, 260, 590, 337)) << "the result's four lines";
    }
}
