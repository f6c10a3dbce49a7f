/*
 * Tests the plain exchange records: the FIFO order of EXExchangeTaskQueue, EXRequest's
 * constructors with their verb rules, and EXRespond holding either text or a decoded object.
 */
#include <gtest/gtest.h>

#include "src/Core/Exchange/EXExchangeTaskQueue.h"
#include "src/Core/Exchange/EXRequest.h"
#include "src/Core/Exchange/EXRespond.h"

namespace {

TEST(RecordsTest, QueueIsFirstInFirstOutAndEmptyQueueAnswersNone) {
    EXExchangeTaskQueue queue;
    // An empty queue answers nullptr from dequeue and peek instead of throwing.
    EXPECT_EQ(queue.dequeue(), nullptr);
    EXPECT_EQ(queue.peek(), nullptr);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.count(), 0u);

    // Tasks are built with a null second argument; the queue only orders them.
    auto a = EXExchangeTask::initWithRequest(EXRequest::initWithDataAndVerb("A", "a"), nullptr);
    auto b = EXExchangeTask::initWithRequest(EXRequest::initWithDataAndVerb("B", "b"), nullptr);
    queue.enqueue(a);
    queue.enqueue(b);
    EXPECT_EQ(queue.peek(), a);
    EXPECT_EQ(queue.count(), 2u);
    EXPECT_EQ(queue.dequeue(), a);
    EXPECT_EQ(queue.dequeue(), b);
    EXPECT_TRUE(queue.isEmpty());
    queue.enqueue(a);
    // clear() drops any queued tasks at once.
    queue.clear();
    EXPECT_EQ(queue.count(), 0u);
}

TEST(RecordsTest, ConstructorsSetOpCodeVerbAndAnEmptyInfo) {
    // The data-and-opcode constructor leaves the verb empty; the verb constructor sets opcode 1.
    auto signIn = EXRequest::initWithDataAndOpCode("body", 0);
    EXPECT_EQ(signIn->OpCode(), 0);
    EXPECT_EQ(signIn->Verb(), "");
    EXPECT_TRUE(signIn->Info().empty());
    auto ordinary = EXRequest::initWithDataAndVerb("body", "update");
    EXPECT_EQ(ordinary->OpCode(), 1);
    EXPECT_EQ(ordinary->Verb(), "update");
    EXPECT_TRUE(ordinary->hasOwnVerb());

    // A command verb is the factory's; the sender's own verb replaces it.
    ordinary->setCommandVerb("0 0 cb 1234 ...");
    // A command verb from the factory does not count as the sender's own, and toString leaves the
    // command text out.
    EXPECT_FALSE(ordinary->hasOwnVerb());
    EXPECT_EQ(ordinary->toString().find("1234"), std::string::npos);
    ordinary->setVerb("balance");
    EXPECT_TRUE(ordinary->hasOwnVerb());
    // Info() gives a mutable map, so entries written through it persist on the request.
    ordinary->Info()["Deposit"] = kv::Value("0101-1");
    EXPECT_EQ(ordinary->Info().at("Deposit").asText(), "0101-1");
}

TEST(RecordsTest, RespondHoldsTextOrDataObject) {
    auto text = EXRespond::initWithData(std::string("abc"));
    EXPECT_TRUE(text->hasText());
    EXPECT_EQ(text->toString(), "abc");
    EXPECT_EQ(text->getDataObject(), nullptr);
    // The reader takes the text out: the respond then holds none.
    EXPECT_EQ(text->takeText(), "abc");
    EXPECT_FALSE(text->hasText());
    EXPECT_EQ(text->takeText(), "");
    // A respond built from nullopt has no text from the start.
    auto invalid = EXRespond::initWithData(std::nullopt);
    EXPECT_FALSE(invalid->hasText());
    auto object = std::make_shared<kv::Object>();
    auto decoded = EXRespond::initWithDataObject(object);
    EXPECT_EQ(decoded->getDataObject(), object);
    EXPECT_FALSE(decoded->hasText());
}

}  // namespace
