#include "programming/presets/chase_2d_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/chase_2d_params.h"
#include "model/programming/timeline_fragment.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t chase2dReverseOrder = 1;
constexpr std::uint8_t chase2dBounceOrder = 2;

// The step of an icon pixel at contour place p: the place moved by the phase, run backwards for
// the reverse order and there and back for the bounce.
std::size_t chase2dIconStep(double p, double phase, std::uint8_t stepOrder, std::size_t steps)
{
    double l = std::fmod(1.0 - p + phase + 1.0, 1.0);
    double k = double(steps);
    if (stepOrder == chase2dBounceOrder) {
        if (l >= 0.5) {
            k = double(steps) - 1.0;
            l = 2.0 * (1.0 - l);
        } else {
            l = 2.0 * l;
        }
    } else if (stepOrder == chase2dReverseOrder) {
        k = double(steps) - 1.0;
        l = 1.0 - l;
    }
    const double step = std::floor(k * l);
    // Contour places outside 0..1 keep to the first and the last step.
    if (!(step > 0.0))
        return 0;
    return std::min(std::size_t(std::min(step, 1.0e9)), steps - 1);
}

} // namespace

bool Chase2dPreset::init(State& state, const TimelineFragment& element, std::uint32_t matrixWidth,
                         std::uint32_t matrixHeight, TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const Chase2DParams* payload = element.getTimelineEl().value.recordAs<Chase2DParams>();
    if (payload == nullptr || payload->colours.empty())
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    const ChaseSteps steps =
        addChaseSteps(payload->colours, payload->playMode, state.cycle, payload->fadeTime, builder);
    state.sequence = steps.sequence;
    state.active = steps.active;
    state.phaseOffset = phaseShiftOffset(state.cycle, payload->phaseShift);
    state.reverseDirection = payload->reverseDirection != 0;
    state.reverse = payload->playMode == chase2dReverseOrder;
    state.geometry.prepare(payload->contour, matrixWidth, matrixHeight);
    return true;
}

void Chase2dPreset::emitTarget(State& state, std::uint32_t x, std::uint32_t y,
                               std::uint32_t targetId, const FixtureModelElement& target,
                               std::uint32_t precedence, std::int32_t durationMs,
                               std::int32_t fadeTime, std::int32_t delayTime,
                               TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setType(LKEL_SEQUENCE_REF);
    lkel.setValue(std::uint16_t(state.sequence));
    const double p = state.geometry.valueAt(x, y);
    const std::int32_t u =
        wrappedCycleTime(truncatedCycleTime(state.cycle * p), state.phaseOffset, state.cycle);
    lkel.setFxTiming(state.cycle, state.reverseDirection ? u : state.cycle - u, state.active);
    if (state.reverse)
        lkel.setFxFlags(ReverseFlag);
    emitSequenceParts(lkel, target, durationMs, builder);
}

QPixmap Chase2dPreset::icon(const Chase2DParams& payload, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const std::vector<RGBData>& steps = payload.colours;
    if (!steps.empty()) {
        TimelineBuilder::ContourGeometry geometry;
        geometry.prepare(payload.contour, std::uint32_t(width), std::uint32_t(height));
        const double phase = payload.phaseShift / 360.0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double p = geometry.valueAt(std::uint32_t(x), std::uint32_t(y));
                const QColor colour = PresetTemplates::iconColour(
                    steps[chase2dIconStep(p, phase, payload.playMode, steps.size())]);
                if (colour.isValid())
                    image.setPixelColor(x, y, colour);
            }
        }
    }
    return QPixmap::fromImage(image);
}
