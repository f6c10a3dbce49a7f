/*
 * Registers UXLabel with the toolkit's class registry; nothing else lives here.
 */
#include "plavet/UX/UXLabel.h"

#include "platform/ui/ClassRegistry.h"

KV_UI_REGISTER_CLASS(UXLabel);
