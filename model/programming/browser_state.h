// The project browser's view state: the expanded item paths and a scale. Fixed id 1 of typed
// array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include "scheduling/browser_model_path.h"

#include <set>

class BrowserState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 260; }
    static constexpr Archive::ObjectId singletonId = 1;

    const std::set<BrowserModelPath>& modelPaths() const { return m_modelPaths; }
    void setModelPaths(const std::set<BrowserModelPath>& paths) { m_modelPaths = paths; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    // The paths as a set of records 269; the scale from archive version 525.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    BrowserState* clone() const override;

private:
    std::set<BrowserModelPath> m_modelPaths;
    double m_scale = 1.0;
};

template <> inline Archive::ArrayId getArrayIdForType<BrowserState>()
{
    return 35;
}
