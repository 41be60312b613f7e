// A trigger of the project: something that can happen on a controller or on a device attached
// to it (start-up, a timeline starting, a time of day, an input changing, a button, a message, a
// DALI event, an IO-module event and so on), the conditions that must then hold and the actions
// to run, both listed by object id. The trigger manager matches events against its data. Kept in
// typed array 16.
#pragma once

#include "model/rd_key.h"
#include "model/trigger_data.h"
#include "model/trigger_type.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <list>

class Trigger : public Archive::ObjectBase
{
public:
    using Ids = std::list<std::uint32_t>;

    static int staticTypeCode() { return 107; }

    // Type families.
    static bool isDaliTrigger(std::int32_t type);
    static bool isIoModuleTrigger(std::int32_t type) { return type == TRIGGER_IO_MODULE; }
    static bool isWkrTrigger(std::int32_t type);
    // Whether the event of the type comes from a remote device rather than the controller.
    static bool targetsRemoteDevice(std::int32_t type, const RDKey& device);
    // Both timeline types, both serial and Ethernet input, or both scene types.
    static bool sameFamily(std::int32_t a, std::int32_t b);

    // The controller of an online or offline trigger: "Any controller" for serial 0, else
    // "Controller %1".
    static QString controllerSerialText(std::uint32_t serial);
    // The event source of a DALI-2 trigger: "Any source" when address and instance are both
    // 255, else the scheme's name and the address (with "/" and the instance for scheme 2),
    // 255 shown as "any".
    static QString dali2SourceText(std::int32_t scheme, std::uint8_t address,
                                   std::uint8_t instance);
    static bool sameDali2Source(const TriggerData& a, const TriggerData& b);

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }
    const QString& comment() const { return m_comment; }
    // Stored with every line feed replaced by a space.
    void setComment(const QString& comment);

    const TriggerData& data() const { return m_data; }
    TriggerData& data() { return m_data; }
    void setData(const TriggerData& data) { m_data = data; }

    std::uint8_t option() const { return m_option; }
    void setOption(std::uint8_t option) { m_option = option; }
    // An event that fired a trigger of the local controller is matched against no later one.
    bool consumesEvent() const { return m_consumesEvent; }
    void setConsumesEvent(bool consumes) { m_consumesEvent = consumes; }
    bool optionFlag() const { return m_optionFlag; }
    void setOptionFlag(bool flag) { m_optionFlag = flag; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    const Ids& conditionIds() const { return m_conditionIds; }
    const Ids& actionIds() const { return m_actionIds; }
    // Insert before index; a negative index, or one not below the size, appends. Answer the
    // index used.
    int insertCondition(std::uint32_t id, int index) { return insertId(m_conditionIds, id, index); }
    int insertAction(std::uint32_t id, int index) { return insertId(m_actionIds, id, index); }
    // Remove the first occurrence; index receives its former position, -1 when absent.
    void removeCondition(std::uint32_t id, int& index) { index = removeId(m_conditionIds, id); }
    void removeAction(std::uint32_t id, int& index) { index = removeId(m_actionIds, id); }
    int conditionIndex(std::uint32_t id) const { return indexOf(m_conditionIds, id); }
    int actionIndex(std::uint32_t id) const { return indexOf(m_actionIds, id); }

    // The DALI interface of the DALI types; -1 (or no change) for others.
    std::int32_t daliInterfaceId() const;
    void setDaliInterfaceId(std::int32_t interfaceId);
    // The address of DALI input and ballast-error triggers; 0xFFFF (or no change) for others.
    std::uint16_t daliAddress() const;
    void setDaliAddress(std::uint16_t address);
    // The playback group of the timeline and scene types; -1 (or no change) for others.
    std::int32_t playbackGroupId() const;
    void setPlaybackGroupId(std::int32_t groupId);
    // The IO-module part's type id (0xFFFF without one) and instance (-1 without one).
    std::uint16_t ioModuleTemplateIndex() const;
    std::int32_t ioModuleInstanceId() const;
    void setIoModuleInstanceId(std::int32_t instanceId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Trigger* clone() const override;

private:
    static int insertId(Ids& ids, std::uint32_t id, int index);
    static int removeId(Ids& ids, std::uint32_t id);
    static int indexOf(const Ids& ids, std::uint32_t id);
    static void readIdentity(InStream& in, UserObjectId& userId, QString& comment);

    UserObjectId m_userObjectId;
    QString m_comment;
    TriggerData m_data;
    std::uint8_t m_option = 0;
    bool m_consumesEvent = true;
    bool m_optionFlag = true;
    bool m_enabled = true;
    Ids m_conditionIds;
    Ids m_actionIds;
};

template <> inline Archive::ArrayId getArrayIdForType<Trigger>()
{
    return 16;
}
