// The fixed list of the fourteen transform kinds an interaction can carry, in registration
// order: the value types each takes and gives, its name and description, and a factory that
// makes a new definition with default settings. The interactions helper offers the kinds that
// fit an interaction's two endpoints and creates the chosen one. Member 95 of the application
// engine builds one library and keeps it for the engine's whole life; its entries never change.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/integration_value_type.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class IntegrationBinding;

// The index of a transform kind in the library.
using IntegrationTransformId = unsigned long;

class IntegrationTransformLibrary
{
public:
    struct Entry
    {
        class FactoryInterface
        {
        public:
            virtual ~FactoryInterface() = default;
            virtual QString name() const = 0;
            virtual QString description() const = 0;
            virtual std::unique_ptr<IntegrationTransformDefinition> create() const = 0;
        };

        // Makes definitions of class T; the class's constructor gives the defaults.
        template <class T> class ConcreteFactory : public FactoryInterface
        {
        public:
            QString name() const override { return T::metaData.getName(); }
            QString description() const override { return T::metaData.getDescription(); }
            std::unique_ptr<IntegrationTransformDefinition> create() const override
            {
                return std::make_unique<T>();
            }
        };

        IntegrationValueType inputType;
        IntegrationValueType outputType;
        std::unique_ptr<FactoryInterface> factory;
    };

    IntegrationTransformLibrary();
    IntegrationTransformLibrary(const IntegrationTransformLibrary&) = delete;
    IntegrationTransformLibrary& operator=(const IntegrationTransformLibrary&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    // A new definition of that kind with its defaults; empty for an index beyond the list.
    std::unique_ptr<IntegrationTransformDefinition> create(IntegrationTransformId index) const;

private:
    template <class T> void add();

    std::vector<Entry> m_entries;
};

// Fits a definition of a newly chosen kind to DALI Scene endpoints: a DALI Scene source gives
// scene and tag mappings sixteen unassigned entries, a DALI Scene sink limits scene numbers to
// 0 to 15. Any other combination (and a null definition) is left unchanged.
void applyDaliSceneDefaults(const IntegrationBinding& interaction,
                            IntegrationTransformDefinition* definition);
