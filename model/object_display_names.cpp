#include "model/object_display_names.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/dali_interface.h"
#include "model/dali_scene_directory.h"
#include "model/edmx_pass_through_bus.h"
#include "model/enumeration_names.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_control.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page_switcher.h"
#include "model/io_m_instance.h"
#include "model/io_m_type_tracker.h"
#include "model/io_module.h"
#include "model/io_module_template_names.h"
#include "model/kinet_power_supply.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/object_folder.h"
#include "model/pixture_group.h"
#include "model/programming/custom_preset.h"
#include "model/programming/font_data.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/vob_playlist.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/trigger.h"
#include "model/trigger_script.h"

#include "protocols/device_types.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <iterator>

namespace {

// Steps 3 to 5 of every member: the name or the default, then the numbered form.
QString namedOrDefault(const UserObjectId& userId, const QString& defaultText, bool prefixed,
                       bool* defaulted)
{
    const bool generated = userId.name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    QString text = generated ? defaultText : userId.name();
    if (prefixed)
        text = QString::number(userId.number()) + QStringLiteral(": ") + text;
    return text;
}

QString wordAndNumber(const QString& word, std::uint32_t number)
{
    return word + QLatin1Char(' ') + QString::number(number);
}

} // namespace

QString layoutDisplayName(std::uint32_t layoutId, bool* defaulted)
{
    if (layoutId == Archive::INVALID_OBJECT)
        return QString();
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return QString();
    const UserObjectId& userId = layout->userId();
    return namedOrDefault(userId,
                          QCoreApplication::translate("QObject", "Layout %1").arg(userId.number()),
                          false, defaulted);
}

QString compositionDisplayName(std::uint32_t compositionId, bool prefixed, bool* defaulted,
                               int dbId)
{
    if (compositionId == Archive::INVALID_OBJECT || !Archive::Database::exists(dbId))
        return QString();
    const auto composition = Archive::ConstObjectPtr<Composition>::find(compositionId, dbId);
    if (!composition)
        return QString();
    const UserObjectId& userId = composition->userId();
    return namedOrDefault(
        userId,
        wordAndNumber(QCoreApplication::translate("QObject", "Composition"), userId.number()),
        prefixed, defaulted);
}

QString adjustmentDisplayName(std::uint32_t adjustmentId, bool prefixed, bool* defaulted)
{
    if (adjustmentId == Archive::INVALID_OBJECT)
        return QString();
    const auto adjustment = Archive::ConstObjectPtr<Adjustment>::find(adjustmentId);
    if (!adjustment)
        return QString();
    return namedOrDefault(adjustment->userId,
                          wordAndNumber(QCoreApplication::translate("QObject", "Adjustment"),
                                        adjustment->userId.number()),
                          prefixed, defaulted);
}

QString kinetPowerSupplyDisplayName(std::uint32_t supplyId, bool prefixed, bool typeNameFallback,
                                    bool* defaulted)
{
    if (supplyId == Archive::INVALID_OBJECT)
        return QString();
    const auto supply = Archive::ConstObjectPtr<KinetPowerSupply>::find(supplyId);
    if (!supply)
        return QString();
    return namedOrDefault(supply->userId(), typeNameFallback ? supply->typeName() : QString(),
                          prefixed, defaulted);
}

QString daliInterfaceDisplayName(std::uint32_t interfaceId, bool* defaulted)
{
    if (interfaceId == Archive::INVALID_OBJECT)
        return QString();
    const auto daliInterface = Archive::ConstObjectPtr<DaliInterface>::find(interfaceId);
    if (!daliInterface)
        return QString();
    const UserObjectId& userId = daliInterface->userObjectId();
    return namedOrDefault(
        userId, QCoreApplication::translate("QObject", "Interface %1").arg(userId.number()), false,
        defaulted);
}

