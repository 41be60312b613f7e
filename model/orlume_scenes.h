// Which output (0 to 15) of a connected Orlume network each scene drives, by scene id; 16
// stands for no output. Nothing in this program reads it beyond loading, copying and saving.
//
// Stored as a map (block 8) from u32 scene id to u8 output, with no version gate.
#pragma once

#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

class OrlumeScenes : public Archive::ObjectBase
{
public:
    using SceneOutputs = std::map<std::uint32_t, std::uint8_t>;

    static int staticTypeCode() { return 655; }
    static constexpr std::uint8_t noOutput = 16;

    const SceneOutputs& sceneOutputs() const { return m_sceneOutputs; }
    // The scene's output, noOutput when it has none.
    std::uint8_t outputOf(std::uint32_t sceneId) const;
    // Gives every scene of the set the output; noOutput removes them; outputs above 16 change
    // nothing.
    void setOutput(const bitvector& scenes, std::uint8_t output);
    bool anyAssigned(const bitvector& scenes) const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OrlumeScenes* clone() const override;

private:
    SceneOutputs m_sceneOutputs;
};
