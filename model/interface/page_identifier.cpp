#include "model/interface/page_identifier.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar pageIdentifierRegistrar(PageIdentifier::staticTypeCode(),
                                                             &Archive::newInstance<PageIdentifier>);

constexpr quint16 lastVersionWithBarePageId = 700;

} // namespace

void PageIdentifier::clear()
{
    key.kind = Touch::FixturePageKey::SpaceOwner;
    isFixturePage = false;
    type = Touch::PageTemplateType::Invalid;
}

void PageIdentifier::setProjectPage(Touch::PageTemplateType pageType)
{
    clear();
    if (!Touch::isProjectTemplate(pageType))
        return;
    key = Touch::FixturePageKey();
    type = pageType;
}

void PageIdentifier::setFixturePage(Touch::PageTemplateType pageType,
                                    const Touch::FixturePageKey& owner)
{
    clear();
    if (!Touch::isFixtureTemplate(pageType) || owner.id == Archive::INVALID_OBJECT)
        return;
    key = owner;
    isFixturePage = true;
    type = pageType;
}

void PageIdentifier::write(OutStream& out) const
{
    out << static_cast<quint8>(type);
    out.writeOpeningTag(Archive::Codes::Optional, true);
    out << isFixturePage;
    if (isFixturePage)
        out << static_cast<quint8>(key.kind) << static_cast<quint32>(key.id);
    out.writeClosingTag(Archive::Codes::Optional);
}

void PageIdentifier::read(InStream& in)
{
    quint8 readType = 0;
    in >> readType;
    Archive::StreamDetail::checkElement(in);
    *this = PageIdentifier();
    type = Touch::PageTemplateType(readType);
    if (in.version <= lastVersionWithBarePageId) {
        quint32 id = 0;
        in >> id;
        Archive::StreamDetail::checkElement(in);
        if (id != Archive::INVALID_OBJECT && Touch::isFixtureTemplate(type)) {
            key = Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, id);
            isFixturePage = true;
        }
        return;
    }
    in.readOpeningTag(Archive::Codes::Optional);
    bool present = false;
    in >> present;
    if (present) {
        quint8 kind = 0;
        quint32 id = 0;
        in >> kind >> id;
        key = Touch::FixturePageKey(kind, id);
    }
    Archive::StreamDetail::checkElement(in);
    isFixturePage = present;
    in.readClosingTag(Archive::Codes::Optional);
}
