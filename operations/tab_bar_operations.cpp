#include "operations/tab_bar_operations.h"

#include "model/programming/abstract_tab_bar_state.h"

#include "archive/object_access.h"

#include <algorithm>

namespace PendaxOperations {

namespace {

Archive::ObjectPtr<AbstractTabBarState> editTabBarState(std::uint32_t stateId)
{
    return Archive::editObject<AbstractTabBarState>(stateId);
}

} // namespace

void openTab(std::uint32_t stateId, std::uint32_t objectId)
{
    const Archive::ObjectPtr<AbstractTabBarState> state = editTabBarState(stateId);
    if (!state)
        return;
    state->insertTab(-1, objectId);
    state->setCurrentTab(objectId);
}

void closeTab(std::uint32_t stateId, std::uint32_t objectId, std::int32_t& index)
{
    index = -1;
    // The state as this transaction sees it: when several tabs close in one edit, each index
    // must be the position the tab has after the earlier closes, or their reverse re-opening
    // would put the tabs back in another order.
    const Archive::ConstObjectPtr<AbstractTabBarState> current =
        Archive::findCurrentObject<AbstractTabBarState>(stateId);
    if (!current)
        return;
    const std::vector<std::uint32_t>& tabs = current->tabs();
    const auto found = std::find(tabs.begin(), tabs.end(), objectId);
    if (found == tabs.end())
        return;
    index = std::int32_t(found - tabs.begin());
    const Archive::ObjectPtr<AbstractTabBarState> state = editTabBarState(stateId);
    if (state)
        state->removeTab(objectId);
}

void reopenTab(std::uint32_t stateId, std::uint32_t objectId, std::int32_t index)
{
    if (index == -1)
        return;
    const Archive::ObjectPtr<AbstractTabBarState> state = editTabBarState(stateId);
    if (!state)
        return;
    state->insertTab(index, objectId);
    state->setCurrentTab(objectId);
}

} // namespace PendaxOperations
