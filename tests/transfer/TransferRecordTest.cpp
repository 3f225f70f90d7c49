// The mark of the transfer folder: what the copy writes, the paste reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeMacDisk.h"
#include "tests/support/ScopedBlockingFile.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "transfer/TransferRecord.h"

namespace {

// Each name goes through Write and Read and must come back byte for byte and in the order it was
// added: a literal "%25" stays as written rather than being read as an escape.
TEST(TransferRecord, KeepsEveryNameWholeThroughTheMark) {
    FakeMacDisk device;
    device.Folder("temp");
    const FolderItem folder = device.Item("temp");
    // Line breaks and the escape sign itself must not split or change a name.
    const std::vector<std::string> names{".hidden", "100%25 done", "Icon\r", "two\nlines", "%"};
    TransferRecord written;
    for (const auto& name : names)
        written.Add("Doc", String(name));
    written.Add("Pref", String("Kelmo初期設定"));
    // The machine line carries a line break too, and RecordedMachine must return it unchanged, so
    // it is kept whole just as the names are.
    written.SetMachine("Macintosh\nHD:3029529600");
    ASSERT_TRUE(written.Write(folder).Succeeded());
    ASSERT_TRUE(HasTransferMark(folder));

    TransferRecord read;
    ASSERT_TRUE(read.Read(folder).Succeeded());
    std::vector<std::string> doc;
    for (const String& name : read.NamesIn("Doc"))
        doc.push_back(name.ToUTF8());
    EXPECT_EQ(doc, names);
    ASSERT_EQ(read.NamesIn("Pref").size(), 1u);
    EXPECT_EQ(read.NamesIn("Pref")[0], String("Kelmo初期設定"));
    // A category nothing was added to reads as an empty list, not as a failure.
    EXPECT_TRUE(read.NamesIn("App").empty());
    EXPECT_EQ(RecordedMachine(folder), String("Macintosh\nHD:3029529600"));
}

// The failed Write must leave the earlier mark in place: the read afterwards still finds exactly
// the one entry "Plan".
TEST(TransferRecord, AMarkThatCantBeWrittenWholeLeavesTheLastOne) {
    FakeMacDisk device;
    device.Folder("temp");
    const FolderItem folder = device.Item("temp");
    TransferRecord first;
    first.Add("Doc", "Plan");
    ASSERT_TRUE(first.Write(folder).Succeeded());
    TransferRecord longer;
    for (int i = 0; i < 100; ++i)
        longer.Add("Doc", "Letter " + Str(i));
    {
        // The device fills up while the new mark is written.
        const ScopedFileSizeLimit full(64);
        // A hundred lines of "Doc/Letter N" come to well over a thousand bytes, far beyond the
        // 64-byte limit, so the write cannot finish.
        EXPECT_TRUE(longer.Write(folder).Failed());
    }

    TransferRecord read;
    ASSERT_TRUE(read.Read(folder).Succeeded());
    ASSERT_EQ(read.NamesIn("Doc").size(), 1u);
    EXPECT_EQ(read.NamesIn("Doc")[0], String("Plan"));
}

// Read must report the mark by its path and give up rather than wait, and it must keep no names
// from it.
TEST(TransferRecord, AMarkThatWouldMakeTheReaderWaitIsUnreadableAndNamed) {
    FakeMacDisk device;
    device.Folder("temp");
    const FolderItem folder = device.Item("temp");
    TransferRecord written;
    written.Add("Doc", String("Plan"));
    ASSERT_TRUE(written.Write(folder).Succeeded());
    // For this scope, reading the mark's file would block.
    const ScopedBlockingFile blocking(device.Path("temp/.dravo-transfer"));

    TransferRecord read;
    const Outcome outcome = read.Read(folder);
    EXPECT_EQ(outcome.Reason().ToUTF8(), "「" + device.Path("temp/.dravo-transfer") +
                                             "」：すぐに読み出せないファイルなので読めません。");
    EXPECT_TRUE(read.NamesIn("Doc").empty());
}

// The over-long line sits between two valid ones, and the whole read fails: even "Doc/Plan", which
// comes before it, is not kept.
TEST(TransferRecord, AMarkWithALineLongerThanAnyNameIsAFailureNotACutShortList) {
    FakeMacDisk device;
    device.File("temp/.dravo-transfer", "Doc/Plan\nDoc/" +
                                            std::string(TextInputStream::kLineLimit, 'x') +
                                            "\nDoc/Letter\n");

    TransferRecord read;
    const Outcome outcome = read.Read(device.Item("temp"));
    EXPECT_EQ(outcome.Reason().ToUTF8(),
              "「" + device.Path("temp/.dravo-transfer") + "」：行が長すぎるので読めません。");
    EXPECT_TRUE(read.NamesIn("Doc").empty());
}

// A mark larger than any copy writes, in bytes or in entries (a copy records hundreds).
struct LargeMarkCase {
    const char* name;
    std::size_t entries;
    std::size_t nameLength;
};

void PrintTo(const LargeMarkCase& value, std::ostream* out) {
    *out << value.name;
}

class LargeMark : public testing::TestWithParam<LargeMarkCase> {};

// In the Bytes case each line is "Doc/", 4000 letters, the index and a newline, about 4 KB, so
// 5000 lines come to about 20 MB. In the Entries case each line is 14 to 18 bytes, under 360 KB in
// all, so only the count of 20,000 entries exceeds the bound.
TEST_P(LargeMark, IsAFailureNamingIt) {
    FakeMacDisk device;
    std::string lines;
    for (std::size_t i = 0; i < GetParam().entries; ++i)
        lines += "Doc/" + std::string(GetParam().nameLength, 'L') + std::to_string(i) + "\n";
    device.File("temp/.dravo-transfer", lines);

    TransferRecord read;
    const Outcome outcome = read.Read(device.Item("temp"));
    EXPECT_EQ(outcome.Reason().ToUTF8(), "「" + device.Path("temp/.dravo-transfer") +
                                             "」：ファイルが大きすぎるので読めません。");
    EXPECT_TRUE(read.NamesIn("Doc").empty());
}

INSTANTIATE_TEST_SUITE_P(Bounds, LargeMark,
                         testing::Values(LargeMarkCase{"Bytes", 5 * 1000, 4000},
                                         LargeMarkCase{"Entries", 20 * 1000, 8}),
                         [](const testing::TestParamInfo<LargeMarkCase>& info) {
                             // The instance name comes from the case's own name, so a failure
                             // reads as Bounds/LargeMark.IsAFailureNamingIt/Bytes or .../Entries.
                             return info.param.name;
                         });

} // namespace
