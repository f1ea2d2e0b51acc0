// Keys and scenarios under hostile use: injections racing shutdowns,
// callbacks that shut the driver down or start it again, waits that run
// out, screen checks that fail. Run under the sanitizers too.
#include <png.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "DDrv_Lumisim.h"
#include "eventually.h"
#include "ini_dir_fixture.h"

namespace {

namespace fs = std::filesystem;

std::mutex g_mutex;
std::vector<std::pair<uint32_t, uint32_t>> g_keys;

void recordKey(uint32_t key, uint32_t pressed) {
    std::lock_guard lock(g_mutex);
    g_keys.emplace_back(key, pressed);
}

size_t keysSeen() {
    std::lock_guard lock(g_mutex);
    return g_keys.size();
}

using vrtest::eventually;

VR_Status noGraphic(uint32_t, const VR_Point *, const VR_Window *, void *) { return VR_OK; }

class InputFaultsTest : public IniDirTest {
  protected:
    // Death tests fork: each is reached before this process starts any
    // thread of the driver's, and the child shares the test's folder.
    void SetUp() override {
        std::lock_guard lock(g_mutex);
        g_keys.clear();
    }
    void TearDown() override {
        IniDirTest::TearDown();
        for (const char *v : {"LUMISIM_INPUT", "LUMISIM_DUMP", "LUMISIM_GOLDEN_DIR", "VRLIB_UPDATE_GOLDEN",
                              "LUMISIM_INPUT_FAILURES"})
            unsetenv(v);
    }
    static void useScenario(const std::string &text) {
        std::ofstream("keys.txt") << text;
        setenv("LUMISIM_INPUT", "keys.txt", 1);
    }
};

TEST_F(InputFaultsTest, InjectionsRacingShutdownsNeverTouchAnEndedDisplayAndEveryPressIsReleased) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> injectors;
    for (uint32_t key : {3u, 4u})
        injectors.emplace_back([&stop, key] {
            while (!stop) {
                DDrv_InjectHardKey(key, 1);
                DDrv_InjectHardKey(key, 0);
            }
        });
    for (int round = 0; round < 50; ++round) {
        ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
        std::this_thread::yield();
        ASSERT_EQ(DDrv_DeInitDriver(), VR_OK);
    }
    stop = true;
    for (auto &t : injectors) t.join();
    std::lock_guard lock(g_mutex);
    size_t presses = 0, releases = 0;
    for (const auto &[key, pressed] : g_keys) (pressed ? presses : releases)++;
    EXPECT_EQ(presses, releases) << "a press lost its release in a shutdown";
}

// Shuts the driver down on the second key's press, from the callback.
void shutDownOnKey2(uint32_t key, uint32_t pressed) {
    recordKey(key, pressed);
    if (key == 2 && pressed) DDrv_DeInitDriver();
}

TEST_F(InputFaultsTest, KeysHeldWhenTheCallbackShutsDownStillGetTheirReleases) {
    ASSERT_EQ(DDrv_InitDriver(noGraphic, shutDownOnKey2), VR_OK);
    ASSERT_EQ(DDrv_InjectHardKey(1, 1), VR_OK);
    ASSERT_EQ(DDrv_InjectHardKey(2, 1), VR_OK);
    ASSERT_TRUE(eventually([] { return keysSeen() >= 4; }));
    std::lock_guard lock(g_mutex);
    EXPECT_EQ(g_keys, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}, {1, 0}, {2, 0}}));
}

// Starts the driver again on each press, while the scenario (read anew by
// each start) keeps pressing, a bounded number of times.
std::atomic<int> g_restarts{0};
void restartOnPress(uint32_t key, uint32_t pressed) {
    recordKey(key, pressed);
    if (!pressed || g_restarts.fetch_add(1) >= 20) return;
    DDrv_DeInitDriver();
    DDrv_InitDriver(noGraphic, restartOnPress);
}

