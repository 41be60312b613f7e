#include "widgets/gallery/test_non_blocking_overlay_dialog.h"

#include "widgets/tovik_header_label.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("TovikOverlayDialog", text);
}

} // namespace

TestNonBlockingOverlayDialog::TestNonBlockingOverlayDialog(QWidget* parent)
    : TovikOverlayDialog(parent)
{
    auto* layout = new QVBoxLayout(frame());
    auto* header = new TovikHeaderLabel(frame());
    header->setTitle(translated("This is a non-blocking overlay dialog"));
    header->setDescription(translated("Press any button."));
    layout->addWidget(header);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(frame());
    buttons->addButton(translated("Accept"), QDialogButtonBox::AcceptRole);
    buttons->addButton(translated("Reject"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    setFocusProxy(buttons);
}

TestNonBlockingOverlayDialog::~TestNonBlockingOverlayDialog() = default;
