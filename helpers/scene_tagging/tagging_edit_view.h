// The tagging grid of the scene tagging helper: the enabled tag sets with their tags as cards,
// headers above their tags. Pressing or activating a tag toggles it on the selected scenes as
// one undo step; hovering a tag marks it in the shared display cache, so every view lights it.
#pragma once

#include "widgets/tags_view.h"

class TovikAppEngine;

namespace Tagging {
class DisplayDataCache;
}

class TaggingEditView : public TagsView
{
    Q_OBJECT
public:
    TaggingEditView(TovikAppEngine& engine, QAbstractItemModel* model,
                    Tagging::DisplayDataCache* cache, QWidget* parent = nullptr);

    void toggleTag(const QModelIndex& index);
    void onEntered(const QModelIndex& index);
    void onExited(const QModelIndex& index);

private:
    TovikAppEngine& m_engine;
    Tagging::DisplayDataCache* m_cache;
};
