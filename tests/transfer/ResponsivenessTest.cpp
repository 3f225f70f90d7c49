// While a run handles something large (one large item, a mark with a great
// many entries), the event loop keeps turning, so the windows redraw and take
// clicks: the GUI thread never works long between two turns.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/gui/LoopTicker.h"
#include "tests/transfer/TransferTest.h"

namespace {

constexpr long long kLargeFile = 200LL << 20;

// Written to the disk and dropped from the page cache, so that its copy reads
// it from the disk as a user's file would be read.
void WriteLargeFile(const std::string& path) {
    {
        std::ofstream out(path, std::ios::binary);
        const std::string chunk(1 << 20, 'm');
        for (long long written = 0; written < kLargeFile;
             written += static_cast<long long>(chunk.size()))
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// What the run handles, how it is started, and what it ends with: steps of
// the fixture.
class Responsiveness;
struct LargeRunCase {
    const char* name;
    bool pasteSide;
    void (Responsiveness::*prepare)();
    void (Responsiveness::*start)();
    void (Responsiveness::*expectEnd)();
};

void PrintTo(const LargeRunCase& value, std::ostream* out) {
    *out << value.name;
}

class Responsiveness : public TransferTest, public testing::WithParamInterface<LargeRunCase> {
public:
    void PrepareLargeFile() {
        Disk().AppBundle("Applications/Kelmo/Kelmo.app", "APPLqWt5");
        WriteLargeFile(DiskPath("Applications/Kelmo/Movie"));
        GatherByDevice();
        GoToCopyStep();
    }
    void StartTheCopy() { StartCopy(); }
    void ExpectLargeFileCopied() {
        EXPECT_EQ(InstructionText(), texts::kCopyDone);
        EXPECT_EQ(std::filesystem::file_size(TransferPath("App/Kelmo/Movie")), kLargeFile);
    }

    // A mark just under its bound in bytes, as no copy writes one: a million entries.
    void PrepareLargeMark() {
        device.File("temp/Doc/Letters/To Taro", "hello");
        std::ofstream mark(TransferPath(kTransferMark));
        for (long long written = 0, i = 0; written < (16 << 20) - 64; ++i) {
            const std::string line = "Doc/Letter " + std::to_string(i) + "\n";
            mark << line;
            written += static_cast<long long>(line.size());
        }
    }
    void StartThePaste() {
        wizard->RadioButton5->SetValue(true);
        ExpectCaution();
        StartPaste();
    }
    void ExpectLargeMarkRefused() {
        EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
        EXPECT_EQ(caution.count, 1);
    }

protected:
    bool StartsOnPasteSide() const override { return GetParam().pasteSide; }
};

TEST_P(Responsiveness, EventLoopKeepsTurning) {
    (this->*GetParam().prepare)();
    {
        const LoopTicker ticker(RunLater, 10);
        (this->*GetParam().start)();
        WaitForRunEnd();
        EXPECT_GT(ticker.Ticks(), 0);
        EXPECT_LT(ticker.LongestBusyGapMs(), 50);
    }
    (this->*GetParam().expectEnd)();
}

INSTANTIATE_TEST_SUITE_P(
    LargeRuns, Responsiveness,
    testing::Values(LargeRunCase{"CopyOfA200MBFile", false, &Responsiveness::PrepareLargeFile,
                                 &Responsiveness::StartTheCopy,
                                 &Responsiveness::ExpectLargeFileCopied},
                    LargeRunCase{"PasteWithAMarkOfAMillionEntries", true,
                                 &Responsiveness::PrepareLargeMark, &Responsiveness::StartThePaste,
                                 &Responsiveness::ExpectLargeMarkRefused}),
    [](const testing::TestParamInfo<LargeRunCase>& info) { return info.param.name; });

} // namespace
