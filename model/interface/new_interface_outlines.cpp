// The outlines of the interface manager's view state copied from existing interface objects.
// The outline records belong to the scheduling values below the model; their constructors from
// the project's interface objects are defined here, beside those objects.
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"

#include "scheduling/new_interface_data.h"
#include "scheduling/new_interface_page_data.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

NewInterfacePageData NewInterfacePageData::fromPage(std::uint32_t pageId, int dbId)
{
    NewInterfacePageData outline;
    const auto page = Archive::findObject<InterfacePage>(pageId, dbId);
    if (!page)
        return outline;
    outline.name = page->userObjectId().name();
    outline.pageValue = page->firstReferenceId();
    outline.number = page->number();
    const auto configuration =
        Archive::findObject<InterfaceConfiguration>(page->configurationId(), dbId);
    outline.startPage = configuration && configuration->homePageId() == pageId;
    outline.background = page->backgroundGradient();
    if (outline.background.isNull())
        outline.imageText = page->backgroundColour();
    outline.pageValue2 = page->secondReferenceId();
    outline.pageByte = page->storedByte();
    outline.pageText = page->storedText();
    outline.controls.assign(page->controlIds().begin(), page->controlIds().end());
    for (const std::uint8_t code : page->navigationButtons().buttons)
        outline.navigationButtons.emplace_back(code, 0u);

    outline.pageSwitcher = page->pageSwitcherId();
    outline.navigationSetting1 = std::uint8_t(page->navigationButtons().placement);
    outline.navigationSetting2 = std::uint8_t(page->navigationButtons().style);
    if (outline.pageSwitcher != Archive::INVALID_OBJECT) {
        if (const auto switcher =
                Archive::findObject<InterfacePageSwitcher>(outline.pageSwitcher, dbId)) {
            outline.navigationSetting1 = std::uint8_t(switcher->placement());
            outline.navigationSetting2 = std::uint8_t(switcher->style());
        }
    }
    return outline;
}

NewInterfaceData NewInterfaceData::fromConfiguration(std::uint32_t configurationId, int dbId)
{
    NewInterfaceData outline;
    const auto configuration = Archive::findObject<InterfaceConfiguration>(configurationId, dbId);
    if (!configuration)
        return outline;
    outline.name = configuration->name();
    outline.mode = std::uint8_t(configuration->header().orientation());
    outline.value1 = configuration->header().screenFirst();
    outline.value2 = configuration->header().screenSecond();
    // A listed page that no longer exists has no outline.
    outline.pages.clear();
    for (const std::int32_t pageId : configuration->pageIds()) {
        if (Archive::findObject<InterfacePage>(std::uint32_t(pageId), dbId))
            outline.pages.push_back(NewInterfacePageData::fromPage(std::uint32_t(pageId), dbId));
    }
    outline.ids.clear();
    for (const std::int32_t switcherId : configuration->pageSwitcherIds())
        outline.ids.insert(std::uint32_t(switcherId));
    const std::uint32_t fontId = configuration->getSlotObject(0);
    if (fontId != Archive::INVALID_OBJECT) {
        if (const auto font = Archive::findObject<InterfaceFont>(fontId, dbId)) {
            outline.fontText1 = font->name();
            outline.fontText2 = font->fontFamily();
        }
    }
    return outline;
}
