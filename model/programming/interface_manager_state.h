// The view state of the touch-interface manager: the open interface tabs, the outline of a new
// interface and per-interface page outlines. Fixed id 3 of typed array 35.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"

#include "scheduling/new_interface_data.h"
#include "scheduling/new_interface_page_data.h"

#include <cstdint>
#include <functional>
#include <map>

class InterfaceManagerState : public AbstractTabBarState
{
public:
    using PageDataMap = std::map<std::uint32_t, NewInterfacePageData>;
    // Whether the interface page with that id exists (as the calling thread sees it); when it
    // does, its first 32-bit value after its id list goes into value.
    using InterfacePageValue = std::function<bool(std::uint32_t pageId, std::uint32_t* value)>;

    static int staticTypeCode() { return 262; }
    static constexpr Archive::ObjectId singletonId = 3;

    NewInterfaceData& newInterfaceData() { return m_newInterfaceData; }
    const NewInterfaceData& newInterfaceData() const { return m_newInterfaceData; }
    // Copies data, then leaves one default page and an empty id set.
    void setNewInterfaceData(const NewInterfaceData& data);

    const PageDataMap& pageDataMap() const { return m_pageData; }
    // The stored outline, or one shared default outline when the interface has none.
    const NewInterfacePageData& pageData(std::uint32_t interfaceId) const;
    // Stores a copy; in mode 1 the page reference becomes the value of page pageId when that
    // page exists.
    void setPageData(std::uint32_t interfaceId, const NewInterfacePageData& data,
                     std::uint32_t pageId, const InterfacePageValue& pageValue = {});
    void erasePageData(std::uint32_t interfaceId);
    // Element references of kind 3 to objectId get id -1.
    void clearPageDataElement(std::uint32_t interfaceId, std::uint32_t objectId);
    // A page reference equal to objectId becomes -1.
    void clearPageDataReference(std::uint32_t interfaceId, std::uint32_t objectId);

    // Tab bar, the outline (from archive version 107; its pages are never stored), the page
    // outlines (from archive version 75). After a load the outline ends with one default page.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceManagerState* clone() const override;

private:
    NewInterfaceData m_newInterfaceData;
    PageDataMap m_pageData;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceManagerState>()
{
    return 35;
}
