#include "zelkor_widgets/kit_resources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE asks.
static void initKitResources()
{
    Q_INIT_RESOURCE(zelkor_widgets_icons);
}

void registerKitResources()
{
    static const bool registered = [] {
        initKitResources();
        return true;
    }();
    (void)registered;
}
