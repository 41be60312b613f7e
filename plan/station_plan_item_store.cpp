#include "plan/station_plan_item_store.h"

#include "model/station.h"

TovikPlanStationItem* StationPlanItemStore::createItem(const Station& station)
{
    auto* created = new TovikPlanStationItem(callback(), m_engine);
    created->updateFromStation(station);
    storeItem(station.id, created);
    return created;
}
