/*
 * Registers ZNView with the toolkit's class registry; nothing else lives here.
 */
#include "plavet/UI/ZNView.h"

#include "platform/ui/ClassRegistry.h"

KV_UI_REGISTER_CLASS(ZNView);
