#include "helpers/walkthrough_list.h"

#include "appengine/tovik_app_engine.h"

QAbstractItemModel* createWalkthroughListModel(TovikAppEngine&, QObject*)
{
    // The walkthrough library is not part of the engine yet.
    return nullptr;
}

void resetShownWalkthroughs(TovikAppEngine&) {}
