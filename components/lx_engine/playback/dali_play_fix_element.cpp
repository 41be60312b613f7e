#include "components/lx_engine/playback/dali_play_fix_element.h"

#include <algorithm>

DaliPlayFixElement::DaliPlayFixElement(PlaybackEngine& engine,
                                       Archive::ConstObjectPtr<FixtureElement> fixtureElement,
                                       const FixtureModelDaliRecord& record)
    : PlayFixElement(engine, std::move(fixtureElement))
{
    daliModel.flags = record.flags;
    std::uint32_t base = 0;
    for (const FixtureModelDaliRecord::DevicePart& part : record.parts) {
        std::set<std::uint8_t>& kinds = daliModel.parts[part.key];
        for (const FixtureModelDaliRecord::ParameterEntry& entry : record.parameters) {
            if (!entry.skip && entry.channelIndex >= base &&
                entry.channelIndex < base + part.channelCount)
                kinds.insert(entry.kind);
        }
        base += part.channelCount;
    }
    if (element)
        daliModel.fixtureId = element->fixtureId();
}

std::uint8_t DaliPlayFixElement::controlTypeOf(const std::set<std::uint8_t>& kinds)
{
    const auto has = [&kinds](std::uint8_t kind) { return kinds.count(kind) != 0; };
    if (has(4))
        return ColourTemperatureControl;
    if (has(5) || has(6))
        return RgbwafControl;
    if (has(1) || has(2) || has(3))
        return XyColourControl;
    if (has(0))
        return LevelControl;
    return NoControl;
}

void DaliPlayFixElement::addAddress(std::uint32_t line, std::uint8_t address, std::uint64_t partKey)
{
    const auto part = daliModel.parts.find(partKey);
    if (part == daliModel.parts.end() || part->second.empty())
        return;
    const std::set<std::uint8_t>& kinds = part->second;
    if (kinds.size() == 1)
        daliModel.addresses.push_back({line, address, partKey, LevelControl, *kinds.begin()});
    else
        daliModel.addresses.push_back({line, address, partKey, controlTypeOf(kinds), noSingleKind});
}

void DaliPlayFixElement::removeAddress(std::uint32_t line, std::uint8_t address,
                                       std::uint64_t partKey)
{
    auto& list = daliModel.addresses;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Address& a) {
                                  return a.line == line && a.address == address &&
                                         a.partKey == partKey;
                              }),
               list.end());
}
