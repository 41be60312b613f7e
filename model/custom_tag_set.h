// A tag set of the user's own, with a description.
#pragma once

#include "model/tag_set.h"

#include <QString>

class CustomTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 457; }

    CustomTagSet();

    Type type() const override { return Type::Custom; }

    const QString& getDescription() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    CustomTagSet* clone() const override;

private:
    QString m_description;
};

template <> inline Archive::ArrayId getArrayIdForType<CustomTagSet>()
{
    return 46;
}
