// The engine's built-in location lists as item models, for the location pages: the city list
// (member 51; display text "City, Country", roles Qt::UserRole + 1 to + 5: latitude, longitude,
// UTC offset in minutes, daylight-saving rule name, the rules of that name) and the time-zone
// list (member 66; display text, roles Qt::UserRole + 1 offset in minutes and + 2 rule name).
// Null while the engine holds no such list.
#pragma once

class QAbstractItemModel;
class TovikAppEngine;

QAbstractItemModel* engineCityModel(const TovikAppEngine& engine);
QAbstractItemModel* engineTimeZoneModel(const TovikAppEngine& engine);
