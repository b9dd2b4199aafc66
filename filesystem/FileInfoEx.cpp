/*
 * Adds three costly values to the file description: the version, the text/binary type and a
 * CRC-32. Each is computed on its first request and marked in m_dwLoaded so later calls reuse it
 * unless forced. The checksum lives in a side table keyed by the object's address, with m_bHasCRC
 * telling whether an entry exists. Copying, assignment, Reset and destruction all go through
 * SetCRC so the table follows the object's lifetime.
 */
#include "filesystem/FileInfoEx.h"

#include "filesystem/FileHelpers.h"
#include "filesystem/FileVersion.h"
#include "filesystem/ObjectSideTable.h"

#include <cstdio>

CFileInfoEx::CFileInfoEx(const CFileInfoEx& other)
    : CFileInfo(other), m_dwVersionMS(other.m_dwVersionMS), m_dwVersionLS(other.m_dwVersionLS)
{
    // The new object's address needs its own table entry; the base copy does not carry m_bHasCRC.
    SetCRC(other.GetCRC());
}

CFileInfoEx& CFileInfoEx::operator=(const CFileInfoEx& other)
{
    if (this != &other)
    {
        CFileInfo::operator=(other);
        m_dwVersionMS = other.m_dwVersionMS;
        m_dwVersionLS = other.m_dwVersionLS;
        SetCRC(other.GetCRC());
    }
    return *this;
}

CFileInfoEx::~CFileInfoEx()
{
    // The entry is erased so that a later object at the same address cannot find this checksum.
    SetCRC(FILE_CRC_UNKNOWN);
}

std::uint32_t CFileInfoEx::GetCRC() const
{
    if (m_bHasCRC == 0)
        return FILE_CRC_UNKNOWN;
    // The flag saves a table lookup for the many objects that never had a checksum.
    const std::uint32_t* crc = CObjectSideTable<std::uint32_t>::Instance().Find(this);
    return crc != nullptr ? *crc : FILE_CRC_UNKNOWN;
}

void CFileInfoEx::SetCRC(std::uint32_t crc)
{
    auto& table = CObjectSideTable<std::uint32_t>::Instance();
    // Storing FILE_CRC_UNKNOWN means erasing the entry, and erasing is skipped when there is none.
    if (crc != FILE_CRC_UNKNOWN)
    {
        table.Get(this) = crc;
        m_bHasCRC = 1;
    }
    else if (m_bHasCRC != 0)
    {
        table.Erase(this);
        m_bHasCRC = 0;
    }
}

void CFileInfoEx::Reset()
{
    CFileInfo::Reset();
    m_dwVersionMS = m_dwVersionLS = 0;
    m_nFileType = -1;
    SetCRC(FILE_CRC_UNKNOWN);
}

void CFileInfoEx::GetVersion(std::uint32_t& ms, std::uint32_t& ls) const
{
    ms = m_dwVersionMS;
    ls = m_dwVersionLS;
}

std::string CFileInfoEx::GetVersionString() const
{
    char buffer[48];
    // Each 32-bit word splits into two 16-bit parts: MS 0x00010002 and LS 0x00030004 give
    // "1,2,3,4".
    std::snprintf(buffer, sizeof buffer, "%u,%u,%u,%u", m_dwVersionMS >> 16, m_dwVersionMS & 0xFFFF,
                  m_dwVersionLS >> 16, m_dwVersionLS & 0xFFFF);
    return buffer;
}

std::string CFileInfoEx::GetCRCString(bool upper) const
{
    const std::uint32_t crc = GetCRC();
    if (crc == FILE_CRC_UNKNOWN)
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, upper ? "%X" : "%x", crc);
    return buffer;
}

void CFileInfoEx::LoadVersion(bool force)
{
    // Folders and files without readable version data keep 0,0 but are still marked loaded, so
    // they are not read again unless forced.
    if ((m_dwLoaded & FILE_LOADED_VERSION) && !force)
        return;
    m_dwVersionMS = m_dwVersionLS = 0;
    CFileVersion version;
    if (!IsFolder() && version.Read(GetPath()))
    {
        m_dwVersionMS = version.FixedInfo().dwFileVersionMS;
        m_dwVersionLS = version.FixedInfo().dwFileVersionLS;
    }
    m_dwLoaded |= FILE_LOADED_VERSION;
}

int CFileInfoEx::DetectFileType(bool force)
{
    if ((m_dwLoaded & FILE_LOADED_TYPE) && !force)
        return m_nFileType;
    // A missing entry gets -1 without touching the disk.
    m_nFileType = Exists() ? ::DetectFileType(GetPath()) : -1;
    m_dwLoaded |= FILE_LOADED_TYPE;
    return m_nFileType;
}

std::uint32_t CFileInfoEx::ComputeCRC(bool force)
{
    if ((m_dwLoaded & FILE_LOADED_CRC) && !force)
        return GetCRC();
    // Folders and missing entries get 0, stored as a known checksum; a file that cannot be read
    // also gives 0 through ComputeFileCRC.
    const std::uint32_t crc = (IsFolder() || !Exists()) ? 0 : ::ComputeFileCRC(GetPath());
    SetCRC(crc);
    m_dwLoaded |= FILE_LOADED_CRC;
    return crc;
}

void CFileInfoEx::CopyFrom(const CFileInfoEx& other)
{
    CFileInfo::CopyFrom(other);
    m_dwVersionMS = other.m_dwVersionMS;
    m_dwVersionLS = other.m_dwVersionLS;
    m_nFileType = other.m_nFileType;
    SetCRC(other.GetCRC());
}
