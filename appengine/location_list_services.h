// The engine's built-in location lists, over the resource folder ":/geo": the city list
// (member 51; its service answers CityModelAccess and its object is the CityModel) and the
// time-zone list (member 66; its object is the TimeZoneModel). Both live as long as the engine.
// The application registers them before it creates the engine.
#pragma once

void registerLocationListServices();
