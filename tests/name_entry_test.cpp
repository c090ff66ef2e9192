// name_entry_test.cpp -- names with the letters of Latin-1: typed as the backends deliver them, stored in
// score.dat byte for byte, and the new score standing in its place while it is typed
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx/text.h"
#include "platform/keys.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "text/texts.h"

namespace {

void fillTable(const std::array<int32_t, 8>& points) {
    for (int i = 1; i <= 8; i++) highscores[i] = {"P" + std::to_string(i), points[size_t(i - 1)]};
}

// The highscore screen with the name entry open for 41 points, in the new view.
void openNewViewNameEntry(const std::string& folderName) {
    startScreens(folderName, 0);
    std::filesystem::create_directories(gameFolder() + "/data");
    chooseNewView();
    fillTable({50, 45, 41, 41, 30, 20, 10, 5});
    newEntry = {"", 41};
    nameEntryPending = 1;
    loop.screenState = ScreenState::Highscore;
    runFrames(1);
}

// What typed text gives, key by key, read back as the Latin-1 characters the keys stand for.
std::string typedAsLatin1(const char* utf8) {
    resetAll();
    setTextInput(true);
    headless::typeText(utf8);
    std::string latin1;
    for (std::string key = readKey(); !key.empty(); key = readKey())
        if (typedLatin1(key) >= 0) latin1 += char(typedLatin1(key));
    return latin1;
}

int placeRow(int place) { return 260 + 30 * (place - 1); }

}  // namespace

// The backends hand typed text over as UTF-8: each character becomes the Latin-1 one, whether it travels
// in code page 437 (ä, ß, é) or, for the letters that code page lacks, in a key of its own; what Latin-1
// lacks, and control characters, are dropped.
TEST(TypedText, Utf8BecomesLatin1) {
    struct Case { const char* typed; std::string latin1; };
    const Case cases[] = {
        {"J\xC3\xB6rg Wei\xC3\x9F", "J\xF6rg Wei\xDF"},
        {"Anna M\xC3\xBCller", "Anna M\xFCller"},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC", "\xC4\xD6\xDC\xE4\xF6\xFC"},
        {"\xC3\x98yvind \xC3\x83o \xC3\x88ve \xC3\xBD", "\xD8yvind \xC3o \xC8ve \xFD"},   // not in code page 437
        {"\xE2\x82\xAC" "x\t\xF0\x9F\x98\x80" "y", "xy"},                           // € and 😀 are not Latin-1
        {"\xC3", ""},                                                               // a broken sequence
    };
    for (const Case& k : cases) EXPECT_EQ(typedAsLatin1(k.typed), k.latin1) << k.typed;
    setTextInput(true);
    headless::typeText("\xC3\x98");
    EXPECT_EQ(readKey(), std::string({LetterPrefix, '\xD8'})) << "Ø travels as a letter key of its own";
    EXPECT_EQ(latin1OfCodePoint(0x20AC), -1);
    EXPECT_EQ(latin1OfCodePoint(0x7F), -1);
    EXPECT_EQ(latin1OfCodePoint(0xFF), 0xFF);
}

TEST(EditName, TheNewViewTakesLatin1LettersTheClassicViewDoesNot) {
    struct Case { std::string key; bool newView; std::string after; const char* why; };
    const Case cases[] = {
        {"\x94", true, "Jo\xF6", "ö in code page 437"},
        {"\x9A", true, "Jo\xDC", "Ü in code page 437"},
        {std::string({LetterPrefix, '\xD8'}), true, "Jo\xD8", "Ø in a key of its own"},
        {"\xE1", true, "Jo\xDF", "ß as always"},
        {"\xF6", true, "Jo", "÷ is no letter"},
        {"\x9C", true, "Jo", "£ is no letter"},
        {"\xFF\x4B", true, "Jo", "a special key"},
        {"\x94", false, "Jo", "the classic view keeps refusing umlauts"},
        {std::string({LetterPrefix, '\xD8'}), false, "Jo", "and the letters beyond code page 437"},
        {"\xE1", false, "Jo\xDF", "but takes ß"},
    };
    for (const Case& k : cases) {
        resetAll();
        if (k.newView) extras.view = ViewNeu;
        chooseView();                           // as the loop does at the start of a frame
        std::string name = "Jo";
        bool confirmed = false;
        editName(name, k.key, confirmed);
        EXPECT_EQ(name, k.after) << k.why;
        EXPECT_FALSE(confirmed) << k.why;
    }
    resetAll();
    extras.view = ViewNeu;
    chooseView();
    std::string full = "abcdefghijklmno";
    bool confirmed = false;
    editName(full, "\x94", confirmed);
    EXPECT_EQ(full, "abcdefghijklmno") << "no umlaut beyond fifteen characters";
}

// Typed as a player types it, "Jörg Weiß" is stored in score.dat in Latin-1, one byte a letter, and reads back.
TEST(NameEntry, JoergWeissIsStoredInLatin1AndReadsBack) {
    openNewViewNameEntry("name-latin1");
    ASSERT_TRUE(headless::textInputOn());
    headless::typeText("J\xC3\xB6rg Wei\xC3\x9F");
    runFrames(10);
    EXPECT_EQ(newEntry.name, "J\xF6rg Wei\xDF");
    headless::pressKey(13);
    runFrames(1);
    EXPECT_EQ(nameEntryPending, 0);
    EXPECT_EQ(fileBytes(gameFolder() + "/data/score.dat"),
              "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"J\xF6rg Wei\xDF\",41\r\n\"P5\",30\r\n\"P6\",20\r\n"
              "\"P7\",10\r\n");
    resetSettings();
    loadSettingsAndScores();
    EXPECT_EQ(highscores[5].name, "J\xF6rg Wei\xDF");
    EXPECT_EQ(highscores[5].points, 41);
    runFrames(1);
    EXPECT_TRUE(lettersShownAt(headless::shownPage(), 320, placeRow(5), "J\xF6rg Wei\xDF")) << "shown with its umlaut";
}

