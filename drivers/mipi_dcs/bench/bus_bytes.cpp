// Bytes on the bus: what DDrv_MipiDcs sends per frame, counted exactly on a
// virtual panel (not timed), for the test scene on a 160 x 128 TFT and for
// the demo's pages on a 320 x 240 TFT, in each way of drawing:
//   direct, per pixel      no frame buffer, a library without fast fills
//   direct, fast fills     no frame buffer, fills and rows as one window each
//   frame buffer, all      every refresh sends all it covers
//   frame buffer, drawn    a refresh sends what was drawn since
//   frame buffer, changed  a refresh sends only pixels the glass lacks
// Each against the physical minimum (minimumBytes): 2 bytes for every pixel
// whose colour on the glass changed (all at 16 bits), plus what it takes at
// least to skip the unchanged pixels between them, from each picture a
// refresh must show to the next. Beside it the plain bound: 2 bytes per
// changed pixel and one address window per picture that changes, as if
// the unchanged pixels between could be skipped for nothing. Beside them,
// computed from the per-pixel run, what a driver that gives each pixel a
// window of its own would send.
//
// The per-pixel figures come from mipi_dcs_bus_bytes_per_pixel (the same
// source on a library built without fast fills), which this program runs
// from its own folder; with --raw a program prints its own counts only.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "DDrv_MipiDcs.h"
#include "VRLib.h"
#include "display.h"
#include "scene.h"
#include "schedule.h"
#include "test_bus.h"

