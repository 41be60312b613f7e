// Available while a project is open, the "Select" state is active, and the open project holds
// at least one tag and at least one Static, Dynamic or Timeline scene: the condition for tagging
// scenes. The scene count is kept up to date from the scene array's commits.
#pragma once

#include "appengine/walkthrough/walkthrough_availability.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QAbstractState;

namespace Archive {
class ArrayTransponder;
}

class SceneTagAvailability : public WalkthroughAvailability
{
    Q_OBJECT

public:
    SceneTagAvailability(QAbstractState* projectOpen, QAbstractState* select,
                         QObject* parent = nullptr);
    ~SceneTagAvailability() override;

    bool isAvailable() const override;

    // The counted scenes of the open project; 0 while none is open.
    std::uint64_t sceneCount() const { return m_sceneCount; }

private:
    void onProjectOpened();
    void onProjectClosed();
    std::uint64_t countScenes() const;

    QPointer<QAbstractState> m_select;
    int m_dbId = -1;
    std::uint64_t m_sceneCount = 0;
    std::unique_ptr<Archive::ArrayTransponder> m_scenes;
    std::unique_ptr<Archive::ArrayTransponder> m_tags;
};
