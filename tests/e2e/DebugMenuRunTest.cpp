// The debug menu and the developer's keys as a developer uses them: the built game, started
// with --debug and driven by a script, edits the tuning page, copies every value in one data
// folder and pastes it in another; started without --debug, the same keys do nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using e2e::ReadFile;
using e2e::WriteFile;
using nlohmann::json;

constexpr const char* kPagePrefix = "Debug Page Container ";

// What a script needs to aim at, read from a scene dump taken with the menu open on its first
// page: the page arrows, the first page's number fields, the buttons of every page, in order.
struct MenuLayout {
    std::vector<std::string> pages;
    glm::vec2 next{0.0f};
    std::vector<glm::vec2> firstPageFields;
    std::vector<glm::vec2> firstPagePluses;
    std::vector<std::vector<glm::vec2>> buttons;  // per page
};

glm::vec2 Centre(const json& object) {
    const json& r = object["rect"];
    return {r["x"].get<float>() + r["width"].get<float>() / 2.0f,
            r["y"].get<float>() + r["height"].get<float>() / 2.0f};
}

MenuLayout ReadLayout(const std::string& dump) {
    MenuLayout layout;
    const json scene = json::parse(dump);
    for (const json& object : scene["objects"]) {
        const std::string name = object["name"];
        if (name.rfind(kPagePrefix, 0) == 0) {
            layout.pages.push_back(name.substr(std::string(kPagePrefix).size()));
            layout.buttons.emplace_back();
        } else if (layout.pages.empty() || !object.contains("rect")) {
            continue;
        } else if (name == "Next" && object["active"].get<bool>()) {
            layout.next = Centre(object);
        } else if (name == "Field" && layout.pages.size() == 1) {
            layout.firstPageFields.push_back(Centre(object));
        } else if (name == "Plus" && layout.pages.size() == 1) {
            layout.firstPagePluses.push_back(Centre(object));
        } else if (name == "Debug Button (Copy)") {
            layout.buttons.back().push_back(Centre(object));
        }
    }
    return layout;
}

std::string Tap(int frame, glm::vec2 at) {
    const std::string place = std::to_string(at.x) + " " + std::to_string(at.y);
    return std::to_string(frame) + " down " + place + "\n" + std::to_string(frame + 2) + " up\n";
}

// Every debug item's stored value, by key.
json DebugValues(const std::string& prefsDump) {
    json values = json::object();
    const json prefs = json::parse(prefsDump);
    for (const auto& [key, value] : prefs.items()) {
        if (key.rfind("Debug", 0) == 0) {
            values[key] = value;
        }
    }
    return values;
}

class DebugMenuRunTest : public e2e::GameRunFixture {
protected:
    // The menu's layout in a 720 x 1280 developer run.
    MenuLayout Layout() {
        WriteFile(dir / "probe.txt", "20 key backquote\n");
        EXPECT_EQ(Run("--headless --debug --frames 40 --script " + Path("probe.txt") +
                      " --data-dir " + Path("probe") + " --dump-scene " + Path("probe.json")),
                  0)
            << Output();
        MenuLayout layout = ReadLayout(ReadFile(dir / "probe.json"));
        EXPECT_FALSE(layout.pages.empty());
        return layout;
    }
    // Taps of the page arrow from frame `frame` on, ten frames apart; returns the next free frame.
    static int Page(std::string& script, const MenuLayout& layout, int frame, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i, frame += 10) {
            script += Tap(frame, layout.next);
        }
        return frame;
    }
    static std::size_t PageIndex(const MenuLayout& layout, const std::string& title) {
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            if (layout.pages[i] == title) {
                return i;
            }
        }
        ADD_FAILURE() << "no page " << title;
        return 0;
    }
};

