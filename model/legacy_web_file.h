// One page of the custom web interface that archives before version 369 carried inside
// `WebInterfaceProperties`: the file's content and a flag. Only ever read, and then dropped.
// Stored inside block 456.
#pragma once

#include <QByteArray>

#include <cstdint>

class InStream;
class OutStream;

struct LegacyWebFile
{
    static constexpr int staticTypeCode() { return 456; }

    QByteArray content;
    std::uint8_t flag = 0;

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);
};
