#include "model/programming/browser_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    browserStateRegistrar(BrowserState::staticTypeCode(),
                          &Archive::newInstance<BrowserState, Archive::ObjectBase>);

constexpr quint16 firstVersionWithBrowserScale = 525;

} // namespace

void BrowserState::streamIn(InStream& in)
{
    Archive::readValue(in, m_modelPaths);
    if (in.version >= firstVersionWithBrowserScale)
        in >> m_scale;
    else
        m_scale = 1.0;
}

void BrowserState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_modelPaths);
    out << m_scale;
}

BrowserState* BrowserState::clone() const
{
    auto* copy = new BrowserState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
