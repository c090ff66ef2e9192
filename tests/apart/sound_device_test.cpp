// sound_device_test.cpp -- the real sound code over SDL's audio drivers: a device that comes up late, and a
// sound file that is not a file
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "gfx/assets.h"
#include "store/sound.h"
#include "testkit.h"

namespace {

const std::string sounds = std::string(SOURCE_DIR) + "/data/sounds/";

void useSounds(const std::string& click) {
    soundTable[1] = {"click", click};
    soundTable[2] = {"swash", sounds + "swash.wav"};
}

}  // namespace

// No sound server when the game starts: the sounds are silent then, and play once the device can be opened.
TEST(SoundDevice, ADeviceThatFailedIsTriedAgainAtTheNextSound) {
    useSounds(sounds + "click.wav");
    ASSERT_EQ(SDL_Init(0), 0);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    playSound(SoundId::Click);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device to be had";
    setenv("SDL_AUDIODRIVER", "dummy", 1);     // the server is up now
    playSound(SoundId::Swash);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the second sound opened the device";
    EXPECT_EQ(SDL_GetCurrentAudioDriver(), std::string("dummy"));
    resetSound();
    SDL_Quit();
}

TEST(SoundDevice, AFifoInPlaceOfASoundFileIsSkippedAtOnce) {
    const std::string fifo = tempFolder("fifo-sound") + "/click.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    useSounds(fifo);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    auto played = std::async(std::launch::async, [] {
        playSound(SoundId::Click);
        playSound(SoundId::Swash);
        SDL_TLSCleanup();                       // the error buffer SDL keeps for a thread not its own
    });
    const bool done = played.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!done) {
        const int release = open(fifo.c_str(), O_RDWR | O_NONBLOCK);   // let the stuck read end
        if (release >= 0) close(release);
    }
    played.wait();
    EXPECT_TRUE(done) << "the click would wait for a writer to the FIFO";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is open, the other sounds play";
    resetSound();
    SDL_Quit();
}

// A device left open keeps its thread waking even in silence: after a few quiet seconds it closes, and the
// next sound opens it again.
TEST(SoundDevice, TheDeviceClosesAfterSilenceAndOpensForTheNextSound) {
    useSounds(sounds + "click.wav");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    playSound(SoundId::Click);
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    quietenSound();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "just played: still open";
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    quietenSound();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed after the silence";
    playSound(SoundId::Swash);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "open again for the next sound";
    resetSound();
    SDL_Quit();
}
