#pragma once

// Registers the payment screens' page and cell classes (the layouts name them).
class WVPaymentClassList {
public:
    static void registerAll();
};
