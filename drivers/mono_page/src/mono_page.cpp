// DDrv_MonoPage: one-bit page-addressed panels on the driver skeleton.
//
// The frame buffer is the controller's display RAM as the glass shows it:
// page p (rows 8p .. 8p + 7) of column x is byte p * width + x, its top row
// in bit 0. Drawing only changes the frame buffer and widens the dirty
// window; a refresh sends the window's pages and columns, no more.
#include <cstring>

#include "DDrv.h"
#include "DDrv_MonoPage.h"
#include "ddrv_colour.h"
#include "ddrv_core.h"
#include "ddrv_frame.h"
#include "vr_panel_bus.h"

namespace {

const DDrv_MonoPage_Config &config() { return DDrv_MonoPage_config; }

// Commands shared by the family (each a single byte unless noted).
enum : uint8_t {
    kColumnLow = 0x00,       // + low nibble of the column
    kColumnHigh = 0x10,      // + high nibble
    kStartLine = 0x40,       // + display start line
    kContrast = 0x81,        // + level (ST7565R: electronic volume 0..63)
    kSegmentsNormal = 0xA0,  // ADC select; 0xA1 reversed
    kAllPointsNormal = 0xA4,
    kNormalDisplay = 0xA6,
    kDisplayOff = 0xAE,
    kDisplayOn = 0xAF,
    kPage = 0xB0,        // + page
    kComsNormal = 0xC0,  // COM scan; 0xC8 reversed
    kComsReversed = 0xC8,
    // ST7565R
    kBias9 = 0xA2,          // 0xA3: 1/7
    kResistorRatio = 0x20,  // + ratio 0..7
    kPowerAllOn = 0x2F,     // booster, regulator and follower on
    kSoftwareReset = 0xE2,
    // SSD1306 and SSD0303
    kAddressingMode = 0x20,  // + 0 horizontal, 2 page (SSD1306)
    kColumnWindow = 0x21,    // + first, last column (SSD1306)
    kPageWindow = 0x22,      // + first, last page (SSD1306)
    kChargePump = 0x8D,      // + 0x14 on (SSD1306)
    kDcDc = 0xAD,            // + 0x8B on (SSD0303)
    kMultiplex = 0xA8,       // + rows - 1
    kDisplayOffset = 0xD3,   // + 0
    kClock = 0xD5,           // + divider and frequency
    kPrecharge = 0xD9,       // + phases
    kComPins = 0xDA,         // + 0x02 sequential, 0x12 alternative
    kVcomDeselect = 0xDB,    // + level
};

// I2C control bytes: Co = 1 and D/C = 0, one command byte follows and then
// another control byte; Co = 0 and D/C = 1, display data up to the stop.
constexpr uint8_t kControlCommand = 0x80;
constexpr uint8_t kControlData = 0x40;

// The largest RAM of the family: 132 columns, 8 pages.
constexpr unsigned kRamColumns = 132, kPages = 8;
// Bytes of the longest command with its arguments.
constexpr size_t kMaxCommands = 3;

// Bounds of the pixel functions: the panel while bound, 0 x 0 while not.
uint16_t g_width, g_height;
// The rows drawn since the last refresh; their whole pages are sent.
DDrvCore_Dirty g_dirty;

bool i2c() { return (config().flags & DDRV_MONOPAGE_I2C) != 0; }
bool ssd() { return config().controller != DDRV_MONOPAGE_ST7565R; }

void commands(const uint8_t *bytes, size_t count) {
    if (!i2c()) {
        VR_PanelBus_Command(bytes, count);
        return;
    }
    uint8_t message[2 * kMaxCommands];
    for (size_t i = 0; i < count; ++i) {
        message[2 * i] = kControlCommand;
        message[2 * i + 1] = bytes[i];
    }
    VR_PanelBus_Command(message, 2 * count);
}

// One command and its arguments: one I2C message. (QEMU's SSD0303 loses
// track of the control bytes after an argument within a message.)
template <typename... Bytes>
void command(Bytes... bytes) {
    static_assert(sizeof...(bytes) <= kMaxCommands, "a command longer than kMaxCommands");
    const uint8_t group[] = {uint8_t(bytes)...};
    commands(group, sizeof group);
}

// Display RAM from the frame buffer: started straight from it over SPI
// (it stays unchanged until the refresh waits), one message per call on
// I2C, its control byte first.
void data(const uint8_t *bytes, size_t count) {
    if (!i2c()) {
        VR_PanelBus_DataStart(bytes, count);
        return;
    }
    uint8_t message[1 + kRamColumns];
    while (count > 0) {
        const size_t n = count < kRamColumns ? count : kRamColumns;
        message[0] = kControlData;
        std::memcpy(message + 1, bytes, n);
        VR_PanelBus_Data(message, n + 1);
        bytes += n;
        count -= n;
    }
}

uint8_t *pageByte(unsigned x, unsigned y) { return &config().frame[(y >> 3) * config().width + x]; }
uint8_t rowBit(unsigned y) { return uint8_t(1u << (y & 7)); }

// Sends columns [x0, x1) of pages [p0, p1) and waits until they arrived.
void transfer(unsigned x0, unsigned x1, unsigned p0, unsigned p1) {
    const DDrv_MonoPage_Config &c = config();
    const unsigned column = c.columnOffset + x0;
    if (c.flags & DDRV_MONOPAGE_HORIZONTAL) {
        command(kColumnWindow, column, column + (x1 - x0) - 1);
        command(kPageWindow, p0, p1 - 1);
        if (x0 == 0 && x1 == c.width)
            data(pageByte(0, p0 * 8), size_t(p1 - p0) * c.width);
        else
            for (unsigned p = p0; p < p1; ++p) data(pageByte(x0, p * 8), x1 - x0);
    } else {
        for (unsigned p = p0; p < p1; ++p) {
            command(kPage | p);
            command(kColumnHigh | (column >> 4));
            command(kColumnLow | (column & 15));
            data(pageByte(x0, p * 8), x1 - x0);
        }
    }
    VR_PanelBus_Wait();
}

// ST7565R: electronic volume 0..63; the OLEDs take all 256 steps.
void sendContrast(uint8_t contrast) {
    command(kContrast, config().controller == DDRV_MONOPAGE_ST7565R ? contrast >> 2 : contrast);
}

bool drivable(const DDrv_MonoPage_Config &c) {
    const unsigned ramColumns = c.controller == DDRV_MONOPAGE_SSD1306 ? 128 : kRamColumns;
    const bool known = c.controller == DDRV_MONOPAGE_ST7565R || c.controller == DDRV_MONOPAGE_SSD1306 ||
                       c.controller == DDRV_MONOPAGE_SSD0303;
    return known && c.frame && c.width > 0 && c.columnOffset + c.width <= ramColumns && c.height > 0 &&
           c.height % 8 == 0 && c.height <= 64 &&
           (!(c.flags & DDRV_MONOPAGE_HORIZONTAL) || c.controller == DDRV_MONOPAGE_SSD1306);
}

void configure(VR_DisplayInfo *info) {
    const DDrv_MonoPage_Config &c = config();
    *info = VR_DisplayInfo{c.width, c.height, c.width, c.height, 1, 1, 1, 0, 0, VR_COLOUR_MODE_ONE_BIT};
}

void initLcd() {
    const DDrv_MonoPage_Config &c = config();
    command(kSoftwareReset);
    VR_PanelBus_Delay(1);
    command(kDisplayOff);
    command(c.bias ? kBias9 + 1 : kBias9);
    command(c.flags & DDRV_MONOPAGE_SEGMENTS_REVERSED ? kSegmentsNormal + 1 : kSegmentsNormal);
    command(c.flags & DDRV_MONOPAGE_COMS_REVERSED ? kComsReversed : kComsNormal);
    command(kResistorRatio | (c.resistorRatio & 7));
    sendContrast(DDrvCore_Contrast());
    // The power circuits need their time before the glass shows anything.
    command(kPowerAllOn);
    VR_PanelBus_Delay(10);
    command(kStartLine);
    command(kAllPointsNormal);
    command(kNormalDisplay);
}

void initOled() {
    const DDrv_MonoPage_Config &c = config();
    command(kDisplayOff);
    command(kClock, 0x80);
    command(kMultiplex, c.height - 1);
    command(kDisplayOffset, 0);
    command(kStartLine);
    if (c.controller == DDRV_MONOPAGE_SSD1306) {
        command(kChargePump, 0x14);
        command(kAddressingMode, c.flags & DDRV_MONOPAGE_HORIZONTAL ? 0 : 2);
    } else {
        command(kDcDc, 0x8B);
    }
    command(c.flags & DDRV_MONOPAGE_SEGMENTS_REVERSED ? kSegmentsNormal + 1 : kSegmentsNormal);
    command(c.flags & DDRV_MONOPAGE_COMS_REVERSED ? kComsReversed : kComsNormal);
    command(kComPins, c.flags & DDRV_MONOPAGE_COMS_ALTERNATE ? 0x12 : 0x02);
    sendContrast(DDrvCore_Contrast());
    command(kPrecharge, 0xF1);
    command(kVcomDeselect, 0x40);
    command(kAllPointsNormal);
    command(kNormalDisplay);
}

VR_Status openPanel(VR_DisplayInfo *) {
    const DDrv_MonoPage_Config &c = config();
    if (!drivable(c) || VR_PanelBus_Open() != 0) return VR_ERR_DRIVER;
    VR_PanelBus_Reset();
    VR_PanelBus_Delay(1);
    if (ssd())
        initOled();
    else
        initLcd();
    // Start from a dark panel rather than whatever the RAM held.
    std::memset(c.frame, 0, size_t(c.width) * c.height / 8);
    g_width = c.width;
    g_height = c.height;
    DDrvCore_DirtyClear(&g_dirty);
    transfer(0, c.width, 0, c.height / 8u);
    command(kDisplayOn);
    return VR_OK;
}

// Nothing more is sent once the panel is down.
void closePanel() {
    command(kDisplayOff);
    VR_PanelBus_Close();
    g_width = g_height = 0;
}

// What changed since the last refresh; the rest is on the glass already.
VR_Status refreshPanel() {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    uint32_t x0, y0, x1, y1;
    if (DDrvCore_DirtyTake(&g_dirty, &x0, &y0, &x1, &y1)) transfer(x0, x1, y0 / 8, (y1 + 7) / 8);
    return VR_OK;
}

// The area's columns in whole pages; cut at the panel's edge, nothing for
// a null, empty or wholly outside one.
VR_Status refreshPanelArea(const VR_Point *origin, const VR_Size *size) {
    if (!DDrvCore_Bound()) return VR_ERR_DRIVER;
    uint32_t x0, y0, x1, y1;
    if (DDrvCore_ClipArea(origin, size, g_width, g_height, &x0, &y0, &x1, &y1))
        transfer(x0, x1, y0 / 8, (y1 + 7) / 8);
    return VR_OK;
}

}  // namespace

