#include "model/object_folder.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    objectFolderRegistrar(ObjectFolder::staticTypeCode(),
                          &Archive::newInstance<ObjectFolder, Archive::ObjectBase>);

template <class T> std::int32_t folderPositionOf(const std::vector<T>& values, const T& value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<std::int32_t>(found - values.begin());
}

template <class T>
std::int32_t folderInsertOnce(std::vector<T>& values, const T& value, std::uint32_t index)
{
    const std::int32_t existing = folderPositionOf(values, value);
    if (existing >= 0)
        return existing;
    const std::size_t position = std::min<std::size_t>(index, values.size());
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(position), value);
    return static_cast<std::int32_t>(position);
}

template <class T> std::int32_t folderRemoveOnce(std::vector<T>& values, const T& value)
{
    const std::int32_t position = folderPositionOf(values, value);
    if (position >= 0)
        values.erase(values.begin() + position);
    return position;
}

} // namespace

void ObjectFolder::setName(const QString& name)
{
    m_name = name;
    m_name.replace(QChar(0x0A), QChar(0x20));
}

std::int32_t ObjectFolder::insertItem(const Archive::ObjectTag& tag, std::uint32_t index)
{
    return folderInsertOnce(m_items, tag, index);
}

std::int32_t ObjectFolder::removeItem(const Archive::ObjectTag& tag)
{
    return folderRemoveOnce(m_items, tag);
}

std::int32_t ObjectFolder::indexOfItem(const Archive::ObjectTag& tag) const
{
    return folderPositionOf(m_items, tag);
}

std::int32_t ObjectFolder::insertChild(std::uint32_t folderId, std::uint32_t index)
{
    return folderInsertOnce(m_childIds, folderId, index);
}

std::int32_t ObjectFolder::removeChild(std::uint32_t folderId)
{
    return folderRemoveOnce(m_childIds, folderId);
}

std::int32_t ObjectFolder::indexOfChild(std::uint32_t folderId) const
{
    return folderPositionOf(m_childIds, folderId);
}

bool ObjectFolder::isAncestor(std::uint32_t arrayId, std::uint32_t ancestorId,
                              std::uint32_t folderId)
{
    // Stored folder chains can be broken or cyclic: the walk ends at a missing folder and
    // never passes a folder twice.
    std::set<std::uint32_t> passed{folderId};
    Archive::ConstObjectPtr<ObjectFolder> folder(Archive::findObject(arrayId, folderId));
    while (folder) {
        const std::uint32_t parent = folder->parentId();
        if (parent == Archive::INVALID_OBJECT)
            return false;
        if (parent == ancestorId)
            return true;
        if (!passed.insert(parent).second)
            return false;
        folder = Archive::ConstObjectPtr<ObjectFolder>(Archive::findObject(arrayId, parent));
    }
    return false;
}

void ObjectFolder::streamIn(InStream& in)
{
    QString name;
    std::vector<Archive::ObjectTag> items;
    quint32 parent = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> children;
    in >> name;
    Archive::StreamDetail::checkElement(in);
    Archive::StreamDetail::readSequence<Archive::ObjectTag>(in, Archive::Codes::QtList, items);
    in >> parent;
    Archive::StreamDetail::checkElement(in);
    Archive::StreamDetail::readSequence<std::uint32_t>(in, Archive::Codes::QtList, children);
    m_name = name;
    m_items = std::move(items);
    m_parentId = parent;
    m_childIds = std::move(children);
}

void ObjectFolder::streamOut(OutStream& out) const
{
    out << m_name;
    Archive::StreamDetail::writeSequence(out, Archive::Codes::QtList, m_items);
    out << static_cast<quint32>(m_parentId);
    Archive::StreamDetail::writeSequence(out, Archive::Codes::QtList, m_childIds);
}

ObjectFolder* ObjectFolder::clone() const
{
    auto* copy = new ObjectFolder(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
