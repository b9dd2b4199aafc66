#include "ui/CoreTexts.h"

#include <QCoreApplication>

#include <string>

namespace ui
{

QString CoreText(std::string_view text)
{
    // Qt returns the source text itself when the translation has none.
    const std::string key(text);
    return QCoreApplication::translate(kCoreContext, key.c_str());
}

} // namespace ui
