#pragma once

#include "platform/Utf8.h"

#include <QString>

#include <string>
#include <string_view>

namespace ui
{

// Internal text is UTF-8.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Paths are bytes: a byte that is not part of valid UTF-8 travels as a lone surrogate (the file
// name encoding of Qt would turn it into U+FFFD), so that the path comes back as the same bytes.
inline QString PathText(std::string_view path)
{
    const std::u16string text = platform::Utf16FromBytes(path);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::string PathBytes(const QString& path)
{
    return platform::BytesFromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()), static_cast<std::size_t>(path.size())));
}

} // namespace ui
