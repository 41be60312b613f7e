#include "model/io_m_contributor.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar ioMContributorRegistrar(IoMContributor::staticTypeCode(),
                                                             &Archive::newInstance<IoMContributor>);

} // namespace

void IoMContributor::write(OutStream& out) const
{
    out << name << email << url.toEncoded(QUrl::FullyEncoded);
}

void IoMContributor::read(InStream& in)
{
    QByteArray encoded;
    in >> name >> email >> encoded;
    url = QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}
