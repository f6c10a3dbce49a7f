#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMPaymentService.h"
#include "src/Core/ObjectModel/OMRepository.h"

class DOPaymentService;

// Every group of the table "paymentservices", and the download of the whole
// catalogue (verb and arguments ignored), which replaces the groups, profiles
// and elements at once. The handlers hear one notice (type 0) per stored
// group, in the order the tree is stored (depth first: a group, its profiles
// with their elements, then its child groups), and a last notice (type 0)
// without items.
//
// The answer is read whole before the stored catalogue is touched, and the
// rebuild counts only whole: an answer that cannot be read, or an error part
// way (a handler that raises while it is told), keeps the old catalogue in
// the tables and in the lists.
class OMPaymentServiceRepository
    : public OMChangable<OMPaymentServiceRepository, OMRepositoryOf<OMPaymentServiceRepository, OMPaymentService>> {
public:
    static const OMVerbTable<OMPaymentServiceRepository>& Verbs();

    // The groups without a parent, in list order.
    std::vector<OMPaymentServicePtr> RootServices() const;

    // The first group whose EnglishName, or else whose PersianName, equals
    // the text exactly; "" is looked up too.
    OMPaymentServicePtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMPaymentService>(entityBySign(text, "EnglishName", "PersianName", false));
    }

protected:
    // Links each loaded group to its parent; a parent id that names no stored
    // group leaves a root group.
    void didLoadTable() override;

private:
    struct Node;
    static Node nodeOf(const DOPaymentService& object);
    void afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer);
    // Stores the group under the parent (none for a root) and its subtree.
    void persist(const Node& node, const OMPaymentServicePtr& parent);
};

using OMPaymentServiceRepositoryPtr = std::shared_ptr<OMPaymentServiceRepository>;
