// The follow-up of every change of a group's members, inside the edit transaction: the
// timelines that play the group, or a group holding it at any depth, are collected for
// rebuilding, and a space group's fixture sampler is mapped again.
#pragma once

#include "model/programming/timeline_builder_operations.h"

#include <cstdint>

void afterGroupContentsChange(std::uint32_t groupId, TimelineBuilder::OperationsMap& rebuilds);
