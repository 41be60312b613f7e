// An overlay dialog of the widget gallery that does not block: a header asking for any button and
// "Accept" and "Reject", both of which finish it with an invalid result and hide it.
#pragma once

#include "widgets/tovik_overlay_dialog.h"

class TestNonBlockingOverlayDialog : public TovikOverlayDialog
{
public:
    explicit TestNonBlockingOverlayDialog(QWidget* parent);
    ~TestNonBlockingOverlayDialog() override;
};
