#include "widgets/tovik_progress_overlay_widget.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_progress_bar.h"

#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TovikProgressOverlayWidget::TovikProgressOverlayWidget(QWidget* parent)
    : TovikOverlayWidget(parent), m_header(new TovikHeaderLabel),
      m_progressBar(new TovikProgressBar)
{
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addWidget(m_progressBar);
    setFrameSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    hide();
}

void TovikProgressOverlayWidget::setText(const QString& title, const QString& description)
{
    m_header->setTitle(title);
    m_header->setDescription(description);
    m_header->repaint();
}

void TovikProgressOverlayWidget::setProgress(quint64 value, quint64 maximum)
{
    // The bar counts in ints; larger counts (bytes of big transfers) are scaled down together.
    int shift = 0;
    while ((maximum >> shift) > quint64(std::numeric_limits<int>::max()))
        ++shift;
    const quint64 barValue = std::min(value >> shift, quint64(std::numeric_limits<int>::max()));
    m_progressBar->setMaximum(int(maximum >> shift));
    m_progressBar->setValue(int(barValue));
    if (value < maximum || (value == 0 && maximum == 0)) {
        if (!isVisible()) {
            show();
            setFocus(Qt::OtherFocusReason);
            raise();
        }
        repaint();
    } else if (value == maximum) {
        if (isVisibleTo(parentWidget())) {
            hide();
            m_header->setTitle(QString());
            m_header->setDescription(QString());
            m_header->repaint();
        }
    }
}
