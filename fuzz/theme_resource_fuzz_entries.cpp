#include "theme_resource_fuzz_entries.h"

#include "touch/base/theme_resource_check.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <cstring>
#include <memory>

int fuzzThemeResource(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(Touch::ThemeResourceCheck::maxFileBytes))
        return 0;
    // Exactly the input's bytes, so that one past them is outside the allocation.
    const auto bytes = std::make_unique<uchar[]>(size == 0 ? 1 : size);
    if (size > 0)
        std::memcpy(bytes.get(), data, size);
    const QByteArray view =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.get()), int(size));
    if (!Touch::ThemeResourceCheck::problem(view).isEmpty())
        return 0;
    const QString root = QStringLiteral("/fuzzed-theme");
    if (!QResource::registerResource(bytes.get(), root))
        return 0;
    QDirIterator it(QStringLiteral(":") + root, QDirIterator::Subdirectories);
    for (int guard = 0; it.hasNext() && guard < 100000; ++guard) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            (void)file.readAll();
    }
    QResource::unregisterResource(bytes.get(), root);
    return 0;
}
