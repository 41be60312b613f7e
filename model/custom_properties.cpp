#include "model/custom_properties.h"

#include "archive/archive_exception.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <stdexcept>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    customPropertiesRegistrar(CustomProperties::staticTypeCode(),
                              &Archive::newInstance<CustomProperties, Archive::ObjectBase>);

[[noreturn]] void throwCustomPropertiesReadError()
{
    throw std::runtime_error("Error reading from file");
}

} // namespace

const CustomProperties::Values* CustomProperties::findValues(std::uint32_t kind,
                                                             const QString& name) const
{
    const auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end())
        return nullptr;
    const auto propertyIt = kindIt->second.find(name);
    return propertyIt == kindIt->second.end() ? nullptr : &propertyIt->second;
}

CustomProperties::Values* CustomProperties::findValues(std::uint32_t kind, const QString& name)
{
    return const_cast<Values*>(std::as_const(*this).findValues(kind, name));
}

QStringList CustomProperties::propertyNames(std::uint32_t kind) const
{
    QStringList names;
    const auto it = m_properties.find(kind);
    if (it != m_properties.end())
        for (const auto& entry : it->second)
            names.append(entry.first);
    return names;
}

int CustomProperties::propertyCount(std::uint32_t kind) const
{
    const auto it = m_properties.find(kind);
    return it == m_properties.end() ? 0 : int(it->second.size());
}

bool CustomProperties::addProperty(std::uint32_t kind, const QString& name)
{
    auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end()) {
        if (m_properties.size() >= maxKinds)
            return false;
        kindIt = m_properties.emplace(kind, KindProperties()).first;
    }
    KindProperties& kindProperties = kindIt->second;
    if (kindProperties.count(name) != 0 || kindProperties.size() >= maxPropertiesPerKind)
        return false;
    kindProperties.emplace(name, Values());
    return true;
}

void CustomProperties::removeProperty(std::uint32_t kind, const QString& name)
{
    const auto it = m_properties.find(kind);
    if (it != m_properties.end())
        it->second.erase(name);
}

void CustomProperties::renameProperty(std::uint32_t kind, const QString& oldName,
                                      const QString& newName)
{
    if (oldName == newName)
        return;
    const auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end())
        return;
    const auto oldIt = kindIt->second.find(oldName);
    if (oldIt == kindIt->second.end())
        return;
    Values values = std::move(oldIt->second);
    kindIt->second.erase(oldIt);
    kindIt->second[newName] = std::move(values);
}

QString CustomProperties::value(std::uint32_t kind, std::uint32_t objectId,
                                const QString& name) const
{
    const Values* values = findValues(kind, name);
    if (!values)
        return QString();
    const auto it = values->find(objectId);
    return it == values->end() ? QString() : it->second;
}

QString CustomProperties::commonValue(std::uint32_t kind, const QString& name,
                                      const bitvector& ids) const
{
    const Values* values = findValues(kind, name);
    if (!values)
        return QString();
    bool first = true;
    QString common;
    for (const std::size_t id : Zelkor::setBitIds(ids)) {
        const auto it = values->find(std::uint32_t(id));
        const QString current = it == values->end() ? QString() : it->second;
        if (first) {
            common = current;
            first = false;
        } else if (current != common) {
            return QString();
        }
    }
    return common;
}

bool CustomProperties::setValue(std::uint32_t kind, std::uint32_t objectId, const QString& name,
                                const QString& value)
{
    Values* values = findValues(kind, name);
    if (!values)
        return false;
    if (value.isEmpty()) {
        values->erase(objectId);
        return true;
    }
    const auto it = values->find(objectId);
    if (it != values->end()) {
        it->second = value;
        return true;
    }
    if (values->size() >= maxValuesPerProperty)
        return false;
    values->emplace(objectId, value);
    return true;
}

bool CustomProperties::setValues(std::uint32_t kind, const QString& name, const bitvector& ids,
                                 const QString& value)
{
    Values* values = findValues(kind, name);
    if (!values)
        return false;
    if (!value.isEmpty()) {
        std::size_t added = 0;
        for (const std::size_t id : Zelkor::setBitIds(ids))
            if (values->count(std::uint32_t(id)) == 0)
                ++added;
        if (values->size() + added > maxValuesPerProperty)
            return false;
    }
    for (const std::size_t id : Zelkor::setBitIds(ids))
        setValue(kind, std::uint32_t(id), name, value);
    return true;
}