QString deviceKeyText(const RDKey& key, std::uint8_t brand, bool anyWhenZero, bool capitalised)
{
    const std::uint8_t type = key.deviceType;
    const QString typeName = (type == RDKey::anyDevice || type == RDKey::controllerItself)
                                 ? QStringLiteral("???")
                                 : deviceTypeName(type, brand, false);
    const std::uint8_t number = key.deviceNumber;
    if (number == 0 && anyWhenZero)
        return (capitalised ? QCoreApplication::translate("QObject", "Any %1")
                            : QCoreApplication::translate("QObject", "any %1"))
            .arg(typeName);
    const bool touchType = (type >= 111 && type <= 113) || (type >= 116 && type <= 118);
    if (touchType && number == 0)
        return typeName;
    return typeName + QStringLiteral(" number ") +
           (number == 0 ? QStringLiteral("???") : QString::number(number));
}

QString remoteDeviceDisplayName(std::uint32_t deviceId, std::uint8_t brand, bool prefixed,
                                bool withType, bool* defaulted, int dbId)
{
    if (deviceId == Archive::INVALID_OBJECT || !Archive::Database::exists(dbId))
        return QString();
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceId, dbId);
    if (!device)
        return QString();
    const bool generated = device->name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    QString text = device->name();
    if (generated) {
        if (device->deviceType() == 114)
            text =
                QCoreApplication::translate("QObject", "Remote DMX %1").arg(device->deviceNumber());
        else if (device->deviceType() == 115)
            text = QCoreApplication::translate("QObject", "Remote DALI %1")
                       .arg(device->deviceNumber());
        else
            text = deviceKeyText(device->key(), brand);
    }
    if (prefixed)
        text = QString::number(device->deviceNumber()) + QStringLiteral(": ") + text;
    if (withType)
        text += QStringLiteral(" (") + deviceTypeName(device->deviceType(), brand, false) +
                QLatin1Char(')');
    return text;
}

namespace {

// A member whose object carries a user id: looks the object up, then applies steps 3 to 5 with
// the default made from the number.
template <class T, class UserIdOf, class DefaultOf>
QString userObjectText(std::uint32_t id, int dbId, bool prefixed, bool* defaulted,
                       UserIdOf userIdOf, DefaultOf defaultOf)
{
    // A database that is not open (a closed controller or media project) names nothing; views
    // and log lines must not fail on it.
    if (id == Archive::INVALID_OBJECT || !Archive::Database::exists(dbId))
        return QString();
    const auto object = Archive::ConstObjectPtr<T>::find(id, dbId);
    if (!object)
        return QString();
    const UserObjectId& userId = userIdOf(*object);
    return namedOrDefault(userId, defaultOf(*object, userId), prefixed, defaulted);
}

QString numberedPattern(const char* pattern, std::uint32_t number)
{
    return QCoreApplication::translate("QObject", pattern).arg(number);
}

// A name and a number that are not held as a user id.
QString nameOrPattern(const QString& name, const char* pattern, std::uint32_t number,
                      bool* defaulted)
{
    const bool generated = name.isEmpty();
    if (defaulted)
        *defaulted = generated;
    return generated ? numberedPattern(pattern, number) : name;
}

} // namespace

QString fixtureDisplayName(std::uint32_t fixtureId, bool prefixed)
{
    return userObjectText<Fixture>(
        fixtureId, 0, prefixed, nullptr,
        [](const Fixture& f) -> const UserObjectId& { return f.userId(); },
        [](const Fixture&, const UserObjectId&) { return QString(); });
}

QString groupDisplayName(std::uint32_t groupId, bool prefixed, bool* defaulted)
{
    switch (groupId) {
    case 0xFFFCu:
        return QCoreApplication::translate("QObject", "Simulation");
    case 0xFFFDu:
        return QCoreApplication::translate("QObject", "Controllers");
    case 0xFFFEu:
        return QCoreApplication::translate("QObject", "Scenes");
    case 0xFFFFu:
        return QCoreApplication::translate("QObject", "DALI");
    default:
        break;
    }
    if (groupId == Archive::INVALID_OBJECT)
        return QString();
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    if (!group)
        return QString();
    const UserObjectId& userId = group->userId();
    // A group numbered 0 shows its bare name.
    return namedOrDefault(
        userId, numberedPattern(QT_TRANSLATE_NOOP("QObject", "Group %1"), userId.number()),
        prefixed && userId.number() != 0, defaulted);
}

