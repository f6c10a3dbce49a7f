// The four checks, their run over a screen's list (first failing enabled
// validator, its alert, the focus on dismissal) and the list's membership.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNEqualityValidator.h"
#include "plavet/Validation/ZNIbanValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "plavet/Validation/ZNValidatorList.h"
#include "plavet/Validation/ZNValueLengthValidator.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using kv::ui::TestDriver;

// A control with a value the test sets; counts the focus it is given.
class Control : public kv::Object, public ZNValidatable {
public:
    // With no arguments the control holds no value and takes part in validation; passing false for
    // validatable makes it a control that the validators in these cases expect to pass whatever
    // its value.
    explicit Control(std::optional<std::string> v = std::nullopt, bool validatable = true)
        : value(std::move(v)), validatable(validatable) {}
    // Every call is counted and reported as accepted, so the run tests can tell whether focus was
    // given, to which control, and whether it came before or after the alert was dismissed.
    bool focus() override {
        ++focused;
        return true;
    }
    bool isValidatable() const override { return validatable; }
    std::optional<std::string> Value() const override { return value; }

    // Public so a test can change the value between two runs of the same list without rebuilding
    // its validators.
    std::optional<std::string> value;
    bool validatable = true;
    int focused = 0;
};

// Returns shared ownership to the caller, who must hold it for as long as the validator is to see
// the control.
std::shared_ptr<Control> control(std::optional<std::string> v, bool validatable = true) {
    return std::make_shared<Control>(std::move(v), validatable);
}

// Adds nothing of its own: the app, the Persian language, the 320x568 screen and the key window
// all come from ViewTest's SetUp.
class ValidatorTest : public viewtest::ViewTest {};

// One named expectation: validator->validate() must equal passes, and name is streamed into the
// failure message so a failing row can be found in the table.
struct Case {
    const char* name;
    std::shared_ptr<ZNBaseValidator> validator;
    bool passes;
};

}  // namespace

