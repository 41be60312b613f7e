// What the main window tells the panels that factories build: a panel that derives from this
// class as well as from QWidget hears of project opening and closing, selection changes and
// objects just created, and is asked to forget its selection anchor. Every call is a no-op
// unless the panel overrides it; notifyPanel reaches a widget only when it implements the hooks.
#pragma once

#include "zelkor_core/app/id_change_set.h"

#include <functional>

class QWidget;

class PanelHooks
{
public:
    virtual ~PanelHooks();

    virtual void onProjectOpened() {}
    virtual void onProjectClosed() {}
    virtual void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
    {
        Q_UNUSED(deselected)
        Q_UNUSED(selected)
    }
    virtual void onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId)
    {
        Q_UNUSED(arrayId)
        Q_UNUSED(objectId)
    }
    virtual void resetSelectionAnchor() {}
};

// Calls the hook on the panel when it implements PanelHooks; nothing otherwise.
void notifyPanel(QWidget* panel, const std::function<void(PanelHooks&)>& hook);
