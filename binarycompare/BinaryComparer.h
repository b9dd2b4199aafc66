#pragma once

#include "platform/Profile.h"

// The binary comparison's application-wide option: whether every change recompares at once.
class CBinaryComparer
{
public:
    static constexpr const char* kSection = "Comparisons\\FileComparison\\BinaryComparison\\Settings";

    void LoadOptions(const platform::Profile& profile)
    {
        m_bAutoRecompare = profile.GetProfileInt(kSection, "AutoRecompare", 1) != 0;
    }
    void SaveOptions(platform::Profile& profile) const
    {
        profile.WriteProfileInt(kSection, "AutoRecompare", m_bAutoRecompare ? 1 : 0);
    }

    bool m_bAutoRecompare = true;
};
