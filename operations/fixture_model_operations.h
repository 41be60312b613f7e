// Fixture models (personalities) entering and leaving the project: a library model is copied in
// with the project functions it needs (matched by name, created when missing) and, for a model
// of the user's own definition files, its file taken into the project's resources; removed
// models go into the caller's list and come back under their former ids. The library is reached
// through FixtureLibraryAccess. Everything runs inside the caller's edit transaction, apart from
// the lookups with messages, which run in the commands' validity checks.
#pragma once

#include "model/fixture_model.h"
#include "model/fixture_model_key.h"

#include "archive/const_object_ptr.h"

#include <boost/dynamic_bitset.hpp>

#include <QString>

#include <cstdint>
#include <vector>

class FixtureLibraryAccess;

namespace PendaxOperations {

// Removed models, newest last, as the database handed them out.
using RemovedFixtureModels = std::vector<Archive::ConstObjectPtr<FixtureModel>>;

// The library function indices any element of the model uses: 64 bits, grown to the next power
// of two above an index that does not fit.
boost::dynamic_bitset<> modelFunctionIndices(const FixtureModel& libraryModel);
// Those indices less the ones the project already maps.
boost::dynamic_bitset<> missingModelFunctions(const FixtureModel& libraryModel);
// Maps every missing index to a project function of the same name, creating it when there is
// none; false when no function id is free (the functions made so far stay).
bool importModelFunctions(const FixtureLibraryAccess& library, const FixtureModel& libraryModel);
// Copies the model into the project with its functions and, for a model of source kind 3 with a
// file, its file as a resource; the new model id.
std::uint32_t addFixtureModel(const FixtureLibraryAccess& library,
                              const FixtureModel& libraryModel);
void removeFixtureModels(const boost::dynamic_bitset<>& modelIds, RemovedFixtureModels& removed);
// Puts every listed model back, first to last, and empties the list.
void restoreFixtureModels(RemovedFixtureModels& removed);
// The project's model of the key, or the library's when the project lacks it and its missing
// functions fit; null after a message otherwise. modelId is the project's id or -1.
const FixtureModel* findModelForAdding(const FixtureLibraryAccess& library,
                                       const FixtureModelKey& key, const QString& title,
                                       std::uint32_t& modelId);
// The project's model of the key, or the library's, whose missing functions join the set; null
// when neither has it.
const FixtureModel* collectModelForAdding(const FixtureLibraryAccess& library,
                                          const FixtureModelKey& key,
                                          boost::dynamic_bitset<>& functionIndices);
void removeModelIfUnused(std::uint32_t modelId, RemovedFixtureModels& removed);
void removeUnusedModels(boost::dynamic_bitset<> modelIds, RemovedFixtureModels& removed);

} // namespace PendaxOperations
