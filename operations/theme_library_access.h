// What the station operations read of the application's touch theme library: the fallback theme
// and a theme's revision and skins. The touch runtime's theme library answers it and the
// application hands it to the operations that give a new touch station its theme; tests answer
// it with a library of their own.
#pragma once

#include "model/interface/touch_types.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

class ThemeLibraryAccess
{
public:
    // The parts of a theme's description that a station takes over.
    struct Theme
    {
        QUuid uuid;
        std::int32_t revision = 0;
        QString name;
        // The ids of the theme's skins in the order its description lists them.
        std::vector<Touch::SkinId> skinIds;
    };

    virtual ~ThemeLibraryAccess() = default;

    // The theme that stations fall back to; null when the library is empty.
    virtual QUuid defaultThemeId() const = 0;
    // None when the library holds no theme with that uuid.
    virtual std::optional<Theme> findTheme(const QUuid& uuid) const = 0;
};
