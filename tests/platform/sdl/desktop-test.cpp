#include "platform/sdl/desktop.h"

#include "platform/sdl/fixtures.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <sstream>

namespace quorble::test {
namespace {

using namespace platform;

TEST(DesktopTest, ALinkReachesTheOpenerUntouchedAndIsNotWaitedFor) {
    const TempFolder folder;
    const ScopedVariable path("PATH", folder.path().c_str());
    std::ostringstream log;
    Console console(log);
    DesktopSystem system(console);
    const std::string link = "https://example.org/?a=$(false)&b='; *";

    system.openUrl(link);
    EXPECT_THAT(log.str(), testing::HasSubstr(link));

    // The opener cannot end before we read from the pipe.
    const std::filesystem::path pipe = folder.path() / "xdg-open.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
    const auto opener = folder.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >\"$0.pipe\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    system.openUrl("--help:");
    EXPECT_THAT(log.str(), testing::HasSubstr("--help:"));
    system.openUrl(link);
    std::ifstream from(pipe);
    std::string received;
    std::getline(from, received);
    EXPECT_EQ(received, link);
}

TEST(DesktopTest, TheDataFolderFollowsTheDesktopsConvention) {
    const ScopedVariable home("HOME", "/home/player");
    const ScopedVariable relative("XDG_DATA_HOME", "data");
    EXPECT_EQ(userDataFolder("app"), "/home/player/.local/share/app");
    const ScopedVariable absolute("XDG_DATA_HOME", "/data");
    EXPECT_EQ(userDataFolder("app"), "/data/app");
}

} // namespace
} // namespace quorble::test
