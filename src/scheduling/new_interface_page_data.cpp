#include "scheduling/new_interface_page_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    newInterfacePageDataRegistrar(NewInterfacePageData::staticTypeCode(),
                                  &Archive::newInstance<NewInterfacePageData>);

constexpr quint16 lastVersionWithControlSet = 439;

} // namespace

void NewInterfacePageData::forgetPage(std::uint32_t id)
{
    for (auto& button : navigationButtons)
        if (button.kind == 3 && button.id == id)
            button.id = 0xFFFFFFFFu;
}

void NewInterfacePageData::forgetPageSwitcher(std::uint32_t id)
{
    if (pageSwitcher == id)
        pageSwitcher = 0xFFFFFFFFu;
}

void NewInterfacePageData::write(OutStream& out) const
{
    out << name << quint32(pageValue) << editorData << quint32(number) << startPage << imageText;
    background.write(out);
    out << quint32(pageValue2) << quint8(pageByte) << editorData2 << pageText
        << quint8(navigationSetting1) << quint8(navigationSetting2) << qint32(mode)
        << quint32(pageSwitcher);
    Archive::writeValue(out, controls);
    Archive::writeValue(out, navigationButtons);
}

void NewInterfacePageData::read(InStream& in)
{
    quint32 value = 0;
    quint32 number32 = 0;
    in >> name >> value >> editorData >> number32 >> startPage >> imageText;
    pageValue = value;
    number = number32;
    background.read(in);
    quint32 value2 = 0;
    quint8 byte = 0;
    quint8 setting1 = 0;
    quint8 setting2 = 0;
    qint32 storedMode = 0;
    quint32 switcher = 0;
    in >> value2 >> byte >> editorData2 >> pageText >> setting1 >> setting2 >> storedMode >>
        switcher;
    in.throwIfFailed();
    pageValue2 = value2;
    pageByte = byte;
    navigationSetting1 = setting1;
    navigationSetting2 = setting2;
    mode = storedMode;
    pageSwitcher = switcher;
    if (in.version <= lastVersionWithControlSet) {
        std::set<std::int32_t> controlSet;
        Archive::readValue(in, controlSet);
        controls.assign(controlSet.begin(), controlSet.end());
    } else {
        Archive::readValue(in, controls);
    }
    Archive::readValue(in, navigationButtons);
}

bool NewInterfacePageData::operator==(const NewInterfacePageData& other) const
{
    return name == other.name && pageValue == other.pageValue && editorData == other.editorData &&
           number == other.number && startPage == other.startPage && imageText == other.imageText &&
           background == other.background && pageValue2 == other.pageValue2 &&
           pageByte == other.pageByte && editorData2 == other.editorData2 &&
           pageText == other.pageText && navigationSetting1 == other.navigationSetting1 &&
           navigationSetting2 == other.navigationSetting2 && mode == other.mode &&
           pageSwitcher == other.pageSwitcher && controls == other.controls &&
           navigationButtons == other.navigationButtons;
}
