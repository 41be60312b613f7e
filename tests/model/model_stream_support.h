// Helpers for the fixture model tests: byte streams built field by field in the binary stream's
// encoding (big-endian, tags as u16), readers at a chosen archive version with an optional
// legacy collector, round trips through the binary and the text stream, and a sample parameter.
#pragma once

#include "model/legacy_streamed_data.h"
#include "model/parameter.h"

#include "support/stream_bytes.h"

#include "archive/stream_containers.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ModelTest {

using StreamBytes::currentVersion;

using StreamBytes::Bytes;
using StreamBytes::writeBytes;

// Runs read on a binary stream over the bytes at an archive version, with the object id and
// the collector (when given) in the stream context. Answers whether every byte was consumed.
inline bool readBytes(const QByteArray& bytes, quint16 version,
                      const std::function<void(InStream&)>& read,
                      const std::shared_ptr<LegacyStreamedData>& legacy = nullptr,
                      quint32 objectId = 7)
{
    return StreamBytes::readBinary(bytes, version, read, [&](InStream& in) {
        in.storeValue(LegacyStreamedData::objectIdSlot, QVariant(objectId));
        if (legacy)
            LegacyStreamedData::attachTo(in, legacy);
    });
}

// A value record written and read back through the binary stream.
template <class T> T binaryRoundTrip(const T& value)
{
    const QByteArray bytes = writeBytes([&](OutStream& out) { Archive::writeValue(out, value); });
    T copy;
    EXPECT_TRUE(
        readBytes(bytes, currentVersion, [&](InStream& in) { Archive::readValue(in, copy); }));
    return copy;
}

// An object written and read back through the binary stream.
template <class T> std::unique_ptr<T> objectRoundTrip(const T& object)
{
    const QByteArray bytes = writeBytes([&](OutStream& out) { object.streamOut(out); });
    auto copy = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { copy->streamIn(in); }));
    return copy;
}

// An object written and read back through the text stream (a file in a temporary folder).
template <class T> std::unique_ptr<T> textRoundTrip(const T& object)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/object.txt");
    {
        TextOutStream out(currentVersion);
        out.open(path);
        out.writeOpeningTag(T::staticTypeCode(), true);
        object.streamOut(out);
        out.writeClosingTag(T::staticTypeCode());
        out.close();
    }
    auto copy = std::make_unique<T>();
    TextInStream in;
    in.open(path, currentVersion);
    in.readOpeningTag(T::staticTypeCode());
    copy->streamIn(in);
    in.readClosingTag(T::staticTypeCode());
    return copy;
}

// A parameter of a type at a channel with one proportional range over the type's full scale.
inline Parameter channel(quint8 type, quint16 offset, quint16 highlight = 0)
{
    Parameter p;
    p.type = type;
    p.patchOffset = offset;
    p.highlightValue = highlight;
    p.ranges = {ParamRange(0, p.fullScale(), QString(), ParamRange::Proportional)};
    return p;
}

// The message of the std::runtime_error a call raises, empty when it raises none.
inline std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::string();
}

} // namespace ModelTest
