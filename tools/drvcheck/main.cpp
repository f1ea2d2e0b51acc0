// vr_drvcheck: loads a display-driver library by path and checks, clause by
// clause, the contract VRLib relies on. Each clause runs in a child process
// with a time limit. One line per clause, with what the driver wrote
// beneath it, then "N passed, M failed"; exit status 0 only when every
// clause passed.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_run.h"
#include "clause.h"
#include "cli_numbers.h"
#include "driver_file.h"
#include "panel_bus.h"
#include "tool_main.h"

namespace {

const char kOptions[] =
    "usage: vr_drvcheck [options] DRIVER.so\n"
    "Checks a VRLib display driver against the driver contract, clause by clause.\n"
    "  --list             list the clauses and the rule each checks, and exit\n"
    "  --only ID[,ID...]  run only these clauses\n"
    "  --timeout SECONDS  time limit of each clause (default 10)\n"
    "  --size WxH         also require this panel size in the display info\n"
    "  --orientation N    also require this orientation code in the display info\n"
    "  --panel PANEL      a virtual panel behind the panel bus; the glass clauses run\n"
    "  --grey             write and compare greys even where the driver reports colour\n"
    "A bare file name is taken from the current folder.\n"
    "Exit status: 0 all passed, 1 a clause failed or the driver cannot be read, 2 bad usage.\n";

// The options, then the panels as the virtual panels describe the
// descriptions they take, so that the list keeps up with --panel.
std::string usage() {
    std::string text = std::string(kOptions) + "PANEL is one of:\n";
    const std::string panels = vr::virtual_panel::kPanelDescriptions;
    for (size_t start = 0; start < panels.size();) {
        const size_t end = panels.find('\n', start);
        text += "  " + panels.substr(start, end - start) + "\n";
        start = end == std::string::npos ? panels.size() : end + 1;
    }
    return text;
}

struct Options {
    bool list = false;
    std::vector<std::string> only;
    unsigned timeout = 10;
    drvcheck::CheckOptions check;
    std::string driver;
};

void parseSize(const std::string &text, drvcheck::CheckOptions &check) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument("--size: expected WxH, got \"" + text + "\"");
    check.expectWidth = uint16_t(vrtools::parseNumber(text.substr(0, x), 1, 65535, "--size"));
    check.expectHeight = uint16_t(vrtools::parseNumber(text.substr(x + 1), 1, 65535, "--size"));
}

Options parse(int argc, char **argv, bool &help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--list") {
            o.list = true;
        } else if (arg == "--only") {
            for (const auto &id : vrtools::splitList(value())) o.only.push_back(id);
        } else if (arg == "--timeout") {
            o.timeout = vrtools::parseNumber(value(), 1, 3600, "--timeout");
        } else if (arg == "--size") {
            parseSize(value(), o.check);
        } else if (arg == "--orientation") {
            o.check.expectOrientation =
                int32_t(vrtools::parseNumber(value(), 0, 0x7FFFFFFF, "--orientation"));
            o.check.checkOrientation = true;
        } else if (arg == "--panel") {
            const std::string panel = value();
            try {
                drvcheck::bus::describe(panel);
            } catch (const std::invalid_argument &e) {
                throw std::invalid_argument(std::string("--panel: ") + e.what());
            }
            o.check.panel = true;
        } else if (arg == "--grey") {
            o.check.grey = true;
        } else if (!arg.empty() && arg[0] == '-') {
            throw std::invalid_argument("unknown option " + arg);
        } else if (o.driver.empty()) {
            o.driver = arg;
        } else {
            throw std::invalid_argument("more than one driver given: " + arg);
        }
    }
    for (const auto &id : o.only) {
        const drvcheck::Clause *found = nullptr;
        for (const auto &c : drvcheck::allClauses())
            if (id == c.id) found = &c;
        if (!found) throw std::invalid_argument("no clause named \"" + id + "\" (see --list)");
        if (found->needsPanel && !o.check.panel)
            throw std::invalid_argument("clause " + id + " looks at the glass and needs --panel");
    }
    if (!help && !o.list && o.driver.empty()) throw std::invalid_argument("no driver library given");
    return o;
}

bool selected(const Options &o, const drvcheck::Clause &c) {
    if (o.only.empty()) return true;
    for (const auto &id : o.only)
        if (id == c.id) return true;
    return false;
}

// What the clause's processes wrote, beneath its line: each line marked,
// control characters shown as \xNN, so that nothing can pass for a line of
// the report or move the terminal's cursor.
void printOutput(const drvcheck::Outcome &o) {
    constexpr size_t kLines = 20, kWidth = 200;
    size_t start = 0, lines = 0;
    while (start < o.output.size() && lines < kLines) {
        size_t end = o.output.find('\n', start);
        if (end == std::string::npos) end = o.output.size();
        std::string line;
        for (size_t i = start; i < end && line.size() < kWidth; ++i) {
            const unsigned char c = static_cast<unsigned char>(o.output[i]);
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                line += escaped;
            } else {
                line += char(c);
            }
        }
        if (end - start > kWidth) line += "...";
        std::printf("      | %s\n", line.c_str());
        ++lines;
        start = end + 1;
    }
    const size_t rest = (start < o.output.size() ? o.output.size() - start : 0) + o.outputDropped;
    if (rest > 0) std::printf("      | ... and %zu more bytes\n", rest);
}

int run(const Options &o) {
    const auto &clauses = drvcheck::allClauses();
    if (o.list) {
        for (const auto &c : clauses) std::printf("%-20s %s\n", c.id, c.rule);
        return 0;
    }
    // A path that is not there, or no regular file, fails here, once, rather
    // than in every clause.
    const std::string path = drvcheck::driverPath(o.driver);
    if (access(path.c_str(), R_OK) != 0)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    const std::vector<uint8_t> file = drvcheck::readDriverFile(path);
    drvcheck::prepareChecker();
    // Loaded once on its own first: a file that does not load is one line.
    const drvcheck::Outcome probe = drvcheck::runInChild([&] { drvcheck::loadDriver(path); }, o.timeout);
    if (!probe.passed) throw std::runtime_error(drvcheck::loadFailure(path, file, probe));

    int passed = 0, failed = 0;
    std::vector<std::string> needPanel;
    for (const auto &c : clauses) {
        if (!selected(o, c)) continue;
        if (c.needsPanel && !o.check.panel) {
            needPanel.push_back(c.id);
            continue;
        }
        const drvcheck::Outcome outcome = drvcheck::runInChild(
            [&] {
                const drvcheck::DriverApi d = drvcheck::loadDriver(path);
                if (c.needsExports && !d.missing.empty())
                    throw std::runtime_error("needs " + d.missing.front() + ", which is not exported");
                c.check(d, o.check);
            },
            o.timeout);
        if (outcome.passed) {
            ++passed;
            std::printf("ok    %s\n", c.id);
        } else {
            ++failed;
            std::printf("FAIL  %s: %s\n", c.id, outcome.reason.c_str());
        }
        printOutput(outcome);
        std::fflush(stdout);
    }
    if (!needPanel.empty()) {
        std::string names;
        for (const auto &id : needPanel) names += (names.empty() ? "" : ", ") + id;
        std::printf("not run without --panel: %s\n", names.c_str());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    const std::string text = usage();
    return vrtools::toolMain("vr_drvcheck", text.c_str(), argc, argv, parse, run);
}
