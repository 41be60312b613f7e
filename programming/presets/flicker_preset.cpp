#include "programming/presets/flicker_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/flicker_params.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The flame texture lives in a resource file of this static library; nothing else references
// its object file, so it is registered by name (at global scope, as Q_INIT_RESOURCE asks).
static const QImage& flickerTemplateImage()
{
    static const QImage image = [] {
        Q_INIT_RESOURCE(presets_images);
        return QImage(QStringLiteral(":/images/flicker_preset_template.png"));
    }();
    return image;
}

namespace {

constexpr std::int32_t flickerHighestDraw = 65536;

std::int32_t flickerDraw(PresetTemplates::MinimalStandardEngine& generator)
{
    return generator.uniform(0, flickerHighestDraw);
}

// A colour component raised so that the brightest sample reaches full value, at most 255.
std::uint32_t flickerRaised(std::uint32_t component, std::int32_t maxLevel)
{
    return std::min<std::uint32_t>(component * PresetTemplates::fullPart / std::uint32_t(maxLevel),
                                   255);
}

} // namespace

bool FlickerPreset::init(State& state, const TimelineFragment& element,
                         TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const FlickerParams* payload = element.getTimelineEl().value.recordAs<FlickerParams>();
    if (payload == nullptr)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.generator = std::make_unique<MinimalStandardEngine>(payload->value1);
    state.random = flickerDraw(*state.generator);
    // A negative time is outside what the controller can play: no period.
    state.period = std::max(payload->time >> 1, 0);
    state.synchronised = payload->flag == 1;
    state.styleWord0 = std::uint16_t(payload->time & 0xFFFF);
    state.styleWord1 = payload->value3;
    state.styleWord2 = payload->value4;
    state.styleWord3 = payload->value5;

    const bool upperHalf = payload->lastFlag == 1;
    const std::int32_t count = std::max(state.colourCount, 0);
    std::vector<std::uint16_t> positions;
    positions.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const double f = count > 1 ? double(i) / double(count - 1) : 0.0;
        positions.push_back(std::uint16_t(std::trunc((upperHalf ? 0.5 * f + 0.5 : f) * 65535.0)));
    }
    std::uint32_t brightest = 0;
    for (const std::uint16_t position : positions) {
        std::uint32_t level = 0;
        payload->gradient.colourAt(position, true, &level);
        brightest = std::max(brightest, level);
    }
    state.maxLevel = brightest < 2 ? 1 : std::int32_t(brightest);

    LookSequence table;
    for (const std::uint16_t position : positions) {
        const RGBData colour = payload->gradient.colourAt(position, false, nullptr);
        table.append(FunctionCyan,
                     (255u - flickerRaised(colour.red, state.maxLevel)) * fullPart / 255);
        table.append(FunctionMagenta,
                     (255u - flickerRaised(colour.green, state.maxLevel)) * fullPart / 255);
        table.append(FunctionYellow,
                     (255u - flickerRaised(colour.blue, state.maxLevel)) * fullPart / 255);
        table.append(FunctionColourTemperature, std::uint32_t(colour.temperature) * fullPart / 255);
    }
    state.sequence = builder.addSequence(std::move(table));
    return true;
}

void FlickerPreset::emitTarget(State& state, std::uint32_t, std::uint32_t, std::uint32_t targetId,
                               const FixtureModelElement& target, std::uint32_t precedence,
                               std::int32_t durationMs, std::int32_t fadeTime,
                               std::int32_t delayTime,
                               TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setFxTiming(state.period, 0, 0);
    lkel.setFlickerByte(0, std::uint8_t(state.styleWord0 & 0xFF));
    lkel.setFlickerByte(1, std::uint8_t(state.styleWord1 & 0xFF));
    lkel.setFlickerByte(2, std::uint8_t(state.styleWord2 & 0xFF));
    lkel.setFlickerByte(3, std::uint8_t(state.styleWord3 & 0xFF));
    // The random value spreads over the style nibble, effect bits 5-12 and bits 16-19.
    const auto g = std::uint32_t(state.random);
    lkel.setType(LKEL_FLICKER);
    lkel.setFxStyle(std::uint8_t(g & 0x0F));
    lkel.setFxNshots(std::uint8_t((g >> 4) & 0x07));
    lkel.setFxMode(std::uint8_t((g >> 7) & 0x1F));
    lkel.setFxSizeLow(std::uint8_t((g >> 12) & 0x0F));
    if (!state.synchronised && state.generator)
        state.random = flickerDraw(*state.generator);
    lkel.setParamIndex(FunctionIntensity);
    lkel.setValue(levelFor(target, FunctionIntensity, std::uint32_t(state.maxLevel)));
    builder.addStart(lkel, durationMs);

    // The colour records carry the same random bits and step through the colour table.
    lkel.setType(LKEL_FLICKER_COLOUR);
    lkel.setValue(std::uint16_t(state.sequence));
    lkel.setFxTiming(state.period, 0, 0);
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

QPixmap FlickerPreset::icon(const FlickerParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, width, height), flickerTemplateImage());
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto position = std::uint16_t(qRed(image.pixel(x, y)) * 257);
            const QColor colour =
                PresetTemplates::iconColour(payload.gradient.colourAt(position, false, nullptr));
            image.setPixelColor(x, y, colour.isValid() ? colour : QColor(Qt::transparent));
        }
    return QPixmap::fromImage(image);
}
