#include "touch/models/page_template_search.h"

#include <algorithm>

namespace Touch {

namespace {

PageTemplateEntries::const_iterator findTemplate(const PageTemplateEntries& entries,
                                                 PageTemplateType type)
{
    return std::find_if(entries.begin(), entries.end(),
                        [type](const PageTemplateEntry& entry) { return entry.type == type; });
}

} // namespace

bool hasPageTemplate(const PageTemplateEntries& entries, PageTemplateType type)
{
    return findTemplate(entries, type) != entries.end();
}

PageTemplateOptionFlags pageTemplateOptions(const PageTemplateEntries& entries,
                                            PageTemplateType type)
{
    const auto found = findTemplate(entries, type);
    return found == entries.end() ? PageTemplateOptionFlags() : found->options;
}

} // namespace Touch
