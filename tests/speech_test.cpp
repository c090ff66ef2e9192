// speech_test.cpp -- reading aloud: which texts the game hands to the speech server, and switching it
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/moves.h"
#include "game/rules/rules.h"
#include "game/spoken.h"
#include "gfx/assets.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "screens/result.h"
#include "shell/gamescreen.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/readaloud.h"

namespace {

namespace fs = std::filesystem;

constexpr int F4 = 256 + 0x3d;

// The texts handed over since the record held `before` of them.
std::vector<std::string> saidSince(int32_t before) { return lastSaid(speech.saidCount - before); }

// The game on the repository's pictures with its files in a fresh folder, reading aloud or not.
std::string readingGame(const std::string& name, int32_t readAloud, const std::string& settingsLine = "0,0,0,0,5,0,0\r\n") {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    // Both files must lie in the folder before loadSettingsAndScores below reads them. A test that
    // rewrites one later has to load again, as the F4 test does with its own extras.dat.
    prepareGameFolder(folder, settingsLine);
    // The third item switches reading aloud on, the fourth picks the view. The click positions in
    // these tests, such as 120, 220 for the first card of the hand, belong to the classic layout.
    if (readAloud != 0) std::ofstream(folder + "/data/extras.dat", std::ios::binary) << "0,0,1,1\r\n";   // classic view
    loadSettingsAndScores();
    return folder;
}

// The table as set up, the human to move, nothing said yet.
void humanToMove(Card open, const std::vector<Card>& human, const std::vector<Card>& computer) {
    // The order matters: initTurnState works on the table just set, and the player is named after
    // it so that the human is to move whatever it chose. The clock time is fixed before
    // startGameClock, so the 30 seconds passed below are the whole length of the game.
    setTable(open, human, computer);
    loop.screenState = ScreenState::Game;
    initTurnState();
    game.currentPlayer = Human;
    headless::setLocalTime(2024, 5, 1, 12, 0, 0);
    startGameClock();
    headless::passTime(30);                     // a game won now took a minute
    // The pointer is parked in a corner and one frame is run before the caller notes
    // speech.saidCount, so what this setup causes stays out of the texts compared.
    headless::setMouse(10, 590, 0);
    runFrames(1);
}

}  // namespace

TEST(Speech, TextsGoOverAsUtf8) {
    struct Case { std::string latin1, utf8; const char* why; };
    // Some literals are split because a hex escape takes every hex digit that follows: "\xFCb"
    // would read the b as part of the number. A Latin-1 byte from 0xA0 up becomes two bytes: 0xFC
    // gives 0xC0 + (0xFC >> 6) = 0xC3 and 0x80 + (0xFC & 0x3F) = 0xBC. A control byte gives one
    // blank each, so "\r\n" turns into two.
    const Case cases[] = {
        {"Herz 7", "Herz 7", "plain ASCII stays"},
        {"\xFC" "bersprungen", "\xC3\xBC" "bersprungen", "ü, the log's 0xFC"},
        {"K\xF6nig", "K\xC3\xB6nig", "ö"},
        {"Stra\xDF" "e \xC4\xD6\xDC", "Stra\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\x9C", "ß and the capitals"},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF", "both ends of the upper half"},
        {"a\r\nb\tc\x7F", "a  b c ", "control bytes become blanks: a line end would end the message"},
        {"", "", "nothing"},
    };
    for (const Case& k : cases) EXPECT_EQ(utf8FromLatin1(k.latin1), k.utf8) << k.why;
}

TEST(Speech, TheRecordKeepsTheNewestTextsInTheirOrder) {
    resetAll();
    // Forty texts overfill the ring. Satz 9 to Satz 40 remain, which is 32 texts, and the first
    // eight are overwritten. Just the last one is a Label, so its kind shows which slot was
    // written last.
    for (int i = 1; i <= 40; i++) say("Satz " + std::to_string(i), i == 40 ? Speak::Label : Speak::Sentence);
    EXPECT_EQ(speech.saidCount, 40);
    // Asking for more texts than are kept gives those that are there, oldest first.
    const std::vector<std::string> kept = lastSaid(100);
    ASSERT_EQ(kept.size(), size_t(SaidTextsKept));
    EXPECT_EQ(kept.front(), "Satz 9");
    EXPECT_EQ(kept.back(), "Satz 40");
    EXPECT_EQ(lastSaid(2), (std::vector<std::string>{"Satz 39", "Satz 40"}));
    // Slots count from 1: text n lies in slot (n - 1) % SaidTextsKept + 1. With 32 kept, text 40
    // lands in 39 % 32 + 1 = 8, which is 40 - 32.
    EXPECT_EQ(speech.said[40 - SaidTextsKept].how, Speak::Label) << "the newest slot after one turn of the ring";
    EXPECT_FALSE(speech.connected) << "no server headless: nothing but the record";
    resetSpeech();
    EXPECT_TRUE(lastSaid(5).empty());
}

