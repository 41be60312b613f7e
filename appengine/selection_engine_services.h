// The engine members of the canvas selection and the space geometry: the selection manager
// (member 49, built with the context manager; it answers SelectionManagerAccess and its object
// is the manager, whose selectionChanged the engine forwards), the geometry cache (member 25)
// and the space metadata (member 22). The engine calls them at their activation, deactivation,
// space-change and theme steps. The application registers them before it creates the engine.
#pragma once

class GeometryCache;
class SpaceMetaData;
class TovikAppEngine;
class TovikSelectionManager;

void registerSelectionEngineServices();

// The engine's services; null while their slots are empty or hold other services.
TovikSelectionManager* engineSelectionManager(const TovikAppEngine& engine);
GeometryCache* engineGeometryCache(const TovikAppEngine& engine);
SpaceMetaData* engineSpaceMetaData(const TovikAppEngine& engine);
