// Fills a text's %1, %2 and %3 with an RDM key's manufacturer and model (four lowercase
// hexadecimal digits) and personality (two), zero-filled, as the discovery pages show a key.
#pragma once

#include <QString>

class RdmKey;

QString fillRdmKeyText(const QString& pattern, const RdmKey& key);
