// The project's integration bindings (typed array 53) as a flat list: one row per binding named
// "input - output", whether it can run (role 258) and why not (role 259). The engine's member
// 57: the interactions helper lists it and the Control tab watches bindingErrorsChanged, which
// is emitted whenever the answer of hasBindingErrors changes.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

#include <cstdint>
#include <map>

class TovikAppEngine;

namespace TovikItemModels {

class IntegrationBindings : public ArchiveObjectModel
{
    Q_OBJECT
public:
    enum Roles { CompleteRole = 258, ErrorTextRole = 259 };

    explicit IntegrationBindings(TovikAppEngine& engine, QObject* parent = nullptr);

    void reload();
    void clear();
    void onIntegrationBindingArrayChanged(const Archive::ArrayChangeSignal& change);
    bool hasBindingErrors() const;
    // Endpoint texts name spaces and tag sets: the engine calls this on their changes.
    void refreshNames();
    // Names and error texts again in the installed language.
    void retranslate();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void bindingErrorsChanged();

private:
    struct Errors
    {
        std::uint32_t flags = 0;
        QString text;
    };

    QString nameOf(unsigned bindingId) const;
    void rebuildErrors();
    void renameAll();
    void announceNames();

    TovikAppEngine& m_engine;
    std::map<std::uint32_t, Errors> m_errors;
};

} // namespace TovikItemModels
