// Base of the view states of views that show several objects of one kind as tabs: the ids open
// as tabs, in tab order, and the current one (-1 for none). Stored in typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <vector>

class AbstractTabBarState : public Archive::ObjectBase
{
public:
    static constexpr std::uint32_t noTab = 0xFFFFFFFFu;

    const std::vector<std::uint32_t>& tabs() const { return m_tabs; }
    void setTabs(const std::vector<std::uint32_t>& tabs) { m_tabs = tabs; }
    std::uint32_t currentTab() const { return m_currentTab; }
    void setCurrentTab(std::uint32_t id) { m_currentTab = id; }

    // Inserts id before index; an index at or past the end appends.
    void insertTab(int index, std::uint32_t id);
    // Removes the first occurrence of id. When it was current, the tab now at its place becomes
    // current, or the new last tab when it was the last, or none when no tab is left.
    void removeTab(std::uint32_t id);

protected:
    // The tab-bar part of the stream: tabs as a vector of uint32, then the current tab.
    void streamInTabBar(InStream& in);
    void streamOutTabBar(OutStream& out) const;

private:
    std::vector<std::uint32_t> m_tabs;
    std::uint32_t m_currentTab = noTab;
};

template <> inline Archive::ArrayId getArrayIdForType<AbstractTabBarState>()
{
    return 35;
}
