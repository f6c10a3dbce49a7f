/*
 * The standing-orders filter: the shared filter with its own layout, title keys and the result key
 * "Deposit"; Source() returns the chosen deposit.
 */
#pragma once

#include "src/Wapp/Viewers/Dialogs/DGFilterViewController.h"

// Standing orders: the source deposit ("Deposit").
class DGFilterSOViewController : public DGFilterViewController {
public:
    DGFilterSOViewController()
        : DGFilterViewController({"DGFilterSOViewPage", "Chooser.Title.SrcDpos", "HT.SourceDpos", "Deposit"}) {}
    const OMDepositPtr& Source() const { return Deposit(); }
};
