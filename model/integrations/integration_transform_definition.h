// The persisted settings of the conversion an interaction applies between its source and its
// sink: the base of the fourteen definition classes. A definition is a plain polymorphic value
// (no object of the object database); a binding holds it in a polymorphic slot under its class
// code. Every definition points at the static `metaData` record of its class, whose input and
// output types the binding rules check and whose texts the transform pages show.
//
// A definition held by a committed binding is never changed in place: an edit clones it,
// changes the clone and gives the binding the clone.
#pragma once

#include "model/integrations/integration_value_type.h"

#include "archive/polymorphic_slot.h"

#include <QString>

#include <memory>

class InStream;
class OutStream;

class IntegrationTransformDefinition
{
public:
    struct MetaData
    {
        IntegrationValueType inputType;
        IntegrationValueType outputType;
        // The short user name, the one-line description and the title of the properties page.
        QString (*getName)();
        QString (*getDescription)();
        QString (*getEditPrompt)();
    };

    virtual void streamIn(InStream& in) = 0;
    virtual void streamOut(OutStream& out) const = 0;
    virtual int typeCode() const = 0;
    virtual ~IntegrationTransformDefinition();
    // A new definition of the same class with equal fields.
    virtual std::shared_ptr<IntegrationTransformDefinition> clone() const = 0;

    // The record of the definition's class.
    const MetaData& classMetaData() const { return *m_metaData; }
    IntegrationValueType inputType() const { return m_metaData->inputType; }
    IntegrationValueType outputType() const { return m_metaData->outputType; }

protected:
    explicit IntegrationTransformDefinition(const MetaData* metaData) : m_metaData(metaData) {}
    IntegrationTransformDefinition(const IntegrationTransformDefinition&) = default;
    IntegrationTransformDefinition& operator=(const IntegrationTransformDefinition&) = default;

private:
    const MetaData* m_metaData;
};

template <> struct Archive::RegistryRootOf<IntegrationTransformDefinition>
{
    static constexpr RegistryRoot value = RegistryRoot::IntegrationTransformDefinition;
};
