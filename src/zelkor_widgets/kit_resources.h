// The kit's own icons ("zelkor:/zelkor_widgets/icons/..."), compiled into this static library.
#pragma once

// Registers the kit's resource bundle; safe to call any number of times.
void registerKitResources();
