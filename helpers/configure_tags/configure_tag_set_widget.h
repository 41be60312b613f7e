// The base of the per-kind widgets of the tag set page's Tags and Properties tabs: each shows one
// tag set of its kind, tells the page whether it may be finished and why not, and hears of
// changes of the set's tags. The widgets change the project only through the lists and form
// components they hold.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include "model/tag_set.h"

#include "archive/object_base.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>

class TovikAppEngine;
class TovikUndoManager;

class ConfigureTagSetWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    ~ConfigureTagSetWidget() override;

    virtual TagSet::Type tagSetType() const = 0;
    virtual bool isValid() const { return true; }
    // Asked when the user finishes the page.
    virtual bool canFinish() { return true; }
    // The page is being left.
    virtual void leave() {}
    virtual void tagChanged(Archive::ObjectId tagId) { Q_UNUSED(tagId); }
    // The title and text of the notice for a refused finish; empty without one.
    virtual std::pair<QString, QString> invalidMessage() const { return {}; }
    virtual void setTagSet(std::int32_t tagSetId) = 0;
    virtual void refresh(std::int32_t tagSetId) = 0;

    // Shows the tag set when it exists and is of the widget's kind; else nothing changes.
    void selectTagSet(std::int32_t tagSetId);
    void refreshTagSet();

    std::int32_t tagSetId() const { return m_tagSetId; }

signals:
    void validityChanged();

protected:
    ConfigureTagSetWidget(TovikAppEngine& engine, QWidget* parent);

    TovikUndoManager* undoManager() const { return m_undoManager; }

private:
    std::int32_t m_tagSetId = -1;
    TovikUndoManager* m_undoManager;
};