TEST(ReadAloud, F4SwitchesItOnEveryScreenAndStoresOnlyItAtOnce) {
    struct Case { ScreenState screen; int32_t pending; const char* why; };
    const Case cases[] = {
        {ScreenState::MainMenu, 0, "main menu"}, {ScreenState::Options, 0, "options"}, {ScreenState::Info, 0, "info"},
        {ScreenState::Highscore, 1, "name entry"}, {ScreenState::Game, 0, "the table"},
    };
    for (const Case& k : cases) {
        const std::string folder = readingGame("read-f4", 0);
        // A file with level 1 and no third item replaces the one readingGame left, and is loaded
        // again so that memory and file agree before the switch is pressed.
        std::ofstream(folder + "/data/extras.dat", std::ios::binary) << "1,0\r\n";
        loadSettingsAndScores();
        loop.screenState = k.screen;
        // With a name entry pending the highscore screen takes typed keys, so this case also
        // proves that F4 does not end up in the name.
        nameEntryPending = k.pending;
        runFrames(2);
        const ScreenState shown = loop.screenState;
        // Memory and file now differ in the level. Storing the switch must keep the 1 from the
        // file; writing out all of extras would save the unsaved level as well.
        extras.computerLevel = LevelMeister;    // changed on the options page, not saved
        const int32_t before = speech.saidCount;
        headless::pressKey(F4);
        runFrames(1);
        EXPECT_EQ(extras.readAloud, 1) << k.why;
        EXPECT_EQ(saidSince(before), std::vector<std::string>{"Vorlesen an"}) << k.why;
        EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "1,0,1\r\n") << k.why << ": the switch, not MEISTER";
        EXPECT_EQ(loop.screenState, shown) << k.why;
        EXPECT_EQ(newEntry.name, "") << k.why << ": nothing typed";
        headless::pressKey(F4);
        runFrames(1);
        EXPECT_EQ(extras.readAloud, 0) << k.why;
        EXPECT_EQ(speech.cancelCount, 1) << k.why << ": switched off, the voice stops at once";
        // Off is stored by leaving the third item out, so the file is byte for byte what it was
        // before the first press.
        EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "1,0\r\n") << k.why;
        sayLine("Der Computer zieht eine Karte.");
        sayLabel("Karo");
        // The one text counted is "Vorlesen an". Switching off announces nothing, and both calls
        // above leave the record untouched.
        EXPECT_EQ(speech.saidCount, before + 1) << k.why << ": nothing more is said";
    }
}