QString pixtureGroupDisplayName(std::uint32_t groupId, bool prefixed, bool* defaulted)
{
    return userObjectText<PixtureGroup>(
        groupId, 0, prefixed, defaulted,
        [](const PixtureGroup& g) -> const UserObjectId& { return g.userId(); },
        [](const PixtureGroup&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Group %1"), u.number());
        });
}

QString spaceDisplayName(std::uint32_t spaceId, bool prefixed, bool* defaulted)
{
    return userObjectText<Space>(
        spaceId, 0, prefixed, defaulted,
        [](const Space& s) -> const UserObjectId& { return s.userId(); },
        [spaceId](const Space&, const UserObjectId& u) {
            return spaceId == 0
                       ? QCoreApplication::translate("QObject", "Project Space")
                       : numberedPattern(QT_TRANSLATE_NOOP("QObject", "Space %1"), u.number());
        });
}

namespace {

QString sceneText(const Scene& scene, bool prefixed, bool* defaulted)
{
    if (scene.type() == Scene::Off) {
        if (defaulted)
            *defaulted = true;
        return QCoreApplication::translate("QObject", "Off");
    }
    const UserObjectId& userId = scene.userObjectId();
    return namedOrDefault(userId, wordAndNumber(Scene::typeName(scene.type()), userId.number()),
                          prefixed, defaulted);
}

} // namespace

QString sceneDisplayName(std::uint32_t sceneId, bool prefixed, bool* defaulted)
{
    if (sceneId == Archive::INVALID_OBJECT)
        return QString();
    const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!scene)
        return QString();
    return sceneText(*scene, prefixed, defaulted);
}

QString sceneDisplayName(const Scene& scene)
{
    return sceneText(scene, false, nullptr);
}

QString sceneListName(std::uint32_t sceneId)
{
    if (sceneId == Archive::INVALID_OBJECT)
        return QString();
    const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!scene)
        return QString();
    const QString name = sceneText(*scene, false, nullptr);
    const QString space =
        scene->type() == Scene::Off ? spaceDisplayName(scene->location().spaceId) : QString();
    return space.isEmpty() ? name : QCoreApplication::translate("QObject", "Off (%1)").arg(space);
}

QString staticSceneDisplayName(std::uint32_t sceneId, bool prefixed, bool* defaulted)
{
    return userObjectText<StaticScene>(
        sceneId, 0, prefixed, defaulted,
        [](const StaticScene& s) -> const UserObjectId& { return s.userObjectId(); },
        [](const StaticScene&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Scene %1"), u.number());
        });
}

QString timelineDisplayName(std::uint32_t timelineId, bool prefixed, bool* defaulted)
{
    return userObjectText<Timeline>(
        timelineId, 0, prefixed, defaulted,
        [](const Timeline& t) -> const UserObjectId& { return t.userObjectId(); },
        [](const Timeline&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Timeline %1"), u.number());
        });
}

QString triggerDisplayName(std::uint32_t triggerId, bool prefixed, bool* defaulted)
{
    if (triggerId == Archive::INVALID_OBJECT)
        return QString();
    const auto trigger = Archive::ConstObjectPtr<Trigger>::find(triggerId);
    if (!trigger)
        return QString();
    return triggerDisplayName(*trigger, prefixed, defaulted);
}

QString triggerDisplayName(const Trigger& trigger, bool prefixed, bool* defaulted)
{
    const UserObjectId& userId = trigger.userObjectId();
    return namedOrDefault(
        userId, numberedPattern(QT_TRANSLATE_NOOP("QObject", "Trigger %1"), userId.number()),
        prefixed, defaulted);
}

