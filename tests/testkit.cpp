// testkit.cpp -- a clean game for each test and a way to run its frames
#include "testkit.h"

#include "game/ending.h"
#include "game/hint.h"
#include "game/motion.h"
#include "game/opponent.h"
#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/story.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "platform/speech.h"
#include "screens/highscore.h"
#include "store/extras.h"
#include "store/settings.h"
#include "store/sound.h"
#include "store/stats.h"
#include "views/neu/neu.h"
#include "views/neu/wish_panel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// A test process that ends with a game on the table is no player's copy killed while playing: the marker of
// its game goes with it, also from the repository's folder that some tests start in. A forked child that
// _exits keeps it, as a killed copy does.
static pid_t droppingMarkers = 0;

// Brings the whole program back to its start, so that tests in one process don't depend on their
// order. It leaves files and the game folder alone; a test that needs a folder makes one itself.
void resetAll() {
    // No process here has pid 0, so the first call registers resetStats for the end of the process
    // and later calls skip it. A forked child has another pid and registers for itself.
    if (droppingMarkers != getpid()) {
        droppingMarkers = getpid();
        std::atexit(resetStats);
    }
    resetDisplay();
    resetLoop();
    resetSound();
    resetSpeech();
    resetCards();
    resetGameState();
    resetOpponent();
    resetStory();
    resetEnding();
    resetMotion();
    resetHint();
    resetSettings();
    resetHighscoreScreen();
    releaseSharpPictures();
    headless::setSharpView(false);
    // Comes after the resets, so a test that switched to the new view does not hand it on to the
    // next one.
    useClassicView();
}

void useClassicView() {
    extras.view = ViewKlassisch;
    chooseView();
}

// Sets the view both in the folder's file and in the running program, so that the two agree
// whether or not the test starts the game up from that folder.
void writeClassicView(const std::string& folder) {
    std::filesystem::create_directories(folder + "/data");
    std::ofstream(folder + "/data/extras.dat", std::ios::binary) << ClassicExtrasLine;
    useClassicView();
}

// Returns how many frames ran before the game asked to stop. If the third of five calls to
// runFrame returns false, the result is 2.
int runFrames(int count) {
    for (int i = 0; i < count; i++)
        if (!runFrame()) return i;
    return count;
}

// Slots count from 1. The point lies 35 to the right of the card's place and 12 below it.
void aimAtHandCard(int32_t slot, int& x, int& y) {
    const Point at = handPlace(Human, slot);
    x = at.x + 35;
    y = at.y + 12;
}

// Meant to be called once before each frame. A click takes two calls, one that presses and one
// that releases at the same spot, so the game gets to see the button go up before the next press.
void PromptPlayer::act() {
    if (pressed) {
        headless::setMouse(x, y, 0);
        pressed = false;
        return;
    }
    // When there is nothing to click, the pointer rests away from cards and buttons with no button
    // held.
    if (loop.screenState != ScreenState::Game || game.currentPlayer != Human) {
        headless::setMouse(x = 10, y = 590, 0);
        return;
    }
    // Starts from the draw button, which remains the target if no card can be laid.
    x = 382, y = 466;
    // An open wish dialog comes before the hand. Otherwise the loop runs from the last card to the
    // first without stopping, so the lowest slot that fits wins: with slots 2 and 5 playable it
    // aims at 2.
    if (game.wishDialogOpen != 0) x = wishSpot().x, y = wishSpot().y;
    else
        for (int i = hands.count[Human]; i >= 1; i--)
            if (canPlay(hands.cards[Human][i])) aimAtHandCard(i, x, y);
    headless::setMouse(x, y, LeftButton);
    pressed = true;
}

