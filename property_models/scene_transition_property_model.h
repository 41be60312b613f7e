// The transition (fade) time of the scene being edited, for the scene editor's transition panel:
// one property, in milliseconds, mirrored from the look editor's fade time (in centiseconds)
// while a static or dynamic scene is set. Setting it sets the look's fade time in whole
// centiseconds; for a dynamic scene the selected timeline elements get the same fade time as a
// step of their own. Any other scene, a scene that cannot be found, or none: no scene, time 0.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include "archive/object_base.h"

#include <QMetaObject>

#include <chrono>
#include <cstdint>

class SceneTransitionAccess;

class SceneTransitionPropertyModel : public AbstractPropertyModel
{
public:
    enum Property { TransitionTime = 0 };

    SceneTransitionPropertyModel(SceneTransitionAccess& owner, QObject* parent = nullptr);
    ~SceneTransitionPropertyModel() override;

    void setScene(Archive::ObjectId scene);
    Archive::ObjectId scene() const { return m_scene; }
    // setValue(TransitionTime, time); always true.
    bool setTransitionTime(std::chrono::milliseconds time);

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;

private:
    void update();

    SceneTransitionAccess& m_owner;
    Archive::ObjectId m_scene = Archive::INVALID_OBJECT;
    std::uint8_t m_type = 255;
    std::chrono::milliseconds m_time{0};
    QMetaObject::Connection m_connection;
};
