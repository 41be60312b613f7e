// An overlay that shows a header and a progress bar while long work runs: it appears with the
// first unfinished value (or a busy 0 of 0) and hides, clearing its texts, at the end.
#pragma once

#include "widgets/tovik_overlay_widget.h"

#include <QString>
#include <QtGlobal>

class TovikHeaderLabel;
class TovikProgressBar;

class TovikProgressOverlayWidget : public TovikOverlayWidget
{
    Q_OBJECT

public:
    explicit TovikProgressOverlayWidget(QWidget* parent);

    void setText(const QString& title, const QString& description);
    void setProgress(quint64 value, quint64 maximum);

private:
    TovikHeaderLabel* m_header;
    TovikProgressBar* m_progressBar;
};
