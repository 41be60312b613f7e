#include "editor/function_state.h"

#include "model/programming/lkel.h"

#include <tuple>

namespace {

constexpr std::uint8_t firstSwitchBit = 0x01;
constexpr std::uint8_t secondSwitchBit = 0x02;
constexpr std::uint8_t thirdSwitchBit = 0x10;
constexpr std::int32_t fullEffectSize = 0xFFFF;

} // namespace

void FunctionState::fromLkel(const Lkel& lkel)
{
    if (lkel.getType() == LKEL_RELEASE) {
        flags = Released;
        return;
    }
    value = lkel.valueBits();
    flags = InLook;
    option = lkel.getXfadePath();
    effect = lkel.getFxMode();
    if (effect == 0)
        return;
    flags |= HasEffect;
    effectSize = std::int32_t(lkel.getFxSize()) * 256;
    period = std::int32_t(lkel.getFxPeriod());
    offset = std::int32_t(lkel.getFxOffset());
    length = std::int32_t(lkel.getFxActive());
    spreadMode = std::int16_t(lkel.getFxStyle());
    steps = std::int16_t(lkel.getFxNshots());
    const std::uint8_t switches = lkel.getFxFlags();
    firstSwitch = (switches & firstSwitchBit) ? 1 : 0;
    secondSwitch = (switches & secondSwitchBit) ? 1 : 0;
    thirdSwitch = (switches & thirdSwitchBit) ? 1 : 0;
}

void FunctionState::writeEffect(Lkel& out) const
{
    out.setFxMode(std::uint8_t(effect & 0x1F));
    out.setFxSize(effectSize >= fullEffectSize ? 255 : std::uint8_t(effectSize / 256));
    out.setFxTiming(period, offset, length);
    out.setFxStyle(std::uint8_t(spreadMode & 0xF));
    out.setFxNshots(std::uint8_t(steps & 0x7));
    out.setFxFlags(std::uint8_t((firstSwitch ? firstSwitchBit : 0) |
                                (secondSwitch ? secondSwitchBit : 0) |
                                (thirdSwitch ? thirdSwitchBit : 0)));
}

bool FunctionState::operator==(const FunctionState& other) const
{
    const auto fields = [](const FunctionState& s) {
        return std::tie(s.value, s.flags, s.option, s.effect, s.effectSize, s.period, s.offset,
                        s.length, s.spreadMode, s.steps, s.firstSwitch, s.secondSwitch,
                        s.thirdSwitch);
    };
    return fields(*this) == fields(other);
}

void makeReleaseLkel(std::uint32_t elementId, std::uint32_t functionId, Lkel& out)
{
    out.clear();
    out.setElementId(std::uint16_t(elementId));
    out.setParamIndex(std::uint8_t(functionId));
    out.setType(LKEL_RELEASE);
}
