#include "model/programming/abstract_tab_bar_state.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

void AbstractTabBarState::insertTab(int index, std::uint32_t id)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_tabs.size())
        m_tabs.push_back(id);
    else
        m_tabs.insert(m_tabs.begin() + index, id);
}

void AbstractTabBarState::removeTab(std::uint32_t id)
{
    const auto found = std::find(m_tabs.begin(), m_tabs.end(), id);
    if (found == m_tabs.end())
        return;
    const auto position = static_cast<std::size_t>(found - m_tabs.begin());
    m_tabs.erase(found);
    if (m_currentTab != id)
        return;
    if (m_tabs.empty())
        m_currentTab = noTab;
    else if (position < m_tabs.size())
        m_currentTab = m_tabs[position];
    else
        m_currentTab = m_tabs.back();
}

void AbstractTabBarState::streamInTabBar(InStream& in)
{
    Archive::readValue(in, m_tabs);
    quint32 current = 0;
    in >> current;
    in.throwIfFailed();
    m_currentTab = current;
}

void AbstractTabBarState::streamOutTabBar(OutStream& out) const
{
    Archive::writeValue(out, m_tabs);
    out << quint32(m_currentTab);
}
