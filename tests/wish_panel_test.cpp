// wish_panel_test.cpp -- the new view's wish panel: a suit chosen by a click or by the keys ends in the
// state the classic panel's arrows and JA leave, and the Bube just laid stays in sight
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/rules.h"
#include "game/table.h"
#include "views/neu/wish_panel.h"
#include "gfx/view_assets.h"
#include "store/gamelog.h"
#include "platform/keys.h"
#include "store/sound.h"
#include "ui/focus.h"
#include "view_check.h"

namespace {

// What a wish leaves behind: the turn state, the cards, the log's last line and the sounds of the choice.
struct AfterWish {
    std::vector<int32_t> state;
    std::string lastLogLine;
    int lastSound = -1;
    int32_t focusedSuitLabel = 0;               // the suit the focus named on the last step, 0 for none

    bool operator==(const AfterWish& o) const { return state == o.state && lastLogLine == o.lastLogLine && lastSound == o.lastSound; }
};

std::vector<int32_t> turnState() {
    std::vector<int32_t> s = {game.gameInProgress, game.currentPlayer, game.drawTwoPending, game.skipPending,
                              game.humanWish,      game.computerWish,  game.wishDialogOpen, game.wishedSuit,
                              game.drawBlocked,    game.computerStep,  hands.count[Human],  hands.count[Computer]};
    for (int i = 1; i <= DeckSize; i++) s.push_back(stack[i].value * 8 + stack[i].suit);
    return s;
}

// A logged game in the view, the human to lay the Karo Bube from a hand of two; laid, the panel open.
std::string bubeLaid(int32_t view, bool pictures = false) {
    startScreens("wish-panel", 1);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "1,0,0,0,5,1,0\r\n");
    if (pictures) linkPictures(true);           // the four-colour deck is read from the folder
    loadSettingsAndScores();
    extras.view = view;
    writeLogLine("Protokoll Start", NewLogFile);
    tableWith(card(Nine, Herz), {card(Bube, Karo), card(Ten, Pik)}, {card(Eight, Kreuz), card(Seven, Pik)}, Human);
    if (view == ViewNeu) clickCard(card(Bube, Karo));   // shown last, after the Pik 10
    else clickAt(handX(Human, 1) + 35, handY(1) + 12);
    runFrames(1);
    return folder;
}

AfterWish taken(const std::string& folder) {
    AfterWish a;
    a.state = turnState();
    a.lastLogLine = lastLogLine(folder + "/Protokolle/Protokoll_1.txt");
    const std::vector<int> sounds = headless::soundsPlayed();
    a.lastSound = sounds.empty() ? -1 : sounds.back();
    return a;
}

// The classic panel: the left arrow until the suit shows, then JA.
AfterWish classicChooses(int32_t suit) {
    const std::string folder = bubeLaid(ViewKlassisch);
    EXPECT_EQ(game.wishDialogOpen, 1);
    for (int32_t s = Herz; s != suit; s = s % 4 + 1) clickAt(256, 350);
    clickAt(500, 377);
    return taken(folder);
}

}  // namespace

