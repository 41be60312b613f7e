// DaliPlayFixElement: the play fixture element of a fixture element on a DALI bus. Besides the
// parameters of any play fixture element it keeps the element's DALI model: the flags of its
// DALI record, the DALI parameter kinds of each device part, and the DALI addresses that the
// DALI universes' patch gave it. Made by the programming load for every fixture element with a
// DALI index; the patch binding adds its addresses.
//
// Each new set of DALI targets becomes one command per address, sent through the engine's
// trigger manager; the devices fade by themselves. When the intensity masters change the scaled
// level, the refresh sends a new level command with the rest of the running fade, at most every
// 250 ms. When a playback's removal takes away the element on top of one of its parameters,
// the next refresh sends what lies on top now, with the rest of that element's running fade.
#pragma once

#include "components/lx_engine/playback/play_fix_element.h"

#include "model/dali_el.h"
#include "model/fixture_model_dali_record.h"
#include "protocols/dali_macro.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class DaliPlayEl;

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
    // The level byte of a colour command that keeps the device's level.
    static constexpr std::uint8_t keepLevel = 255;
    // DALI parameter kinds run 0-63.
    static constexpr std::uint8_t kindLimit = 64;
    static constexpr std::uint16_t TunableWhite = 0x20;
    static constexpr std::uint16_t NoColourParameters = 0x04;
    // Extra DALI parameter kinds: warm and cool white.
    static constexpr std::uint8_t WarmWhiteKind = 23;
    static constexpr std::uint8_t CoolWhiteKind = 24;
    // Nanoseconds between master-driven resends.
    static constexpr std::int64_t resendInterval = 250'000'000;
    // The monotonic clock in nanoseconds.
    using Clock = std::function<std::int64_t()>;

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

    void refresh() override;
    std::unique_ptr<PlayParamBase> createParam(std::uint32_t functionId, const Parameter& info,
                                               const Fixture& fixture) override;

    // The control type of a part's kind set.
    static std::uint8_t controlTypeOf(const std::set<std::uint8_t>& kinds);

    // Appends an address for the part with exactly this key (nothing for an unknown part or
    // one without kinds).
    void addAddress(std::uint32_t line, std::uint8_t address, std::uint64_t partKey);
    // Removes every address record with these three values.
    void removeAddress(std::uint32_t line, std::uint8_t address, std::uint64_t partKey);

    // Builds the commands of the targets and sends them; level commands are scaled by the
    // masters and start the resend clock.
    void setTargets(const DaliEl& targets, std::optional<std::uint8_t> fadeOverride);
    // setTargets with the components the targets leave out as the parameters' lists hold them
    // (the level left to the ballast), so a partial set does not send defaults for the rest;
    // nothing for a set that reaches none of the lists (a colour for a plain dimmer).
    void setListTargets(const DaliEl& targets, std::optional<std::uint8_t> fadeOverride);
    // One command per address that can carry the targets.
    std::vector<DaliMacro> buildCommands(const DaliEl& targets,
                                         std::optional<std::uint8_t> fadeOverride) const;
    // The targets with warm and cool white from the colour temperature for a tunable-white
    // device; otherwise unchanged.
    DaliEl expandTargets(const DaliEl& targets) const;
    // Warm and cool white levels of colour temperature t (0 warm, 255 cool) at level l.
    static std::pair<std::uint8_t, std::uint8_t> tunableWhite(std::uint8_t t, std::uint8_t l);

    // A removal took away the top element of the parameter of the function (a DALI kind), and
    // another lies on top now: the next refresh tells the device.
    void topRemoved(std::uint32_t functionId);
    // A space let go of the element (a space edit, or its fixture moved to another space) after
    // the removals of its playbacks: when they emptied every list, the next refresh sends the
    // lists' defaults instead of leaving the ballast at what it was last sent.
    void letGo()
    {
        if (m_uncovered != 0)
            m_letGo = true;
    }

    // Replaces the monotonic clock (steady_clock by default), so the resend rule can be stepped.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    DaliModel daliModel;
    std::uint8_t targetLevel = 0;
    std::uint8_t sentLevel = 0;
    std::int64_t fadeEnd = 0;
    std::int64_t lastSend = 0;

private:
    std::int64_t nowNs() const;
    void send(const DaliMacro& command);
    std::uint8_t scaled(std::uint8_t level) const;
    // Sends the values on top of the parameters whose top a removal took away.
    void sendUncovered();
    // The DALI element on top of the parameter of the kind; null for none.
    const DaliPlayEl* topElement(std::uint32_t kind) const;
    // The value of the kind as the parameter's list holds it: its top DALI element's, or the
    // parameter's default when the list is empty; none without a parameter.
    std::optional<std::uint8_t> listValue(std::uint32_t kind) const;
    // Adds what the lists hold for the parameters the targets leave out; the level only with
    // levelToo and from a DALI element on top. A lone level is left alone.
    void completeFromLists(DaliEl& targets, bool levelToo) const;

    Clock m_clock;
    // Bit k: the top of the parameter of DALI kind k went with a removal, not yet sent.
    std::uint64_t m_uncovered = 0;
    // The uncovered lists may all be empty: a space let go of the element.
    bool m_letGo = false;
};
