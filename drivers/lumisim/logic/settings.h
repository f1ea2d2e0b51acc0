// Everything the driver reads from Lumisim.ini and the environment at each
// initialisation, for the logic and the window side alike: the display
// parameters, the window's zoom, how the panel is shown ([Window]), the
// panel's bus ([Bus]) and the [Keys] section.
#pragma once

#include <cstdint>

#include "display_params.h"
#include "ini_file.h"

namespace lumisim {

inline constexpr int kMaxZoom = 8;

// How the panel's pixels are shown: as the frame buffer holds them, with
// the panel's colour resolution, as grey levels or as one bit.
enum class LookKind : uint8_t { Exact, Panel, Grey, Mono };

// [Window] beyond the zoom. Each key has an environment variable that wins
// over it; an invalid value of either gives one warning on standard error
// and the default. The look's default is the colour mode's: grey for a
// grey panel, mono for a one-bit one, exact otherwise.
struct ViewSettings {
    LookKind look = LookKind::Exact;  // Look=exact|panel|grey|mono, LUMISIM_LOOK
    uint32_t tint = 0xFFFFFF;         // Tint=RRGGBB, LUMISIM_TINT: lit grey and mono pixels
    bool grid = false;                // Grid=0|1, LUMISIM_GRID: at zoom 3 and above
    bool areaRefresh = false;         // AreaRefresh=whole|exact, LUMISIM_AREA_REFRESH
    bool showRefresh = false;         // ShowRefresh=0|1, LUMISIM_SHOW_REFRESH
};

// [Bus]: what a refresh costs on the panel's bus. No clock, no cost.
struct BusSettings {
    uint32_t clock = 0;         // Clock=<Hz>, LUMISIM_BUS_CLOCK; 0: no bus
    uint32_t bitsPerPixel = 0;  // BitsPerPixel=1..32, LUMISIM_BUS_BITS_PER_PIXEL; else the colour mode's
    uint32_t overhead = 0;      // Overhead=<bytes per transfer>, LUMISIM_BUS_OVERHEAD
    bool wait = false;          // Wait=0|1, LUMISIM_BUS_WAIT: headless refreshes take the time too
};

struct Settings {
    DisplayParams params;
    // 1 to kMaxZoom: [Window] Zoom=, overridden by LUMISIM_ZOOM; an invalid
    // value of either gives one warning on standard error and zoom 1.
    int zoom = 1;
    ViewSettings view;
    BusSettings bus;
    // [Keys] as written, "<key name>=<code>" each; the window side knows
    // the key names.
    vrcommon::IniEntries keys;
};

Settings readSettings(const char *iniPath = kIniFileName);

// The name Look= gives the look: "exact", "panel", "grey", "mono".
const char *lookName(LookKind look);

}  // namespace lumisim
