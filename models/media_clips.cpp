#include "models/media_clips.h"

#include "models/object_model_rename.h"

#include "appengine/tovik_app_engine.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "model/media_clip.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <list>

namespace TovikItemModels {

MediaClips::MediaClips(TovikAppEngine& engine, QObject* parent)
    : ArchiveObjectModel(parent), m_engine(engine)
{
}

QString MediaClips::nameOf(unsigned clipId)
{
    return mediaDisplayName(clipId);
}

void MediaClips::reload()
{
    reloadRows<MediaClip>(&MediaClips::nameOf);
}

void MediaClips::clear()
{
    clearRows();
}

void MediaClips::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &MediaClips::nameOf, {});
}

QVariant MediaClips::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    if (role == Qt::DecorationRole) {
        const std::optional<QIcon> icon = m_engine.mediaMetaDataProvider().icon(row->id, false);
        return icon && !icon->isNull() ? QVariant(*icon) : QVariant();
    }
    if (role == Qt::EditRole) {
        // A clip without a name of its own shows its file's name (or its number): renaming
        // starts from the name the row shows.
        const Archive::ConstObjectPtr<MediaClip> clip(row->object);
        if (!clip)
            return QVariant();
        return clip->getUserName().isEmpty() ? row->name : clip->getUserName();
    }
    return ArchiveObjectModel::data(index, role);
}

bool MediaClips::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    // The name the editor started from, taken unchanged, is no rename.
    if (value.userType() == QMetaType::QString && value.toString() == data(index, role).toString())
        return false;
    return pushRename<MediaClip>(m_engine, row->id, value,
                                 QCoreApplication::translate("MediaClips", "Set media name"));
}

Qt::ItemFlags MediaClips::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return ArchiveObjectModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace TovikItemModels
