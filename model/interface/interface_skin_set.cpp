#include "model/interface/interface_skin_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceSkinSetRegistrar(InterfaceSkinSet::staticTypeCode(),
                              &Archive::newInstance<InterfaceSkinSet>);

} // namespace

InterfaceSkinSet::InterfaceSkinSet(const InterfaceSkinSet& other) : m_itemType(other.m_itemType)
{
    for (const auto& entry : other.m_skins)
        m_skins.emplace(entry.first, std::make_unique<InterfaceSkin>(*entry.second));
}

InterfaceSkinSet& InterfaceSkinSet::operator=(const InterfaceSkinSet& other)
{
    if (this != &other)
        *this = InterfaceSkinSet(other);
    return *this;
}

InterfaceSkinSet::~InterfaceSkinSet() = default;

InterfaceSkin* InterfaceSkinSet::skin(const QString& name, bool create)
{
    const auto found = m_skins.find(name);
    if (found != m_skins.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto made = std::make_unique<InterfaceSkin>(name, m_itemType);
    InterfaceSkin* held = made.get();
    m_skins.emplace(name, std::move(made));
    return held;
}

const InterfaceSkin* InterfaceSkinSet::skin(const QString& name) const
{
    const auto found = m_skins.find(name);
    return found == m_skins.end() ? nullptr : found->second.get();
}

void InterfaceSkinSet::addSkin(std::unique_ptr<InterfaceSkin> skin)
{
    if (!skin)
        return;
    const QString name = skin->name();
    m_skins[name] = std::move(skin);
}

void InterfaceSkinSet::renameSkin(const QString& oldName, const QString& newName)
{
    auto found = m_skins.find(oldName);
    if (found == m_skins.end())
        return;
    std::unique_ptr<InterfaceSkin> skin = std::move(found->second);
    m_skins.erase(found);
    skin->setName(newName);
    m_skins[newName] = std::move(skin);
}

bool InterfaceSkinSet::operator==(const InterfaceSkinSet& other) const
{
    if (m_itemType != other.m_itemType || m_skins.size() != other.m_skins.size())
        return false;
    auto theirs = other.m_skins.begin();
    for (const auto& mine : m_skins) {
        if (mine.first != theirs->first || *mine.second != *theirs->second)
            return false;
        ++theirs;
    }
    return true;
}

void InterfaceSkinSet::write(OutStream& out) const
{
    out << quint32(m_itemType) << quint32(m_skins.size());
    for (const auto& entry : m_skins)
        Archive::writeValue(out, *entry.second);
}

void InterfaceSkinSet::read(InStream& in)
{
    quint32 itemType = 0;
    in >> itemType;
    Archive::StreamDetail::checkElement(in);
    m_itemType = std::int32_t(itemType);
    m_skins.clear();
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        auto skin = std::make_unique<InterfaceSkin>();
        Archive::readValue(in, *skin);
        Archive::StreamDetail::checkElement(in);
        addSkin(std::move(skin));
    }
}