TEST(ReadAloud, TheSecondOptionsPageHasItsSwitch) {
    const std::string folder = readingGame("read-options", 0);
    clickAt(555, 120);                          // OPTIONEN, SEITE 2
    clickAt(325, 550);
    // The pointer rests at the same spot for both pictures, so a difference between them comes
    // from the switch and not from where the mouse is.
    headless::setMouse(10, 590, 0);
    runFrames(1);
    const Image off = headless::shownPage();
    // The button's last pixel is clicked to check that its edges count as inside: it spans 450 to
    // 549 across and 335 to 368 down, the same box compared below.
    clickAt(549, 368);                          // VORLESEN, the bottom-right corner of its button
    EXPECT_EQ(extras.readAloud, 1);
    EXPECT_EQ(lastSaid(5), std::vector<std::string>{"Vorlesen an"});
    headless::setMouse(10, 590, 0);
    runFrames(1);
    const Image on = headless::shownPage();
    // The expected page is built from the panel and the JA picture alone, so just the button's box
    // is compared with it.
    const Image expected = referencePage([] {
        drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
        drawImage(buttonImages[ButtonJa], 450, 335, DrawMode::Transparent);
    });
    EXPECT_TRUE(sameRegion(on, expected, 450, 335, 549, 368)) << "JA beside VORLESEN:";
    EXPECT_FALSE(sameRegion(on, off, 450, 335, 549, 368));
    EXPECT_TRUE(sameRegion(on, off, 170, 175, 639, 330)) << "the rows above stay";
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), ClassicExtrasLine) << "the page's switch waits for SPEICHERN";
    clickAt(440, 550);                          // SPEICHERN
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "0,0,1,1\r\n");
    loadSettingsAndScores();
    EXPECT_EQ(extras.readAloud, 1) << "and reads back";
    clickAt(555, 120);
    clickAt(325, 550);
    // This click changes the switch in memory and stops the voice at once, but the file still
    // holds 1. Leaving by ZURUECK instead of SPEICHERN therefore has to bring the 1 back.
    clickAt(500, 350);                          // switched off again, then ZURUECK: the stored JA is back
    EXPECT_EQ(extras.readAloud, 0);
    EXPECT_EQ(speech.cancelCount, 1);
    clickAt(560, 550);
    EXPECT_EQ(extras.readAloud, 1);
}

TEST(ReadAloud, TheThirdItemOfExtrasDat) {
    struct Case { const char* bytes; int32_t readAloud; const char* written; const char* why; };
    const Case cases[] = {
        {"2,1,1\r\n", 1, "2,1,1\r\n", "on"},
        {"2,1\r\n", 0, "2,1\r\n", "a file of the first two options: off, and written as it was"},
        {"0,0,0\r\n", 0, "0,0\r\n", "off is not written"},
        {"0,0,2\r\n", 0, "0,0\r\n", "a value the option does not have"},
        {"0,0,1,5\r\n", 1, "0,0,1\r\n", "items of later options are left for them"},
    };
    for (const Case& k : cases) {
        // Without the reset a switch turned on by one case could carry over into the next, whose
        // file may not name it.
        resetAll();
        // Reading and writing are checked as a pair. The first two items are written in each case,
        // while a third that is off or out of range is dropped: "0,0,2" comes back as "0,0".
        readExtras(k.bytes);
        EXPECT_EQ(extras.readAloud, k.readAloud) << k.why;
        EXPECT_EQ(extrasFileText(), k.written) << k.why;
    }
}

