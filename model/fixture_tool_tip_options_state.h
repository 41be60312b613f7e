// The options of the fixture tool tips: a flag, the chosen option codes and the chosen option
// names. A persisted view state under object id 15 of the user-interface-state array (typed
// array 35); the project set-up creates it with its defaults when the id is free.
//
// Stored as the flag, the names (block 9) and the codes (block 9), with no version gate.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <set>

class FixtureToolTipOptionsState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 674; }
    static constexpr Archive::ObjectId singletonId = 15;

    bool optionFlag() const { return m_optionFlag; }
    void setOptionFlag(bool flag) { m_optionFlag = flag; }
    const std::set<std::uint8_t>& optionCodes() const { return m_optionCodes; }
    void setOptionCodes(const std::set<std::uint8_t>& codes) { m_optionCodes = codes; }
    const std::set<QString>& optionNames() const { return m_optionNames; }
    void setOptionNames(const std::set<QString>& names) { m_optionNames = names; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureToolTipOptionsState* clone() const override;

private:
    bool m_optionFlag = false;
    std::set<std::uint8_t> m_optionCodes;
    std::set<QString> m_optionNames;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureToolTipOptionsState>()
{
    return 35;
}
