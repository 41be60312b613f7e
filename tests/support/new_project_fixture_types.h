// The fixture types the new-project helper offers as chosen, stored where the helper remembers
// them (the settings group "NewProject/Fixtures"): one entry per type, or the entry "None" for
// an empty choice.
#pragma once

#include "fixture_library/global_fixture_model_key.h"

#include "zelkor_core/versioned_settings.h"

#include <QLatin1Char>
#include <QString>

#include <vector>

inline void presetNewProjectFixtureTypes(const std::vector<FixtureModelKey>& keys)
{
    const QString group = QStringLiteral("NewProject/Fixtures");
    VersionedSettings* settings = VersionedSettings::instance();
    settings->removeGroup(group, true);
    int n = 0;
    for (const FixtureModelKey& key : keys)
        settings->setValue(group + QLatin1Char('/') + QString::number(n++),
                           GlobalFixtureModelKeys::toString(key));
    if (keys.empty())
        settings->setValue(group + QStringLiteral("/0"), QStringLiteral("None"));
}