// Each move says the sentence the log writes for it, the log itself written only when games are logged.
TEST(ReadAloud, MovesAreSaidWithTheSentencesOfTheLog) {
    // An empty `how` leaves the kinds of the texts unchecked; the Bube case fills it because it
    // mixes sentences with labels.
    struct Case {
        const char* why;
        Card open;
        std::vector<Card> human, computer;
        std::function<void()> play;
        std::vector<std::string> said;
        std::vector<Speak> how;
    };
    const auto layFirst = [] { clickAt(120, 220); };
    const auto computerTurn = [] { runFrames(150); };
    // In card(value, suit) value 1 is a 7, 2 an 8, 3 a 9, 5 a Bube, 7 a König and 8 an As; suits 1
    // to 4 are Herz, Karo, Pik and Kreuz. The winning Bube leaves the computer Pik 8 and Kreuz 7,
    // 8 + 7 = 15 points, with the 30 seconds played counted as one minute.
    const Case cases[] = {
        {"a card laid, the computer draws", card(3, 1), {card(8, 1), card(4, 2)}, {card(2, 3), card(1, 4)},
         [&] { layFirst(); computerTurn(); },
         {"Der Spieler legt die Karte Herz As.", "Der Computer zieht eine Karte."}, {}},
        {"a 7 and an 8", card(3, 1), {card(1, 1), card(4, 2)}, {card(2, 1), card(1, 4)},
         [&] { layFirst(); computerTurn(); },
         {"Der Spieler legt die Karte Herz 7.", "Der Computer muss aufgrund einer 7 zwei Karten ziehen.",
          "Der Computer legt die Karte Herz 8.", "Der Spieler wird aufgrund einer 8 \xFC" "bersprungen."}, {}},
        {"ZIEHEN", card(3, 1), {card(4, 2)}, {card(2, 3), card(1, 4)}, [] { clickAt(380, 460); },
         {"Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte."}, {}},
        {"a Bube and its wish", card(3, 1), {card(5, 2), card(4, 2)}, {card(2, 3), card(1, 4)},
         [&] {
             // The dialog opens on Herz, which the question already names, so each arrow click
             // adds just the new suit as a label. JA then says the finished wish as a sentence.
             layFirst();
             clickAt(256, 350);                 // the left arrow: Karo
             clickAt(256, 350);                 // Pik
             clickAt(500, 377);                 // JA
         },
         {"Der Spieler legt die Karte Karo Bube.", "Welche Farbe w\xFCnschen Sie sich? Herz", "Karo", "Pik",
          "Der Spieler w\xFCnscht sich die Farbe Pik."},
         {Speak::Sentence, Speak::Sentence, Speak::Label, Speak::Label, Speak::Sentence}},
        {"a Bube laid last wins: no question", card(3, 1), {card(5, 2)}, {card(2, 3), card(1, 4)}, layFirst,
         {"Der Spieler legt die Karte Karo Bube.",
          "Sie haben gewonnen! Herzlichen Gl\xFC" "ckwunsch! Sie haben es mit 15 Punkten bis in den Highscore geschafft!"},
         {}},
        {"the computer's Bube and wish", card(3, 1), {card(4, 2)}, {card(5, 4), card(1, 3), card(2, 3)},
         [&] { clickAt(380, 460); computerTurn(); },
         {"Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.",
          "Der Computer legt die Karte Kreuz Bube.", "Der Computer w\xFCnscht sich die Farbe Pik."}, {}},
    };
    for (int logged = 0; logged <= 1; logged++) {
        for (const Case& k : cases) {
            // The sixth item of the settings line turns logging on. Each case runs with it off and
            // on, and the spoken texts must be the same both times.
            const std::string folder = readingGame("read-moves", 1, logged ? "0,0,0,0,5,1,0\r\n" : "0,0,0,0,5,0,0\r\n");
            humanToMove(k.open, k.human, k.computer);
            // The table is set by hand without a deal, so the log file has to be started here
            // before the first move writes to it.
            if (logged) writeLogLine("Protokoll Start", NewLogFile);
            const int32_t before = speech.saidCount;
            k.play();
            EXPECT_EQ(saidSince(before), k.said) << k.why;
            // Text number before + i + 1 is looked up in its ring slot, so the index wraps once
            // more than SaidTextsKept texts have been said.
            for (size_t i = 0; i < k.how.size(); i++)
                EXPECT_EQ(speech.said[(before + int32_t(i)) % SaidTextsKept + 1].how, k.how[i]) << k.why << " " << i;
            // The log takes the sentences that begin with "Der ". The wish question, the suit
            // labels and the result text are spoken but must not appear among its moves.
            std::string moves;
            for (const std::string& s : k.said)
                if (s.rfind("Der ", 0) == 0) moves += s + "\r\n";
            const std::string log = fileBytes(folder + "/Protokolle/Protokoll_1.txt");
            // A won game adds a closing part that starts with "Nach ". The cut keeps the two bytes
            // of the line end before it, since `moves` ends each sentence with "\r\n"; without
            // that part the whole log is compared.
            const size_t end = log.find("\r\nNach ");  // a game won ends its log
            EXPECT_EQ(log.substr(0, end == std::string::npos ? end : end + 2), logged ? "Protokoll Start\r\n" + moves : "")
                << k.why << ": the log holds the moves' sentences, and only when games are logged";
        }
    }
}

TEST(ReadAloud, NothingIsSaidWhileItIsOff) {
    readingGame("read-off", 0);
    humanToMove(card(3, 1), {card(5, 1), card(4, 2)}, {card(2, 3), card(1, 4)});
    clickAt(120, 220);                          // a Bube, the wish dialog, its arrows and JA
    clickAt(256, 350);
    clickAt(256, 350);
    clickAt(500, 377);
    // Two clicks moved the wish from Herz to Pik, so the computer can lay its Pik 8. That skips
    // the human and gives the computer another turn, hence twice the frames other tests allow.
    runFrames(300);                             // the computer's Pik 8, and its second turn
    headless::pressKey(HKey);
    headless::pressKey(OKey);
    runFrames(2);
    // This and the suit check prove that the turns really happened; otherwise the silence tested
    // at the end would mean nothing.
    EXPECT_EQ(game.currentPlayer, Human) << "the moves were made";
    EXPECT_EQ(stack[1].suit, Pik) << "the computer laid on the wish";
    // With no game in progress the next frame deals anew. Emptying the computer's hand after that
    // ends the new game, so the texts of a deal and of a result have their chance to be said too.
    game.gameInProgress = 0;                    // a new deal, then the end of a game
    runFrames(1);
    hands.count[Computer] = 0;
    runFrames(2);
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(speech.saidCount, 0);
}