namespace {

constexpr const char *kTft160 = "mipi-dcs:160x128+1+2,ram=132x162,mount=0x60,bgr";
constexpr const char *kTft320 = "mipi-dcs:320x240,mount=0x60,bgr";
constexpr uint64_t kNewRunBytes = 6;
// CASET and RASET with their four parameter bytes each, and RAMWR.
constexpr uint64_t kWindowBytes = 11;

struct Mode {
    const char *name;
    uint8_t mode, refresh;
};
const Mode kModes[] = {
    {"direct, fast fills", DDRV_MIPI_DCS_DIRECT, 0},
    {"frame buffer, all", DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_ALL},
    {"frame buffer, drawn", DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_DRAWN},
    {"frame buffer, changed", DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_CHANGED},
};
const Mode kPerPixel{"direct, per pixel", DDRV_MIPI_DCS_DIRECT, 0};

// What one kind of frame cost, summed over its frames.
struct Counts {
    uint64_t frames = 0, bytes = 0, transfers = 0, minimum = 0, plainBound = 0;
    // What a driver that gives every pixel it writes or reads a window of
    // its own would send: 13 bytes in 6 transfers a write (CASET, RASET,
    // RAMWR and the pixel), 14 in 5 a read.
    uint64_t windowEach = 0, windowEachTransfers = 0;
    void add(const Counts &c) {
        frames += c.frames;
        bytes += c.bytes;
        transfers += c.transfers;
        minimum += c.minimum;
        plainBound += c.plainBound;
        windowEach += c.windowEach;
        windowEachTransfers += c.windowEachTransfers;
    }
};

// The frames, in the order the table lists them.
const char *const kFrames[] = {"test scene", "test scene's change, area refresh", "demo: the nine pages",
                               "demo: progress bars, per tick"};
using Results = std::map<std::string, Counts>;  // frame name: counts

// The least any encoding of the commands can send to change the glass
// from before to after: bpp bytes for every pixel that changes, and
// between two runs of changed pixels in a row the cheaper of sending the
// pixels between them and starting a new write in the same row (a column
// window and a memory write, 6 bytes).
uint64_t minimumBytes(const std::vector<uint32_t> &before, const std::vector<uint32_t> &after, uint32_t width,
                      uint32_t bpp) {
    uint64_t bytes = 0;
    for (size_t row = 0; row < before.size(); row += width) {
        bool seen = false;
        uint64_t gap = 0;
        for (size_t i = row; i < row + width; ++i) {
            if (before[i] == after[i]) {
                gap += seen;
                continue;
            }
            bytes += bpp + (gap ? std::min<uint64_t>(gap * bpp, kNewRunBytes) : 0);
            seen = true;
            gap = 0;
        }
    }
    return bytes;
}

// Counts what frame() sends, and its minimum: every refresh (its wait)
// must show the picture drawn so far, so the minimum takes the glass from
// each picture to the next.
Counts measure(const std::function<void()> &frame) {
    std::vector<uint32_t> shown = testbus::glass();
    const uint32_t width = testbus::panel().width();
    Counts c;
    const auto next = [&] {
        auto now = testbus::glass();
        c.minimum += minimumBytes(shown, now, width, 2);
        const auto changed = uint64_t(std::inner_product(shown.begin(), shown.end(), now.begin(), size_t(0),
                                                         std::plus<>(), std::not_equal_to<>()));
        c.plainBound += changed ? 2 * changed + kWindowBytes : 0;
        shown = std::move(now);
    };
    const uint64_t bytes = testbus::bytesSent(), transfers = testbus::transfers();
    const uint64_t writes = testbus::pixelsWritten(), reads = testbus::memoryReads();
    testbus::onWait(next);
    frame();
    testbus::onWait(nullptr);
    next();
    c.frames = 1;
    c.bytes = testbus::bytesSent() - bytes;
    c.transfers = testbus::transfers() - transfers;
    const uint64_t w = testbus::pixelsWritten() - writes, r = testbus::memoryReads() - reads;
    c.windowEach = 13 * w + 14 * r;
    c.windowEachTransfers = 6 * w + 5 * r;
    return c;
}

void noKey(uint32_t, uint32_t) {}

void sceneFrames(const Mode &m, Results &out) {
    DDrv_MipiDcs_Config config = *DDrv_MipiDcs_Preset("160x128 TFT");
    config.mode = m.mode;
    config.refresh = m.refresh;
    testbus::usePanel(kTft160);
    DDrv_MipiDcs_UseConfig(&config);
    if (VR_InitVRLib(noKey) != VR_OK) std::exit(1);
    out[kFrames[0]].add(measure([] {
        const char *failed = "";
        vr::scene::draw(&failed);
        VR_RefreshDisplay();
    }));
    out[kFrames[1]].add(measure([] {
        vr::scene::drawChange();
        const VR_Window r = vr::scene::kRefreshArea;
        const VR_Point at{r.x, r.y};
        const VR_Size size{r.width, r.height};
        VR_RefreshDisplayArea(&at, &size);
    }));
    VR_DeInitVRLib();
}

bool dropStep(void *, const demoria::CtlrMessage &) { return false; }

void handle(demoria::DisplayState &s, int32_t code, const void *payload, size_t size) {
    void *copy = nullptr;
    if (payload) {
        copy = std::malloc(size);
        std::memcpy(copy, payload, size);
    }
    demoria::handleDisplayMessage(s, demoria::CtlrMessage{code, copy});
}

// The demo's display side fed one cycle of its schedule: the title page
// and the eight feature pages, and the progress bars every tick between.
void demoFrames(const Mode &m, Results &out) {
    DDrv_MipiDcs_Config config = *DDrv_MipiDcs_Preset("320x240 TFT");
    config.mode = m.mode;
    config.refresh = m.refresh;
    testbus::usePanel(kTft320);
    DDrv_MipiDcs_UseConfig(&config);
    demoria::DisplayState state;
    state.self = demoria::Poster{dropStep, nullptr};
    // The demo's version lines go to standard output, not into the table.
    std::fflush(stdout);
    const int savedOut = dup(1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::exit(1);
    handle(state, demoria::MSG_START, nullptr, 0);
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(savedOut);
    demoria::Schedule schedule;
    int shown = 0;
    while (shown < 1 + demoria::kFeaturePageCount) {
        const demoria::ScheduleStep step = demoria::scheduleTick(schedule);
        for (int i = 0; i < step.count; ++i) {
            const demoria::ScheduledMessage &msg = step.messages[i];
            if (msg.code == demoria::MSG_SHOW_PAGE) {
                if (shown == 1 + demoria::kFeaturePageCount) break;
                out[kFrames[2]].add(measure([&] { handle(state, msg.code, &msg.page, sizeof msg.page); }));
                ++shown;
            } else {
                out[kFrames[3]].add(
                    measure([&] { handle(state, msg.code, &msg.progress, sizeof msg.progress); }));
            }
        }
    }
    handle(state, demoria::MSG_STOP, nullptr, 0);
}

Results run(const Mode &m) {
    Results r;
    sceneFrames(m, r);
    demoFrames(m, r);
    return r;
}

void printRaw(const Results &r) {
    for (const char *frame : kFrames) {
        const Counts &c = r.at(frame);
        std::printf("%s|%llu|%llu|%llu|%llu|%llu|%llu|%llu\n", frame, (unsigned long long)c.frames,
                    (unsigned long long)c.bytes, (unsigned long long)c.transfers,
                    (unsigned long long)c.minimum, (unsigned long long)c.plainBound,
                    (unsigned long long)c.windowEach, (unsigned long long)c.windowEachTransfers);
    }
}

// The per-pixel program's counts, run from this program's folder.
[[maybe_unused]] bool perPixel(Results &r) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = '\0';
    std::string program = self;
    program = program.substr(0, program.find_last_of('/') + 1) + "mipi_dcs_bus_bytes_per_pixel";
    FILE *p = popen(("'" + program + "' --raw").c_str(), "r");
    if (!p) return false;
    char line[256];
    while (std::fgets(line, sizeof line, p)) {
        char name[128];
        unsigned long long frames, bytes, transfers, minimum, plain, each, eachTransfers;
        if (std::sscanf(line, "%127[^|]|%llu|%llu|%llu|%llu|%llu|%llu|%llu", name, &frames, &bytes,
                        &transfers, &minimum, &plain, &each, &eachTransfers) == 8)
            r[name] = Counts{frames, bytes, transfers, minimum, plain, each, eachTransfers};
    }
    const int status = pclose(p);
    if (status != 0 || r.size() != sizeof kFrames / sizeof kFrames[0]) {
        std::fprintf(stderr, "mipi_dcs_bus_bytes: %s gave no counts (status %d)\n", program.c_str(), status);
        return false;
    }
    return true;
}

// Milliseconds the bytes take at 40 MHz, eight clocks each.
[[maybe_unused]] double spiMs(uint64_t bytes) { return double(bytes) * 8 / 40e6 * 1e3; }

}  // namespace

