#include "fixture_library/unscramble_library_file.h"

#include "fixture_library/library_keystream.h"

#include <QIODevice>

QByteArray unscrambleLibraryBytes(QByteArray bytes)
{
    LibraryKeystream::apply(reinterpret_cast<unsigned char*>(bytes.data()),
                            static_cast<std::size_t>(bytes.size()));
    return bytes;
}

UnscrambledLibraryFile unscrambleLibraryFile(QIODevice* device)
{
    UnscrambledLibraryFile file;
    file.bytes = std::make_unique<QByteArray>(
        unscrambleLibraryBytes(device ? device->readAll() : QByteArray()));
    file.buffer = std::make_unique<QBuffer>(file.bytes.get());
    file.buffer->open(QIODevice::ReadWrite);
    return file;
}
