// score_marks_test.cpp -- the highscores made under house rules: their marks in score_regeln.dat beside score.dat
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "screen_check.h"
#include "screens/highscore.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n given; in text mode Windows would turn its \n into another \r\n. The
// temporary stream closes with the statement, so the file can be read straight afterwards.
void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// P1 .. P8 with these points; the places named in marked carry KNEIPE (1), FAMILIE (2) or EIGENE (3).
HighscoreTable tableOf(const std::array<int32_t, 8>& points, std::initializer_list<std::pair<int, int32_t>> marked) {
    // Places count from 1 and points from 0, hence the i - 1. The entries are made without a third
    // value, so their rules stay 0, no mark, until the second loop sets them.
    HighscoreTable t;
    for (int i = 1; i <= 8; i++) t[i] = {"P" + std::to_string(i), points[size_t(i - 1)]};
    for (auto [place, preset] : marked) t[place].rules = preset;
    return t;
}

// startScreens comes first because gameFolder() is asked for after it, and the folder is made here
// because an ofstream does not create a missing one.
std::string dataFolder(const std::string& name) {
    startScreens(name, 0);
    fs::create_directories(gameFolder() + "/data");
    return gameFolder() + "/data";
}

}  // namespace

// A line holds the place, the quoted name, the points and the preset, and unmarked entries get no
// line. A quote inside a name is doubled, so the comma in Jo "Ass", 2 does not end the field when
// it is read back.
TEST(ScoreMarks, BytesOfTheMarksFileAndScoreDatUnchanged) {
    HighscoreTable t = tableOf({50, 45, 41, 41, 30, 20, 10, 5}, {{2, 1}, {5, 3}});
    t[5].name = "Jo \"Ass\", 2";
    EXPECT_EQ(scoreMarksText(t), "2,\"P2\",45,1\r\n5,\"Jo \"\"Ass\"\", 2\",30,3\r\n");
    HighscoreTable plain = t;
    for (int i = 1; i <= 8; i++) plain[i].rules = 0;
    EXPECT_EQ(scoreText(t), scoreText(plain)) << "score.dat keeps its bytes whatever is marked";
    EXPECT_EQ(scoreMarksText(plain), "");
    const HighscoreTable back = readScoresWithMarks(scoreText(t), scoreMarksText(t));
    EXPECT_TRUE(sameTable(back, t)) << "names with quotes and commas read back with their marks";
}

// A mark goes with its entry as new entries push it down, and out with it.
TEST(ScoreMarks, FollowTheirEntriesThroughInsertsAndDropOuts) {
    HighscoreTable t = tableOf({50, 45, 41, 41, 30, 20, 10, 5}, {{3, 2}, {8, 1}});
    // 46 goes in between 50 and 45 at place 2. P3 moves from 3 to 4 with its mark, and P8 leaves
    // the table from place 8. The 60 below takes place 1 and pushes both remaining marks down once
    // more.
    insertIntoTable(t, {"Neu", 46, 3});
    EXPECT_EQ(scoreMarksText(t), "2,\"Neu\",46,3\r\n4,\"P3\",41,2\r\n") << "P8 of KNEIPE dropped out";
    insertIntoTable(t, {"Alt", 60, 0});
    EXPECT_EQ(scoreMarksText(t), "3,\"Neu\",46,3\r\n5,\"P3\",41,2\r\n");
}

// Another copy, or an older version that knows no marks, wrote score.dat and left score_regeln.dat as it was.
TEST(ScoreMarks, AScoreDatWrittenByAnotherCopyKeepsOnlyTheMarksThatStillMatch) {
    // A mark is matched by name and points, from its own place downwards, since entries made
    // elsewhere can only push it down. In the second case P3 with 41 is found at place 4 instead
    // of 3. In the last, places 9 and 0 are refused although P8 with 5 points and P1 with 50 are
    // in the table.
    struct Case { std::array<int32_t, 8> points; std::vector<std::string> names; const char* marks; const char* want; const char* why; };
    const Case cases[] = {
        {{50, 45, 41, 41, 30, 20, 10, 5}, {}, "3,\"P3\",41,2\r\n", "3,\"P3\",41,2\r\n", "the same table"},
        {{70, 50, 45, 41, 41, 30, 20, 10}, {"X", "P1", "P2", "P3", "P4", "P5", "P6", "P7"},
         "3,\"P3\",41,2\r\n8,\"P8\",5,1\r\n", "4,\"P3\",41,2\r\n", "pushed down by one, the last dropped out"},
        {{50, 45, 41, 41, 30, 20, 10, 5}, {"P3", "P2", "P1", "P4", "P5", "P6", "P7", "P8"},
         "3,\"P3\",41,2\r\n", "", "a P3 above the mark's place is another entry"},
        {{50, 45, 41, 41, 30, 20, 10, 5}, {}, "3,\"P3\",40,2\r\n9,\"P8\",5,1\r\n0,\"P1\",50,1\r\nMist", "",
         "other points, places beyond the table, garbage"},
    };
    for (const Case& c : cases) {
        const std::string data = dataFolder("score-marks-other");
        HighscoreTable disk = tableOf(c.points, {});
        // Only the cases that list names replace P1 to P8; an empty list leaves the table as
        // tableOf made it.
        for (size_t i = 0; i < c.names.size(); i++) disk[int(i) + 1].name = c.names[i];
        putFile(data + "/score.dat", scoreText(disk));
        putFile(data + "/score_regeln.dat", c.marks);
        loadSettingsAndScores();
        EXPECT_EQ(scoreMarksText(highscores), c.want) << c.why;
    }
}

