/*
 * Registers the payment history's section header class with the UI class registry.
 */
#include "src/Wapp/Viewers/Payment/WVShopingGrouper.h"

#include "platform/ui/ClassRegistry.h"

KV_UI_REGISTER_CLASS(WVShopingGrouper);
