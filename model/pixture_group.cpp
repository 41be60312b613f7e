#include "model/pixture_group.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    pixtureGroupRegistrar(PixtureGroup::staticTypeCode(),
                          &Archive::newInstance<PixtureGroup, Archive::ObjectBase>);

} // namespace

QString PixtureGroup::displayName() const
{
    if (!m_userId.name().isEmpty())
        return m_userId.name();
    return QCoreApplication::translate("PixtureGroup", "Group %1").arg(m_userId.number());
}

std::int64_t PixtureGroup::memberAt(int index) const
{
    if (index < 0 || std::size_t(index) >= m_members.size())
        return -1;
    return m_members[std::size_t(index)];
}

void PixtureGroup::setMembers(const bitvector& ids)
{
    m_members.clear();
    for (const std::size_t id : Zelkor::setBitIds(ids))
        m_members.push_back(std::uint32_t(id));
}

void PixtureGroup::insertMember(std::uint32_t member, int index)
{
    if (index < 0 || std::size_t(index) >= m_members.size())
        m_members.push_back(member);
    else
        m_members.insert(m_members.begin() + index, member);
}

void PixtureGroup::insertMembers(const Members& members, int index)
{
    const std::size_t at =
        index < 0 ? m_members.size() : std::min<std::size_t>(std::size_t(index), m_members.size());
    m_members.insert(m_members.begin() + std::ptrdiff_t(at), members.begin(), members.end());
}

int PixtureGroup::removeMember(std::uint32_t member)
{
    const int index = indexOf(member);
    if (index >= 0)
        m_members.erase(m_members.begin() + index);
    return index;
}

void PixtureGroup::removeMembers(const Members& members)
{
    const std::set<std::uint32_t> removed(members.begin(), members.end());
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                   [&removed](std::uint32_t m) { return removed.count(m) != 0; }),
                    m_members.end());
}

void PixtureGroup::removeMembers(const bitvector& ids)
{
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                   [&ids](std::uint32_t m) { return Zelkor::testBit(ids, m); }),
                    m_members.end());
}

void PixtureGroup::moveMember(int from, int to)
{
    const int count = memberCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    const auto first = m_members.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

int PixtureGroup::indexOf(std::uint32_t member) const
{
    const auto it = std::find(m_members.begin(), m_members.end(), member);
    return it == m_members.end() ? -1 : int(std::distance(m_members.begin(), it));
}

bool PixtureGroup::operator==(const PixtureGroup& other) const
{
    return m_userId == other.m_userId && m_groupFlag == other.m_groupFlag &&
           m_containerId == other.m_containerId && m_members == other.m_members;
}

void PixtureGroup::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint8>(m_groupFlag) << static_cast<quint32>(m_containerId);
    Archive::writeValue(out, m_members);
}

void PixtureGroup::streamIn(InStream& in)
{
    readVersionedUserId(in, 300, UserObjectId::NumberThenName, m_userId);
    m_groupFlag = 0;
    if (in.version >= 535) {
        quint8 flag = 0;
        in >> flag;
        m_groupFlag = flag;
    }
    quint32 container = 0;
    in >> container;
    Archive::StreamDetail::checkElement(in);
    m_containerId = container;
    Archive::readValue(in, m_members);
}

PixtureGroup* PixtureGroup::clone() const
{
    auto* copy = new PixtureGroup(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