// Two runs that reach the same cards and turn state get the same number. Each step multiplies
// after the xor, so the order counts and two swapped cards change the result. A field that is not
// listed below, such as the house rules, has no influence.
uint64_t stateHash() {
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](int64_t v) { h = (h ^ uint64_t(v)) * 0x100000001B3ull; };
    // Suits stay below 8, so value * 8 + suit differs for every card: Herz 9 gives 25. Empty slots
    // are mixed in as well, which keeps cards from sliding between stack and hands unnoticed.
    for (int i = 1; i <= DeckSize; i++) mix(stack[i].value * 8 + stack[i].suit);
    for (int p = 1; p <= 2; p++) {
        mix(hands.count[p]);
        for (int i = 1; i <= DeckSize; i++) mix(hands.cards[p][i].value * 8 + hands.cards[p][i].suit);
    }
    for (int32_t v : {game.gameInProgress, game.currentPlayer, game.drawTwoPending, game.skipPending, game.humanWish,
                      game.computerWish, game.wishDialogOpen, game.wishedSuit, game.drawBlocked, game.computerStep})
        mix(v);
    mix(int64_t(loop.screenState));
    return h;
}

// Takes exactly two frames, one with the pointer there and one with the button down. The release
// is set but gets no frame of its own, so the next frame run by the caller sees it.
void clickAt(int x, int y) {
    headless::setMouse(x, y, 0);
    runFrames(1);
    headless::setMouse(x, y, LeftButton);
    runFrames(1);
    headless::setMouse(x, y, 0);
}

// Every folder a test process makes lies in one folder of its own, in the system's temporary folder or in
// memory, made at the first need and removed, whatever the tests left in it, when the process ends.
struct TestFolders {
    std::filesystem::path onDisk, inMemory;
    // The pid of the process that made the folders; 0 as long as there are none.
    pid_t owner = 0;
};
static TestFolders testFolders;

// The tests make folders unreadable and unwritable on purpose: they are opened up again to be removed.
static void removeTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // A kind of folder that no test asked for has an empty path.
    if (root.empty()) return;
    std::error_code error;
    // The root comes first, because the iterator below can't open a folder that its owner may not
    // read.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    // The iterator enters a folder when it moves on from it, so rights added during the visit come
    // in time for the step inside. Links are left out: changing rights through one would reach a
    // target that may lie outside the tree.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (!it->is_symlink(error) && it->is_directory(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
    if (fs::exists(fs::symlink_status(root))) std::fprintf(stderr, "testkit: could not remove %s\n", root.c_str());
}

static void removeTestFolders() {
    // fork copies the registered exit handlers, so this can run in a child that still has its
    // parent's paths. The pid keeps such a child from deleting folders the parent is using.
    if (getpid() != testFolders.owner) return;
    removeTree(testFolders.onDisk);
    removeTree(testFolders.inMemory);
}

// A forked child that makes folders makes its own, removed at its end, and leaves its parent's alone.
static void ownFolders() {
    if (testFolders.owner == getpid()) return;
    // Forgets the paths copied from the parent without touching the folders themselves. It must
    // happen before a path is tested for being empty, or the child would go on using the parent's
    // root.
    testFolders = TestFolders();
    testFolders.owner = getpid();
    std::atexit(removeTestFolders);
}

// A fresh folder of this process's own in parent; the tests that run as an ordinary user reach into it too.
static std::filesystem::path makeRoot(const std::filesystem::path& parent) {
    // mkdtemp writes the name it found over the X's, so it needs a buffer it may change, and
    // pattern holds the real path afterwards.
    std::string pattern = (parent / "bubenwunsch-tests-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror(("testkit: no folder in " + parent.string()).c_str());
        std::abort();
    }
    // mkdtemp gives rights to the owner alone. Others need to read and enter the folder once
    // asOrdinaryUser has changed the user.
    chmod(pattern.c_str(), 0755);
    return pattern;
}

static std::string freshFolder(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path dir = root / name;
    // A name used again in the same process gives an empty folder, and what the earlier use left
    // there is gone. The cheating test relies on this when it starts many games under one name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string tempFolder(const std::string& name) {
    ownFolders();
    if (testFolders.onDisk.empty()) testFolders.onDisk = makeRoot(std::filesystem::temp_directory_path());
    return freshFolder(testFolders.onDisk, name);
}

std::string memoryFolder(const std::string& name) {
    // Where the system has no such folder the test still runs, on disk.
    if (!std::filesystem::is_directory("/dev/shm")) return tempFolder(name);
    ownFolders();
    if (testFolders.inMemory.empty()) testFolders.inMemory = makeRoot("/dev/shm");
    return freshFolder(testFolders.inMemory, name);
}

void prepareGameFolder(const std::string& folder, const std::string& settingsLine) {
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_directories(folder + "/Protokolle");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << settingsLine;
    writeClassicView(folder);
}

