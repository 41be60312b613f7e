#include "components/lx_engine/playback/dali_play_fix_element.h"

#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/dali_play_param.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture.h"
#include "protocols/dali_fade_times.h"

#include <algorithm>
#include <chrono>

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
            // A part holds at most the 64 DALI parameter kinds; others are not DALI parameters.
            if (!entry.skip && entry.kind < kindLimit && entry.channelIndex >= base &&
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

void DaliPlayFixElement::refresh()
{
    PlayFixElement::refresh();
    if (m_uncovered != 0)
        sendUncovered();
    const std::int64_t now = nowNs();
    if (now - lastSend < resendInterval)
        return;
    const std::uint8_t b = scaled(targetLevel);
    if (b == sentLevel)
        return;
    DaliEl targets;
    targets.set(DaliEl::Level, b);
    // The rest of the running DALI fade, so the new level arrives with the old one.
    const std::int64_t leftCentisecs = (fadeEnd - now) / 10'000'000;
    targets.setFadeTimeCode(
        fadeEnd > now
            ? std::uint8_t(daliFadeTimeCode(int(std::min<std::int64_t>(leftCentisecs, 1'000'000))))
            : std::uint8_t(0));
    for (const DaliMacro& command : buildCommands(targets, std::nullopt))
        send(command);
    sentLevel = b;
    lastSend = now;
}

std::unique_ptr<PlayParamBase> DaliPlayFixElement::createParam(std::uint32_t functionId,
                                                               const Parameter& info,
                                                               const Fixture& fixture)
{
    if (functionId == Amber || functionId == White)
        return nullptr;
    if ((daliModel.flags & NoColourParameters) && functionId >= Cyan && functionId <= Yellow)
        return nullptr;
    return std::make_unique<DaliPlayParam>(functionId, *this, info,
                                           std::uint16_t(fixture.getDimmerCurve()));
}

void DaliPlayFixElement::topRemoved(std::uint32_t functionId)
{
    if (functionId < kindLimit)
        m_uncovered |= std::uint64_t(1) << functionId;
}

std::optional<std::uint8_t> DaliPlayFixElement::listValue(std::uint32_t kind) const
{
    const PlayParamBase* list = param(kind);
    if (list == nullptr)
        return std::nullopt;
    // Kinds 1 to 3 are the colour components, held subtractively.
    const bool colour = kind >= DaliEl::FirstColour && kind <= DaliEl::ThirdColour;
    const auto asKind = [colour](std::uint32_t value) {
        return colour ? std::uint8_t(255 - (value & 0xFF)) : std::uint8_t(value & 0xFF);
    };
    // An empty list stands at the parameter's default, as the plan shows it.
    if (list->elements.empty())
        return asKind(list->level);
    if (const DaliPlayEl* top = topElement(kind))
        return asKind(top->target);
    return std::nullopt;
}

const DaliPlayEl* DaliPlayFixElement::topElement(std::uint32_t kind) const
{
    const PlayParamBase* list = param(kind);
    if (list == nullptr || list->elements.empty())
        return nullptr;
    return dynamic_cast<const DaliPlayEl*>(list->elements[0].get());
}

void DaliPlayFixElement::completeFromLists(DaliEl& targets, bool levelToo) const
{
    // A lone level goes as a plain level command, which carries nothing else.
    if (targets.isLevelOnly())
        return;
    for (const auto& entry : params) {
        const std::uint32_t kind = entry.first;
        if (kind >= kindLimit || targets.has(std::uint8_t(kind)))
            continue;
        // Without a level the command keeps the ballast's own (255), which the masters scaled.
        if (kind == DaliEl::Level) {
            if (const DaliPlayEl* top = topElement(kind); top != nullptr && levelToo)
                targets.set(DaliEl::Level, top->target);
            continue;
        }
        if (const std::optional<std::uint8_t> value = listValue(kind))
            targets.set(std::uint8_t(kind), *value);
    }
}

void DaliPlayFixElement::setListTargets(const DaliEl& targets,
                                        std::optional<std::uint8_t> fadeOverride)
{
    // A set that reaches none of the element's lists and carries no amber or white (which have
    // none) changes nothing the device shows: it is sent nothing, so a running fade goes on.
    const auto& components = targets.components();
    const bool reaches = std::any_of(components.begin(), components.end(), [this](const auto& c) {
        return c.first == DaliEl::FourthColour || c.first == DaliEl::FifthColour ||
               param(c.first) != nullptr;
    });
    if (!reaches)
        return;
    DaliEl completed = targets;
    completeFromLists(completed, false);
    setTargets(completed, fadeOverride);
}

void DaliPlayFixElement::sendUncovered()
{
    const std::uint64_t uncovered = m_uncovered;
    const bool letGo = m_letGo;
    m_uncovered = 0;
    m_letGo = false;
    // With no DALI element left on any parameter the ballast keeps what it was last sent,
    // unless a space let go of it.
    const bool anyLeft = std::any_of(params.begin(), params.end(), [this](const auto& entry) {
        return entry.first < kindLimit && topElement(entry.first) != nullptr;
    });
    if (!anyLeft && !letGo)
        return;
    DaliEl targets;
    std::int32_t fadeLeft = 0;
    for (std::uint32_t kind = 0; kind < kindLimit; ++kind) {
        if ((uncovered & (std::uint64_t(1) << kind)) == 0)
            continue;
        // What lies on top now, or the default of a list the removal emptied.
        if (const std::optional<std::uint8_t> value = listValue(kind))
            targets.set(std::uint8_t(kind), *value);
        if (const DaliPlayEl* top = topElement(kind))
            fadeLeft = std::max(fadeLeft, top->fadeLeft());
    }
    if (targets.components().empty())
        return;
    // Any kind but a lone level needs the whole set, since one command carries the level and
    // every colour component of an address.
    if (!targets.isLevelOnly()) {
        completeFromLists(targets, true);
        // Amber and white, which no parameter keeps, go with the colour on top (the level's
        // element where the device has no colour).
        for (const std::uint32_t kind :
             {DaliEl::FirstColour, DaliEl::SecondColour, DaliEl::ThirdColour, DaliEl::Level}) {
            if (const DaliPlayEl* top = topElement(kind)) {
                top->putExtraComponents(targets);
                break;
            }
        }
    }
    // The fade of the level on top when it runs (one command carries one fade), else the
    // longest of the uncovered elements' running fades; none when all are over.
    if (const DaliPlayEl* level = topElement(DaliEl::Level);
        level != nullptr && level->fadeLeft() > 0)
        fadeLeft = level->fadeLeft();
    targets.setFadeTimeCode(std::uint8_t(fadeLeft > 0 ? daliFadeTimeCode(fadeLeft) : 0));
    setTargets(targets, std::nullopt);
}

void DaliPlayFixElement::setTargets(const DaliEl& targets, std::optional<std::uint8_t> fadeOverride)
{
    // What is sent now lies on top of these parameters.
    for (const auto& entry : targets.components()) {
        if (entry.first < kindLimit)
            m_uncovered &= ~(std::uint64_t(1) << entry.first);
    }
    if (m_uncovered == 0)
        m_letGo = false;
    const std::int64_t now = nowNs();
    for (DaliMacro command : buildCommands(targets, fadeOverride)) {
        switch (command.kind()) {
        case DaliMacro::DirectLevel:
        case DaliMacro::SetXyColour:
        case DaliMacro::SetColourTemperature:
        case DaliMacro::SetRgbwaColour:
            // A colour without a level keeps the ballast's level (255): nothing to scale, and
            // the masters' resend goes on from the level last given.
            if (command.kind() != DaliMacro::DirectLevel && command.level() == keepLevel) {
                send(command);
                break;
            }
            targetLevel = command.level();
            sentLevel = scaled(targetLevel);
            command.setLevel(sentLevel);
            fadeEnd = now + std::int64_t(double(daliFadeTimeSeconds(command.timing())) * 1000.0) *
                                1'000'000;
            send(command);
            lastSend = now;
            break;
        default:
            send(command);
            break;
        }
    }
}

std::pair<std::uint8_t, std::uint8_t> DaliPlayFixElement::tunableWhite(std::uint8_t t,
                                                                       std::uint8_t l)
{
    const std::uint32_t c = 2 * ((std::uint32_t(t) * 65536 + 128) / 255);
    const std::uint32_t warm = t <= 127 ? 0x10000 : 0x20000 - c;
    const std::uint32_t cool = t <= 127 ? c : 0x10000;
    return {std::uint8_t((warm * l + 0x8000) >> 16), std::uint8_t((cool * l + 0x8000) >> 16)};
}

DaliEl DaliPlayFixElement::expandTargets(const DaliEl& targets) const
{
    DaliEl copy = targets;
    if ((daliModel.flags & TunableWhite) && targets.has(DaliEl::ColourTemperature)) {
        const auto [warm, cool] =
            tunableWhite(targets.value(DaliEl::ColourTemperature), targets.value(DaliEl::Level));
        copy.set(WarmWhiteKind, warm);
        copy.set(CoolWhiteKind, cool);
    }
    return copy;
}

std::vector<DaliMacro>
DaliPlayFixElement::buildCommands(const DaliEl& original,
                                  std::optional<std::uint8_t> fadeOverride) const
{
    const DaliEl targets = expandTargets(original);
    const std::uint8_t fadeCode = fadeOverride ? *fadeOverride : original.fadeTimeCode();
    const bool levelOnly = original.isLevelOnly();
    const std::uint8_t level =
        targets.has(DaliEl::Level) ? targets.valueFor(DaliEl::Level, false) : std::uint8_t(255);

    std::vector<DaliMacro> commands;
    commands.reserve(daliModel.addresses.size());
    for (const Address& record : daliModel.addresses) {
        DaliMacro command;
        command.setInterface(std::uint8_t(record.line & 0xFF));
        command.setAddress(std::uint8_t(record.address | 0x40));
        command.setDaliTiming(fadeCode);
        if (levelOnly) {
            command.setKind(DaliMacro::DirectLevel);
            command.setOperand(targets.valueFor(DaliEl::Level, false));
            commands.push_back(command);
            continue;
        }
        switch (record.controlType) {
        case LevelControl:
            // A level part of several kinds (the level with kinds that carry no command) sends
            // the level, not the absent value of "no single kind".
            command.setKind(DaliMacro::DirectLevel);
            command.setOperand(targets.valueFor(
                record.singleKind == noSingleKind ? DaliEl::Level : record.singleKind, false));
            break;
        case XyColourControl: {
            const std::uint8_t r = std::uint8_t(255 - targets.value(DaliEl::FirstColour));
            const std::uint8_t g = std::uint8_t(255 - targets.value(DaliEl::SecondColour));
            const std::uint8_t b = std::uint8_t(255 - targets.value(DaliEl::ThirdColour));
            const double rf = r / 255.0, gf = g / 255.0, bf = b / 255.0;
            const double x = 0.4124 * rf + 0.3576 * gf + 0.1805 * bf;
            const double y = 0.2126 * rf + 0.7152 * gf + 0.0722 * bf;
            const double z = 0.0193 * rf + 0.1192 * gf + 0.9505 * bf;
            const float s = float(x + y + z);
            std::uint16_t cx = 0, cy = 0;
            if (s != 0.0f) {
                cx = std::uint16_t(x * 65535 / s);
                cy = std::uint16_t(y * 65535 / s);
            }
            command.setXyColour(cx, cy, level, r, g, b);
            break;
        }
        case ColourTemperatureControl: {
            std::uint32_t warm = 2500, cool = 7000;
            const auto fixture = element
                                     ? Archive::ConstObjectPtr<Fixture>::find(daliModel.fixtureId)
                                     : Archive::ConstObjectPtr<Fixture>();
            if (fixture) {
                warm = fixture->daliProperties().minimumColourTemperature;
                cool = fixture->daliProperties().maximumColourTemperature;
            }
            const std::int64_t t = targets.valueFor(DaliEl::ColourTemperature, false);
            const std::int64_t kelvin =
                std::int64_t(warm) + t * (std::int64_t(cool) - std::int64_t(warm)) / 254;
            command.setColourTemperature(level, std::uint32_t(kelvin), 1);
            break;
        }
        case RgbwafControl: {
            std::uint8_t r = targets.valueFor(DaliEl::FirstColour, true);
            std::uint8_t g = targets.valueFor(DaliEl::SecondColour, true);
            std::uint8_t b = targets.valueFor(DaliEl::ThirdColour, true);
            std::uint8_t w = 0, a = 0;
            if (targets.has(DaliEl::FifthColour) || targets.has(DaliEl::FourthColour)) {
                w = targets.valueFor(DaliEl::FifthColour, false);
                a = targets.valueFor(DaliEl::FourthColour, false);
            } else {
                extractCommonComponent(r, g, b, w, a, (daliModel.flags & 0x480) == 0x400);
            }
            command.setRgbwaColour(r, g, b, w, a, level);
            break;
        }
        default:
            continue;
        }
        commands.push_back(command);
    }
    return commands;
}

std::int64_t DaliPlayFixElement::nowNs() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void DaliPlayFixElement::send(const DaliMacro& command)
{
    if (AbstractTriggerManager* manager = engine().triggerManager())
        manager->forwardDaliOutput(command);
}

std::uint8_t DaliPlayFixElement::scaled(std::uint8_t level) const
{
    return std::uint8_t(std::clamp(masterScale(level), 0, 255));
}
