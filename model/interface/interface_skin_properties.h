// The built-in catalogue of skin properties per item type of the touch interface (button 1,
// slider 2, colour picker 3, keypad 4, label 6, clock 7; the page switcher and other numbers
// have none): key, translated label, value kind, default, unit and range of every property a
// skin of that item type may set. New skins are filled from it.
//
// The catalogue is built on the first call of `getPropertiesByItemType`, after the application
// has installed its translator, so that the labels are translated; it never changes afterwards.
#pragma once

#include "model/interface/skin_property.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class SkinProperties
{
public:
    // The definitions of one item type, by key in QString order.
    struct PropertySet
    {
        std::int32_t itemType = 0;
        std::map<QString, std::unique_ptr<SkinProperty>> properties;
    };
    using Registry = std::map<std::int32_t, const PropertySet*>;

    // Item type -> its definitions; an item type without definitions is absent.
    static const Registry& getPropertiesByItemType();

    // Filling a set while the catalogue is built: `begin` empties the set and registers it under
    // the item type (registering an item type twice is a programming error and stops the
    // program); `add` files the property under its key unless the key is taken already.
    static void begin(PropertySet& set, std::int32_t itemType);
    static void add(PropertySet& set, std::unique_ptr<SkinProperty> property);
};
