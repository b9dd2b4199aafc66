/*
 * Reads and writes one hive in the ".reg" text format and holds it as an ordered map of keys.
 * Parse decodes the text (UTF-16LE with a byte-order mark, or UTF-8), joins continued hex lines,
 * checks the header, and builds keys through Ensure and values through ParseData. Serialize writes
 * them back in the same form through FormatData. Keys are stored under a lookup key: the
 * normalized path, ASCII-folded to lower case, with '\x01' as separator, so a key and everything
 * below it form one contiguous range that DeleteKey and SubkeyNames walk from lower_bound. Each
 * key and value also keeps its spelling as first given, so lookups ignore case but output keeps
 * it.
 */
#include "platform/RegistryHive.h"

#include "platform/NumberFormat.h"
#include "platform/Utf8.h"

#include <cstdio>

namespace platform {

namespace {

// Either header is accepted when reading; Serialize always writes kHeader5.
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

// TrimRight also strips '\r', so files with CRLF line ends parse like LF ones; TrimLeft leaves
// '\r' alone.
std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// A file exported by the other platform's editor is UTF-16LE with a byte-order mark.
std::string DecodeHiveText(std::string_view text)
{
    // Each byte pair is combined low byte first; an odd trailing byte is dropped by the i + 1 <
    // size test.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF && static_cast<unsigned char>(text[1]) == 0xFE)
    {
        std::u16string wide;
        wide.reserve(text.size() / 2);
        for (std::size_t i = 2; i + 1 < text.size(); i += 2)
            wide += static_cast<char16_t>(static_cast<unsigned char>(text[i]) |
                                          (static_cast<unsigned char>(text[i + 1]) << 8));
        return BytesFromUtf16(wide);
    }
    // A UTF-8 byte-order mark is skipped; any other text is taken as UTF-8 unchanged.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return std::string(text);
}

// Parses a quoted text with "\\" and "\"" escapes starting at s[0] == '"'; returns the number of
// characters used, or 0 when the closing quote is missing.
std::size_t ParseQuoted(std::string_view s, std::string& out)
{
    out.clear();
    // A backslash before any other character is kept as is. Example: for the input "a\"b" followed
    // by " x", the result is a"b and 6 characters are used.
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"'))
        {
            out += s[++i];
            continue;
        }
        if (c == '"')
            return i + 1;
        out += c;
    }
    return 0;
}

// Accepts two-digit hex pairs separated by commas, with blanks allowed around each. A blank list
// gives no bytes and succeeds; a trailing comma, a lone digit or any other separator fails.
bool ParseHexBytes(std::string_view s, std::string& out)
{
    out.clear();
    s = TrimRight(TrimLeft(s));
    if (s.empty())
        return true;
    std::size_t i = 0;
    for (;;)
    {
        s = TrimLeft(s.substr(i));
        if (s.size() < 2)
            return false;
        const int hi = HexDigitValue(s[0]);
        const int lo = HexDigitValue(s[1]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        s = TrimLeft(s.substr(2));
        if (s.empty())
            return true;
        if (s[0] != ',')
            return false;
        // From the second round on, the comma at the front of s is skipped.
        i = 1;
    }
}

// Bytes are paired low byte first and an odd trailing byte is dropped.
std::string DecodeUtf16Le(std::string_view bytes)
{
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // Exactly one terminator: a text may itself end in NUL characters.
    if (!wide.empty() && wide.back() == 0)
        wide.pop_back();
    return BytesFromUtf16(wide);
}

// The two zero bytes give the terminator that DecodeUtf16Le removes, so a text round-trips: "A"
// becomes 41,00,00,00.
std::string EncodeUtf16Le(std::string_view text)
{
    std::string bytes;
    for (const char16_t u : Utf16FromBytes(text))
    {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    bytes.append(2, '\0');
    return bytes;
}

// Reads one of three forms: a quoted string, "dword:" with one to eight hex digits, or a "hex:" or
// "hex(n):" byte list. Example: "dword:1f" gives a Dword of 31. Anything else, or trailing text
// after a quoted string, fails.
bool ParseData(std::string_view s, RegistryValue& value)
{
    if (!s.empty() && s[0] == '"')
    {
        std::string text;
        const std::size_t used = ParseQuoted(s, text);
        if (used == 0 || !TrimRight(s.substr(used)).empty())
            return false;
        value = RegistryValue::FromString(std::move(text));
        return true;
    }
    if (s.starts_with("dword:"))
    {
        const std::string_view digits = TrimRight(s.substr(6));
        // At most eight hex digits keep v within 32 bits, so the loop cannot overflow.
        if (digits.empty() || digits.size() > 8)
            return false;
        std::uint32_t v = 0;
        for (const char c : digits)
        {
            const int d = HexDigitValue(c);
            if (d < 0)
                return false;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        value = RegistryValue::FromDword(v);
        return true;
    }
    if (s.starts_with("hex"))
    {
        // A plain "hex:" list has type 3.
        std::uint32_t type = 3;
        std::size_t pos = 3;
        if (pos < s.size() && s[pos] == '(')
        {
            const std::size_t close = s.find(')', pos);
            // The type number needs one to eight hex digits between the parentheses, so "hex():"
            // is rejected.
            if (close == std::string_view::npos || close == pos + 1 || close > pos + 9)
                return false;
            type = 0;
            for (std::size_t i = pos + 1; i < close; ++i)
            {
                const int d = HexDigitValue(s[i]);
                if (d < 0)
                    return false;
                type = type * 16 + static_cast<std::uint32_t>(d);
            }
            pos = close + 1;
        }
        if (pos >= s.size() || s[pos] != ':')
            return false;
        std::string bytes;
        if (!ParseHexBytes(s.substr(pos + 1), bytes))
            return false;
        value = RegistryValue{};
        value.m_type = static_cast<RegistryValueType>(type);
        // Types 1 and 2 hold UTF-16LE text. Type 4 with exactly four bytes is read little-endian:
        // 78,56,34,12 gives 0x12345678. Type 4 of any other length becomes Binary, and every other
        // type keeps its number and raw bytes.
        if (type == 1 || type == 2)
            value.m_strData = DecodeUtf16Le(bytes);
        else if (type == 4 && bytes.size() == 4)
        {
            // The top byte is widened to 32 bits before the shift by 24 so the result never passes
            // through a negative int.
            value.m_dwValue = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8) |
                              (static_cast<unsigned char>(bytes[2]) << 16) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[3])) << 24);
        }
        else
        {
            if (type == 4)
                value.m_type = RegistryValueType::Binary;
            value.m_strData = std::move(bytes);
        }
        return true;
    }
    return false;
}

