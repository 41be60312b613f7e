#include "helpers/touch_station/fixture_page_template_property_id.h"

std::uint32_t fixturePageTemplatePropertyId(Touch::PageTemplateType type,
                                            std::optional<Touch::PageTemplateOption> flag)
{
    return std::uint32_t(type) | (flag ? std::uint32_t(*flag) << 16 : 0u);
}

std::pair<Touch::PageTemplateType, std::optional<Touch::PageTemplateOption>>
splitFixturePageTemplatePropertyId(std::uint32_t id)
{
    const auto type = Touch::PageTemplateType(id & 0xFFu);
    if (id <= 0xFFFFu)
        return {type, std::nullopt};
    return {type, Touch::PageTemplateOption(id >> 16)};
}
