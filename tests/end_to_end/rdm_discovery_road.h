// What the RDM discovery roads share: the helper the program shows while a discovery runs.
#pragma once

#include "helpers/rdm_discovery_helper.h"

#include <QApplication>

namespace EndToEnd {

// The visible RDM discovery helper, at the top level or inside one; null when none shows.
inline RdmDiscoveryHelper* shownRdmDiscoveryHelper()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* helper : top->findChildren<RdmDiscoveryHelper*>())
            if (helper->isVisible())
                return helper;
        if (auto* helper = qobject_cast<RdmDiscoveryHelper*>(top))
            if (helper->isVisible())
                return helper;
    }
    return nullptr;
}

} // namespace EndToEnd
