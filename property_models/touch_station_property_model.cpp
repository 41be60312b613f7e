#include "property_models/touch_station_property_model.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/touch_station.h"

#include "archive/object_access.h"

#include <memory>

namespace {

// The parameter type of a station setter, which the command's type names.
template <class A> A setterArgument(void (TouchStation::*)(A));

template <class T> QVariant commonVariant(const CommonValue<T>& cell)
{
    return cell.hasValue() ? QVariant::fromValue(cell.value()) : QVariant();
}

} // namespace

TouchStationPropertyModel::TouchStationPropertyModel(const bitvector& stationIds,
                                                     TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_stationIds(stationIds)
{
    readStations();
}

TouchStationPropertyModel::~TouchStationPropertyModel() = default;

void TouchStationPropertyModel::readStations()
{
    Buffer read;
    for (auto bit = m_stationIds.find_first(); bit != bitvector::npos;
         bit = m_stationIds.find_next(bit)) {
        const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(bit));
        // A deleted station contributes nothing.
        if (!station)
            continue;
        read.modelClass.add(station->getModel().deviceType);
        read.themeId.add(station->getTheme().first);
        read.themeNumber.add(station->getTheme().second);
        read.defaultSkin.add(station->getDefaultSkin());
        read.skinTagSet.add(station->getSkinTagSetId());
        read.wakeOnProximity.add(station->getWakeOnProximityDetection());
        read.accessCodeRequired.add(station->getAccessCodeRequired());
        read.accessCode.add(station->getAccessCode());
        read.settingsShortcutVisible.add(station->isSettingsShortcutVisible());
        read.tagSetDisplayMode.add(station->getTagSetDisplayMode());
    }
    const auto take = [this](auto& cell, const auto& fresh, int id) {
        if (cell == fresh)
            return;
        cell = fresh;
        emitValueChanged(id);
        if (id == AccessCodeRequired)
            emitFlagsChanged(AccessCode);
    };
    take(m_buffer.modelClass, read.modelClass, ModelClass);
    take(m_buffer.themeId, read.themeId, ThemeId);
    take(m_buffer.themeNumber, read.themeNumber, ThemeNumber);
    take(m_buffer.defaultSkin, read.defaultSkin, DefaultSkin);
    take(m_buffer.skinTagSet, read.skinTagSet, SkinTagSet);
    take(m_buffer.wakeOnProximity, read.wakeOnProximity, WakeOnProximity);
    take(m_buffer.accessCodeRequired, read.accessCodeRequired, AccessCodeRequired);
    take(m_buffer.accessCode, read.accessCode, AccessCode);
    take(m_buffer.settingsShortcutVisible, read.settingsShortcutVisible, SettingsShortcutVisible);
    take(m_buffer.tagSetDisplayMode, read.tagSetDisplayMode, TagSetDisplayMode);
}

std::vector<int> TouchStationPropertyModel::propertyIds() const
{
    return {ModelClass,         ThemeId,    ThemeNumber,
            DefaultSkin,        SkinTagSet, WakeOnProximity,
            AccessCodeRequired, AccessCode, SettingsShortcutVisible,
            TagSetDisplayMode};
}

QVariant TouchStationPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case ModelClass:
        return commonVariant(m_buffer.modelClass);
    case ThemeId:
        return commonVariant(m_buffer.themeId);
    case ThemeNumber:
        return commonVariant(m_buffer.themeNumber);
    case DefaultSkin:
        return commonVariant(m_buffer.defaultSkin);
    case SkinTagSet:
        return commonVariant(m_buffer.skinTagSet);
    case WakeOnProximity:
        return commonVariant(m_buffer.wakeOnProximity);
    case AccessCodeRequired:
        return commonVariant(m_buffer.accessCodeRequired);
    case AccessCode:
        return commonVariant(m_buffer.accessCode);
    case SettingsShortcutVisible:
        return commonVariant(m_buffer.settingsShortcutVisible);
    case TagSetDisplayMode:
        return commonVariant(m_buffer.tagSetDisplayMode);
    default:
        return QVariant();
    }
}