// Every Latin-1 letter typed into the name entry takes the whole road: the typed UTF-8, the key queue, the
// loop's keys, the name, score.dat in Latin-1 one byte a letter, read back and shown in the reading font.
// The letters code page 437 lacks (Ø, Ã, Ý, Þ ...) travel as a key of their own and must come through too.
TEST(NameEntry, EveryLatin1LetterTypedIsStoredAndShown) {
    std::vector<std::string> names = {"\xD8yvind Jo\xE3o"};
    std::string letters;
    for (int c = 0xC0; c <= 0xFF; c++)
        if (latin1Letter(c)) letters += char(c);
    ASSERT_EQ(letters.size(), 62u);
    for (size_t at = 0; at < letters.size(); at += size_t(maxNameLength)) names.push_back(letters.substr(at, size_t(maxNameLength)));
    for (const std::string& name : names) {
        openNewViewNameEntry("name-every-letter");
        std::string utf8;
        for (const char c : name) {
            const unsigned char l = static_cast<unsigned char>(c);
            if (l < 0x80) utf8 += c;
            else utf8 += {char(0xC0 | l >> 6), char(0x80 | (l & 0x3F))};
        }
        headless::typeText(utf8);
        runFrames(maxNameLength + 1);
        EXPECT_EQ(newEntry.name, name) << "typed: " << utf8;
        headless::pressKey(13);
        runFrames(1);
        ASSERT_EQ(nameEntryPending, 0) << utf8;
        EXPECT_EQ(fileBytes(gameFolder() + "/data/score.dat"),
                  "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"" + name + "\",41\r\n\"P5\",30\r\n\"P6\",20\r\n"
                  "\"P7\",10\r\n") << utf8;
        resetSettings();
        loadSettingsAndScores();
        EXPECT_EQ(highscores[5].name, name) << utf8;
        runFrames(1);
        EXPECT_TRUE(lettersShownAt(headless::shownPage(), 320, placeRow(5), name)) << "shown with its letters: " << utf8;
        for (const char c : name)
            EXPECT_GT(letterOf(static_cast<unsigned char>(c)).advance, 0) << int(static_cast<unsigned char>(c)) << " has a letter";
    }
}

// While the name is typed the new score stands in the place it will take, the name as typed, the places
// below it one further down and the last one gone; an empty place shows no points.
TEST(NameEntry, TheNewScoreStandsInItsPlaceWhileTyped) {
    openNewViewNameEntry("name-in-place");
    headless::typeText("J\xC3\xB6");
    runFrames(3);                               // a key a frame
    ASSERT_EQ(newEntry.name, "J\xF6");
    const Image page = headless::shownPage();
    EXPECT_TRUE(lettersShownAt(page, 320, placeRow(5), "J\xF6")) << "the typed name in place 5";
    EXPECT_TRUE(lettersShownAt(page, 560 - lettersWidth("41") - 10, placeRow(5), "41")) << "with its points, right-aligned";
    EXPECT_TRUE(lettersShownAt(page, 320, placeRow(6), "P5")) << "place 5 one further down";
    EXPECT_TRUE(lettersShownAt(page, 560 - lettersWidth("30") - 10, placeRow(6), "30"));
    EXPECT_TRUE(lettersShownAt(page, 320, placeRow(8), "P7")) << "the last place's entry gone";
    EXPECT_TRUE(lettersShownAt(page, 320, placeRow(4), "P4")) << "the places above stay";
    EXPECT_EQ(highscores[5].name, "P5") << "the table itself waits for Enter";
    const std::string prompt(text(TextId::NamePrompt));
    EXPECT_TRUE(lettersShownAt(page, 210, 515, prompt + "J\xF6")) << "the name line in the reading font";

    fillTable({0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 3; i <= 8; i++) highscores[i].name.clear();
    nameEntryPending = 0;
    runFrames(1);
    const Image empty = headless::shownPage();
    int ink = 0;
    for (int y = placeRow(3) - 2; y < placeRow(8) + 20; y++)
        for (int x = 330; x < 570; x++) ink += empty.pixels[size_t(y) * PageWidth + x] == LetterInk;
    EXPECT_EQ(ink, 0) << "empty places show neither a name nor a 0";
    EXPECT_TRUE(lettersShownAt(empty, 560 - lettersWidth("0") - 10, placeRow(2), "0")) << "a named place keeps its 0";
}

// The classic view keeps its name line of 10 pixels a character, its cursor after the name.
TEST(NameEntry, TheClassicViewKeepsItsNameLine) {
    startScreens("name-classic", 0);
    std::filesystem::create_directories(gameFolder() + "/data");
    fillTable({50, 45, 41, 41, 30, 20, 10, 5});
    newEntry = {"Bo", 41};
    nameEntryPending = 1;
    loop.screenState = ScreenState::Highscore;
    loop.pulseStep = 0;
    runFrames(1);
    const Image page = headless::shownPage();
    const Sentence prompt = screenCopy(text(TextId::NamePrompt));
    EXPECT_TRUE(textShownAt(page, 210, 515, std::string(prompt) + "Bo"));
    EXPECT_TRUE(textShownAt(page, 320, placeRow(5), "P5")) << "the table as it is while typing";
}