TEST_F(ValidatorTest, ChecksAnswerAsTheirRulesSay) {
    // Given as a minimum or a maximum, this leaves that side unchecked; for example, 4 with
    // kNoBound accepts a 40-character value.
    constexpr uint32_t none = ZNValueLengthValidator::kNoBound;
    // Validators hold their controls weakly: the test keeps each one here.
    std::vector<std::shared_ptr<Control>> keep;
    // Each builder makes a fresh control, parks it in keep so it outlives the loop that checks the
    // cases, and returns a validator whose message "m" plays no part in these checks.
    auto empty = [&](std::optional<std::string> value, bool validatable = true) {
        auto c = control(std::move(value), validatable);
        keep.push_back(c);
        return std::make_shared<ZNEmptyValueValidator>(c, "m");
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, std::shared_ptr<ZNBaseValidator> v, bool passes) {
        cases.push_back({name, std::move(v), passes});
    };
    // Both bounds are always set, so a case that wants only one side passes kNoBound for the
    // other.
    auto length = [&](std::optional<std::string> value, uint32_t min, uint32_t max) {
        auto c = control(std::move(value));
        keep.push_back(c);
        auto v = std::make_shared<ZNValueLengthValidator>(c, "m");
        v->setMinLength(min);
        v->setMaxLength(max);
        return v;
    };
    // The pattern is optional so that a validator with no pattern at all can be built alongside
    // one with an empty pattern.
    auto regex = [&](std::optional<std::string> value, std::optional<std::string> pattern, bool validatable = true) {
        auto c = control(std::move(value), validatable);
        keep.push_back(c);
        auto v = std::make_shared<ZNRegExValidator>(c, "m");
        v->setPattern(std::move(pattern));
        return v;
    };
    auto iban = [&](std::optional<std::string> value, bool validatable = true) {
        auto c = control(std::move(value), validatable);
        keep.push_back(c);
        return std::make_shared<ZNIbanValidator>(c, "m");
    };
    // Built with a null control, and then given its two controls through setSource and setRepeat;
    // both controls share the one validatable flag.
    auto equality = [&](std::optional<std::string> a, std::optional<std::string> b, bool validatable = true) {
        auto s = control(std::move(a), validatable), r = control(std::move(b), validatable);
        keep.push_back(s);
        keep.push_back(r);
        auto v = std::make_shared<ZNEqualityValidator>(nullptr, "m");
        v->setSource(s);
        v->setRepeat(r);
        return v;
    };

    // The base validator with no control is expected to fail, unlike the subclasses below, which
    // pass when they have no control.
    add("base never passes", std::make_shared<ZNBaseValidator>(nullptr, "m"), false);
    add("empty: text", empty("a"), true);
    add("empty: blanks count as content", empty("  "), true);
    add("empty: empty text", empty(""), false);
    add("empty: none", empty(std::nullopt), false);
    // Empty text would fail, but on a control that is not validatable the check is expected to
    // pass.
    add("empty: hidden control passes", empty("", false), true);
    add("empty: no control passes", std::make_shared<ZNEmptyValueValidator>(nullptr, "m"), true);
    add("equality: same", equality("abc", "abc"), true);
    add("equality: letter case differs", equality("abc", "ABC"), false);
    // Two absent values are equal, yet the check is expected to fail when the source holds
    // nothing.
    add("equality: source none", equality(std::nullopt, std::nullopt), false);
    add("equality: hidden fields pass", equality("a", "b", false), true);
    add("equality: no controls pass", std::make_shared<ZNEqualityValidator>(nullptr, "m"), true);
    add("regex: sixteen digits", regex("1234567890123456", "\\d{16}"), true);
    // The pattern is searched for anywhere in the value rather than matched against all of it, so
    // sixteen of the seventeen digits are enough.
    add("regex: seventeen digits match inside", regex("12345678901234567", "\\d{16}"), true);
    add("regex: digits amid letters", regex("ab1234567890123456cd", "\\d{16}"), true);
    add("regex: fifteen digits", regex("123456789012345", "\\d{16}"), false);
    add("regex: anchored fails a letter", regex("12a", "^\\d*$"), false);
    // The pattern alone accepts an empty string, yet an empty value is expected to fail.
    add("regex: anchored fails empty", regex("", "^\\d*$"), false);
    add("regex: none fails", regex(std::nullopt, "^\\d*$"), false);
    // Matching ignores letter case: "HELLO" passes the lower-case anchored pattern.
    add("regex: letter case ignored", regex("HELLO", "^hello$"), true);
    add("regex: no pattern fails", regex("x", std::nullopt), false);
    add("regex: empty pattern fails", regex("x", ""), false);
    // An unparsable pattern fails the check and must also write the log line that is checked after
    // the loop.
    add("regex: bad pattern fails", regex("x", "(["), false);
    add("regex: hidden control passes", regex("", "^\\d+$", false), true);
    // The digits behind the fixed "IR"; "IR470990000000001234567890" is an IBAN whose check holds.
    add("iban: check holds", iban("470990000000001234567890"), true);
    // The same number written in Persian digits is expected to pass like the ASCII form above.
    add("iban: Persian digits", iban("۴۷۰۹۹۰۰۰۰۰۰۰۰۰۱۲۳۴۵۶۷۸۹۰"), true);
    add("iban: Arabic-Indic digits", iban("٤٧٠٩٩٠٠٠٠٠٠٠٠٠١٢٣٤٥٦٧٨٩٠"), true);
    // Each of the next three changes a single thing in a valid number (the check digits, one
    // digit, the order of two adjacent digits), and each must be refused.
    add("iban: wrong check digits", iban("930990000000001234567890"), false);
    add("iban: a digit mistyped", iban("920990000000001234567891"), false);
    add("iban: two digits swapped", iban("920990000000002134567890"), false);
    add("iban: 23 digits", iban("92000000000000123456789"), false);
    add("iban: 25 digits", iban("9200000000000012345678901"), false);
    // Of the wrong length though their check digits hold: only the length refuses them.
    add("iban: 23 digits, check holds", iban("10099000000000123456789"), false);
    add("iban: 25 digits, check holds", iban("0209900000000012345678901"), false);
    // Only the digits after the fixed "IR" are expected; typing the prefix as well makes the value
    // fail.
    add("iban: \"IR\" typed too", iban("IR470990000000001234567890"), false);
    add("iban: a letter among the digits", iban("92000000000000123456789O"), false);
    // Surrounding blanks are not trimmed away, so an otherwise valid number fails.
    add("iban: blanks around", iban(" 470990000000001234567890 "), false);
    add("iban: empty", iban(""), false);
    add("iban: none", iban(std::nullopt), false);
    add("iban: hidden control passes", iban("", false), true);
    // Both bounds are inclusive: 2 and 14 characters fail, and exactly 13 passes.
    add("length: 4 to 13 with 2", length("ab", 4, 13), false);
    add("length: 4 to 13 with 13", length("abcdefghijklm", 4, 13), true);
    add("length: 4 to 13 with 14", length("abcdefghijklmn", 4, 13), false);
    add("length: only min 4, long value", length(std::string(40, 'x'), 4, none), true);
    add("length: only max 2, empty", length("", none, 2), true);
    // An absent value counts as length 0, which lies within a maximum of 2.
    add("length: only max 2, none counts 0", length(std::nullopt, none, 2), true);
    // Each of these four letters takes two bytes in UTF-8, so counting bytes would give 8 and fail
    // the 4..4 bound; the expected pass shows that UTF-16 units are counted.
    add("length: UTF-16 units (a Persian letter is one)", length("سلام", 4, 4), true);
    // These four bytes form a single character; neither a byte count of 4 nor a character count of
    // 1 would pass 2..2, while two UTF-16 units do.
    add("length: a character beyond the basic plane is two", length("\xF0\x9F\x98\x80", 2, 2), true);
    add("length: no bounds", length("", none, none), true);

    // Every case is checked, even after an earlier one fails, and each failure is labelled with
    // the case's name.
    for (auto& c : cases) EXPECT_EQ(c.validator->validate(), c.passes) << c.name;
    EXPECT_TRUE(log_.contains("ERROR: Regular Expression Error, reason: ")) << "a bad pattern is logged";
}

