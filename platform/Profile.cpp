/*
 * Maps section-and-entry settings onto the registry: each call reads or writes the CurrentUser
 * root under the key SectionKey builds from the application key and the section, so callers never
 * name registry keys.
 */
#include "platform/Profile.h"

namespace platform {

Profile::Profile(Registry& registry, std::string applicationKey)
    : m_registry(registry), m_strApplicationKey(std::move(applicationKey))
{
}

std::string Profile::SectionKey(std::string_view section) const
{
    // An empty section addresses values stored directly under the application key.
    if (section.empty())
        return m_strApplicationKey;
    // Built in one allocation: the settings of every part of the program are read at each start.
    std::string key;
    key.reserve(m_strApplicationKey.size() + 1 + section.size());
    // With application key "App" and section "Recent" the key is "App\Recent".
    key.append(m_strApplicationKey).append(1, '\\').append(section);
    return key;
}

int Profile::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const
{
    const auto value = m_registry.GetDword(RegistryRoot::CurrentUser, SectionKey(section), entry);
    // A missing value and a value of another type both give the default.
    return value ? static_cast<int>(*value) : defaultValue;
}

std::string Profile::GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view defaultValue) const
{
    const auto value = m_registry.GetString(RegistryRoot::CurrentUser, SectionKey(section), entry);
    return value ? *value : std::string(defaultValue);
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view entry, int value)
{
    // A negative number is stored as its unsigned 32-bit pattern, so -1 is kept as 4294967295 and
    // GetProfileInt turns it back into -1.
    return m_registry.SetDword(RegistryRoot::CurrentUser, SectionKey(section), entry,
                               static_cast<std::uint32_t>(value));
}

bool Profile::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    return m_registry.SetString(RegistryRoot::CurrentUser, SectionKey(section), entry, value);
}

} // namespace platform
