// The page templates a station offers for one space or group: the first entry of a type wins.
#pragma once

#include "model/interface/page_template_entry.h"

#include <vector>

namespace Touch {

using PageTemplateEntries = std::vector<PageTemplateEntry>;

bool hasPageTemplate(const PageTemplateEntries& entries, PageTemplateType type);
// 0 when there is no entry of the type.
PageTemplateOptionFlags pageTemplateOptions(const PageTemplateEntries& entries,
                                            PageTemplateType type);

} // namespace Touch
