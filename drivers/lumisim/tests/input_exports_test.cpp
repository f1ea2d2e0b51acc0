// Hard keys through the driver's exports, headless: injected keys, the
// callback's thread and what it may do there, scenarios from LUMISIM_INPUT.
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "DDrv_Lumisim.h"
#include "eventually.h"
#include "ini_dir_fixture.h"

namespace {

struct Key {
    uint32_t key, pressed;
    bool operator==(const Key &) const = default;
};

std::mutex g_mutex;
std::condition_variable g_changed;
std::vector<Key> g_keys;
std::thread::id g_callbackThread;

void recordKey(uint32_t key, uint32_t pressed) {
    std::lock_guard lock(g_mutex);
    g_keys.push_back({key, pressed});
    g_callbackThread = std::this_thread::get_id();
    g_changed.notify_all();
}

// Waits for n keys (the limit guards against hangs only).
std::vector<Key> keysAfter(size_t n) {
    std::unique_lock lock(g_mutex);
    g_changed.wait_for(lock, vrtest::kHangGuard, [n] { return g_keys.size() >= n; });
    return g_keys;
}

VR_Status noGraphic(uint32_t, const VR_Point *, const VR_Window *, void *) { return VR_OK; }

class InputTest : public IniDirTest {
  protected:
    void SetUp() override {
        IniDirTest::SetUp();
        std::lock_guard lock(g_mutex);
        g_keys.clear();
    }
    void TearDown() override {
        IniDirTest::TearDown();
        unsetenv("LUMISIM_INPUT");
        unsetenv("LUMISIM_INPUT_FAILURES");
    }
    static void useScenario(const char *text) {
        std::ofstream("keys.txt") << text;
        setenv("LUMISIM_INPUT", "keys.txt", 1);
    }
};

TEST_F(InputTest, InjectedKeysReachTheCallbackOnAnotherThreadInOrder) {
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 1), VR_ERR_DRIVER);  // unbound
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 2), VR_ERR_DRIVER);
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 0), VR_ERR_DRIVER);  // not pressed
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 1), VR_OK);
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 1), VR_ERR_DRIVER);  // down already
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_ENTER, 1), VR_OK);
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 0), VR_OK);
    EXPECT_EQ(keysAfter(3), (std::vector<Key>{{VR_KEY_UP, 1}, {VR_KEY_ENTER, 1}, {VR_KEY_UP, 0}}));
    EXPECT_NE(g_callbackThread, std::this_thread::get_id());
    // Enter is still held: the shutdown releases it before it returns.
    ASSERT_EQ(DDrv_DeInitDriver(), VR_OK);
    std::lock_guard lock(g_mutex);
    EXPECT_EQ(g_keys.back(), (Key{VR_KEY_ENTER, 0}));
    EXPECT_EQ(g_keys.size(), 4u);
}

TEST_F(InputTest, SetHardKeyCallbackRedirectsTheNextKey) {
    ASSERT_EQ(DDrv_InitDriver(noGraphic, hardKey<1>), VR_OK);
    EXPECT_EQ(DDrv_SetHardKeyCallback(recordKey), hardKey<1>);
    ASSERT_EQ(DDrv_InjectHardKey(VR_KEY_BACK, 1), VR_OK);
    EXPECT_EQ(keysAfter(1), (std::vector<Key>{{VR_KEY_BACK, 1}}));
}

// Draws a pixel, refreshes and shuts the driver down from inside the
// callback: all of it must return.
std::atomic<int> g_done{0};
void drawRefreshAndQuit(uint32_t key, uint32_t pressed) {
    if (!pressed) return;
    DDrv_SetPixel(pt(uint16_t(key), 0), colourOf(0x0000FF00));
    DDrv_RefreshDisplay();
    if (key == VR_KEY_BACK) DDrv_DeInitDriver();
    ++g_done;
}

TEST_F(InputTest, CallbackMayDrawRefreshAndEvenShutDown) {
    ASSERT_EQ(DDrv_InitDriver(noGraphic, drawRefreshAndQuit), VR_OK);
    g_done = 0;
    ASSERT_EQ(DDrv_InjectHardKey(VR_KEY_DOWN, 1), VR_OK);
    ASSERT_TRUE(vrtest::eventually([] { return g_done >= 1; }));
    ASSERT_EQ(g_done, 1);
    VR_Colour c{};
    ASSERT_EQ(DDrv_GetPixel(pt(VR_KEY_DOWN, 0), &c), VR_OK);
    EXPECT_EQ(wordOf(c), 0x0000FF00u);
    ASSERT_EQ(DDrv_InjectHardKey(VR_KEY_BACK, 1), VR_OK);
    ASSERT_TRUE(vrtest::eventually([] { return g_done >= 2; }));
    EXPECT_EQ(g_done, 2);
    EXPECT_EQ(DDrv_InjectHardKey(VR_KEY_UP, 1), VR_ERR_DRIVER);  // unbound now
}

