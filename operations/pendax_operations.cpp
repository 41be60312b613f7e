#include "operations/pendax_operations.h"

namespace {

AppUserInterface* operationsUserInterface = nullptr;
CapacityCounts* operationsCapacityCounts = nullptr;

} // namespace

namespace PendaxOperations {

void setUserInterface(AppUserInterface* userInterface)
{
    operationsUserInterface = userInterface;
}

AppUserInterface* userInterface()
{
    return operationsUserInterface;
}

void setCapacityCounts(CapacityCounts* counts)
{
    operationsCapacityCounts = counts;
}

CapacityCounts* capacityCounts()
{
    return operationsCapacityCounts;
}

} // namespace PendaxOperations
