#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"
#include "tests/support/base/TempDir.h"

namespace {

// Headless there is no picture: a requested shot is used up by the next frame and fails
// with the reason logged, and nothing is written.
TEST(ScreenshotsTest, HeadlessRequestsAndSavesRefuseWithoutWritingAFile) {
    const QuietLog quiet;
    const TempDir folder("zw-shots");
    const std::string path = (folder / "headless-never.png").string();
    {
        engine::App app;
        engine::Screenshots& shots = app.GetScreenshots();
        shots.Request(path);
        EXPECT_TRUE(shots.Pending());
        app.Step();
        EXPECT_FALSE(shots.Pending());
        EXPECT_FALSE(shots.LastSaved());
        EXPECT_TRUE(engine::Log::Contains("no image without a window"));

        engine::Log::Clear();
        EXPECT_FALSE(shots.Save(path, app.GetRenderer(), app.GetWorld()));
        EXPECT_TRUE(engine::Log::Contains("no image without a window"));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
