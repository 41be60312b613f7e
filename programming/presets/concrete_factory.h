// The one factory class of every preset template: T is the template class, NameFn the kind of
// name source (the class's static getName for built-in templates, a callable bound to the clip
// or scene for the per-project templates). The values given after the name are bound into every
// instance made: none for built-in templates; uuid, clip id and the metadata provider (by
// std::ref) for media templates; uuid and static-scene object id for static-scene templates.
#pragma once

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/factory_interface.h"

#include <functional>
#include <memory>
#include <utility>

namespace PresetTemplates {

template <class T, class NameFn> class ConcreteFactory final : public FactoryInterface
{
public:
    using Creator = std::function<std::unique_ptr<AbstractPresetTemplate>(const Library&)>;

    // Makes a T from the registry and the bound values.
    struct InstanceCreator
    {
        template <class... Bound>
        std::unique_ptr<AbstractPresetTemplate> operator()(const Library& library,
                                                           Bound&&... bound) const
        {
            return std::make_unique<T>(library, std::forward<Bound>(bound)...);
        }
    };

    template <class Name, class... Bound>
    explicit ConcreteFactory(Name&& name, Bound&&... bound)
        : nameFunction(std::forward<Name>(name)),
          creator(
              std::bind(InstanceCreator(), std::placeholders::_1, std::forward<Bound>(bound)...))
    {
    }

    QString name() const override { return nameFunction(); }
    QStringList tags() const override { return T::getTags(); }
    TimelineElType elementType() const override { return T::elementType; }
    std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const override
    {
        return creator(library);
    }

private:
    std::function<QString()> nameFunction;
    Creator creator;
};

} // namespace PresetTemplates
