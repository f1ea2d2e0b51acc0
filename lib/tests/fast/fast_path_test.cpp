// The fast path against the per-pixel path: every primitive that uses the
// driver's optional entries, drawn twice on a 64 x 48 panel of a driver
// that offers them — once with the entries, once with the library told to
// use none — must leave the same pixels written, the same colours and the
// same status, at the panel's edges, beyond them and in odd windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VRLib.h"
#include "fake_driver.h"
#include "state.h"

namespace {

constexpr uint16_t kW = 64, kH = 48;
constexpr VR_Colour kRed{0, 220, 20, 20}, kGreen{0, 20, 200, 40}, kBlue{0, 30, 40, 230}, kKey{0, 255, 0, 255};

struct Outcome {
    std::vector<uint32_t> pixels;  // 0 where nothing was written
    VR_Status status;
    size_t driverCalls;
};

void noKey(uint32_t, uint32_t) {}

Outcome draw(bool fast, const VR_Window &window, const std::function<VR_Status()> &op) {
    fake::reset(kW, kH);
    EXPECT_EQ(VR_InitVRLib(noKey), VR_OK);
    if (!fast) vr::g_state.fillRect = nullptr, vr::g_state.writeRow = nullptr;
    VR_SetUpdateMode(VR_UPDATE_MANUAL);
    const VR_Point at{window.x, window.y};
    const VR_Size size{window.width, window.height};
    VR_SetActiveWindow(&at, &size);
    fake::clearCalls();
    Outcome out{{}, op(), 0};
    out.driverCalls =
        fake::count(fake::Fn::SetPixel) + fake::count(fake::Fn::FillRect) + fake::count(fake::Fn::WriteRow);
    for (uint16_t y = 0; y < kH; ++y)
        for (uint16_t x = 0; x < kW; ++x)
            out.pixels.push_back(fake::written(x, y) ? fake::pixel(x, y) | 1 : 0);
    return out;
}

VR_Status rect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, int32_t pattern, uint16_t border) {
    const VR_Point at{x, y};
    const VR_RectParams r{w, h, kRed, kGreen, kBlue, border, 0, pattern};
    return VR_DrawRect(&at, &r);
}

// 5 x 3 images, the middle pixel in the key colour.
const uint8_t kRaw[] = {220, 20,  20,  20, 200, 40,  30,  40, 230, 220, 20,  20,  20,  200, 40,  //
                        30,  40,  230, 20, 200, 40,  255, 0,  255, 30,  40,  230, 220, 20,  20,  //
                        20,  200, 40,  30, 40,  230, 220, 20, 20,  20,  200, 40,  30,  40,  230};
const uint8_t kRle[] = {0x83, 220,  20,  20, 0x02, 20,   200, 40, 30, 40,
                        230,  0x82, 255, 0,  255,  0x88, 30,  40, 230};

VR_Status image(uint16_t x, uint16_t y, const uint8_t *data, uint8_t encoding) {
    const VR_Point at{x, y};
    const VR_GIMPBitmap img{{'G', 'M'}, 0, encoding, 5, 3, 3, kKey, {0, 0, 0}, data};
    return VR_DrawGIMPBitmap(&at, &img);
}

VR_Status bar(uint16_t x, uint16_t y, uint16_t w, uint8_t percent) {
    const VR_Point at{x, y};
    const VR_ProgressBarParams p{w, 9, 2, kRed, kBlue, kGreen, percent, {0, 0, 0}};
    return VR_DrawProgressBar(&at, &p);
}

// A plain font of 'A' and 'B', 2 columns wide and 5 high, solid ink; the
// text box fills its frame through the fill entry and draws its glyphs
// per pixel.
const uint8_t kFont[] = {0, 12, 0, 5, 0x01, 'A', 'B', 2, 2, 0xFF, 0xFF, 0x0F};
const VR_Colour kInkPaper[2] = {kBlue, kRed};
const VR_ColourTable kTable{2, 0, kInkPaper};

VR_Status textBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint32_t border, const char *text) {
    // Each drawing starts the library afresh, which forgets the registrations.
    const uint16_t font = VR_RegisterFont(kFont), table = VR_RegisterColourTable(&kTable);
    const VR_Point at{x, y};
    const VR_TextBoxParams box{w, h, font, table, 1, 0, kGreen, {0, 0, 0}, border, text};
    return VR_DrawTextBox(&at, &box);
}

