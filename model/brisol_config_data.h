// Configuration data of the Brisol edition of the product: two byte strings, a text and three
// maps from a name to a set of numbers. Nothing in this application reads or edits them; the
// project keeps, copies and stores them unchanged so that they survive every load and save.
// One object per project, object id 17 of the singleton array.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <set>

class BrisolConfigData : public Archive::ObjectBase
{
public:
    using NameMap = std::map<QString, std::set<std::uint32_t>>;

    static constexpr Archive::ObjectId singletonId = 17;

    static int staticTypeCode() { return 500; }

    QByteArray firstBlob;
    QByteArray secondBlob;
    QString text;
    NameMap firstNameMap;
    NameMap secondNameMap;
    NameMap thirdNameMap;

    bool operator==(const BrisolConfigData& other) const;
    bool operator!=(const BrisolConfigData& other) const { return !(*this == other); }

    // The text is stored from archive version 354 on. A key or a number that repeats one
    // already read is dropped.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    BrisolConfigData* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<BrisolConfigData>()
{
    return 0;
}
