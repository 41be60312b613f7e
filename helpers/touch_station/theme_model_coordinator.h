// The theme and skin steps' working copy of the touch station configuration: the theme, the
// default skin, the skin tag set, the tag being given a skin, and the skins linked to tags.
// Loaded from the stations' property model and the stations; written back as undo commands.
#pragma once

#include "model/interface/touch_types.h"

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QObject>
#include <QUuid>

#include <map>

class QAbstractItemModel;
class TaggedSkinsModel;
class TouchStationPropertyModel;
class TovikAppEngine;

class ThemeModelCoordinator : public QObject
{
    Q_OBJECT
public:
    ThemeModelCoordinator(const bitvector& stations, TouchStationPropertyModel* propertyModel,
                          TovikAppEngine& engine, QObject* parent = nullptr);
    ~ThemeModelCoordinator() override;

    // The engine's list of themes and skins; null when it has none.
    QAbstractItemModel* themeLibraryModel() const;
    TaggedSkinsModel* taggedSkins() const { return m_taggedSkins; }

    QUuid themeId() const { return m_themeId; }
    Touch::SkinId defaultSkin() const { return m_defaultSkin; }
    bool hasSkinTagSet() const { return m_hasSkinTagSet; }
    Archive::ObjectId skinTagSet() const { return m_skinTagSet; }
    Archive::ObjectId currentTag() const { return m_currentTag; }

    void setThemeId(const QUuid& themeId);
    void setDefaultSkin(Touch::SkinId skin);
    void setSkinTagSet(Archive::ObjectId tagSetId);
    void setCurrentTag(Archive::ObjectId tagId);
    void setTaggedSkins(const std::map<std::uint32_t, Touch::SkinId>& skins);
    // The theme and the tagged skins as undo commands; the default skin and skin tag set into
    // the property model, which writes them when it is applied.
    void commitTheme();

signals:
    void currentThemeIdChanged(QUuid newThemeId);
    void currentDefaultSkinChanged(Touch::SkinId newDefaultSkin);
    void currentSkinTagsetChanged(Archive::ObjectId newTagset);
    void currentTagChanged(Archive::ObjectId newTag);

private:
    void load();
    void reloadTaggedSkins();

    TovikAppEngine& m_engine;
    bitvector m_stations;
    TaggedSkinsModel* m_taggedSkins = nullptr;
    TouchStationPropertyModel* m_propertyModel;
    QUuid m_themeId;
    Touch::SkinId m_defaultSkin = Touch::noSkin;
    Archive::ObjectId m_skinTagSet = 0;
    bool m_hasSkinTagSet = false;
    Archive::ObjectId m_currentTag = Archive::INVALID_OBJECT;
};
