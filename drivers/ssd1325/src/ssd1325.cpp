// DDrv_SSD1325: a 128 x 64 SSD1325 grey OLED on the driver skeleton and the
// panel bus.
//
// The frame buffer mirrors the controller's display RAM: two pixels a byte,
// the left one in the high nibble, 64 bytes a row. Drawing only changes the
// frame buffer and widens the dirty window; a refresh sends a column and
// row window and then the rows inside it, straight from the frame buffer.
#include <cstring>

#include "DDrv.h"
#include "DDrv_SSD1325.h"
#include "ddrv_core.h"
#include "ddrv_frame.h"
#include "ssd0323_grey.h"
#include "vr_panel_bus.h"

namespace {

constexpr unsigned kWidth = DDRV_SSD1325_WIDTH, kHeight = DDRV_SSD1325_HEIGHT;
constexpr unsigned kRowBytes = kWidth / 2;

enum : uint8_t {
    kSetColumns = 0x15,   // first, last byte column (0..63)
    kSetRows = 0x75,      // first, last row (0..79)
    kSetContrast = 0x81,  // contrast current, 0..127
    kCurrentQuarter = 0x84,
    kCurrentHalf = 0x85,
    kCurrentFull = 0x86,
    kRemap = 0xA0,
    kStartLine = 0xA1,
    kOffset = 0xA2,
    kNormalDisplay = 0xA4,
    kMultiplex = 0xA8,
    kDisplayOff = 0xAE,
    kDisplayOn = 0xAF,
    kGreyTable = 0xB8,  // eight bytes: the steps of levels 1 to 15
};
// Horizontal address increment, the left pixel in the high nibble, COM
// remap and split for the panel's wiring of its rows.
constexpr uint8_t kRemapValue = 0x52;
// Sixteen equal steps: each level one step brighter than the one below.
constexpr uint8_t kEqualSteps[8] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x01};

uint8_t g_width, g_height;  // the pixel functions' bounds: 0 x 0 while unbound
DDrvCore_Dirty g_dirty;
uint8_t g_frame[kHeight][kRowBytes];

void command(const uint8_t *bytes, size_t count) { VR_PanelBus_Command(bytes, count); }

template <typename... Bytes>
void command(Bytes... bytes) {
    const uint8_t group[] = {uint8_t(bytes)...};
    command(group, sizeof group);
}

void sendContrast(uint8_t contrast) { command(kSetContrast, contrast >> 1); }
void sendBrightness(uint8_t brightness) {
    command(brightness < 85 ? kCurrentQuarter : brightness < 170 ? kCurrentHalf : kCurrentFull);
}

// Sends [x0, x1) x [y0, y1) in whole bytes and waits until it arrived.
void transfer(unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    const unsigned c0 = x0 / 2, c1 = (x1 - 1) / 2;
    command(kSetColumns, c0, c1, kSetRows, y0, y1 - 1);
    for (unsigned y = y0; y < y1; ++y) VR_PanelBus_DataStart(&g_frame[y][c0], c1 - c0 + 1);
    VR_PanelBus_Wait();
}

void configure(VR_DisplayInfo *info) {
    *info = VR_DisplayInfo{kWidth, kHeight, kWidth, kHeight, 4, 4, 4, 0, 0, VR_COLOUR_MODE_GREY};
}

VR_Status openPanel(VR_DisplayInfo *) {
    if (VR_PanelBus_Open() != 0) return VR_ERR_DRIVER;
    VR_PanelBus_Reset();
    VR_PanelBus_Delay(1);
    command(kDisplayOff, kRemap, kRemapValue, kStartLine, 0, kOffset, 0, kMultiplex, kHeight - 1,
            kNormalDisplay);
    command(kGreyTable);
    command(kEqualSteps, sizeof kEqualSteps);
    sendContrast(DDrvCore_Contrast());
    sendBrightness(DDrvCore_Brightness());
    // Start from a black panel rather than whatever the RAM held.
    std::memset(g_frame, 0, sizeof g_frame);
    g_width = kWidth;
    g_height = kHeight;
    DDrvCore_DirtyClear(&g_dirty);
    transfer(0, 0, kWidth, kHeight);
    command(kDisplayOn);
    return VR_OK;
}

void closePanel() {
    command(kDisplayOff);
    VR_PanelBus_Close();
    g_width = g_height = 0;
}

VR_Status refreshPanel() {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    uint32_t x0, y0, x1, y1;
    if (DDrvCore_DirtyTake(&g_dirty, &x0, &y0, &x1, &y1)) transfer(x0, y0, x1, y1);
    return VR_OK;
}

VR_Status refreshPanelArea(const VR_Point *origin, const VR_Size *size) {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    uint32_t x0, y0, x1, y1;
    if (DDrvCore_ClipArea(origin, size, kWidth, kHeight, &x0, &y0, &x1, &y1)) transfer(x0, y0, x1, y1);
    return VR_OK;
}

}  // namespace

extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = configure,
    .open = openPanel,
    .close = closePanel,
    .started = nullptr,
    .refresh = refreshPanel,
    .refreshArea = refreshPanelArea,
    .drawn = nullptr,
    .setBacklight = nullptr,
    .sendContrast = sendContrast,
    .sendBrightness = sendBrightness,
    .setOrientation = nullptr,
    .initialContrast = 0x80,
    .initialBrightness = 0xFF,
    .version = {1, 0, 0},
};

extern "C" {

VR_Status DDrv_SetPixel(VR_Point point, VR_Colour colour) {
    if (point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    uint8_t &byte = g_frame[point.y][point.x / 2];
    const uint8_t level = DDrv_SSD0323_GreyLevel(colour);
    byte = point.x % 2 ? uint8_t((byte & 0xF0) | level) : uint8_t((byte & 0x0F) | level << 4);
    DDrvCore_DirtyAdd(&g_dirty, point.x, point.y, point.x + 1u, point.y + 1u);
    return VR_OK;
}

VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (!colour || point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    const uint8_t byte = g_frame[point.y][point.x / 2];
    *colour = DDrv_SSD0323_GreyColour(point.x % 2 ? byte & 0x0F : byte >> 4);
    return VR_OK;
}

}  // extern "C"
