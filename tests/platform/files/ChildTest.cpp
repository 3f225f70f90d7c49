// Child matches names the way a Mac disk does, and never leaves its folder.

#include "platform/files/FolderItem.h"
#include "tests/support/FakeMacDisk.h"

#include <gtest/gtest.h>

namespace {

// "が" composed (U+304C) and decomposed (U+304B U+3099).
const std::string kComposedGa = "\xE3\x81\x8C";
const std::string kDecomposedGa = "\xE3\x81\x8B\xE3\x82\x99";

// The name asked differs from the real one only in case, and the path given back uses the spelling
// on disk, Contents.
TEST(Child, FindsARealBundlesContentsByTheLowerCaseName) {
    FakeMacDisk disk;
    disk.AppBundle("Solvane.app", "APPLqWt1", "Contents");

    const FolderItem pkgInfo = disk.Item("Solvane.app").Child("contents").Child("PkgInfo");

    ASSERT_NE(pkgInfo, Nil);
    EXPECT_TRUE(pkgInfo.Exists());
    EXPECT_EQ(pkgInfo.AbsolutePath().ToUTF8(), disk.Path("Solvane.app/Contents/PkgInfo"));
}

// Case and Unicode normalisation are both set aside when matching, and Name reports the decomposed
// spelling stored on disk.
TEST(Child, MatchesNamesWhateverTheirUnicodeNormalisation) {
    FakeMacDisk disk;
    disk.Folder("Doc" + kDecomposedGa);

    const FolderItem child = disk.Root().Child(String("doc" + kComposedGa));

    EXPECT_TRUE(child.Exists());
    EXPECT_EQ(child.Name().ToUTF8(), "Doc" + kDecomposedGa);
}

// An exact match wins over a case-only match, in both directions.
TEST(Child, PrefersTheExactNameWhenTwoDifferOnlyInCase) {
    FakeMacDisk disk;
    disk.File("readme", "lower");
    disk.File("README", "upper");

    EXPECT_EQ(disk.Root().Child("README").Name().ToUTF8(), "README");
    EXPECT_EQ(disk.Root().Child("readme").Name().ToUTF8(), "readme");
}

// A name that does not exist still gives a non-Nil item, under the name asked, inside the folder.
TEST(Child, GivesAMissingEntryUnderTheNameAsked) {
    FakeMacDisk disk;

    const FolderItem child = disk.Root().Child("CopyDone");

    ASSERT_NE(child, Nil);
    EXPECT_FALSE(child.Exists());
    EXPECT_EQ(child.AbsolutePath().ToUTF8(), disk.Path("CopyDone"));
}

// Either case and Item(1) all give the same absolute path, the one on disk.
TEST(Child, TheSameEntryHasOnePathHoweverItIsReached) {
    FakeMacDisk disk;
    disk.AppBundle("Tool.app", "APPLqWt2", "Contents");

    const FolderItem bundle = disk.Item("Tool.app");
    EXPECT_EQ(bundle.Child("CONTENTS").AbsolutePath(), bundle.Child("contents").AbsolutePath());
    EXPECT_EQ(bundle.Child("contents").AbsolutePath(), bundle.Item(1).AbsolutePath());
}

// Root's Child("Resources") is a missing entry, as the test above shows. Asking for a child of it,
// or of a plain file, gives Nil.
TEST(Child, OfAMissingFolderOrOfAFileIsNil) {
    FakeMacDisk disk;
    disk.File("plain.txt");

    EXPECT_EQ(disk.Root().Child("Resources").Child("CopyDone"), Nil);
    EXPECT_EQ(disk.Item("plain.txt").Child("x"), Nil);
}

// A symbolic link to a folder is not followed, so it gives no children.
TEST(Child, OfALinkToAFolderIsNil) {
    FakeMacDisk disk;
    disk.File("Real/inside.txt");
    disk.SymbolicLink("Link", "Real");

    EXPECT_EQ(disk.Item("Link").Child("inside.txt"), Nil);
}

class ChildRefusesNames : public testing::TestWithParam<std::string> {};

// Each of these names gives Nil rather than a missing entry.
TEST_P(ChildRefusesNames, ThatCantBeAnEntryOfTheFolder) {
    FakeMacDisk disk;
    EXPECT_EQ(disk.Root().Child(String::FromBytes(GetParam())), Nil);
}

// The empty name, the two dot names, a name with an embedded NUL byte, and a 256-byte name, one
// longer than 255.
INSTANTIATE_TEST_SUITE_P(Names, ChildRefusesNames,
                         testing::Values("", ".", "..", std::string("a\0b", 3),
                                         std::string(256, 'x')));

// Names a Mac keeps apart: canonical decomposition only, leaving the CJK
// compatibility ideographs as written, and case folding one unit to one.
class ChildKeepsApart : public testing::TestWithParam<std::pair<std::string, std::string>> {};

// The entry is made under the first name, and looking it up by the second must find nothing.
TEST_P(ChildKeepsApart, NamesThatAMacDiskTellsApart) {
    FakeMacDisk disk;
    disk.File(GetParam().first);

    EXPECT_FALSE(disk.Root().Child(String(GetParam().second)).Exists());
}

// Compatibility ideographs against their unified forms, ß against SS, a ligature, a fullwidth
// letter, and a case pair outside the Basic Multilingual Plane.
INSTANTIATE_TEST_SUITE_P(Names, ChildKeepsApart,
                         testing::Values(std::pair{"\u795E", "\uFA19"},
                                         std::pair{"\u8C48", "\uF900"},
                                         std::pair{"Strasse", "STRA\u00DFE"},
                                         std::pair{"file", "\uFB01le"}, std::pair{"P", "\uFF30"},
                                         std::pair{"\U00010428", "\U00010400"}));

// A slash in the name asked becomes a colon on disk, since a slash cannot appear in a POSIX entry
// name.
TEST(Child, StoresASlashInAMacNameAsAColon) {
    FakeMacDisk disk;
    disk.File("1:2 report");

    const FolderItem child = disk.Root().Child("1/2 report");

    EXPECT_TRUE(child.Exists());
    EXPECT_EQ(child.AbsolutePath().ToUTF8(), disk.Path("1:2 report"));
}

} // namespace
