// The text fields of controller messages: UTF-8 text in fixed-width fields (cut at a character
// boundary and zero padded, so a full field has no terminator), counted text without padding,
// and terminated fields cut by byte count. Reads never go past the bytes the caller really has.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// The UTF-8 bytes of the text, cut to at most maxBytes without splitting a character.
QByteArray utf8Truncated(const QString& text, int maxBytes);
// The truncated bytes, then zero bytes up to size; no terminator when the text fills the field.
void writeUtf8Field(const QString& text, char* destination, int size);
// The truncated bytes only; answers their number.
int writeUtf8(const QString& text, char* destination, int maxBytes);
// The text of a field of size bytes at source, of which only available bytes exist: up to the
// first zero byte when the field's last byte is zero or size is -1, else the whole field. Never
// reads beyond available bytes; an incomplete character at the end decodes as a replacement.
QString readUtf8Field(const char* source, int size, std::size_t available);
// Nothing for size 0 or less; else at most size - 1 bytes of the UTF-8 text (cut by byte count,
// zero filled after a zero byte) and a zero last byte.
void writeCString(const QString& text, char* destination, int size);
