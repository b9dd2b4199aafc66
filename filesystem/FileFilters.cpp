/*
 * Combines the name, time, size, attribute and type filters into one verdict on a file. The file
 * may be a loaded file object or a raw directory entry. The same combination drives resetting and
 * comparing the whole set.
 */
#include "filesystem/FileFilters.h"

#include "filesystem/FileInfoEx.h"
#include "platform/FileSystemEntry.h"
#include "platform/FileTime.h"

void CFileFilters::SetDefaults()
{
    CNameFilter::SetDefaults();
    CTimeFilter::SetDefaults();
    CSizeFilter::SetDefaults();
    CAttributeFilter::SetDefaults();
    CTypeFilter::SetDefaults();
}

bool CFileFilters::IsExcluded(const CFileInfoEx& info) const
{
    if (info.IsFolder())
        return false;
    // The checks short-circuit in order, so a name exclusion decides without looking at time,
    // size, attributes or type.
    return IsNameExcluded(info.GetNameView()) || IsTimeExcluded(info.GetLastWriteTime()) ||
           IsSizeExcluded(info.GetSize()) || IsAttributeExcluded(info.m_dwAttributes) ||
           IsTypeExcluded(info.GetFileType());
}

bool CFileFilters::IsExcluded(const platform::FindData& entry) const
{
    if (entry.IsDirectory())
        return false;
    // A raw entry has no detected content type, so an exclusion by type alone only applies once
    // the file object exists.
    return IsNameExcluded(entry.m_strName) ||
           IsTimeExcluded(platform::UnixTimeFromFileTime(entry.m_ftLastWriteTime)) ||
           IsSizeExcluded(entry.m_nSize) || IsAttributeExcluded(entry.m_dwAttributes);
}

bool CFileFilters::JudgesByNameOnly() const
{
    // Zero on both bounds of time and size means no bound; the hidden attribute bit alone is
    // ignored.
    return m_tFrom == 0 && m_tTo == 0 && m_nMinSize == 0 && m_nMaxSize == 0 && m_dwExcludeTypes == 0 &&
           (m_dwExcludeAttributes & ~platform::FILE_ATTRIBUTE_HIDDEN) == 0;
}

bool CFileFilters::Differs(const CFileFilters& other) const
{
    return CNameFilter::Differs(other) || CTimeFilter::Differs(other) || CSizeFilter::Differs(other) ||
           CAttributeFilter::Differs(other) || CTypeFilter::Differs(other);
}
