// DDrv_SSD0323: a 128 x 64 SSD0323 OLED on the driver skeleton.
//
// The frame buffer mirrors the controller's display RAM: 4 bits per pixel,
// two pixels a byte (the left one in the high nibble), 64 bytes a row, 4 KB
// in all. Drawing only changes the frame buffer; a refresh sends a column
// and row window to the controller and then just the bytes inside it.
#include <cstring>
#include <initializer_list>

#include "DDrv.h"
#include "DDrv_SSD0323.h"
#include "ddrv_core.h"
#include "ddrv_frame.h"
#include "ssd0323_grey.h"

namespace {

constexpr int kWidth = DDRV_SSD0323_WIDTH, kHeight = DDRV_SSD0323_HEIGHT;
constexpr int kRowBytes = kWidth / 2;

// Controller commands (each followed by its argument bytes).
enum : uint8_t {
    kSetColumns = 0x15,      // first, last byte column (0..63)
    kSetRows = 0x75,         // first, last row (0..79)
    kSetContrast = 0x81,     // contrast current, 0..127
    kCurrentQuarter = 0x84,  // segment current range: brightness
    kCurrentHalf = 0x85,
    kCurrentFull = 0x86,
    kRemap = 0xA0,          // address increment and nibble order
    kNormalDisplay = 0xA4,  // show the RAM (not all on, all off or inverted)
    kMultiplex = 0xA8,      // rows driven, minus one
    kDisplayOff = 0xAE,
    kDisplayOn = 0xAF,
};
// Horizontal address increment (so a window fills row by row), nibble remap
// (the left pixel in the high nibble), COM remap and split for the panel's
// wiring of its rows.
constexpr uint8_t kRemapValue = 0x52;

// Bounds of the pixel functions: the panel while bound, 0 x 0 while not.
uint8_t g_width, g_height;
// Apart from the settings, so that it lies in zeroed RAM rather than taking
// 4 KB of initial values from flash.
uint8_t g_frame[kHeight][kRowBytes];

void command(std::initializer_list<uint8_t> bytes) { DDrv_SSD0323_PortCommand(bytes.begin(), bytes.size()); }

// Contrast 0..255 to the controller's 7-bit contrast current.
void sendContrast(uint8_t contrast) { command({kSetContrast, uint8_t(contrast >> 1)}); }

// Brightness in three steps of the segment current range.
void sendBrightness(uint8_t brightness) {
    command({brightness < 85 ? kCurrentQuarter : brightness < 170 ? kCurrentHalf : kCurrentFull});
}

bool inside(VR_Point p) { return p.x < g_width && p.y < g_height; }

// Stores a grey level as the left (high) or right (low) nibble of its byte.
void putLevel(uint32_t x, uint32_t y, uint8_t level) {
    uint8_t &byte = g_frame[y][x / 2];
    byte = x % 2 ? uint8_t((byte & 0xF0) | level) : uint8_t((byte & 0x0F) | level << 4);
}

// Sends the pixels of [x0, x1) x [y0, y1), widened to whole bytes.
void transfer(int x0, int y0, int x1, int y1) {
    const int c0 = x0 / 2, c1 = (x1 - 1) / 2;
    command({kSetColumns, uint8_t(c0), uint8_t(c1)});
    command({kSetRows, uint8_t(y0), uint8_t(y1 - 1)});
    for (int y = y0; y < y1; ++y) DDrv_SSD0323_PortData(&g_frame[y][c0], size_t(c1 - c0 + 1));
}

// Sixteen grey levels: grey mode, four bits of grey.
void configure(VR_DisplayInfo *info) {
    *info = VR_DisplayInfo{kWidth, kHeight, kWidth, kHeight, 4, 4, 4, 0, 0, VR_COLOUR_MODE_GREY};
}

VR_Status openPanel(VR_DisplayInfo *) {
    if (DDrv_SSD0323_PortOpen() != 0) return VR_ERR_DRIVER;
    command({kDisplayOff});
    command({kRemap, kRemapValue});
    command({kMultiplex, kHeight - 1});
    command({kNormalDisplay});
    sendContrast(DDrvCore_Contrast());
    sendBrightness(DDrvCore_Brightness());
    // Start from a black panel rather than whatever the RAM held.
    std::memset(g_frame, 0, sizeof g_frame);
    g_width = kWidth;
    g_height = kHeight;
    transfer(0, 0, kWidth, kHeight);
    command({kDisplayOn});
    return VR_OK;
}

// Nothing more is sent once the panel is down.
void closePanel() {
    command({kDisplayOff});
    g_width = g_height = 0;
}

VR_Status refreshPanel() {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    transfer(0, 0, kWidth, kHeight);
    return VR_OK;
}

// Only the area's rows and byte columns travel; an area reaching beyond the
// panel is cut at its edge, and a null, empty or wholly outside one sends
// nothing.
VR_Status refreshPanelArea(const VR_Point *origin, const VR_Size *size) {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    uint32_t x0, y0, x1, y1;
    if (DDrvCore_ClipArea(origin, size, kWidth, kHeight, &x0, &y0, &x1, &y1))
        transfer(int(x0), int(y0), int(x1), int(y1));
    return VR_OK;
}

}  // namespace

// An OLED has no backlight; the panel is mounted one way, so orientation
// is accepted and ignored.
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
    if (!inside(point)) return VR_ERR_DRIVER;
    putLevel(point.x, point.y, DDrv_SSD0323_GreyLevel(colour));
    return VR_OK;
}

VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (!colour || !inside(point)) return VR_ERR_DRIVER;
    const uint8_t byte = g_frame[point.y][point.x / 2];
    *colour = DDrv_SSD0323_GreyColour(point.x % 2 ? byte & 0x0F : byte >> 4);
    return VR_OK;
}

// The fast entries: the area's pixels on the panel as nibbles, whole bytes
// where two pixels share one; the last pixel's status.
VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    uint32_t x1, y1;
    const VR_Status last = DDrvCore_ClipFill(origin, size, g_width, g_height, &x1, &y1);
    const uint8_t level = DDrv_SSD0323_GreyLevel(colour);
    for (uint32_t y = origin.y; y < y1; ++y) {
        uint32_t x = origin.x;
        if (x < x1 && x % 2) putLevel(x++, y, level);
        if (x + 1 < x1) {
            std::memset(&g_frame[y][x / 2], level * 0x11, (x1 - x) / 2);
            x += (x1 - x) & ~1u;
        }
        if (x < x1) putLevel(x, y, level);
    }
    return last;
}

VR_Status DDrv_WriteRow(VR_Point start, const VR_Colour *colours, uint16_t count) {
    uint32_t x1;
    const VR_Status last = DDrvCore_ClipRow(start, count, g_width, g_height, &x1);
    for (uint32_t x = start.x; x < x1; ++x)
        putLevel(x, start.y, DDrv_SSD0323_GreyLevel(colours[x - start.x]));
    return last;
}

// Boards call it from their key interrupt.
void DDrv_SSD0323_KeyEvent(uint32_t key, uint32_t pressed) { DDrvCore_KeyEvent(key, pressed); }

}  // extern "C"