std::string fixtureFolder(const std::string& name, const std::string& settingsLine) {
    const std::string folder = tempFolder(name);
    prepareGameFolder(folder, settingsLine);
    return folder;
}

// A file that is missing or can't be opened gives an empty string, the same as an empty file.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void press(const char* key, int frames) {
    headless::pressKey(std::string_view(key));
    runFrames(frames);
}

// Line ends at the close of the text are dropped first, so blank last lines don't count:
// "A\r\nB\r\n\r\n" gives "B". Text without a line end comes back whole.
std::string lastLineOf(std::string_view text) {
    while (text.ends_with("\r\n")) text.remove_suffix(2);
    const size_t end = text.rfind("\r\n");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

std::string lastLogLine(const std::string& path) { return lastLineOf(fileBytes(path)); }

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes the low byte first, as the BMP format wants it. Bits above the sixteenth are dropped.
static void put16(std::vector<unsigned char>& b, size_t at, uint32_t v) { b[at] = uint8_t(v); b[at + 1] = uint8_t(v >> 8); }
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Builds an uncompressed picture in memory. The pixels come row by row from the top, w * h of
// them: palette indexes for 1 and 8 bits, 0xRRGGBB for 24 and 32.
std::vector<unsigned char> makeBmp(int w, int h, int bits, const std::vector<uint32_t>& pixels,
                                   const std::vector<uint32_t>& palette) {
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits need 9 bytes and get
    // (72 + 31) / 32 * 4 = 12.
    size_t rowBytes = (size_t(w) * bits + 31) / 32 * 4;
    // The file header of 14 bytes and the info header of 40 come first, then four bytes for each
    // palette entry.
    size_t offset = 54 + palette.size() * 4;
    std::vector<unsigned char> b(offset + rowBytes * size_t(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, uint32_t(b.size()));
    put32(b, 10, uint32_t(offset));
    put32(b, 14, 40);
    put32(b, 18, uint32_t(w));
    put32(b, 22, uint32_t(h));
    put16(b, 26, 1);
    put16(b, 28, uint32_t(bits));
    put32(b, 46, uint32_t(palette.size()));
    for (size_t i = 0; i < palette.size(); i++) put32(b, 54 + i * 4, palette[i]);
    for (int y = 0; y < h; y++) {
        // A positive height means that the bottom row is stored first, so row y = 0 goes to the
        // end of the file.
        unsigned char* row = &b[offset + rowBytes * size_t(h - 1 - y)];
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[size_t(y) * w + x];
            if (bits == 24) { row[x * 3] = uint8_t(p); row[x * 3 + 1] = uint8_t(p >> 8); row[x * 3 + 2] = uint8_t(p >> 16); }
            if (bits == 32) put32(b, size_t(row - b.data()) + size_t(x) * 4, p | 0xFF000000u);
            if (bits == 8) row[x] = uint8_t(p);
            // The leftmost pixel is the highest bit. For x = 10 that is byte 1 and 0x80 >> 2 =
            // 0x20. Zero pixels need no write, as the buffer starts out zeroed.
            if (bits == 1 && p) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return b;
}


void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Card card(int value, int suit) { return Card{value, suit}; }

// Builds a view by hand, without touching the game's tables. The own cards go into slots from 1,
// which is how Choice counts them.
StrategyView position(Card open, int wish, std::vector<Card> own, int otherCount, std::vector<Card> drewOn) {
    StrategyView v;
    v.ownCount = int32_t(own.size());
    for (size_t i = 0; i < own.size(); i++) v.own[int(i) + 1] = own[i];
    v.open = open;
    v.wishedSuit = wish;
    v.otherCount = otherCount;
    // The open card is out of the 32, and so are both hands: with two own cards and one on the
    // other side, 28 are left.
    v.stockCount = 31 - v.ownCount - otherCount;
    knowNewGame(v.known, otherCount);
    // The count passed is the one already known, so no card is added and each draw marks the whole
    // other hand as lacking what fitted then.
    for (Card o : drewOn) knowOtherDrew(v.known, otherCount, layableOn(o, 0));
    return v;
}

// Lays out a full deck with the given cards in place. The cards passed must all be different, or
// the table no longer holds each of the 32 once. The rest follows by suit and value, unshuffled,
// so equal arguments give an equal stack.
void setTable(Card open, const std::vector<Card>& human, const std::vector<Card>& computer) {
    resetCards();
    stack[1] = open;
    int n = 2;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++) {
            const Card c = card(v, s);
            // With one human card and three for the computer, 27 are unused and fill stack[2] to
            // stack[28].
            const bool used = c == open || std::count(human.begin(), human.end(), c) > 0 ||
                              std::count(computer.begin(), computer.end(), c) > 0;
            if (!used) stack[n++] = c;
        }
    for (size_t i = 0; i < human.size(); i++) hands.cards[Human][int(i) + 1] = human[i];
    for (size_t i = 0; i < computer.size(); i++) hands.cards[Computer][int(i) + 1] = computer[i];
    hands.count[Human] = int32_t(human.size());
    hands.count[Computer] = int32_t(computer.size());
}

// All 32 cards once, hands without holes, counts that match, a wish always naming a suit.
::testing::AssertionResult cardsHold() {
    int seen[9][5] = {};
    int stackCards = stackCount();
    for (int i = 1; i <= DeckSize; i++) {
        Card c = stack[i];
        // Cards must fill exactly the slots up to stackCount, so a hole and a stray card further
        // back both fail.
        if ((c.value != 0) != (i <= stackCards)) return ::testing::AssertionFailure() << "a gap in the stack at " << i;
        if (c.value) seen[c.value][c.suit]++;
    }
    for (int p = 1; p <= 2; p++) {
        int count = hands.count[p];
        if (count < 0 || count > DeckSize) return ::testing::AssertionFailure() << "count " << count;
        for (int i = 1; i <= DeckSize; i++) {
            Card c = hands.cards[p][i];
            bool held = i <= count;
            // This range check has to come before the count in seen, which uses value and suit as
            // indexes.
            if (held && (c.value < 1 || c.value > 8 || c.suit < 1 || c.suit > 4))
                return ::testing::AssertionFailure() << "player " << p << " holds an empty slot " << i;
            if (!held && c.value != 0) return ::testing::AssertionFailure() << "a card behind the count";
            if (held) seen[c.value][c.suit]++;
        }
    }
    // A lost card shows up as 0 and a doubled one as 2.
    for (int v = 1; v <= 8; v++)
        for (int s = 1; s <= 4; s++)
            if (seen[v][s] != 1) return ::testing::AssertionFailure() << "card " << v << "/" << s << " seen " << seen[v][s];
    if (wishInForce() && (game.wishedSuit < 1 || game.wishedSuit > 4))
        return ::testing::AssertionFailure() << "wished suit " << game.wishedSuit;
    return ::testing::AssertionSuccess();
}


// Root passes over file permissions, so a test of an unreadable folder would prove nothing as
// root. The effective user alone is changed, which allows the way back to 0. A failed ASSERT
// inside body leaves body, not this function, so the user is still restored.
void asOrdinaryUser(const std::function<void()>& body) {
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    body();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
}

// In the new view this is the middle of a suit's button. A suit of 0 picks the suit that is wished
// at the moment.
Spot wishSpot(int32_t suit) {
    if (!newView()) return {500, 377};
    return {suitButtonX(suit != 0 ? suit : game.wishedSuit) + SuitButtonSize / 2, SuitButtonY + SuitButtonSize / 2};
}

// The plain rules come first, then each switch on its own, then the two presets: eleven sets. A
// new switch has to be added to this list to be covered by the tests that walk through it.
std::vector<HouseRules> everyRuleSet() {
    std::vector<HouseRules> sets = {HouseRules()};
    for (int32_t HouseRules::*f : {&HouseRules::sevensAdd, &HouseRules::eightsPassOn, &HouseRules::noBubeOnBube,
                                   &HouseRules::asSkips, &HouseRules::layDrawnCard, &HouseRules::drawUntilFits,
                                   &HouseRules::sayMau, &HouseRules::bubeLastDouble}) {
        HouseRules r;
        r.*f = 1;
        sets.push_back(r);
    }
    for (int32_t preset : {PresetKneipe, PresetFamilie}) sets.push_back(presetRules(preset));
    return sets;
}
