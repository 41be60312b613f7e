// The canvas properties of a project that does not exist yet, with "Fit to background" over the
// in-memory background images.
#pragma once

#include "property_models/canvas_property_model.h"

#include <memory>

class NewProjectBackgroundElementModel;
class TovikLengthStrategy;

class NewProjectCanvasPropertyModel : public CanvasPropertyModel
{
    Q_OBJECT

public:
    explicit NewProjectCanvasPropertyModel(QObject* parent = nullptr);
    ~NewProjectCanvasPropertyModel() override;

    std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy() const override;
    const std::shared_ptr<TovikLengthStrategy>& tovikLengthStrategy() const { return m_strategy; }

    // Moves the images so that their union starts at the canvas origin and sizes the canvas to
    // it; nothing without a background model or without a readable image.
    void fitToBackground() override;

    void setBackgroundModel(NewProjectBackgroundElementModel* model) { m_backgroundModel = model; }
    NewProjectBackgroundElementModel* backgroundModel() const { return m_backgroundModel; }

private:
    NewProjectBackgroundElementModel* m_backgroundModel = nullptr;
    std::shared_ptr<TovikLengthStrategy> m_strategy;
};
