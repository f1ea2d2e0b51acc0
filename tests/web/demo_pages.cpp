// The desktop's frames of the demo's pages, for the page test to compare
// with: the demo's own display side, on the desktop library and simulator
// (run with LUMISIM_HEADLESS=1 and LUMISIM_DUMP=<folder>), fed the
// schedule's messages in the order its controllers send them through one
// cycle: the title page and the eight feature pages. The random rectangles'
// and the animated bar's own steps are left out: they start after a page's
// first frame and only change the page after it, with numbers that depend
// on the C library and on time.
//
// Writes <folder>/pages.txt, one line per page in the order shown:
// "<name> <frame file>", the frame that showed the page; the page of random
// rectangles adds where its later frames may differ from its first:
// " changes <x> <y> <w> <h> <x> <y> <w> <h>", the rectangles' area and the
// count's line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "display.h"
#include "schedule.h"

namespace {

bool dropStep(void *, const demoria::CtlrMessage &) { return false; }

// The newest frame file in the dump folder.
std::string newestFrame(const std::filesystem::path &folder) {
    std::string newest;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) == 0 && name > newest) newest = name;
    }
    return newest;
}

void handle(demoria::DisplayState &s, int32_t code, const void *payload, size_t size) {
    void *copy = nullptr;
    if (payload) {
        copy = std::malloc(size);
        std::memcpy(copy, payload, size);
    }
    demoria::handleDisplayMessage(s, demoria::CtlrMessage{code, copy});
}

}  // namespace

int main() {
    const char *dump = std::getenv("LUMISIM_DUMP");
    if (!dump || !*dump) {
        std::fprintf(stderr, "demoria_pages: set LUMISIM_DUMP to the folder for the frames\n");
        return 1;
    }
    const std::filesystem::path folder = dump;
    demoria::DisplayState state;
    state.self = demoria::Poster{dropStep, nullptr};
    handle(state, demoria::MSG_START, nullptr, 0);

    std::ofstream pages(folder / "pages.txt");
    demoria::Schedule schedule;
    int shown = 0;
    while (shown < 1 + demoria::kFeaturePageCount) {
        const demoria::ScheduleStep step = demoria::scheduleTick(schedule);
        for (int i = 0; i < step.count; ++i) {
            const demoria::ScheduledMessage &m = step.messages[i];
            if (m.code == demoria::MSG_SHOW_PAGE) {
                if (shown == 1 + demoria::kFeaturePageCount) break;
                handle(state, m.code, &m.page, sizeof m.page);
                const std::string name =
                    m.page.group == 1 ? "title" : "feature" + std::to_string(m.page.page);
                pages << name << ' ' << newestFrame(folder);
                if (state.randomActive == 1) {
                    // The count is drawn at (160, 210) in font 3, up to the
                    // panel's right edge.
                    VR_Size count{};
                    VR_SetFont(3, 1);
                    VR_GetStringDimension("Anzahl: 0", &count);
                    pages << " changes " << state.areaOrigin.x << ' ' << state.areaOrigin.y << ' '
                          << state.areaSize.width << ' ' << state.areaSize.height << " 160 210 160 "
                          << count.height;
                }
                pages << '\n';
                ++shown;
            } else {
                handle(state, m.code, &m.progress, sizeof m.progress);
            }
        }
    }
    handle(state, demoria::MSG_STOP, nullptr, 0);
    pages.close();
    if (!pages) {
        std::fprintf(stderr, "demoria_pages: cannot write %s\n", (folder / "pages.txt").c_str());
        return 1;
    }
    return 0;
}
