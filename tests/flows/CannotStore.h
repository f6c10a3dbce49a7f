#pragma once

// A flow on a phone that stops storing: its storage filled while the app
// runs, or its database made read-only before the app starts again (told at
// sign-in). What the bank answers then is shown without being stored, and
// the customer reads at most the storage's own text.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/ui/TestDriver.h"
#include "src/Core/Data/DTDataContext.h"
#include "tests/flows/FlowFixture.h"
#include "tests/support/StorageFaults.h"

namespace flowtest {

template <class Flow>
class CannotStore : public Flow {
protected:
    using Fault = kvtest::StorageFault;
    // A folder that takes no new file refuses a write's journal rather than
    // the write: the data context names that read-only too.
    static constexpr Fault kFaults[] = {Fault::FullStorage, Fault::ReadOnlyFile, Fault::FolderTakesNoFile};
    static const char* nameOf(Fault kind) {
        switch (kind) {
            case Fault::FullStorage: return "full";
            case Fault::ReadOnlyFile: return "read-only";
            default: return "folder-read-only";
        }
    }

    void TearDown() override {
        if (fault_) fault_->mend();
        fault_.reset();
        Flow::TearDown();
    }

    // In a new process, signed in again as demo: the flow's own screen back
    // on top of the one after sign-in.
    virtual void reopen() = 0;

    void calm() {
        this->driver.settle();
        kv::RunLoop::Current().runUntilIdle();
    }
    std::string databasePath() const { return kv::files::join(this->documents_, "kelvad.db"); }
    std::string databaseBytes() const { return kv::files::read(databasePath()).value_or(""); }
    std::string storageText() const {
        return this->text(fault_ && kind_ != Fault::FullStorage ? "WAWapp.DataReadOnly" : "WAWapp.DataStorageFull");
    }
    // The alerts shown since the last look, each closed: none, or the
    // storage's own text, told once while the fault lasts.
    void expectAtMostTheStorageText(const std::string& where) {
        SCOPED_TRACE(where);
        while (auto said = this->alertText()) {
            EXPECT_EQ(*said, storageText());
            EXPECT_FALSE(told_) << "the storage was told of before";
            told_ = true;
            this->driver.tapPanelButton(0);
            calm();
        }
    }
    // Whether a text shown in `view` holds `part`.
    static bool shows(const kv::ui::ViewPtr& view, const std::string& part) {
        for (const auto& shown : kv::ui::TestDriver(view).visibleTexts())
            if (shown.find(part) != std::string::npos) return true;
        return false;
    }
    // Written as the user the tests started as: a read-only fault runs the
    // process as another one.
    void picture(const std::string& name) {
        if (auto user = fault_ ? fault_->user() : nullptr) {
            user->asStartingUser([&] { this->shoot(name); });
        } else {
            this->shoot(name);
        }
    }

    void makeFault(Fault kind) {
        kind_ = kind;
        told_ = false;
        if (kind == Fault::FullStorage) {
            storage_.fill(this->documents_);
            fault_.emplace(kind, databasePath(), this->documents_, this->dataRoot_, storage_);
            EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::Full);
            return;
        }
        calm();
        ASSERT_NO_FATAL_FAILURE(this->stop());
        fault_.emplace(kind, databasePath(), this->documents_, this->dataRoot_, storage_);
        ASSERT_TRUE(fault_->make("a read-only database"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::ReadOnly);
    }
    void mendFault() {
        calm();
        ASSERT_NO_FATAL_FAILURE(this->stop());
        if (fault_) ASSERT_TRUE(fault_->mend());
        fault_.reset();
        told_ = false;
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }

    kvtest::FullStorage storage_;
    std::optional<kvtest::StorageFaultOn> fault_;
    Fault kind_ = Fault::FullStorage;
    bool told_ = false;

private:
    // A new process signed in as demo, past the first-load page, with the
    // storage's text (a read-only database is told at sign-in) closed.
    void startSignedIn() {
        ASSERT_NO_FATAL_FAILURE(this->startProcess());
        ASSERT_NO_FATAL_FAILURE(this->signInAsDemo());
        auto home = [&] {
            auto stack = this->stack();
            return stack.size() == 2 && stack.back() != "WAWaitOnViewController";
        };
        ASSERT_TRUE(this->runUntil([&] { return home() || this->alertText(); }));
        calm();
        if (fault_) EXPECT_EQ(this->alertText(), storageText());
        else EXPECT_EQ(this->alertText(), std::nullopt);
        expectAtMostTheStorageText("sign-in");
        ASSERT_TRUE(this->runUntil(home));
        calm();
        reopen();
        calm();
    }
};

}  // namespace flowtest
