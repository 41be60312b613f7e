// A touch-screen interface built from pages of controls: its screen description and font
// slots, number, theme, pages in order, page switchers, home page and a few stored settings.
// Kept in typed array 22.
#pragma once

#include "model/interface/interface_configuration_header.h"
#include "model/interface/interface_skin.h"
#include "model/interface/renderable_interface_object.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class InterfaceConfiguration : public Archive::ObjectBase, public RenderableInterfaceObject
{
public:
    using PageIds = std::vector<std::int32_t>;
    using PageSwitcherIds = std::set<std::int32_t>;
    using SkinsByItemType = std::multimap<int, InterfaceSkin>;
    // Second references of the pages, first references of the pages, objects the buttons
    // refer to.
    using ReferencedIds = std::array<std::set<std::int32_t>, 3>;

    static int staticTypeCode() { return 136; }

    // Takes the next render revision.
    InterfaceConfiguration();

    const InterfaceConfigurationHeader& header() const { return m_header; }
    const QString& name() const { return m_header.name(); }
    void setName(const QString& name) { m_header.setName(name); }
    void setOrientation(std::int32_t orientation) { m_header.setOrientation(orientation); }
    void setScreenSize(std::uint16_t a, std::uint16_t b) { m_header.setScreenSize(a, b); }
    // The object assigned to a font slot (0 to 3; slot 0 the main font), -1 for none.
    std::uint32_t getSlotObject(int slot) const { return m_header.slotObject(slot); }
    // -1 removes the assignment; another id is taken only by a slot without one.
    void setSlotObject(int slot, std::uint32_t objectId) { m_header.setSlotObject(slot, objectId); }

    std::uint32_t number() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    std::uint32_t themeId() const { return m_themeId; }
    void setThemeId(std::uint32_t themeId) { m_themeId = themeId; }

    const PageIds& pageIds() const { return m_pageIds; }
    // Inserts before index; -1 or an index at or past the end appends. Answers the position.
    int insertPage(std::int32_t pageId, int index);
    // The former position of the first occurrence, -1 when absent.
    int removePage(std::int32_t pageId);
    // -1 for an index not below the count.
    std::int32_t pageAt(unsigned index) const;
    int indexOfPage(std::int32_t pageId) const;
    // Both positions must be below the page count.
    void swapPages(unsigned i, unsigned j);

    const PageSwitcherIds& pageSwitcherIds() const { return m_pageSwitcherIds; }
    void addPageSwitcher(std::int32_t id) { m_pageSwitcherIds.insert(id); }
    void removePageSwitcher(std::int32_t id) { m_pageSwitcherIds.erase(id); }

    std::uint32_t homePageId() const { return m_homePageId; }
    void setHomePageId(std::uint32_t pageId) { m_homePageId = pageId; }
    const QString& storedText() const { return m_storedText; }
    std::int32_t storedByte() const { return m_storedByte; }
    std::int32_t storedInt() const { return m_storedInt; }
    bool storedFlag() const { return m_storedFlag; }

    // Copies of the theme's skins that the controls of the pages use, by item type, one entry
    // per control (in page and control order) with a skin name the theme knows; read from the
    // default database. Empty without a theme. A control listed again counts once. The copies
    // share their properties with the theme's skins until either side changes, so they keep
    // their values when the theme is edited or removed.
    SkinsByItemType collectSkins() const;
    // The ids the pages and their buttons refer to, read from database `dbId`; -1 is skipped.
    ReferencedIds collectReferencedIds(int dbId) const;

    std::int32_t revision() const { return m_revision; }
    // Takes the next render revision and answers it.
    std::int32_t touchRevision();

    // Block 135, number, theme, the page ids, the page switchers, the home page and the stored
    // settings; older archives by their version.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceConfiguration* clone() const override;
    void accept(InterfaceRenderVisitor& visitor) const override;

private:
    InterfaceConfigurationHeader m_header;
    std::uint32_t m_number = 0;
    std::uint32_t m_themeId = Archive::INVALID_OBJECT;
    PageIds m_pageIds;
    PageSwitcherIds m_pageSwitcherIds;
    QString m_storedText;
    std::int32_t m_storedByte = 3;
    std::int32_t m_storedInt = 0;
    std::uint32_t m_homePageId = Archive::INVALID_OBJECT;
    bool m_storedFlag = false;
    std::int32_t m_revision;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceConfiguration>()
{
    return 22;
}
