// sizeText: a byte count in brief form with units of 1024 ("512 bytes", "2KB", "1.50MB").
#pragma once

#include <QString>

#include <cstdint>

QString sizeText(std::uint64_t byteCount);
