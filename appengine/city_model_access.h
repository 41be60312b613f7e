// What the engine's users need of the city model (member 51): the city at a pair of coordinates
// and the transitions of a daylight-saving rule set by its name. The city model's service
// implements it beside EngineService; while the slot is empty there is no city and no rule set.
#pragma once

#include "scheduling/dst_rules.h"

#include "zelkor_core/geo_coord.h"

#include <QModelIndex>
#include <QString>

class CityModelAccess
{
public:
    static constexpr int member = 51;

    virtual ~CityModelAccess();

    // Column 0 of the first city whose coordinates equal both byte for byte; invalid otherwise.
    // The display role of the index is the city's text.
    virtual QModelIndex indexOfLocation(const GeoCoord& latitude,
                                        const GeoCoord& longitude) const = 0;
    // The rule set of that name (exact, case-sensitive); all zero when the table has none.
    virtual DstRules dstRules(const QString& ruleName) const = 0;
};
