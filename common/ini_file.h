// INI files of the drivers (Lumisim.ini, Fbdev.ini, ...): how much of a
// file is read and the rules every section of it is read with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrcommon {

// The most of an INI file that is read; a real one holds a few hundred
// bytes, and whatever lies beyond this is ignored.
inline constexpr size_t kMaxIniBytes = 1 << 20;

// The file's content, up to kMaxIniBytes and without a UTF-8 byte-order
// mark, if it is a regular file; empty for anything else (missing, a FIFO,
// a device, a folder), which then reads as no file. Never blocks. Given the
// name that starts the caller's messages, a file that is there but cannot
// be read is said in one line on standard error; a missing one is not.
std::string readIniFile(const char *path, const char *logName = nullptr);

// True when a section name as the parser found it is `wanted`, ignoring
// case and surrounding blanks.
bool isSection(const char *found, const char *wanted);

// Called for each name = value line, with the section it is in (libinih's
// handler); returns non-zero to go on.
using IniHandler = int (*)(void *user, const char *section, const char *name, const char *value);

// What a line too long for the parser becomes.
using ShortenLine = std::string (*)(std::string_view line);

// The rule for every section but one that reads numbers its own way: the
// name and the value without the blanks around them, and a value of digits
// without its leading zeros; what is still too long is cut.
std::string shortenEntry(std::string_view line);

// Parses content with libinih, one line at a time, with leading blanks
// dropped (an indented key is still a key, not the continuation of the one
// before) and lines too long for the parser shortened. Lines the parser
// does not understand are skipped, not fatal.
void parseIni(const std::string &content, IniHandler handler, void *user, ShortenLine shorten = shortenEntry);

using IniEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of one section, in file order: section names ignore case and
// surrounding blanks, the first occurrence of a name counts (names compared
// ignoring case), names and values come without surrounding blanks.
IniEntries iniSection(const std::string &content, const char *section);

// The entries of one section of the file at path, read as readIniFile
// reads it: a missing file, or one that is not a regular file, gives no
// entries.
IniEntries readIniSection(const char *path, const char *section, const char *logName = nullptr);

}  // namespace vrcommon
