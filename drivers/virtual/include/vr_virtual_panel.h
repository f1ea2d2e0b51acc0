// Virtual panels: panel controllers in software. Each takes the bytes a
// driver sends over the panel bus (vr_panel_bus.h), keeps the picture its
// glass would show, counts what travelled and records every protocol
// error. VirtualBus adds the bus's own rules (open, transfers in flight).
// The kit's port VRLib::VirtualPanelBus and vr_drvcheck are built on them;
// a test can drive them directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vr::virtual_panel {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Bits of each channel the glass shows in the controller's present mode;
// a grey panel shows the same level in all three.
struct Depth {
    uint8_t red = 8, green = 8, blue = 8;
    bool grey = false;
};

// Mistakes of the wire format a driver can make (Panel::withWireFault).
enum class WireFault { RedBlueSwapped, BytesSwapped };

struct Counters {
    uint64_t commandBytes = 0;    // sent with the data/command line low
    uint64_t dataBytes = 0;       // sent with it high: parameters and display RAM
    uint64_t transfers = 0;       // bus calls that carried bytes
    uint64_t pixels = 0;          // pixels written into display RAM
    uint64_t pixelsOffGlass = 0;  // of those, pixels the glass does not show
    uint64_t resets = 0;          // reset line pulses and software resets
};

class Panel {
  public:
    virtual ~Panel() = default;
    Panel(const Panel &) = delete;
    Panel &operator=(const Panel &) = delete;

    // The glass as the viewer sees it.
    uint16_t width() const { return width_; }
    uint16_t height() const { return height_; }
    virtual Depth depth() const = 0;
    // What the glass shows at (x, y): black while the controller sleeps or
    // the display is off.
    virtual Rgb glass(uint16_t x, uint16_t y) const = 0;
    // Why the glass is dark as a whole ("" when it shows display RAM).
    virtual std::string darkReason() const = 0;
    // What the glass shows for colour c when the driver makes the fault on
    // the wire; c itself where this panel cannot show the fault.
    virtual Rgb withWireFault(Rgb c, WireFault fault) const;

    // The bus side: the reset line, bytes with the data/command line low
    // and high, a read command, time passing, and the end of the stream
    // (a command still short of parameters is reported then).
    virtual void reset() = 0;
    virtual void command(const uint8_t *bytes, size_t count) = 0;
    virtual void data(const uint8_t *bytes, size_t count) = 0;
    virtual size_t read(uint8_t command, uint8_t *bytes, size_t count);
    void delay(uint32_t milliseconds) { now_ += milliseconds; }
    virtual void flush() {}

    const Counters &counters() const { return counters_; }
    // Protocol errors in order; the first kKeptErrors are kept.
    const std::vector<std::string> &errors() const { return errors_; }
    size_t errorCount() const { return errorCount_; }
    void reportError(std::string text);
    static constexpr size_t kKeptErrors = 32;

  protected:
    Panel(uint16_t width, uint16_t height) : width_(width), height_(height) {}
    [[gnu::format(printf, 2, 3)]] void error(const char *format, ...);
    Counters counters_;
    uint64_t now_ = 0;  // milliseconds, advanced by delay() alone

  private:
    uint16_t width_, height_;
    std::vector<std::string> errors_;
    size_t errorCount_ = 0;
};

// Builds a panel from its description (kPanelDescriptions); throws
// std::invalid_argument naming what is wrong.
std::unique_ptr<Panel> makePanel(std::string_view description);
// The descriptions makePanel takes, one panel a line with its continuation
// lines indented; vr_drvcheck --help shows them as they are.
extern const char kPanelDescriptions[];

// The bus in front of a panel (or of nothing: every byte is taken and
// counted). Its own rules: nothing travels while it is closed, and a
// transfer started with dataStart arrives when the bus is next used or
// waited for; its bytes must not change meanwhile. Thread-safe: hold
// lock() while looking at the panel.
class VirtualBus {
  public:
    explicit VirtualBus(std::unique_ptr<Panel> panel);

    int open();
    void close();
    void reset();
    void command(const uint8_t *bytes, size_t count);
    void data(const uint8_t *bytes, size_t count);
    void dataStart(const uint8_t *bytes, size_t count);
    void wait();
    void delay(uint32_t milliseconds);
    size_t read(uint8_t command, uint8_t *bytes, size_t count);

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }
    // The rest expect lock() held.
    Panel *panel() { return panel_.get(); }
    // Bytes started and not arrived yet.
    size_t bytesInFlight() const;
    // Lets transfers in flight arrive, as the port would by itself.
    void completeInFlight();
    // Bus calls so far, and the errors of the bus and the panel.
    uint64_t calls() const { return calls_; }
    size_t errorCount() const;
    std::string firstError() const;

  private:
    struct Transfer {
        const uint8_t *source;
        std::vector<uint8_t> bytes;  // as they were when the transfer started
    };
    void enter(const char *what);  // with mutex_ held
    void arrive();
    void busError(std::string text);

    std::mutex mutex_;
    std::unique_ptr<Panel> panel_;
    std::vector<Transfer> inFlight_;
    bool open_ = false;
    uint64_t calls_ = 0;
    std::vector<std::string> errors_;  // without a panel
    size_t errorCount_ = 0;
};

}  // namespace vr::virtual_panel
