// A progress handler that drives a progress overlay: its values set the overlay's bar (the
// overlay shows while the value is below the maximum and hides, clearing its texts, at the
// maximum), its texts the overlay's title and detail. The overlay is watched: once it is gone
// the handler reports to nothing. The pointer must outlive the handler.
#pragma once

#include "zelkor_core/progress_handler.h"

#include <QPointer>

class TovikProgressOverlayWidget;

ProgressHandler overlayProgressHandler(QPointer<TovikProgressOverlayWidget>& overlay);