TEST_F(ValidatorTest, RunStopsAtTheFirstFailureAndFocusesItsControlWhenTheAlertCloses) {
    // a holds 2 characters and b holds none, so emptyA passes, lengthA fails (2 is below 4), and
    // emptyB would fail too if the run reached it.
    auto a = control("ab"), b = control("");
    auto emptyA = std::make_shared<ZNEmptyValueValidator>(a, "A is empty");
    auto lengthA = std::make_shared<ZNValueLengthValidator>(a, "A needs 4 to 13");
    lengthA->setMinLength(4);
    lengthA->setMaxLength(13);
    auto emptyB = std::make_shared<ZNEmptyValueValidator>(b, "B is empty");
    ZNValidatorList list;
    // The order of inclusion is the order of the run, so lengthA is reached before emptyB.
    for (auto& v : {std::shared_ptr<ZNBaseValidator>(emptyA), std::shared_ptr<ZNBaseValidator>(lengthA),
                    std::shared_ptr<ZNBaseValidator>(emptyB)})
        list.includeValidator(v);

    EXPECT_FALSE(list.validate());
    auto alert = TestDriver::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "A needs 4 to 13");
    // The alert has one confirming button, titled in Persian because the fixture starts in "fa".
    EXPECT_EQ(TestDriver::panelButtonTitles(), std::vector<std::string>{"تأیید"});
    EXPECT_EQ(a->focused, 0) << "the focus moves when the alert is dismissed, not when it shows";
    TestDriver driver(window);
    ASSERT_TRUE(driver.tapPanelButton(0));
    EXPECT_EQ(a->focused, 1);
    EXPECT_EQ(b->focused, 0);

    // With lengthA disabled and emptyA still passing, emptyB is now the first failure.
    lengthA->setEnabled(false);
    EXPECT_FALSE(list.validate());
    ASSERT_TRUE(TestDriver::topAlert());
    EXPECT_EQ(TestDriver::topAlert()->message(), "B is empty") << "a disabled validator is skipped";
    ASSERT_TRUE(driver.tapPanelButton(0));
    EXPECT_EQ(b->focused, 1);

    // Changing the value directly is enough: the validators read it afresh on each run.
    b->value = "x";
    EXPECT_TRUE(list.validate());
    EXPECT_FALSE(TestDriver::topAlert());
    // A list with no validators passes and shows no alert.
    EXPECT_TRUE(ZNValidatorList().validate()) << "an empty list passes without an alert";
    EXPECT_FALSE(TestDriver::topAlert());
}

