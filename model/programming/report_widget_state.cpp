#include "model/programming/report_widget_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    reportWidgetStateRegistrar(ReportWidgetState::staticTypeCode(),
                               &Archive::newInstance<ReportWidgetState, Archive::ObjectBase>);

} // namespace

void ReportWidgetState::streamIn(InStream& in)
{
    Archive::readValue(in, m_reportSettings);
}

void ReportWidgetState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_reportSettings);
}

ReportWidgetState* ReportWidgetState::clone() const
{
    auto* copy = new ReportWidgetState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