CustomProperties::NamedValues CustomProperties::valuesOf(std::uint32_t kind,
                                                         std::uint32_t objectId) const
{
    NamedValues result;
    const auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end())
        return result;
    for (const auto& [name, values] : kindIt->second) {
        const auto it = values.find(objectId);
        if (it != values.end())
            result.emplace(name, it->second);
    }
    return result;
}

CustomProperties::NamedValues CustomProperties::takeValuesOf(std::uint32_t kind,
                                                             std::uint32_t objectId)
{
    NamedValues result = valuesOf(kind, objectId);
    const auto kindIt = m_properties.find(kind);
    if (kindIt != m_properties.end())
        for (auto& entry : kindIt->second)
            entry.second.erase(objectId);
    return result;
}

bool CustomProperties::restoreValues(std::uint32_t kind, std::uint32_t objectId,
                                     const NamedValues& values)
{
    const auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end())
        return true;
    KindProperties& kindProperties = kindIt->second;
    std::size_t newProperties = 0;
    for (const auto& [name, text] : values) {
        if (text.isEmpty())
            continue;
        const auto it = kindProperties.find(name);
        if (it == kindProperties.end())
            ++newProperties;
        else if (it->second.count(objectId) == 0 && it->second.size() >= maxValuesPerProperty)
            return false;
    }
    if (kindProperties.size() + newProperties > maxPropertiesPerKind)
        return false;
    for (const auto& [name, text] : values)
        if (!text.isEmpty())
            kindProperties[name].emplace(objectId, text);
    return true;
}

bool CustomProperties::copyValues(std::uint32_t kind, std::uint32_t fromId, std::uint32_t toId)
{
    const auto kindIt = m_properties.find(kind);
    if (kindIt == m_properties.end())
        return true;
    for (const auto& entry : kindIt->second) {
        const Values& values = entry.second;
        if (values.count(fromId) != 0 && values.count(toId) == 0 &&
            values.size() >= maxValuesPerProperty)
            return false;
    }
    for (auto& entry : kindIt->second) {
        Values& values = entry.second;
        const auto from = values.find(fromId);
        if (from != values.end())
            values.emplace(toId, from->second);
    }
    return true;
}

void CustomProperties::streamOut(OutStream& out) const
{
    if (m_properties.size() > maxKinds)
        throw Archive::archive_exception(Archive::ErrorCode::FileSaveError, id, 0);
    out << static_cast<quint8>(m_properties.size());
    for (const auto& [kind, kindProperties] : m_properties) {
        if (kindProperties.size() > maxPropertiesPerKind)
            throw Archive::archive_exception(Archive::ErrorCode::FileSaveError, id, 0);
        out << static_cast<quint32>(kind) << static_cast<quint8>(kindProperties.size());
        for (const auto& [name, values] : kindProperties) {
            if (values.size() > maxValuesPerProperty)
                throw Archive::archive_exception(Archive::ErrorCode::FileSaveError, id, 0);
            out << name << static_cast<quint16>(values.size());
            for (const auto& [objectId, text] : values)
                out << static_cast<quint32>(objectId) << text;
        }
    }
}

void CustomProperties::streamIn(InStream& in)
{
    Properties properties;
    quint8 kindCount = 0;
    in >> kindCount;
    Archive::StreamDetail::checkElement(in);
    for (quint8 k = 0; k < kindCount; ++k) {
        quint32 kind = 0;
        quint8 propertyCount = 0;
        in >> kind >> propertyCount;
        Archive::StreamDetail::checkElement(in);
        KindProperties& kindProperties = properties[kind];
        for (quint8 p = 0; p < propertyCount; ++p) {
            QString name;
            quint16 valueCount = 0;
            in >> name;
            if (in.version > 22) {
                in >> valueCount;
            } else {
                quint8 shortCount = 0;
                in >> shortCount;
                valueCount = shortCount;
            }
            Archive::StreamDetail::checkElement(in);
            Values& values = kindProperties[name];
            for (quint16 v = 0; v < valueCount; ++v) {
                quint32 objectId = 0;
                QString text;
                in >> objectId >> text;
                Archive::StreamDetail::checkElement(in);
                values[objectId] = text;
            }
            if (values.size() > maxValuesPerProperty)
                throwCustomPropertiesReadError();
        }
        if (kindProperties.size() > maxPropertiesPerKind)
            throwCustomPropertiesReadError();
    }
    if (properties.size() > maxKinds)
        throwCustomPropertiesReadError();
    m_properties = std::move(properties);
}

CustomProperties* CustomProperties::clone() const
{
    auto* copy = new CustomProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
