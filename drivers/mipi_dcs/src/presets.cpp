// The panels most users wire up, as configuration records, and their
// families' initialisation tables: the maker's power, timing and voltage
// commands, each the setting its family's modules are sold with. The
// standard commands around them are the driver's own (powerUp in panel.cpp).
#include <cctype>

#include "DDrv_MipiDcs.h"

extern "C" {

// IPS panels of 240 x 240 and 240 x 135 on a 240 x 320 memory.
const uint8_t DDrv_MipiDcs_InitIps[] = {
    0xB2,
    5,
    0x0C,
    0x0C,
    0x00,
    0x33,
    0x33,  // porches
    0xB7,
    1,
    0x35,  // gate voltages
    0xBB,
    1,
    0x19,  // common voltage
    0xC0,
    1,
    0x2C,  // LCD control
    0xC2,
    1,
    0x01,  // voltages from the next two
    0xC3,
    1,
    0x12,  // source voltage
    0xC4,
    1,
    0x20,  // voltage offset
    0xC6,
    1,
    0x0F,  // 60 frames a second
    0xD0,
    2,
    0xA4,
    0xA1,  // power control
    DDRV_MIPI_DCS_TABLE_END,
};

// 320 x 240 TFT panels (240 x 320 as scanned).
const uint8_t DDrv_MipiDcs_InitTft320x240[] = {
    0xC0,
    1,
    0x23,  // power control 1: grey-scale voltage
    0xC1,
    1,
    0x10,  // power control 2: step-up factor
    0xC5,
    2,
    0x3E,
    0x28,  // common voltage, high and low
    0xC7,
    1,
    0x86,  // common voltage offset
    0xB1,
    2,
    0x00,
    0x18,  // 70 frames a second
    0xB6,
    3,
    0x08,
    0x82,
    0x27,  // display function: scan and 320 lines
    DDRV_MIPI_DCS_TABLE_END,
};

// 160 x 128 TFT panels (128 x 160 as scanned) on a 132 x 162 memory.
const uint8_t DDrv_MipiDcs_InitTft160x128[] = {
    0xB1,
    3,
    0x01,
    0x2C,
    0x2D,  // frame rate, normal mode
    0xB2,
    3,
    0x01,
    0x2C,
    0x2D,  // idle mode
    0xB3,
    6,
    0x01,
    0x2C,
    0x2D,
    0x01,
    0x2C,
    0x2D,  // partial mode
    0xB4,
    1,
    0x07,  // column inversion
    0xC0,
    3,
    0xA2,
    0x02,
    0x84,  // power control 1 to 5
    0xC1,
    1,
    0xC5,  //
    0xC2,
    2,
    0x0A,
    0x00,  //
    0xC3,
    2,
    0x8A,
    0x2A,  //
    0xC4,
    2,
    0x8A,
    0xEE,  //
    0xC5,
    DDRV_MIPI_DCS_WAIT | 1,
    0x0E,
    10,  // common voltage, settling
    DDRV_MIPI_DCS_TABLE_END,
};

}  // extern "C"

namespace {

struct Preset {
    const char *name;
    DDrv_MipiDcs_Config config;
};

// Each turned so that the display is as named; 16 bits, a frame buffer
// that sends what changed.
constexpr Preset kPresets[] = {
    {"240x240 IPS",
     {240, 240, 0, 0, 240, 320, 0, 0, 16, 1, DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_CHANGED,
      DDrv_MipiDcs_InitIps, 40000000, nullptr, 0}},
    {"240x135 IPS",
     {135, 240, 52, 40, 240, 320, 1, 0, 16, 1, DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_CHANGED,
      DDrv_MipiDcs_InitIps, 40000000, nullptr, 0}},
    {"320x240 TFT",
     {240, 320, 0, 0, 240, 320, 1, 1, 16, 0, DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_CHANGED,
      DDrv_MipiDcs_InitTft320x240, 40000000, nullptr, 0}},
    {"160x128 TFT",
     {128, 160, 2, 1, 132, 162, 1, 1, 16, 0, DDRV_MIPI_DCS_FRAME_BUFFER, DDRV_MIPI_DCS_SEND_CHANGED,
      DDrv_MipiDcs_InitTft160x128, 15000000, nullptr, 0}},
};

// Equal ignoring case, with the blanks around `given` ignored.
bool sameName(const char *given, const char *name) {
    while (*given == ' ' || *given == '\t') ++given;
    for (; *name; ++given, ++name)
        if (std::tolower(uint8_t(*given)) != std::tolower(uint8_t(*name))) return false;
    while (*given == ' ' || *given == '\t') ++given;
    return *given == '\0';
}

}  // namespace

extern "C" DDRV_API const DDrv_MipiDcs_Config *DDrv_MipiDcs_Preset(const char *name) {
    if (!name) return nullptr;
    for (const Preset &p : kPresets)
        if (sameName(name, p.name)) return &p.config;
    return nullptr;
}

extern "C" DDRV_API const char *DDrv_MipiDcs_PresetName(uint32_t index) {
    return index < sizeof kPresets / sizeof kPresets[0] ? kPresets[index].name : nullptr;
}