TEST(ReadAloud, TheDealTellsTheOpenCardTheWishAndWhoBegins) {
    struct Case { Card open; int32_t computerBegins; std::vector<std::string> said; };
    const Case cases[] = {
        {card(3, 1), 0, {"Neues Spiel. Offene Karte: Herz 9."}},
        {card(7, 2), 1, {"Neues Spiel. Offene Karte: Karo K\xF6nig. Der Computer beginnt."}},
        {card(5, 3), 1, {"Neues Spiel. Offene Karte: Pik Bube. Gew\xFCnschte Farbe: Herz. Der Computer beginnt."}},
        {card(5, 4), 0, {"Neues Spiel. Offene Karte: Kreuz Bube.", "Welche Farbe w\xFCnschen Sie sich? Herz"}},
    };
    for (const Case& k : cases) {
        readingGame("read-deal", 1);
        setTable(k.open, {card(4, 2)}, {card(2, 3)});
        // Who begins is set before initTurnState, which prepares the turn. It matters most for an
        // open Bube: if the human begins, the question is asked; if the computer begins, Herz is
        // named as the wish.
        settings.computerBegins = k.computerBegins;
        initTurnState();
        sayDeal();
        // Up to five texts are fetched although two are the most expected, so an extra sentence
        // would fail the case.
        EXPECT_EQ(lastSaid(5), k.said) << cardName(k.open);
    }
    readingGame("read-starten", 1);
    clickAt(60, 120);                           // STARTEN: the deal is said with the table it made
    ASSERT_EQ(loop.screenState, ScreenState::Game);
    ASSERT_GE(speech.saidCount, 1);
    // This deal is random, so just the start of the first text is compared. Who begins may follow
    // in it, and further texts may come after it.
    EXPECT_EQ(speech.said[1].text.rfind("Neues Spiel. Offene Karte: " + cardName(stack[1]) + ".", 0), 0u);
}

TEST(ReadAloud, HReadsTheHandAndOTheTable) {
    struct Case {
        const char* key;
        std::vector<Card> human, computer;
        int32_t wish, dialog;
        std::string said;
    };
    const Case cases[] = {
        {HKey, {card(1, 1), card(5, 3), card(7, 2)}, {card(2, 4)}, 0, 0, "Ihre Karten: Herz 7, Pik Bube, Karo K\xF6nig."},
        {HKey, {card(8, 4)}, {card(2, 4)}, 0, 0, "Ihre Karten: Kreuz As."},
        {OKey, {card(8, 4)}, {card(2, 4)}, 0, 0, "Offene Karte: Herz 9. Der Computer hat 1 Karte."},
        {OKey, {card(8, 4)}, {card(2, 4), card(1, 4), card(4, 4)}, Pik, 0,
         "Offene Karte: Herz 9. Gew\xFCnschte Farbe: Pik. Der Computer hat 3 Karten."},
        {OKey, {card(8, 4)}, {card(2, 4), card(1, 4)}, Karo, 1,
         "Offene Karte: Herz 9. Sie w\xE4hlen die Farbe: Karo. Der Computer hat 2 Karten."},
    };
    for (const Case& k : cases) {
        readingGame("read-keys", 1);
        humanToMove(card(3, 1), k.human, k.computer);
        // A case without a wish still gets a suit here, but neither wish flag is set, so the suit
        // must not be read out. With a dialog the same suit counts as still being chosen, and the
        // wording changes from "Gewünschte Farbe" to "Sie wählen die Farbe".
        game.wishedSuit = k.wish != 0 ? k.wish : Herz;
        game.computerWish = k.wish != 0 && k.dialog == 0;
        game.humanWish = k.dialog;
        game.wishDialogOpen = k.dialog;
        const int32_t before = speech.saidCount;
        headless::pressKey(std::string_view(k.key));
        runFrames(1);
        EXPECT_EQ(saidSince(before), std::vector<std::string>{k.said}) << k.said;
        // The count stays at before + 1, the one text from the table, which shows that the second
        // press added nothing.
        loop.screenState = ScreenState::Options;   // elsewhere the keys read nothing
        headless::pressKey(std::string_view(k.key));
        runFrames(1);
        EXPECT_EQ(speech.saidCount, before + 1) << k.said;
    }
}

