// rules.cpp -- the REGELN pages: how the game is played, what a 7, an 8 and a Bube do, how a win scores
#include "rules.h"

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "store/extras.h"
#include "store/readaloud.h"
#include "store/rule_names.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"

// What a page is made of, top to bottom. A paragraph's lines follow 20 pixels apart from its top; a card's
// small picture stands at the left with its text beside it; the row of points shows a card of each value
// with its points under it, and is said as one sentence.
enum class RulesPart : int32_t { Title, Paragraph, Card, PointsRow };

struct RulesItem {
    int32_t page;
    RulesPart part;
    int y;                                      // the top of its first line or of its picture
    TextId text;
    int32_t value = 0, suit = 0;                // a card's
};

static const RulesItem rulesItems[] = {
    {1, RulesPart::Title, 200, TextId::RulesTitlePlay},
    {1, RulesPart::Paragraph, 235, TextId::RulesDeal},
    {1, RulesPart::Paragraph, 365, TextId::RulesLay},
    {2, RulesPart::Title, 200, TextId::RulesTitleCards},
    {2, RulesPart::Card, 228, TextId::RulesSeven, Seven, Herz},
    {2, RulesPart::Card, 320, TextId::RulesEight, Eight, Pik},
    {2, RulesPart::Card, 374, TextId::RulesBube, Bube, Kreuz},
    {2, RulesPart::Paragraph, 464, TextId::RulesFirstCard},
    {3, RulesPart::Title, 200, TextId::RulesTitlePoints},
    {3, RulesPart::Paragraph, 235, TextId::RulesWin},
    {3, RulesPart::PointsRow, 302, TextId::RulesPointsSaid},
    {3, RulesPart::Paragraph, 376, TextId::RulesMinutes},
    {3, RulesPart::Paragraph, 446, TextId::RulesHighscore},
};

// The rules the pages tell of: the running game's, else those the options set for the next.
static HouseRules rulesShown() { return game.gameInProgress != 0 ? game.rules : rulesInForce(); }

int32_t rulesPageCount() { return anyHouseRule(rulesShown()) ? RulesPages + 1 : RulesPages; }

constexpr int32_t HousePage = RulesPages + 1;
constexpr int HouseFirstY = 228, HouseStep = 38;   // two lines a switch: eight fit above the buttons

constexpr int TitleX = 175, TextX = 185, CardX = 192, CardTextX = 220;
constexpr int PointsRowX = 205, PointsRowStep = 50;   // the eight small cards, left to right from the 7

static void drawPointsRow(int y) {
    for (int32_t value = Seven; value <= As; value++) {
        const int x = PointsRowX + PointsRowStep * (value - 1);
        const int32_t suit = 1 + (value - 1) % 4;
        drawImage(deckSmallImages()[value][suit], x, y, DrawMode::Transparent);
        const Sentence points = fill<TextId::Number>(cardPoints(Card{value, suit}));
        drawCentredText(x, SmallCardWidth, y + SmallCardHeight + 2, points);
    }
}

static void drawItem(const RulesItem& item) {
    switch (item.part) {
    case RulesPart::Title: return drawShownText(TitleX, item.y, text(item.text), 255);
    case RulesPart::Paragraph: return drawShownText(TextX, item.y, text(item.text), 255);
    case RulesPart::Card:
        drawImage(deckSmallImages()[item.value][item.suit], CardX, item.y, DrawMode::Transparent);
        return drawShownText(CardTextX, item.y, text(item.text), 255);
    case RulesPart::PointsRow: return drawPointsRow(item.y);
    }
}

// The fourth page: its title, then each switch in force with its example and decision.
static void drawHousePage() {
    drawShownText(TitleX, 200, text(TextId::RulesTitleHouse), 255);
    const HouseRules rules = rulesShown();
    int y = HouseFirstY;
    for (int32_t i = 1; i <= RuleSwitchCount; i++) {
        if (rules.*ruleSwitches[i].field == 0) continue;
        drawShownText(TextX, y, text(ruleSwitches[i].explained), 255);
        y += HouseStep;
    }
}

static void sayHousePage() {
    sayLine(titleWords(text(TextId::RulesTitleHouse)));
    const HouseRules rules = rulesShown();
    for (int32_t i = 1; i <= RuleSwitchCount; i++)
        if (rules.*ruleSwitches[i].field != 0) sayLine(oneLine(text(ruleSwitches[i].explained)));
}

void sayRulesPage(int32_t page) {
    if (page == HousePage) return sayHousePage();
    for (const RulesItem& item : rulesItems) {
        if (item.page != page) continue;
        switch (item.part) {
        case RulesPart::Title: sayLine(titleWords(text(item.text))); break;
        case RulesPart::Card: sayLine(fill<TextId::RulesCardSaid>(valueName(item.value), oneLine(text(item.text)))); break;
        default: sayLine(oneLine(text(item.text)));
        }
    }
}

static int32_t pageByKey(int32_t page, const std::string& key) {
    const int32_t last = rulesPageCount();
    if (key == PageDownKey) return page < last ? page + 1 : 0;
    if (key == PageUpKey) return page > 1 ? page - 1 : 0;
    if (key == HomeKey) return page != 1 ? 1 : 0;
    if (key == EndKey) return page != last ? last : 0;
    return 0;
}

static const ButtonWord pageWords[] = {ButtonSeite1, ButtonSeite2, ButtonSeite3, ButtonRegeln};

// The buttons of the other pages, in the order of the pages, at x 275 and 395 as the options' SEITE, then
// ZURUECK at 515; with the house rules' page (REGELN) one more, the row from 185. The focus starts on the
// first of them.
void runRulesScreen(int32_t& code, int32_t page, const std::string& key) {
    drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
    for (const RulesItem& item : rulesItems)
        if (item.page == page) drawItem(item);
    if (page == HousePage) drawHousePage();
    const int32_t pages = rulesPageCount();
    const int first = pages > RulesPages ? 185 : 275;
    int x = first;
    for (int32_t other = 1; other <= pages; other++) {
        if (other == page) continue;
        if (runButton(buttonImages[pageWords[other - 1]], x, 535, x, 535, x + 100, 568, {}, x == first)) {
            code = RulesFirstPage + other - 1;
            playIfSoundOn(SoundId::Click);
        }
        x += pages > RulesPages ? 110 : 120;
    }
    if (runButton(buttonImages[ButtonZurueck], 515, 535, 515, 535, 615, 568)) {
        code = RulesBack;
        playIfSoundOn(SoundId::Click);
    }
    if (const int32_t turned = pageByKey(page, key); turned != 0) {
        code = RulesFirstPage + turned - 1;
        playIfSoundOn(SoundId::Click);
    }
}
