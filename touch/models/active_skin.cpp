#include "touch/models/active_skin.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/project_data.h"
#include "touch/models/tag_object_model.h"

#include "zelkor_core/assertions.h"

namespace Touch {

ActiveSkin::ActiveSkin(std::shared_ptr<TagObjectModel> tagModel, ActiveTagLookup* lookup,
                       QObject* parent)
    : QObject(parent)
{
    ZELKOR_ASSERT(tagModel);
    m_tagModel = std::move(tagModel);
    // The skin id travels as its own name in queued connections and spies.
    qRegisterMetaType<Touch::SkinId>("Touch::SkinId");
    if (lookup)
        connect(lookup, &ActiveTagLookup::activeTagForTagSetChanged, this,
                &ActiveSkin::onActiveTagChanged);
}

void ActiveSkin::load(const ProjectData& data)
{
    m_tagSkins = data.tagSkins;
    m_defaultSkin = data.defaultSkin;
    for (const auto& tagSkin : m_tagSkins)
        m_watchedTagSets.insert(m_tagModel->tagSetId(tagSkin.first));
    evaluate();
}

void ActiveSkin::clear()
{
    m_tagSkins.clear();
    m_watchedTagSets.clear();
    m_defaultSkin = noSkin;
    evaluate();
}

void ActiveSkin::setActiveSkin(SkinId skin)
{
    if (skin == m_activeSkin)
        return;
    m_activeSkin = skin;
    emit activeSkinChanged(skin);
}

void ActiveSkin::evaluate()
{
    SkinId result = m_defaultSkin;
    for (const auto& tagSkin : m_tagSkins) {
        if (m_tagModel->isTagActive(tagSkin.first)) {
            result = tagSkin.second;
            break;
        }
    }
    setActiveSkin(result);
}

void ActiveSkin::onActiveTagChanged(TagId, TagSetId tagSet)
{
    // The tag model is asked anew; the reported tag is not needed.
    if (m_watchedTagSets.count(tagSet))
        evaluate();
}

} // namespace Touch
