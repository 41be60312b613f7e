// The user texts of a touch station's settings (orientation, page templates, welcome zone
// modes) and the options each page template offers, shared by the station configuration, the
// remote device configuration and the simulated station. A value outside the lists gives an
// empty text.
#pragma once

#include "model/interface/touch_types.h"
#include "touch/base/orientation_name.h"

#include <QString>

#include <vector>

namespace Touch {

QString pageTemplateTypeName(PageTemplateType type);
// Only the project page templates have one.
QString pageTemplateTypeDescription(PageTemplateType type);
QString welcomePageZoneModeName(WelcomePageZoneMode mode);
// The two option bits, in order, for a fixture page template; none for any other type.
std::vector<PageTemplateOption> pageTemplateOptions(PageTemplateType type);

} // namespace Touch
