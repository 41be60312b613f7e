#include "helpers/set_image_scale_helper_page.h"

#include "helpers/image_page_zoom.h"

#include "appengine/style_hooks.h"
#include "plan/edit_background_element_scene.h"
#include "property_models/canvas_property_model.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>

namespace {

// Property ids of the background element property model.
enum ScalePageProperty {
    ScalePageImagePath = 0,
    ScalePageImageSize = 1,
    ScalePagePixelLength = 5,
    ScalePageRealLength = 6,
};

} // namespace

SetImageScaleHelperPage::SetImageScaleHelperPage(QWidget* helper, CanvasPropertyModel* canvasModel,
                                                 AbstractPropertyModel* elementModel,
                                                 EditBackgroundElementScene* scene)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)), m_view(new PlanView(this)),
      m_controller(new PlanTransformController(this)), m_toolBar(new QToolBar(this)),
      m_canvasModel(canvasModel), m_model(elementModel), m_scene(scene),
      m_pixelBox(new ZelkorDoubleSpinBox(this)), m_equalsLabel(new QLabel(this)),
      m_realLengthBox(new LengthSpinBox(canvasModel ? canvasModel->lengthStrategy()
                                                    : std::shared_ptr<Zelkor::LengthStrategy>(),
                                        this))
{
    m_view->setObjectName(QStringLiteral("scaleView"));
    m_pixelBox->setObjectName(QStringLiteral("pixelLength"));
    m_realLengthBox->setObjectName(QStringLiteral("realLength"));
    m_realLengthBox->setRange(0, 1000000);
    setUpImagePageZoom(m_controller, m_view, scene);
    m_view->installEventFilter(this);

    m_toolBar->addAction(m_controller->zoomInAction());
    m_toolBar->addAction(m_controller->zoomOutAction());
    m_toolBar->addAction(m_controller->zoomActualAction());
    m_toolBar->addAction(m_view->zoomToFitAction());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_pixelBox);
    row->addWidget(m_equalsLabel);
    row->addWidget(m_realLengthBox);
    row->addStretch();
    layout->addLayout(row);

    setTabOrder(m_toolBar, m_view);
    setTabOrder(m_view, m_pixelBox);
    setTabOrder(m_pixelBox, m_realLengthBox);
    setFocusProxy(m_realLengthBox);

    connect(m_pixelBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double value) {
                if (m_model)
                    m_model->setValue(ScalePagePixelLength, value);
            });
    connect(m_realLengthBox, &LengthSpinBox::valueChanged, this, [this](double value) {
        if (m_model)
            m_model->setValue(ScalePageRealLength, value);
    });
    if (m_model) {
        connect(m_model, &AbstractPropertyModel::valueChanged, this,
                &SetImageScaleHelperPage::onValueChanged);
        for (int id : {ScalePageImageSize, ScalePagePixelLength, ScalePageRealLength})
            onValueChanged(id, m_model->value(id));
    }
    updateStyle();
}

double SetImageScaleHelperPage::imageDiagonal(const QSize& size)
{
    const std::int64_t width = std::max(size.width(), 0);
    const std::int64_t height = std::max(size.height(), 0);
    return std::sqrt(double(width * width + height * height));
}

void SetImageScaleHelperPage::onValueChanged(int id, const QVariant& value)
{
    switch (id) {
    case ScalePageImagePath:
        // A hidden page's view keeps the size it had when last shown; it fits on entry.
        if (isVisible())
            m_view->zoomToFitWhenShown();
        else
            m_fitOnEnter = true;
        break;
    case ScalePageImageSize: {
        const QSignalBlocker block(m_pixelBox);
        m_pixelBox->setRange(0, imageDiagonal(value.toSize()));
        emit validityChanged();
        break;
    }
    case ScalePagePixelLength: {
        {
            const QSignalBlocker block(m_pixelBox);
            m_pixelBox->setValue(value.toDouble());
        }
        emit validityChanged();
        break;
    }
    case ScalePageRealLength:
        m_realLengthBox->setValue(value.toDouble());
        emit validityChanged();
        break;
    default:
        break;
    }
}

bool SetImageScaleHelperPage::isValid() const
{
    if (!m_model)
        return false;
    // An image whose size cannot be read (no image, or a file gone since it was chosen) has no
    // pixels to measure a line on.
    return !m_model->value(ScalePageImageSize).toSize().isEmpty() &&
           m_model->value(ScalePageRealLength).toDouble() > 0 &&
           m_model->value(ScalePagePixelLength).toDouble() > 0;
}

void SetImageScaleHelperPage::retranslate()
{
    m_header->setTitle(tr("Set the image scale"));
    m_header->setDescription(
        tr("Draw a line on the image and set its real world length to set the scale."));
    m_pixelBox->setSuffix(tr("px"));
    setZoomTexts();
}

void SetImageScaleHelperPage::setZoomTexts()
{
    StyleHooks::setActionText(m_controller->zoomInAction(), tr("Zoom in"), QString());
    StyleHooks::setActionText(m_controller->zoomOutAction(), tr("Zoom out"), QString());
    StyleHooks::setActionText(m_controller->zoomActualAction(), tr("Zoom actual"), QString());
    StyleHooks::setActionText(m_view->zoomToFitAction(), tr("Zoom to fit"), QString());
}

bool SetImageScaleHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && viewRenamesZoomActions(event))
        QMetaObject::invokeMethod(this, &SetImageScaleHelperPage::setZoomTexts,
                                  Qt::QueuedConnection);
    return HelperPage::eventFilter(watched, event);
}

void SetImageScaleHelperPage::updateStyle()
{
    setImagePageZoomIcons(m_controller, m_view);
    const QList<QPair<QIcon::Mode, QIcon::State>> normal = {{QIcon::Normal, QIcon::Off}};
    const int size = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_equalsLabel->setPixmap(createThemeIcon(u"equals", normal).pixmap(size, size));
}

void SetImageScaleHelperPage::enter()
{
    if (m_fitOnEnter) {
        m_fitOnEnter = false;
        QMetaObject::invokeMethod(m_view, &PlanView::zoomToFitWhenShown, Qt::QueuedConnection);
    }
    if (m_scene)
        m_scene->setMode(EditBackgroundElementScene::ScaleMode);
}
