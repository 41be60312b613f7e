// One element of a fixture: a cell of a multi-cell fixture, a head of a multi-head unit or the
// single element of a simple fixture. Its definition lives in the fixture's model; the element
// holds which fixture it belongs to, which definition it is, and the names the user gave to
// parameter ranges of this element. Kept in typed array 3; `Fixture::setModel` creates them.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class FixtureModelElement;

class FixtureElement : public Archive::ObjectBase
{
public:
    // (function number, range index) -> name.
    using RangeNames = std::map<std::pair<std::uint32_t, std::uint32_t>, QString>;

    static int staticTypeCode() { return 125; }
    // Typed array 3 holds at most this many elements; larger ids come from damaged projects.
    static constexpr std::uint32_t idCapacity = 2000;

    std::uint32_t fixtureId() const { return m_fixtureId; }
    std::uint16_t elementIndex() const { return m_elementIndex; }
    void setOwner(std::uint32_t fixtureId, std::uint16_t elementIndex);
    // Back to the registered defaults: no fixture, index 0, no names.
    void reset();

    const RangeNames& rangeNames() const { return m_rangeNames; }
    void setRangeNames(const RangeNames& names);
    void copyRangeNamesFrom(const FixtureElement& source);
    // The stored names of one function by range index.
    std::map<std::uint32_t, QString> rangeNamesFor(std::uint32_t function) const;
    bool hasRangeName(std::uint32_t function, std::uint32_t range) const;
    QString storedRangeName(std::uint32_t function, std::uint32_t range) const;

    // Whether the user may name the range (looked up in the committed fixture and model).
    bool isNameableRange(std::uint32_t function, std::uint32_t range) const;
    // Stores a name for a nameable range (an empty name too); false for any other range.
    bool setRangeName(std::uint32_t function, std::uint32_t range, const QString& name);
    void clearRangeName(std::uint32_t function, std::uint32_t range);
    // The stored name of a nameable range, else the definition's own name; empty when the
    // range cannot be named.
    QString rangeName(std::uint32_t function, std::uint32_t range) const;
    // The name to show for any range: a range named after a nameable range shows the user's
    // name for that range in place of its own.
    QString displayRangeName(std::uint32_t function, std::uint32_t range) const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureElement* clone() const override;

private:
    // This element's definition in the committed model of the owning fixture (sharing the
    // model's lifetime); null when the fixture, the model or the definition is missing.
    std::shared_ptr<const FixtureModelElement> definition() const;
    void readEmbeddedDefinition(InStream& in);
    void readLegacyRecords(InStream& in);

    std::uint32_t m_fixtureId = Archive::INVALID_OBJECT;
    std::uint16_t m_elementIndex = 0;
    RangeNames m_rangeNames;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureElement>()
{
    return 3;
}
