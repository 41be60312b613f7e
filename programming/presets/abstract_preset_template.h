// The interface of every effect preset template: the code that initialises, reads, writes and
// randomises the parameter value of a timeline element for one effect, describes its editable
// properties and draws its icon. The values themselves live in the element's
// `PresetParameterValue`; a template only keeps state derived from one (for properties shown
// differently from how they are stored). The element editor keeps one instance per edited element
// and the registry makes a temporary one to draw an entry's icon. Main thread only.
#pragma once

#include "programming/presets/property_descriptor.h"
#include "programming/presets/property_key.h"

#include <QIcon>
#include <QSize>
#include <QUuid>
#include <QVariant>

class PresetParameterValue;

namespace PresetTemplates {

class Library;

class AbstractPresetTemplate
{
public:
    virtual ~AbstractPresetTemplate();

    AbstractPresetTemplate(const AbstractPresetTemplate&) = delete;
    AbstractPresetTemplate& operator=(const AbstractPresetTemplate&) = delete;

    // The template's identity in the registry.
    virtual const QUuid& getId() const = 0;
    // The editable properties in the order the editor shows them.
    virtual const PropertyDescriptors& getProperties() const = 0;

    // The operations below leave a value of another element type alone (invalid QVariant,
    // null icon); `initialiseValue` gives a value the template's type first.

    // Recomputes the instance's derived state from the value.
    virtual void syncState(const PresetParameterValue& value) = 0;
    // The template's type, its registry id and every default, then the derived state.
    virtual void initialiseValue(PresetParameterValue& value) = 0;
    // Invalid for a key the template does not handle.
    virtual QVariant getValue(const PresetParameterValue& value, PropertyKey key) const = 0;
    // Ignored for a key the template does not handle.
    virtual void setValue(PresetParameterValue& value, PropertyKey key,
                          const QVariant& newValue) = 0;
    // The template's random choices, from the system's random source.
    virtual void randomise(PresetParameterValue& value) = 0;
    virtual QIcon getIcon(const PresetParameterValue& value, const QSize& size) const = 0;

    // The registry that made the instance.
    const Library& library() const { return *m_library; }

protected:
    explicit AbstractPresetTemplate(const Library& library) : m_library(&library) {}

private:
    const Library* m_library;
};

} // namespace PresetTemplates
