#include "programming/presets/tiles_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/look_sequence.h"
#include "model/programming/tiles_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include <QImage>

#include <algorithm>

namespace {

// The step offset of a tile's random value within the loop.
std::int32_t tilesOffset(std::uint32_t random, std::int32_t loop)
{
    return std::int32_t((std::int64_t(loop) * random / 65535) % loop);
}

} // namespace

bool TilesPreset::init(State& state, const TimelineFragment& element, std::uint32_t width,
                       std::uint32_t height, TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const TilesParams* payload = element.getTimelineEl().value.recordAs<TilesParams>();
    if (payload == nullptr)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.pattern = TilesPattern(*payload, width, height, elementDuration(element), true);
    if (!state.pattern.isValid())
        return false;
    for (std::size_t s = 0; s < state.pattern.sets.size(); ++s) {
        LookSequence sequence;
        for (std::size_t i = 0; i < state.pattern.sets[s].size(); ++i) {
            const RGBData& colour = state.pattern.sets[s][i];
            sequence.append(FunctionIntensity, std::uint32_t(state.pattern.setLevels[s][i]));
            sequence.append(FunctionCyan, (255u - colour.red) * fullPart / 255);
            sequence.append(FunctionMagenta, (255u - colour.green) * fullPart / 255);
            sequence.append(FunctionYellow, (255u - colour.blue) * fullPart / 255);
            sequence.append(FunctionColourTemperature,
                            std::uint32_t(colour.temperature) * fullPart / 255);
        }
        sequence.closeLoops();
        state.pattern.sequenceIndices.push_back(builder.addSequence(std::move(sequence)));
    }
    return true;
}

void TilesPreset::emitTarget(const State& state, std::uint32_t x, std::uint32_t y,
                             std::uint32_t targetId, const FixtureModelElement& target,
                             std::uint32_t precedence, std::int32_t durationMs,
                             std::int32_t fadeTime, std::int32_t delayTime,
                             TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const TilesPattern& pattern = state.pattern;
    const std::uint32_t index = pattern.tileIndex(x, y);
    if (index == TilesPattern::noTile || pattern.sequenceIndices.empty())
        return;
    const std::uint32_t random = pattern.tileRandoms[index];
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setType(LKEL_SEQUENCE_REF);
    lkel.setValue(std::uint16_t(pattern.sequenceIndices[random % pattern.sequenceIndices.size()]));
    lkel.setFxTiming(pattern.loop, tilesOffset(random, pattern.loop), pattern.holdRatio);
    lkel.setParamIndex(FunctionIntensity);
    builder.addStart(lkel, durationMs);
    if (hasColourParts(target)) {
        for (const std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            lkel.setParamIndex(std::uint8_t(part));
            builder.addStart(lkel, durationMs);
        }
    }
    if (hasColourTemperature(target)) {
        lkel.setParamIndex(FunctionColourTemperature);
        builder.addStart(lkel, durationMs);
    }
}

QPixmap TilesPreset::icon(const TilesParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const TilesPattern pattern(payload, std::uint32_t(width), std::uint32_t(height), 0, true);
    if (!pattern.isValid()) {
        QPixmap blank(width, height);
        blank.fill(Qt::transparent);
        return blank;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t index = pattern.tileIndex(std::uint32_t(x), std::uint32_t(y));
            if (index == TilesPattern::noTile)
                continue;
            const std::uint32_t random = pattern.tileRandoms[index];
            const std::vector<RGBData>& set = pattern.sets[random % pattern.sets.size()];
            const std::int64_t step =
                std::int64_t(tilesOffset(random, pattern.loop)) * pattern.stepsUsed / pattern.loop;
            const QColor colour = PresetTemplates::iconColour(set[std::size_t(step)]);
            if (colour.isValid())
                image.setPixelColor(x, y, colour);
        }
    return QPixmap::fromImage(image);
}
