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
    bool isOwnerFixturePage(std::uint8_t kind) const
    {
        return isFixturePage && key.kind == kind && key.id != Archive::INVALID_OBJECT &&
               Touch::isFixtureTemplate(type);
    }
};
