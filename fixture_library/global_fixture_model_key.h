// Names one fixture type of the library independently of per-project model ids: its key, or its
// UUID for a type whose key is not complete. Every key sorts before every UUID; keys compare as
// unsigned 32-bit values, UUIDs by QUuid's order. The default is the invalid key. Also the
// metatypes and QVariant readers of the values the library's item models carry: the variant, the
// key and the model class.
#pragma once

#include "model/fixture_model_key.h"
#include "model/model_class.h"

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <variant>

class FixtureModelSpec;

using GlobalFixtureModelKey = std::variant<FixtureModelKey, QUuid>;

Q_DECLARE_METATYPE(GlobalFixtureModelKey)

namespace GlobalFixtureModelKeys {

// The reference of a model: its UUID when not null, else its key.
GlobalFixtureModelKey forModel(const FixtureModelSpec& spec);
// "fmk:" with the three ids for a key, the braced UUID for a UUID.
QString toString(const GlobalFixtureModelKey& key);
// Reads either text form; false, leaving the key unchanged, for any other text.
bool fromString(const QString& text, GlobalFixtureModelKey& key);
// The value a variant holds or converts to; the default otherwise.
GlobalFixtureModelKey fromVariant(const QVariant& value);
QVariant toVariant(const GlobalFixtureModelKey& key);
// Registers the metatype under "GlobalFixtureModelKey"; called on first use.
int metaTypeId();

// Registers "GlobalFixtureModelKey", "FixtureModelKey" and "FixModelClass"; called on first use
// by the readers below, again at no cost.
void registerMetaTypes();
// The key a variant holds or converts to; the invalid key otherwise.
FixtureModelKey keyFromVariant(const QVariant& value);
// The class a variant holds or converts to; 0 (unknown) otherwise.
ModelClass modelClassFromVariant(const QVariant& value);

} // namespace GlobalFixtureModelKeys
