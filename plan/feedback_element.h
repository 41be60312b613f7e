// The live state of one fixture element as the plan draws it: which of its functions changed
// since the last read (set by the playback thread through `notify`), and the intensity, colour
// and strobe phase read back from the engine on the main thread. `PlanFeedback` creates one per
// fixture element; the fixture renderers turn it into an `ElementFeedbackColour`.
#pragma once

#include "components/lx_engine/playback/hue_components.h"

#include <QColor>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FixtureModelElement;
class HueTable;
struct PlanFeedbackRecord;

using FeedbackAnimationSet = boost::dynamic_bitset<std::uint64_t>;

// Maps a percentage to the displayed percentage: trunc(100 * powf(i / 100, 0.45)).
const std::array<std::uint8_t, 101>& perceptualTable();

class FeedbackElement
{
public:
    // Change bits 0 to 27 are the functions of those numbers; bit 28 a hue-table function.
    static constexpr int hueChangeBit = 28;
    static constexpr int lastPlainFunction = 27;

    // The wheel and gobo positions of a mover; nothing on the plan draws them yet.
    struct BeamState
    {
        std::int32_t colourWheel = 0;
        std::int32_t colourWheel2 = 0;
        std::int32_t gobo = 0;
        std::int32_t gobo2 = 0;
        std::int32_t goboRotation = 0;
        std::int32_t goboRotation2 = 0;
    };

    // Reads one function value of one element; the engine's locked query unless a test sets
    // another.
    using ValueReader = void (*)(std::int32_t elementId, std::uint32_t function,
                                 PlanFeedbackRecord& record);
    static void setValueReader(ValueReader reader);

    // The element class that suits the model class; `animations` is the feedback's animation set
    // (a mover sets its bit while it strobes).
    static std::unique_ptr<FeedbackElement>
    create(std::uint32_t elementId, const FixtureModelElement& definition, int modelClass,
           const std::vector<HueTable>& hueList, FeedbackAnimationSet* animations);

    FeedbackElement(const FeedbackElement&) = delete;
    FeedbackElement& operator=(const FeedbackElement&) = delete;
    virtual ~FeedbackElement();

    // Pulls the changed values from the engine.
    virtual void update() = 0;
    // One animation step.
    virtual void tick();
    virtual bool usesCurrentColour() const = 0;
    virtual std::uint8_t intensity() const = 0;
    virtual const std::optional<std::uint8_t>& colourTemperature() const = 0;
    virtual const std::optional<QColor>& elementColour() const;
    virtual const QColor& currentColour() const;
    virtual const BeamState& beamState() const;
    virtual std::uint8_t irisLevel() const;

    // Any thread: records a change of `function`; false (nothing recorded) for a function above
    // 27 that is not in the hue table.
    bool notify(int function);
    void takeGeneration(const FeedbackElement& other);

    std::uint32_t generation() const { return m_generation.load(std::memory_order_acquire); }
    std::uint32_t elementId() const { return m_elementId; }
    bool colourCarriesIntensity() const { return m_colourCarriesIntensity; }
    bool noColourMixing() const { return m_noColourMixing; }
    // The pending change bits, without taking them.
    std::uint32_t pendingChanges() const { return m_changes.load(std::memory_order_acquire); }

protected:
    FeedbackElement(std::uint32_t elementId, const FixtureModelElement& definition, int modelClass,
                    const std::vector<HueTable>& hueList);

    std::uint32_t takeChanges() { return m_changes.exchange(0, std::memory_order_acq_rel); }
    void advanceGeneration() { m_generation.fetch_add(1, std::memory_order_acq_rel); }
    PlanFeedbackRecord read(std::uint32_t function) const;
    // Cyan, magenta and yellow, then the hue mix, into `colour` as far as the bits ask.
    void mixColour(std::uint32_t changes, QColor& colour) const;

    std::optional<QColor> m_elementColour;

private:
    bool mixHues(QColor& colour) const;

    std::atomic<std::uint32_t> m_changes{0};
    std::uint32_t m_elementId = 0;
    bool m_colourCarriesIntensity = false;
    bool m_noColourMixing = false;
    // Function number to its hue vector; none for an unknown hue name.
    std::map<std::uint32_t, std::optional<HueComponents>> m_hueTable;
    std::atomic<std::uint32_t> m_generation{0};
};

// An element drawn by its intensity and mixed colour: every class but the movers.
class FeedbackICMYElement : public FeedbackElement
{
public:
    FeedbackICMYElement(std::uint32_t elementId, const FixtureModelElement& definition,
                        int modelClass, const std::vector<HueTable>& hueList);

    void update() override;
    bool usesCurrentColour() const override { return false; }
    std::uint8_t intensity() const override { return m_displayedIntensity; }
    const std::optional<std::uint8_t>& colourTemperature() const override
    {
        return m_colourTemperature;
    }
    const std::optional<QColor>& elementColour() const override { return m_displayColour; }

private:
    std::uint8_t m_rawIntensity = 0;
    std::uint8_t m_displayedIntensity = 0;
    bool m_usePerceptualTable = true;
    std::optional<std::uint8_t> m_colourTemperature;
    QColor m_mixedColour;
    std::optional<QColor> m_displayColour;
};

// A moving head ("spot", "wash", "mirror"): intensity, colour and a shutter that strobes.
class FeedbackMoverElement : public FeedbackElement
{
public:
    static constexpr std::uint8_t strobeAnimation = 0x01;

    FeedbackMoverElement(std::uint32_t elementId, const FixtureModelElement& definition,
                         int modelClass, const std::vector<HueTable>& hueList,
                         FeedbackAnimationSet* animations);

    void update() override;
    void tick() override;
    bool usesCurrentColour() const override { return true; }
    std::uint8_t intensity() const override { return m_shutterClosed ? 0 : m_intensity; }
    const std::optional<std::uint8_t>& colourTemperature() const override
    {
        return m_colourTemperature;
    }
    const QColor& currentColour() const override { return m_mixedColour; }
    const BeamState& beamState() const override { return m_beamState; }
    std::uint8_t irisLevel() const override { return m_irisLevel; }

    bool isShutterClosed() const { return m_shutterClosed; }
    std::int32_t strobeInterval() const { return m_strobeInterval; }
    bool isStrobing() const { return (m_animationFlags & strobeAnimation) != 0; }

private:
    // Applies a named or valued shutter range: true when it was "open", "closed" or 0.
    bool applyShutterRange(const PlanFeedbackRecord& value);
    void startStrobe(int percent);
    void startAnimation(std::uint8_t flag);
    void stopAnimation(std::uint8_t flag);
    void readBeamState(std::uint32_t changes);

    std::uint8_t m_intensity = 100;
    std::optional<std::uint8_t> m_colourTemperature;
    QColor m_mixedColour = Qt::white;
    bool m_shutterClosed = false;
    bool m_strobeByIntensity = false;
    std::int32_t m_strobeInterval = 0;
    std::int32_t m_countdown = 0;
    std::uint8_t m_animationFlags = 0;
    FeedbackAnimationSet* m_animations = nullptr;
    std::uint8_t m_irisLevel = 0;
    BeamState m_beamState;
};

// What a renderer draws for one element: its intensity, temperature, own colour and the
// display colour made of them.
struct ElementFeedbackColour
{
    std::uint8_t intensity = 0;
    std::optional<std::uint8_t> colourTemperature;
    std::optional<QColor> elementColour;
    QColor displayColour = Qt::black;

    void update(FeedbackElement& element);
};