TEST_F(InputFaultsTest, ACallbackMayRestartTheDriverWhileAScenarioPlays) {
    useScenario("press up\nrelease up\npress down\nrelease down\n");
    g_restarts = 0;
    ASSERT_EQ(DDrv_InitDriver(noGraphic, restartOnPress), VR_OK);
    ASSERT_TRUE(eventually([] { return g_restarts > 20; }));
    ASSERT_EQ(DDrv_DeInitDriver(), VR_OK);
}

[[noreturn]] void initAndRefreshForever() {
    DDrv_InitDriver(noGraphic, recordKey);
    for (;;) {
        DDrv_RefreshDisplay();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(InputFaultsTest, AWaitThatRunsOutEndsTheProgramNamingItsLine) {
    useScenario("timeout 100 ms\n# nothing refreshes\nwait 3 refreshes\n");
    EXPECT_EXIT((DDrv_InitDriver(noGraphic, recordKey), std::this_thread::sleep_for(std::chrono::seconds(10)),
                 std::exit(0)),
                ::testing::ExitedWithCode(3),
                "^DDrv_Lumisim: keys.txt:3: waiting for refresh 3 \\(3 more\\), saw 0 within 100 ms\n$");
    useScenario("timeout 100 ms\nwait settled 50 ms\n");
    // A program that never stops refreshing never settles.
    EXPECT_EXIT(
        initAndRefreshForever(), ::testing::ExitedWithCode(3),
        "^DDrv_Lumisim: keys.txt:2: waiting for the program to settle \\(no refresh for 50 ms\\), saw "
        "[0-9]+ refreshes within 100 ms\n$");
}

TEST_F(InputFaultsTest, QuitEndsTheProgramWithItsStatusAndFailuresMayBeToldToGoOn) {
    useScenario("press up\nrelease up\nquit 5\n");
    EXPECT_EXIT((DDrv_InitDriver(noGraphic, recordKey), std::this_thread::sleep_for(std::chrono::seconds(10)),
                 std::exit(0)),
                ::testing::ExitedWithCode(5), "^$");
    setenv("LUMISIM_INPUT_FAILURES", "continue", 1);
    useScenario("timeout 50 ms\nwait refresh\npress up\n");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    ASSERT_TRUE(eventually([] { return keysSeen() >= 1; })) << "the scenario did not go on past its failure";
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("keys.txt:2: waiting for refresh 1"),
              std::string::npos);
}

TEST_F(InputFaultsTest, ADumpFolderThatCannotBeWrittenIsSaidOnceAtTheStart) {
    setenv("LUMISIM_DUMP", "/proc/nope", 1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(DDrv_InitDriver(noGraphic, recordKey), VR_OK);
    for (int i = 0; i < 5; ++i) DDrv_RefreshDisplay();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("DDrv_Lumisim: LUMISIM_DUMP=/proc/nope: cannot write there", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A 4 x 2 panel whose second pixel is red or blue.
void drawPanel(uint32_t secondPixel) {
    for (uint16_t x = 0; x < 4; ++x)
        for (uint16_t y = 0; y < 2; ++y)
            DDrv_SetPixel(pt(x, y), colourOf(x == 1 && y == 0 ? secondPixel : 0));
    DDrv_RefreshDisplay();
}

// A PNG file as 0xRRGGBB words; empty (width 0) when unreadable.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> words;
    uint32_t at(int x, int y) const { return words[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture readPicture(const fs::path &file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    Picture p{int(image.width), int(image.height), {}};
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        p.words.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return p;
}

TEST_F(InputFaultsTest, ExpectComparesTheLastRefreshWithItsGoldenAndShowsWhereItDiffers) {
    writeIni("[DisplayParams]\nXSize=4\nYSize=2\n");
    fs::create_directory("golden");
    setenv("LUMISIM_GOLDEN_DIR", "golden", 1);
    setenv("LUMISIM_DUMP", "out", 1);
    useScenario("wait refresh\nexpect screen\nsnapshot seen\nquit\n");
    constexpr uint32_t kRed = 0x0000FF00u, kBlue = 0xFF000000u;  // frame-buffer words

    // The first run writes the golden on request.
    setenv("VRLIB_UPDATE_GOLDEN", "1", 1);
    EXPECT_EXIT((DDrv_InitDriver(noGraphic, recordKey), drawPanel(kRed),
                 std::this_thread::sleep_for(std::chrono::seconds(10)), std::exit(1)),
                ::testing::ExitedWithCode(0), "^DDrv_Lumisim: wrote the golden golden/screen.png\n$");
    unsetenv("VRLIB_UPDATE_GOLDEN");
    const auto golden = fs::last_write_time("golden/screen.png");
    // The same screen passes; the snapshot goes to the dump folder.
    EXPECT_EXIT((DDrv_InitDriver(noGraphic, recordKey), drawPanel(kRed),
                 std::this_thread::sleep_for(std::chrono::seconds(10)), std::exit(1)),
                ::testing::ExitedWithCode(0), "^$");
    EXPECT_TRUE(fs::exists("out/seen.png"));
    // One pixel changed: status 3, the line, the pixel and both colours.
    EXPECT_EXIT((DDrv_InitDriver(noGraphic, recordKey), drawPanel(kBlue),
                 std::this_thread::sleep_for(std::chrono::seconds(10)), std::exit(1)),
                ::testing::ExitedWithCode(3),
                "^DDrv_Lumisim: keys.txt:2: screen \"screen\" differs from golden/screen.png in 1 pixels, "
                "the first at "
                "\\(1, 0\\): "
                "expected \\(255, 0, 0\\), got \\(0, 0, 255\\); see out/screen.actual.png and "
                "out/screen.diff.png\n$");
    EXPECT_EQ(readPicture("out/screen.actual.png").width, 4);
    // Each pixel a 64 x 64 square: the least scale that makes the 4-pixel
    // panel 256 wide, so a one-pixel difference is visible. The differing
    // pixel's square is red, the others the panel dimmed (black lifted to
    // grey 16), and a yellow frame two pixels thick runs three pixels
    // clear of the red square, cut by the picture's top edge.
    const Picture diff = readPicture("out/screen.diff.png");
    ASSERT_EQ(diff.width, 256);
    ASSERT_EQ(diff.height, 128);
    constexpr uint32_t kMarked = 0xFF0000u, kOutline = 0xFFFF00u, kDimmedBlack = 0x101010u;
    const struct {
        int x, y;
        uint32_t colour;
        const char *what;
    } spots[] = {
        {64, 1, kMarked, "the differing pixel's square, top left"},
        {127, 63, kMarked, "the differing pixel's square, bottom right"},
        {63, 30, kDimmedBlack, "left of the square"},
        {128, 30, kDimmedBlack, "right of the square"},
        {96, 64, kDimmedBlack, "below the square"},
        {62, 30, kDimmedBlack, "the gap before the frame"},
        {61, 30, kOutline, "the frame's left side"},
        {60, 30, kOutline, "the frame's left side, thick"},
        {131, 30, kOutline, "the frame's right side"},
        {96, 67, kOutline, "the frame's bottom"},
        {96, 0, kOutline, "the frame's top, at the edge"},
        {59, 30, kDimmedBlack, "outside the frame"},
        {96, 68, kDimmedBlack, "below the frame"},
        {224, 96, kDimmedBlack, "an unchanged pixel"},
    };
    for (const auto &s : spots)
        EXPECT_EQ(diff.at(s.x, s.y), s.colour) << s.what << " at (" << s.x << ", " << s.y << ")";
    EXPECT_EQ(fs::last_write_time("golden/screen.png"), golden);
    EXPECT_EQ(std::distance(fs::directory_iterator("golden"), fs::directory_iterator{}), 1);
}

}  // namespace
