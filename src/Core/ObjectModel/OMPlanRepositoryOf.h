#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTChangeType.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"

// What the interest-plan and loan-plan repositories share: the lookups and
// the refresh, which replaces the whole table with the plans of the answer.
// R declares
//   static EXRequestPtr buildRequest();
//   static DOList<Element> plansOf(const Answer& answer);
// and E has initWithDataObject(const Element&).
template <class R, class E, class Answer>
class OMPlanRepositoryOf : public OMChangable<R, OMRepositoryOf<R, E>> {
public:
    // One kind of exchange: the verb and the arguments are not read, and the
    // request carries no verb of its own.
    static const OMVerbTable<R>& Verbs() {
        static const OMVerbTable<R> verbs{
            {{OMVerbs::Update, DTChangeTypeAdded, [](R&, const kv::Dictionary&) { return R::buildRequest(); },
              [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) { r.replacePlans(a, e); }}},
            OMVerbs::Update,
            /*EventsCarryVerb=*/false,
            /*RequestCarriesVerb=*/false,
        };
        return verbs;
    }

    // The first plan whose Name, or failing that whose Code, equals the text.
    std::shared_ptr<E> getBySign(const std::string& text) const {
        return std::static_pointer_cast<E>(this->entityBySign(text, "Name", "Code", false));
    }
    std::shared_ptr<E> lastItem() const {
        return this->items_.empty() ? nullptr : std::static_pointer_cast<E>(this->items_.back());
    }

private:
    // Every plan is built before the table is touched, so an answer that
    // cannot be read keeps the plans stored; the emptying and the inserts
    // then count only together: a plan that cannot be stored leaves the
    // stored plans as they were.
    void replacePlans(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event) {
        std::vector<std::shared_ptr<E>> plans;
        for (const auto& element : R::plansOf(OMAnswer::dataObject<Answer>(answer)).toVector()) {
            if (!element) OMAnswer::lacks("plan");
            plans.push_back(E::initWithDataObject(*element));
        }
        OMWork::allOrNothing([&] {
            if (!this->clear()) OMRepository::removeFailure();
            for (const auto& plan : plans) event.addChangedItem(this->addFromAnswer(plan));
        });
    }
};