int main(int argc, char **argv) {
    const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
#ifdef MIPI_DCS_PER_PIXEL
    if (!raw) {
        std::fprintf(stderr, "mipi_dcs_bus_bytes_per_pixel: run mipi_dcs_bus_bytes, which runs this one\n");
        return 2;
    }
    printRaw(run(kPerPixel));
    return 0;
#else
    if (raw) {
        printRaw(run(kModes[3]));
        return 0;
    }
    std::vector<std::pair<const Mode *, Results> > all;
    Results pixels;
    if (!perPixel(pixels)) return 1;
    all.emplace_back(&kPerPixel, pixels);
    for (const Mode &m : kModes) all.emplace_back(&m, run(m));
    std::printf(
        "| Frame | Mode | Bytes | Transfers | Minimum | Ratio | Plain bound | Ratio | SPI at 40 MHz |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    const auto row = [](const char *frame, const char *mode, const Counts &c, uint64_t bytes,
                        uint64_t transfers) {
        const double frames = double(c.frames);
        const auto ratio = [&](uint64_t bound) { return bound ? double(bytes) / double(bound) : 0.0; };
        std::printf("| %s | %s | %.0f | %.0f | %.0f | %.2f× | %.0f | %.2f× | %.2f ms |\n", frame, mode,
                    bytes / frames, transfers / frames, c.minimum / frames, ratio(c.minimum),
                    c.plainBound / frames, ratio(c.plainBound), spiMs(bytes) / frames);
    };
    for (const char *frame : kFrames) {
        const Counts &each = pixels.at(frame);
        row(frame, "(a window for every pixel)", each, each.windowEach, each.windowEachTransfers);
        for (const auto &[mode, results] : all) {
            const Counts &c = results.at(frame);
            row(frame, mode->name, c, c.bytes, c.transfers);
        }
    }
    return 0;
#endif
}
