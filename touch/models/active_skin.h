// The skin a touch station shows: the skin of the first active tag of the station's tag skins,
// else the station's default skin, else none (255, the theme's own look).
#pragma once

#include "touch/base/touch_ids.h"

#include "model/interface/touch_types.h"

#include <QObject>

#include <map>
#include <memory>
#include <set>

namespace Touch {

class ActiveTagLookup;
class TagObjectModel;
struct ProjectData;

class ActiveSkin : public QObject
{
    Q_OBJECT

public:
    // The tag model is required.
    ActiveSkin(std::shared_ptr<TagObjectModel> tagModel, ActiveTagLookup* lookup,
               QObject* parent = nullptr);

    void load(const ProjectData& data);
    void clear();
    void refresh() { evaluate(); }
    void setActiveSkin(SkinId skin);
    SkinId activeSkin() const { return m_activeSkin; }

signals:
    void activeSkinChanged(Touch::SkinId newActiveSkin);

private:
    void evaluate();
    void onActiveTagChanged(TagId tag, TagSetId tagSet);

    std::shared_ptr<TagObjectModel> m_tagModel;
    std::map<TagId, SkinId> m_tagSkins;
    SkinId m_defaultSkin = noSkin;
    std::set<TagSetId> m_watchedTagSets;
    SkinId m_activeSkin = noSkin;
};

} // namespace Touch