QString triggerScriptDisplayName(std::uint32_t scriptId, bool* defaulted)
{
    return userObjectText<TriggerScript>(
        scriptId, 0, false, defaulted,
        [](const TriggerScript& s) -> const UserObjectId& { return s.userObjectId(); },
        [](const TriggerScript&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Trigger Script %1"), u.number());
        });
}

QString tagDisplayName(std::uint32_t tagId, bool* defaulted)
{
    return userObjectText<Tag>(
        tagId, 0, false, defaulted,
        [](const Tag& t) -> const UserObjectId& { return t.userObjectId(); },
        [](const Tag& t, const UserObjectId&) { return tagDefaultName(t); });
}

QString tagDisplayName(const Tag& tag)
{
    return namedOrDefault(tag.userObjectId(), tagDefaultName(tag), false, nullptr);
}

QString tagDefaultName(const Tag& tag)
{
    return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Tag %1"), tag.userObjectId().number());
}

QString tagDefaultName(std::uint32_t tagId)
{
    if (tagId == Archive::INVALID_OBJECT)
        return QString();
    const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId);
    return tag ? tagDefaultName(*tag) : QString();
}

DisplayText tagSetDisplayName(std::uint32_t tagSetId, bool prefixed)
{
    DisplayText result;
    result.text = userObjectText<TagSet>(
        tagSetId, 0, prefixed, &result.defaulted,
        [](const TagSet& s) -> const UserObjectId& { return s.userObjectId(); },
        [](const TagSet& s, const UserObjectId& u) {
            return s.type() == TagSet::Type::Custom
                       ? numberedPattern(QT_TRANSLATE_NOOP("QObject", "Custom %1"), u.number())
                       : tagSetTypeName(int(s.type()));
        });
    return result;
}

QString mediaDisplayName(std::uint32_t clipId, bool* defaulted)
{
    return userObjectText<MediaClip>(
        clipId, 0, false, defaulted,
        [](const MediaClip& c) -> const UserObjectId& { return c.userId(); },
        [](const MediaClip& c, const UserObjectId& u) {
            const QString fileName = QFileInfo(c.resourceName()).fileName();
            return fileName.isEmpty()
                       ? numberedPattern(QT_TRANSLATE_NOOP("QObject", "Media %1"), u.number())
                       : fileName;
        });
}

QString customPresetDisplayName(std::uint32_t presetId)
{
    if (presetId == Archive::INVALID_OBJECT)
        return QString();
    const auto preset = Archive::ConstObjectPtr<CustomPreset>::find(presetId);
    if (!preset)
        return QString();
    return preset->name().isEmpty() ? QCoreApplication::translate("QObject", "Unnamed preset")
                                    : preset->name();
}

QString folderDisplayName(std::uint32_t folderId)
{
    static const char* const rootFolders[] = {
        QT_TRANSLATE_NOOP("QObject", "Media"), QT_TRANSLATE_NOOP("QObject", "Custom Presets"),
        QT_TRANSLATE_NOOP("QObject", "Scenes"), QT_TRANSLATE_NOOP("QObject", "Recordings")};
    if (folderId < std::size(rootFolders))
        return QCoreApplication::translate("QObject", rootFolders[folderId]);
    if (folderId == Archive::INVALID_OBJECT)
        return QString();
    const auto folder = Archive::ConstObjectPtr<ObjectFolder>::find(folderId);
    if (!folder)
        return QString();
    return folder->getUserName().isEmpty()
               ? QCoreApplication::translate("QObject", "Unnamed Folder")
               : folder->getUserName();
}

QString daliGroupDisplayName(std::uint32_t interfaceId, std::uint32_t groupNumber, bool prefixed,
                             bool* defaulted)
{
    if (interfaceId == Archive::INVALID_OBJECT)
        return QString();
    const auto daliInterface = Archive::ConstObjectPtr<DaliInterface>::find(interfaceId);
    if (!daliInterface)
        return QString();
    // The group names are stored under the control-gear frame type.
    const DaliInterface::Groups& groups = daliInterface->groups(DaliInterface::controlGearFrame);
    const auto entry = groups.find(groupNumber);
    if (entry == groups.end())
        return QString();
    QString text = nameOrPattern(entry->second.name(), QT_TRANSLATE_NOOP("QObject", "Group %1"),
                                 groupNumber, defaulted);
    if (prefixed)
        text = QString::number(groupNumber) + QStringLiteral(": ") + text;
    return text;
}

