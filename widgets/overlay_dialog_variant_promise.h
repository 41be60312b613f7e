// A promise resolved by an overlay dialog: every finish of the dialog sets the value. The promise
// owns the dialog and deletes it, if it still exists, when the promise goes.
#pragma once

#include "widgets/future_variant_promise.h"

#include <QPointer>

class TovikOverlayDialog;

class OverlayDialogVariantPromise : public FutureVariantPromise
{
public:
    explicit OverlayDialogVariantPromise(TovikOverlayDialog* dialog);
    ~OverlayDialogVariantPromise() override;

private:
    QPointer<TovikOverlayDialog> m_dialog;
};
