#include "model/programming/vob_media_resource_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobMediaResourceKeyRegistrar(Vob::MediaResourceKey::staticTypeCode(),
                                 &Archive::newInstance<Vob::MediaResourceKey>);

} // namespace

namespace Vob {

void MediaResourceKey::write(OutStream& out) const
{
    out << first << second << third;
}

void MediaResourceKey::read(InStream& in)
{
    in >> first >> second >> third;
    in.throwIfFailed();
}

} // namespace Vob
