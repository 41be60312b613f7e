// One touch theme as its "theme.json" describes it: identity, revision, display name, skins,
// forced orientation and the files of the theme folder. The theme library reads and owns these.
#pragma once

#include "touch/base/theme_files.h"

#include "model/interface/touch_types.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

namespace Touch {

struct ThemeDescription
{
    struct Skin
    {
        std::uint8_t id = 0;
        QString name;
    };

    QUuid uuid;
    std::int32_t revision = 0;
    QString name;
    // In the description's order; two entries may share an id.
    std::vector<Skin> skins;
    Orientation orientationOverride = Orientation::Unspecified;
    ThemeFiles files;
};

} // namespace Touch
