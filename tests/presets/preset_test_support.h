// Test doubles of the preset template family: two templates that follow the family's
// conventions (a colour chase with a cached fade fraction and a mirrored angle, and a wave that
// paints its icon), factories for them, a plain registry, and scopes that install a fixed random
// source or display-name functions and restore the defaults after the test.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/concrete_factory.h"
#include "programming/presets/display_names.h"
#include "programming/presets/library.h"
#include "programming/presets/preset_meta_types.h"
#include "programming/presets/preset_template.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/random_source.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QPixmap>

#include <chrono>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace PresetTest {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

// Four colours chasing over a contour: colours by index, the fade as a fraction of one step
// (cached, re-derived from the stored milliseconds), the contour angle shown mirrored.
class ChaseTemplate final : public PresetTemplates::PresetTemplate<Chase2DPresetType>
{
public:
    ChaseTemplate(const PresetTemplates::Library& library, const QUuid& uuid)
        : PresetTemplate(library), m_uuid(uuid)
    {
    }

    static QStringList getTags()
    {
        return {QCoreApplication::translate("PresetTemplates", "Linear"),
                QCoreApplication::translate("PresetTemplates", "Abstract")};
    }

    const QUuid& getId() const override { return m_uuid; }
    const PresetTemplates::PropertyDescriptors& getProperties() const override
    {
        static const PresetTemplates::PropertyDescriptors properties = {
            PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 1},
            PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
            PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359,
                                                     true},
        };
        return properties;
    }

    double cachedFraction() const { return m_fraction; }

protected:
    void doSyncState(const Chase2DParams& record) override
    {
        m_fraction = PresetTemplates::fadeFractionOf(record.fadeTime, record.period.periodOrCount,
                                                     record.colours.size());
    }
    void doWriteDefaults(Chase2DParams& record) override
    {
        record.colours = {RGBData::fromRgb(255, 0, 174), RGBData::fromRgb(255, 120, 0),
                          RGBData::fromRgb(18, 255, 0), RGBData::fromRgb(0, 255, 217)};
        record.period.periodMode = true;
        record.period.periodOrCount = 5000;
        record.fadeTime = 625;
        record.contour.type = 6;
        record.contour.setAngle(90);
    }
    QVariant doGetValue(const Chase2DParams& record, PropertyKey key) const override
    {
        if (key.is(PropertyKind::Colour))
            return key.index < record.colours.size()
                       ? PresetTemplates::colourVariant(record.colours[key.index])
                       : QVariant();
        if (key == PropertyKey(PropertyKind::ColourCount))
            return int(record.colours.size());
        if (key == PropertyKey(PropertyKind::FadeFraction))
            return m_fraction;
        if (key == PropertyKey(PropertyKind::Angle))
            return uint(PresetTemplates::mirroredAngle(record.contour.angle()));
        return QVariant();
    }
    void doSetValue(Chase2DParams& record, PropertyKey key, const QVariant& value) override
    {
        if (key.is(PropertyKind::Colour) && key.index < record.colours.size()) {
            if (const auto colour = PresetTemplates::colourFromVariant(value))
                record.colours[key.index] = *colour;
        } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
            if (const auto f = PresetTemplates::doubleFromVariant(value)) {
                m_fraction = PresetTemplates::limitedTo(*f, 0.0, 1.0);
                record.fadeTime = PresetTemplates::fadeTimeForFraction(
                    m_fraction,
                    PresetTemplates::stepTime(record.period.periodOrCount, record.colours.size()));
            }
        } else if (key == PropertyKey(PropertyKind::Angle)) {
            if (const auto angle = PresetTemplates::unsignedFromVariant(value))
                record.contour.setAngle(std::uint16_t(PresetTemplates::mirroredAngle(*angle)));
        }
    }
    void doRandomise(Chase2DParams& record) override
    {
        PresetTemplates::RandomDraws draws;
        record.contour.setAngle(
            std::uint16_t(PresetTemplates::mirroredAngle(45 * draws.uniformInt(0, 7))));
    }
    QIcon doGetIcon(const Chase2DParams&, const QSize&) const override { return QIcon(); }

