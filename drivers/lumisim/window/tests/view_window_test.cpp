// What the window shows beyond the exact picture, under the offscreen
// platform: the panel's looks, exact area refreshes with their outlines
// (never in a dump), the dot grid, rows revealed at the bus's pace,
// screenshots and the pixel under the pointer. Each expected picture is
// worked out here, apart from the driver's code.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <atomic>
#include <functional>
#include <sstream>

#include "window_fixture.h"

using namespace wintest;
using lumisim::GuiThread;

namespace {

lumisim::CDisplay *display() { return GuiThread::instance().display(); }

QRgb shownRgb(uint32_t w) { return qRgb((w >> 8) & 0xFF, (w >> 16) & 0xFF, w >> 24); }

// Every channel runs through its whole range somewhere on the panel.
uint32_t pattern(int x, int y) {
    return word(uint32_t(x * 4 % 256), uint32_t(y + x / 2), uint32_t(x ^ y), 0x5A);
}

void drawPattern() {
    for (uint16_t y = 0; y < 240; ++y)
        for (uint16_t x = 0; x < 320; ++x) ASSERT_EQ(setWord(x, y, pattern(x, y)), 0);
}

void fillPanel(uint32_t w) {
    for (uint16_t y = 0; y < 240; ++y)
        for (uint16_t x = 0; x < 320; ++x) setWord(x, y, w);
}

// The pixels of a and b that differ, as points.
std::vector<QPoint> differing(const QImage &a, const QImage &b) {
    std::vector<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out.emplace_back(x, y);
    return out;
}

std::string driverIni(const std::string &displayParams, const std::string &more) {
    return "[DisplayParams]\nXSize=320\nYSize=240\nXPosDisplay=40\nYPosDisplay=40\n" + displayParams + more;
}

class ViewWindowTest : public WindowTest {
  protected:
    void TearDown() override {
        WindowTest::TearDown();
        for (const char *v : {"LUMISIM_DUMP", "LUMISIM_ZOOM"}) unsetenv(v);
    }
    // The panel part of what the window shows.
    static QImage shownPanel() { return grabWindow().copy(40, 40, 320, 240); }
};

TEST_F(ViewWindowTest, LooksShowTheFrameBufferQuantisedGreyOrLitAndLeaveItAsItIs) {
    const auto luma = [](QRgb c) { return (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c) + 128) >> 8; };
    const auto tinted = [](QRgb tint, int shade) {
        return qRgb((qRed(tint) * shade + 127) / 255, (qGreen(tint) * shade + 127) / 255,
                    (qBlue(tint) * shade + 127) / 255);
    };
    const struct {
        const char *ini;
        std::function<QRgb(QRgb)> shown;
    } cases[] = {
        {"CRRed=5\nCRGreen=6\nCRBlue=5\n[Window]\nLook=panel\n",
         [](QRgb c) {
             const int r = qRed(c) >> 3, g = qGreen(c) >> 2, b = qBlue(c) >> 3;
             return qRgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
         }},
        {"CRRed=4\nCRGreen=4\nCRBlue=4\n[Window]\nLook=grey\nTint=FFB000\n",
         [&](QRgb c) { return tinted(qRgb(255, 176, 0), 17 * (luma(c) >> 4)); }},
        {"[Window]\nLook=mono\nTint=40A0FF\n",
         [&](QRgb c) { return luma(c) >= 128 ? qRgb(0x40, 0xA0, 0xFF) : qRgb(0, 0, 0); }},
        // A grey panel is shown in grey without Look=.
        {"ColourMode=3\nCRRed=4\n[Window]\nTint=FFB000\n",
         [&](QRgb c) { return tinted(qRgb(255, 176, 0), 17 * (luma(c) >> 4)); }},
    };
    for (const auto &c : cases) {
        std::ofstream("Lumisim.ini", std::ios::trunc) << driverIni("", c.ini);
        init();
        drawPattern();
        ASSERT_EQ(DDrv_RefreshDisplay(), 0);
        const QImage panel = shownPanel();
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) wrong += panel.pixel(x, y) != c.shown(shownRgb(pattern(x, y)));
        EXPECT_EQ(wrong, 0) << c.ini;
        // The frame buffer holds what was drawn, byte 0 too.
        int changed = 0;
        for (uint16_t y = 0; y < 240; ++y)
            for (uint16_t x = 0; x < 320; ++x) {
                VR_Colour got;
                ASSERT_EQ(DDrv_GetPixel(VR_Point{x, y}, &got), 0);
                uint32_t w;
                std::memcpy(&w, &got, sizeof w);
                changed += w != pattern(x, y);
            }
        EXPECT_EQ(changed, 0) << c.ini;
        ASSERT_EQ(DDrv_DeInitDriver(), 0);
    }
}

