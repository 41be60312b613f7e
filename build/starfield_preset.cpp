#include "build/starfield_preset.h"

#include "build/build_task.h"
#include "build/element_frame_target.h"
#include "build/frame_array_writer.h"

#include "programming/presets/minimal_standard_engine.h"

#include "model/programming/starfield_params.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double starfieldPi = 3.14159265358979323846;
// A star's phase runs over 0 to 4 times the distance to the matrix's edge.
constexpr double starfieldPhaseSpan = 4.0;

struct Star
{
    double sine = 0;
    double cosine = 0;
    double phase = 0;
};

// A real in [0, 1): (x - 1) / 2147483646, drawn again while it is not below 1.
double starDraw(PresetTemplates::MinimalStandardEngine& engine)
{
    for (;;) {
        const double u = double(engine() - 1) / 2147483646.0;
        if (u < 1.0)
            return u;
    }
}

std::vector<Star> makeStars(const StarfieldParams& payload)
{
    PresetTemplates::MinimalStandardEngine engine(payload.value1);
    std::vector<Star> stars(payload.starCount);
    for (Star& star : stars) {
        const double angle = starDraw(engine) * 2.0 * starfieldPi;
        star.sine = std::sin(angle);
        star.cosine = std::cos(angle);
        star.phase = starDraw(engine) * starfieldPhaseSpan;
    }
    return stars;
}

std::uint8_t towards(std::uint8_t from, std::uint8_t to, double amount)
{
    const double level = std::trunc(from + (double(to) - double(from)) * amount);
    return std::uint8_t(std::clamp(level, 0.0, 255.0));
}

// One frame: each cell's colour, the later of two stars on one cell winning.
class StarFrame
{
public:
    StarFrame(const StarfieldParams& payload, int width, int height)
        : m_payload(payload), m_width(std::max(width, 0)), m_halfWidth(m_width / 2.0),
          m_halfHeight(std::max(height, 0) / 2.0), m_reach(std::max(m_halfWidth, m_halfHeight))
    {
    }

    void place(const std::vector<Star>& stars, std::uint32_t frame)
    {
        m_lit.clear();
        const double step = double(frame) / StarfieldPreset::frameCount * starfieldPhaseSpan;
        for (const Star& star : stars) {
            double f = star.phase + step;
            if (f > starfieldPhaseSpan)
                f -= starfieldPhaseSpan;
            const double x = star.cosine * m_reach * f;
            const double y = star.sine * m_reach * f;
            if (x >= m_halfWidth || x < -m_halfWidth || y >= m_halfHeight || y < -m_halfHeight)
                continue;
            const std::uint64_t cell =
                std::uint64_t(std::trunc(y + m_halfHeight)) * std::uint64_t(m_width) +
                std::uint64_t(std::trunc(x + m_halfWidth));
            const double amount = std::min(f, 1.0);
            m_lit[cell] =
                RGBData::fromRgb(towards(m_payload.background.red, m_payload.star.red, amount),
                                 towards(m_payload.background.green, m_payload.star.green, amount),
                                 towards(m_payload.background.blue, m_payload.star.blue, amount));
        }
    }

    RGBData colourAt(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= m_width)
            return m_payload.background;
        const auto lit =
            m_lit.find(std::uint64_t(row) * std::uint64_t(m_width) + std::uint64_t(column));
        return lit == m_lit.end() ? m_payload.background : lit->second;
    }

private:
    const StarfieldParams& m_payload;
    int m_width;
    double m_halfWidth;
    double m_halfHeight;
    double m_reach;
    // Lit cells by index (row x width + column).
    std::map<std::uint64_t, RGBData> m_lit;
};

} // namespace

int StarfieldPreset::rebuildFrameArray(const TimelineFragment& element,
                                       const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<StarfieldParams>();
    const TimelineBuilder::ElementFrameTarget target =
        TimelineBuilder::ElementFrameTarget::find(element);
    if (!payload || !target.isComplete())
        return -1;
    const PixelOccupancy::Cells& cells = target.cells();
    FrameArrayWriter writer;
    const int opened = writer.open(target.frameArrayId, BuildTask::frameArrayFolder(),
                                   target.frameArray->identifier(), cells, frameCount);
    if (opened != 1)
        return opened;
    const std::vector<Star> stars = makeStars(*payload);
    StarFrame picture(*payload, target.width(), target.height());
    for (std::uint32_t frame = 0; frame < frameCount && !cancel.load(); ++frame) {
        picture.place(stars, frame);
        std::uint32_t cell = 0;
        for (const auto& [position, occupants] : cells) {
            const RGBData c = picture.colourAt(position.x(), position.y());
            writer.writeCell(cell++, frame, std::uint8_t(255 - c.red), std::uint8_t(255 - c.green),
                             std::uint8_t(255 - c.blue));
        }
    }
    // A cancelled build is not finished: the writer going out of scope discards its part file,
    // so the next build renders the frames again instead of trusting a half-filled file.
    if (!cancel.load())
        writer.finish();
    return opened;
}
