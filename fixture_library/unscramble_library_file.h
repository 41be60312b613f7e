// Reads a whole scrambled library file (see library_keystream.h) into memory, unscrambled, with
// a buffer over the bytes opened for reading and writing; the caller seeks to 0 before reading.
#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QIODevice;

struct UnscrambledLibraryFile
{
    // The buffer points into `bytes`: the two are moved together, never copied apart.
    std::unique_ptr<QByteArray> bytes;
    std::unique_ptr<QBuffer> buffer;
};

UnscrambledLibraryFile unscrambleLibraryFile(QIODevice* device);
// The same transformation on bytes already in memory.
QByteArray unscrambleLibraryBytes(QByteArray bytes);
