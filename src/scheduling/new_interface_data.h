// The outline of a touch interface that the user is about to create, kept in the interface
// manager's view state: its name, mode, fonts, page outlines and a set of ids. A default outline
// holds one default page.
#pragma once

#include "scheduling/new_interface_page_data.h"

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class InStream;
class OutStream;

class NewInterfaceData
{
public:
    static constexpr int staticTypeCode() { return 296; }

    NewInterfaceData();

    // The outline of an existing interface configuration: its name, orientation as the mode,
    // screen size as the two values, one page outline per page it lists that exists, its page
    // switcher ids and the name and family of the font in its slot 0. A default outline for an id
    // that names no configuration. Defined by the project model, as `NewInterfacePageData::
    // fromPage`.
    static NewInterfaceData fromConfiguration(std::uint32_t configurationId, int dbId = 0);

    // Name, mode, the two uint16 values, the three texts, the pages (vector of records 271), the
    // id set.
    void write(OutStream& out) const;
    // The two uint16 values are read only from version 373 on; the page list is replaced.
    void read(InStream& in);

    bool operator==(const NewInterfaceData& other) const;
    bool operator!=(const NewInterfaceData& other) const { return !(*this == other); }

    QString name;
    std::uint8_t mode = 1;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    QString fontText1;
    QString fontText2;
    QString text3;
    std::vector<NewInterfacePageData> pages;
    std::set<std::uint32_t> ids;
};
