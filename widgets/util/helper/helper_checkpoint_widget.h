// The strip of checkpoints at the left of a helper card: a track with one marker per checkpoint,
// filled up to the progress, each with its title and description; reports clicked checkpoints.
#pragma once

#include "helper_types.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QFont>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <vector>

class HelperCheckpoints;

class HelperCheckpointWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr int innerInset = 4;
    static constexpr int outerInset = 4;
    static constexpr int trackMargin = 12;
    static constexpr int trackWidth = 5;
    static constexpr double markerRadius = 6.5;

    explicit HelperCheckpointWidget(HelperCheckpoints* checkpoints, QWidget* parent = nullptr);

    void retranslate() override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Row metrics, valid after retranslate.
    double titleHeight() const;
    double descriptionHeight() const;
    double rowHeight() const;
    double markerDepth() const;
    double textWidth() const { return m_textWidth; }

    // The cached texts of checkpoint index.
    QString cachedTitle(int index) const;
    QString cachedDescription(int index) const;

    // The page under the mouse, or null.
    HelperPageHandle hoveredPage() const { return m_hovered; }

signals:
    void checkpointClicked(HelperPageHandle page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct CacheEntry
    {
        QString title;
        QStaticText description;
    };

    void onCheckpointsReset();
    HelperPageHandle pageAtY(double y) const;

    HelperCheckpoints* m_checkpoints;
    std::vector<CacheEntry> m_cache;
    HelperPageHandle m_hovered = nullptr;
    QFont m_titleFont;
    QFont m_descriptionFont;
    double m_textWidth = 100.0;
};
