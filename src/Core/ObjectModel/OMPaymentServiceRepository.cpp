/*
 * Downloads the payment catalogue and swaps it in as one unit. nodeOf first turns the answer into
 * a tree of Node values holding entities that are neither linked nor stored. Only then does
 * afterExchangeCompleted empty the three repositories. persist then walks the tree, linking each
 * entity to its stored parent just before adding it. After a plain table load, didLoadTable
 * rebuilds the parent links from the stored ids.
 */
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"

#include "j2c/DataObjects/DOPaymentServices.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"

// One group of the answer, read and checked, with the entities of its
// subtree made but not linked or stored yet.
struct OMPaymentServiceRepository::Node {
    // The parent of this group is not set until persist.
    OMPaymentServicePtr group;
    struct Profile {
        OMPaymentProfilePtr profile;
        // Made without a profile; persist links each one to the profile as stored.
        std::vector<OMPaymentElementPtr> elements;
    };
    std::vector<Profile> profiles;
    std::vector<Node> children;
};

const OMVerbTable<OMPaymentServiceRepository>& OMPaymentServiceRepository::Verbs() {
    // The single Update entry builds the list request and hands a successful answer to
    // afterExchangeCompleted; the event args are left untouched here.
    static const OMVerbTable<OMPaymentServiceRepository> verbs{
        {{OMVerbs::Update, DTChangeTypeAdded,
          [](OMPaymentServiceRepository&, const kv::Dictionary&) {
              return EXRequestFactory::buildPaymentServiceListRequest();
          },
          [](OMPaymentServiceRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs&) {
              r.afterExchangeCompleted(a);
          }}},
        OMVerbs::Update,
        /*EventsCarryVerb=*/false,
        /*RequestCarriesVerb=*/false,
    };
    return verbs;
}

std::vector<OMPaymentServicePtr> OMPaymentServiceRepository::RootServices() const {
    std::vector<OMPaymentServicePtr> out;
    for (const auto& g : items()) {
        if (!g->PaymentService()) out.push_back(g);
    }
    return out;
}

void OMPaymentServiceRepository::didLoadTable() {
    for (const auto& g : items()) {
        // Groups stored as roots hold -1 and are skipped; getById's result is assigned as it is,
        // none included.
        if (g->ParentServiceId() != -1) g->setPaymentService(getById(g->ParentServiceId()));
    }
}

OMPaymentServiceRepository::Node OMPaymentServiceRepository::nodeOf(const DOPaymentService& object) {
    // Recurses through the child groups, so the whole subtree is read before anything is stored. A
    // null entry in any list is reported through OMAnswer::lacks, with the answer's field name.
    Node node{OMPaymentService::initWithDataObject(object, nullptr), {}, {}};
    for (const auto& detail : object.getPayments()) {
        if (!detail) OMAnswer::lacks("payments");
        Node::Profile p{OMPaymentProfile::initWithDataObject(*detail, nullptr), {}};
        for (const auto& input : detail->getInputParameters()) {
            if (!input) OMAnswer::lacks("inputParameters");
            p.elements.push_back(OMPaymentElement::initWithDataObject(*input, nullptr));
        }
        node.profiles.push_back(std::move(p));
    }
    for (const auto& child : object.getChildGroups()) {
        if (!child) OMAnswer::lacks("childGroupPayments");
        node.children.push_back(nodeOf(*child));
    }
    return node;
}

void OMPaymentServiceRepository::afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer) {
    std::vector<Node> roots;
    for (const auto& group : OMAnswer::dataObject<DOPaymentServices>(answer).getPaymentServices()) {
        if (!group) OMAnswer::lacks("paymentServices");
        roots.push_back(nodeOf(*group));
    }

    auto profiles = OMPaymentProfileRepository::Current();
    auto elements = OMPaymentElementRepository::Current();
    // All or nothing: on an error part way the tables roll back and the data
    // context puts the three lists back with them.
    auto rebuild = [&] {
        // Cleared from the leaves up: elements, then profiles, then groups, so the rows that point
        // at a parent go first.
        elements->clear();
        profiles->clear();
        clear();
        // Each root is stored with its whole subtree before the next root.
        for (const auto& root : roots) persist(root, nullptr);
    };
    OMWork::allOrNothing(rebuild);
}

void OMPaymentServiceRepository::persist(const Node& node, const OMPaymentServicePtr& parent) {
    // Set before add, so the stored "parentid" is the Id of the parent already stored.
    node.group->setPaymentService(parent);
    // The tree is stored whole: the first row that cannot be stored ends the
    // rebuild, so no group's profiles or children are kept without it.
    auto stored = [](const auto& row) {
        if (!row) throw kv::Exception("AddEntity", "repository insert failure");
        return row;
    };
    // The row that add returns, not node.group, is what the profiles and child groups link to.
    const OMPaymentServicePtr group = stored(add(node.group));
    auto profiles = OMPaymentProfileRepository::Current();
    auto elements = OMPaymentElementRepository::Current();
    for (const auto& p : node.profiles) {
        p.profile->setPaymentService(group);
        const OMPaymentProfilePtr storedProfile = stored(profiles->add(p.profile));
        for (const auto& e : p.elements) {
            e->setPaymentProfile(storedProfile);
            stored(elements->add(e));
        }
    }
    // Child groups come after the group and its profiles, which gives the depth-first order of
    // storing and of the notices.
    for (const auto& child : node.children) persist(child, group);
}
