// input_test.cpp -- the key queue, typed characters, the close box, pauses and the clock texts
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "testkit.h"

// Seventeen keys go into a queue of fifteen, so the two oldest, codes 4 and 5, are lost and
// reading starts at code 6. A key pressed as 256 + n is read back as two bytes, 255 and n, and an
// empty queue reads as "".
TEST(Keys, QueueHoldsFifteenAndDropsTheOldest) {
    resetAll();
    EXPECT_EQ(readKey(), "");
    for (int i = 0; i < 17; i++) headless::pressKey(256 + 4 + i);
    for (int i = 2; i < 17; i++) EXPECT_EQ(readKey(), std::string({char(255), char(4 + i)})) << i;
    EXPECT_EQ(readKey(), "");
}

TEST(Keys, TypedCharactersArriveInCodePage437) {
    struct Case { const char* typed; std::string expected; };
    const Case cases[] = {
        {"a", "a"},
        {"ß", "\xE1"},
        {"äöüÄÖÜ", "\x84\x94\x81\x8E\x99\x9A"},
        {"Zoë", "Zo\x89"},
        {"€x\t§", "x"},                         // no code page 437 form, or a control byte: dropped
        {"😀", ""},
        {"\xC3", ""},                           // a broken sequence is dropped
    };
    // Text input is switched on after resetAll in each round, since typed characters reach the
    // queue only while it is on. The result is gathered until readKey gives "", so dropped
    // characters simply leave no gap.
    for (const Case& k : cases) {
        resetAll();
        setTextInput(true);
        headless::typeText(k.typed);
        std::string got;
        for (std::string key = readKey(); !key.empty(); key = readKey()) got += key;
        EXPECT_EQ(got, k.expected) << k.typed;
    }
    resetAll();
    setTextInput(false);
    headless::typeText("abc");
    EXPECT_EQ(readKey(), "") << "no typed characters while text input is off";
}

// The close box shares the queue with the keys and keeps its place among them, arriving as byte
// 255 and the letter k. The escape in "\xffk" ends before the k, which is no hex digit.
TEST(Keys, SpecialKeysAndTheCloseBox) {
    resetAll();
    headless::pressKey(27);
    headless::pressKey(8);
    headless::pressKey(13);
    headless::clickCloseBox();
    headless::pressKey(256 + 82);
    EXPECT_EQ(readKey(), "\x1b");
    EXPECT_EQ(readKey(), "\b");
    EXPECT_EQ(readKey(), "\r");
    EXPECT_EQ(readKey(), "\xffk");
    EXPECT_EQ(readKey(), std::string({char(255), char(82)}));
}

// pausedMs adds up over the whole test, so each expected value includes the pauses before it: 10,
// then 260, then 310, then 430.
TEST(Pause, LongPausesEndAtTheStepAfterAKey) {
    resetAll();
    pauseMs(10);
    EXPECT_DOUBLE_EQ(headless::pausedMs(), 10);
    pauseMs(250);
    EXPECT_DOUBLE_EQ(headless::pausedMs(), 260) << "no key: the whole pause";
    headless::pressKey(13);
    pauseMs(250);
    EXPECT_DOUBLE_EQ(headless::pausedMs(), 310) << "a key waiting: ends after the first 50 ms step";
    pauseMs(120);
    EXPECT_DOUBLE_EQ(headless::pausedMs(), 430) << "the key was noticed once; 50 + 50 + 20";
    EXPECT_DOUBLE_EQ(secondsTimer(), 0.43);
}

// The date functions take year, month, day but write month-day-year, with a zero filled in before
// single digits.
TEST(Clock, TimeAndDateTexts) {
    EXPECT_EQ(formatTime(9, 5, 7), "09:05:07");
    EXPECT_EQ(formatTime(23, 59, 59), "23:59:59");
    EXPECT_EQ(formatDate(2006, 1, 28), "01-28-2006");
    EXPECT_EQ(formatDate(2026, 12, 5), "12-05-2026");
    resetAll();
    headless::setLocalTime(2026, 12, 15, 0, 2, 0);
    EXPECT_EQ(timeString(), "00:02:00");
    EXPECT_EQ(dateString(), "12-15-2026");
}

TEST(Chance, FifteenBitsAndTheSameSeedGivesTheSameGame) {
    seedRandom(1234);
    std::vector<double> first;
    bool sawZero = false, sawTop = false;
    // 200000 draws give each of the 32768 values about six chances to appear, and the fixed seed
    // makes the outcome the same on every run. Multiplying by 32768, a power of two, is exact in a
    // double, so the whole-number check needs no tolerance.
    for (int i = 0; i < 200000; i++) {
        double u = randomUnit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        double k = u * 32768;
        ASSERT_EQ(k, double(int(k))) << "a whole k / 32768";
        sawZero |= k == 0;
        sawTop |= k == 32767;
        if (i < 10) first.push_back(u);
    }
    EXPECT_TRUE(sawZero && sawTop) << "the whole range 0..32767 comes up";
    seedRandom(1234);
    for (double u : first) EXPECT_EQ(randomUnit(), u);
}
