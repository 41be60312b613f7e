#include "plan/feedback_element.h"

#include "components/lx_engine/playback/plan_feedback_record.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/fixture_model_element.h"
#include "model/hue_table.h"
#include "model/model_class.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t fullPercent = 6553600;
constexpr std::int32_t noValue = PlanFeedbackRecord::noValue;

enum FeedbackFunction : std::uint32_t {
    IntensityFunction = 0,
    CyanFunction = 1,
    MagentaFunction = 2,
    YellowFunction = 3,
    TemperatureFunction = 4,
    AmberFunction = 5,
    WhiteFunction = 6,
    StrobeFunction = 7,
    ColourFunction = 11,
    IrisFunction = 22
};

// Definition flags the feedback reads.
constexpr std::uint16_t cmyFlag = 0x0001;
constexpr std::uint16_t noMixFlag = 0x0004;
constexpr std::uint16_t hueTableFlag = 0x1000;

FeedbackElement::ValueReader& valueReader()
{
    static FeedbackElement::ValueReader reader = &PlaybackAPI::getFeedbackState;
    return reader;
}

bool isMoverClass(int modelClass)
{
    return modelClass == ModelClassSpot || modelClass == ModelClassWash ||
           modelClass == ModelClassMirror;
}

bool isDaliLikeClass(int modelClass)
{
    return modelClass == ModelClassDali || modelClass == ModelClassOrlume;
}

// The integer percentage of a 16.16 value, limited to 0 to 100.
int percentOf(std::int32_t value)
{
    return std::clamp(value >> 16, 0, 100);
}

int componentFromSubtractive(std::int32_t value)
{
    const std::int64_t level = std::int64_t(fullPercent - value) * 255 / fullPercent;
    return int(std::clamp<std::int64_t>(level, 0, 255));
}

const std::uint8_t& displayedPercent(double fraction)
{
    const int index = std::clamp(int(std::trunc(fraction * 100)), 0, 100);
    return perceptualTable()[std::size_t(index)];
}

} // namespace

const std::array<std::uint8_t, 101>& perceptualTable()
{
    static const std::array<std::uint8_t, 101> table = [] {
        std::array<std::uint8_t, 101> levels{};
        for (int i = 0; i <= 100; ++i)
            levels[std::size_t(i)] =
                std::uint8_t(std::trunc(100.0f * std::pow(float(i) / 100.0f, 0.45f)));
        return levels;
    }();
    return table;
}

void FeedbackElement::setValueReader(ValueReader reader)
{
    valueReader() = reader ? reader : &PlaybackAPI::getFeedbackState;
}

std::unique_ptr<FeedbackElement> FeedbackElement::create(std::uint32_t elementId,
                                                         const FixtureModelElement& definition,
                                                         int modelClass,
                                                         const std::vector<HueTable>& hueList,
                                                         FeedbackAnimationSet* animations)
{
    if (isMoverClass(modelClass))
        return std::make_unique<FeedbackMoverElement>(elementId, definition, modelClass, hueList,
                                                      animations);
    return std::make_unique<FeedbackICMYElement>(elementId, definition, modelClass, hueList);
}

FeedbackElement::FeedbackElement(std::uint32_t elementId, const FixtureModelElement& definition,
                                 int modelClass, const std::vector<HueTable>& hueList)
    : m_elementId(elementId)
{
    perceptualTable();
    const std::uint16_t flags = definition.flags;
    const bool hueTables = (flags & hueTableFlag) != 0;
    const bool intensityFlag = definition.hasVirtualLowestIntensity();
    const bool mixesNothing = !hueTables && !((flags & cmyFlag) && !(flags & noMixFlag));
    if (isDaliLikeClass(modelClass)) {
        m_colourCarriesIntensity = intensityFlag;
        m_noColourMixing = (flags & noMixFlag) != 0;
    } else if (isMoverClass(modelClass)) {
        m_colourCarriesIntensity = intensityFlag;
        m_noColourMixing = mixesNothing;
    } else {
        m_colourCarriesIntensity = intensityFlag && !hueTables;
        m_noColourMixing = mixesNothing;
    }

    // The first update reads every function the element has.
    std::uint32_t changes = 0;
    for (const auto& entry : definition.parameters) {
        if (entry.first <= std::uint32_t(lastPlainFunction))
            changes |= 1u << entry.first;
    }
    if (isDaliLikeClass(modelClass))
        changes &= ~((1u << AmberFunction) | (1u << WhiteFunction));
    m_changes.store(changes);

    if (hueTables) {
        for (const HueTable& table : hueList)
            m_hueTable.emplace(table.functionNumber, findHueComponents(table.name));
    }
}

FeedbackElement::~FeedbackElement() = default;

void FeedbackElement::tick() {}

