#include "helpers/touch_station/theme_model_coordinator.h"

#include "helpers/touch_station/tagged_skins_model.h"

#include "commands/set_property_command.h"
#include "commands/set_touch_station_tagged_skin_map_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "property_models/touch_station_property_model.h"
#include "touch/appengine/theme_library_model.h"
#include "touch/appengine/touch_engine_services.h"
#include "touch/base/theme_description.h"
#include "touch/base/theme_library.h"

#include "model/touch_station.h"

#include "archive/object_access.h"

#include <memory>

ThemeModelCoordinator::ThemeModelCoordinator(const bitvector& stations,
                                             TouchStationPropertyModel* propertyModel,
                                             TovikAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine), m_stations(stations), m_propertyModel(propertyModel)
{
    // The signals' argument types by the names they are declared with, so that queued
    // connections, spies and QML receive their values.
    qRegisterMetaType<Touch::SkinId>("Touch::SkinId");
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
    m_taggedSkins = new TaggedSkinsModel(engine, this, this);
    load();
}

ThemeModelCoordinator::~ThemeModelCoordinator() = default;

QAbstractItemModel* ThemeModelCoordinator::themeLibraryModel() const
{
    return engineThemeLibraryModel(m_engine);
}

void ThemeModelCoordinator::load()
{
    const QVariant theme = m_propertyModel->value(TouchStationPropertyModel::ThemeId);
    m_themeId = theme.isValid() ? theme.toUuid() : QUuid();
    emit currentThemeIdChanged(m_themeId);
    const QVariant skin = m_propertyModel->value(TouchStationPropertyModel::DefaultSkin);
    m_defaultSkin = skin.isValid() ? Touch::SkinId(skin.toUInt()) : Touch::noSkin;
    emit currentDefaultSkinChanged(m_defaultSkin);
    const QVariant tagSet = m_propertyModel->value(TouchStationPropertyModel::SkinTagSet);
    if (tagSet.isValid()) {
        m_skinTagSet = tagSet.toUInt();
        m_hasSkinTagSet = true;
        emit currentSkinTagsetChanged(m_skinTagSet);
    } else {
        m_skinTagSet = 0;
        m_hasSkinTagSet = false;
    }
    reloadTaggedSkins();
}

void ThemeModelCoordinator::reloadTaggedSkins()
{
    // The links every station shares, tag and skin alike.
    TouchStation::TaggedSkins common;
    bool first = true;
    for (const std::size_t id : Zelkor::setBitIds(m_stations)) {
        const auto station = Archive::findCurrentObject<TouchStation>(std::uint32_t(id));
        if (!station)
            continue;
        const TouchStation::TaggedSkins& skins = station->taggedSkins();
        if (first) {
            common = skins;
            first = false;
            continue;
        }
        for (auto entry = common.begin(); entry != common.end();) {
            const auto other = skins.find(entry->first);
            if (other == skins.end() || other->second != entry->second)
                entry = common.erase(entry);
            else
                ++entry;
        }
    }
    m_taggedSkins->clearTagSkins();
    for (const auto& [tag, skin] : common)
        m_taggedSkins->setTagSkin(tag, skin);
}

void ThemeModelCoordinator::setThemeId(const QUuid& themeId)
{
    if (themeId == m_themeId)
        return;
    m_themeId = themeId;
    m_propertyModel->setValue(TouchStationPropertyModel::ThemeId, themeId);
    m_taggedSkins->clearTagSkins();
    emit currentThemeIdChanged(m_themeId);
}

void ThemeModelCoordinator::setDefaultSkin(Touch::SkinId skin)
{
    if (skin == m_defaultSkin)
        return;
    m_defaultSkin = skin;
    emit currentDefaultSkinChanged(m_defaultSkin);
}

void ThemeModelCoordinator::setSkinTagSet(Archive::ObjectId tagSetId)
{
    if (m_hasSkinTagSet && m_skinTagSet == tagSetId)
        return;
    m_skinTagSet = tagSetId;
    m_hasSkinTagSet = true;
    m_taggedSkins->clearTagSkins();
    emit currentSkinTagsetChanged(m_skinTagSet);
}

void ThemeModelCoordinator::setCurrentTag(Archive::ObjectId tagId)
{
    if (tagId == m_currentTag)
        return;
    m_currentTag = tagId;
    emit currentTagChanged(m_currentTag);
}

void ThemeModelCoordinator::setTaggedSkins(const std::map<std::uint32_t, Touch::SkinId>& skins)
{
    m_taggedSkins->clearTagSkins();
    for (const auto& [tag, skin] : skins)
        m_taggedSkins->setTagSkin(tag, skin);
}

void ThemeModelCoordinator::commitTheme()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    const Touch::ThemeLibrary* library = engineThemeLibrary(m_engine);
    const Touch::ThemeDescription* theme = library ? library->find(m_themeId) : nullptr;
    if (theme && undo) {
        using ThemeCommand =
            SetPropertyCommand<TouchStation, TouchStation::ThemeKey, const TouchStation::ThemeKey&>;
        auto command = std::make_unique<ThemeCommand>(
            m_stations, TouchStation::ThemeKey(m_themeId, unsigned(theme->revision)),
            &TouchStation::getTheme, tr("Set Theme"), &TouchStation::setTheme, true, -1);
        undo->push(command);
    }
    m_propertyModel->setValue(TouchStationPropertyModel::DefaultSkin, int(m_defaultSkin));
    m_propertyModel->setValue(TouchStationPropertyModel::SkinTagSet,
                              m_hasSkinTagSet ? m_skinTagSet : 0xFFFFFFFFu);
    if (undo) {
        auto command = std::make_unique<SetTouchStationTaggedSkinMapCommand>(
            m_stations, m_taggedSkins->tagSkins());
        undo->push(command);
    }
}
