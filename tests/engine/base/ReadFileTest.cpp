#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/ReadFile.h"
#include "tests/support/base/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
protected:
    fs::path Write(const char* name, const std::string& bytes) const {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    const TempDir dir{"zw-read-file"};
};

// Data assets, fonts and scripts are read byte for byte: no line-end translation, no stop at
// a NUL, nothing lost past a buffer's worth.
TEST_F(ReadFileTest, GivesEveryByteAsWritten) {
    const std::string big(200000, 'x');
    const std::string cases[] = {"", "one line", std::string("a\0b\r\nc\n", 7), big + "end"};
    for (const std::string& bytes : cases) {
        const std::optional<std::string> text = engine::ReadFile(Write("file.bin", bytes));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, bytes);
    }
}

TEST_F(ReadFileTest, MissingFileAndFolderReadAsNothingWithTheReason) {
    std::string why;
    EXPECT_FALSE(engine::ReadFile(dir / "missing.json", &why).has_value());
    EXPECT_EQ(why, "No such file or directory");
    // A folder would open and read as empty text: a script or an asset silently empty.
    EXPECT_FALSE(engine::ReadFile(dir.Path(), &why).has_value());
    EXPECT_EQ(why, "it is a folder");
    EXPECT_FALSE(engine::ReadFile(dir / "missing.json").has_value()) << "no reason wanted";
}

}  // namespace