const std::optional<QColor>& FeedbackElement::elementColour() const
{
    return m_elementColour;
}

const QColor& FeedbackElement::currentColour() const
{
    static const QColor invalid;
    return invalid;
}

const FeedbackElement::BeamState& FeedbackElement::beamState() const
{
    static const BeamState empty;
    return empty;
}

std::uint8_t FeedbackElement::irisLevel() const
{
    return 0;
}

bool FeedbackElement::notify(int function)
{
    std::uint32_t bit = 0;
    if (function >= 0 && function <= lastPlainFunction)
        bit = 1u << function;
    else if (function > lastPlainFunction && m_hueTable.count(std::uint32_t(function)) != 0)
        bit = 1u << hueChangeBit;
    else
        return false;
    m_changes.fetch_or(bit, std::memory_order_acq_rel);
    advanceGeneration();
    return true;
}

void FeedbackElement::takeGeneration(const FeedbackElement& other)
{
    m_generation.store(other.generation(), std::memory_order_release);
}

PlanFeedbackRecord FeedbackElement::read(std::uint32_t function) const
{
    PlanFeedbackRecord record;
    valueReader()(std::int32_t(m_elementId), function, record);
    return record;
}

void FeedbackElement::mixColour(std::uint32_t changes, QColor& colour) const
{
    if (!colour.isValid())
        colour = QColor(Qt::black);
    const std::uint32_t cmyBits =
        (1u << CyanFunction) | (1u << MagentaFunction) | (1u << YellowFunction);
    for (std::uint32_t function = CyanFunction; function <= YellowFunction; ++function) {
        if (!(changes & (1u << function)))
            continue;
        const std::int32_t value = read(function).position;
        if (value == noValue)
            continue;
        const int level = componentFromSubtractive(value);
        if (function == CyanFunction)
            colour.setRed(level);
        else if (function == MagentaFunction)
            colour.setGreen(level);
        else
            colour.setBlue(level);
    }
    if ((changes & (1u << hueChangeBit)) || ((changes & cmyBits) && !m_hueTable.empty()))
        mixHues(colour);
}

bool FeedbackElement::mixHues(QColor& colour) const
{
    HueComponents sum;
    double largest = 0;
    for (const auto& entry : m_hueTable) {
        const std::int32_t value = read(entry.first).position;
        if (value == noValue)
            return false;
        if (!entry.second)
            continue;
        const double fraction = value / double(fullPercent);
        sum.a += fraction * entry.second->a;
        sum.b += fraction * entry.second->b;
        sum.c += fraction * entry.second->c;
        largest = std::max(largest, fraction);
    }
    const int level = displayedPercent(largest);
    const QColor mixed = hueComponentsToColour(sum);
    const int red = mixed.red() * level / 100;
    const int green = mixed.green() * level / 100;
    const int blue = mixed.blue() * level / 100;
    if (red > 255 || green > 255 || blue > 255)
        colour = QColor();
    else
        colour = QColor(red, green, blue);
    return true;
}

FeedbackICMYElement::FeedbackICMYElement(std::uint32_t elementId,
                                         const FixtureModelElement& definition, int modelClass,
                                         const std::vector<HueTable>& hueList)
    : FeedbackElement(elementId, definition, modelClass, hueList),
      m_usePerceptualTable(modelClass != ModelClassFountain)
{
}

void FeedbackICMYElement::update()
{
    const std::uint32_t changes = takeChanges();
    if (changes == 0)
        return;
    if (changes & (1u << IntensityFunction)) {
        const PlanFeedbackRecord value = read(IntensityFunction);
        if (value.text.isEmpty() && value.position != PlanFeedbackRecord::noValue) {
            m_rawIntensity = std::uint8_t(percentOf(value.position));
            m_displayedIntensity =
                m_usePerceptualTable ? perceptualTable()[m_rawIntensity] : m_rawIntensity;
        }
    }
    if (changes & (1u << TemperatureFunction)) {
        const PlanFeedbackRecord value = read(TemperatureFunction);
        if (value.position != PlanFeedbackRecord::noValue)
            m_colourTemperature = std::uint8_t(percentOf(value.position));
    }
    if (!noColourMixing()) {
        mixColour(changes, m_mixedColour);
        QColor shown = m_mixedColour;
        if (colourCarriesIntensity() && m_rawIntensity >= 1 && m_rawIntensity <= 99 &&
            shown.isValid()) {
            // The colour channels already carry the intensity: show the colour at full.
            const auto lift = [this](int component) {
                return std::min(255, component * 100 / m_rawIntensity);
            };
            shown = QColor(lift(shown.red()), lift(shown.green()), lift(shown.blue()));
        }
        m_displayColour = shown;
    } else if (changes & (1u << ColourFunction)) {
        m_displayColour = QColor(Qt::white);
    }
}

