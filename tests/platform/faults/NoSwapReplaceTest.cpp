// The safe replace where the file system can't swap two entries (FaultShims
// stand in for one): the old entry steps aside, and it is never lost, not
// even when its place is taken meanwhile; a clean-up of a killed run's that
// another one of the folder meets is waited for. And a replace killed at any
// step, on either file system: the entry stands with its own companion.

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files/Scratch.h"
#include "platform/work/SafeReplace.h"
#include "tests/support/EndedProcess.h"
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

// The companion's pairing has no room: nothing changes, the old file keeps its own.
TEST_F(NoSwapReplace, ACompanionThatCannotBePairedLeavesTheOldEntryAsItWas) {
    disk.TypedFile("Docs/Kelmo", "TEXT", "ttxt", Storage::AppleDouble, "old");
    disk.TypedFile("new/Kelmo", "Tkmo", "qWt5", Storage::AppleDouble, "new");
    const auto before = SnapshotOf(disk.Path("Docs/Kelmo"));
    ScopedEnvironment full;
    full.Set("FAULT_SCRATCH_FOLDER_FAILS", "1");

    EXPECT_FALSE(Replace());
    EXPECT_NE(error.find("「" + disk.Path("Docs/._Kelmo") + "」："), std::string::npos) << error;
    EXPECT_EQ(SnapshotOf(disk.Path("Docs/Kelmo")), before);
    EXPECT_EQ(NamesIn(disk.Path("Docs")), (std::vector<std::string>{"._Kelmo", "Kelmo"}));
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

// The placement of an item looks the folder's name up once the clean-up
// returns; the clean-up at start-up may still be putting the entry back.
TEST_F(NoSwapReplace, ASecondCleanUpOfTheFolderReturnsOnlyOnceTheEntryIsBack) {
    disk.File("Docs/Kelmo/Plan", "old");
    ASSERT_NE(SetAsideByKilledRun(disk.Path("Docs"), "Kelmo", EndedProcess()), "");
    ScopedEnvironment slow;
    slow.Set("FAULT_SLOW_PUT_BACK", disk.Path("putting back"));
    std::thread first([this] { files::ClearStaleScratch(disk.Path("Docs")); });
    while (!std::filesystem::exists(disk.Path("putting back")))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    files::ClearStaleScratch(disk.Path("Docs"));

    EXPECT_EQ(NamesIn(disk.Path("Docs")), std::vector<std::string>{"Kelmo"});
    first.join();
}

struct KilledReplaceCase {
    const char* name;
    bool swaps;            // the file system swaps two entries in one step
    bool copyHasCompanion; // else the old entry's companion is to go
};

void PrintTo(const KilledReplaceCase& value, std::ostream* out) {
    *out << value.name;
}

class KilledReplace : public testing::TestWithParam<KilledReplaceCase> {};

// Killed after each rename or removal in turn, until one run goes through;
// the clean-up of the next start follows each kill.
TEST_P(KilledReplace, LeavesTheEntryWithItsOwnCompanionAfterTheCleanUp) {
    const KilledReplaceCase& row = GetParam();
    const std::string newCompanion = row.copyHasCompanion ? "new info" : "none";
    for (int step = 1;; ++step) {
        FakeMacDisk disk;
        for (const char* name : {"Plan", "Notes", "Sub/More"}) {
            disk.File(std::string("Docs/Kelmo/") + name, "old");
            disk.File(std::string("new/Kelmo/") + name, "new");
        }
        disk.File("Docs/._Kelmo", "old info");
        if (row.copyHasCompanion)
            disk.File("new/._Kelmo", "new info");
        const pid_t child = fork();
        if (child == 0) {
            setenv("FAULT_KILLED_AFTER_STEPS", std::to_string(step).c_str(), 1);
            if (row.swaps)
                setenv("FAULT_SWAPS", "1", 1);
            const bool replaced =
                work::ReplaceWithCopyOf(disk.Path("Docs/Kelmo"), disk.Path("new/Kelmo"),
                                        files::SourceLink::Followed)
                    .Succeeded();
            _exit(replaced ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << step;
        const int ended = WEXITSTATUS(status);
        ASSERT_TRUE(ended == 0 || ended == 86) << "step " << step;
        files::ClearStaleScratch(disk.Path("Docs"));

        const std::string companionPath = disk.Path("Docs/._Kelmo");
        const std::string companion =
            std::filesystem::exists(companionPath) ? ContentsOf(companionPath) : "none";
        const std::string plan = ContentsOf(disk.Path("Docs/Kelmo/Plan"));
        EXPECT_EQ(companion, plan == "new" ? newCompanion : "old info")
            << "killed after step " << step;
        if (ended == 0 || HasFailure()) {
            EXPECT_EQ(plan, "new");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, KilledReplace,
    testing::Values(KilledReplaceCase{"Swapping", true, true},
                    KilledReplaceCase{"SwappingCopyWithoutCompanion", true, false},
                    KilledReplaceCase{"SettingAside", false, true},
                    KilledReplaceCase{"SettingAsideCopyWithoutCompanion", false, false}),
    [](const testing::TestParamInfo<KilledReplaceCase>& info) { return info.param.name; });

} // namespace
