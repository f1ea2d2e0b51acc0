#include "fb_settings.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "ini_file.h"
#include "whole_number.h"

namespace fbdev {

Settings readSettings() {
    Settings s;
    // Read with the rules of every driver INI file: a missing file, or one
    // that is no regular file, leaves the defaults (the latter said);
    // nothing blocks.
    for (const auto &[name, value] : vrcommon::readIniSection(kIniFileName, "Fbdev", "DDrv_Fbdev")) {
        if (strcasecmp(name.c_str(), "Device") == 0 && !value.empty()) s.device = value;
        if (strcasecmp(name.c_str(), "Orientation") != 0) continue;
        uint32_t orientation = 0;
        if (vrcommon::wholeNumber(value, orientation)) {
            s.orientation = int32_t(orientation);
        } else {
            std::fprintf(stderr, "DDrv_Fbdev: Orientation \"%s\" in %s is not a whole number; using 0\n",
                         value.c_str(), kIniFileName);
        }
    }
    if (const char *device = std::getenv("DDRV_FBDEV_DEVICE"); device != nullptr && *device != '\0')
        s.device = device;
    return s;
}

}  // namespace fbdev
