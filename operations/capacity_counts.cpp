#include "operations/capacity_counts.h"

CapacityCounts::~CapacityCounts() = default;
