// The RAM-only driver: a static frame buffer on the driver skeleton. No
// allocation, so it runs unchanged on the microcontroller.
#include "memory_driver.h"

#include <cstring>
#include <initializer_list>

#include "DDrv.h"
#include "ddrv_colour.h"
#include "ddrv_core.h"
#include "ddrv_frame.h"
#include "ssd0323_grey.h"
#include "ssd1339_colour.h"

namespace vr::memdrv {
namespace {

VR_Colour g_frame[kWidth * kHeight];
Mode g_mode = Mode::Colour;
// The pixel functions' bounds: the panel while bound, 0 x 0 while not.
uint16_t g_width, g_height;

bool inside(VR_Point p) { return p.x < g_width && p.y < g_height; }

void configure(VR_DisplayInfo *info) {
    *info = VR_DisplayInfo{kWidth, kHeight, kWidth, kHeight, 8, 8, 8, 0, 0, 2};
}

VR_Status openPanel(VR_DisplayInfo *) {
    std::memset(g_frame, 0, sizeof g_frame);
    g_width = kWidth;
    g_height = kHeight;
    return VR_OK;
}

// The frame buffer stays readable through frame() after a shutdown.
void closePanel() { g_width = g_height = 0; }

// Nothing to show: the frame buffer is the panel.
VR_Status refreshPanel() { return VR_OK; }
VR_Status refreshPanelArea(const VR_Point *, const VR_Size *) { return VR_OK; }

}  // namespace

void setMode(Mode mode) { g_mode = mode; }

VR_Colour shown(VR_Colour colour) {
    switch (g_mode) {
        case Mode::Grey:
            return DDrv_SSD0323_GreyColour(DDrv_SSD0323_GreyLevel(colour));
        case Mode::OneBit:
            return DDrv_IsLit(colour) ? VR_Colour{0, 255, 255, 255} : VR_Colour{};
        case Mode::Rgb565:
            return DDrv_SSD1339_Shown(colour, 16);
        case Mode::Rgb666:
            return DDrv_SSD1339_Shown(colour, 18);
        case Mode::Colour:
            break;
    }
    return colour;
}

const VR_Colour *frame() { return g_frame; }

uint32_t checksum() {
    uint32_t h = 2166136261u;
    for (const VR_Colour &c : g_frame)
        for (uint8_t b : {c.reserved, c.red, c.green, c.blue}) h = (h ^ b) * 16777619u;
    return h;
}

}  // namespace vr::memdrv

using namespace vr::memdrv;

// No backlight, contrast, brightness or orientation: the skeleton's answers.
extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = configure,
    .open = openPanel,
    .close = closePanel,
    .started = nullptr,
    .refresh = refreshPanel,
    .refreshArea = refreshPanelArea,
    .drawn = nullptr,
    .setBacklight = nullptr,
    .sendContrast = nullptr,
    .sendBrightness = nullptr,
    .setOrientation = nullptr,
    .initialContrast = 0,
    .initialBrightness = 0,
    .version = {1, 0, 0},
};

extern "C" {

VR_Status DDrv_SetPixel(VR_Point point, VR_Colour colour) {
    if (!inside(point)) return VR_ERR_DRIVER;
    g_frame[point.y * kWidth + point.x] = shown(colour);
    return VR_OK;
}

VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (!colour || !inside(point)) return VR_ERR_DRIVER;
    *colour = g_frame[point.y * kWidth + point.x];
    return VR_OK;
}

// The fast entries, over the same store as the per-pixel functions.
DDRV_OPTIONAL VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    uint32_t x1, y1;
    const VR_Status last = DDrvCore_ClipFill(origin, size, g_width, g_height, &x1, &y1);
    for (uint32_t y = origin.y; y < y1; ++y)
        for (uint32_t x = origin.x; x < x1; ++x) DDrv_SetPixel(VR_Point{uint16_t(x), uint16_t(y)}, colour);
    return last;
}

DDRV_OPTIONAL VR_Status DDrv_WriteRow(VR_Point start, const VR_Colour *colours, uint16_t count) {
    uint32_t x1;
    const VR_Status last = DDrvCore_ClipRow(start, count, g_width, g_height, &x1);
    for (uint32_t x = start.x; x < x1; ++x)
        DDrv_SetPixel(VR_Point{uint16_t(x), start.y}, colours[x - start.x]);
    return last;
}

}  // extern "C"
