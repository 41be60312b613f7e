#include "model/programming/vob_credentials.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobCredentialsRegistrar(Vob::Credentials::staticTypeCode(),
                            &Archive::newInstance<Vob::Credentials>);

} // namespace

namespace Vob {

void Credentials::write(OutStream& out) const
{
    out << userName << password;
}

void Credentials::read(InStream& in)
{
    in >> userName >> password;
    in.throwIfFailed();
}

} // namespace Vob
