/*
 * Converts between Unix seconds and FileTime, a count of 100-nanosecond ticks (the division by 100
 * shows the unit) from an epoch kEpochDifferenceSeconds before the Unix one, and formats it as
 * local time. A FileTime of 0 stands for no time: UnixTimeFromFileTime and FormatLocalFileTime map
 * it to 0 and "", and the two builders return it for times they cannot express.
 */
#include "platform/FileTime.h"

#include <cstring>

namespace platform {

FileTime FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // Seconds before that epoch would wrap the unsigned count, so they give 0.
    if (seconds < -kEpochDifferenceSeconds)
        return 0;
    const auto sinceEpoch1601 = static_cast<std::uint64_t>(seconds + kEpochDifferenceSeconds);
    // Sub-tick nanoseconds are dropped: 999 nanoseconds add 9 ticks.
    return sinceEpoch1601 * kTicksPerSecond + nanoseconds / 100;
}

FileTime FileTimeFromTimespec(const struct timespec& ts)
{
    return FileTimeFromUnix(ts.tv_sec, static_cast<std::uint32_t>(ts.tv_nsec));
}

struct timespec TimespecFromFileTime(FileTime ft)
{
    struct timespec ts{};
    ts.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(ft / kTicksPerSecond) - kEpochDifferenceSeconds);
    ts.tv_nsec = static_cast<long>(ft % kTicksPerSecond) * 100;
    return ts;
}

std::time_t UnixTimeFromFileTime(FileTime ft)
{
    if (ft == 0)
        return 0;
    return static_cast<std::time_t>(static_cast<std::int64_t>(ft / kTicksPerSecond) - kEpochDifferenceSeconds);
}

bool LocalTimeFromFileTime(FileTime ft, struct tm& out)
{
    const std::time_t t = UnixTimeFromFileTime(ft);
    return localtime_r(&t, &out) != nullptr;
}

FileTime FileTimeFromLocal(int year, int month, int day, int hour, int minute, int second)
{
    struct tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    const std::time_t t = mktime(&fields);
    // mktime signals failure with -1, which is also a valid time at the end of 1969; only a date
    // of 31 December 1969 keeps that -1 as a time.
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31))
        return 0;
    return FileTimeFromUnix(t, 0);
}

std::string FormatLocalFileTime(FileTime ft, const char* format)
{
    if (ft == 0)
        return {};
    struct tm local{};
    if (!LocalTimeFromFileTime(ft, local))
        return {};
    // The usual format is written digit by digit: listings show thousands of times, and strftime
    // spends about a thousand instructions on each.
    const int year = local.tm_year + 1900;
    if (std::strcmp(format, "%Y-%m-%d %H:%M:%S") == 0 && year >= 1000 && year <= 9999)
    {
        char text[] = "0000-00-00 00:00:00";
        const auto put = [&text](std::size_t at, int value, int digits) {
            // Digits are written right to left into a fixed width: month 3 at offset 5 puts '3' at
            // 6, then '0' at 5.
            for (int i = digits - 1; i >= 0; --i, value /= 10)
                text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        };
        put(0, year, 4);
        put(5, local.tm_mon + 1, 2);
        put(8, local.tm_mday, 2);
        put(11, local.tm_hour, 2);
        put(14, local.tm_min, 2);
        put(17, local.tm_sec, 2);
        return std::string(text, sizeof text - 1);
    }
    char buffer[128];
    // strftime returns 0 when the text does not fit in 128 bytes, which gives an empty string.
    const std::size_t n = strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

} // namespace platform
