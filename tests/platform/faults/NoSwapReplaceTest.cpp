// The safe replace where the file system can't swap two entries (FaultShims
// stand in for one): the old entry steps aside, and it is never lost, not
// even when its place is taken meanwhile.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/work/SafeReplace.h"
#include "tests/support/FakeMacDisk.h"
#include "tests/support/FileFacts.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TreeSnapshot.h"

namespace {

class NoSwapReplace : public testing::Test {
protected:
    bool Replace() {
        const Outcome outcome = work::ReplaceWithCopyOf(
            disk.Path("Docs/Kelmo"), disk.Path("new/Kelmo"), files::SourceLink::Followed);
        error = outcome.Reason().ToUTF8();
        return outcome.Succeeded();
    }

    FakeMacDisk disk;
    std::string error;
};

TEST_F(NoSwapReplace, TheOldEntryStepsAsideAndGoesOnceTheCopyIsInPlace) {
    disk.File("Docs/Kelmo/Plan", "old");
    disk.File("new/Kelmo/Plan", "new");

    ASSERT_TRUE(Replace()) << error;

    EXPECT_EQ(ContentsOf(disk.Path("Docs/Kelmo/Plan")), "new");
    EXPECT_EQ(NamesIn(disk.Path("Docs")), std::vector<std::string>{"Kelmo"});
}

// What the other program puts in the place: an empty file, or an empty
// folder, which a plain rename of a folder would take.
class PlaceTaken : public NoSwapReplace, public testing::WithParamInterface<const char*> {};

TEST_P(PlaceTaken, TheNewEntryNeverTakesItAndTheOldOneIsKeptAndNamed) {
    disk.File("Docs/Kelmo/Plan", "old");
    disk.File("new/Kelmo/Plan", "new");
    ScopedEnvironment intruder;
    intruder.Set("NOSWAP_TAKE_THE_PLACE", GetParam());

    EXPECT_FALSE(Replace());

    // "...元のアイテムは「<where>」に残っています。"
    const std::string lead = "元のアイテムは「";
    const auto from = error.find(lead);
    ASSERT_NE(from, std::string::npos) << error;
    const auto start = from + lead.size();
    const std::string kept = error.substr(start, error.find("」", start) - start);
    EXPECT_EQ(ContentsOf(kept + "/Plan"), "old") << error;
    EXPECT_TRUE(std::filesystem::is_empty(disk.Path("Docs/Kelmo")));
}

INSTANTIATE_TEST_SUITE_P(Intruders, PlaceTaken, testing::Values("file", "folder"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "folder" ? "EmptyFolder" : "File";
                         });

} // namespace