TEST_F(ViewWindowTest, AreaRefreshShowsOnlyItsAreaOutlinedWhileDumpsHoldNoOutline) {
    std::ofstream("Lumisim.ini", std::ios::trunc)
        << driverIni("", "[Window]\nAreaRefresh=exact\nShowRefresh=1\n");
    setenv("LUMISIM_DUMP", "dumps", 1);
    init();
    fillPanel(word(200, 0, 0));
    ASSERT_EQ(DDrv_RefreshDisplay(), 0);
    ASSERT_TRUE(waitOnGui([] { return display()->overlay().outlines().empty(); }));
    const QImage before = grabWindow();
    // The whole panel changes; only a 10 x 10 area at (100, 50) is refreshed.
    fillPanel(word(0, 0, 200));
    const VR_Point at{100, 50};
    const VR_Size size{10, 10};
    ASSERT_EQ(DDrv_RefreshDisplayArea(&at, &size), 0);
    const QImage after = grabWindow();
    const QRect area(40 + 100, 40 + 50, 10, 10);
    const QRect ring = area.adjusted(-1, -1, 1, 1);
    const QRect status = onGui([] { return display()->overlay().statusRect(); });
    int inArea = 0, onRing = 0, elsewhere = 0;
    QRgb ringColour = 0;
    for (const QPoint &p : differing(before, after)) {
        if (area.contains(p)) {
            inArea += after.pixel(p) == qRgb(0, 0, 200);
        } else if (ring.contains(p)) {
            ++onRing;
            ringColour = after.pixel(p);
        } else if (!status.contains(p)) {
            ++elsewhere;
        }
    }
    EXPECT_EQ(inArea, 100);
    EXPECT_EQ(onRing, 12 * 12 - 100);  // the outline, one pixel around the area at zoom 1
    EXPECT_EQ(elsewhere, 0);
    EXPECT_NE(ringColour, qRgb(200, 0, 0));
    EXPECT_NE(ringColour, qRgb(0, 0, 200));
    // The outline goes after a moment; the area stays.
    EXPECT_TRUE(waitOnGui([] { return display()->overlay().outlines().empty(); }));
    const QImage settled = grabWindow();
    EXPECT_EQ(settled.pixel(ring.topLeft()), before.pixel(ring.topLeft()));
    EXPECT_EQ(settled.pixel(area.topLeft()), qRgb(0, 0, 200));
    // Nor did the outline or the status line reach the dump: it differs
    // from the board with the red panel exactly in the area.
    ASSERT_EQ(DDrv_DeInitDriver(), 0);
    const QImage first(QStringLiteral("dumps/frame_000000.png")),
        second(QStringLiteral("dumps/frame_000001.png"));
    const QImage expected = expectedPicture([](int, int) { return word(200, 0, 0); });
    EXPECT_TRUE(differing(first.convertToFormat(QImage::Format_RGB32), expected).empty());
    const std::vector<QPoint> changed =
        differing(first.convertToFormat(QImage::Format_RGB32), second.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(changed.size(), 100u);
    for (const QPoint &p : changed) EXPECT_TRUE(area.contains(p)) << p.x() << "," << p.y();
    // frames.tsv names both refreshes.
    std::ifstream index("dumps/frames.tsv");
    std::string header, line0, line1;
    std::getline(index, header);
    std::getline(index, line0);
    std::getline(index, line1);
    EXPECT_EQ(header, "frame\tms\trefresh\tx\ty\twidth\theight");
    EXPECT_EQ(line0.substr(0, 2), "0\t");
    EXPECT_NE(line0.find("\twhole\t0\t0\t320\t240"), std::string::npos) << line0;
    EXPECT_NE(line1.find("\tarea\t100\t50\t10\t10"), std::string::npos) << line1;
}

TEST_F(ViewWindowTest, F2AndTheMenuEntryShowTheRefreshesAndTheStatusLine) {
    std::ofstream("Lumisim.ini", std::ios::trunc)
        << driverIni("CRRed=5\nCRGreen=6\nCRBlue=5\n", "[Bus]\nClock=80000000\n");
    init();
    EXPECT_FALSE(onGui([] { return display()->overlay().shown(); }));
    ASSERT_EQ(DDrv_RefreshDisplay(), 0);
    EXPECT_TRUE(onGui([] { return display()->overlay().outlines().empty(); }));
    const auto pressF2 = [] {
        onGui([] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QApplication::sendEvent(display(), &press);
        });
    };
    pressF2();
    ASSERT_EQ(DDrv_RefreshDisplay(), 0);
    EXPECT_EQ(onGui([] { return display()->overlay().outlines().size(); }), 1u);
    // 320 x 240 x 16 bits at 80 MHz: 15.36 ms a refresh; the status line
    // counts them.
    bool counted = false;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !counted && std::chrono::steady_clock::now() < end;) {
        ASSERT_EQ(DDrv_RefreshDisplay(), 0);
        counted = onGui([] { return display()->overlay().status().contains(QStringLiteral("Mpx/s")); });
    }
    EXPECT_TRUE(counted);
    const QString status = onGui([] { return display()->overlay().status(); });
    EXPECT_TRUE(status.contains(QStringLiteral("refreshes/s")) && status.contains(QStringLiteral("bus ")))
        << status.toStdString();
    pressF2();
    EXPECT_FALSE(onGui([] { return display()->overlay().shown(); }));
    EXPECT_TRUE(onGui([] { return display()->overlay().outlines().empty(); }));
}

