// The programming a Static or Off scene plays: one `Look` with its fade time, the scene's number
// and name, two stored numbers and the recordable switch. Kept in typed array 6
// ("static_scene"); a `Scene` of type 0 or 3 names it by id.
#pragma once

#include "model/programming/look.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>

class StaticScene : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 191; }

    // The defaults; the look's fade time is the compact code 0.
    StaticScene();

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& id) { m_userObjectId = id; }
    QString getUserName() const { return m_userObjectId.name(); }
    std::uint32_t secondNumber() const { return m_secondNumber; }
    void setSecondNumber(std::uint32_t number) { m_secondNumber = number; }
    std::int16_t thirdNumber() const { return m_thirdNumber; }
    void setThirdNumber(std::int16_t number) { m_thirdNumber = number; }
    // Users replace the look whole and normalise it after changing it.
    const Look& look() const { return m_look; }
    Look& look() { return m_look; }
    void setLook(const Look& look) { m_look = look; }
    bool isRecordable() const { return m_recordable; }
    void setRecordable(bool recordable) { m_recordable = recordable; }

    void removeElements(const bitvector& mask) { m_look.removeElements(mask); }

    // Archives 92 to 501 store the scene's DALI values behind the look; they go to the load's
    // legacy record under the object id (read and dropped when the load has none).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    StaticScene* clone() const override;

private:
    void readLegacyDaliValues(InStream& in);

    UserObjectId m_userObjectId;
    std::uint32_t m_secondNumber = 0xFFFFFFFFu;
    std::int16_t m_thirdNumber = 0;
    Look m_look;
    bool m_recordable = true;
};

template <> inline Archive::ArrayId getArrayIdForType<StaticScene>()
{
    return 6;
}
