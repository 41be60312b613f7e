// The Control page of the context panel: five cards that open the helpers deciding when lighting
// is activated (tags, tagging scenes, schedule, interactions, location), each with a one- or
// two-line summary of the project under its title, and beside them the tag simulation. The
// summaries are the values of the engine's project summary model; the interactions card shows a
// dot while any integration binding has errors. Built once with the context panel.
#pragma once

#include "appengine/gui_feature_listener.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class AbstractPropertyModel;
class CardButton;
class TagSimulationWidget;
class QGridLayout;
class QVariant;
class TovikAppEngine;

class ControlContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>,
                             public GuiFeatureListener
{
    Q_OBJECT
public:
    // The summary model's property ids, one per card.
    enum SummaryValue : int {
        TagCount = 0,
        TaggedScenes = 1,
        ScheduleEvents = 2,
        LocationSummary = 3,
        Interactions = 4,
    };

    explicit ControlContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;

    // The least size from the cards' and the tag simulation's least widths, not from the column
    // widths the tab's present width gave: a window once wide can be made narrow again.
    QSize minimumSizeHint() const override;

    // For the tests and the walkthroughs.
    CardButton* configureTagsButton() const { return m_configureTagsButton; }
    CardButton* tagScenesButton() const { return m_tagScenesButton; }
    CardButton* scheduleButton() const { return m_scheduleButton; }
    CardButton* locationButton() const { return m_locationButton; }
    CardButton* interactionsButton() const { return m_interactionsButton; }
    QGridLayout* grid() const { return m_grid; }
    // Holds the tag simulation's place until the tag simulation widget exists.
    QWidget* tagSimulation() const;
    AbstractPropertyModel* summaryModel() const { return m_summary; }
    // The schedule card's tool tip: its action's, and what the card's count counts.
    QString scheduleToolTip() const;

public slots:
    void onSummaryValueChanged(int propertyId, const QVariant& value);
    void onBindingErrorsChanged();

protected:
    void featuresChanged() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CardButton* createButton(int launchAction);
    CardButton* buttonOf(int propertyId) const;
    void setDetailText(CardButton* button, const QString& text);
    void setLocationText(const QString& text);
    void alignColumns();

    TovikAppEngine& m_engine;
    CardButton* m_configureTagsButton;
    CardButton* m_tagScenesButton;
    CardButton* m_scheduleButton;
    CardButton* m_locationButton;
    CardButton* m_interactionsButton;
    QGridLayout* m_grid;
    TagSimulationWidget* m_tagSimulation;
    // The engine's summary model, or an empty one of this widget's own while the engine has none.
    AbstractPropertyModel* m_summary = nullptr;
};
