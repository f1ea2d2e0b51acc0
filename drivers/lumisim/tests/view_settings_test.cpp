// [Window] Look, Tint, Grid, AreaRefresh, ShowRefresh and the [Bus]
// section: the INI key, the variable that wins over it, and one warning and
// the default for a value of either that is no good.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ini_dir_fixture.h"
#include "settings.h"

using lumisim::LookKind;
using lumisim::Settings;

namespace {

const char *const kVariables[] = {"LUMISIM_LOOK",
                                  "LUMISIM_TINT",
                                  "LUMISIM_GRID",
                                  "LUMISIM_AREA_REFRESH",
                                  "LUMISIM_SHOW_REFRESH",
                                  "LUMISIM_BUS_CLOCK",
                                  "LUMISIM_BUS_BITS_PER_PIXEL",
                                  "LUMISIM_BUS_OVERHEAD",
                                  "LUMISIM_BUS_WAIT"};

class ViewSettingsTest : public IniDirTest {
  protected:
    void SetUp() override {
        for (const char *v : kVariables) unsetenv(v);
    }
    void TearDown() override {
        for (const char *v : kVariables) unsetenv(v);
        IniDirTest::TearDown();
    }
};

TEST_F(ViewSettingsTest, WithoutTheSectionsEverythingIsAsBefore) {
    writeIni("[DisplayParams]\nCRRed=5\nCRGreen=6\nCRBlue=5\n");
    const Settings s = lumisim::readSettings();
    EXPECT_EQ(s.view.look, LookKind::Exact);
    EXPECT_EQ(s.view.tint, 0xFFFFFFu);
    EXPECT_FALSE(s.view.grid);
    EXPECT_FALSE(s.view.areaRefresh);
    EXPECT_FALSE(s.view.showRefresh);
    EXPECT_EQ(s.bus.clock, 0u);
    EXPECT_EQ(s.bus.bitsPerPixel, 16u);  // from the colour resolution
    EXPECT_EQ(s.bus.overhead, 0u);
    EXPECT_FALSE(s.bus.wait);
    writeIni("[DisplayParams]\nColourMode=7\n");
    EXPECT_EQ(lumisim::readSettings().bus.bitsPerPixel, 24u);  // a mode of its own states none: 24
}

// What the colour mode reports and shows: the resolutions as VRLib.h has
// them for the mode, the look the mode stands for unless one is given, and
// the bits a pixel costs on the bus.
TEST_F(ViewSettingsTest, ColourModeDecidesResolutionsAndLook) {
    const struct {
        const char *displayParams;  // lines of [DisplayParams]
        const char *look;           // Look= when not null
        int32_t colourMode;
        int red, green, blue;
        LookKind shown;
        uint32_t busBits;
    } cases[] = {
        {"", nullptr, 2, 8, 8, 8, LookKind::Exact, 24},
        {"CRRed=5\nCRGreen=6\nCRBlue=5", nullptr, 2, 5, 6, 5, LookKind::Exact, 16},
        {"ColourMode=0\nCRRed=5", nullptr, 2, 5, 8, 8, LookKind::Exact, 21},
        {"ColourMode=2\nCRRed=4\nCRGreen=4\nCRBlue=4", "grey", 2, 4, 4, 4, LookKind::Grey, 12},
        {"ColourMode=3", nullptr, 3, 8, 8, 8, LookKind::Grey, 8},
        {"ColourMode=3\nCRRed=4", nullptr, 3, 4, 4, 4, LookKind::Grey, 4},
        {"ColourMode=3\nCRRed=4\nCRGreen=4\nCRBlue=4", nullptr, 3, 4, 4, 4, LookKind::Grey, 4},
        {"ColourMode=3\nCRGreen=2", nullptr, 3, 2, 2, 2, LookKind::Grey, 2},
        {"ColourMode=3\nCRRed=4\nCRGreen=6\nCRBlue=4", nullptr, 3, 6, 6, 6, LookKind::Grey, 6},
        {"ColourMode=3\nCRRed=12", nullptr, 3, 8, 8, 8, LookKind::Grey, 8},
        {"ColourMode=3\nCRRed=260", nullptr, 3, 4, 4, 4, LookKind::Grey, 4},  // cut to 8 bits first
        {"ColourMode=3\nCRRed=4", "exact", 3, 4, 4, 4, LookKind::Exact, 4},
        {"ColourMode=3\nCRRed=4", "mono", 3, 4, 4, 4, LookKind::Mono, 4},
        {"ColourMode=1", nullptr, 1, 1, 1, 1, LookKind::Mono, 1},
        {"ColourMode=1\nCRRed=5\nCRGreen=6\nCRBlue=7", nullptr, 1, 1, 1, 1, LookKind::Mono, 1},
        {"ColourMode=1", "panel", 1, 1, 1, 1, LookKind::Panel, 1},
        {"ColourMode=7\nCRRed=5", nullptr, 7, 0, 0, 0, LookKind::Exact, 24},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(c.displayParams) + " / Look=" + (c.look ? c.look : "-");
        SCOPED_TRACE(label);
        std::string ini = std::string("[DisplayParams]\n") + c.displayParams + "\n";
        if (c.look) ini += std::string("[Window]\nLook=") + c.look + "\n";
        writeIni(ini);
        ::testing::internal::CaptureStderr();
        const Settings s = lumisim::readSettings();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(s.params.info.colourMode, c.colourMode);
        EXPECT_EQ(int(s.params.info.crRed), c.red);
        EXPECT_EQ(int(s.params.info.crGreen), c.green);
        EXPECT_EQ(int(s.params.info.crBlue), c.blue);
        EXPECT_STREQ(lumisim::lookName(s.view.look), lumisim::lookName(c.shown));
        EXPECT_EQ(s.bus.bitsPerPixel, c.busBits);
    }
    // The variable wins over the colour mode too, and a Look= that is no
    // good falls back to the mode's look.
    writeIni("[DisplayParams]\nColourMode=1\n[Window]\nLook=sepia\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(lumisim::readSettings().view.look, LookKind::Mono);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("using mono"), std::string::npos);
    setenv("LUMISIM_LOOK", "exact", 1);
    EXPECT_EQ(lumisim::readSettings().view.look, LookKind::Exact);
}

TEST_F(ViewSettingsTest, EachKeyItsVariableAndWhatIsNoGood) {
    using Check = std::function<bool(const Settings &)>;
    const struct {
        const char *ini;       // lines after the section heading
        const char *variable;  // set to `value` when not null
        const char *value;
        Check check;
        const char *warning;  // part of the one warning, or null for none
    } cases[] = {
        {"[Window]\nLook=panel", nullptr, nullptr, [](auto &s) { return s.view.look == LookKind::Panel; },
         nullptr},
        {"[Window]\nlook = GREY", nullptr, nullptr, [](auto &s) { return s.view.look == LookKind::Grey; },
         nullptr},
        {"[Window]\nLook=panel", "LUMISIM_LOOK", "mono",
         [](auto &s) { return s.view.look == LookKind::Mono; }, nullptr},
        {"[Window]\nLook=sepia", nullptr, nullptr, [](auto &s) { return s.view.look == LookKind::Exact; },
         "Look \"sepia\" (Look in Lumisim.ini) is not exact, panel, grey or mono; using exact"},
        {"[Window]\nTint=#ffb000", nullptr, nullptr, [](auto &s) { return s.view.tint == 0xFFB000u; },
         nullptr},
        {"", "LUMISIM_TINT", "40A0FF", [](auto &s) { return s.view.tint == 0x40A0FFu; }, nullptr},
        {"[Window]\nTint=amber", nullptr, nullptr, [](auto &s) { return s.view.tint == 0xFFFFFFu; },
         "Tint \"amber\" (Tint in Lumisim.ini) is not a colour RRGGBB in hexadecimal; using FFFFFF"},
        {"[Window]\nTint=FFB00", nullptr, nullptr, [](auto &s) { return s.view.tint == 0xFFFFFFu; }, "FFB00"},
        {"[Window]\nGrid=1", nullptr, nullptr, [](auto &s) { return s.view.grid; }, nullptr},
        {"[Window]\nGrid=1", "LUMISIM_GRID", "0", [](auto &s) { return !s.view.grid; }, nullptr},
        {"[Window]\nGrid=yes", nullptr, nullptr, [](auto &s) { return !s.view.grid; },
         "Grid \"yes\" (Grid in Lumisim.ini) is not 0 or 1; using 0"},
        {"[Window]\nAreaRefresh=exact", nullptr, nullptr, [](auto &s) { return s.view.areaRefresh; },
         nullptr},
        {"[Window]\nAreaRefresh=exact", "LUMISIM_AREA_REFRESH", "whole",
         [](auto &s) { return !s.view.areaRefresh; }, nullptr},
        {"", "LUMISIM_AREA_REFRESH", "partial", [](auto &s) { return !s.view.areaRefresh; },
         "AreaRefresh \"partial\" (LUMISIM_AREA_REFRESH) is not whole or exact; using whole"},
        {"[Window]\nShowRefresh=1", nullptr, nullptr, [](auto &s) { return s.view.showRefresh; }, nullptr},
        {"", "LUMISIM_SHOW_REFRESH", "1", [](auto &s) { return s.view.showRefresh; }, nullptr},
        {"[Bus]\nClock=8000000\nBitsPerPixel=18\nOverhead=11\nWait=1", nullptr, nullptr,
         [](auto &s) {
             return s.bus.clock == 8000000u && s.bus.bitsPerPixel == 18u && s.bus.overhead == 11u &&
                    s.bus.wait;
         },
         nullptr},
        {"[Bus]\nClock=8000000", "LUMISIM_BUS_CLOCK", "1000", [](auto &s) { return s.bus.clock == 1000u; },
         nullptr},
        {"[Bus]\nClock=8 MHz", nullptr, nullptr, [](auto &s) { return s.bus.clock == 0u; },
         "Clock \"8 MHz\" (Clock in Lumisim.ini) is not a whole number from 0 to 999999999; using 0"},
        {"[Bus]\nBitsPerPixel=33", nullptr, nullptr, [](auto &s) { return s.bus.bitsPerPixel == 24u; },
         "BitsPerPixel \"33\" (BitsPerPixel in Lumisim.ini) is not a whole number from 1 to 32; using 24"},
        {"", "LUMISIM_BUS_BITS_PER_PIXEL", "1", [](auto &s) { return s.bus.bitsPerPixel == 1u; }, nullptr},
        {"", "LUMISIM_BUS_OVERHEAD", "-4", [](auto &s) { return s.bus.overhead == 0u; },
         "LUMISIM_BUS_OVERHEAD"},
        {"", "LUMISIM_BUS_WAIT", "1", [](auto &s) { return s.bus.wait; }, nullptr},
        // Keys of the sections elsewhere count for nothing.
        {"[Bus]\nLook=mono\n[Window]\nClock=5", nullptr, nullptr,
         [](auto &s) { return s.view.look == LookKind::Exact && s.bus.clock == 0u; }, nullptr},
    };
    for (const auto &c : cases) {
        writeIni(std::string("[DisplayParams]\n") + c.ini + "\n");
        for (const char *v : kVariables) unsetenv(v);
        if (c.variable) setenv(c.variable, c.value, 1);
        ::testing::internal::CaptureStderr();
        const Settings s = lumisim::readSettings();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string label = std::string(c.ini) + " / " + (c.variable ? c.variable : "-");
        EXPECT_TRUE(c.check(s)) << label;
        if (c.warning) {
            EXPECT_NE(err.find(c.warning), std::string::npos) << label << ": " << err;
            EXPECT_EQ(err.rfind("DDrv_Lumisim: ", 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "") << label;
        }
    }
}

}  // namespace