// Open, page all the way round (past the last page back to the first) to "Zipwell", type a new
// pet price into its field, close; then run onto the lobby's shop with 300 coins: at 250 a pet
// the shop sells one pet where the default price would have sold three.
TEST_F(DebugMenuRunTest, ATypedPetPriceIsStoredAndChargedAtTheShop) {
    const MenuLayout layout = Layout();
    const std::size_t zipwell = PageIndex(layout, "Zipwell");
    ASSERT_EQ(zipwell, 0u) << "the tuning page is built first, on creation";
    ASSERT_GE(layout.firstPageFields.size(), 4u);
    {
        engine::PreferenceStore seed(dir / "data");
        seed.SetInt("PlayerEnergyCoins", 300);
    }
    std::string script = "20 key backquote\n";
    int frame = Page(script, layout, 30, layout.pages.size());
    script += Tap(frame, layout.firstPageFields[3]);  // "Base Cost Of Pets"
    frame += 5;
    for (int i = 0; i < 3; ++i) {
        script += std::to_string(frame++) + " key backspace\n";
    }
    script += std::to_string(frame + 2) + " text 250\n";
    script += std::to_string(frame + 4) + " key return\n";
    script += std::to_string(frame + 10) + " key backquote\n";
    // From the spawn at the lobby's middle to the shop at (3.5, 6): up and a little right.
    frame += 20;
    script += std::to_string(frame) + " down 360 400\n" + std::to_string(frame + 2) +
              " move 420 504\n" + std::to_string(frame + 108) + " up\n";
    WriteFile(dir / "edit.txt", script);
    ASSERT_EQ(Run("--headless --debug --frames " + std::to_string(frame + 900) + " --script " +
                  Path("edit.txt") + " --data-dir " + Path("data") + " --dump-prefs " +
                  Path("prefs.json")),
              0)
        << Output();

    const json prefs = json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_EQ(prefs["DebugIntBase Cost Of Pets"], 250);
    EXPECT_EQ(prefs["EasyDebugOpenPageNumber"], 0) << "paged round to the tuning page";
    const std::string pets = prefs["PetsInventory"];
    EXPECT_EQ(pets,
              R"({"actives":["Bunny","",""],"inventory":["","","","","","","","","","","",""]})")
        << "one pet at 250, not three at 100";
    EXPECT_LT(prefs["PlayerEnergyCoins"].get<int>(), 250);
}

// The + of "Base Cost Of Pets" tapped for one frame, then clicked for 50 ms (three frames): a
// step each, nothing repeated.
TEST_F(DebugMenuRunTest, ATapOnPlusIsOneStep) {
    const MenuLayout layout = Layout();
    ASSERT_GE(layout.firstPagePluses.size(), 4u);
    const glm::vec2 plus = layout.firstPagePluses[3];  // "Base Cost Of Pets", step 1
    {
        engine::PreferenceStore seed(dir / "data");
        seed.SetInt("DebugIntBase Cost Of Pets", 420);
    }
    const std::string at = std::to_string(plus.x) + " " + std::to_string(plus.y);
    WriteFile(dir / "tap.txt", "20 key backquote\n30 down " + at + "\n31 up\n40 down " + at +
                                   "\n43 up\n50 key backquote\n");
    ASSERT_EQ(Run("--headless --debug --frames 60 --script " + Path("tap.txt") + " --data-dir " +
                  Path("data") + " --dump-prefs " + Path("prefs.json")),
              0)
        << Output();
    EXPECT_EQ(json::parse(ReadFile(dir / "prefs.json"))["DebugIntBase Cost Of Pets"], 422);
}

// Values stored in one data folder, copied there, pasted in a fresh folder: the second folder
// holds every debug value of the first.
TEST_F(DebugMenuRunTest, ACopyPastedInAnotherDataFolderReproducesTheValues) {
    const MenuLayout layout = Layout();
    const std::size_t generic = PageIndex(layout, "Generic Settings");
    ASSERT_GE(layout.buttons[generic].size(), 4u);
    const glm::vec2 copy = layout.buttons[generic][2];
    const glm::vec2 paste = layout.buttons[generic][3];
    {
        engine::PreferenceStore seed(dir / "first");
        seed.SetInt("DebugIntBase Cost Of Pets", 420);
        seed.SetFloat("DebugFloatBase Speed", 6.5f);
        seed.SetFloat("DebugFloatSaturation", -30.0f);
        seed.SetInt("DebugIntLevel2Exp Required", 3000);
        seed.SetInt("EasyDebugOpenPageNumber", static_cast<int>(generic));
    }
    std::string script = "20 key backquote\n" + Tap(30, copy) + "40 key backquote\n";
    WriteFile(dir / "copy.txt", script);
    ASSERT_EQ(Run("--headless --debug --frames 60 --script " + Path("copy.txt") + " --data-dir " +
                  Path("first") + " --dump-prefs " + Path("first.json") + " --dump-clipboard " +
                  Path("clipboard.json")),
              0)
        << Output();
    const std::string copied = ReadFile(dir / "clipboard.json");
    ASSERT_NE(copied.find("pagesData"), std::string::npos) << copied;

    {
        engine::PreferenceStore seed(dir / "second");
        seed.SetInt("EasyDebugOpenPageNumber", static_cast<int>(generic));
    }
    script =
        "10 clipboard " + copied + "\n20 key backquote\n" + Tap(30, paste) + "40 key backquote\n";
    WriteFile(dir / "paste.txt", script);
    ASSERT_EQ(Run("--headless --debug --frames 60 --script " + Path("paste.txt") + " --data-dir " +
                  Path("second") + " --dump-prefs " + Path("second.json")),
              0)
        << Output();

    const json first = DebugValues(ReadFile(dir / "first.json"));
    const json second = DebugValues(ReadFile(dir / "second.json"));
    EXPECT_EQ(first["DebugIntBase Cost Of Pets"], 420);
    EXPECT_EQ(second["DebugIntBase Cost Of Pets"], 420);
    EXPECT_EQ(second["DebugFloatBase Speed"], 6.5);
    EXPECT_EQ(second["DebugIntLevel2Exp Required"], 3000);
    // Every debug value, not only the tuning page's. The camera rows store their offsets only
    // once they change, so the first folder has none; the paste writes them, at their 0.
    for (const auto& [key, value] : first.items()) {
        EXPECT_EQ(second.value(key, json()), value) << key;
    }
    for (const auto& [key, value] : second.items()) {
        if (!first.contains(key)) {
            EXPECT_EQ(key.rfind("DebugCamera", 0), 0u) << key;
            EXPECT_EQ(value, 0) << key;
        }
    }
}

