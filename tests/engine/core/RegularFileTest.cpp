/*
 * Checks that reading a file accepts only regular files up to a given size and names the reason
 * for any other path. One table runs through every outcome in a temporary folder, and the boundary
 * of the limit is tested separately.
 */
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/RegularFile.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Status = RegularFile::Status;

TEST(RegularFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    TempFolder::Write(folder / "small", "12345");
    // 70000 bytes exceed the limit of 65536 used below.
    TempFolder::Write(folder / "big", std::string(70000, 'x'));
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        Status status;
        std::string error;
    };
    // A path that goes through a regular file as if it were a folder counts as absent, like a name
    // that does not exist.
    const Case cases[] = {
        {folder / "small", Status::Read, ""},
        {folder / "absent", Status::Absent, "missing file"},
        {folder / "small" / "below", Status::Absent, "missing file"},
        {folder.path(), Status::NotRegular, "not a regular file"},
        {folder / "fifo", Status::NotRegular, "not a regular file"},  // no writer: must not wait for one
        {"/dev/zero", Status::NotRegular, "not a regular file"},      // endless: must not be read
        {folder / "big", Status::TooLarge, "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        RegularFile::Result result = RegularFile::Read(c.path, 65536);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.error, c.error);
        // On every failure the text stays empty, so a file over the limit does not come back cut
        // short.
        EXPECT_EQ(result.text, c.status == Status::Read ? "12345" : "");
    }
    EXPECT_EQ(RegularFile::Read(folder / "small", 5).status, Status::Read);  // the limit itself is allowed
    // The file holds five bytes, so a limit of four is one too few.
    EXPECT_EQ(RegularFile::Read(folder / "small", 4).status, Status::TooLarge);
    EXPECT_EQ(RegularFile::SizeText(std::size_t(1) << 20), "1 MiB");
}

}  // namespace
}  // namespace Engine
