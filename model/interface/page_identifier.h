// The page a touch station opens on: a project page (by template), a fixture page (a template
// of a space's or a group's pages) or none. Stored inside block 550 as the u8 template type and
// an optional block with the owner's kind and id, present for a fixture page.
#pragma once

#include "model/interface/fixture_page_key.h"
#include "model/interface/touch_types.h"

class InStream;
class OutStream;

class PageIdentifier
{
public:
    static constexpr int staticTypeCode() { return 550; }

    // No page.
    PageIdentifier() = default;
    PageIdentifier(Touch::PageTemplateType type, bool isFixturePage,
                   const Touch::FixturePageKey& key = Touch::FixturePageKey())
        : key(key), isFixturePage(isFixturePage), type(type)
    {
    }

    bool namesNoPage() const { return !isFixturePage && type == Touch::PageTemplateType::Invalid; }
    bool isProjectPage() const { return !isFixturePage && Touch::isProjectTemplate(type); }
    bool isSpaceFixturePage() const
    {
        return isOwnerFixturePage(Touch::FixturePageKey::SpaceOwner);
    }
    bool isGroupFixturePage() const
    {
        return isOwnerFixturePage(Touch::FixturePageKey::GroupOwner);
    }
    // Names no page afterwards; the key's id is left as it was.
    void clear();
    // A project page type (200-204) names that project page; any other type clears.
    void setProjectPage(Touch::PageTemplateType pageType);
    // A fixture page type (0-4) of an owner with an id names that page; anything else clears.
    void setFixturePage(Touch::PageTemplateType pageType, const Touch::FixturePageKey& owner);
    // The owner's id when the page is a space's (a group's) fixture page; -1 otherwise.
    std::uint32_t spaceId() const { return ownerId(Touch::FixturePageKey::SpaceOwner); }
    std::uint32_t groupId() const { return ownerId(Touch::FixturePageKey::GroupOwner); }

    // The fields without the block tags. Archives up to version 700 store a bare u32 id in place
    // of the optional key; it names a space's fixture page when it is set and the type is a
    // fixture template.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const PageIdentifier& other) const
    {
        return key == other.key && isFixturePage == other.isFixturePage && type == other.type;
    }
    bool operator!=(const PageIdentifier& other) const { return !(*this == other); }

    Touch::FixturePageKey key;
    bool isFixturePage = false;
    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;

private:
    std::uint32_t ownerId(std::uint8_t kind) const
    {
        return isFixturePage && key.kind == kind ? key.id : Archive::INVALID_OBJECT;
    }
    bool isOwnerFixturePage(std::uint8_t kind) const
    {
        return isFixturePage && key.kind == kind && key.id != Archive::INVALID_OBJECT &&
               Touch::isFixtureTemplate(type);
    }
};