// A copy of the settings with one entry of the wrong type or out of range, pasted in the folder
// it came from: the paste is refused whole, the store is as it was (a changed tuning row and
// the experience that a lower requirement would have cut included), and the log says why.
TEST_F(DebugMenuRunTest, AWronglyTypedPasteChangesNothingInTheStore) {
    const MenuLayout layout = Layout();
    const std::size_t generic = PageIndex(layout, "Generic Settings");
    ASSERT_GE(layout.buttons[generic].size(), 4u);
    {
        engine::PreferenceStore seed(dir / "data");
        seed.SetInt("DebugIntBase Cost Of Pets", 420);
        seed.SetInt("PlayerExperience", 1800);
        seed.SetInt("EasyDebugOpenPageNumber", static_cast<int>(generic));
    }
    // Open the menu on the generic page and tap one of its buttons.
    const auto script = [&](const std::string& clipboard, std::size_t button) {
        return (clipboard.empty() ? "" : "10 clipboard " + clipboard + "\n") +
               "20 key backquote\n" + Tap(30, layout.buttons[generic][button]) +
               "40 key backquote\n";
    };
    WriteFile(dir / "copy.txt", script("", 2));
    ASSERT_EQ(Run("--headless --debug --frames 60 --script " + Path("copy.txt") + " --data-dir " +
                  Path("data") + " --dump-prefs " + Path("before.json") + " --dump-clipboard " +
                  Path("clipboard.json")),
              0)
        << Output();
    const json copy = json::parse(ReadFile(dir / "clipboard.json"));
    const std::string before = ReadFile(dir / "before.json");
    ASSERT_EQ(json::parse(before)["DebugIntBase Cost Of Pets"], 420);

    // The tuning page is the first: its ints are Orb Experience, Base Cost Of Pets, Pets
    // Experience Over Time and Level2Exp Required; its first float is Base Speed.
    std::size_t colours = 0;
    while (colours < copy["pagesData"].size() &&
           copy["pagesData"][colours].value("debugColorData", json::array()).empty()) {
        ++colours;
    }
    ASSERT_LT(colours, copy["pagesData"].size()) << "a page with a colour";
    const struct {
        std::size_t page;
        const char* list;
        std::size_t entry;
        json value;
    } cases[] = {
        {0, "debugIntInputData", 1, "abc"}, {0, "debugIntInputData", 1, nullptr},
        {0, "debugIntInputData", 1, 2.5},   {0, "debugIntInputData", 3, "2000"},
        {0, "debugInputData", 0, 1e39},     {colours, "debugColorData", 0, "yellow"},
    };
    int run = 0;
    for (const auto& c : cases) {
        json changed = copy;
        changed["pagesData"][c.page][c.list][c.entry]["data"] = c.value;
        // And a change that would go through on its own: a lower requirement, under the
        // stored experience.
        changed["pagesData"][0]["debugIntInputData"][3]["data"] =
            c.entry == 3 ? c.value : json(1000);
        const std::string name = "paste" + std::to_string(run++);
        WriteFile(dir / (name + ".txt"), script(changed.dump(), 3));
        ASSERT_EQ(Run("--headless --debug --frames 60 --script " + Path(name + ".txt") +
                      " --data-dir " + Path("data") + " --dump-prefs " + Path(name + ".json")),
                  0)
            << Output();
        EXPECT_EQ(ReadFile(dir / (name + ".json")), before) << c.list << " " << c.value;
        EXPECT_NE(Output().find("Couldn't parse the clipboard"), std::string::npos)
            << c.list << " " << c.value << ": " << Output();
    }
}

