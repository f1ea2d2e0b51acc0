// The board picture as the page gets it, from BMP files written here.
#include "board_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A width x height picture of `bits` bits, pixels given top row first as
// 0xRRGGBB; the rows are stored bottom-up unless topDown.
std::vector<uint8_t> bmp(int width, int height, int bits, const std::vector<uint32_t> &pixels, bool topDown,
                         uint32_t compression = 0) {
    const size_t rowBytes = size_t((width * bits + 31) / 32 * 4);
    const size_t offset = compression == 3 ? 66 : 54;
    std::vector<uint8_t> b(offset + rowBytes * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, uint32_t(b.size()));
    put32(b, 10, uint32_t(offset));
    put32(b, 14, 40);
    put32(b, 18, uint32_t(width));
    put32(b, 22, uint32_t(topDown ? -height : height));
    b[26] = 1;
    b[28] = uint8_t(bits);
    put32(b, 30, compression);
    if (compression == 3) {
        put32(b, 54, 0xFF0000);
        put32(b, 58, 0xFF00);
        put32(b, 62, 0xFF);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y * width + x)];
            uint8_t *out =
                &b[offset + size_t(topDown ? y : height - 1 - y) * rowBytes + size_t(x * bits / 8)];
            out[0] = uint8_t(p);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p >> 16);
        }
    return b;
}

// Red, the key colour and green over blue, white and black.
const std::vector<uint32_t> kPixels = {0xFF0000, 0xFFFFFE, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
const std::vector<uint8_t> kExpected = {255, 0, 0,   255, 255, 255, 254, 0,   0, 255, 0, 255,
                                        0,   0, 255, 255, 255, 255, 255, 255, 0, 0,   0, 255};

class BoardPictureTest : public testing::Test {
  protected:
    std::string write(const std::vector<uint8_t> &bytes, size_t keep = SIZE_MAX) {
        const std::string path = (folder_.path() / "Board_3_2.bmp").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()),
                   std::streamsize(std::min(keep, bytes.size())));
        return path;
    }
    vrtest::TempFolder folder_{"ddrv_web_board"};
};

TEST_F(BoardPictureTest, ReadsEveryLayoutTheBoardToolsWriteWithTheKeyColourSeeThrough) {
    const struct {
        const char *what;
        int bits;
        bool topDown;
        uint32_t compression;
    } layouts[] = {{"24 bits bottom-up", 24, false, 0},
                   {"24 bits top-down", 24, true, 0},
                   {"32 bits", 32, false, 0},
                   {"32 bits with plain bit fields", 32, true, 3}};
    for (const auto &l : layouts) {
        ddrvweb::BoardPicture picture;
        std::string why;
        ASSERT_TRUE(ddrvweb::loadBoardPicture(write(bmp(3, 2, l.bits, kPixels, l.topDown, l.compression)),
                                              picture, why))
            << l.what << ": " << why;
        EXPECT_EQ(picture.width, 3) << l.what;
        EXPECT_EQ(picture.height, 2) << l.what;
        EXPECT_EQ(picture.rgba, kExpected) << l.what;
    }
}

TEST_F(BoardPictureTest, RefusesWhatTheDesktopRefusesAndSaysWhy) {
    const std::vector<uint8_t> good = bmp(3, 2, 24, kPixels, false);
    std::vector<uint8_t> paletted = good;
    paletted[28] = 8;
    std::vector<uint8_t> compressed = good;
    compressed[30] = 1;
    std::vector<uint8_t> noWidth = good;
    put32(noWidth, 18, 0);
    const struct {
        const char *what;
        std::vector<uint8_t> bytes;
        size_t keep;
        const char *why;
    } cases[] = {{"one byte short", good, good.size() - 1, "truncated"},
                 {"header only", good, 54, "truncated"},
                 {"not a BMP", std::vector<uint8_t>(100, 'x'), SIZE_MAX, "not a BMP picture"},
                 {"8 bits", paletted, SIZE_MAX, "not an uncompressed 24- or 32-bit picture"},
                 {"run-length", compressed, SIZE_MAX, "not an uncompressed 24- or 32-bit picture"},
                 {"no width", noWidth, SIZE_MAX, "garbled size"}};
    for (const auto &c : cases) {
        ddrvweb::BoardPicture picture;
        std::string why;
        EXPECT_FALSE(ddrvweb::loadBoardPicture(write(c.bytes, c.keep), picture, why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_TRUE(picture.rgba.empty()) << c.what;
    }
    ddrvweb::BoardPicture picture;
    std::string why;
    const std::string absent = (folder_.path() / "Board_9_9.bmp").string();
    EXPECT_FALSE(ddrvweb::loadBoardPicture(absent, picture, why));
    EXPECT_EQ(why, "missing");
    // A FIFO nobody writes is refused at once, not waited on.
    ASSERT_EQ(mkfifo(absent.c_str(), 0600), 0);
    EXPECT_FALSE(ddrvweb::loadBoardPicture(absent, picture, why));
    EXPECT_EQ(why, "cannot read " + absent + ": it is a FIFO, not a regular file");
}

}  // namespace