FeedbackMoverElement::FeedbackMoverElement(std::uint32_t elementId,
                                           const FixtureModelElement& definition, int modelClass,
                                           const std::vector<HueTable>& hueList,
                                           FeedbackAnimationSet* animations)
    : FeedbackElement(elementId, definition, modelClass, hueList), m_animations(animations)
{
}

void FeedbackMoverElement::update()
{
    const std::uint32_t changes = takeChanges();
    if (changes == 0)
        return;
    if (changes & (1u << IntensityFunction)) {
        const PlanFeedbackRecord value = read(IntensityFunction);
        if (!value.text.isEmpty()) {
            m_intensity = 100;
            if (applyShutterRange(value)) {
                m_strobeByIntensity = false;
            } else {
                startStrobe(percentOf(value.position));
                m_strobeByIntensity = true;
            }
        } else if (value.position != PlanFeedbackRecord::noValue) {
            m_intensity = perceptualTable()[std::size_t(percentOf(value.position))];
            if (m_strobeByIntensity)
                stopAnimation(strobeAnimation);
        }
    }
    if (changes & (1u << StrobeFunction)) {
        const PlanFeedbackRecord value = read(StrobeFunction);
        if (!applyShutterRange(value))
            startStrobe(percentOf(value.position));
    }
    if (!noColourMixing())
        mixColour(changes, m_mixedColour);
    if (changes & (1u << IrisFunction)) {
        const PlanFeedbackRecord value = read(IrisFunction);
        if (value.position != PlanFeedbackRecord::noValue)
            m_irisLevel = std::uint8_t(100 - percentOf(value.position));
    }
    readBeamState(changes);
}

bool FeedbackMoverElement::applyShutterRange(const PlanFeedbackRecord& value)
{
    if (value.text == QLatin1String("open")) {
        m_shutterClosed = false;
    } else if (value.text == QLatin1String("closed") || value.position == 0) {
        m_shutterClosed = true;
    } else {
        return false;
    }
    stopAnimation(strobeAnimation);
    return true;
}

void FeedbackMoverElement::startStrobe(int percent)
{
    m_strobeInterval = 19 * (100 - percent) / 100 + 1;
    startAnimation(strobeAnimation);
}

void FeedbackMoverElement::startAnimation(std::uint8_t flag)
{
    const bool wasIdle = m_animationFlags == 0;
    m_animationFlags |= flag;
    if (wasIdle && m_animations && elementId() < m_animations->size())
        m_animations->set(elementId());
}

void FeedbackMoverElement::stopAnimation(std::uint8_t flag)
{
    m_animationFlags &= std::uint8_t(~flag);
    if (m_animationFlags == 0 && m_animations && elementId() < m_animations->size())
        m_animations->reset(elementId());
}

void FeedbackMoverElement::tick()
{
    if (!(m_animationFlags & strobeAnimation))
        return;
    if (m_shutterClosed) {
        if (m_countdown != 0) {
            --m_countdown;
            return;
        }
        m_shutterClosed = false;
    } else {
        m_shutterClosed = true;
        m_countdown = m_strobeInterval;
    }
    advanceGeneration();
}

void FeedbackMoverElement::readBeamState(std::uint32_t changes)
{
    const auto follow = [&](std::uint32_t function, std::int32_t& field) {
        if (!(changes & (1u << function)))
            return;
        const PlanFeedbackRecord value = read(function);
        if (value.position != PlanFeedbackRecord::noValue)
            field = value.position;
    };
    follow(11, m_beamState.colourWheel);
    follow(13, m_beamState.colourWheel2);
    follow(15, m_beamState.gobo);
    follow(19, m_beamState.gobo2);
    follow(17, m_beamState.goboRotation);
    follow(21, m_beamState.goboRotation2);
}

void ElementFeedbackColour::update(FeedbackElement& element)
{
    intensity = element.intensity();
    colourTemperature = element.colourTemperature();
    if (element.usesCurrentColour())
        elementColour = element.currentColour();
    else
        elementColour = element.elementColour();
    if (intensity == 0) {
        displayColour = QColor(Qt::black);
        return;
    }
    if (elementColour) {
        displayColour = *elementColour;
    } else if (colourTemperature) {
        const double x = *colourTemperature / 50.0;
        displayColour =
            QColor::fromRgbF(std::min(1.0, 2 - x), 1 - 0.5 * std::abs(1 - x), std::min(1.0, x), 1);
    } else {
        displayColour = QColor(Qt::white);
    }
    if (intensity <= 99) {
        displayColour =
            QColor(displayColour.red() * intensity / 100, displayColour.green() * intensity / 100,
                   displayColour.blue() * intensity / 100);
    }
}
