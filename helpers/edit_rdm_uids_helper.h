// The one-page helper in which the RDM UIDs of one fixture are typed in and deleted, opened from
// the fixture panel's "Edit..." button of its "RDM UIDs" row. Cancel after a change asks whether
// to discard it.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <cstdint>

class EditRdmUidsPage;
class TovikAppEngine;

class EditRdmUidsHelper : public HelperWidget
{
    Q_OBJECT

public:
    EditRdmUidsHelper(TovikAppEngine& engine, std::uint32_t fixtureId, QWidget* parent = nullptr);
    ~EditRdmUidsHelper() override;

    EditRdmUidsPage* uidsPage() const { return m_page; }

    void retranslate() override;

private:
    EditRdmUidsPage* m_page;
};
