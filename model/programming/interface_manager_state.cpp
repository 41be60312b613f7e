#include "model/programming/interface_manager_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar interfaceManagerStateRegistrar(
    InterfaceManagerState::staticTypeCode(),
    &Archive::newInstance<InterfaceManagerState, Archive::ObjectBase>);

constexpr quint16 firstVersionWithPageData = 75;
constexpr quint16 firstVersionWithNewInterfaceData = 107;
constexpr quint16 lastVersionWithoutStoredPages = 349;

const NewInterfacePageData& defaultPageData()
{
    static const NewInterfacePageData data;
    return data;
}

} // namespace

void InterfaceManagerState::setNewInterfaceData(const NewInterfaceData& data)
{
    m_newInterfaceData = data;
    m_newInterfaceData.pages.assign(1, NewInterfacePageData());
    m_newInterfaceData.ids.clear();
}

const NewInterfacePageData& InterfaceManagerState::pageData(std::uint32_t interfaceId) const
{
    const auto found = m_pageData.find(interfaceId);
    return found == m_pageData.end() ? defaultPageData() : found->second;
}

void InterfaceManagerState::setPageData(std::uint32_t interfaceId, const NewInterfacePageData& data,
                                        std::uint32_t pageId, const InterfacePageValue& pageValue)
{
    auto& stored = m_pageData[interfaceId];
    stored = data;
    std::uint32_t value = 0;
    if (stored.mode == 1 && pageValue && pageValue(pageId, &value))
        stored.pageSwitcher = value;
}

void InterfaceManagerState::erasePageData(std::uint32_t interfaceId)
{
    m_pageData.erase(interfaceId);
}

void InterfaceManagerState::clearPageDataElement(std::uint32_t interfaceId, std::uint32_t objectId)
{
    const auto found = m_pageData.find(interfaceId);
    if (found != m_pageData.end())
        found->second.forgetPage(objectId);
}

void InterfaceManagerState::clearPageDataReference(std::uint32_t interfaceId,
                                                   std::uint32_t objectId)
{
    const auto found = m_pageData.find(interfaceId);
    if (found != m_pageData.end())
        found->second.forgetPageSwitcher(objectId);
}

void InterfaceManagerState::streamIn(InStream& in)
{
    streamInTabBar(in);
    if (in.version >= firstVersionWithNewInterfaceData) {
        Archive::readValue(in, m_newInterfaceData);
        if (in.version <= lastVersionWithoutStoredPages)
            m_newInterfaceData.pages.clear();
        m_newInterfaceData.pages.emplace_back();
    }
    if (in.version >= firstVersionWithPageData)
        Archive::readValue(in, m_pageData);
    else
        m_pageData.clear();
}

void InterfaceManagerState::streamOut(OutStream& out) const
{
    streamOutTabBar(out);
    NewInterfaceData stored = m_newInterfaceData;
    stored.pages.clear();
    Archive::writeValue(out, stored);
    Archive::writeValue(out, m_pageData);
}

InterfaceManagerState* InterfaceManagerState::clone() const
{
    auto* copy = new InterfaceManagerState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
