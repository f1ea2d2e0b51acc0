// DDrv_Fbdev: a Linux frame-buffer device on the driver skeleton. The
// panel is the device's visible area; pixels go straight into its mapped
// memory in the device's own layout, so a refresh has nothing to send.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "DDrv.h"
#include "ddrv_core.h"
#include "fb_device.h"
#include "fb_settings.h"

// The per-pixel path reads the colour word's bytes and the point's halves by
// shifting.
static_assert(std::endian::native == std::endian::little);

namespace {

fbdev::Settings g_settings;
fbdev::FbDevice g_device;

// The per-pixel path reads only these. The bounds are 0 x 0 while unbound,
// so the one bounds test also refuses every call without a device.
uint8_t *g_origin = nullptr;
uint32_t g_stride = 0, g_width = 0, g_height = 0;
fbdev::PixelFormat g_format;
fbdev::PackTables g_pack;
fbdev::Layout g_layout = fbdev::Layout::Generic;

bool swapsAxes(int32_t orientation) {
    return !(orientation == 0 || orientation == 2 || orientation == 4 || orientation == 6);
}

VR_DisplayInfo describe(const fbdev::FbDevice &d, int32_t orientation) {
    VR_DisplayInfo info{};
    info.xSize = d.width;
    info.ySize = d.height;
    info.displayWidth = swapsAxes(orientation) ? d.height : d.width;
    info.displayHeight = swapsAxes(orientation) ? d.width : d.height;
    info.crRed = d.format.red.length;
    info.crGreen = d.format.green.length;
    info.crBlue = d.format.blue.length;
    info.orientation = orientation;
    info.colourMode = 2;
    return info;
}

uint8_t *pixelAt(VR_Point p) {
    return g_origin + size_t(p.y) * g_stride + size_t(p.x) * g_format.bytesPerPixel;
}

// Out of line, so that the common layouts' paths keep their registers and
// return on their own.
[[gnu::noinline]] VR_Status setThroughTables(uint8_t *at, VR_Colour colour) {
    g_format.store(at, g_pack.pack(colour));
    return VR_OK;
}

}  // namespace

extern "C" DDRV_API VR_Status DDrv_SetPixel(VR_Point point, VR_Colour colour) {
    // x is the point's low half, y its high half (one 32-bit word).
    const uint32_t xy = std::bit_cast<uint32_t>(point);
    const size_t x = xy & 0xFFFFu, y = xy >> 16;
    if (x >= g_width || y >= g_height) return VR_ERR_DRIVER;
    // The common layouts straight from the colour word (byte 0 reserved,
    // then red, green, blue) with a constant pixel size, RGB565 tested
    // first: on this path every instruction shows. Every other layout goes
    // through the tables.
    uint8_t *const row = g_origin + y * g_stride;
    const uint32_t word = std::bit_cast<uint32_t>(colour);
    if (g_layout == fbdev::Layout::Rgb565) {
        const uint16_t v = uint16_t((word & 0xF800u) | ((word >> 13) & 0x07E0u) | (word >> 27));
        std::memcpy(row + x * 2, &v, 2);
        return VR_OK;
    }
    if (g_layout == fbdev::Layout::Xrgb8888) {
        // Byte 0 of the word lands in the unused top byte (X), or under the
        // transparency bits, which opaque sets.
        const uint32_t v = __builtin_bswap32(word) | g_format.opaque;
        std::memcpy(row + x * 4, &v, 4);
        return VR_OK;
    }
    if (g_layout == fbdev::Layout::Xbgr8888) {
        const uint32_t v = (word >> 8) | g_format.opaque;
        std::memcpy(row + x * 4, &v, 4);
        return VR_OK;
    }
    return setThroughTables(row + x * g_format.bytesPerPixel, colour);
}

extern "C" DDRV_API VR_Status DDrv_GetPixel(VR_Point point, VR_Colour *colour) {
    if (colour == nullptr || point.x >= g_width || point.y >= g_height) return VR_ERR_DRIVER;
    *colour = g_format.unpack(g_format.load(pixelAt(point)));
    return VR_OK;
}

