// The outline of one page of a touch interface that the user is about to create, kept in the
// interface manager's view state: the page's texts, numbers, background, controls and navigation
// buttons.
#pragma once

#include "scheduling/gradient.h"
#include "scheduling/navigation_button_data.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class NewInterfacePageData
{
public:
    static constexpr int staticTypeCode() { return 271; }

    // The outline of an existing interface page: its texts, numbers, background, controls,
    // navigation buttons (one per stored button code, id 0) and page switcher, with the two
    // navigation settings of the switcher it uses or else of its own navigation bar. A default
    // outline for an id that names no page. Defined by the project model, which owns the
    // interface objects; callers link the model library.
    static NewInterfacePageData fromPage(std::uint32_t pageId, int dbId = 0);

    // Every navigation button of kind 3 leading to id gets id -1.
    void forgetPage(std::uint32_t id);
    // The page switcher becomes -1 when it is id.
    void forgetPageSwitcher(std::uint32_t id);

    // Fields 1-15, the controls as a vector of uint32, the buttons as a vector of records 272.
    void write(OutStream& out) const;
    // Streams up to version 439 keep the controls as a set, read into the list in ascending order.
    void read(InStream& in);

    bool operator==(const NewInterfacePageData& other) const;
    bool operator!=(const NewInterfacePageData& other) const { return !(*this == other); }

    QString name;
    std::uint32_t pageValue = 0xFFFFFFFFu;
    QByteArray editorData;
    std::uint32_t number = 0xFFFFFFFFu;
    bool startPage = false;
    QString imageText;
    Gradient background;
    std::uint32_t pageValue2 = 0xFFFFFFFFu;
    std::uint8_t pageByte = 3;
    QByteArray editorData2;
    QString pageText;
    std::uint8_t navigationSetting1 = 0;
    std::uint8_t navigationSetting2 = 0;
    // Not set from a page; the interface manager reads it as the outline's mode.
    std::int32_t mode = 0;
    std::uint32_t pageSwitcher = 0xFFFFFFFFu;
    std::vector<std::int32_t> controls;
    std::vector<NavigationButtonData> navigationButtons;
};
