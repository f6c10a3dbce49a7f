#pragma once

#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"

// The payment history's section header: the same as the transfer history's.
class WVShopingGrouper : public WETransactionsGrouper {};
