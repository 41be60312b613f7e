// Feeds a node watcher from the engine's controller connections (member 28): the watcher reads
// its records, login state and applied overrides there and is told of every node event. With
// the member empty the watcher keeps the default record.
#pragma once

class NodeWatcher;
class TovikAppEngine;

void bindNodeWatcher(const TovikAppEngine& engine, NodeWatcher& watcher);
