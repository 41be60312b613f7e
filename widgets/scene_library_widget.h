// The scene library on the scenes page of the painter panel: one tile per scene type ("Static
// Scene", "Dynamic Scene", "Timeline"), the types whose GUI feature is off hidden, each arming
// the engine's scene painter by a click or a drag.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QStandardItem;
class QStandardItemModel;
class SceneLibraryDelegate;
class SceneLibraryProxyModel;
class SceneLibraryView;
class TovikAppEngine;

class SceneLibraryWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit SceneLibraryWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~SceneLibraryWidget() override;

    void retranslate() override;

    SceneLibraryView* view() const { return m_view; }
    SceneLibraryProxyModel* proxyModel() const { return m_proxy; }

private:
    QStandardItem* m_items[3] = {};
    QStandardItemModel* m_model = nullptr;
    SceneLibraryProxyModel* m_proxy = nullptr;
    SceneLibraryView* m_view = nullptr;
    SceneLibraryDelegate* m_delegate = nullptr;
};
