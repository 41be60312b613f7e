// The page that sets what guests (unauthenticated users of a controller's web interface) may
// do: Status and Control, as the helper's user editor allows them. Commit sends the guest edit
// and leaves only when the controller took it; Back and Cancel drop it.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <array>
#include <cstdint>

class NodeUserEditor;
class QCheckBox;
class TovikHeaderLabel;

class EditGuestUserPage : public HelperPage
{
    Q_OBJECT

public:
    EditGuestUserPage(QWidget* helper, NodeUserEditor& editor);
    ~EditGuestUserPage() override;

    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    TovikHeaderLabel* header() const { return m_header; }
    QCheckBox* statusBox() const { return m_boxes[0]; }
    QCheckBox* controlBox() const { return m_boxes[1]; }

private:
    void loadBoxes();
    void onToggled(std::uint32_t bit, bool on);
    // Opens a guest edit again after a refused commit ended the last one.
    void reopenEdit();
    bool commit();

    NodeUserEditor& m_editor;
    TovikHeaderLabel* m_header;
    std::array<QCheckBox*, 2> m_boxes{};
    // The Status and Control bits the boxes show.
    std::uint32_t m_shown = 0;
};
