// The display parameters: section [DisplayParams] of the driver's INI file.
#pragma once

#include <cstddef>
#include <string>

#include "DDrv.h"

namespace lumisim {

// The INI file, relative to the process's current directory.
inline constexpr const char *kIniFileName = "Lumisim.ini";

// The 24-byte display parameters: the panel's place in the board picture,
// then exactly the display-info record.
struct DisplayParams {
    uint16_t xPosDisplay;
    uint16_t yPosDisplay;
    VR_DisplayInfo info;
};
static_assert(sizeof(DisplayParams) == 24);
static_assert(offsetof(DisplayParams, info) == 4);

// Reads section DisplayParams of the INI file at path, with the driver's
// defaults and read order. Lines may be of any length. Only a regular file
// is read: a missing, empty, unreadable or garbled file, or one that is no
// regular file (a FIFO, a device), gives a 320 x 240 panel, orientation 0,
// colour mode 2 with resolutions 8, 8, 8, placed at (0, 0). The resolutions
// read as the colour mode has them: colour, CRRed/CRGreen/CRBlue each (0 is
// 8); grey, the largest of the three in all three (0 or over 8 is 8);
// one-bit, 1; any other mode, 0.
DisplayParams readDisplayParams(const char *path = kIniFileName);

// The same from the INI file's content, as vrcommon::readIniFile gives it.
DisplayParams parseDisplayParams(const std::string &ini);

}  // namespace lumisim
