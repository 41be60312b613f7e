#include "model/interface/interface_skin.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/name_tables.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar interfaceSkinRegistrar(InterfaceSkin::staticTypeCode(),
                                                            &Archive::newInstance<InterfaceSkin>);

std::unique_ptr<SkinProperty> copiedSkinProperty(const SkinProperty& source)
{
    std::unique_ptr<SkinProperty> copy = SkinProperty::create(source.valueType());
    copy->copyFrom(source);
    return copy;
}

} // namespace

InterfaceSkin::InterfaceSkin(const QString& name, std::int32_t itemType)
    : m_name(name), m_itemType(itemType)
{
}

InterfaceSkin::InterfaceSkin(const InterfaceSkin& other)
    : m_name(other.m_name), m_itemType(other.m_itemType), m_transition(other.m_transition)
{
    // The source is in key order: each copy goes at the end without comparing keys.
    for (const auto& entry : other.m_properties)
        m_properties.emplace_hint(m_properties.end(), entry.first,
                                  copiedSkinProperty(*entry.second));
}

InterfaceSkin& InterfaceSkin::operator=(const InterfaceSkin& other)
{
    if (this != &other)
        *this = InterfaceSkin(other);
    return *this;
}

InterfaceSkin::~InterfaceSkin() = default;

void InterfaceSkin::setName(const QString& name)
{
    m_name = Archive::singleLine(name);
}

const SkinProperty* InterfaceSkin::property(const QString& key) const
{
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : found->second.get();
}

SkinProperty* InterfaceSkin::setProperty(std::unique_ptr<SkinProperty> property)
{
    if (!property)
        return nullptr;
    const auto found = m_properties.find(property->key());
    if (found == m_properties.end()) {
        SkinProperty* held = property.get();
        m_properties.emplace(held->key(), std::move(property));
        return held;
    }
    SkinProperty* held = found->second.get();
    if (held->label() != property->label() || held->valueType() != property->valueType())
        return nullptr;
    held->setValue(property->value());
    return held;
}

void InterfaceSkin::setValue(const QString& key, const QVariant& value)
{
    const auto found = m_properties.find(key);
    if (found != m_properties.end())
        found->second->setValue(value);
}

QVariant InterfaceSkin::value(const QString& key) const
{
    const SkinProperty* held = property(key);
    return held ? held->value() : QVariant();
}

int InterfaceSkin::valueTypeOf(const QString& key) const
{
    const SkinProperty* held = property(key);
    return held ? held->valueType() : 0;
}

bool InterfaceSkin::operator==(const InterfaceSkin& other) const
{
    if (m_name != other.m_name || m_itemType != other.m_itemType ||
        m_transition != other.m_transition || m_properties.size() != other.m_properties.size())
        return false;
    auto theirs = other.m_properties.begin();
    for (const auto& mine : m_properties) {
        const SkinProperty& a = *mine.second;
        const SkinProperty& b = *theirs->second;
        if (mine.first != theirs->first || a.typeCode() != b.typeCode() || a.key() != b.key() ||
            a.label() != b.label() || a.value() != b.value())
            return false;
        ++theirs;
    }
    return true;
}

void InterfaceSkin::write(OutStream& out) const
{
    out << m_name << quint32(m_itemType) << quint32(m_properties.size());
    for (const auto& entry : m_properties) {
        out << quint32(entry.second->valueType());
        out.writeOpeningTag(SkinProperty::staticTypeCode(), true);
        entry.second->streamOut(out);
        out.writeClosingTag(SkinProperty::staticTypeCode());
    }
    Archive::writeValue(out, m_transition);
}

void InterfaceSkin::read(InStream& in)
{
    QString name;
    quint32 itemType = 0;
    in >> name >> itemType;
    Archive::StreamDetail::checkElement(in);
    m_name = name;
    m_itemType = std::int32_t(itemType);
    m_properties.clear();
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        const quint32 valueType = Archive::StreamDetail::readCount(in);
        std::unique_ptr<SkinProperty> property = SkinProperty::create(int(valueType));
        // The stored form has no lengths: nothing after an unknown value type can be read.
        if (!property)
            throw std::runtime_error("Error reading from file");
        in.readOpeningTag(SkinProperty::staticTypeCode());
        property->streamIn(in);
        in.readClosingTag(SkinProperty::staticTypeCode());
        const QString key = property->key();
        m_properties[key] = std::move(property);
    }
    Archive::readValue(in, m_transition);
}
