#include "property_models/media_clip_property_model.h"

#include "property_models/property_value_reading.h"

#include "commands/delete_media_clips_command.h"
#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/theme_icons.h"

#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "components/lx_engine/playback/media_meta_data.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "model/media_clip.h"
#include "model/object_display_names.h"

#include "zelkor_core/app/id_change_set.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

using namespace PropertyValueReading;

namespace {

constexpr Archive::ArrayId clipSelectionArray = 7;

using MediaNameCommand = SetPropertyCommand<MediaClip, QString, const QString&>;

QString mediaModelText(const char* text)
{
    return QCoreApplication::translate("MediaClipPropertyModel", text);
}

} // namespace

MediaClipPropertyModel::MediaClipPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_delete(new QAction(this))
{
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
    m_delete->setEnabled(false);
    m_delete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    connect(m_delete, &QAction::triggered, this, [this] { deleteClips(); });
    retranslate();
}

void MediaClipPropertyModel::followMetaData()
{
    if (m_followsMetaData)
        return;
    m_followsMetaData = true;
    // The provider announces a record from its pool thread; the model reads it on its own.
    connect(&m_engine.mediaMetaDataProvider(), &MediaMetaDataProvider::metaDataChanged, this,
            &MediaClipPropertyModel::onMetaDataChanged, Qt::QueuedConnection);
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;

const bitvector& MediaClipPropertyModel::selection() const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(clipSelectionArray) : none;
}

void MediaClipPropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                                const IdChangeSet& selected)
{
    if (deselected.contains(clipSelectionArray) || selected.contains(clipSelectionArray))
        refresh();
}

void MediaClipPropertyModel::onMediaClipsChanged()
{
    if (selection().any())
        refresh();
}

void MediaClipPropertyModel::onMetaDataChanged(Archive::ObjectId clipId)
{
    if (Zelkor::testBit(selection(), clipId))
        refresh();
}

MediaClipSelectionSummary MediaClipPropertyModel::summarise(const bitvector& clips) const
{
    MediaClipSelectionSummary summary;
    for (const std::size_t bit : Zelkor::setBitIds(clips)) {
        bool defaulted = false;
        // A clip that is gone gives an empty name that is no default.
        const QString name = mediaDisplayName(std::uint32_t(bit), &defaulted);
        summary.name.add(name);
        summary.defaultName.add(defaulted);
    }
    // The record of the highest clip that has one shows; only that clip's is waited for.
    if (!m_followsMetaData)
        return summary;
    MediaMetaDataProvider& provider = m_engine.mediaMetaDataProvider();
    const std::size_t highest = clips.any() ? clips.size() - 1 : 0;
    bool first = true;
    for (std::size_t bit = highest + 1; clips.any() && bit-- > 0;) {
        if (!clips.test(bit))
            continue;
        const std::optional<MediaMetaData> data = provider.metaData(Archive::ObjectId(bit), first);
        first = false;
        if (!data)
            continue;
        summary.format = CommonValue<QString>(data->format);
        summary.resolution = CommonValue<QString>(data->resolutionText());
        summary.duration =
            CommonValue<std::chrono::milliseconds>(std::chrono::milliseconds(data->duration));
        summary.frameRate = CommonValue<double>(data->frameRate);
        summary.bitRate = CommonValue<double>(data->bitRate);
        break;
    }
    return summary;
}

void MediaClipPropertyModel::refresh()
{
    // The engine has made its provider by the time anything is selected.
    followMetaData();
    const bitvector& clips = selection();
    const MediaClipSelectionSummary fresh = summarise(clips);
    MediaClipSelectionSummary& cached = m_summary;
    const bool nameChanged = storeChanged(cached.name, fresh.name);
    if (storeChanged(cached.defaultName, fresh.defaultName) || nameChanged) {
        emitValueChanged(Name);
        emitFlagsChanged(Name);
    }
    if (storeChanged(cached.format, fresh.format))
        emitValueChanged(Format);
    if (storeChanged(cached.resolution, fresh.resolution))
        emitValueChanged(Resolution);
    if (storeChanged(cached.duration, fresh.duration))
        emitValueChanged(Duration);
    if (storeChanged(cached.frameRate, fresh.frameRate))
        emitValueChanged(FrameRate);
    if (storeChanged(cached.bitRate, fresh.bitRate))
        emitValueChanged(BitRate);
    m_delete->setEnabled(clips.any());
}

std::vector<int> MediaClipPropertyModel::propertyIds() const
{
    return {Name, Format, Resolution, Duration, FrameRate, BitRate};
}

QVariant MediaClipPropertyModel::value(int propertyId) const
{
    const MediaClipSelectionSummary& s = m_summary;
    switch (propertyId) {
    case Name:
        return cellValue(s.name);
    case Format:
        return cellValue(s.format);
    case Resolution:
        return cellValue(s.resolution);
    case Duration:
        return cellValue(s.duration);
    case FrameRate:
        return cellValue(s.frameRate);
    case BitRate:
        return cellValue(s.bitRate);
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags MediaClipPropertyModel::flags(int propertyId) const
{
    if (propertyId == Name)
        return withPlaceholder(visibleEnabled(true, true), m_summary.defaultName);
    return visibleEnabled(true, false);
}

template <class Command> bool MediaClipPropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool MediaClipPropertyModel::setValue(int propertyId, const QVariant& value)
{
    if (propertyId != Name || !value.canConvert<QString>())
        return false;
    // An empty name is allowed: the clip shows its file name again.
    const QString name = value.toString();
    const bitvector& selected = selection();
    bitvector clips = selected;
    // A clip without a name of its own that already shows the typed name (its file's name, or
    // "Media N") keeps having none, as a rename in the media list leaves it.
    for (const std::size_t bit : Zelkor::setBitIds(selected)) {
        bool defaulted = false;
        if (mediaDisplayName(std::uint32_t(bit), &defaulted) == name && defaulted)
            clips.reset(bit);
    }
    if (clips.none())
        return false;
    return push(std::make_unique<MediaNameCommand>(clips, name, &MediaClip::getUserName,
                                                   mediaModelText("Set media name"),
                                                   &MediaClip::setUserName, false));
}

QAction* MediaClipPropertyModel::action(int actionId) const
{
    return actionId == Delete ? m_delete : nullptr;
}

void MediaClipPropertyModel::retranslate()
{
    StyleHooks::setActionText(m_delete, mediaModelText("Delete"),
                              mediaModelText("Delete the selected media"));
}

void MediaClipPropertyModel::setIcons()
{
    m_delete->setIcon(
        createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void MediaClipPropertyModel::deleteClips()
{
    const bitvector& clips = selection();
    if (clips.any())
        push(std::make_unique<DeleteMediaClipsCommand>(clips, m_engine));
}
