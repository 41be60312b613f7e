// A theme named by id and revision, as older archives stored it. Nothing creates one any more;
// the class exists so that archives holding it still load.
#pragma once

#include "archive/object_base.h"

#include <QUuid>

#include <cstdint>

class Theme : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 461; }

    Theme() = default;
    Theme(const QUuid& themeId, std::uint32_t themeRevision)
        : m_themeId(themeId), m_themeRevision(themeRevision)
    {
    }

    const QUuid& themeId() const { return m_themeId; }
    std::uint32_t themeRevision() const { return m_themeRevision; }

    // The id and the revision; archives up to version 371 follow them with data that is read
    // and dropped.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Theme* clone() const override;

private:
    QUuid m_themeId;
    std::uint32_t m_themeRevision = 0;
};
