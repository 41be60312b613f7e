// A rendered touch interface object whose style values follow the interface's theme: pages,
// page switchers and controls. When the theme changes, `applyTheme` takes the new theme's
// values of the object's theme-driven fields, keeping those the user changed away from the old
// theme (`takeThemeValue`).
#pragma once

#include "model/interface/interface_theme.h"
#include "model/interface/renderable_interface_object.h"

#include <QString>
#include <QVariant>

class ThemedInterfaceObject : public RenderableInterfaceObject
{
public:
    // Does nothing; pages keep this.
    virtual void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme);

protected:
    ThemedInterfaceObject() = default;
    ThemedInterfaceObject(const ThemedInterfaceObject&) = default;
    ThemedInterfaceObject& operator=(const ThemedInterfaceObject&) = default;

    // Compares the current value as a QVariant with the old theme's and stores an adopted
    // value converted to the field's type.
    template <class T>
    static void takeThemeField(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme,
                               int itemType, const char* key, T& field)
    {
        QVariant taken;
        if (takeThemeValue(newTheme, oldTheme, itemType, QLatin1String(key),
                           QVariant::fromValue(field), taken))
            field = taken.value<T>();
    }
};
