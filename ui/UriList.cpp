#include "ui/UriList.h"

#include <QList>

namespace ui
{

std::vector<std::string> PathsOfUriList(const QByteArray& uriList)
{
    std::vector<std::string> paths;
    for (QByteArray line : uriList.split('\n'))
    {
        // Trimming also removes the "\r" of CRLF-ended lines.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file:"))
            continue;
        QByteArray rest = line.mid(5);
        if (rest.startsWith("//"))
        {
            // file://host/path: only this machine's files ("" or "localhost") can be opened.
            rest = rest.mid(2);
            const qsizetype slash = rest.indexOf('/');
            if (slash < 0)
                continue;
            const QByteArray host = rest.left(slash);
            if (!host.isEmpty() && host != "localhost")
                continue;
            rest = rest.mid(slash);
        }
        if (!rest.startsWith('/'))
            continue;
        // Decoding comes after the host check, so an encoded slash cannot alter which host was
        // matched.
        const QByteArray bytes = QByteArray::fromPercentEncoding(rest);
        paths.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return paths;
}

} // namespace ui
