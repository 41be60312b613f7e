// An IO module installed in the project: where its package came from, the package description,
// the module's configuration (property, trigger, condition and action templates, status
// variables), the values of its own properties and, for each IO-module type key it owns, the
// index of the key's template (and the reverse map). The runtime, the usage tracker and the
// type tracker read it. Kept in typed array 40.
#pragma once

#include "model/io_m_configuration.h"
#include "model/io_m_package.h"
#include "model/io_m_type_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

class IoModule : public Archive::ObjectBase
{
public:
    using Properties = std::map<QString, QVariant>;
    using TemplateIndices = std::map<IoMTypeKey, std::uint16_t>;
    // Kind, then template index, to type id: the reverse of the template indices.
    using TemplateIds = std::map<std::uint32_t, std::map<std::uint16_t, std::uint16_t>>;
    static constexpr std::uint16_t noTemplateIndex = 0xFFFF;
    static constexpr std::uint16_t noTemplateId = 0xFFFF;

    static int staticTypeCode() { return 276; }

    IoModule() = default;
    // A deep copy without the object id, as clone gives it.
    IoModule(const IoModule& other);
    IoModule& operator=(const IoModule& other) = default;

    const QString& packagePath() const { return m_packagePath; }
    void setPackagePath(const QString& path) { m_packagePath = path; }
    const IoMPackage& package() const { return m_package; }
    IoMPackage& package() { return m_package; }
    void setPackage(const IoMPackage& package) { m_package = package; }
    const IoMConfiguration& configuration() const { return m_configuration; }
    IoMConfiguration& configuration() { return m_configuration; }
    void setConfiguration(const IoMConfiguration& configuration)
    {
        m_configuration = configuration;
    }

    // The configuration's templates of the kind; an empty list when it has none.
    const IoMConfiguration::TypeTemplates& findTemplates(std::uint32_t kind) const;
    // The template of the key; throws std::out_of_range when the key has no index or the index
    // is not in its kind's list. Callers that may meet an unknown key use templateIndex.
    const IoMTriggerConditionActionTemplate& findTemplate(const IoMTypeKey& key) const;
    // The type id of the kind's template at the index; 0xFFFF when there is none.
    std::uint16_t templateId(std::uint32_t kind, std::uint16_t index) const;

    const TemplateIndices& templateIndices() const { return m_templateIndices; }
    const TemplateIds& templateIds() const { return m_templateIds; }
    // 0xFFFF when the key is not the module's.
    std::uint16_t templateIndex(const IoMTypeKey& key) const;
    // Records the pair in both maps (overwriting); answers the key's id.
    std::uint16_t assignTemplateId(const IoMTypeKey& key, std::uint16_t index);
    void clearTemplateIds();

    const Properties& propertyValues() const { return m_propertyValues; }
    QVariant propertyValue(const QString& name) const;
    void setPropertyValue(const QString& name, const QString& text);
    void setPropertyValues(const Properties& values);
    // Each property template's default value under its name; of repeated names the last wins.
    Properties defaultInstancePropertyValues() const;
    Properties defaultModulePropertyValues() const;

    // Package path (dropped up to version 138), package block 283, configuration block 280, the
    // two template maps and (from version 150) the module property map.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoModule* clone() const override;

private:
    QString m_packagePath;
    IoMPackage m_package;
    IoMConfiguration m_configuration;
    TemplateIndices m_templateIndices;
    TemplateIds m_templateIds;
    Properties m_propertyValues;
};

template <> inline Archive::ArrayId getArrayIdForType<IoModule>()
{
    return 40;
}
