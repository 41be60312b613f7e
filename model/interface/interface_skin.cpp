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

const InterfaceSkin::Properties noSkinProperties;

} // namespace

// The properties of one or more skins that are copies of each other. Copying the storage (when a
// sharing skin is about to change) makes each property anew, so every copy has flag 1.
class InterfaceSkin::SharedProperties : public QSharedData
{
public:
    SharedProperties() = default;
    SharedProperties(const SharedProperties& other) : QSharedData(other)
    {
        // The source is in key order: each copy goes at the end without comparing keys.
        for (const auto& entry : other.properties)
            properties.emplace_hint(properties.end(), entry.first,
                                    copiedSkinProperty(*entry.second));
    }
    SharedProperties& operator=(const SharedProperties&) = delete;

    Properties properties;
    // False once a property of another flag was filed: such storage is never shared, since a
    // copy must show flag 1.
    bool plainFlags = true;
};

InterfaceSkin::InterfaceSkin() = default;

InterfaceSkin::InterfaceSkin(const QString& name, std::int32_t itemType)
    : m_name(name), m_itemType(itemType)
{
}

InterfaceSkin::InterfaceSkin(const InterfaceSkin& other)
    : m_name(other.m_name), m_itemType(other.m_itemType), m_shared(other.m_shared),
      m_transition(other.m_transition)
{
    // Read through constData(): the pointer's non-const conversions copy shared storage.
    const SharedProperties* shared = m_shared.constData();
    if (shared && !shared->plainFlags)
        m_shared.detach();
}

InterfaceSkin& InterfaceSkin::operator=(const InterfaceSkin& other)
{
    if (this != &other)
        *this = InterfaceSkin(other);
    return *this;
}

InterfaceSkin::InterfaceSkin(InterfaceSkin&& other) noexcept = default;
InterfaceSkin& InterfaceSkin::operator=(InterfaceSkin&& other) noexcept = default;
InterfaceSkin::~InterfaceSkin() = default;

const InterfaceSkin::Properties& InterfaceSkin::properties() const
{
    const SharedProperties* shared = m_shared.constData();
    return shared ? shared->properties : noSkinProperties;
}

InterfaceSkin::Properties& InterfaceSkin::ownProperties()
{
    if (!m_shared.constData())
        m_shared = new SharedProperties;
    return m_shared->properties; // detaches when shared
}

void InterfaceSkin::setName(const QString& name)
{
    m_name = Archive::singleLine(name);
}

const SkinProperty* InterfaceSkin::property(const QString& key) const
{
    const Properties& held = properties();
    const auto found = held.find(key);
    return found == held.end() ? nullptr : found->second.get();
}

const SkinProperty* InterfaceSkin::setProperty(std::unique_ptr<SkinProperty> property)
{
    if (!property)
        return nullptr;
    const SkinProperty* present = this->property(property->key());
    if (present &&
        (present->label() != property->label() || present->valueType() != property->valueType()))
        return nullptr;
    Properties& own = ownProperties();
    if (!present) {
        if (property->flag() != 1)
            m_shared->plainFlags = false;
        const SkinProperty* held = property.get();
        own.emplace(held->key(), std::move(property));
        return held;
    }
    // The skin owns its properties; only the storage handed out is read only.
    auto* held = const_cast<SkinProperty*>(own.find(property->key())->second.get());
    held->setValue(property->value());
    return held;
}

void InterfaceSkin::removeProperty(const QString& key)
{
    if (hasProperty(key))
        ownProperties().erase(key);
}

void InterfaceSkin::setValue(const QString& key, const QVariant& value)
{
    if (!hasProperty(key))
        return;
    auto* held = const_cast<SkinProperty*>(ownProperties().find(key)->second.get());
    held->setValue(value);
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
    const Properties& ours = properties();
    const Properties& others = other.properties();
    if (m_name != other.m_name || m_itemType != other.m_itemType ||
        m_transition != other.m_transition || ours.size() != others.size())
        return false;
    if (&ours == &others)
        return true;
    auto theirs = others.begin();
    for (const auto& mine : ours) {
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
    const Properties& held = properties();
    out << m_name << quint32(m_itemType) << quint32(held.size());
    for (const auto& entry : held) {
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
    // Fresh storage: a copy sharing the old properties keeps them.
    m_shared = new SharedProperties;
    Properties& own = ownProperties();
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
        own[key] = std::move(property);
    }
    Archive::readValue(in, m_transition);
}