// No backlight (an OLED, or an LCD whose backlight is the board's); no
// brightness control beyond the contrast; mounted one way.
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
    .sendBrightness = nullptr,
    .setOrientation = nullptr,
    .initialContrast = 0x80,
    .initialBrightness = 0,
    .version = {1, 0, 0},
};

extern "C" {

VR_Status DDrv_SetPixel(VR_Point point, VR_Colour colour) {
    if (point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    uint8_t *byte = pageByte(point.x, point.y);
    *byte = DDrv_IsLit(colour) ? uint8_t(*byte | rowBit(point.y)) : uint8_t(*byte & ~rowBit(point.y));
    DDrvCore_DirtyAdd(&g_dirty, point.x, point.y, point.x + 1u, point.y + 1u);
    return VR_OK;
}

VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (!colour || point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    const uint8_t v = *pageByte(point.x, point.y) & rowBit(point.y) ? 255 : 0;
    *colour = VR_Colour{0, v, v, v};
    return VR_OK;
}

// Whole bytes where the rectangle covers a page's eight rows, masks at its
// top and bottom pages.
DDRV_OPTIONAL VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    uint32_t x1, y1;
    const VR_Status last = DDrvCore_ClipFill(origin, size, g_width, g_height, &x1, &y1);
    const unsigned x0 = origin.x, y0 = origin.y;
    const bool lit = DDrv_IsLit(colour);
    for (unsigned y = y0; y < y1;) {
        const unsigned pageEnd = (y / 8 + 1) * 8, to = pageEnd < y1 ? pageEnd : y1;
        uint8_t mask = 0;
        for (unsigned r = y; r < to; ++r) mask = uint8_t(mask | rowBit(r));
        uint8_t *byte = pageByte(x0, y);
        for (unsigned x = x0; x < x1; ++x, ++byte)
            *byte = lit ? uint8_t(*byte | mask) : uint8_t(*byte & ~mask);
        y = to;
    }
    if (x1 > x0) DDrvCore_DirtyAdd(&g_dirty, x0, y0, x1, y1);
    return last;
}

}  // extern "C"