TEST_F(ViewWindowTest, GridAtZoomThreeDarkensTheLastColumnAndRowOfEachPanelPixel) {
    std::ofstream("Lumisim.ini", std::ios::trunc)
        << "[DisplayParams]\nXSize=16\nYSize=12\nXPosDisplay=4\nYPosDisplay=4\n[Window]\nGrid=1\n";
    writeBmp("Board_16_12.bmp", 24, 20, 24, [](int x, int y) { return qRgb(x * 10, y * 12, 77); });
    for (int zoom : {3, 2}) {
        setenv("LUMISIM_ZOOM", std::to_string(zoom).c_str(), 1);
        ASSERT_EQ(DDrv_InitDriver(fillSquare, noKey), 0);
        for (uint16_t y = 0; y < 12; ++y)
            for (uint16_t x = 0; x < 16; ++x) setWord(x, y, word(uint32_t(x * 15), uint32_t(y * 20), 200));
        ASSERT_EQ(DDrv_RefreshDisplay(), 0);
        const QImage shown = grabWindow();
        const QImage one = onGui([] { return display()->picture(); });
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = one.pixel(x / zoom, y / zoom);
                const bool onPanel = QRect(4, 4, 16, 12).contains(x / zoom, y / zoom);
                const bool gap = zoom >= 3 && onPanel && (x % zoom == zoom - 1 || y % zoom == zoom - 1);
                wrong += shown.pixel(x, y) != (gap ? qRgb(qRed(c) / 4, qGreen(c) / 4, qBlue(c) / 4) : c);
            }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
        ASSERT_EQ(DDrv_DeInitDriver(), 0);
    }
}

