// The tools on files that are not what they seem: a FIFO, a folder or a
// device in an input's place, pictures whose sizes differ by far, and one
// file under two names. Each run has a deadline against hangs and, outside
// sanitizer builds, a limit on its address space against swelling.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "png_reader.h"
#include "test_files.h"

namespace {

const std::string kFont = VRTOOLS_FONTCONV;
const std::string kImage = VRTOOLS_IMGCONV;
const std::string kDiff = VRTOOLS_PNGDIFF;
const std::string kCheck = VRTOOLS_DRVCHECK;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs a tool with its arguments (no shell syntax) under the guards.
Outcome runGuarded(const std::string &command) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers reserve terabytes of shadow memory up front.
    const std::string limit;
#else
    const std::string limit = "ulimit -v 262144; ";  // 256 MiB
#endif
    const std::string out = vrtest::scratchFile("out"), err = vrtest::scratchFile("err");
    const int status =
        vrtest::run("timeout 10 sh -c '" + limit + "exec " + command + " >" + out + " 2>" + err + "'");
    return {status, vrtest::readText(out), vrtest::readText(err)};
}

bool contains(const std::string &text, const std::string &words) {
    return text.find(words) != std::string::npos;
}

TEST(ToolInputs, NonFilesAreRefusedAtOnceByName) {
    const std::string dir = vrtest::scratchDir();
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder");
    imgconv::writePng(dir + "/in.png", imgconv::Image{1, 1, 3, {1, 2, 3}});
    struct Input {
        std::string path, kind;
    };
    for (const Input &input : {Input{dir + "/fifo", "a FIFO"}, Input{dir + "/folder", "a folder"},
                               Input{"/dev/zero", "a device"}}) {
        struct Tool {
            std::string command;
            int status;
        };
        const std::string p = input.path, out = " -o " + dir + "/out.c";
        for (const Tool &tool :
             {Tool{kFont + " " + p + " --height 16" + out, 1}, Tool{kImage + " " + p + out, 1},
              Tool{kDiff + " " + p + " " + dir + "/in.png", 2}, Tool{kDiff + " " + dir + "/in.png " + p, 2},
              Tool{kCheck + " " + p, 1}}) {
            SCOPED_TRACE(tool.command);
            const Outcome o = runGuarded(tool.command);
            EXPECT_EQ(o.status, tool.status);
            EXPECT_TRUE(
                contains(o.err, "cannot read " + p + ": it is " + input.kind + ", not a regular file\n"))
                << o.err;
            EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
            EXPECT_FALSE(vrtest::exists(dir + "/out.c"));
        }
    }
}

TEST(ToolInputs, PicturesOfDifferentSizesDifferAtOnce) {
    const std::string dir = vrtest::scratchDir();
    // Tiny files whose pictures would span 20000 x 20000 and 65535 x 65535
    // pixels together: nothing of that size may be made.
    for (int long_ : {20000, 65535}) {
        SCOPED_TRACE(long_);
        const std::string wide = dir + "/wide.png", tall = dir + "/tall.png";
        imgconv::writePng(wide, imgconv::Image{long_, 2, 3, std::vector<uint8_t>(size_t(long_) * 6, 9)});
        imgconv::writePng(tall, imgconv::Image{2, long_, 3, std::vector<uint8_t>(size_t(long_) * 6, 9)});
        const Outcome o = runGuarded(kDiff + " --diff " + dir + "/d.png " + wide + " " + tall);
        EXPECT_EQ(o.status, 1) << o.err;
        const std::string n = std::to_string(long_);
        EXPECT_EQ(o.out, "the sizes differ (expected " + n + " x 2, actual 2 x " + n + "): " + tall +
                             " against " + wide + "\n");
        EXPECT_EQ(o.err, "");
        EXPECT_FALSE(vrtest::exists(dir + "/d.png"));
    }
}

TEST(ToolInputs, ADiffPictureNeverReplacesAPictureCompared) {
    const std::string dir = vrtest::scratchDir();
    const std::string golden = dir + "/golden.png", other = dir + "/other.png";
    imgconv::writePng(golden, imgconv::Image{2, 1, 3, {1, 2, 3, 4, 5, 6}});
    imgconv::writePng(other, imgconv::Image{2, 1, 3, {1, 2, 3, 4, 5, 7}});
    const std::string goldenBytes = vrtest::readText(golden), otherBytes = vrtest::readText(other);
    std::filesystem::create_directory(dir + "/sub");
    std::filesystem::create_hard_link(golden, dir + "/hard.png");
    std::filesystem::create_symlink(golden, dir + "/soft.png");
    for (const std::string &diff : {golden, dir + "/./golden.png", dir + "/sub/../golden.png",
                                    dir + "/hard.png", dir + "/soft.png", other}) {
        SCOPED_TRACE(diff);
        const Outcome o = runGuarded(kDiff + " --diff " + diff + " " + golden + " " + other);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(contains(o.err, "cannot write " + diff + ": it is the input ")) << o.err;
        EXPECT_EQ(vrtest::readText(golden), goldenBytes);
        EXPECT_EQ(vrtest::readText(other), otherBytes);
    }
}

TEST(ToolInputs, OneFileUnderTwoNamesIsRefusedBeforeAnythingIsWritten) {
    const std::string dir = vrtest::scratchDir();
    imgconv::writePng(dir + "/in.png", imgconv::Image{1, 1, 3, {1, 2, 3}});
    std::filesystem::copy_file(VRTOOLS_TEST_FACE, dir + "/face.ttf");
    std::filesystem::create_directory(dir + "/sub");
    const std::string inPng = vrtest::readText(dir + "/in.png");
    const std::string faceBytes = vrtest::readText(dir + "/face.ttf");
    // Relative names as a build or a user gives them, from inside dir.
    struct Case {
        std::string tool, arguments, words;
    };
    const std::string font = kFont + " face.ttf --height 8 --name F", image = kImage + " in.png --name I";
    std::vector<Case> cases;
    for (const std::string &tool : {font, image}) {
        cases.push_back({tool, "-o f.c --header ./f.c", "cannot write ./f.c twice"});
        cases.push_back({tool, "-o f.c --header sub/../f.c", "cannot write sub/../f.c twice"});
        cases.push_back({tool, "-o ./f.c --header " + dir + "/f.c", "twice"});
    }
    cases.push_back(
        {font, "-o f.c --header ./face.ttf", "cannot write ./face.ttf: it is the input face.ttf"});
    cases.push_back({image, "-o ./in.png --header in.h", "cannot write ./in.png: it is the input in.png"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool + " " + c.arguments);
        std::string errors;
        EXPECT_EQ(vrtest::run("cd " + dir + " && " + c.tool + " " + c.arguments, &errors), 1);
        EXPECT_TRUE(contains(errors, c.words)) << errors;
        EXPECT_FALSE(vrtest::exists(dir + "/f.c"));
        EXPECT_FALSE(vrtest::exists(dir + "/in.h"));
        EXPECT_EQ(vrtest::readText(dir + "/in.png"), inPng);
        EXPECT_EQ(vrtest::readText(dir + "/face.ttf"), faceBytes);
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
