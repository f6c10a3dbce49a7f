/*
 * The incoming-events filter: the shared filter with its own layout, title keys and the result key
 * "Target"; Target() returns the chosen deposit.
 */
#pragma once

#include "src/Wapp/Viewers/Dialogs/DGFilterViewController.h"

// Incoming events: the credited deposit ("Target").
class DGFilterIEViewController : public DGFilterViewController {
public:
    DGFilterIEViewController()
        : DGFilterViewController({"DGFilterIEViewPage", "Chooser.Title.TrgDpos", "HT.TargetDpos", "Target"}) {}
    const OMDepositPtr& Target() const { return Deposit(); }
};