TEST_F(ViewWindowTest, RowsAppearAtTheBusPaceWhileTheRefreshTakesItsTime) {
    // 320 x 240 x 16 bits at 2 MHz: 614.4 ms, shown in 76 steps.
    std::ofstream("Lumisim.ini", std::ios::trunc)
        << driverIni("CRRed=5\nCRGreen=6\nCRBlue=5\n", "[Bus]\nClock=2000000\n");
    init();
    fillPanel(word(0, 250, 0));
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread refresh([&] {
        DDrv_RefreshDisplay();
        done = true;
    });
    // A look while it runs finds the top rows new and the bottom ones not.
    bool torn = false;
    while (!done && !torn) {
        const QImage now = grabWindow();
        torn = now.pixel(200, 40) == qRgb(0, 250, 0) && now.pixel(200, 40 + 239) != qRgb(0, 250, 0);
    }
    refresh.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(614400));
    EXPECT_TRUE(torn) << "no picture of a refresh half done";
    EXPECT_EQ(grabWindow().pixel(200, 40 + 239), qRgb(0, 250, 0));
}

TEST_F(ViewWindowTest, CtrlSSavesThePanelAndTheBoardAsShownWithNumbers) {
    std::ofstream("Lumisim.ini", std::ios::trunc) << driverIni("", "[Window]\nLook=mono\nZoom=2\nGrid=1\n");
    init();
    drawPattern();
    ASSERT_EQ(DDrv_RefreshDisplay(), 0);
    const QImage window = grabWindow();
    const auto save = [] {
        ::testing::internal::CaptureStdout();
        onGui([] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
            QApplication::sendEvent(display(), &press);
        });
        return ::testing::internal::GetCapturedStdout();
    };
    const std::string first = save();
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(first, cwd + "/Lumisim_001_panel.png\n" + cwd + "/Lumisim_001_board.png\n");
    const QImage panel =
        QImage(QStringLiteral("Lumisim_001_panel.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(panel.size(), QSize(320, 240));
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const QRgb c = shownRgb(pattern(x, y));
            const bool lit = (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c) + 128) >> 8 >= 128;
            wrong += panel.pixel(x, y) != (lit ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    EXPECT_EQ(wrong, 0);
    // The board as the window shows it, grid and all, see-through where
    // the window is.
    const QImage board =
        QImage(QStringLiteral("Lumisim_001_board.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(board.size(), window.size());
    const QRegion mask = onGui([] { return display()->mask(); });
    int mismatched = 0;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            const QRgb b = board.pixel(x, y);
            mismatched +=
                mask.contains(QPoint(x, y)) ? b != (window.pixel(x, y) | 0xFF000000u) : qAlpha(b) != 0;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(save(), cwd + "/Lumisim_002_panel.png\n" + cwd + "/Lumisim_002_board.png\n");
}

TEST_F(ViewWindowTest, PointingAtThePanelTellsThePixelAsLastRefreshed) {
    std::ofstream("Lumisim.ini", std::ios::trunc)
        << driverIni("CRRed=5\nCRGreen=6\nCRBlue=5\n", "[Window]\nZoom=3\nLook=panel\n");
    init();
    setWord(5, 7, word(0x12, 0x34, 0x56, 0x9A));
    ASSERT_EQ(DDrv_RefreshDisplay(), 0);
    setWord(5, 7, word(1, 2, 3));  // not refreshed: not shown
    // Any point of the pixel's 3 x 3 square.
    for (const QPoint at : {QPoint(3 * 45, 3 * 47), QPoint(3 * 45 + 2, 3 * 47 + 2)}) {
        EXPECT_EQ(onGui([at] { return display()->describePoint(at); }).toStdString(),
                  "x 5, y 7: 0x5634129a (R 18, G 52, B 86), shown #103452");
    }
    EXPECT_EQ(onGui([] { return display()->describePoint(QPoint(3 * 39, 3 * 47)); }),
              QString());  // the bezel
    // Moving the pointer there shows it as a tooltip.
    onGui([] {
        const QPoint at(3 * 45 + 1, 3 * 47 + 1);
        QWidget *view = display()->childAt(at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), display()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    });
    EXPECT_TRUE(waitOnGui([] { return QToolTip::text().startsWith(QStringLiteral("x 5, y 7: ")); }));
}

}  // namespace
