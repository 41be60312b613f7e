// Describes one preset template without making it (display name, category tags, element type)
// and makes instances of it on demand. Each registry entry owns one.
#pragma once

#include "model/programming/timeline_el_type.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace PresetTemplates {

class AbstractPresetTemplate;
class Library;

class FactoryInterface
{
public:
    FactoryInterface() = default;
    virtual ~FactoryInterface();

    FactoryInterface(const FactoryInterface&) = delete;
    FactoryInterface& operator=(const FactoryInterface&) = delete;

    // The display name, translated.
    virtual QString name() const = 0;
    // The category tags, translated in the context "PresetTemplates".
    virtual QStringList tags() const = 0;
    virtual TimelineElType elementType() const = 0;
    // A new instance bound to the registry.
    virtual std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const = 0;
};

} // namespace PresetTemplates
