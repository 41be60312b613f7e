// An IO module installed in the project: where its package came from and the package's
// identity. This holds what the project model and the usage tracker read; the IO-module runtime
// adds the package description, the configuration and the template maps. Kept in typed
// array 40.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <map>

class IoModule : public Archive::ObjectBase
{
public:
    using Properties = std::map<QString, QVariant>;

    static int staticTypeCode() { return 276; }

    const QString& packagePath() const { return m_packagePath; }
    void setPackagePath(const QString& path) { m_packagePath = path; }
    // The identity of the module package.
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    const Properties& propertyValues() const { return m_propertyValues; }
    QVariant propertyValue(const QString& name) const;
    void setPropertyValue(const QString& name, const QString& text);
    void setPropertyValues(const Properties& values);

    // Package path, UUID, name and the module property map.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoModule* clone() const override;

private:
    QString m_packagePath;
    QUuid m_uuid;
    QString m_name;
    Properties m_propertyValues;
};

template <> inline Archive::ArrayId getArrayIdForType<IoModule>()
{
    return 40;
}
