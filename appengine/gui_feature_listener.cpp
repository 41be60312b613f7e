#include "appengine/gui_feature_listener.h"

GuiFeatureListener::GuiFeatureListener(GuiFeaturesManager& manager)
    : m_watched(GuiFeatureCount), m_manager(&manager)
{
    m_id = manager.addListener(
        [this](void*, GuiFeaturesManager::FeatureSet changed) { onFeaturesChanged(changed); },
        nullptr);
}

GuiFeatureListener::~GuiFeatureListener()
{
    if (m_id != GuiFeaturesManager::idLimit && m_manager)
        m_manager->removeListener(m_id);
}

void GuiFeatureListener::setFeatureWatched(int feature, bool watched)
{
    if (feature >= 0 && feature < GuiFeatureCount)
        m_watched.set(std::size_t(feature), watched);
}

void GuiFeatureListener::setAllFeaturesWatched(bool watched)
{
    if (watched)
        m_watched.set();
    else
        m_watched.reset();
}

void GuiFeatureListener::onFeaturesChanged(const GuiFeaturesManager::FeatureSet& changed)
{
    if (changed.size() == m_watched.size() && (changed & m_watched).any())
        featuresChanged();
}
