// The project's media clips (typed array 7) as the browser's media list: one row per clip under
// its display name with its thumbnail once the media data provider has made one; renaming
// pushes an undo command. The engine's member 59.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

class TovikAppEngine;

namespace TovikItemModels {

class MediaClips : public ArchiveObjectModel
{
public:
    explicit MediaClips(TovikAppEngine& engine, QObject* parent = nullptr);

    void reload();
    void clear();
    void onMediaClipArrayChanged(const Archive::ArrayChangeSignal& change);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static QString nameOf(unsigned clipId);

    TovikAppEngine& m_engine;
};

} // namespace TovikItemModels
