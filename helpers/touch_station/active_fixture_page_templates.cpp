#include "helpers/touch_station/active_fixture_page_templates.h"

#include <algorithm>

namespace {

PageSet::Entries::iterator findTemplate(PageSet::Entries& entries, Touch::PageTemplateType type)
{
    return std::find_if(entries.begin(), entries.end(),
                        [type](const PageTemplateEntry& entry) { return entry.type == type; });
}

} // namespace

ActiveFixturePageTemplates::ActiveFixturePageTemplates(QObject* parent) : QObject(parent)
{
    Touch::registerPageMetaTypes();
    qRegisterMetaType<Touch::FixturePageKeys>("Touch::FixturePageKeys");
}

void ActiveFixturePageTemplates::setPageTemplates(const PageSet::FixturePages& pages)
{
    m_pages = pages;
    Touch::FixturePageKeys keys;
    keys.reserve(m_pages.size());
    for (const auto& entry : m_pages)
        keys.push_back(entry.first);
    emit pageTemplatesChanged(keys);
}

Touch::PageTemplateTypes
ActiveFixturePageTemplates::activePageTemplates(const Touch::FixturePageKey& key) const
{
    Touch::PageTemplateTypes types;
    const auto found = m_pages.find(key);
    if (found != m_pages.end())
        for (const PageTemplateEntry& entry : found->second)
            types.insert(entry.type);
    return types;
}

ActiveFixturePageTemplates::OptionBits
ActiveFixturePageTemplates::pageTemplateOptions(const Touch::FixturePageKey& key) const
{
    OptionBits bits;
    for (int type = 0; type < int(Touch::PageTemplateType::FixtureTemplatesEnd); ++type)
        bits[Touch::PageTemplateType(type)] = Touch::PageTemplateOptionFlags();
    const auto found = m_pages.find(key);
    if (found != m_pages.end())
        for (const PageTemplateEntry& entry : found->second)
            if (Touch::isFixtureTemplate(entry.type))
                bits[entry.type] = entry.options;
    return bits;
}

void ActiveFixturePageTemplates::setPageTemplateActive(const Touch::FixturePageKeys& keys,
                                                       Touch::PageTemplateType type, bool active)
{
    Touch::FixturePageKeys changed;
    for (const Touch::FixturePageKey& key : keys)
        if (changeActive(key, type, active))
            changed.push_back(key);
    if (!changed.empty())
        emit pageTemplatesChanged(changed);
}

void ActiveFixturePageTemplates::setPageTemplateActive(const Touch::FixturePageKey& key,
                                                       Touch::PageTemplateType type, bool active)
{
    setPageTemplateActive(Touch::FixturePageKeys{key}, type, active);
}

void ActiveFixturePageTemplates::setPageTemplateOption(const Touch::FixturePageKeys& keys,
                                                       Touch::PageTemplateType type,
                                                       Touch::PageTemplateOption flag, bool on)
{
    Touch::FixturePageKeys changed;
    for (const Touch::FixturePageKey& key : keys)
        if (changeOption(key, type, flag, on))
            changed.push_back(key);
    if (!changed.empty())
        emit pageTemplatesChanged(changed);
}

void ActiveFixturePageTemplates::setPageTemplateOption(const Touch::FixturePageKey& key,
                                                       Touch::PageTemplateType type,
                                                       Touch::PageTemplateOption flag, bool on)
{
    setPageTemplateOption(Touch::FixturePageKeys{key}, type, flag, on);
}

bool ActiveFixturePageTemplates::changeActive(const Touch::FixturePageKey& key,
                                              Touch::PageTemplateType type, bool active)
{
    PageSet::Entries& entries = m_pages[key];
    const auto found = findTemplate(entries, type);
    const bool present = found != entries.end();
    if (active == present)
        return false;
    if (active)
        entries.emplace_back(type, Touch::PageTemplateOptionFlags());
    else
        entries.erase(found);
    return true;
}

bool ActiveFixturePageTemplates::changeOption(const Touch::FixturePageKey& key,
                                              Touch::PageTemplateType type,
                                              Touch::PageTemplateOption flag, bool on)
{
    PageSet::Entries& entries = m_pages[key];
    const auto found = findTemplate(entries, type);
    if (found == entries.end())
        return false;
    const Touch::PageTemplateOptionFlags before = found->options;
    found->options.setFlag(flag, on);
    return found->options != before;
}
