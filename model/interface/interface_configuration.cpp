#include "model/interface/interface_configuration.h"

#include "model/interface/interface_button.h"
#include "model/interface/interface_control.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_theme.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar interfaceConfigurationRegistrar(
    InterfaceConfiguration::staticTypeCode(),
    &Archive::newInstance<InterfaceConfiguration, Archive::ObjectBase>);

constexpr quint16 lastConfigurationVersionWithOldEntries = 23;
constexpr quint16 firstConfigurationVersionWithFlag = 30;

// Numbers configurations for rendering; main thread only.
std::int32_t nextConfigurationRevision = 0;

std::int32_t takeConfigurationRevision()
{
    return nextConfigurationRevision++;
}

} // namespace

InterfaceConfiguration::InterfaceConfiguration() : m_revision(takeConfigurationRevision()) {}

int InterfaceConfiguration::insertPage(std::int32_t pageId, int index)
{
    if (index < 0 || std::size_t(index) >= m_pageIds.size()) {
        m_pageIds.push_back(pageId);
        return int(m_pageIds.size()) - 1;
    }
    m_pageIds.insert(m_pageIds.begin() + index, pageId);
    return index;
}

int InterfaceConfiguration::removePage(std::int32_t pageId)
{
    const int index = indexOfPage(pageId);
    if (index >= 0)
        m_pageIds.erase(m_pageIds.begin() + index);
    return index;
}

std::int32_t InterfaceConfiguration::pageAt(unsigned index) const
{
    return index < m_pageIds.size() ? m_pageIds[index] : -1;
}

int InterfaceConfiguration::indexOfPage(std::int32_t pageId) const
{
    const auto found = std::find(m_pageIds.begin(), m_pageIds.end(), pageId);
    return found == m_pageIds.end() ? -1 : int(std::distance(m_pageIds.begin(), found));
}

void InterfaceConfiguration::swapPages(unsigned i, unsigned j)
{
    if (i < m_pageIds.size() && j < m_pageIds.size())
        std::swap(m_pageIds[i], m_pageIds[j]);
}

std::int32_t InterfaceConfiguration::touchRevision()
{
    m_revision = takeConfigurationRevision();
    return m_revision;
}

InterfaceConfiguration::SkinsByItemType InterfaceConfiguration::collectSkins() const
{
    SkinsByItemType skins;
    const auto theme = Archive::ConstObjectPtr<InterfaceTheme>::find(m_themeId);
    if (!theme)
        return skins;
    std::set<std::uint32_t> seen;
    for (const std::int32_t pageId : m_pageIds) {
        const auto page = Archive::ConstObjectPtr<InterfacePage>::find(std::uint32_t(pageId));
        if (!page)
            continue;
        for (const std::uint32_t controlId : page->controlIds()) {
            if (!seen.insert(controlId).second)
                continue;
            const auto control = Archive::ConstObjectPtr<InterfaceControl>::find(controlId);
            if (!control || control->skinName().isEmpty())
                continue;
            const int itemType = control->itemType();
            if (const InterfaceSkin* skin = theme->skin(itemType, control->skinName()))
                skins.emplace(itemType, *skin);
        }
    }
    return skins;
}

InterfaceConfiguration::ReferencedIds InterfaceConfiguration::collectReferencedIds(int dbId) const
{
    ReferencedIds ids;
    const auto addId = [&](std::size_t set, std::uint32_t id) {
        if (id != Archive::INVALID_OBJECT)
            ids[set].insert(std::int32_t(id));
    };
    for (const std::int32_t pageId : m_pageIds) {
        const auto page = Archive::ConstObjectPtr<InterfacePage>::find(std::uint32_t(pageId), dbId);
        if (!page)
            continue;
        addId(0, page->secondReferenceId());
        addId(1, page->firstReferenceId());
        for (const std::uint32_t controlId : page->controlIds()) {
            if (const auto button = Archive::ConstObjectPtr<InterfaceButton>::find(controlId, dbId))
                addId(2, button->referencedObjectId());
        }
    }
    return ids;
}

void InterfaceConfiguration::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitConfiguration(*this);
}

void InterfaceConfiguration::streamIn(InStream& in)
{
    InterfaceConfigurationHeader header;
    Archive::readValue(in, header);
    quint32 number = 0, theme = 0;
    in >> number >> theme;
    Archive::StreamDetail::checkElement(in);
    PageIds pages;
    Archive::readValue(in, pages);
    PageSwitcherIds switchers;
    Archive::readValue(in, switchers);
    quint32 home = 0;
    in >> home;
    Archive::StreamDetail::checkElement(in);
    if (in.version <= lastConfigurationVersionWithOldEntries) {
        quint16 count = 0;
        in >> count;
        for (quint16 i = 0; i < count; ++i) {
            quint8 first = 0, last = 0;
            quint32 middle = 0;
            in >> first >> middle >> last;
            Archive::StreamDetail::checkElement(in);
        }
    }
    QString text;
    quint8 storedByte = 0;
    qint32 storedInt = 0;
    bool flag = false;
    in >> text >> storedByte >> storedInt;
    if (in.version >= firstConfigurationVersionWithFlag)
        in >> flag;
    Archive::StreamDetail::checkElement(in);
    m_header = header;
    m_number = number;
    m_themeId = theme;
    m_pageIds = std::move(pages);
    m_pageSwitcherIds = std::move(switchers);
    m_homePageId = home;
    m_storedText = text;
    m_storedByte = storedByte;
    m_storedInt = storedInt;
    m_storedFlag = flag;
}

void InterfaceConfiguration::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_header);
    out << static_cast<quint32>(m_number) << static_cast<quint32>(m_themeId);
    Archive::writeValue(out, m_pageIds);
    Archive::writeValue(out, m_pageSwitcherIds);
    out << static_cast<quint32>(m_homePageId) << m_storedText << static_cast<quint8>(m_storedByte)
        << static_cast<qint32>(m_storedInt) << m_storedFlag;
}

InterfaceConfiguration* InterfaceConfiguration::clone() const
{
    auto* copy = new InterfaceConfiguration(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