// A string that a plain quoted line keeps exactly: valid UTF-8 without control characters.
bool IsPlainText(std::string_view text)
{
    // Text with control characters, DEL or invalid UTF-8 is written as hex(1) instead, so that it
    // reads back unchanged.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return IsValidUtf8(text);
}

// Only backslash and quote are escaped, the two escapes ParseQuoted undoes.
std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Lower-case pairs joined by commas on one line. Parse accepts continuation lines, but Serialize
// never writes them.
std::string HexList(std::string_view bytes)
{
    std::string out;
    char buffer[4];
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i > 0)
            out += ',';
        out += buffer;
    }
    return out;
}

std::string FormatData(const RegistryValue& value)
{
    char buffer[32];
    switch (value.m_type)
    {
    case RegistryValueType::String:
        if (IsPlainText(value.m_strData))
            return Quote(value.m_strData);
        return "hex(1):" + HexList(EncodeUtf16Le(value.m_strData));
    case RegistryValueType::Dword:
        // "%08x" pads to eight digits, the most ParseData accepts.
        std::snprintf(buffer, sizeof buffer, "dword:%08x", value.m_dwValue);
        return buffer;
    case RegistryValueType::ExpandString:
        return "hex(2):" + HexList(EncodeUtf16Le(value.m_strData));
    case RegistryValueType::Binary:
        return "hex:" + HexList(value.m_strData);
    default:
        // Any other type is written as "hex(n):" with n in hex, the form ParseData reads back with
        // that type number.
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.m_type));
        return buffer + HexList(value.m_strData);
    }
}

} // namespace

