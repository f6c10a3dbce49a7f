#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Log.h"

namespace kvtest {

// Bytes from hexadecimal text; blanks between pairs are allowed ("00 01 FF").
std::vector<uint8_t> hex(std::string_view text);

// Where tests write files for a person to look at (PNGs of screens).
std::string outputDirectory();

// The source folder of the tests (fixture files) and the build folder.
std::string testsDirectory();
std::string buildDirectory();

// A fresh app: its own data folder (documents and user defaults), the main
// run loop emptied and on the virtual clock, and a log sink to assert on.
// Seed files are copied by the code under test, as on a first start.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a bundle resource into the documents folder, as a first start would.
    void copySeed(const std::string& name, const std::string& type);

    std::string dataRoot_;
    std::string documents_;
    kv::LogCapture log_;
};

}  // namespace kvtest
