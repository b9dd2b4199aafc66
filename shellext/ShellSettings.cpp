/*
 * Reads the program's settings out of a text registry hive file without linking the program. Parse
 * walks the text line by line, joins continued hex lines, and tracks the current [key]. For keys
 * at or below the program key it hands each "name"=data pair to ApplyValue. ApplyValue keeps
 * InstallDir from the program key itself, the Cascaded and Background dwords from the shell
 * section, and the Enabled dword of each project type; other keys and values leave the defaults.
 * UserFolder derives the settings and data folders from the environment.
 */
#include "shellext/ShellSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace shellext
{

namespace
{

// Keys compare without regard to ASCII case; a key belongs to the program only when it equals this
// text or continues it with a backslash.
constexpr std::string_view kProgramKey = "HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane";
constexpr std::string_view kShellSection = "Integration\\Shell";
constexpr std::string_view kProjectsSection =
    "Comparisons\\FolderComparison\\ProjectComparison\\Settings\\Projects\\";

// A non-empty override is used as it is, and the XDG variable only when it is an absolute path;
// otherwise HOME plus homeRelative is used, and with HOME unset the result starts with / and the
// relative part. The fixed subfolder is appended only in the last two cases.
std::string UserFolder(const char* overrideVariable, const char* xdgVariable, const char* homeRelative)
{
    if (const char* dir = std::getenv(overrideVariable); dir != nullptr && dir[0] != '\0')
        return dir;
    if (const char* base = std::getenv(xdgVariable); base != nullptr && base[0] == '/')
        return std::string(base) + "/Melkwen/Quorvane";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/" + homeRelative + "/Melkwen/Quorvane";
}

char Lower(char c)
{
    // Only ASCII letters are folded; bytes of other characters compare exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// A quoted name or string: backslash escapes the next character. Returns the position after the
// closing quote, or npos.
std::size_t ReadQuoted(std::string_view line, std::size_t pos, std::string& out)
{
    // Characters are appended to out, which is not cleared first. For the line "a\"b"=x, out gets
    // a"b and the position of = is returned; a line with no closing quote gives npos.
    if (pos >= line.size() || line[pos] != '"')
        return std::string_view::npos;
    for (++pos; pos < line.size(); ++pos)
    {
        if (line[pos] == '\\' && pos + 1 < line.size())
            out.push_back(line[++pos]);
        else if (line[pos] == '"')
            return pos + 1;
        else
            out.push_back(line[pos]);
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, unsigned cp)
{
    // Encodes one code point as 1 to 4 UTF-8 bytes chosen by range; for example, 0xE9 gives 0xC0|3
    // = 0xC3 and then 0x80|0x29 = 0xA9.
    if (cp < 0x80)
        out.push_back(static_cast<char>(cp));
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// "hex(1):" holds a string that cannot be a quoted line (a newline in it): UTF-16LE bytes with a
// terminating zero.
std::string DecodeHexString(std::string_view hex)
{
    std::vector<unsigned> bytes;
    std::istringstream in{std::string(hex)};
    std::string item;
    // Each comma-separated item is read as hex; an item with no hex digits becomes 0.
    while (std::getline(in, item, ','))
        bytes.push_back(static_cast<unsigned>(std::strtoul(item.c_str(), nullptr, 16)));
    std::string out;
    // Bytes are paired low byte first into UTF-16 units; an odd last byte is ignored and a zero
    // unit ends the string, so 41,00,00,00 gives A.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        unsigned unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit == 0)
            break;
        // A high surrogate followed by two more bytes is joined with the next unit: D83D then DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size())
        {
            const unsigned low = bytes[i + 2] | (bytes[i + 3] << 8);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

void ApplyValue(ShellSettings& settings, std::string_view key, const std::string& name, std::string_view data)
{
    // Only a dword: value yields a number, read as hex; for any other data the number stays 0.
    const bool isDword = StartsWithNoCase(data, "dword:");
    const std::uint32_t number =
        isDword ? static_cast<std::uint32_t>(std::strtoul(std::string(data.substr(6)).c_str(), nullptr, 16))
                : 0;
    // Parse calls this only for the program key or a key below it, so equal length means the
    // program key itself.
    if (key.size() == kProgramKey.size())
    {
        if (!EqualNoCase(name, "InstallDir"))
            return;
        // A quoted string or hex(1) bytes set InstallDir; any other form, or a quote with no
        // closing quote, leaves it unchanged.
        if (!data.empty() && data[0] == '"')
        {
            std::string text;
            if (ReadQuoted(data, 0, text) != std::string_view::npos)
                settings.m_strInstallDir = text;
        }
        else if (StartsWithNoCase(data, "hex(1):"))
            settings.m_strInstallDir = DecodeHexString(data.substr(7));
        return;
    }
    // Below the program key only dword values matter; section is the rest of the key after the
    // backslash, such as Integration\Shell.
    if (key.size() <= kProgramKey.size() + 1 || !isDword)
        return;
    const std::string_view section = key.substr(kProgramKey.size() + 1);
    if (EqualNoCase(section, kShellSection))
    {
        if (EqualNoCase(name, "Cascaded"))
            settings.m_bCascaded = number != 0;
        else if (EqualNoCase(name, "Background"))
            settings.m_bBackground = number != 0;
    }
    else if (StartsWithNoCase(section, kProjectsSection) && EqualNoCase(name, "Enabled"))
    {
        // The type name is the rest of the key after the projects prefix, with its case kept; any
        // non-zero dword enables the type.
        settings.m_projectEnabled[std::string(section.substr(kProjectsSection.size()))] = number != 0;
    }
}

} // namespace

// Names compare case-insensitively in map order, and a type with no stored value counts as
// enabled.
bool ShellSettings::IsProjectTypeEnabled(const std::string& name) const
{
    for (const auto& [type, enabled] : m_projectEnabled)
        if (EqualNoCase(type, name))
            return enabled;
    return true;
}

ShellSettings ShellSettings::Parse(std::string_view text)
{
    ShellSettings settings;
    std::string key;
    bool inProgramKey = false;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        // Lines end at \n; a trailing \r is dropped, also when it follows a continuation
        // backslash.
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        // A hex value goes on over the lines that end in "\".
        while (!line.empty() && (line.back() == '\\' || line.back() == '\r'))
        {
            if (line.back() == '\r')
            {
                line.pop_back();
                continue;
            }
            // Only lines holding =hex are continued: the backslash is removed and the next line is
            // appended without its leading blanks, while a backslash on the last line stays.
            if (line.find("=hex") == std::string::npos || pos >= text.size())
                break;
            line.pop_back();
            end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view next = text.substr(pos, end - pos);
            while (!next.empty() && (next.front() == ' ' || next.front() == '\t'))
                next.remove_prefix(1);
            line += next;
            pos = end + 1;
        }
        // A section line sets the key for the value lines after it; the key runs to the last ], or
        // to the end of the line when there is none.
        if (!line.empty() && line[0] == '[')
        {
            const std::size_t close = line.rfind(']');
            key = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // A key that only begins with the program key's text, with no backslash after it, is
            // another key, and its values are skipped.
            inProgramKey = StartsWithNoCase(key, kProgramKey) &&
                           (key.size() == kProgramKey.size() || key[kProgramKey.size()] == '\\');
            continue;
        }
        // Only lines starting with a quoted name are values, so default values written as @= are
        // skipped.
        if (!inProgramKey || line.empty() || line[0] != '"')
            continue;
        std::string name;
        const std::size_t after = ReadQuoted(line, 0, name);
        // The = must follow the closing quote directly.
        if (after == std::string_view::npos || after >= line.size() || line[after] != '=')
            continue;
        ApplyValue(settings, key, name, std::string_view(line).substr(after + 1));
    }
    return settings;
}

ShellSettings ShellSettings::Load()
{
    // The whole file is read in binary mode into memory, then parsed.
    std::ifstream in(SettingsFolder() + "/HKEY_CURRENT_USER.reg", std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::string SettingsFolder()
{
    return UserFolder("QUORVANE_REGISTRY_DIR", "XDG_CONFIG_HOME", ".config");
}

std::string DataFolder()
{
    return UserFolder("QUORVANE_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

} // namespace shellext
