// The board picture "Board_<XSize>_<YSize>.bmp", read from the page's
// folder as the desktop window reads it from its own: a file shorter than
// its header says is refused, and the key colour is see-through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ddrvweb {

// "Board_320_240.bmp" for a 320 x 240 panel.
std::string boardPictureName(int xSize, int ySize);

// The picture as the page shows it: bytes R, G, B, A per pixel, row after
// row; alpha 0 where the picture holds the key colour, 255 elsewhere.
struct BoardPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Uncompressed 24- and 32-bit pictures, bottom-up or top-down (the formats
// the board tools write). False, leaving the picture empty, for a missing,
// truncated or garbled file, one that is no regular file (never waited
// on) or another format; `why` then says which.
bool loadBoardPicture(const std::string &path, BoardPicture &picture, std::string &why);

}  // namespace ddrvweb
