// The canvas scene's station items, one per station.
#pragma once

#include "plan/plan_item_store.h"
#include "plan/tovik_plan_station_item.h"

class Station;
class TovikAppEngine;

class StationPlanItemStore : public PlanItemStore<Station, TovikPlanStationItem>
{
public:
    explicit StationPlanItemStore(TovikAppEngine& engine) : m_engine(engine) {}

    TovikPlanStationItem* createItem(const Station& station);

private:
    TovikAppEngine& m_engine;
};