// "Reset Player Prefs" in the middle of a game with pets paying every second and a level
// record in memory: the game reloads into a clean first start, and nothing of the old game
// (the pets, their income, the user's level) is written back.
TEST_F(DebugMenuRunTest, ResetPlayerPrefsStartsACleanFirstGame) {
    const MenuLayout layout = Layout();
    const std::size_t generic = PageIndex(layout, "Generic Settings");
    ASSERT_GE(layout.buttons[generic].size(), 2u);
    {
        engine::PreferenceStore seed(dir / "data");
        seed.SetInt("PlayerEnergyCoins", 5000);
        seed.SetInt("PlayerCurrentLevel", 3);
        seed.SetInt("TutorialHasSeen", 1);
        seed.SetString("UserData", R"({"currentLevel":1})");
        seed.SetString("PetsInventory",
                       R"({"actives":["Bunny","Bunny",""],"inventory":["Bunny","","",""]})");
        seed.SetInt("EasyDebugOpenPageNumber", static_cast<int>(generic));
    }
    // Long enough with the pets paying before the press, and for the reload after it.
    WriteFile(dir / "reset.txt",
              "20 key backquote\n" + Tap(150, layout.buttons[generic][1]) + "170 key backquote\n");
    ASSERT_EQ(Run("--headless --debug --frames 400 --script " + Path("reset.txt") + " --data-dir " +
                  Path("data") + " --dump-prefs " + Path("prefs.json") + " --dump-scene " +
                  Path("scene.json")),
              0)
        << Output();
    const json prefs = json::parse(ReadFile(dir / "prefs.json"));
    for (const char* key : {"PlayerEnergyCoins", "PlayerCurrentLevel", "TutorialHasSeen",
                            "UserData", "PetsInventory"}) {
        EXPECT_FALSE(prefs.contains(key)) << key << " = " << prefs.value(key, json());
    }
    EXPECT_EQ(json::parse(ReadFile(dir / "scene.json"))["scene"], "Lobby") << "scene level 0";
}

// A player (no --debug) pressing the menu key, R and the other cheat keys, and tapping where
// the developer's button would be, changes nothing.
TEST_F(DebugMenuRunTest, WithoutDebugTheMenuKeyAndTheCheatsDoNothing) {
    {
        engine::PreferenceStore seed(dir / "data");
        seed.SetInt("PlayerEnergyCoins", 300);
        seed.SetFloat("PlayerExperience", 50.0f);
        seed.SetInt("PlayerCurrentLevel", 2);
    }
    WriteFile(dir / "keys.txt",
              "20 key backquote\n30 key r\n40 key c\n50 key space\n60 key plus\n70 key i\n"
              "80 key backquote\n");
    ASSERT_EQ(
        Run("--headless --frames 100 --script " + Path("keys.txt") + " --data-dir " + Path("data") +
            " --dump-prefs " + Path("prefs.json") + " --dump-scene " + Path("scene.json")),
        0)
        << Output();
    const json prefs = json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_EQ(prefs["PlayerEnergyCoins"], 300);
    EXPECT_EQ(prefs["PlayerExperience"], 50.0);
    EXPECT_EQ(prefs["PlayerCurrentLevel"], 2);
    EXPECT_FALSE(prefs.contains("PetsInventory"));
    EXPECT_FALSE(prefs.contains("EasyDebugOpenPageNumber"));
    EXPECT_FALSE(prefs.contains("DebugFloattesting float")) << "no sample page for a player";
    EXPECT_TRUE(prefs.contains("DebugIntBase Cost Of Pets")) << "the tuning page is built";
    const json scene = json::parse(ReadFile(dir / "scene.json"));
    for (const json& object : scene["objects"]) {
        if (object["name"] == "EasyDebugContainer" || object["name"] == "DebugButton") {
            EXPECT_FALSE(object["active"].get<bool>()) << object["name"];
        }
    }
}

}  // namespace
