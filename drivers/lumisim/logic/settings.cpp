#include "settings.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "driver_name.h"
#include "ini_file.h"
#include "whole_number.h"

namespace lumisim {

namespace {

constexpr const char *kLookNames[] = {"exact", "panel", "grey", "mono"};

// A setting as found: its text and where it came from, for the warning.
struct Found {
    const char *key;
    std::string value;
    std::string source;
};

// The variable, when set and not empty, wins over the key of the section.
std::optional<Found> find(const vrcommon::IniEntries &section, const char *iniPath, const char *key,
                          const char *variable) {
    if (const char *env = std::getenv(variable); env && *env) return Found{key, env, variable};
    for (const auto &[name, text] : section)
        if (strcasecmp(name.c_str(), key) == 0) return Found{key, text, std::string(key) + " in " + iniPath};
    return std::nullopt;
}

void warn(const Found &found, const char *what, const char *fallback) {
    std::fprintf(stderr, DDRV_LOG_NAME ": %s \"%s\" (%s) is not %s; using %s\n", found.key,
                 found.value.c_str(), found.source.c_str(), what, fallback);
}

// Each reader leaves `out` as it is when the setting is missing or invalid.
void readWhole(const std::optional<Found> &found, uint32_t low, uint32_t high, uint32_t &out) {
    if (!found) return;
    uint32_t value = 0;
    if (vrcommon::wholeNumber(found->value, value) && value >= low && value <= high) {
        out = value;
        return;
    }
    const std::string what = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    warn(*found, what.c_str(), std::to_string(out).c_str());
}

void readSwitch(const std::optional<Found> &found, bool &out) {
    if (!found) return;
    if (found->value == "0" || found->value == "1") {
        out = found->value == "1";
        return;
    }
    warn(*found, "0 or 1", out ? "1" : "0");
}

// One of names (ignoring case), as its index.
template <size_t N>
void readChoice(const std::optional<Found> &found, const char *const (&names)[N], const char *what,
                uint8_t &out) {
    if (!found) return;
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(found->value.c_str(), names[i]) == 0) {
            out = uint8_t(i);
            return;
        }
    warn(*found, what, names[out]);
}

// RRGGBB in hexadecimal, with or without a leading '#'.
void readColour(const std::optional<Found> &found, uint32_t &out) {
    if (!found) return;
    std::string_view text = found->value;
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    uint32_t value = 0;
    bool ok = text.size() == 6;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        ok = ok && digit >= 0;
        value = value << 4 | uint32_t(digit & 15);
    }
    if (ok) {
        out = value;
        return;
    }
    char fallback[8];
    std::snprintf(fallback, sizeof fallback, "%06X", unsigned(out));
    warn(*found, "a colour RRGGBB in hexadecimal", fallback);
}

// Without Look=, the look shows what the colour mode shows: grey levels
// for a grey panel, lit and dark for a one-bit one, else the frame buffer.
LookKind defaultLook(const VR_DisplayInfo &info) {
    switch (info.colourMode) {
        case VR_COLOUR_MODE_GREY:
            return LookKind::Grey;
        case VR_COLOUR_MODE_ONE_BIT:
            return LookKind::Mono;
        default:
            return LookKind::Exact;
    }
}

// Without BitsPerPixel=, a pixel costs the colour mode's bits: red + green
// + blue, the grey's bits or 1; 24 for a driver's own mode, which states
// none.
uint32_t panelBitsPerPixel(const VR_DisplayInfo &info) {
    switch (info.colourMode) {
        case VR_COLOUR_MODE_COLOUR:
            return uint32_t(info.crRed) + info.crGreen + info.crBlue;
        case VR_COLOUR_MODE_GREY:
            return info.crRed;
        case VR_COLOUR_MODE_ONE_BIT:
            return 1;
        default:
            return 24;
    }
}

int zoomSetting(const vrcommon::IniEntries &window, const char *iniPath) {
    const auto found = find(window, iniPath, "Zoom", "LUMISIM_ZOOM");
    if (!found) return 1;
    uint32_t zoom = 0;
    if (vrcommon::wholeNumber(found->value, zoom) && zoom >= 1 && zoom <= uint32_t(kMaxZoom))
        return int(zoom);
    std::fprintf(stderr, DDRV_LOG_NAME ": zoom \"%s\" (%s) is not a whole number from 1 to %d; using 1\n",
                 found->value.c_str(), found->source.c_str(), kMaxZoom);
    return 1;
}

ViewSettings viewSettings(const vrcommon::IniEntries &window, const char *iniPath,
                          const VR_DisplayInfo &info) {
    ViewSettings view;
    view.look = defaultLook(info);
    auto look = uint8_t(view.look);
    readChoice(find(window, iniPath, "Look", "LUMISIM_LOOK"), kLookNames, "exact, panel, grey or mono", look);
    view.look = LookKind(look);
    readColour(find(window, iniPath, "Tint", "LUMISIM_TINT"), view.tint);
    readSwitch(find(window, iniPath, "Grid", "LUMISIM_GRID"), view.grid);
    constexpr const char *kAreaRefresh[] = {"whole", "exact"};
    uint8_t area = 0;
    readChoice(find(window, iniPath, "AreaRefresh", "LUMISIM_AREA_REFRESH"), kAreaRefresh, "whole or exact",
               area);
    view.areaRefresh = area == 1;
    readSwitch(find(window, iniPath, "ShowRefresh", "LUMISIM_SHOW_REFRESH"), view.showRefresh);
    return view;
}

BusSettings busSettings(const std::string &ini, const char *iniPath, const VR_DisplayInfo &info) {
    const vrcommon::IniEntries bus = vrcommon::iniSection(ini, "Bus");
    BusSettings settings;
    readWhole(find(bus, iniPath, "Clock", "LUMISIM_BUS_CLOCK"), 0, 999999999, settings.clock);
    settings.bitsPerPixel = panelBitsPerPixel(info);
    readWhole(find(bus, iniPath, "BitsPerPixel", "LUMISIM_BUS_BITS_PER_PIXEL"), 1, 32, settings.bitsPerPixel);
    readWhole(find(bus, iniPath, "Overhead", "LUMISIM_BUS_OVERHEAD"), 0, 999999999, settings.overhead);
    readSwitch(find(bus, iniPath, "Wait", "LUMISIM_BUS_WAIT"), settings.wait);
    return settings;
}

}  // namespace

const char *lookName(LookKind look) { return kLookNames[size_t(look)]; }

Settings readSettings(const char *iniPath) {
    Settings settings;
    // Read once for every section: a file that cannot be read is said once.
    const std::string ini = vrcommon::readIniFile(iniPath, DDRV_LOG_NAME);
    settings.params = parseDisplayParams(ini);
    const vrcommon::IniEntries window = vrcommon::iniSection(ini, "Window");
    settings.zoom = zoomSetting(window, iniPath);
    settings.view = viewSettings(window, iniPath, settings.params.info);
    settings.bus = busSettings(ini, iniPath, settings.params.info);
    settings.keys = vrcommon::iniSection(ini, "Keys");
    return settings;
}

}  // namespace lumisim
