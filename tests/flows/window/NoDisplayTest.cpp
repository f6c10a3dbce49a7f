// The program itself (app/kelvad, as `make run` starts it) on a machine where
// no display a person can see answers: DISPLAY naming a display nothing
// answers at (gone, or being restarted), or no display named at all, with no
// video driver chosen. It must say so, with the fix, and end with a non-zero
// status, not run on with no window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "tests/flows/window/Program.h"
#include "tests/support/TestSupport.h"

namespace {

// A display name nothing answers at: no display server of this machine has its socket.
std::string unreachableDisplay() {
    for (int n = 6000;; ++n) {
        if (!kv::files::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
    }
}

struct Surroundings {
    const char* name;
    bool namesUnreachable;  // DISPLAY names a display nothing answers at; else it is unset
    const char* driver;     // SDL_VIDEODRIVER, or none
    const char* detail;     // what the message says of the cause
};

void PrintTo(const Surroundings& s, std::ostream* out) { *out << s.name; }

class ProgramWithoutDisplay : public kvtest::AppTest, public ::testing::WithParamInterface<Surroundings> {};

TEST_P(ProgramWithoutDisplay, SaysSoAndEndsWithANonZeroStatus) {
    const Surroundings& s = GetParam();
    // No Wayland compositor either: without a runtime folder there is none to find.
    std::vector<std::string> set{"KELVAD_HOME=" + dataRoot_};
    std::vector<std::string> unset{"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    if (s.namesUnreachable) set.push_back("DISPLAY=" + unreachableDisplay());
    else unset.push_back("DISPLAY");
    if (s.driver) set.push_back(std::string("SDL_VIDEODRIVER=") + s.driver);
    else unset.push_back("SDL_VIDEODRIVER");

    const std::string errPath = kv::files::join(dataRoot_, "program.err");
    flowtest::Program program;
    ASSERT_TRUE(program.start(set, unset, kv::files::join(dataRoot_, "program.out"), errPath)) << KV_PROGRAM;
    const auto status = program.exitStatusWithin(30);
    const std::string log = flowtest::fileText(errPath);
    ASSERT_TRUE(status.has_value()) << "the program runs on with no window:\n" << log;
    EXPECT_EQ(*status, 1) << log;
    const std::string message = std::string("No display to open the phone window on (") + s.detail;
    EXPECT_NE(log.find(message), std::string::npos) << log;
    EXPECT_NE(log.find("xvfb-run -a"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Surroundings, ProgramWithoutDisplay,
                         ::testing::Values(Surroundings{"UnreachableNoDriverChosen", true, nullptr,
                                                        "no display answers at DISPLAY \":6"},
                                           Surroundings{"NoneNamedNoDriverChosen", false, nullptr,
                                                        "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                                           Surroundings{"NoneNamedX11Chosen", false, "x11", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
