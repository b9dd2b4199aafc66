#include "ui/UiTestSupport.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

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
