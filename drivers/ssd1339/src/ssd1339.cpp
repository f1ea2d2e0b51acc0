// DDrv_SSD1339: a 132 x 132 SSD1339 colour OLED on the driver skeleton and
// the panel bus.
//
// The frame buffer holds the pixels as they travel (ssd1339_colour.h), row
// after row. Drawing only changes it and widens the dirty window; a
// refresh sets the controller's column and row window, starts its write
// and sends the rows inside it straight from the frame buffer.
#include <cstring>

#include "DDrv.h"
#include "DDrv_SSD1339.h"
#include "ddrv_core.h"
#include "ddrv_frame.h"
#include "ssd1339_colour.h"
#include "vr_panel_bus.h"

namespace {

constexpr unsigned kSize = DDRV_SSD1339_WIDTH;
static_assert(DDRV_SSD1339_WIDTH == DDRV_SSD1339_HEIGHT, "the glass is square");

enum : uint8_t {
    kSetColumns = 0x15,  // first, last column
    kSetRows = 0x75,     // first, last row
    kWriteRam = 0x5C,
    kRemap = 0xA0,  // colour depth (bits 7..6), colour order, increment
    kStartLine = 0xA1,
    kOffset = 0xA2,
    kNormalDisplay = 0xA6,
    kDisplayOff = 0xAE,
    kDisplayOn = 0xAF,
    kContrast = 0xC1,       // colours A, B, C
    kMasterCurrent = 0xC7,  // 0..15
};
// Horizontal increment, columns and rows in order, red first: the depth
// alone differs.
constexpr uint8_t kRemap65k = 0x40, kRemap262k = 0x80;

const DDrv_SSD1339_Config &config() { return DDrv_SSD1339_config; }
unsigned bits() { return config().bitsPerPixel; }
unsigned bytesPerPixel() { return config().bitsPerPixel == 16 ? 2 : 3; }

uint8_t g_width, g_height;  // the pixel functions' bounds: 0 x 0 while unbound
DDrvCore_Dirty g_dirty;

template <typename... Bytes>
void command(Bytes... bytes) {
    const uint8_t group[] = {uint8_t(bytes)...};
    VR_PanelBus_Command(group, sizeof group);
}

uint8_t *pixel(unsigned x, unsigned y) { return config().frame + (size_t(y) * kSize + x) * bytesPerPixel(); }

void sendContrast(uint8_t contrast) { command(kContrast, contrast, contrast, contrast); }
void sendBrightness(uint8_t brightness) { command(kMasterCurrent, brightness >> 4); }

// Sends [x0, x1) x [y0, y1) and waits until it arrived.
void transfer(unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    command(kSetColumns, x0, x1 - 1, kSetRows, y0, y1 - 1, kWriteRam);
    for (unsigned y = y0; y < y1; ++y) VR_PanelBus_DataStart(pixel(x0, y), (x1 - x0) * bytesPerPixel());
    VR_PanelBus_Wait();
}

void configure(VR_DisplayInfo *info) {
    const uint8_t red = bits() == 16 ? 5 : 6, blue = red;
    *info = VR_DisplayInfo{kSize, kSize, kSize, kSize, red, 6, blue, 0, 0, VR_COLOUR_MODE_COLOUR};
}

VR_Status openPanel(VR_DisplayInfo *) {
    const DDrv_SSD1339_Config &c = config();
    if ((c.bitsPerPixel != 16 && c.bitsPerPixel != 18) || !c.frame || VR_PanelBus_Open() != 0)
        return VR_ERR_DRIVER;
    VR_PanelBus_Reset();
    VR_PanelBus_Delay(1);
    command(kDisplayOff, kRemap, bits() == 16 ? kRemap65k : kRemap262k, kStartLine, 0, kOffset, 0,
            kNormalDisplay);
    sendContrast(DDrvCore_Contrast());
    sendBrightness(DDrvCore_Brightness());
    // Start from a black panel rather than whatever the RAM held.
    std::memset(c.frame, 0, size_t(kSize) * kSize * bytesPerPixel());
    g_width = g_height = kSize;
    DDrvCore_DirtyClear(&g_dirty);
    transfer(0, 0, kSize, kSize);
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
    if (DDrvCore_ClipArea(origin, size, kSize, kSize, &x0, &y0, &x1, &y1)) transfer(x0, y0, x1, y1);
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
    DDrv_SSD1339_Pack(colour, bits(), pixel(point.x, point.y));
    DDrvCore_DirtyAdd(&g_dirty, point.x, point.y, point.x + 1u, point.y + 1u);
    return VR_OK;
}

VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (!colour || point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    *colour = DDrv_SSD1339_Unpack(pixel(point.x, point.y), bits());
    return VR_OK;
}

// The colour packed once, then copied to every pixel of the rectangle.
DDRV_OPTIONAL VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    uint32_t x1, y1;
    const VR_Status last = DDrvCore_ClipFill(origin, size, g_width, g_height, &x1, &y1);
    if (x1 == origin.x) return last;
    const unsigned n = bytesPerPixel();
    uint8_t wire[3];
    DDrv_SSD1339_Pack(colour, bits(), wire);
    for (unsigned y = origin.y; y < y1; ++y) {
        uint8_t *p = pixel(origin.x, y);
        for (unsigned x = origin.x; x < x1; ++x, p += n) std::memcpy(p, wire, n);
    }
    DDrvCore_DirtyAdd(&g_dirty, origin.x, origin.y, x1, y1);
    return last;
}

}  // extern "C"
