// Single fixtures and fixture instances entering and leaving the database with their usage
// records: the building blocks of the fixture creation and deletion. Removed objects are kept
// as the database handed them out, so that they come back under their ids. Everything runs
// inside the caller's edit transaction.
#pragma once

#include "model/custom_properties.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_settings.h"

#include "archive/const_object_ptr.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class FixtureModelSpec;

namespace PendaxOperations {

// The fixture (as the transaction sees it), removed from array 2 and from the usage records (its
// number, its model reference, its DALI feature use).
Archive::ConstObjectPtr<Fixture> removeFixture(std::uint32_t fixtureId);
// The instance as the transaction sees it, removed from array 4 and from the usage records.
Archive::ConstObjectPtr<FixtureInstance> removeFixtureInstance(std::uint32_t instanceId);
// As the two above, but the usage records are left to the caller, who tells the usage tracker
// once for many (UsageTracker::removeFixtures, removeFixtureInstances).
Archive::ConstObjectPtr<Fixture> removeFixtureObject(std::uint32_t fixtureId);
Archive::ConstObjectPtr<FixtureInstance> removeFixtureInstanceObject(std::uint32_t instanceId);
// Back under its id, registered again.
void restoreFixture(const Archive::ConstObjectPtr<Fixture>& fixture);
void restoreFixtureInstance(const Archive::ConstObjectPtr<FixtureInstance>& instance);

// A new fixture of the model with its elements, using the model; no user number yet.
Archive::ObjectPtr<Fixture> createFixture(std::uint32_t modelId);
// Gives the number back to the pool (when not 0) and takes the new one (when not 0); answers
// the former number.
std::uint32_t setFixtureNumber(Fixture& fixture, std::uint32_t number, bool moveHint);
std::uint32_t createFixtureFromSettings(const FixtureSettings& settings);
FixtureSettings getFixtureSettings(const Fixture& fixture);
std::uint32_t createFixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                                    const FixtureInstanceSettings& settings);
FixtureInstanceSettings getInstanceSettings(const FixtureInstance& instance);
// Cell size and plan shape from the model's header.
void applyModelInstanceDefaults(FixtureInstanceSettings& settings, const FixtureModelSpec& model);

// The fixture's custom properties (object kind 2), taken out of the singleton.
CustomProperties::NamedValues takeFixtureProperties(std::uint32_t fixtureId);
// The same for many fixtures, in their order; the singleton is looked up once.
std::vector<CustomProperties::NamedValues>
takeFixturesProperties(const std::vector<std::uint32_t>& fixtureIds);
void restoreFixtureProperties(std::uint32_t fixtureId, const CustomProperties::NamedValues& values);

} // namespace PendaxOperations
