#pragma once

// Runs the built game executable the way a script author or CI would, in a folder of its own
// per test, and reads what it leaves behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/ReadFile.h"
#include "tests/support/base/TempDir.h"

namespace e2e {

namespace fs = std::filesystem;

// A file the run should have left; missing, it reads as empty text and the check fails on that.
inline std::string ReadFile(const fs::path& path) {
    return engine::ReadFile(path).value_or(std::string());
}

// The "scene" member of a scene dump.
inline std::string LoadedScene(const std::string& dump) {
    const auto at = dump.find("\"scene\": \"");
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + 10;
    return dump.substr(start, dump.find('"', start) - start);
}

// The first object of that name in a scene dump; null when the dump has none (or is no dump).
inline nlohmann::json DumpedObject(const std::string& dump, const std::string& name) {
    const nlohmann::json scene = nlohmann::json::parse(dump, nullptr, false);
    if (scene.is_object()) {
        for (const nlohmann::json& o : scene.value("objects", nlohmann::json::array())) {
            if (o.value("name", std::string()) == name) {
                return o;
            }
        }
    }
    return {};
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GameRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<TempDir>(
            "zipwell-e2e-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        dir = folder->Path();
    }
    void TearDown() override { folder.reset(); }

    // Runs the game with the given arguments; returns its exit status.
    int Run(const std::string& args, const std::string& wrapper = "") const {
        const std::string command = wrapper + " \"" ZW_GAME_EXE "\" " + args + " > \"" +
                                    (dir / "out.txt").string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadFile(dir / "out.txt"); }
    std::string Path(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }

    std::unique_ptr<TempDir> folder;
    fs::path dir;
};

}  // namespace e2e