TEST(ReadAloud, TheResultIsSaidOnceWithItsPoints) {
    struct Case { bool won; int32_t eighth; std::string said; };
    const Case cases[] = {
        {true, 17,
         "Sie haben gewonnen! Herzlichen Gl\xFC" "ckwunsch! Sie haben es mit 18 Punkten bis in den Highscore geschafft!"},
        {true, 18,
         "Sie haben gewonnen! Herzlichen Gl\xFC" "ckwunsch! Leider hat es mit 18 Punkten nicht f\xFCr den Highscore gereicht."},
        {false, 0, "Sie haben leider verloren. Vielleicht haben Sie das n\xE4" "chste Mal mehr Gl\xFC" "ck!"},
    };
    for (const Case& k : cases) {
        readingGame("read-result", 1);
        // The eighth entry is the score to beat. The win brings 11 + 7 = 18 points for one minute:
        // 17 there lets it in, while 18 does not, as a tie is not enough.
        highscores[8].points = k.eighth;
        const std::vector<Card> left = {card(8, 2), card(1, 2)};   // 11 and 7 points in the loser's hand
        // The winner is the side with an empty hand; the cards in `left` go to the other side.
        setTable(card(3, 1), k.won ? std::vector<Card>{} : left, k.won ? left : std::vector<Card>{});
        loop.screenState = ScreenState::Game;
        // The game must count as in progress, or the next frame would deal a new one instead of
        // ending this one.
        game.gameInProgress = 1;
        headless::setLocalTime(2024, 5, 1, 12, 0, 0);
        startGameClock();
        headless::passTime(30);                 // under a minute counts as one
        const int32_t before = speech.saidCount;
        runFrames(4);                           // the end, then the result screen, which says nothing more
        ASSERT_EQ(loop.screenState, ScreenState::Result);
        EXPECT_EQ(saidSince(before), std::vector<std::string>{k.said});
    }
}

TEST(ReadAloud, TheFocusSaysTheLabelAKeyMovesItTo) {
    struct Step { const char* key; std::vector<std::string> said; };
    readingGame("read-focus", 1);
    runFrames(1);
    // The steps are one walk, each starting from where the last one left the focus, so they cannot
    // be reordered. The first Tab just shows the focus on STARTEN without moving it.
    const Step steps[] = {
        {TabKey, {"STARTEN"}},                    // shown where it starts
        {TabKey, {"HIGHSCORE"}},
        {RightKey, {"BEENDEN"}},
        {ShiftTabKey, {"HIGHSCORE"}},
    };
    for (const Step& s : steps) {
        const int32_t before = speech.saidCount;
        headless::pressKey(std::string_view(s.key));
        runFrames(1);
        EXPECT_EQ(saidSince(before), s.said) << s.key;
    }
    loop.screenState = ScreenState::Options;      // a switch pressed by a key says its new word
    runFrames(2);
    // Counting starts after two frames on the new screen, so anything said on arrival is left out.
    int32_t before = speech.saidCount;
    headless::pressKey(std::string_view(SpaceKey));
    runFrames(2);
    EXPECT_EQ(saidSince(before), std::vector<std::string>{"SOUND: JA"});
    // Just the newest text is fetched, because the deal before it depends on the cards. The focus
    // text comes last and names the first card of the hand.
    headless::pressKey(F2Key);                    // a new game: its deal is said, then the first card
    runFrames(2);
    EXPECT_EQ(lastSaid(1), std::vector<std::string>{cardName(hands.cards[Human][1])}) << "the table starts on the first card";
    before = speech.saidCount;
    headless::setMouse(400, 300, 0);              // the pointer moves the focus, silently
    runFrames(2);
    EXPECT_EQ(speech.saidCount, before);
}
