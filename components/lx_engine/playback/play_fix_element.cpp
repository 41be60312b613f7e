#include "components/lx_engine/playback/play_fix_element.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/play_param_base.h"

#include "model/hue_table.h"
#include "model/parameter.h"

#include "zelkor_core/colour_conversion.h"

namespace {

std::int64_t scaledBy(std::int64_t value, std::int64_t fraction)
{
    return (value * fraction + 0x8000) >> 16;
}

// The position (0 to 0x10000) of a colour parameter's output in its first range; a missing
// parameter counts as none of that colour.
std::uint32_t colourPosition(const PlayParamBase* param)
{
    if (param == nullptr || param->source == nullptr || param->info == nullptr)
        return 0;
    const std::uint16_t value = param->source->output;
    if (param->info->ranges.empty())
        return std::uint32_t((std::int64_t(value) << 16) / param->maxValue());
    return param->info->ranges.front().fractionOf(value);
}

} // namespace

PlayFixElement::PlayFixElement(PlaybackEngine& engine,
                               Archive::ConstObjectPtr<FixtureElement> fixtureElement)
    : element(std::move(fixtureElement)), m_engine(engine)
{
    if (element)
        elementIndex = element->elementIndex();
}

PlayFixElement::~PlayFixElement() = default;

std::int32_t PlayFixElement::objectId() const
{
    return element ? std::int32_t(element.id()) : -1;
}

std::int32_t PlayFixElement::masterScale(std::int32_t value) const
{
    std::int64_t product = fullScale;
    for (const GroupFader* master : masters)
        product = scaledBy(product, master->current);
    return std::int32_t(scaledBy(value, scaledBy(product, fixtureScale)));
}

std::int32_t PlayFixElement::scaleLevel(std::int32_t value, bool is16Bit) const
{
    if (hasFlag(HueSaturationBrightness))
        return value;
    const std::int64_t max = is16Bit ? 0xFFFF : 0xFF;
    if (hasFlag(InvertIntensity))
        return std::int32_t(scaledBy(max, fullScale - intensityScale) +
                            scaledBy(value, intensityScale));
    return std::int32_t(scaledBy(value, intensityScale));
}

std::uint8_t PlayFixElement::hueLevel(std::uint32_t functionId)
{
    if (hueLevels.empty())
        fillHueLevels();
    const auto found = hueLevels.find(functionId);
    return found != hueLevels.end() ? found->second : 0;
}

void PlayFixElement::fillHueLevels()
{
    if (!model)
        return;
    const std::uint32_t full = fullScale;
    std::uint32_t h = 0;
    std::uint32_t s = 0;
    std::uint32_t v = 0;
    rgbToHsv16(full - colourPosition(cyanParam), full - colourPosition(magentaParam),
               full - colourPosition(yellowParam), &h, &s, &v);
    if (h > 0xFFFF)
        h = 0;
    for (const HueTable& table : model->hueTables()) {
        const std::size_t i = h / 32;
        const std::int64_t a = table.steps[i];
        const std::int64_t b = table.steps[(i + 1) % HueTable::stepCount];
        const std::int64_t x = (a * (32 - h % 32) + b * (h % 32)) >> 5;
        const std::int64_t saturated = (std::int64_t(s) * x + (full - s) * table.whiteLevel) >> 16;
        hueLevels[table.functionNumber] = std::uint8_t((std::int64_t(v) * saturated) >> 16);
    }
}
