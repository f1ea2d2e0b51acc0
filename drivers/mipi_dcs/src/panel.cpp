// DDrv_MipiDcs on the driver skeleton: the configuration, bringing the
// controller up and down, the refreshes and the panel's controls.
#include "DDrv.h"
#include "DDrv_MipiDcs.h"
#include "DDrv_MipiDcs_Port.h"
#include "ddrv_core.h"
#include "driver_state.h"
#include "panel_config.h"
#include "platform.h"
#include "vr_panel_bus.h"

// The port's backlight hook, where the port has one.
extern "C" [[gnu::weak]] int DDrv_MipiDcs_PortBacklight(uint8_t level);

namespace mipidcs {

State g_state;

namespace {

enum : uint8_t {
    kSWRESET = 0x01,
    kSLPIN = 0x10,
    kSLPOUT = 0x11,
    kRDDPM = 0x0A,
    kNORON = 0x13,
    kINVOFF = 0x20,
    kINVON = 0x21,
    kDISPOFF = 0x28,
    kDISPON = 0x29,
    kMADCTL = 0x36,
    kCOLMOD = 0x3A,
    kWRDISBV = 0x51,
    kWRCTRLD = 0x53,
};
// Brightness control and the backlight on, for controllers that drive it.
constexpr uint8_t kBrightnessControl = 0x24;

const DDrv_MipiDcs_Config *g_application = nullptr;
// The record of the running (or refused) initialisation, and why it was
// refused.
LoadedConfig g_loaded;
DDrv_MipiDcs_Config g_config;
ConfigProblem g_problem;
bool g_usable = false;
Geometry g_geometry;
uint8_t *g_allocated = nullptr;
bool g_backlightSet = false;

void command(uint8_t code) { g_state.link.command(code); }
void command(uint8_t code, uint8_t parameter) { g_state.link.command(code, &parameter, 1); }

void runTable(const uint8_t *at) {
    while (at[1] != 0xFF) {
        const uint8_t count = at[1] & 0x7F;
        const bool wait = (at[1] & DDRV_MIPI_DCS_WAIT) != 0;
        g_state.link.command(at[0], at + 2, count);
        at += 2 + count;
        if (wait) VR_PanelBus_Delay(*at++);
    }
}

// Reset, sleep out, the maker's table, pixel format, orientation and
// inversion, the glass cleared to black, display on. The waits are the
// family's longest: 120 ms after a reset or sleep out before sleep may
// change again.
void powerUp() {
    VR_PanelBus_Reset();
    VR_PanelBus_Delay(120);
    command(kSWRESET);
    VR_PanelBus_Delay(150);
    command(kSLPOUT);
    VR_PanelBus_Delay(120);
    if (g_config.initTable) runTable(g_config.initTable);
    command(kCOLMOD, g_config.bitsPerPixel == 16 ? 0x55 : 0x66);
    command(kMADCTL, g_geometry.madctl);
    command(g_config.invert ? kINVON : kINVOFF);
    command(kWRCTRLD, kBrightnessControl);
    command(kWRDISBV, DDrvCore_Brightness());
    command(kNORON);
    if (g_state.direct) {
        directFill(0, 0, g_state.width, g_state.height, VR_Colour{0, 0, 0, 0});
        g_state.link.finish();
    } else {
        sendWholeFrame();
    }
    command(kDISPON);
    g_state.link.finish();
    // Whether the bus can read: the power mode is one byte on any
    // controller of the family.
    uint8_t powerMode = 0;
    g_state.readable = VR_PanelBus_Read(kRDDPM, &powerMode, 1) == 1;
}

void configure(VR_DisplayInfo *info) {
    *info = VR_DisplayInfo{};
    g_usable = false;
    g_problem = ConfigProblem{};
    g_loaded = loadConfig(g_application);
    if (!g_loaded.config) return;
    g_config = *g_loaded.config;
    g_problem = checkConfig(g_config, canAllocate());
    if (g_problem.field) return;
    g_usable = true;
    g_geometry = geometryOf(g_config);
    const uint8_t redBlue = g_config.bitsPerPixel == 16 ? 5 : 6;
    *info = VR_DisplayInfo{g_config.width,
                           g_config.height,
                           g_geometry.width,
                           g_geometry.height,
                           redBlue,
                           6,
                           redBlue,
                           0,
                           g_config.orientation,
                           VR_COLOUR_MODE_COLOUR};
}

void dropFrame() {
    release(g_allocated);
    g_allocated = nullptr;
    g_state.frame = g_state.glass = nullptr;
    g_state.width = g_state.height = 0;
}

VR_Status openPanel(VR_DisplayInfo *) {
    if (!g_usable) {
        if (g_loaded.config) reportProblem(g_problem, g_loaded.fromFile);
        return VR_ERR_DRIVER;
    }
    g_state.direct = g_config.mode == DDRV_MIPI_DCS_DIRECT;
    g_state.refresh = g_config.refresh;
    g_state.bytesPerPixel = g_geometry.bytesPerPixel;
    g_state.width = g_geometry.width;
    g_state.height = g_geometry.height;
    if (!g_state.direct) {
        uint8_t *memory = static_cast<uint8_t *>(g_config.buffer);
        if (!memory)
            memory = g_allocated = allocate(DDRV_MIPI_DCS_BUFFER_BYTES(
                g_config.width, g_config.height, g_config.bitsPerPixel, g_config.refresh));
        if (!memory) {
            dropFrame();
            return VR_ERR_DRIVER;
        }
        attachFrame(memory);
    }
    if (VR_PanelBus_Open() != 0) {
        dropFrame();
        return VR_ERR_DRIVER;
    }
    g_state.link.begin(g_geometry.firstColumn, g_geometry.firstRow, g_geometry.width, g_geometry.height);
    powerUp();
    // The backlight as last set, or lit.
    uint32_t level = 0xFFFFFFFF;
    if (g_backlightSet) DDrv_GetBL(&level);
    DDrv_SetBL(level);
    return VR_OK;
}

void closePanel() {
    g_state.link.finish();
    g_state.width = g_state.height = 0;
    command(kDISPOFF);
    command(kSLPIN);
    VR_PanelBus_Delay(120);
    if (DDrv_MipiDcs_PortBacklight) DDrv_MipiDcs_PortBacklight(0);
    VR_PanelBus_Close();
    dropFrame();
}

void started() {
    if (g_loaded.testPatternSeconds == 0) return;
    DDrv_MipiDcs_ShowTestPattern();
    pauseSeconds(g_loaded.testPatternSeconds);
}

// Unbound, there is nothing to send: 0.
VR_Status refresh() {
    if (!DDrvCore_Bound()) return VR_OK;
    if (g_state.direct)
        g_state.link.finish();
    else
        sendFrame(0, 0, g_state.width, g_state.height);
    return VR_OK;
}

VR_Status refreshArea(const VR_Point *origin, const VR_Size *size) {
    uint32_t x0, y0, x1, y1;
    if (!DDrvCore_Bound() ||
        !DDrvCore_ClipArea(origin, size, g_state.width, g_state.height, &x0, &y0, &x1, &y1))
        return VR_OK;
    if (g_state.direct)
        g_state.link.finish();
    else
        sendFrame(x0, y0, x1, y1);
    return VR_OK;
}

// Direct mode: a drawing's last pixels go out with it.
void drawn() {
    if (g_state.direct && DDrvCore_Bound()) g_state.link.flush();
}

// Byte 1 of the word (red) is the level of a one-colour backlight.
VR_Status setBacklight(uint32_t backlight) {
    const uint8_t level = reinterpret_cast<const uint8_t *>(&backlight)[1];
    if (!DDrv_MipiDcs_PortBacklight || DDrv_MipiDcs_PortBacklight(level) != 0)
        return VR_ERR_DRIVER_UNSUPPORTED;
    g_backlightSet = true;
    return VR_OK;
}

void sendBrightness(uint8_t brightness) { command(kWRDISBV, brightness); }

}  // namespace

uint32_t spiClockHz() { return g_config.spiClockHz; }

}  // namespace mipidcs

extern "C" DDRV_API VR_Status DDrv_MipiDcs_UseConfig(const DDrv_MipiDcs_Config *config) {
    if (DDrvCore_Bound()) return VR_ERR_DRIVER;
    mipidcs::g_application = config;
    return VR_OK;
}

// No contrast control; the orientation is the configured one.
extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = mipidcs::configure,
    .open = mipidcs::openPanel,
    .close = mipidcs::closePanel,
    .started = mipidcs::started,
    .refresh = mipidcs::refresh,
    .refreshArea = mipidcs::refreshArea,
    .drawn = mipidcs::drawn,
    .setBacklight = mipidcs::setBacklight,
    .sendContrast = nullptr,
    .sendBrightness = mipidcs::sendBrightness,
    .setOrientation = nullptr,
    .initialContrast = 0,
    .initialBrightness = 255,
    .version = {DDRV_VERSION_MAJOR, DDRV_VERSION_MINOR, DDRV_VERSION_PATCH},
};