private:
    QUuid m_uuid;
    double m_fraction = 0;
};

// A wave whose icon is its top colour filling the requested size.
class WaveTemplate final : public PresetTemplates::PresetTemplate<Wave2DPresetType>
{
public:
    WaveTemplate(const PresetTemplates::Library& library, const QUuid& uuid)
        : PresetTemplate(library), m_uuid(uuid)
    {
    }

    static QStringList getTags()
    {
        return {QCoreApplication::translate("PresetTemplates", "Wave"),
                QCoreApplication::translate("PresetTemplates", "Abstract")};
    }

    const QUuid& getId() const override { return m_uuid; }
    const PresetTemplates::PropertyDescriptors& getProperties() const override
    {
        static const PresetTemplates::PropertyDescriptors properties = {
            PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0}};
        return properties;
    }

protected:
    void doWriteDefaults(Wave2DParams& record) override
    {
        record.topColour = RGBData::fromRgb(10, 20, 30);
        record.period.periodMode = true;
        record.period.periodOrCount = 3000;
        record.pulseWidth = 50;
    }
    QVariant doGetValue(const Wave2DParams& record, PropertyKey key) const override
    {
        if (key == PropertyKey(PropertyKind::Colour))
            return PresetTemplates::colourVariant(record.topColour);
        return QVariant();
    }
    void doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value) override
    {
        if (key == PropertyKey(PropertyKind::Colour)) {
            if (const auto colour = PresetTemplates::colourFromVariant(value))
                record.topColour = *colour;
        }
    }
    void doRandomise(Wave2DParams& record) override
    {
        PresetTemplates::RandomDraws draws;
        record.pulseWidth = std::uint16_t(draws.uniformInt(10, 90));
    }
    QIcon doGetIcon(const Wave2DParams& record, const QSize& size) const override
    {
        QPixmap pixmap(size);
        pixmap.fill(QColor(record.topColour.red, record.topColour.green, record.topColour.blue));
        return QIcon(pixmap);
    }

private:
    QUuid m_uuid;
};

// An entry of a test template under a uuid, named by a fixed text.
template <class T>
PresetTemplates::Library::Entry makeEntry(const QUuid& uuid, const QString& name = QString())
{
    auto nameFunction = [name] { return name; };
    using Factory = PresetTemplates::ConcreteFactory<T, decltype(nameFunction)>;
    return PresetTemplates::Library::Entry(uuid, std::make_unique<Factory>(nameFunction, uuid));
}

// The 51 built-in rows, in the table's order: the registered classes that already stand in
// their rows, then test entries for the others. A registered class beyond a missing row gives way
// to a test entry, since the registry only appends.
template <class Registry> void addBuiltInRows(Registry& library)
{
    const std::size_t rows = PresetTemplates::builtInTemplates().size();
    std::size_t inPlace = 0;
    while (inPlace < rows && inPlace < library.entries().size() &&
           library.entries()[inPlace].uuid == PresetTemplates::builtInTemplateUuid(int(inPlace)))
        ++inPlace;
    for (std::size_t row = inPlace; row < rows; ++row)
        library.removePresetTemplate(PresetTemplates::builtInTemplateUuid(int(row)));
    for (std::size_t row = 0; row < rows; ++row)
        library.addPresetTemplate(
            makeEntry<WaveTemplate>(PresetTemplates::builtInTemplateUuid(int(row)),
                                    PresetTemplates::builtInTemplateName(int(row))));
}

