// The project object of the media-oriented second project model (typed array 1 of such a
// document): its identity, a name and two keyed tables of id pairs with their labels. Documents of
// this kind are only read, cloned and written back here, so every stored field round-trips.
//
// Stored as the text, uuid, second uuid, a u32 value and the name; then the pair sets (map of a
// u32 key to a set of raw u32 pairs) and the pair labels (map of a raw u32 pair to a QString).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Vob {

class Project : public Archive::ObjectBase
{
public:
    using IdPair = std::pair<std::uint32_t, std::uint32_t>;
    using PairSets = std::map<std::uint32_t, std::set<IdPair>>;
    using PairLabels = std::map<IdPair, QString>;

    static int staticTypeCode() { return 350; }

    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QUuid& secondUuid() const { return m_secondUuid; }
    void setSecondUuid(const QUuid& uuid) { m_secondUuid = uuid; }
    std::uint32_t value() const { return m_value; }
    void setValue(std::uint32_t value) { m_value = value; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const PairSets& pairSets() const { return m_pairSets; }
    void setPairSets(const PairSets& sets) { m_pairSets = sets; }
    const PairLabels& pairLabels() const { return m_pairLabels; }

    // Empty when absent.
    QString label(std::uint32_t first, std::uint32_t second) const;
    void setLabel(std::uint32_t first, std::uint32_t second, const QString& text);

    // The name of the project with that id in array 1 of the default database; empty for
    // 0xFFFFFFFF, an absent id or an object of another class.
    static QString nameForId(std::uint32_t id);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Project* clone() const override;

private:
    QUuid m_uuid;
    QString m_text;
    QUuid m_secondUuid;
    std::uint32_t m_value = 0;
    QString m_name;
    PairSets m_pairSets;
    PairLabels m_pairLabels;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::Project>()
{
    return 1;
}
