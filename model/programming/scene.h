// A scene as the user places it on the plan and activates it: a numbered, named, tagged object
// in a space whose type says what it plays: a `StaticScene` (Static, and the space's Off scene)
// or a `Timeline` (Dynamic, Timeline). The canvas, the scene editor, the space engine and the
// schedule read it. Kept in typed array 48 ("scene").
#pragma once

#include "model/space_location.h"
#include "model/taggable_object.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"

#include <QString>

#include <cstdint>

class Scene : public TaggableObject
{
public:
    enum Type : std::uint8_t { Static = 0, Dynamic = 1, Timeline = 2, Off = 3, None = 255 };

    static int staticTypeCode() { return 446; }

    // "Static", "Dynamic" or "Timeline" (context "Scene::Type"); empty for other types.
    static QString typeName(int type);

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& id) { m_userObjectId = id; }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }
    std::uint8_t type() const { return m_type; }
    void setType(std::uint8_t type) { m_type = type; }
    // Static, Dynamic and Timeline scenes; the Off scene is the space's own.
    bool isUserScene() const { return m_type < Off; }
    const SpaceLocation& location() const { return m_location; }
    void setLocation(const SpaceLocation& location) { m_location = location; }
    // The static scene (types 0 and 3) or timeline (types 1 and 2) played; INVALID_OBJECT: none.
    std::uint32_t content() const { return m_content; }
    void setContent(std::uint32_t content) { m_content = content; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // From version 612 the tags come first; older archives store them last.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Scene* clone() const override;

private:
    void readOwnFields(InStream& in);

    UserObjectId m_userObjectId;
    std::uint8_t m_type = None;
    SpaceLocation m_location;
    std::uint32_t m_content = 0xFFFFFFFFu;
    bool m_visible = true;
};

template <> inline Archive::ArrayId getArrayIdForType<Scene>()
{
    return 48;
}
