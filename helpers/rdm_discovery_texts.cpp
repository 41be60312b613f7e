#include "helpers/rdm_discovery_texts.h"

#include "model/rdm_key.h"

QString fillRdmKeyText(const QString& pattern, const RdmKey& key)
{
    const QLatin1Char zero('0');
    return pattern.arg(key.estaId, 4, 16, zero)
        .arg(key.modelId, 4, 16, zero)
        .arg(unsigned(key.mode), 2, 16, zero);
}