// For every suit, a click on its button, Right or Left to it and Return, and Space on it end in the state,
// the log line and the sound of the classic panel's arrows and JA, in the frame of the choice.
TEST(WishPanel, EachWayOfChoosingEndsAsTheClassicPanel) {
    for (int32_t suit = Herz; suit <= Kreuz; suit++) {
        const AfterWish classic = classicChooses(suit);
        ASSERT_EQ(game.wishDialogOpen, 0) << suit;
        ASSERT_EQ(game.wishedSuit, suit);
        EXPECT_EQ(classic.lastLogLine, "Der Spieler w\xFCnscht sich die Farbe " + suitName(suit) + ".");
        EXPECT_EQ(classic.lastSound, int(SoundId::Click));

        struct Way { const char* how; std::function<void()> choose; };
        const Way ways[] = {
            {"a click on the suit", [suit] { clickAt(suitButtonX(suit) + 19, SuitButtonY + 19); }},
            {"Right to it and Return",
             [suit] {
                 for (int32_t s = Herz; s != suit; s = s % 4 + 1) {
                     press(RightKey);
                     EXPECT_EQ(game.wishedSuit, s % 4 + 1);
                     EXPECT_EQ(focus.id, wishSuitId(s % 4 + 1)) << "the focus goes along";
                 }
                 press(ReturnKey);
             }},
            {"Left to it and Return",
             [suit] {
                 for (int32_t s = Herz; s != suit; s = (s + 2) % 4 + 1) press(LeftKey);
                 EXPECT_EQ(game.wishedSuit, suit);
                 press(ReturnKey);
             }},
            {"Tab to it and Space",
             [suit] {
                 press(TabKey);                 // shows the focus where the panel starts: Herz
                 for (int i = 0; i < 8 && focus.id != wishSuitId(suit); i++) press(TabKey);
                 ASSERT_EQ(focus.id, wishSuitId(suit));
                 press(SpaceKey);
             }},
        };
        for (const Way& w : ways) {
            const std::string folder = bubeLaid(ViewNeu);
            ASSERT_EQ(game.wishDialogOpen, 1) << w.how;
            EXPECT_EQ(focus.id, wishSuitId(Herz)) << "the panel starts on Herz, the suit the dialog shows first";
            w.choose();
            const AfterWish neu = taken(folder);
            EXPECT_TRUE(neu == classic) << suitName(suit) << ", " << w.how << ": " << neu.lastLogLine;
        }
    }
}

// While the panel is open the Bube just laid shows whole on the pile, and the suits are offered by their
// names; the four-colour Karo is edged to stand out from the cream.
TEST(WishPanel, TheBubeLaidStaysInSightAndTheSuitsAreNamed) {
    for (const int32_t four : {0, 1}) {
        bubeLaid(ViewNeu, true);
        extras.fourColourDeck = four;
        if (four) readFourColourDeck();
        ASSERT_EQ(&deckSuitImages() == &fourColourSuitImages, four == 1);
        runFrames(40);                          // the laid card has landed
        const Image& page = headless::shownPage();
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"))   // docs/wish_panel.png and _4 for the README
            headless::savePage(std::string(out) + (four ? "/wish_panel_4.bmp" : "/wish_panel.bmp"));
        EXPECT_EQ(pictureOff(page, faceImage(card(Bube, Karo)), PilePlace), 0) << "the Bube on the pile, deck " << four;
        std::vector<std::string> names;
        for (int32_t i = 1; i <= focus.count; i++)
            for (int32_t suit = Herz; suit <= Kreuz; suit++)
                if (focus.boxes[i].id == wishSuitId(suit)) names.emplace_back(focus.boxes[i].label);
        EXPECT_EQ(names, (std::vector<std::string>{"Herz", "Karo", "Pik", "Kreuz"}));
        for (int32_t suit = Herz; suit <= Kreuz; suit++)
            EXPECT_EQ(pictureOff(page, deckSuitImages()[suit], {suitButtonX(suit) + 4, SuitButtonY + 3}), 0) << suit;
        if (four == 0) continue;
        long edged = 0;                         // the edge's brown where the sign's own pixels end
        const Image& edge = karoEdgeImage;
        ASSERT_EQ(edge.width, deckSuitImages()[Karo].width);
        for (int y = 0; y < SuitButtonSize; y++)
            for (int x = 0; x < SuitButtonSize; x++)
                edged += (page.pixels[size_t(SuitButtonY + y) * PageWidth + suitButtonX(Karo) + x] & ColourMask) ==
                         (edge.pixels[size_t(edge.width / 2) * edge.width + edge.width / 2] & ColourMask);
        EXPECT_GT(edged, 20) << "the four-colour Karo edged in brown";
    }
}