TEST(FastPath, GivesThePerPixelPathsPixelsAndStatuses) {
    const VR_Window whole{0, 0, kW, kH};
    const struct Case {
        std::string name;
        VR_Window window;
        std::function<VR_Status()> op;
    } cases[] = {
        {"clear of the panel", whole, [] { return VR_ClearScreen(); }},
        {"clear of a small window", {5, 7, 9, 4}, [] { return VR_ClearScreen(); }},
        {"clear of a window wider than the panel", {50, 3, 30, 6}, [] { return VR_ClearScreen(); }},
        {"clear of a window taller than the panel", {2, 40, 10, 30}, [] { return VR_ClearScreen(); }},
        {"clear of a window off the panel", {70, 3, 5, 5}, [] { return VR_ClearScreen(); }},
        {"clear of an empty window", {3, 3, 0, 5}, [] { return VR_ClearScreen(); }},
        {"solid rectangle with border", whole, [] { return rect(4, 5, 20, 12, VR_FILL_COLOUR1, 2); }},
        {"colour-0 rectangle without border", whole, [] { return rect(4, 5, 20, 12, VR_FILL_COLOUR0, 0); }},
        {"frame only", whole, [] { return rect(1, 1, 30, 20, VR_FILL_FRAME_ONLY, 3); }},
        {"rectangle all border", whole, [] { return rect(10, 10, 5, 4, VR_FILL_COLOUR1, 2); }},
        {"rectangle across both panel edges", whole, [] { return rect(50, 40, 30, 20, VR_FILL_COLOUR1, 4); }},
        {"rectangle in a small window", {8, 8, 7, 5}, [] { return rect(4, 5, 20, 12, VR_FILL_COLOUR1, 3); }},
        {"rectangle whose window cuts its border only",
         {0, 0, 64, 6},
         [] { return rect(4, 5, 20, 12, 0, 2); }},
        {"rectangle reaching past 65535", {0, 0, 65535, 65535}, [] { return rect(65530, 40, 20, 20, 0, 1); }},
        {"patterned rectangle stays per pixel", whole, [] { return rect(2, 2, 20, 12, VR_FILL_CHECKER, 1); }},
        {"raw image", whole, [] { return image(3, 4, kRaw, 0); }},
        {"raw image across the right edge", whole, [] { return image(61, 10, kRaw, 0); }},
        {"raw image across the bottom edge", whole, [] { return image(10, 46, kRaw, 0); }},
        {"raw image cut by the window", {5, 5, 3, 2}, [] { return image(3, 4, kRaw, 0); }},
        {"run-length image", whole, [] { return image(3, 4, kRle, 1); }},
        {"run-length image across the corner", whole, [] { return image(62, 46, kRle, 1); }},
        {"progress bar", whole, [] { return bar(4, 30, 40, 55); }},
        {"progress bar across the right edge", whole, [] { return bar(40, 30, 40, 80); }},
        {"text box with a frame", whole, [] { return textBox(3, 3, 30, 16, 2, "AB\nBA"); }},
        {"text box across the bottom edge", whole, [] { return textBox(20, 40, 30, 16, 1, "BA"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome reference = draw(false, c.window, c.op);
        const Outcome fast = draw(true, c.window, c.op);
        EXPECT_EQ(fast.status, reference.status);
        EXPECT_EQ(fast.pixels, reference.pixels);
        EXPECT_LE(fast.driverCalls, reference.driverCalls);
    }
}

TEST(FastPath, TakesFewCallsWhereItApplies) {
    const Outcome clear = draw(true, {0, 0, kW, kH}, [] { return VR_ClearScreen(); });
    EXPECT_EQ(clear.driverCalls, size_t(kH)) << "one call a row";
    EXPECT_EQ(fake::count(fake::Fn::SetPixel), 0u);
    const Outcome framed = draw(true, {0, 0, kW, kH}, [] { return rect(4, 5, 20, 12, VR_FILL_COLOUR1, 2); });
    EXPECT_EQ(framed.driverCalls, 5u) << "two bands, two sides, the interior";
    const Outcome raw = draw(true, {0, 0, kW, kH}, [] { return image(3, 4, kRaw, 0); });
    EXPECT_EQ(raw.driverCalls, 4u) << "a row entry a row, the key pixel splitting the middle one";
    const Outcome box = draw(true, {0, 0, kW, kH}, [] { return textBox(3, 3, 30, 16, 2, "AB\nBA"); });
    EXPECT_EQ(box.status, VR_OK);
    EXPECT_EQ(fake::count(fake::Fn::FillRect), 4u) << "the frame's two bands and two sides";
}

}  // namespace
