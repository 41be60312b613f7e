// An IO module installed in the project: where its package came from, the package's identity,
// its property values and, for each IO-module type key it owns, the index of the key's template
// (and the reverse map). This holds what the project model, the usage tracker and the type
// tracker read; the IO-module runtime adds the package description and the configuration. Kept
// in typed array 40.
#pragma once

#include "model/io_m_type_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>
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

    static int staticTypeCode() { return 276; }

    const QString& packagePath() const { return m_packagePath; }
    void setPackagePath(const QString& path) { m_packagePath = path; }
    // The identity of the module package.
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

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

    // Package path, UUID, name, the two template maps and the module property map.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoModule* clone() const override;

private:
    QString m_packagePath;
    QUuid m_uuid;
    QString m_name;
    TemplateIndices m_templateIndices;
    TemplateIds m_templateIds;
    Properties m_propertyValues;
};

template <> inline Archive::ArrayId getArrayIdForType<IoModule>()
{
    return 40;
}