// This copy stores a marked entry while another copy has stored one meanwhile: both files agree after the save.
TEST(ScoreMarks, ASaveWritesBothFilesInStepAndMakesNoMarksFileUnmarked) {
    const std::string data = dataFolder("score-marks-save");
    putFile(data + "/score.dat", scoreText(tableOf({50, 45, 41, 41, 30, 20, 10, 5}, {})));
    loadSettingsAndScores();
    insertHighscore({"Ohne", 42, 0});
    saveSettingsAndScores();
    EXPECT_FALSE(fs::exists(data + "/score_regeln.dat")) << "no mark, no file";

    // The other copy starts from the file just saved, so it has Ohne but not the Kneipe entry that
    // follows. This copy in turn has not seen Andere when it inserts Kneipe.
    HighscoreTable other = parseScores(fileBytes(data + "/score.dat"));
    insertIntoTable(other, {"Andere", 60, 0});          // the other copy, which knows no marks
    putFile(data + "/score.dat", scoreText(other));
    insertHighscore({"Kneipe", 44, PresetKneipe});
    saveSettingsAndScores();
    EXPECT_EQ(fileBytes(data + "/score.dat"), "\"Andere\",60\r\n\"P1\",50\r\n\"P2\",45\r\n\"Kneipe\",44\r\n"
                                              "\"Ohne\",42\r\n\"P3\",41\r\n\"P4\",41\r\n\"P5\",30\r\n");
    // In this copy's memory Kneipe stood third, behind P1 and P2. Andere, taken over from the
    // disk, moves it to fourth, so the mark has to be written from the merged table or its place
    // would not agree with score.dat.
    EXPECT_EQ(fileBytes(data + "/score_regeln.dat"), "4,\"Kneipe\",44,1\r\n");
    // Clears what is in memory, so that the mark checked next can come only from the files.
    resetSettings();
    loadSettingsAndScores();
    EXPECT_EQ(highscores[4].rules, PresetKneipe) << "read back";
}

// A preset is named only when all switches agree with it. KNEIPE with sayMau added is no longer
// KNEIPE and gets EIGENE, and no switch at all gives 0, which is no mark.
TEST(ScoreMarks, TheMarkNamesThePresetWhoseSwitchesWereOnElseEigene) {
    HouseRules own;
    own.bubeLastDouble = 1;
    HouseRules kneipePlus = presetRules(PresetKneipe);
    kneipePlus.sayMau = 1;
    const std::pair<HouseRules, int32_t> cases[] = {{HouseRules(), 0}, {presetRules(PresetKneipe), PresetKneipe},
        {presetRules(PresetFamilie), PresetFamilie}, {own, PresetEigene}, {kneipePlus, PresetEigene}};
    for (const auto& [rules, want] : cases) EXPECT_EQ(rulesMark(rules), want);
}

// A win under house rules carries its mark into the name entry; a standard one none.
TEST(ScoreMarks, AWinTakesTheMarkOfTheRulesItWasDealtUnder) {
    for (int32_t preset : {PresetStandard, PresetFamilie}) {
        startScreens("score-marks-win", 0);
        fs::create_directories(gameFolder() + "/data");
        startNewGame();
        // Set in the game itself after the deal, leaving the preset in the options alone: the mark
        // must come from the rules of the game that was won.
        game.rules = presetRules(preset);
        finishGame(Human);
        EXPECT_EQ(newEntry.rules, preset);
    }
}

// The new view writes the preset after the points, lighter; the classic view draws not a pixel of it.
TEST(ScoreMarks, TheNewViewShowsTheMarkTheClassicViewNothing) {
    for (int32_t view : {ViewKlassisch, ViewNeu}) {
        Image shown[2];
        // Each picture gets a fresh start and the same table, so that the mark at place 2 is the
        // only thing that can make the two differ.
        for (int marked = 0; marked < 2; marked++) {
            startScreens("score-marks-page", 0);
            fs::create_directories(gameFolder() + "/data");
            if (view == ViewNeu) chooseNewView();
            highscores = tableOf({50, 45, 41, 41, 30, 20, 10, 5}, {});
            highscores[2].rules = marked != 0 ? PresetKneipe : 0;
            loop.screenState = ScreenState::Highscore;
            runFrames(2);
            shown[marked] = headless::shownPage();
            if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"); out && marked && view == ViewNeu)
                headless::savePage(std::string(out) + "/highscore_regeln.bmp");
        }
        // The corners of a region are included, hence the - 1 for the whole page.
        const bool same = sameRegion(shown[0], shown[1], 0, 0, PageWidth - 1, PageHeight - 1);
        if (view == ViewKlassisch) EXPECT_TRUE(same) << "the classic page stays as it was";
        else {
            EXPECT_FALSE(sameRegion(shown[0], shown[1], 560, 290, 590, 310)) << "the sign after the points of place 2";
            EXPECT_FALSE(sameRegion(shown[0], shown[1], 210, 515, 370, 532)) << "the legend under the places";
            // These three regions cover the page down to y 514 except the strip from x 560 at the
            // height of place 2, where the sign stands. From y 515 on the legend may change the
            // page.
            EXPECT_TRUE(sameRegion(shown[0], shown[1], 0, 0, PageWidth - 1, 289)) << "nothing else changes";
            EXPECT_TRUE(sameRegion(shown[0], shown[1], 0, 290, 559, 310));
            EXPECT_TRUE(sameRegion(shown[0], shown[1], 0, 311, PageWidth - 1, 514));
        }
    }
}
