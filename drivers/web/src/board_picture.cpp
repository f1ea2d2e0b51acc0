#include "board_picture.h"

#include <unistd.h>

#include "compose.h"
#include "read_file.h"

namespace ddrvweb {

namespace {

// Far above any board picture; a header claiming more is garbled.
constexpr int64_t kMaxSide = 16384;

uint32_t le32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::string boardPictureName(int xSize, int ySize) {
    return "Board_" + std::to_string(xSize) + "_" + std::to_string(ySize) + ".bmp";
}

bool loadBoardPicture(const std::string &path, BoardPicture &picture, std::string &why) {
    picture = {};
    std::vector<uint8_t> file;
    if (std::string error; !vrcommon::tryReadFile(path, vrcommon::kMaxBoardPictureBytes, file, error)) {
        // What is not there at all is the common case, said shortly.
        why = ::access(path.c_str(), F_OK) == 0 ? error : "missing";
        return false;
    }
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || le32(&file[14]) < 40) {
        why = "not a BMP picture";
        return false;
    }
    const uint32_t pixelOffset = le32(&file[10]);
    const int64_t width = int32_t(le32(&file[18]));
    const int64_t height = int32_t(le32(&file[22]));
    const int bits = le16(&file[28]);
    const uint32_t compression = le32(&file[30]);
    const int64_t rows = height < 0 ? -height : height;
    // 32 bits may name their channels (bit fields); only the plain layout is read.
    const bool plainFields = compression == 3 && bits == 32 && file.size() >= 66 &&
                             le32(&file[54]) == 0xFF0000u && le32(&file[58]) == 0xFF00u &&
                             le32(&file[62]) == 0xFFu;
    if ((bits != 24 && bits != 32) || (compression != 0 && !plainFields)) {
        why = "not an uncompressed 24- or 32-bit picture";
        return false;
    }
    if (width <= 0 || rows == 0 || width > kMaxSide || rows > kMaxSide) {
        why = "garbled size";
        return false;
    }
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (int64_t(file.size()) < int64_t(pixelOffset) + rowBytes * rows) {
        why = "truncated";
        return false;
    }
    picture.width = int(width);
    picture.height = int(rows);
    picture.rgba.resize(size_t(width * rows * 4));
    const int step = bits / 8;
    for (int64_t y = 0; y < rows; ++y) {
        // Bottom-up unless the height is negative.
        const uint8_t *in = &file[pixelOffset + size_t((height > 0 ? rows - 1 - y : y) * rowBytes)];
        uint8_t *out = &picture.rgba[size_t(y * width * 4)];
        for (int64_t x = 0; x < width; ++x, in += step, out += 4) {
            const uint32_t argb = 0xFF000000u | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = argb == lumisim::kKeyColour ? 0 : 255;
        }
    }
    return true;
}

}  // namespace ddrvweb
