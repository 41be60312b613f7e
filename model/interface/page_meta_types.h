// The page configuration's values as Qt meta-types ("Touch::PageTemplateType" with the Touch
// meta-object, "Touch::FixturePageKey", "std::set<Touch::PageTemplateType>"), registered on
// first use, and their safe reading back from a QVariant.
#pragma once

#include "model/interface/fixture_page_key.h"
#include "model/interface/touch_types.h"

#include <QMetaType>
#include <QVariant>

#include <set>

namespace Touch {

using PageTemplateTypes = std::set<PageTemplateType>;

// Once per process, any number of calls.
void registerPageMetaTypes();

// The stored or converted type; type 0 for anything else.
PageTemplateType pageTemplateTypeFromVariant(const QVariant& value);
// The stored or converted key; a default key {0, -1} for anything else.
FixturePageKey fixturePageKeyFromVariant(const QVariant& value);
// The stored or converted set; empty for anything else.
PageTemplateTypes pageTemplateTypesFromVariant(const QVariant& value);

} // namespace Touch

Q_DECLARE_METATYPE(Touch::PageTemplateTypes)
