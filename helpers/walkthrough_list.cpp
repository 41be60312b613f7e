#include "helpers/walkthrough_list.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_sort_filter_model.h"

QAbstractItemModel* createWalkthroughListModel(TovikAppEngine& engine, QObject* parent)
{
    WalkthroughLibrary* library = engineWalkthroughLibrary(engine);
    if (!library)
        return nullptr;
    auto* model = new WalkthroughSortFilterModel(parent);
    model->setSourceModel(library);
    return model;
}

void resetShownWalkthroughs(TovikAppEngine& engine)
{
    engine.shownWalkthroughs().resetSeen();
}
