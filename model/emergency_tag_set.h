// A tag set that puts a site into and out of emergency lighting. Its base fade time is the fade
// on entering emergency, in whole seconds here; it has a fade on exiting of its own. Lists do not
// show its default tag.
#pragma once

#include "model/tag_set.h"

#include <chrono>
#include <cstdint>

class EmergencyTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 462; }

    EmergencyTagSet();

    Type type() const override { return Type::Emergency; }
    bool showsDefaultTag() const override { return false; }

    // The fade time truncated to whole seconds, and set in whole seconds.
    std::chrono::seconds getEnterFadeTime() const;
    void setEnterFadeTime(std::chrono::seconds fadeTime);
    std::chrono::seconds getExitFadeTime() const { return std::chrono::seconds(m_exitFadeTime); }
    void setExitFadeTime(std::chrono::seconds fadeTime);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    EmergencyTagSet* clone() const override;

private:
    std::uint32_t m_exitFadeTime = 5;
};

template <> inline Archive::ArrayId getArrayIdForType<EmergencyTagSet>()
{
    return 46;
}