// Records the registry's signals in order, as "name(row)" or "name".
class SignalLog
{
public:
    void watch(PresetTemplates::Library& library)
    {
        using PresetTemplates::Library;
        const auto row = [this](const char* name) {
            return [this, name](PresetTemplates::index_t index) {
                events.push_back(std::string(name) + "(" + std::to_string(index) + ")");
            };
        };
        QObject::connect(&library, &Library::aboutToAddPresetTemplate, row("aboutToAdd"));
        QObject::connect(&library, &Library::addedPresetTemplate, row("added"));
        QObject::connect(&library, &Library::aboutToRemovePresetTemplate, row("aboutToRemove"));
        QObject::connect(&library, &Library::removedPresetTemplate, row("removed"));
        QObject::connect(&library, &Library::idsChanged,
                         [this] { events.push_back("idsChanged"); });
        QObject::connect(&library, &Library::presetDataChanged,
                         [this] { events.push_back("presetDataChanged"); });
    }

    std::vector<std::string> events;
};

class TestLibrary : public PresetTemplates::Library
{
public:
    QUuid defaultPresetTemplateUuid() const override { return QUuid(); }
};

// Installs a random source that gives a fixed sequence; the system source comes back after.
class FixedRandomSource
{
public:
    explicit FixedRandomSource(std::uint32_t seed)
    {
        auto engine = std::make_shared<std::mt19937>(seed);
        PresetTemplates::RandomSource::install([engine] { return std::uint32_t((*engine)()); });
    }
    ~FixedRandomSource() { PresetTemplates::RandomSource::install(nullptr); }
};

class DisplayNamesScope
{
public:
    explicit DisplayNamesScope(PresetTemplates::DisplayNames names)
    {
        PresetTemplates::DisplayNames::install(std::move(names));
    }
    ~DisplayNamesScope() { PresetTemplates::DisplayNames::install({}); }
};

// The value of the right type that a value which does not convert reads as, for a property of
// descriptor alternative `tag`: black (level and temperature set) for a colour, 0 ms for a time,
// 0.0 for a floating-point or percent value, 0 for any other number; nothing for a boolean,
// whose set is then ignored.
inline QVariant zeroOfAlternative(std::size_t tag)
{
    switch (tag) {
    case 0:
        return QVariant();
    case 1:
        return QVariant::fromValue(RGBData(0, 0, 0, 255, 128, 0x18));
    case 4:
    case 6:
        return QVariant(0.0);
    case 7:
        return QVariant::fromValue(std::chrono::milliseconds(0));
    default:
        return QVariant(0u);
    }
}

// Sets every row of a descriptor table (kind, alternative) once, in order: `wrong` with a value
// of a type that does not convert (a number for a colour, a colour for anything else), or the
// right-typed value it reads as.
inline void setEveryRow(PresetTemplates::AbstractPresetTemplate& instance,
                        PresetParameterValue& value,
                        const std::vector<std::pair<PropertyKind, std::size_t>>& rows, bool wrong)
{
    for (const auto& row : rows) {
        const PropertyKey key(row.first);
        if (wrong) {
            instance.setValue(value, key,
                              row.first == PropertyKind::Colour
                                  ? QVariant(7u)
                                  : PresetTemplates::colourVariant(RGBData::fromRgb(1, 2, 3)));
        } else if (const QVariant zero = zeroOfAlternative(row.second); zero.isValid()) {
            instance.setValue(value, key, zero);
        }
    }
}

// For every template of a catalogue: setting every row with a value that does not convert gives
// the same value, byte for byte, as setting it with the right-typed value that it reads as.
// `initialised` makes an instance and initialises a value with it; `bytes` serialises a value.
template <class Identities, class Initialise, class Bytes>
void expectValuesThatDoNotConvertReadAsZero(const Identities& identities, Initialise&& initialised,
                                            Bytes&& bytes)
{
    for (const auto& entry : identities) {
        PresetParameterValue wrong;
        const auto instance = initialised(entry.make, wrong);
        PresetParameterValue zero;
        const auto reference = initialised(entry.make, zero);
        setEveryRow(*instance, wrong, entry.rows, true);
        setEveryRow(*reference, zero, entry.rows, false);
        EXPECT_EQ(bytes(wrong), bytes(zero)) << entry.className;
    }
}

} // namespace PresetTest
