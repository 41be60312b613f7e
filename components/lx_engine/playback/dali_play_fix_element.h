// DaliPlayFixElement: the play fixture element of a fixture element on a DALI bus. Besides the
// parameters of any play fixture element it keeps the element's DALI model: the flags of its
// DALI record, the DALI parameter kinds of each device part, and the DALI addresses that the
// DALI universes' patch gave it. Made by the programming load for every fixture element with a
// DALI index; the patch binding adds its addresses.
#pragma once

#include "components/lx_engine/playback/play_fix_element.h"

#include "model/fixture_model_dali_record.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class DaliPlayFixElement : public PlayFixElement
{
public:
    // How the commands of one address carry its values.
    enum ControlType : std::uint8_t {
        LevelControl = 0,
        XyColourControl = 1,
        ColourTemperatureControl = 2,
        RgbwafControl = 3,
        NoControl = 255
    };
    static constexpr std::uint8_t noSingleKind = 255;

    struct Address
    {
        std::uint32_t line = 0;
        std::uint8_t address = 0;
        std::uint64_t partKey = 0;
        std::uint8_t controlType = NoControl;
        std::uint8_t singleKind = noSingleKind;
    };
    struct DaliModel
    {
        std::uint16_t flags = 0;
        // Part key -> the DALI parameter kinds of its channels.
        std::map<std::uint64_t, std::set<std::uint8_t>> parts;
        std::vector<Address> addresses;
        std::uint32_t fixtureId = 0;
    };

    DaliPlayFixElement(PlaybackEngine& engine, Archive::ConstObjectPtr<FixtureElement> element,
                       const FixtureModelDaliRecord& record);

    // The control type of a part's kind set.
    static std::uint8_t controlTypeOf(const std::set<std::uint8_t>& kinds);

    // Appends an address for the part with exactly this key (nothing for an unknown part or
    // one without kinds).
    void addAddress(std::uint32_t line, std::uint8_t address, std::uint64_t partKey);
    // Removes every address record with these three values.
    void removeAddress(std::uint32_t line, std::uint8_t address, std::uint64_t partKey);

    DaliModel daliModel;
    std::uint8_t targetLevel = 0;
    std::uint8_t sentLevel = 0;
    std::int64_t fadeEnd = 0;
    std::int64_t lastSend = 0;
};