template <class T>
bool TouchStationPropertyModel::store(CommonValue<T>& cell, const T& value, int propertyId)
{
    if (cell.hasValue() && cell.value() == value)
        return false;
    cell = CommonValue<T>(value);
    emitValueChanged(propertyId);
    if (propertyId == AccessCodeRequired)
        emitFlagsChanged(AccessCode);
    return true;
}

bool TouchStationPropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ThemeId:
        return store(m_buffer.themeId, value.toUuid(), propertyId);
    case DefaultSkin:
        return store(m_buffer.defaultSkin, (unsigned char)value.toUInt(), propertyId);
    case SkinTagSet:
        return store(m_buffer.skinTagSet, value.toUInt(), propertyId);
    case WakeOnProximity:
        return store(m_buffer.wakeOnProximity, value.toBool(), propertyId);
    case AccessCodeRequired:
        return store(m_buffer.accessCodeRequired, value.toBool(), propertyId);
    case AccessCode: {
        // A code the stations could not keep (letters, too few or too many digits) would read
        // back as zeros; an empty text removes the code.
        const QString code = value.toString();
        if (!code.isEmpty() && !TouchStation::isValidAccessCode(code))
            return false;
        return store(m_buffer.accessCode, code, propertyId);
    }
    case SettingsShortcutVisible:
        return store(m_buffer.settingsShortcutVisible, value.toBool(), propertyId);
    case TagSetDisplayMode: {
        const int mode = value.userType() == qMetaTypeId<Touch::TagSetDisplayMode>()
                             ? int(value.value<Touch::TagSetDisplayMode>())
                             : value.toInt();
        return store(m_buffer.tagSetDisplayMode, Touch::TagSetDisplayMode(mode), propertyId);
    }
    default:
        return false;
    }
}

AbstractPropertyModel::Flags TouchStationPropertyModel::flags(int propertyId) const
{
    if (propertyId == AccessCode)
        return m_buffer.accessCodeRequired.hasValue() && m_buffer.accessCodeRequired.value()
                   ? Flags(Enabled | Visible)
                   : Flags(Enabled);
    return Flags(Enabled | Visible);
}

bool TouchStationPropertyModel::apply()
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    if (!manager)
        return false;
    bool pushed = false;
    const auto write = [&](const auto& cell, auto getter, auto setter, const char* text) {
        if (!cell.hasValue())
            return;
        using Value = std::decay_t<decltype(cell.value())>;
        using Arg = decltype(setterArgument(setter));
        auto command = std::make_unique<SetPropertyCommand<TouchStation, Value, Arg>>(
            m_stationIds, cell.value(), getter, tr(text), setter, true, -1);
        pushed = manager->push(command) || pushed;
    };
    write(m_buffer.defaultSkin, &TouchStation::getDefaultSkin, &TouchStation::setDefaultSkin,
          QT_TR_NOOP("Set Default Skin"));
    write(m_buffer.skinTagSet, &TouchStation::getSkinTagSetId, &TouchStation::setSkinTagSetId,
          QT_TR_NOOP("Set skin tag set"));
    write(m_buffer.wakeOnProximity, &TouchStation::getWakeOnProximityDetection,
          &TouchStation::setWakeOnProximityDetection,
          QT_TR_NOOP("Set 'Wake on Proximity' On Device"));
    // The code goes first: a station refuses to require a code it does not hold yet.
    write(m_buffer.accessCode, &TouchStation::getAccessCode, &TouchStation::setAccessCode,
          QT_TR_NOOP("Set Device Access Code"));
    write(m_buffer.accessCodeRequired, &TouchStation::getAccessCodeRequired,
          &TouchStation::applyAccessCodeRequired, QT_TR_NOOP("Set Device Access Code Required"));
    write(m_buffer.settingsShortcutVisible, &TouchStation::isSettingsShortcutVisible,
          &TouchStation::setSettingsShortcutVisible,
          QT_TR_NOOP("Set Device Settings Shortcut Visible"));
    write(m_buffer.tagSetDisplayMode, &TouchStation::getTagSetDisplayMode,
          &TouchStation::setTagSetDisplayMode, QT_TR_NOOP("Set Tag Set Display Mode"));
    return pushed;
}