namespace {

// The value DDrv_SetPixel stores for a colour, by the same route: byte 0
// of the word lands where the per-pixel path puts it.
uint32_t valueOf565(VR_Colour colour) {
    const uint32_t word = std::bit_cast<uint32_t>(colour);
    return (word & 0xF800u) | ((word >> 13) & 0x07E0u) | (word >> 27);
}

uint32_t valueOf(VR_Colour colour) {
    const uint32_t word = std::bit_cast<uint32_t>(colour);
    switch (g_layout) {
        case fbdev::Layout::Rgb565:
            return valueOf565(colour);
        case fbdev::Layout::Xrgb8888:
            return __builtin_bswap32(word) | g_format.opaque;
        case fbdev::Layout::Xbgr8888:
            return (word >> 8) | g_format.opaque;
        default:
            return g_pack.pack(colour);
    }
}

// n pixels of one value from at on: whole words where the size allows.
void fillPixels(uint8_t *at, size_t n, uint32_t value) {
    switch (g_format.bytesPerPixel) {
        case 2:
            std::fill_n(reinterpret_cast<uint16_t *>(at), n, uint16_t(value));
            break;
        case 4:
            std::fill_n(reinterpret_cast<uint32_t *>(at), n, value);
            break;
        default:
            for (size_t i = 0; i < n; ++i) g_format.store(at + i * 3, value);
    }
}

// The status the per-pixel path gives for its last pixel.
VR_Status lastPixel(uint32_t x, uint32_t y) { return x < g_width && y < g_height ? VR_OK : VR_ERR_DRIVER; }

}  // namespace

// The fast entries: the per-pixel path's bytes, a row at a time, cut at the
// visible area's edges.
extern "C" DDRV_OPTIONAL VR_Status DDrv_FillRect(VR_Point origin, VR_Size size, VR_Colour colour) {
    if (size.width == 0 || size.height == 0) return VR_OK;
    const uint32_t x1 = std::min<uint32_t>(uint32_t(origin.x) + size.width, g_width);
    const uint32_t y1 = std::min<uint32_t>(uint32_t(origin.y) + size.height, g_height);
    if (origin.x < x1) {
        const uint32_t value = valueOf(colour);
        for (uint32_t y = origin.y; y < y1; ++y)
            fillPixels(pixelAt(VR_Point{origin.x, uint16_t(y)}), x1 - origin.x, value);
    }
    return lastPixel(uint32_t(origin.x) + size.width - 1, uint32_t(origin.y) + size.height - 1);
}

extern "C" DDRV_OPTIONAL VR_Status DDrv_WriteRow(VR_Point start, const VR_Colour *colours, uint16_t count) {
    if (count == 0) return VR_OK;
    if (start.y < g_height && start.x < g_width) {
        uint8_t *at = pixelAt(start);
        const uint32_t n = std::min<uint32_t>(count, g_width - start.x);
        // One loop per layout, so the layout is tested once per row.
        switch (g_layout) {
            case fbdev::Layout::Rgb565:
                for (uint32_t i = 0; i < n; ++i, at += 2) {
                    const uint16_t v = uint16_t(valueOf565(colours[i]));
                    std::memcpy(at, &v, 2);
                }
                break;
            case fbdev::Layout::Xrgb8888:
            case fbdev::Layout::Xbgr8888: {
                const bool rgb = g_layout == fbdev::Layout::Xrgb8888;
                for (uint32_t i = 0; i < n; ++i, at += 4) {
                    const uint32_t word = std::bit_cast<uint32_t>(colours[i]);
                    const uint32_t v = (rgb ? __builtin_bswap32(word) : word >> 8) | g_format.opaque;
                    std::memcpy(at, &v, 4);
                }
                break;
            }
            default:
                for (uint32_t i = 0; i < n; ++i, at += g_format.bytesPerPixel)
                    g_format.store(at, g_pack.pack(colours[i]));
        }
    }
    return lastPixel(uint32_t(start.x) + count - 1, start.y);
}

namespace {

VR_Status openPanel(VR_DisplayInfo *info) {
    g_settings = fbdev::readSettings();
    std::string error;
    if (!fbdev::openDevice(g_settings.device, g_device, error)) {
        std::fprintf(stderr, "DDrv_Fbdev: %s\n", error.c_str());
        return VR_ERR_DRIVER;
    }
    *info = describe(g_device, g_settings.orientation);
    g_origin = g_device.origin;
    g_stride = g_device.stride;
    g_format = g_device.format;
    g_pack.build(g_format);
    g_layout = fbdev::commonLayout(g_format);
    g_width = g_device.width;
    g_height = g_device.height;
    return VR_OK;
}

void closePanel() {
    g_width = g_height = 0;
    g_origin = nullptr;
    fbdev::closeDevice(g_device);
}

// The mapped memory is the screen (deferred-I/O drivers pick writes up by
// themselves), so there is nothing to send.
VR_Status refreshPanel() { return VR_OK; }
VR_Status refreshPanelArea(const VR_Point *, const VR_Size *) { return VR_OK; }

}  // namespace

// No keys, backlight, contrast or brightness of its own (the backlight lives
// in /sys/class/backlight); the orientation is the configured one, the
// kernel's rotation is set with fbcon or the device tree, not here.
extern "C" const DDrvCore_Panel DDrvCore_panel = {
    .configure = nullptr,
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
    // From vrlib_add_driver(... VERSION) in CMakeLists.txt.
    .version = {DDRV_VERSION_MAJOR, DDRV_VERSION_MINOR, DDRV_VERSION_PATCH},
};
