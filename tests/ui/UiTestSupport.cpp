/*
 * Helpers for the UI tests. SaveShot grabs a widget into a PNG inside the shots folder and checks
 * both the grab and the write. CopySamples replaces the left and right targets with fresh copies
 * of the bundled samples and stamps one fixed time on every entry. It then gives one right-side
 * file a later time and makes another read-only.
 */
#include "ui/UiTestSupport.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

QString SaveShot(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(QUORVANE_SHOTS_DIR));
    const QString path =
        QStringLiteral(QUORVANE_SHOTS_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
    const QPixmap shot = widget.grab();
    EXPECT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    return path;
}

void CopySamples(const std::string& left, const std::string& right)
{
    // 2026-01-15 10:00:00 UTC, and 17 days later for the newer file.
    constexpr std::time_t kTime = 1768471200;
    auto setTime = [](const std::string& path, std::time_t time) {
        const timespec times[2] = {{time, 0}, {time, 0}};
        // AT_SYMLINK_NOFOLLOW stamps a symbolic link itself rather than its target.
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    };
    const std::filesystem::path source = std::filesystem::path(QUORVANE_SOURCE_DIR) / "samples";
    for (const auto& [from, to] : {std::pair{source / "left", left}, std::pair{source / "right", right}})
    {
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(to))
            setTime(entry.path().string(), kTime);
        // The recursive iterator never yields the root folder itself, so the root gets its time
        // separately.
        setTime(to, kTime);
    }
    setTime(right + "/newer-on-right.txt", kTime + 86400 * 17);
    EXPECT_EQ(chmod((right + "/write-protected.ini").c_str(), 0444), 0);
}
