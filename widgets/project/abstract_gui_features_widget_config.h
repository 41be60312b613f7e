// What a GuiFeaturesWidget shows: the builder of its rows, whether a feature's "Active" label
// may show and its Disabled segment may be chosen, and the brand column of the model names in
// the feature texts. The widget owns its configuration and tells it who it is.
#pragma once

#include <cstdint>
#include <memory>

class AbstractGuiFeaturesWidgetBuilder;
class GuiFeaturesWidget;

class AbstractGuiFeaturesWidgetConfig
{
public:
    AbstractGuiFeaturesWidgetConfig();
    virtual ~AbstractGuiFeaturesWidgetConfig();
    AbstractGuiFeaturesWidgetConfig(const AbstractGuiFeaturesWidgetConfig&) = delete;
    AbstractGuiFeaturesWidgetConfig& operator=(const AbstractGuiFeaturesWidgetConfig&) = delete;

    // A builder over the configuration's widget; null while it has none.
    virtual std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() = 0;
    // Called once the rows exist, and again on every reconfiguration.
    virtual void built() = 0;
    virtual bool showActive(int feature) const = 0;
    virtual bool canDisable(int feature) const = 0;
    virtual std::uint8_t brandColumn() const = 0;

    GuiFeaturesWidget* widget() const { return m_widget; }
    void setWidget(GuiFeaturesWidget* widget) { m_widget = widget; }

private:
    GuiFeaturesWidget* m_widget = nullptr;
};
