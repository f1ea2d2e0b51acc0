// The simulated panel on the driver skeleton: initialisation reads the
// settings, brings a window (or the headless side) up and starts a
// scenario; shutdown ends them; a refresh shows the whole frame buffer, or
// with AreaRefresh=exact the area named.
#include <cstdio>
#include <cstdlib>

#include "ddrv_core.h"
#include "driver_state.h"
#include "pixel_access.h"
#include "process_end.h"
#include "scenario.h"
#include "vr_versions.h"

using lumisim::g_driver;

namespace {

// The scenario named by LUMISIM_INPUT, read anew by every initialisation;
// no steps when the variable is unset or empty.
lumisim::Scenario inputScenario() {
    const char *path = std::getenv("LUMISIM_INPUT");
    if (path == nullptr || *path == '\0') return {};
    return lumisim::loadScenario(path);
}

void configure(VR_DisplayInfo *info) {
    g_driver.settings = lumisim::readSettings();
    *info = g_driver.settings.params.info;
}

// Brings a new window up for the settings just read; false when it cannot
// come up.
bool bringUp() {
    try {
        auto window = lumisim::createDisplayWindow();
        if (!window || !window->prepare(g_driver.settings) || !window->start(g_driver.settings)) return false;
        const VR_DisplayInfo &info = g_driver.settings.params.info;
        lumisim::bindPixels(window->frameBuffer(), info.xSize, info.ySize);
        g_driver.display.store(window.release());
        return true;
    } catch (...) {
        // Out of memory or a window side that threw: nothing is bound.
        return false;
    }
}

// A scenario that ends the program still completes the recording and
// the summary of the window that is up.
void finishAtEnd() {
    const std::lock_guard guard(g_driver.displayGuard);
    if (lumisim::DisplayWindow *display = g_driver.display.load()) display->finish();
}

VR_Status openPanel(VR_DisplayInfo *) {
    // A scenario that cannot be replayed fails loudly before any window
    // opens: a test with a typo must not pass by testing nothing.
    lumisim::Scenario scenario = inputScenario();
    if (!scenario.error.empty()) {
        std::fprintf(stderr, "DDrv_Lumisim: %s\n", scenario.error.c_str());
        return VR_ERR_DRIVER;
    }
    if (!bringUp()) return VR_ERR_DRIVER;
    lumisim::finishBeforeEnd(finishAtEnd);
    g_driver.pendingScenario = std::move(scenario);
    return VR_OK;
}

// The replay begins once the initialisation is complete: its keys may make
// the application shut the driver down, which must then find the display
// whole and the binding done.
void startScenario() {
    lumisim::Scenario scenario = std::move(g_driver.pendingScenario);
    g_driver.pendingScenario = {};
    if (scenario.steps.empty()) return;
    const std::lock_guard guard(g_driver.displayGuard);
    if (lumisim::DisplayWindow *display = g_driver.display.load()) {
        const VR_DisplayInfo &info = g_driver.settings.params.info;
        display->play(std::move(scenario), info.xSize, info.ySize);
    }
}

// Closes the window (synchronously) and destroys the display object.
void closePanel() {
    lumisim::DisplayWindow *display = nullptr;
    {
        const std::lock_guard guard(g_driver.displayGuard);
        display = g_driver.display.exchange(nullptr);
    }
    if (!display) return;
    // Input first: a running callback may still draw and refresh while the
    // window is up, and no key reaches the application after this.
    display->stopInput();
    display->finish();
    // close() returns once the window side has let go of the frame buffer,
    // so the object can be destroyed right after it.
    display->close();
    lumisim::unbindPixels();
    delete display;
}

VR_Status refreshPanel() {
    if (lumisim::DisplayWindow *display = g_driver.display.load()) {
        display->refresh(lumisim::RefreshKind::Whole);
        display->refreshed();
    }
    return VR_OK;
}

// The whole panel is shown unless AreaRefresh=exact; the area is counted,
// dumped and recorded as named either way.
VR_Status refreshPanelArea(const VR_Point *origin, const VR_Size *size) {
    if (lumisim::DisplayWindow *display = g_driver.display.load()) {
        display->refresh(lumisim::RefreshKind::Area, origin, size);
        display->refreshed();
    }
    return VR_OK;
}

// The repaint each graphic function asks for; it shows no new pixels.
void drawn() {
    if (auto *display = g_driver.display.load(std::memory_order_relaxed)) display->invalidate();
}

}  // namespace

// Orientation comes from the INI file only; no backlight, contrast or
// brightness to adjust: the skeleton's answers.
extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = configure,
    .open = openPanel,
    .close = closePanel,
    .started = startScenario,
    .refresh = refreshPanel,
    .refreshArea = refreshPanelArea,
    .drawn = drawn,
    .setBacklight = nullptr,
    .sendContrast = nullptr,
    .sendBrightness = nullptr,
    .setOrientation = nullptr,
    .initialContrast = 0,
    .initialBrightness = 0,
    .version = {DDRV_LUMISIM_VERSION_MAJOR, DDRV_LUMISIM_VERSION_MINOR, DDRV_LUMISIM_VERSION_PATCH},
};