QString daliSceneDisplayName(double sceneNumber, bool* defaulted)
{
    using SceneTable = Archive::ArchiveDirectory<DaliScene, 13u>;
    const auto table = Archive::ConstObjectPtr<SceneTable>::find(DaliSceneTable::tableId);
    if (!table)
        return QString();
    const Archive::ObjectId sceneId = table->idForNumber(sceneNumber);
    if (sceneId == Archive::INVALID_OBJECT)
        return QString();
    const auto scene = Archive::ConstObjectPtr<DaliScene>::find(sceneId);
    if (!scene)
        return QString();
    const bool generated = scene->name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    return generated ? QCoreApplication::translate("QObject", "Scene %1")
                           .arg(QString::number(sceneNumber, 'g', -1))
                     : scene->name();
}

QString fontDisplayName(std::uint32_t fontId, bool* defaulted, int dbId)
{
    return userObjectText<FontData>(
        fontId, dbId, false, defaulted,
        [](const FontData& f) -> const UserObjectId& { return f.identity(); },
        [](const FontData&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Font %1"), u.number());
        });
}

QString interfaceDisplayName(std::uint32_t configurationId, bool* defaulted)
{
    if (configurationId == Archive::INVALID_OBJECT)
        return QString();
    const auto configuration =
        Archive::ConstObjectPtr<InterfaceConfiguration>::find(configurationId);
    if (!configuration)
        return QString();
    return nameOrPattern(configuration->name(), QT_TRANSLATE_NOOP("QObject", "Interface %1"),
                         configuration->number(), defaulted);
}

QString interfaceFontDisplayName(std::uint32_t fontId, bool* defaulted)
{
    if (fontId == Archive::INVALID_OBJECT)
        return QString();
    const auto font = Archive::ConstObjectPtr<InterfaceFont>::find(fontId);
    if (!font)
        return QString();
    return nameOrPattern(font->name(), QT_TRANSLATE_NOOP("QObject", "Font %1"), font->number(),
                         defaulted);
}

QString pageSwitcherDisplayName(std::uint32_t switcherId, bool* defaulted)
{
    return userObjectText<InterfacePageSwitcher>(
        switcherId, 0, false, defaulted,
        [](const InterfacePageSwitcher& s) -> const UserObjectId& { return s.userObjectId(); },
        [](const InterfacePageSwitcher& s, const UserObjectId&) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Page Switcher %1"), s.number());
        });
}

QString ioModuleInstanceDisplayName(std::uint32_t instanceId, bool* defaulted)
{
    if (instanceId == Archive::INVALID_OBJECT)
        return QString();
    const auto instance = Archive::ConstObjectPtr<IoMInstance>::find(instanceId);
    if (!instance)
        return QString();
    const auto module = instance->moduleId() == Archive::INVALID_OBJECT
                            ? Archive::ConstObjectPtr<IoModule>()
                            : Archive::ConstObjectPtr<IoModule>::find(instance->moduleId());
    const UserObjectId& userId = instance->userId();
    const QString moduleName = module ? module->package().name : QString();
    return namedOrDefault(userId, wordAndNumber(moduleName, userId.number()), false, defaulted);
}

QString ioModuleInstanceDisplayName(const IoModule* module, const IoMInstance* instance,
                                    bool* defaulted)
{
    if (!module || !instance)
        return QString();
    const UserObjectId& userId = instance->userId();
    return namedOrDefault(userId, wordAndNumber(module->package().name, userId.number()), false,
                          defaulted);
}

