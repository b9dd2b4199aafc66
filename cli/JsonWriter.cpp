/*
 * Builds a JSON object by appending key and value text to m_strBody. Each Add first writes the key
 * through Key, which puts a comma before every pair but the first, and then writes the value. Str
 * wraps the body in braces. Strings pass through Quote, which replaces invalid UTF-8 before
 * escaping. AddPath and AddPaths also add a hex copy of the raw bytes under a second key whenever
 * a path is not valid UTF-8, so the exact name can still be recovered.
 */
#include "cli/JsonWriter.h"

#include "platform/Utf8.h"

#include <cstdio>

std::string CJsonObject::Quote(std::string_view text)
{
    // Replacement comes first, so escaping only ever sees valid UTF-8; bytes of 0x80 and above are
    // copied unchanged.
    const std::string valid = platform::ReplaceInvalidUtf8(text);
    std::string out = "\"";
    for (const char c : valid)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
                out += buffer;
            }
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

void CJsonObject::Key(std::string_view key)
{
    // An empty body means this is the first pair, so no comma goes before it.
    if (!m_strBody.empty())
        m_strBody += ',';
    m_strBody += Quote(key);
    m_strBody += ':';
}

CJsonObject& CJsonObject::Add(std::string_view key, std::string_view value)
{
    Key(key);
    m_strBody += Quote(value);
    return *this;
}

CJsonObject& CJsonObject::Add(std::string_view key, std::uint64_t value)
{
    Key(key);
    m_strBody += std::to_string(value);
    return *this;
}

CJsonObject& CJsonObject::Add(std::string_view key, std::int64_t value)
{
    Key(key);
    m_strBody += std::to_string(value);
    return *this;
}

CJsonObject& CJsonObject::Add(std::string_view key, bool value)
{
    Key(key);
    m_strBody += value ? "true" : "false";
    return *this;
}

namespace {

std::string Hex(std::string_view bytes)
{
    // Each byte becomes two lowercase hex digits, high nibble first: byte 0xC3 gives "c3".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes)
    {
        hex += kHex[static_cast<unsigned char>(c) >> 4];
        hex += kHex[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

} // namespace

CJsonObject& CJsonObject::AddPath(std::string_view key, std::string_view path, std::string_view bytesKey)
{
    Add(key, path);
    // The hex copy is added only when the text had to be altered.
    if (!platform::IsValidUtf8(path))
        Add(bytesKey, Hex(path));
    return *this;
}

CJsonObject& CJsonObject::AddPaths(std::string_view key, const std::vector<std::string>& paths,
                                   std::string_view bytesKey)
{
    Add(key, paths);
    bool allValid = true;
    // Once one path is invalid, the short-circuit skips checking the rest.
    for (const std::string& path : paths)
        allValid = allValid && platform::IsValidUtf8(path);
    if (!allValid)
    {
        // Every path gets a hex entry, valid ones included, so index i of both arrays names the
        // same path.
        std::vector<std::string> hex;
        for (const std::string& path : paths)
            hex.push_back(Hex(path));
        Add(bytesKey, hex);
    }
    return *this;
}

CJsonObject& CJsonObject::Add(std::string_view key, const std::vector<std::string>& values)
{
    Key(key);
    // An empty vector writes [].
    m_strBody += '[';
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            m_strBody += ',';
        m_strBody += Quote(values[i]);
    }
    m_strBody += ']';
    return *this;
}

CJsonObject& CJsonObject::Add(std::string_view key, const CJsonObject& object)
{
    Key(key);
    // The nested object goes in as its own braced text.
    m_strBody += object.Str();
    return *this;
}