// A value outside the three roots gets an empty name.
const char* RegistryRootName(RegistryRoot root)
{
    switch (root)
    {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

RegistryValue RegistryValue::FromString(std::string text)
{
    RegistryValue value;
    value.m_type = RegistryValueType::String;
    value.m_strData = std::move(text);
    return value;
}

RegistryValue RegistryValue::FromDword(std::uint32_t v)
{
    RegistryValue value;
    value.m_type = RegistryValueType::Dword;
    value.m_dwValue = v;
    return value;
}

// Only ASCII A to Z are lowered, and every other byte is left alone. The length is kept, which
// SubkeyNames relies on when it cuts names from stored paths.
std::string RegistryHive::Fold(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// A key path without empty elements (no leading, trailing or doubled separators), its elements
// joined by `separator`, ASCII letters folded to lower case with `fold`. Written in one buffer: every
// setting read looks its key up this way.
std::string NormalizedPath(std::string_view key, char separator, bool fold)
{
    // Keys as the program writes them (no separator first, last or doubled) map byte for byte, in
    // a loop without branches that the compiler makes vector code of: every setting read at start
    // comes through here.
    if (!key.empty() && key.front() != '\\' && key.back() != '\\' && key.find("\\\\") == std::string_view::npos)
    {
        std::string out(key);
        for (char& c : out)
        {
            const auto u = static_cast<unsigned char>(c);
            // The unsigned subtraction wraps bytes below 'A' to large values, so one comparison
            // tests the range A to Z.
            const bool upper = fold && static_cast<unsigned>(u - 'A') < 26u;
            c = u == '\\' ? separator : static_cast<char>(upper ? u + ('a' - 'A') : u);
        }
        return out;
    }
    // pendingSeparator is set only once a name has been written, and a separator is emitted just
    // before the next name. Example: "\A\\B\" with folding gives "a", separator, "b".
    std::string out(key.size(), '\0');
    std::size_t length = 0;
    bool pendingSeparator = false;
    for (char c : key)
    {
        if (c == '\\')
        {
            pendingSeparator = length != 0;
            continue;
        }
        if (pendingSeparator)
            out[length++] = separator;
        pendingSeparator = false;
        if (fold && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out[length++] = c;
    }
    out.resize(length);
    return out;
}

} // namespace

// Keeps case and backslash separators; only empty elements are removed.
std::string RegistryHive::Normalize(std::string_view key)
{
    return NormalizedPath(key, '\\', false);
}

namespace {

// Parents sort before their children: the separator sorts below every name character.
std::string SortKey(const std::string& folded)
{
    // '\x01' sorts below every name character, so subtrees stay together. With '\\' (0x5C) as
    // separator, "a-x" ('-' is 0x2D) would sort between "a" and "a\b"; with '\x01' the order is
    // "a", "a\x01b", "a-x".
    std::string key = folded;
    for (char& c : key)
        if (c == '\\')
            c = '\x01';
    return key;
}

// SortKey(Fold(Normalize(key))) in one pass.
std::string LookupKey(std::string_view key)
{
    return NormalizedPath(key, '\x01', true);
}

} // namespace

bool RegistryHive::IsValidKeyPath(std::string_view key)
{
    // Rejects NUL, CR, LF and square brackets in key paths.
    return key.find_first_of(std::string_view("\0\r\n[]", 5)) == std::string_view::npos;
}

bool RegistryHive::IsValidValueName(std::string_view name)
{
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

// Walks the prefixes "a", "a\b" and so on, inserting each missing ancestor with its path as given
// now. A key that already exists keeps the spelling it was first created with. An empty path
// returns the root key, stored under the empty string.
RegistryHive::Key& RegistryHive::Ensure(std::string_view key)
{
    const std::string path = Normalize(key);
    std::string prefix;
    Key* last = nullptr;
    std::size_t start = 0;
    while (start <= path.size() && !path.empty())
    {
        // The last element has no separator after it; min clamps npos to the size, and start =
        // size + 1 ends the loop.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        prefix = path.substr(0, end);
        auto [it, inserted] = m_keys.try_emplace(SortKey(Fold(prefix)));
        if (inserted)
            it->second.m_strPath = prefix;
        last = &it->second;
        start = end + 1;
    }
    if (last == nullptr)
    {
        auto [it, inserted] = m_keys.try_emplace(std::string());
        last = &it->second;
    }
    return *last;
}

bool RegistryHive::KeyExists(std::string_view key) const
{
    return m_keys.count(LookupKey(key)) != 0;
}

void RegistryHive::CreateKey(std::string_view key)
{
    Ensure(key);
}

const RegistryValue* RegistryHive::FindValue(std::string_view key, std::string_view name) const
{
    // An empty hive returns before a lookup key is built.
    if (m_keys.empty())
        return nullptr;
    const auto k = m_keys.find(LookupKey(key));
    if (k == m_keys.end())
        return nullptr;
    const auto v = k->second.m_values.find(Fold(name));
    return v == k->second.m_values.end() ? nullptr : &v->second.second;
}

void RegistryHive::SetValue(std::string_view key, std::string_view name, const RegistryValue& value)
{
    Key& k = Ensure(key);
    // The name is stored as first given; a later set that differs only in case replaces the data
    // but keeps the old spelling.
    auto [it, inserted] = k.m_values.try_emplace(Fold(name), std::string(name), value);
    if (!inserted)
        it->second.second = value;
}

bool RegistryHive::DeleteValue(std::string_view key, std::string_view name)
{
    const auto k = m_keys.find(LookupKey(key));
    return k != m_keys.end() && k->second.m_values.erase(Fold(name)) != 0;
}

bool RegistryHive::DeleteKey(std::string_view key)
{
    const std::string sortKey = LookupKey(key);
    // The separator at the end of the prefix keeps "ab" from counting as a child of "a". Example:
    // deleting "a" removes "a" and "a\x01b", then stops at "ab".
    const std::string childPrefix = sortKey + '\x01';
    bool removed = false;
    for (auto it = m_keys.lower_bound(sortKey); it != m_keys.end();)
    {
        if (it->first != sortKey && !it->first.starts_with(childPrefix))
            break;
        it = m_keys.erase(it);
        removed = true;
    }
    return removed;
}

std::vector<std::string> RegistryHive::SubkeyNames(std::string_view key) const
{
    const std::string sortKey = LookupKey(key);
    // For the root the prefix is empty, so every key is scanned. The root's own entry (empty rest)
    // and deeper keys (rest containing '\x01') are skipped, leaving top-level names.
    const std::string childPrefix = sortKey.empty() ? std::string() : sortKey + '\x01';
    std::vector<std::string> names;
    for (auto it = m_keys.lower_bound(childPrefix); it != m_keys.end() && it->first.starts_with(childPrefix); ++it)
    {
        const std::string_view rest = std::string_view(it->first).substr(childPrefix.size());
        if (rest.empty() || rest.find('\x01') != std::string_view::npos)
            continue;
        // The stored path's suffix of the same length as rest is the child's name in its original
        // case, because folding and the separator swap keep the length.
        names.push_back(it->second.m_strPath.substr(it->second.m_strPath.size() - rest.size()));
    }
    return names;
}

std::vector<std::string> RegistryHive::ValueNames(std::string_view key) const
{
    std::vector<std::string> names;
    const auto k = m_keys.find(LookupKey(key));
    if (k != m_keys.end())
        for (const auto& [folded, entry] : k->second.m_values)
            names.push_back(entry.first);
    return names;
}

bool RegistryHive::Parse(std::string_view raw, std::string& error)
{
    // The map is cleared first and again on failure, so a failed parse leaves an empty hive. The
    // error reads "line N: reason", where N is the last physical line read.
    m_keys.clear();
    const std::string text = DecodeHiveText(raw);
    const std::string rootName = RegistryRootName(m_root);
    bool headerSeen = false;
    Key* current = nullptr;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    auto fail = [&](const std::string& why) {
        m_keys.clear();
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (pos < text.size())
    {
        // A hex value may go on over several lines, each but the last ending in "\".
        std::string line;
        for (;;)
        {
            const std::size_t nl = text.find('\n', pos);
            std::string_view part =
                std::string_view(text).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            pos = nl == std::string::npos ? text.size() : nl + 1;
            ++lineNumber;
            part = TrimRight(part);
            std::string piece(line.empty() ? part : TrimLeft(part));
            // Only lines containing "=hex" continue, so a quoted string ending in a backslash
            // stays whole. The last line of the text never continues. Example: a line ending
            // "=hex:01,\" followed by "  02" joins into "=hex:01,02".
            const bool hexValue = (line + piece).find("=hex") != std::string::npos;
            if (hexValue && !piece.empty() && piece.back() == '\\' && pos < text.size())
            {
                piece.pop_back();
                line += piece;
                continue;
            }
            line += piece;
            break;
        }
        const std::string_view l = TrimLeft(line);
        if (!headerSeen)
        {
            // Blank lines before the header are skipped, but a comment line there fails.
            if (l.empty())
                continue;
            if (l != kHeader5 && l != kHeader4)
                return fail("not a registry file (the first line is not \"" + std::string(kHeader5) + "\")");
            headerSeen = true;
            continue;
        }
        if (l.empty() || l[0] == ';')
            continue;
        if (l[0] == '[')
        {
            if (l.back() != ']')
                return fail("a key line does not end in \"]\"");
            std::string_view path = l.substr(1, l.size() - 2);
            // "[-HKEY_...\k]" removes that key with its subtree. Values after it, up to the next
            // key line, fail as coming before their key.
            const bool remove = !path.empty() && path[0] == '-';
            if (remove)
                path.remove_prefix(1);
            // The path must be the root name exactly, or the root name followed by a backslash;
            // the comparison keeps case. The leading backslash left after the cut is dropped by
            // Normalize.
            if (!(path == rootName || (path.size() > rootName.size() && path.substr(0, rootName.size()) == rootName &&
                                       path[rootName.size()] == '\\')))
                return fail("the key is not below " + rootName);
            path.remove_prefix(rootName.size());
            if (remove)
            {
                DeleteKey(path);
                current = nullptr;
            }
            else
                current = &Ensure(path);
            continue;
        }
        std::string name;
        std::size_t used = 0;
        // "@" names the default value, stored under an empty name.
        if (l[0] == '@')
            used = 1;
        else if (l[0] == '"')
        {
            used = ParseQuoted(l, name);
            if (used == 0)
                return fail("a value name has no closing quote");
        }
        else
            return fail("unexpected text");
        if (current == nullptr)
            return fail("a value comes before its key");
        std::string_view rest = TrimLeft(l.substr(used));
        if (rest.empty() || rest[0] != '=')
            return fail("a value name is not followed by \"=\"");
        rest = TrimLeft(rest.substr(1));
        // "name=-" removes that value, and a value that is not there is no error.
        if (rest == "-")
        {
            current->m_values.erase(Fold(name));
            continue;
        }
        RegistryValue value;
        if (!ParseData(rest, value))
            return fail("the data of \"" + name + "\" cannot be read");
        // A later line for the same name replaces the data but keeps the first spelling.
        auto [it, inserted] = current->m_values.try_emplace(Fold(name), name, value);
        if (!inserted)
            it->second.second = std::move(value);
    }
    // Text holding only blank lines fails here.
    if (!headerSeen)
        return fail("the file is empty");
    return true;
}

// Keys come out in sort order, so parents precede children, each after a blank line. The root key
// appears only when it exists in the map, and the default value is written as "@".
std::string RegistryHive::Serialize() const
{
    std::string out;
    out += kHeader5;
    out += "\n";
    const std::string rootName = RegistryRootName(m_root);
    for (const auto& [sortKey, key] : m_keys)
    {
        out += "\n[";
        out += rootName;
        if (!key.m_strPath.empty())
        {
            out += '\\';
            out += key.m_strPath;
        }
        out += "]\n";
        for (const auto& [folded, entry] : key.m_values)
        {
            out += entry.first.empty() ? std::string("@") : Quote(entry.first);
            out += '=';
            out += FormatData(entry.second);
            out += '\n';
        }
    }
    return out;
}

} // namespace platform