QString edmxBusDisplayName(std::uint32_t busId, bool prefixed, bool withUniverse, bool* defaulted)
{
    if (busId == Archive::INVALID_OBJECT)
        return QString();
    const auto bus = Archive::ConstObjectPtr<EdmxPassThroughBus>::find(busId);
    if (!bus)
        return QString();
    const UserObjectId& userId = bus->userId();
    QString text = namedOrDefault(
        userId, numberedPattern(QT_TRANSLATE_NOOP("QObject", "Bus %1"), userId.number()), prefixed,
        defaulted);
    if (withUniverse && bus->hasInputUniverse()) {
        // The bus protocols that carry a universe number: 2 Art-Net, 3 sACN (unbranded).
        QString protocol;
        if (bus->inputProtocol() == 2)
            protocol = QStringLiteral("Art-Net");
        else if (bus->inputProtocol() == 3)
            protocol = QStringLiteral("sACN");
        if (!protocol.isEmpty())
            text += QStringLiteral(" - ") + protocol + QLatin1Char(' ') +
                    QString::number(bus->inputUniverse());
    }
    return text;
}

QString playlistDisplayName(std::uint32_t playlistId, bool* defaulted)
{
    // Playlists live in the media-project database.
    constexpr int mediaProjectDb = 3;
    if (playlistId == Archive::INVALID_OBJECT || !Archive::Database::exists(mediaProjectDb))
        return QString();
    return userObjectText<Vob::Playlist>(
        playlistId, mediaProjectDb, false, defaulted,
        [](const Vob::Playlist& p) -> const UserObjectId& { return p.userId(); },
        [](const Vob::Playlist&, const UserObjectId& u) {
            return numberedPattern(QT_TRANSLATE_NOOP("QObject", "Playlist %1"), u.number());
        });
}

QString controlEventText(std::uint32_t controlId, int event)
{
    if (controlId == Archive::INVALID_OBJECT)
        return QString();
    const auto control = Archive::ConstObjectPtr<InterfaceControl>::find(controlId);
    if (!control)
        return QString();
    switch (event) {
    case 1:
        return control->name() + QLatin1Char(' ') +
               QCoreApplication::translate("QObject", "pressed");
    case 2:
        return control->name() + QLatin1Char(' ') +
               QCoreApplication::translate("QObject", "increment");
    case 3:
        return control->name() + QLatin1Char(' ') +
               QCoreApplication::translate("QObject", "decrement");
    default:
        return control->name();
    }
}

QString ioModuleTemplateText(const IoMTypeKey& key, const IoModuleTemplateNames& templates)
{
    const auto tracker = Archive::ConstObjectPtr<IoMTypeTracker>::find(IoMTypeTracker::singletonId);
    if (!tracker)
        return QString();
    const std::int32_t owner = tracker->ownerOf(key);
    if (owner < 0)
        return QString();
    const std::uint32_t moduleId = std::uint32_t(owner);
    const auto module = Archive::ConstObjectPtr<IoModule>::find(moduleId);
    if (!module)
        return QString();
    const std::uint16_t index = module->templateIndex(key);
    const QString title = templates.moduleTitle(moduleId);
    const std::vector<QString> names = templates.templateNames(moduleId, key.kind);
    // A key that no longer matches the module's templates (the module was updated since) reads
    // the module's title alone rather than failing in a view or a log line.
    if (index >= names.size())
        return title;
    const QString& name = names[index];
    return title.isEmpty() ? name : title + QStringLiteral(": ") + name;
}

QString targetKeyDisplayName(std::uint64_t key)
{
    const auto kind = std::uint8_t(key & 0xff);
    const auto id = std::uint32_t(((key >> 8) & 0xff) << 8 | ((key >> 16) & 0xff));
    constexpr std::uint8_t spaceKind = 22;
    constexpr std::uint8_t groupKind = 3;
    constexpr std::uint8_t fixtureKind = 1;
    switch (kind) {
    case spaceKind:
        return spaceDisplayName(id);
    case groupKind:
        return groupDisplayName(id);
    case fixtureKind:
        return fixtureDisplayName(id);
    default:
        return QString();
    }
}
