// Reads the DALI command record of a trigger condition or action by the stream's archive
// version: a packed 32-bit word up to version 119, a packed 64-bit word up to 176, the word and
// a 64-bit operand up to 254, block 403 from 255 on.
#pragma once

#include "protocols/dali_macro.h"

#include "archive/in_stream.h"
#include "archive/stream_containers.h"

inline DaliMacro readVersionedDaliMacro(InStream& in)
{
    constexpr quint16 lastVersionWithWord = 119;
    constexpr quint16 lastVersionWithWideWord = 176;
    constexpr quint16 lastVersionWithWordPair = 254;
    DaliMacro macro;
    if (in.version <= lastVersionWithWord) {
        quint32 word = 0;
        in >> word;
        Archive::StreamDetail::checkElement(in);
        macro = DaliMacro::fromPacked32(word);
    } else if (in.version <= lastVersionWithWideWord) {
        quint64 packed = 0;
        in >> packed;
        Archive::StreamDetail::checkElement(in);
        macro = DaliMacro::fromPacked64(packed);
    } else if (in.version <= lastVersionWithWordPair) {
        quint32 word = 0;
        quint64 operand = 0;
        in >> word >> operand;
        Archive::StreamDetail::checkElement(in);
        macro = DaliMacro::fromPacked(word, operand);
    } else {
        Archive::readValue(in, macro);
    }
    return macro;
}
