#include "widgets/overlay_dialog_variant_promise.h"

#include "widgets/tovik_overlay_dialog.h"

OverlayDialogVariantPromise::OverlayDialogVariantPromise(TovikOverlayDialog* dialog)
    : m_dialog(dialog)
{
    if (dialog)
        connect(dialog, &TovikOverlayDialog::finished, this, &FutureVariantPromise::setValue);
}

OverlayDialogVariantPromise::~OverlayDialogVariantPromise()
{
    delete m_dialog.data();
}
