#include "ini_file.h"

#include <ini.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "read_file.h"

namespace vrcommon {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The file's bytes still to hand to the parser, and what a long line
// becomes.
struct Text {
    const char *at;
    const char *end;
    ShortenLine shorten;
};

// Hands the parser one line at a time, like fgets, but drops leading
// blanks and shortens a line too long for the parser's buffer rather than
// splitting it.
char *readLine(char *out, int size, void *stream) {
    auto &text = *static_cast<Text *>(stream);
    if (text.at == text.end) return nullptr;
    const char *lineEnd = std::find(text.at, text.end, '\n');
    std::string_view line(text.at, size_t(lineEnd - text.at));
    text.at = lineEnd == text.end ? lineEnd : lineEnd + 1;
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    std::string kept;
    if (line.size() + 2 >= size_t(size)) {
        // Trailing white space (a CR included) is the parser's to drop.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        kept = text.shorten(line);
        line = kept;
        line = line.substr(0, size_t(size) - 2);
    }
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\n';
    out[line.size() + 1] = '\0';
    return out;
}

}  // namespace

std::string readIniFile(const char *path, const char *logName) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!tryReadFile(path, kMaxIniBytes, bytes, error, Beyond::Ignore)) {
        // Missing or no regular file: read as no file, the defaults hold.
        // Only a file that is there was meant to be read, and is said.
        if (logName && ::access(path, F_OK) == 0)
            std::fprintf(stderr, "%s: %s; using the defaults\n", logName, error.c_str());
        return {};
    }
    std::string content(bytes.begin(), bytes.end());
    // The mark goes here rather than in the parser, so that a long first
    // line is shortened from its real start.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
    return content;
}

bool isSection(const char *found, const char *wanted) {
    while (isBlank(*found)) ++found;
    size_t len = std::strlen(found);
    while (len > 0 && isBlank(found[len - 1])) --len;
    return len == std::strlen(wanted) && strncasecmp(found, wanted, len) == 0;
}

void parseIni(const std::string &content, IniHandler handler, void *user, ShortenLine shorten) {
    Text text{content.data(), content.data() + content.size(), shorten};
    ini_parse_stream(readLine, &text, handler, user);
}

}  // namespace vrcommon

namespace vrcommon {

std::string shortenEntry(std::string_view line) {
    const size_t equals = line.find_first_of("=:");
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[' ||
        equals == std::string_view::npos)
        return std::string(line);
    std::string_view value = trimmed(line.substr(equals + 1));
    if (!value.empty() && value.front() == '0' &&
        value.find_first_not_of("0123456789") == std::string_view::npos) {
        value.remove_prefix(std::min(value.find_first_not_of('0'), value.size() - 1));
    }
    return std::string(trimmed(line.substr(0, equals))) + line[equals] + std::string(value);
}

namespace {

struct Reading {
    const char *section;
    IniEntries entries;
};

int onEntry(void *user, const char *section, const char *name, const char *value) {
    auto &r = *static_cast<Reading *>(user);
    if (section == nullptr || name == nullptr || !isSection(section, r.section)) return 1;
    const std::string_view key = trimmed(name);
    for (const auto &[known, _] : r.entries)
        if (known.size() == key.size() && strncasecmp(known.c_str(), key.data(), key.size()) == 0) return 1;
    r.entries.emplace_back(key, trimmed(value ? value : ""));
    return 1;
}

}  // namespace

IniEntries iniSection(const std::string &content, const char *section) {
    Reading reading{section, {}};
    parseIni(content, onEntry, &reading);
    return reading.entries;
}

IniEntries readIniSection(const char *path, const char *section, const char *logName) {
    return iniSection(readIniFile(path, logName), section);
}

}  // namespace vrcommon
