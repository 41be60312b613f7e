#include "helpers/edit_guest_user_page.h"

#include "network/editors/node_user_editor.h"

#include "widgets/tovik_header_label.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr std::array<std::uint32_t, 2> guestPermissionBits{NodeUserEditor::Status,
                                                           NodeUserEditor::Control};

} // namespace

EditGuestUserPage::EditGuestUserPage(QWidget* helper, NodeUserEditor& editor)
    : HelperPage(helper), m_editor(editor), m_header(new TovikHeaderLabel(this))
{
    setObjectName(QStringLiteral("EditGuestUserPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    const char* names[] = {"guestStatusBox", "guestControlBox"};
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(names[index]));
        layout->addWidget(box);
        const std::uint32_t bit = guestPermissionBits[index];
        connect(box, &QCheckBox::toggled, this, [this, bit](bool on) { onToggled(bit, on); });
        m_boxes[index] = box;
    }
    layout->addStretch(1);
    setFocusProxy(m_boxes[0]);
    setTabOrder(m_boxes[0], m_boxes[1]);
}

EditGuestUserPage::~EditGuestUserPage() = default;

void EditGuestUserPage::enter()
{
    loadBoxes();
}

void EditGuestUserPage::loadBoxes()
{
    m_shown = m_editor.permissions() & (NodeUserEditor::Status | NodeUserEditor::Control);
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        QCheckBox* box = m_boxes[index];
        const QSignalBlocker blocker(box);
        box->setChecked((m_editor.permissions() & guestPermissionBits[index]) != 0);
        box->setEnabled((m_editor.editable() & guestPermissionBits[index]) != 0);
    }
}

void EditGuestUserPage::reopenEdit()
{
    if (m_editor.mode() == NodeUserEditor::Guest)
        return;
    // A refused commit ended the edit: a new one from the controller's rights, then the bits as
    // the boxes show them (Control first, which frees or locks Status).
    const std::uint32_t shown = m_shown;
    m_editor.beginEditGuest();
    m_editor.setPermission(NodeUserEditor::Control, (shown & NodeUserEditor::Control) != 0);
    m_editor.setPermission(NodeUserEditor::Status, (shown & NodeUserEditor::Status) != 0);
}

void EditGuestUserPage::onToggled(std::uint32_t bit, bool on)
{
    reopenEdit();
    m_editor.setPermission(bit, on);
    loadBoxes();
}

bool EditGuestUserPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_editor.cancel();
        return true;
    case HelperLeaveReason::Finish:
        return commit();
    default:
        return false;
    }
}

bool EditGuestUserPage::commit()
{
    reopenEdit();
    return m_editor.commit();
}

void EditGuestUserPage::retranslate()
{
    m_header->setTitle(tr("Edit guest user permissions"));
    m_header->setDescription(
        tr("Guest permissions are granted to unauthenticated users of the web interface."));
    m_boxes[0]->setText(tr("Status"));
    m_boxes[1]->setText(tr("Control"));
    setFinishButtonText(tr("Commit"));
}
