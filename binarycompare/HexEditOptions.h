#pragma once

#include "platform/Profile.h"

// The binary editor's settings, kept in "Components\BinaryEditor\Settings". A stored row size
// outside 4..1024 becomes 4 and a group size below 2 becomes 2, as the editor always read them.
class CHexEditOptions
{
public:
    static constexpr const char* kSection = "Components\\BinaryEditor\\Settings";

    void LoadOptions(const platform::Profile& profile);
    void SaveOptions(platform::Profile& profile) const;

    bool m_bShowUppercase = true;
    bool m_bShowDecimalAddresses = false;
    bool m_bShowCharacterArea = true;
    int m_nRowSize = 16;
    int m_nGroupSize = 4;
    bool m_bBackupFile = false;
};