// The two values differ only in letter case, which the equality check refuses; since the validator
// was built with no control of its own, dismissing the alert focuses neither entry.
TEST_F(ValidatorTest, AFailureWithoutAControlShowsItsMessageAndFocusesNothing) {
    auto s = control("new"), r = control("New");
    auto equal = std::make_shared<ZNEqualityValidator>(nullptr, "The two entries differ");
    equal->setSource(s);
    equal->setRepeat(r);
    // The static form runs a list given in place, with the same alert behaviour as a held list.
    EXPECT_FALSE(ZNValidatorList::validate({equal}));
    ASSERT_TRUE(TestDriver::topAlert());
    EXPECT_EQ(TestDriver::topAlert()->message(), "The two entries differ");
    TestDriver driver(window);
    ASSERT_TRUE(driver.tapPanelButton(0));
    EXPECT_EQ(s->focused + r->focused, 0);
}

// Including a validator twice keeps it once, at its first position; excluding one that was never
// included changes nothing; excluding and then re-including moves it to the end.
TEST_F(ValidatorTest, ListKeepsTheOrderOfFirstInclusion) {
    auto a = std::make_shared<ZNEmptyValueValidator>(nullptr, "a");
    auto b = std::make_shared<ZNEmptyValueValidator>(nullptr, "b");
    ZNValidatorList list;
    list.includeValidator(a);
    list.includeValidator(b);
    list.includeValidator(a);
    EXPECT_EQ(list.validators(), (ZNValidatorList::Validators{a, b}));
    // A separate, default-built validator is not a member, so the list still has two entries
    // afterwards.
    list.excludeValidator(std::make_shared<ZNEmptyValueValidator>());
    EXPECT_EQ(list.validators().size(), 2u);
    list.excludeValidator(a);
    list.includeValidator(a);
    EXPECT_EQ(list.validators(), (ZNValidatorList::Validators{b, a}));
}

// The validator keeps only a weak reference: once the last shared_ptr is reset the control is
// gone, and the check then passes as if no control had been given.
TEST_F(ValidatorTest, AValidatorDoesNotKeepItsControlAlive) {
    auto c = control("");
    std::weak_ptr<Control> weak = c;
    ZNEmptyValueValidator v(c, "m");
    EXPECT_FALSE(v.validate());
    c.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(v.validate()) << "a gone control's check passes";
}

// A length check names its bounds as a person would: a fixed length once,
// never "11 to 11"; a length without a most as "at least"; in both languages,
// from the bundle's texts.
TEST_F(ValidatorTest, ALengthMessageNamesAFixedLengthOnce) {
    // Here kNoBound as the maximum produces the "at least" wording.
    constexpr uint32_t none = ZNValueLengthValidator::kNoBound;
    const struct Case {
        const char* key;
        uint32_t least, most;
        const char* fa;
        const char* en;
    } cases[] = {
        {"Payment.VLV", 11, 11, "«{2}» باید 11 نویسه باشد.", "“{2}” takes 11 characters."},
        {"Payment.VLV", 4, 13, "«{2}» باید از 4 تا 13 نویسه باشد.", "“{2}” takes 4 to 13 characters."},
        {"Payment.VLV", 5, none, "«{2}» باید دست‌کم 5 نویسه باشد.",
         "“{2}” takes at least 5 characters."},
        {"VLV.ChangePin", 4, 4, "رمز کارت باید 4 رقم باشد.", "The PIN has 4 digits."},
        {"VLV.ChangeUsername", 4, 15, "نام کاربری باید 4 تا 15 نویسه باشد.", "The user name takes 4 to 15 characters."},
    };
    // Switching the language reloads that language's texts before any message is built.
    for (const char* language : {"fa", "en"}) {
        setLanguage(language);
        for (const auto& c : cases) {
            // Each failure is labelled with the language, the key and the lower bound, since the
            // same key appears in several rows.
            SCOPED_TRACE(std::string(language) + " " + c.key + " " + std::to_string(c.least));
            // The expected texts keep the {2} placeholder: messageForBounds fills in only the
            // bounds.
            EXPECT_EQ(ZNValueLengthValidator::messageForBounds(c.key, c.least, c.most), persian ? c.fa : c.en);
        }
    }
}
