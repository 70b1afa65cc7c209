// Pets across runs of the built game: what one run buys, the next finds where it was, and a
// kill at any moment (while playing, while the pets load) loses none.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

namespace fs = std::filesystem;

using e2e::ReadFile;
using e2e::WriteFile;

constexpr const char* kPetsKey = "PetsInventory";
// Three active slots and twelve cells.
constexpr int kPlaces = 15;

// From the spawn up and right onto the lobby's shop platform, then stand there.
const char* kToTheShop =
    "5 down 360 640\n"
    "6 move 420 743\n"
    "112 up\n";

struct PetEntry {
    std::string name;
    std::string tag;
    bool active = false;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator<(const PetEntry& o) const {
        return std::tie(tag, name, x, z) < std::tie(o.tag, o.name, o.x, o.z);
    }
};

// The pets of a scene dump: logic instances ("Pet") and views ("PetView"), sorted.
std::vector<PetEntry> PetsOf(const std::string& dump, const std::string& tag) {
    std::vector<PetEntry> pets;
    const nlohmann::json scene = nlohmann::json::parse(dump, nullptr, false);
    if (!scene.is_object()) {
        return pets;
    }
    for (const nlohmann::json& o : scene["objects"]) {
        if (o["tag"] == tag) {
            pets.push_back({o["name"], o["tag"], o["active"], o["position"]["x"],
                            o["position"]["y"], o["position"]["z"]});
        }
    }
    std::sort(pets.begin(), pets.end());
    return pets;
}

// The kinds named in a saved pets record, "" for an empty place.
std::vector<std::string> PlacesOf(const std::string& record) {
    std::vector<std::string> places;
    const nlohmann::json saved = nlohmann::json::parse(record, nullptr, false);
    if (!saved.is_object()) {
        return places;
    }
    for (const char* list : {"actives", "inventory"}) {
        for (const nlohmann::json& entry : saved.value(list, nlohmann::json::array())) {
            places.push_back(entry.is_string() ? entry.get<std::string>() : "?");
        }
    }
    return places;
}

int CountPets(const std::vector<std::string>& places) {
    return static_cast<int>(std::count_if(places.begin(), places.end(),
                                          [](const std::string& p) { return !p.empty(); }));
}

class PetsRunTest : public e2e::GameRunFixture {
protected:
    fs::path Data() const { return dir / "data"; }
    // A player past the first-run tutorial, which keeps the room shut until it gets there.
    void Seed(int coins, const std::string& pets = {}) const {
        fs::remove_all(Data());
        engine::PreferenceStore store(Data());
        store.SetInt("TutorialHasSeen", 1);
        store.SetInt("PlayerEnergyCoins", coins);
        if (!pets.empty()) {
            store.SetString(kPetsKey, pets);
        }
    }
    std::string Record() const { return engine::PreferenceStore(Data()).GetString(kPetsKey); }
    // A run that never ends by itself, killed with SIGKILL after `seconds`. --foreground: the
    // kill goes to the game alone and timeout waits for it to be gone, so the game's lock on
    // the data folder is released before the test reads the store (killing the whole group
    // takes timeout down first and leaves the game dying).
    int RunKilledAfter(double seconds, const std::string& args) const {
        return Run("--headless --frames 10000000 --data-dir " + Path("data") + " " + args,
                   "timeout --foreground -s KILL " + std::to_string(seconds));
    }
    // A clean boot: the views of every pet it found.
    std::vector<PetEntry> Boot() const {
        EXPECT_EQ(Run("--headless --frames 30 --data-dir " + Path("data") + " --dump-scene " +
                      Path("boot.json")),
                  0)
            << Output();
        return PetsOf(ReadFile(dir / "boot.json"), "PetView");
    }
};

