// The registered value type under which the station property models and the station library's
// drag-and-drop data carry station models; it has no fields and streams nothing.
#pragma once

#include <QMetaType>

class InStream;
class OutStream;

class StationModelClass
{
public:
    static constexpr int staticTypeCode() { return 449; }

    void write(OutStream&) const {}
    void read(InStream&) {}
};

Q_DECLARE_METATYPE(StationModelClass)
