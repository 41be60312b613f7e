#include "model/programming/preset_colours.h"

#include "archive/in_stream.h"
#include "archive/registry.h"
#include "archive/rgb_data_stream.h"
#include "archive/stream_containers.h"

#include <QByteArray>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int legacyColourBytes = 6;

QByteArray packColours(const std::vector<RGBData>& colours)
{
    QByteArray bytes;
    for (const RGBData& colour : colours) {
        const char packed[legacyColourBytes] = {char(colour.red),         char(colour.green),
                                                char(colour.blue),        char(colour.level),
                                                char(colour.temperature), char(colour.mask)};
        bytes.append(packed, legacyColourBytes);
    }
    return bytes;
}

std::vector<RGBData> unpackColours(const QByteArray& bytes)
{
    std::vector<RGBData> colours;
    for (int at = 0; at + legacyColourBytes <= bytes.size(); at += legacyColourBytes) {
        const auto byte = [&](int i) { return std::uint8_t(bytes.at(at + i)); };
        colours.emplace_back(byte(0), byte(1), byte(2), byte(3), byte(4), byte(5));
    }
    return colours;
}

} // namespace

void applyColours(std::vector<RGBData>& target, const std::vector<RGBData>& partial)
{
    if (partial.empty())
        return;
    const std::size_t kept = std::min(target.size(), partial.size());
    target.resize(partial.size());
    for (std::size_t i = 0; i < partial.size(); ++i) {
        const RGBData& from = partial[i];
        if (i >= kept) {
            target[i] = from;
            continue;
        }
        RGBData& to = target[i];
        std::uint8_t* toChannels[] = {&to.red, &to.green, &to.blue, &to.level, &to.temperature};
        const std::uint8_t fromChannels[] = {from.red, from.green, from.blue, from.level,
                                             from.temperature};
        for (int channel = 0; channel < 5; ++channel) {
            const std::uint8_t bit = std::uint8_t(1u << channel);
            if (from.mask & bit) {
                *toChannels[channel] = fromChannels[channel];
                to.mask |= bit;
            }
        }
    }
}

void readLegacyElementColours(InStream& in)
{
    std::vector<RGBData> colours;
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        RGBData colour;
        in >> colour;
        Archive::StreamDetail::checkElement(in);
        colours.push_back(colour);
    }
    in.readClosingTag(Archive::Codes::Vector);
    in.storeValue(legacyElementColoursKey, QVariant(packColours(colours)));
}

std::vector<RGBData> legacyElementColours(const InStream& in)
{
    return unpackColours(in.storedValue(legacyElementColoursKey).toByteArray());
}

RGBData legacyElementColour(const InStream& in, std::size_t index)
{
    const std::vector<RGBData> colours = legacyElementColours(in);
    return index < colours.size() ? colours[index] : RGBData();
}

void clearLegacyElementColours(InStream& in)
{
    if (in.storedValue(legacyElementColoursKey).isValid())
        in.storeValue(legacyElementColoursKey, QVariant());
}