TEST_F(PetsRunTest, PetsBoughtInOneRunAreInTheSamePlacesInTheNext) {
    Seed(1000);
    WriteFile(dir / "shop.txt", kToTheShop);
    ASSERT_EQ(Run("--headless --frames 900 --script " + Path("shop.txt") + " --data-dir " +
                  Path("data") + " --dump-scene " + Path("first.json")),
              0)
        << Output();
    const std::string first = ReadFile(dir / "first.json");
    const std::vector<PetEntry> views = PetsOf(first, "PetView");
    const std::vector<PetEntry> logic = PetsOf(first, "Pet");
    ASSERT_GE(views.size(), 3u) << "the shop sold a pet every few seconds";
    ASSERT_EQ(logic.size(), views.size());
    EXPECT_EQ(std::count_if(logic.begin(), logic.end(), [](const PetEntry& p) { return p.active; }),
              3)
        << "the first three follow the runner, the others wait in the grid";

    ASSERT_EQ(Run("--headless --frames 30 --data-dir " + Path("data") + " --dump-scene " +
                  Path("second.json")),
              0)
        << Output();
    const std::string second = ReadFile(dir / "second.json");
    const std::vector<PetEntry> viewsAgain = PetsOf(second, "PetView");
    const std::vector<PetEntry> logicAgain = PetsOf(second, "Pet");
    ASSERT_EQ(viewsAgain.size(), views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(views[i].name);
        EXPECT_EQ(viewsAgain[i].name, views[i].name);
        EXPECT_NEAR(viewsAgain[i].x, views[i].x, 1e-3f) << "on the same anchor of the room";
        EXPECT_NEAR(viewsAgain[i].y, views[i].y, 1e-3f);
        EXPECT_NEAR(viewsAgain[i].z, views[i].z, 1e-3f);
    }
    // The logic instances stand wherever the runner is; each kind is in a slot or in the grid
    // as before.
    const auto kindsAndSlots = [](const std::vector<PetEntry>& pets) {
        std::vector<std::pair<std::string, bool>> result;
        for (const PetEntry& pet : pets) {
            result.emplace_back(pet.name, pet.active);
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(kindsAndSlots(logicAgain), kindsAndSlots(logic));
}

// The screen rectangle of a dumped object, as {x, y, width, height} in pixels.
nlohmann::json RectOf(const std::string& dump, const std::string& name) {
    const nlohmann::json object = e2e::DumpedObject(dump, name);
    return object.is_object() ? object.value("rect", nlohmann::json()) : nlohmann::json();
}

bool IsActive(const std::string& dump, const std::string& name) {
    const nlohmann::json object = e2e::DumpedObject(dump, name);
    return object.is_object() && object.value("active", false);
}

// A script author finds the HUD's buttons in the scene dump and taps them with the mouse.
TEST_F(PetsRunTest, AScriptTapsTheInventoryAndBackButtonsWhereTheDumpShowsThem) {
    Seed(0);
    for (const char* size : {"720x1280", "1280x720"}) {
        SCOPED_TRACE(size);
        const std::string common =
            std::string("--headless --size ") + size + " --data-dir " + Path("data") + " ";
        ASSERT_EQ(Run(common + "--frames 10 --dump-scene " + Path("before.json")), 0) << Output();
        const std::string before = ReadFile(dir / "before.json");
        EXPECT_FALSE(IsActive(before, "InventoryCamera"));
        const nlohmann::json open = RectOf(before, "InventoryButton");
        ASSERT_TRUE(open.is_object()) << "the button gives its rectangle";
        const auto centre = [](const nlohmann::json& r) {
            return std::to_string(
                       static_cast<int>(r["x"].get<float>() + r["width"].get<float>() / 2)) +
                   " " +
                   std::to_string(
                       static_cast<int>(r["y"].get<float>() + r["height"].get<float>() / 2));
        };
        WriteFile(dir / "open.txt", "20 down " + centre(open) + "\n22 up\n");
        ASSERT_EQ(Run(common + "--frames 40 --script " + Path("open.txt") + " --dump-scene " +
                      Path("open.json")),
                  0)
            << Output();
        const std::string opened = ReadFile(dir / "open.json");
        EXPECT_TRUE(IsActive(opened, "InventoryCamera"));
        EXPECT_TRUE(IsActive(opened, "BackToWorldButton"));
        EXPECT_FALSE(IsActive(opened, "InventoryButton"));

        const nlohmann::json back = RectOf(opened, "BackToWorldButton");
        ASSERT_TRUE(back.is_object());
        WriteFile(dir / "back.txt",
                  "20 down " + centre(open) + "\n22 up\n50 down " + centre(back) + "\n52 up\n");
        ASSERT_EQ(Run(common + "--frames 70 --script " + Path("back.txt") + " --dump-scene " +
                      Path("back.json")),
                  0)
            << Output();
        const std::string closed = ReadFile(dir / "back.json");
        EXPECT_FALSE(IsActive(closed, "InventoryCamera"));
        EXPECT_TRUE(IsActive(closed, "InventoryButton"));
    }
}

// The same by name: a script taps the buttons wherever the HUD puts them, and waits for the
// room instead of counting frames. A tap on something the screen does not show fails the run
// with the script's line.
TEST_F(PetsRunTest, AScriptTapsTheInventoryAndBackButtonsByName) {
    Seed(0);
    for (const char* size : {"720x1280", "1280x720"}) {
        SCOPED_TRACE(size);
        const std::string common =
            std::string("--headless --size ") + size + " --data-dir " + Path("data") + " ";
        WriteFile(dir / "open.txt", "40 tap InventoryButton\n41 wait active InventoryCamera\n");
        ASSERT_EQ(Run(common + "--frames 60 --script " + Path("open.txt") + " --dump-scene " +
                      Path("open.json")),
                  0)
            << Output();
        const std::string opened = ReadFile(dir / "open.json");
        EXPECT_TRUE(IsActive(opened, "InventoryCamera"));
        EXPECT_TRUE(IsActive(opened, "BackToWorldButton"));
        EXPECT_FALSE(IsActive(opened, "InventoryButton"));

        WriteFile(dir / "back.txt",
                  "40 tap InventoryButton\n41 wait active InventoryCamera\n"
                  "50 tap BackToWorldButton\n51 wait inactive InventoryCamera within 30\n"
                  "52 quit\n");
        ASSERT_EQ(Run(common + "--frames 1000 --script " + Path("back.txt") + " --dump-scene " +
                      Path("back.json")),
                  0)
            << Output();
        const std::string closed = ReadFile(dir / "back.json");
        EXPECT_FALSE(IsActive(closed, "InventoryCamera"));
        EXPECT_TRUE(IsActive(closed, "InventoryButton"));
    }

    // The back button is hidden while the room is shut.
    WriteFile(dir / "hidden.txt", "# nothing to go back from\n40 tap BackToWorldButton\n");
    EXPECT_EQ(Run("--headless --frames 60 --data-dir " + Path("data") + " --script " +
                  Path("hidden.txt")),
              1);
    EXPECT_NE(Output().find("line 2: tap 'BackToWorldButton': there is no active object"),
              std::string::npos)
        << Output();
}

// Without its pet catalogue the game plays on without pets, and keeps the saved ones for a
// later run that has it.
TEST_F(PetsRunTest, WithoutTheCatalogueTheGamePlaysOnAndKeepsTheSavedPets) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(ZW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    fs::remove(content / "data" / "pets.json");
    const std::string saved = R"({"actives":["Bunny","",""],"inventory":["Crab","","","","","",)"
                              R"("","","","","",""]})";
    Seed(1000, saved);
    WriteFile(dir / "shop.txt", kToTheShop);
    ASSERT_EQ(Run("--headless --frames 600 --script " + Path("shop.txt") + " --data-dir " +
                      Path("data") + " --dump-scene " + Path("scene.json"),
                  "ZW_CONTENT_DIR=\"" + content.string() + "\""),
              0)
        << Output();
    EXPECT_NE(Output().find("pets.json"), std::string::npos) << "the missing file is logged";
    const std::string scene = ReadFile(dir / "scene.json");
    EXPECT_TRUE(PetsOf(scene, "Pet").empty());
    EXPECT_TRUE(PetsOf(scene, "Shop").empty()) << "no shop that cannot sell";
    EXPECT_EQ(PlacesOf(Record()), PlacesOf(saved));
    EXPECT_EQ(static_cast<int>(Boot().size()), 2) << "a run with the catalogue finds them";
}

TEST_F(PetsRunTest, AKillWhilePlayingLosesNoPetBoughtBeforeIt) {
    WriteFile(dir / "shop.txt", kToTheShop);
    // Aim the kill at the middle of the buying: shorter when it came too late (every place
    // full), longer when too early (nothing bought yet).
    double delay = 0.3;
    std::vector<std::string> places;
    for (int attempt = 0; attempt < 12; ++attempt) {
        Seed(100 * kPlaces + 100);
        EXPECT_NE(RunKilledAfter(delay, "--script " + Path("shop.txt")), 0) << "killed";
        places = PlacesOf(Record());
        const int bought = CountPets(places);
        if (bought == 0) {
            delay *= 1.8;
        } else if (bought == kPlaces) {
            delay *= 0.6;
        } else {
            break;
        }
    }
    const int bought = CountPets(places);
    ASSERT_GT(bought, 0);
    ASSERT_LT(bought, kPlaces);
    ASSERT_EQ(places.size(), static_cast<std::size_t>(kPlaces)) << "the whole record is there";

    const std::vector<PetEntry> found = Boot();
    EXPECT_EQ(static_cast<int>(found.size()), bought);
    EXPECT_EQ(PlacesOf(Record()), places) << "and in the same places";
}

TEST_F(PetsRunTest, AKillWhileThePetsLoadLosesNone) {
    const std::string saved =
        R"({"actives":["Jackalope","Crab","Penguin"],"inventory":["Bunny","","Emperor",)"
        R"("HermitCrab","Bunny","Bunny","Crab","Crab","Penguin","","StarHare","KingCrab"]})";
    const std::vector<std::string> places = PlacesOf(saved);
    // From before the store is open to well after the gameplay scene's first frames.
    for (const double delay : {0.002, 0.005, 0.01, 0.02, 0.04, 0.08, 0.16}) {
        SCOPED_TRACE(delay);
        Seed(0, saved);
        RunKilledAfter(delay, "");
        EXPECT_EQ(PlacesOf(Record()), places);
    }
    EXPECT_EQ(static_cast<int>(Boot().size()), CountPets(places));
    EXPECT_EQ(PlacesOf(Record()), places);
}

}  // namespace