// A wait that runs out says so before the scenario goes on (told to go on
// here): a key that follows such a wait was held back by it, which no
// pause of the test's could show.
TEST_F(InputTest, ScenarioWaitsForTheApplicationsRefreshes) {
    setenv("LUMISIM_INPUT_FAILURES", "continue", 1);
    useScenario(
        "timeout 100 ms\n"
        "wait refresh      # no screen comes: runs out, then the press\n"
        "press up\n"
        "timeout 60000 ms\n"
        "wait refresh      # the second screen, which the test shows\n"
        "release up\n"
        "timeout 100 ms\n"
        "wait refresh      # a third screen, which never comes\n"
        "press enter\n"
        "release enter\n");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    EXPECT_EQ(keysAfter(1), (std::vector<Key>{{VR_KEY_UP, 1}}));
    const std::string firstWait = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstWait, "DDrv_Lumisim: keys.txt:2: waiting for refresh 1 (1 more), saw 0 within 100 ms\n");
    // Counted from what the scenario waited for so far: its second screen
    // is the test's second refresh, and only that lets the release through.
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(DDrv_RefreshDisplay(), VR_OK);
    ASSERT_EQ(DDrv_RefreshDisplay(), VR_OK);
    EXPECT_EQ(keysAfter(4),
              (std::vector<Key>{{VR_KEY_UP, 1}, {VR_KEY_UP, 0}, {VR_KEY_ENTER, 1}, {VR_KEY_ENTER, 0}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "DDrv_Lumisim: keys.txt:8: waiting for refresh 3 (1 more), saw 2 within 100 ms\n");
}

// Redraws twice for each press, then records the key: a key seen has had
// its refreshes.
void redrawTwiceAndRecord(uint32_t key, uint32_t pressed) {
    if (pressed) {
        DDrv_RefreshDisplay();
        DDrv_RefreshDisplay();
    }
    recordKey(key, pressed);
}

// Where each wait ends, the next count starts: a counted wait at the
// refresh it waited for, a settled one at every refresh it saw. Each case
// ends in a wait that runs out, whose line tells the refresh it waited for
// (told to go on, the replay then reaches its last key).
TEST_F(InputTest, EachRefreshCountStartsWhereThePreviousWaitEnded) {
    setenv("LUMISIM_INPUT_FAILURES", "continue", 1);
    const struct {
        const char *steps;
        const char *said;
        size_t keys;  // with the last press and release of back
    } cases[] = {
        {"press up\nwait settled 50 ms\nrelease up\ntimeout 100 ms\nwait refresh\n",
         "DDrv_Lumisim: keys.txt:5: waiting for refresh 3 (1 more), saw 2 within 100 ms\n", 4},
        {"press up\nwait settled 50 ms\nrelease up\npress down\nwait 2 refreshes\nrelease down\n"
         "timeout 100 ms\nwait refresh\n",
         "DDrv_Lumisim: keys.txt:8: waiting for refresh 5 (1 more), saw 4 within 100 ms\n", 6},
        // Not from the refreshes seen: the press's second one is not counted.
        {"press up\nwait refresh\nrelease up\ntimeout 100 ms\nwait 2 refreshes\n",
         "DDrv_Lumisim: keys.txt:5: waiting for refresh 3 (2 more), saw 2 within 100 ms\n", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps);
        useScenario((std::string(c.steps) + "press back\nrelease back\n").c_str());
        {
            std::lock_guard lock(g_mutex);
            g_keys.clear();
        }
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(DDrv_InitDriver(noGraphic, redrawTwiceAndRecord), VR_OK);
        EXPECT_EQ(keysAfter(c.keys).back(), (Key{VR_KEY_BACK, 0}));
        ASSERT_EQ(DDrv_DeInitDriver(), VR_OK);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    }
}

// The wait's own limit lies beyond the test's hang guard, so a shutdown
// that only returned once the wait ran out would be caught; how fast it
// returns is driver_timing_bench's to measure.
TEST_F(InputTest, ScenarioWaitingForARefreshThatNeverComesEndsWithTheShutdown) {
    useScenario("timeout 120000 ms\npress power\nwait 5 refreshes\nrelease power\n");
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    ASSERT_EQ(keysAfter(1).size(), 1u);
    auto shutdown = std::async(std::launch::async, DDrv_DeInitDriver);
    ASSERT_EQ(shutdown.wait_for(vrtest::kHangGuard), std::future_status::ready)
        << "the shutdown waits for the scenario's wait";
    ASSERT_EQ(shutdown.get(), VR_OK);
    EXPECT_EQ(keysAfter(2), (std::vector<Key>{{VR_KEY_POWER, 1}, {VR_KEY_POWER, 0}}));
}

// Named is the first line the shutdown kept from running: the wait, even
// while the release just delivered may still be the step at hand.
TEST_F(InputTest, AScenarioCutShortByAShutdownNamesTheLineItHadReached) {
    useScenario("timeout 120000 ms\npress power\nrelease power\nwait 5 refreshes\npress up\nrelease up\n");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    ASSERT_EQ(keysAfter(2).size(), 2u);
    ASSERT_EQ(DDrv_DeInitDriver(), VR_OK);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "DDrv_Lumisim: keys.txt:4: the program shut the driver down before the scenario reached this line\n");
}

TEST_F(InputTest, MalformedOrUnreadableScenarioIsOneLineAnd258) {
    const struct {
        const char *text;  // null: no file at all
        const char *line;
    } cases[] = {
        {"press up\nrelease up\nwiat refresh\n", "DDrv_Lumisim: keys.txt:3: unknown step \"wiat\"\n"},
        {"press ok\n", "DDrv_Lumisim: keys.txt:1: unknown key \"ok\"\n"},
        {nullptr, "DDrv_Lumisim: LUMISIM_INPUT: cannot open keys.txt: No such file or directory\n"},
    };
    for (const auto &c : cases) {
        if (c.text)
            useScenario(c.text);
        else
            std::filesystem::remove("keys.txt");
        setenv("LUMISIM_INPUT", "keys.txt", 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_ERR_DRIVER);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(DDrv_SetPixel(pt(0, 0), colourOf(0)), VR_ERR_DRIVER) << "the driver came up";
    }
}

}  // namespace
