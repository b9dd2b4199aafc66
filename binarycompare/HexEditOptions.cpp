/*
 * Reads the binary editor's six display and backup settings from one profile section, using the
 * built-in defaults for absent keys, and writes them back as integers, with each boolean stored as
 * 1 or 0.
 */
#include "binarycompare/HexEditOptions.h"

void CHexEditOptions::LoadOptions(const platform::Profile& profile)
{
    m_bShowUppercase = profile.GetProfileInt(kSection, "ShowUppercase", 1) != 0;
    m_bShowDecimalAddresses = profile.GetProfileInt(kSection, "ShowDecimalAddresses", 0) != 0;
    m_bShowCharacterArea = profile.GetProfileInt(kSection, "ShowCharacterArea", 1) != 0;
    m_nRowSize = profile.GetProfileInt(kSection, "RowSize", 16);
    // A stored RowSize such as 2 or 2000 is read as 4, not as the default 16.
    if (m_nRowSize < 4 || m_nRowSize > 1024)
        m_nRowSize = 4;
    m_nGroupSize = profile.GetProfileInt(kSection, "GroupSize", 4);
    // GroupSize is only held to a lower bound here, so a stored 0 or 1 reads as 2.
    if (m_nGroupSize < 2)
        m_nGroupSize = 2;
    m_bBackupFile = profile.GetProfileInt(kSection, "BackupFile", 0) != 0;
}

void CHexEditOptions::SaveOptions(platform::Profile& profile) const
{
    profile.WriteProfileInt(kSection, "ShowUppercase", m_bShowUppercase ? 1 : 0);
    profile.WriteProfileInt(kSection, "ShowDecimalAddresses", m_bShowDecimalAddresses ? 1 : 0);
    profile.WriteProfileInt(kSection, "ShowCharacterArea", m_bShowCharacterArea ? 1 : 0);
    profile.WriteProfileInt(kSection, "RowSize", m_nRowSize);
    profile.WriteProfileInt(kSection, "GroupSize", m_nGroupSize);
    profile.WriteProfileInt(kSection, "BackupFile", m_bBackupFile ? 1 : 0);
}
