#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/core/session/SessionFixture.h"

namespace kvtest {

// Runs SQL on the database file through a connection of its own.
inline void execute(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// What a change handler heard, in order.
class RecordingChangeHandler : public DTChangeEventHandler {
public:
    struct Heard {
        kv::ObjectPtr sender;
        DTChangeCompletedEventArgsPtr completed;  // one of the two
        DTChangeExceptionEventArgsPtr failed;
    };
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override {
        heard.push_back({sender, args, nullptr});
        if (onHeard) onHeard();
    }
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override {
        heard.push_back({sender, nullptr, args});
        if (onHeard) onHeard();
    }
    size_t completions() const {
        size_t n = 0;
        for (auto& h : heard) n += h.completed ? 1 : 0;
        return n;
    }
    size_t failures() const { return heard.size() - completions(); }
    const Heard& last() const { return heard.back(); }

    std::vector<Heard> heard;
    // Runs inside the callback (a test may raise here, or start more work).
    std::function<void()> onHeard;
};

// The object model against the simulator's demo bank on loopback, on the
// virtual clock, with a fresh data folder (the seed database is copied on
// first use) and every repository freed before and after each test. The
// session is open as the customer "demo" after SetUp.
class ObjectModelFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        OMRepository::freeCurrentRepositories();
        open();
    }
    void TearDown() override {
        OMRepository::freeCurrentRepositories();
        SessionFixture::TearDown();
    }

    // Runs the loop until the handler has heard `count` notices in all.
    bool waitFor(const std::shared_ptr<RecordingChangeHandler>& handler, size_t count = 1) {
        return runUntil([&] { return handler->heard.size() >= count; });
    }
    // Runs the loop until nothing is queued or in flight.
    bool settle() {
        return runUntil([&] { return session()->queueCount() == 0 && !session()->isRuning(); });
    }

    Peek peek() const { return Peek(DTDataContext::Current()->databasePath()); }
    // The Ids of the table's rows, in row order.
    std::vector<std::string> storedIds(const std::string& table) const {
        std::vector<std::string> ids;
        for (const auto& row : peek().rows("SELECT _id FROM " + table + " ORDER BY _id")) ids.push_back(row[0]);
        return ids;
    }

    // The commands the bank received with this command word.
    std::vector<sim::ReceivedCommand> commandsWith(const std::string& word) const {
        std::vector<sim::ReceivedCommand> out;
        for (auto& c : commands()) {
            if (c.word() == word) out.push_back(c);
        }
        return out;
    }
};

// Tests of stored entities without the server: a fresh data folder only.
class ObjectModelStoreTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OMRepository::freeCurrentRepositories();
    }
    void TearDown() override {
        OMRepository::freeCurrentRepositories();
        AppTest::TearDown();
    }
    Peek peek() const { return Peek(DTDataContext::Current()->databasePath()); }
};

}  // namespace kvtest
