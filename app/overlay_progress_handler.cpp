#include "app/overlay_progress_handler.h"

#include "widgets/tovik_progress_overlay_widget.h"

#include <algorithm>

namespace {

void setOverlayProgress(qint64 value, qint64 maximum, void* userData)
{
    auto* overlay = static_cast<QPointer<TovikProgressOverlayWidget>*>(userData);
    if (*overlay)
        (*overlay)->setProgress(quint64(std::max<qint64>(value, 0)),
                                quint64(std::max<qint64>(maximum, 0)));
}

void setOverlayText(const QString& text, const QString& detail, void* userData)
{
    auto* overlay = static_cast<QPointer<TovikProgressOverlayWidget>*>(userData);
    if (*overlay)
        (*overlay)->setText(text, detail);
}

} // namespace

ProgressHandler overlayProgressHandler(QPointer<TovikProgressOverlayWidget>& overlay)
{
    return ProgressHandler(&setOverlayProgress, &setOverlayText, &overlay);
}
