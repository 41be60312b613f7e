// Nine quick selections over the fixtures the scene editor can edit (the fixtures of the space
// being programmed): none, all, odd or even effect order, a random half, plain intensity, colour
// temperature or colour elements, and the inverse of the selection. Each is an action of this
// object; the scene editor's static scene context widget shows them in this order and asks for
// retranslation. Every command replaces the canvas selection and never reaches outside the
// editable sets.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <random>

class QAction;
class TovikAppEngine;

class EditableFixtureSelector : public QObject
{
    Q_OBJECT
public:
    enum Command {
        SelectNone,
        SelectAll,
        SelectOdd,
        SelectEven,
        SelectRandom,
        Intensity,
        Cct,
        Colour,
        InvertSelection,
        CommandCount
    };
    // Capability bits of a fixture element.
    enum Capability {
        IntensityCapability = 1,
        ColourTemperatureCapability = 2,
        ColourCapability = 4
    };
    // One 32-bit seed per random half; the default reads "/dev/urandom".
    using SeedSource = std::function<std::uint32_t()>;

    explicit EditableFixtureSelector(TovikAppEngine& engine, QObject* parent = nullptr);
    ~EditableFixtureSelector() override;

    void retranslate();
    QAction* action(Command command) const { return m_actions[std::size_t(command)]; }
    // An empty source restores the system's.
    void setSeedSource(SeedSource source);

    void selectNone();
    void selectAll();
    void selectOdd();
    void selectEven();
    void selectRandom();
    void selectIntensity();
    void selectColourTemperature();
    void selectColour();
    void invertSelection();

    // From the element's definition in its fixture's model; 0 when any link is missing.
    static int elementCapabilities(std::uint32_t elementId);
    // Keeps ceil(n / 2) of the n members, each subset of that size equally likely; a set of
    // fewer than two members is kept whole.
    static bitvector randomHalf(const bitvector& members, std::mt19937& generator);
    // The draw in [0, 1) from two consecutive outputs a, then b, of the generator:
    // (a + b * 2^32) / 2^64, kept below 1 as generate_canonical keeps it.
    static double unitDraw(std::uint32_t a, std::uint32_t b);

private:
    const bitvector& editableFixtures() const;
    const bitvector& editableElements() const;
    void selectFixturesWhere(const std::function<bool(std::uint32_t)>& keep);
    void selectElementsWhere(const std::function<bool(std::uint32_t)>& keep);

    TovikAppEngine& m_engine;
    std::array<QAction*, CommandCount> m_actions{};
    SeedSource m_seedSource;
};
