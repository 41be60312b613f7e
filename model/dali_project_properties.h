// The project-wide DALI properties: the project's default emergency test settings. A singleton
// under object id 9 of typed array 0.
#pragma once

#include "model/dali_test_settings.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

class DaliProjectProperties : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 181; }
    static constexpr Archive::ObjectId singletonId = 9;

    const DaliTestSettings& testSettings() const { return m_testSettings; }
    void setTestSettings(const DaliTestSettings& settings) { m_testSettings = settings; }
    const DaliTestSchedule& testSchedule(int kind) const
    {
        return m_testSettings.testSchedule(kind);
    }
    void setTestSchedule(int kind, const DaliTestSchedule& schedule)
    {
        m_testSettings.setTestSchedule(kind, schedule);
    }

    // The settings in their tag (206).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DaliProjectProperties* clone() const override;

private:
    DaliTestSettings m_testSettings;
};

template <> inline Archive::ArrayId getArrayIdForType<DaliProjectProperties>()
{
    return 0;
}
