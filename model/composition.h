// A video composition: the content targets (numbered 0 to 7) that one video controller (device
// types 4 and 5) plays onto regions of its output. Instances are addressed from outside by one
// byte, target x 16 + instance; 255 names none. Kept in typed array 36; the project's fix-ups
// make compositions for the video controllers of older projects.
#pragma once

#include "model/content_target.h"
#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <map>
#include <optional>

class Composition : public Archive::ObjectBase
{
public:
    using Targets = std::map<std::uint8_t, ContentTarget>;

    static constexpr std::uint8_t noAddress = 255;

    static int staticTypeCode() { return 250; }

    // target x 16 + instance, or noAddress when either lies above 15.
    static std::uint8_t packAddress(std::uint32_t target, std::uint32_t instance);
    static std::uint8_t targetOf(std::uint8_t address) { return address >> 4; }
    static std::uint8_t instanceOf(std::uint8_t address) { return address & 0x0F; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t controllerId() const { return m_controllerId; }
    void setControllerId(std::uint32_t id) { m_controllerId = id; }

    const Targets& targets() const { return m_targets; }
    bool containsTarget(std::uint8_t number) const { return m_targets.count(number) != 0; }
    std::optional<ContentTarget> target(std::uint8_t number) const;
    // Writable access to a present target, null otherwise.
    ContentTarget* editTarget(std::uint8_t number);
    // False when the number is taken.
    bool insertTarget(std::uint8_t number, const ContentTarget& target);
    void removeTarget(std::uint8_t number) { m_targets.erase(number); }

    // Creates the target with the size when it is missing, then adds an instance at the
    // position. The instance's address, or noAddress when the target holds eight instances (a
    // target made by this call stays) or the number lies above 15 (nothing is made).
    std::uint8_t addInstance(std::uint8_t targetNumber, const QSize& size, const QPointF& position);
    // Removes the instance, and its target when that holds no more instances.
    void removeInstance(std::uint8_t address);
    bool containsInstance(std::uint8_t address) const;
    // Iteration over the addresses in target, then instance order; noAddress when there is no
    // such instance or (next, previous) the address's target does not exist.
    std::uint8_t firstInstance() const;
    std::uint8_t lastInstance() const;
    std::uint8_t nextInstance(std::uint8_t address) const;
    std::uint8_t previousInstance(std::uint8_t address) const;
    int instanceCount() const;

    bool operator==(const Composition& other) const;
    bool operator!=(const Composition& other) const { return !(*this == other); }

    // Archives before version 300 store the name then the number; before 62 no targets.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Composition* clone() const override;

private:
    UserObjectId m_userId;
    std::uint32_t m_controllerId = Archive::INVALID_OBJECT;
    Targets m_targets;
};

template <> inline Archive::ArrayId getArrayIdForType<Composition>()
{
    return 36;
}
