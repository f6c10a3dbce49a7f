/*
 * Builds payment service catalogues from nested groups, payments and parameters and decodes them
 * as DOPaymentServices; it also decodes preview, receipt and reference answers. The helpers write
 * each element's wire layout in place: group wraps its payments and child groups in frames, and
 * catalogue prefixes an 8-byte count of which only the low four bytes count. Malformed text inside
 * a group, payment or parameter ends only that element. The element keeps the fields read before
 * the error, and siblings in later frames decode normally. Empty lists inside a catalogue are none
 * rather than empty.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentPreview.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "j2c/DataObjects/DOPaymentsParameters.h"
#include "j2c/DataObjects/DOReference.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

// One input parameter, in place: id, titles, protected flag, input styles,
// longest and shortest value.
WireBytes input(const std::string& id, int32_t styles = 1) {
    WireBytes b;
    // styles is both the 32-bit count and the number of NUMERIC texts written. The 13 and 4 that
    // follow are the longest and shortest value lengths as 16-bit values.
    b.text(id).text("t-" + id).text("f-" + id).u8(1).i32(styles);
    for (int32_t i = 0; i < styles; ++i) b.text("NUMERIC");
    return b.i16(13).i16(4);
}

// An output parameter has the same id, titles and protected flag, here 0, and nothing after them.
WireBytes output(const std::string& id) {
    WireBytes b;
    b.text(id).text("t-" + id).text("f-" + id).u8(0);
    return b;
}

// A payment with one input and one output parameter.
WireBytes payment(const std::string& id) {
    WireBytes b;
    // The fixed amount is 0, and a 64-bit count is written before each parameter list. Parameters
    // are appended without frames, unlike groups and payments.
    b.text(id).text("t-" + id).text("f-" + id).text("d-" + id).text("fd-" + id).f64(0);
    b.i64(1);
    b.append(input(id + ".in"));
    b.i64(1);
    b.append(output(id + ".out"));
    return b;
}

// A group holding the given payments' frames and child groups' frames.
WireBytes group(const std::string& id, const std::vector<WireBytes>& payments, const std::vector<WireBytes>& children) {
    WireBytes b;
    b.text(id).text("t-" + id).text("f-" + id);
    b.i32(static_cast<int32_t>(payments.size()));
    for (const WireBytes& p : payments) b.frame(p);
    b.i32(static_cast<int32_t>(children.size()));
    for (const WireBytes& c : children) b.frame(c);
    return b;
}

// count is raw so that tests can set the high bytes; the catalogue answer id is 45.
std::shared_ptr<DOPaymentServices> catalogue(const char* count, const std::vector<WireBytes>& groups) {
    WireBytes a = WireBytes::answer(45);
    a.general().raw(count);
    for (const WireBytes& g : groups) a.frame(g);
    return decodeAs<DOPaymentServices>(a);
}

TEST(PaymentObjects, CatalogueCountUsesTheLowWordOnly) {
    // The low word is 0, so the list is none even though the high word is 1.
    auto none = catalogue("00 00 00 01 00 00 00 00", {});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->getPaymentServices().exists());

    // A high word of all FF is ignored, and the low word gives 2 groups.
    auto two = catalogue("FF FF FF FF 00 00 00 02", {group("A", {}, {}), group("B", {}, {})});
    ASSERT_TRUE(two);
    ASSERT_EQ(two->getPaymentServices().size(), 2u);
    auto a = two->getPaymentServices()[0];
    EXPECT_EQ(a->getId(), "A");
    EXPECT_EQ(a->getTitle(), "t-A");
    EXPECT_EQ(a->getForeignTitle(), "f-A");
    // A group without payments or children has neither list.
    EXPECT_FALSE(a->getPayments().exists());
    EXPECT_FALSE(a->getChildGroups().exists());
    EXPECT_EQ(two->getPaymentServices()[1]->getId(), "B");
}

TEST(PaymentObjects, GroupsNestAndHoldPaymentsWithTheirParameters) {
    // There are three levels: root holds mid as a child, mid holds payment P1 and child leaf, and
    // leaf holds P2.
    auto c = catalogue("00 00 00 00 00 00 00 01",
                       {group("root", {}, {group("mid", {payment("P1")}, {group("leaf", {payment("P2")}, {})})})});
    ASSERT_TRUE(c);
    auto root = c->getPaymentServices()[0];
    ASSERT_TRUE(root);
    auto mid = root->getChildGroups()[0];
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->getId(), "mid");
    auto leaf = mid->getChildGroups()[0];
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->getId(), "leaf");
    EXPECT_FALSE(leaf->getChildGroups().exists());
    auto p2 = leaf->getPayments()[0];
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->getId(), "P2");
    EXPECT_EQ(p2->getDescription(), "d-P2");
    EXPECT_EQ(p2->getForeignDescription(), "fd-P2");
    EXPECT_EQ(p2->getFixAmount(), 0);
    ASSERT_EQ(p2->getInputParameters().size(), 1u);
    auto in = p2->getInputParameters()[0];
    EXPECT_EQ(in->getId(), "P2.in");
    EXPECT_EQ(in->getForeignTitle(), "f-P2.in");
    // The protected byte 1 reads as true.
    EXPECT_EQ(in->getProtected(), true);
    // The input style is an array of the style texts, one entry per counted style.
    ASSERT_TRUE(in->getInputStyle().isArray());
    EXPECT_EQ(in->getInputStyle().array(), kv::Array{kv::Value("NUMERIC")});
    EXPECT_EQ(in->getMaxValueLength(), 13);
    EXPECT_EQ(in->getMinValueLength(), 4);
    ASSERT_EQ(p2->getOutputParameters().size(), 1u);
    EXPECT_EQ(p2->getOutputParameters()[0]->getId(), "P2.out");
    EXPECT_EQ(p2->getOutputParameters()[0]->getProtected(), false);
}

TEST(PaymentObjects, ErrorInsideAChildGroupEndsThatChildOnly) {
    WireBytes broken;
    // badText stands where the foreign title belongs. It stops this group, so its payment count
    // and framed payment never reach it.
    broken.text("bad").text("t-bad").badText().i32(1).frame(payment("lost")).i32(0);
    // broken is the first child frame. The second child, next, still decodes because each child
    // sits in its own frame.
    auto c = catalogue("00 00 00 00 00 00 00 01", {group("root", {}, {broken, group("next", {payment("P")}, {})})});
    ASSERT_TRUE(c);
    auto root = c->getPaymentServices()[0];
    ASSERT_EQ(root->getChildGroups().size(), 2u);
    auto bad = root->getChildGroups()[0];
    EXPECT_EQ(bad->getId(), "bad");
    EXPECT_EQ(bad->getTitle(), "t-bad");
    // Fields from the error on stay at their defaults.
    EXPECT_EQ(bad->getForeignTitle(), std::nullopt);
    EXPECT_FALSE(bad->getPayments().exists());
    auto next = root->getChildGroups()[1];
    EXPECT_EQ(next->getId(), "next");
    EXPECT_EQ(next->getPayments()[0]->getId(), "P");
}

TEST(PaymentObjects, MalformedTextInParametersEndsThatPaymentOnly) {
    // In an input parameter: the payment keeps what came before it.
    WireBytes inBad;
    inBad.text("X").text("t-X").text("f-X").text("d-X").text("fd-X").f64(25000).i64(1);
    // The bad title stops input parameter X.in and payment X. The payment keeps its fixed amount
    // and descriptions, its one input parameter keeps its id, and its output list stays none. The
    // rest of X's frame is not taken into X, and payment Y in the next frame decodes normally.
    inBad.text("X.in").badText().text("f-X.in").u8(1).i32(0).i16(1).i16(1).i64(0);
    // In an output parameter: the input parameters are kept.
    WireBytes outBad;
    outBad.text("Y").text("t-Y").text("f-Y").text("d-Y").text("fd-Y").f64(0).i64(1);
    outBad.append(input("Y.in"));
    // Here the error comes in the output parameter's title, after a whole input parameter.
    outBad.i64(1).text("Y.out").badText();

    auto c = catalogue("00 00 00 00 00 00 00 01", {group("g", {inBad, outBad, payment("Z")}, {})});
    ASSERT_TRUE(c);
    auto payments = c->getPaymentServices()[0]->getPayments();
    ASSERT_EQ(payments.size(), 3u);
    auto x = payments[0];
    EXPECT_EQ(x->getFixAmount(), 25000);
    EXPECT_EQ(x->getForeignDescription(), "fd-X");
    ASSERT_TRUE(x->getInputParameters().exists());
    EXPECT_EQ(x->getInputParameters()[0]->getId(), "X.in");
    EXPECT_EQ(x->getInputParameters()[0]->getTitle(), std::nullopt);
    EXPECT_FALSE(x->getOutputParameters().exists());
    auto y = payments[1];
    ASSERT_EQ(y->getInputParameters().size(), 1u);
    // The input parameter read before the error is whole, min length 4 included.
    EXPECT_EQ(y->getInputParameters()[0]->getMinValueLength(), 4);
    EXPECT_EQ(y->getOutputParameters()[0]->getId(), "Y.out");
    EXPECT_EQ(y->getOutputParameters()[0]->getTitle(), std::nullopt);
    EXPECT_EQ(payments[2]->getId(), "Z");
    EXPECT_EQ(payments[2]->getOutputParameters()[0]->getId(), "Z.out");
}

TEST(PaymentObjects, NoInputStylesGoesOnWithTheLengths) {
    WireBytes p;
    p.text("P").text("t").text("f").text("d").text("fd").f64(0).i64(1);
    // With zero styles no style texts are written, and the lengths follow at once.
    p.append(input("P.in", 0));
    p.i64(0);
    auto c = catalogue("00 00 00 00 00 00 00 01", {group("g", {p}, {})});
    ASSERT_TRUE(c);
    auto in = c->getPaymentServices()[0]->getPayments()[0]->getInputParameters()[0];
    ASSERT_TRUE(in);
    // With no styles the input style is none, not an empty array.
    EXPECT_TRUE(in->getInputStyle().isNone());
    EXPECT_EQ(in->getMaxValueLength(), 13);
    EXPECT_EQ(in->getMinValueLength(), 4);
    EXPECT_FALSE(c->getPaymentServices()[0]->getPayments()[0]->getOutputParameters().exists());
}

TEST(PaymentObjects, PreviewAndReceipt) {
    WireBytes pv = WireBytes::answer(52);
    // A preview holds title, foreign title and amount, then a 32-bit parameter count, where 0
    // gives none.
    pv.general().text("Water").text("Water bill").f64(125000).i32(0);
    auto preview = decodeAs<DOPaymentPreview>(pv);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getAmount(), 125000);
    EXPECT_EQ(preview->getTitle(), "Water");
    EXPECT_EQ(preview->getForeignTitle(), "Water bill");
    EXPECT_FALSE(preview->getInputParameters().exists());

    WireBytes rc = WireBytes::answer(51);
    // A receipt line frame holds id, title, foreign title, value and the date in ms, where 0 gives
    // none. Then come the reference number, the payment title, a second title and the amount as
    // text.
    rc.general().i32(1).frame(WireBytes().text("1").text("Phone").text("Phone no.").text("09121234567").i64(0));
    rc.text("REF-77").text("Top-up").text("Top-up").text("50000");
    auto receipt = decodeAs<DOPaymentParameters>(rc);
    ASSERT_TRUE(receipt);
    ASSERT_EQ(receipt->getPaymentParameters().size(), 1u);
    auto line = receipt->getPaymentParameters()[0];
    EXPECT_EQ(line->getId(), "1");
    EXPECT_EQ(line->getTitle(), "Phone");
    EXPECT_EQ(line->getForeignTitle(), "Phone no.");
    EXPECT_EQ(line->getValue(), "09121234567");
    EXPECT_EQ(line->getDate(), std::nullopt);
    EXPECT_EQ(receipt->getReferenceNum(), "REF-77");
    EXPECT_EQ(receipt->getPaymentTitle(), "Top-up");
    EXPECT_EQ(receipt->getAmount(), "50000");

    WireBytes ref = WireBytes::answer(33);
    ref.general().text("R-1");
    EXPECT_EQ(decodeAs<DOReference>(ref)->getReferenceId(), "R-1");
}

TEST(PaymentObjects, ReceiptsElementsReadTheirAnswerFieldsFirst) {
    WireBytes whole;
    // Each element frame is a whole DOPaymentParameters answer body: general fields, then its list
    // and texts.
    whole.general().i32(0).text("REF-1").text("a").text("b").text("10");
    WireBytes onlyGeneral;
    // general(false) writes general fields that decode as not succeeded. Nothing else follows, so
    // this element's list and texts stay none.
    onlyGeneral.general(false);
    WireBytes a = WireBytes::answer(58);
    a.general().i32(2).frame(whole).frame(onlyGeneral);
    auto all = decodeAs<DOPaymentsParameters>(a);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->getPaymentParametersDtos().size(), 2u);
    auto first = all->getPaymentParametersDtos()[0];
    EXPECT_TRUE(first->succeeded());
    EXPECT_EQ(first->getReferenceNum(), "REF-1");
    EXPECT_EQ(first->getAmount(), "10");
    auto second = all->getPaymentParametersDtos()[1];
    EXPECT_FALSE(second->succeeded());
    EXPECT_EQ(second->getFail(), false);
    EXPECT_FALSE(second->getPaymentParameters().exists());
    EXPECT_EQ(second->getReferenceNum(), std::nullopt);
    EXPECT_EQ(second->getAmount(), std::nullopt);
}

}  // namespace
