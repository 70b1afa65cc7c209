/*
 * Builds a small but complete pets scene in code and gives tests the handles to drive it. The
 * constructor makes the pet definitions, Start() runs the app and loads a scene that Build()
 * assembles, and Build() fills the fixture's raw pointers as it creates each part. Those pointers
 * belong to the running world and are replaced on the next Start(), whereas the definitions,
 * levels and stores outlive it. After that a test steps frames and acts through the public parts
 * or through fed pointer input. Settings such as `gridSize` and `extra` are read during Build(),
 * so they must be set before Start().
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/fx/FxsManager.h"
#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "engine/app/App.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerLevelsDefinition.h"
#include "gameplay/player/PlayerSpeed.h"
#include "pets/BuyArea.h"
#include "pets/BuyPetsShop.h"
#include "pets/DragManager.h"
#include "pets/EnergyPerSecUI.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsCatalogue.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PetsRecord.h"
#include "pets/PlayerActivePets.h"
#include "pets/RaycastButton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/gameplay/TuningGuard.h"

namespace pets_test {

using engine::Input;
using engine::SceneObject;
using Zipwell::Scripts::BuyPetsShop;
using Zipwell::Scripts::GameplayEvents;
using Zipwell::Scripts::GameplayManager;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::Pet;
using Zipwell::Scripts::PetSelectable;
using Zipwell::Scripts::PetsInventory;
using Zipwell::Scripts::PetsInventoryWorld;
using Zipwell::Scripts::PetsManager;
using Zipwell::Scripts::PetsRecord;
using Zipwell::Scripts::Wallet;
using Zipwell::Scripts::Player::PlayerLevel;
using Zipwell::Scripts::Player::PlayerLevelsDefinition;
using Zipwell::Scripts::Player::PlayerSpeed;

inline constexpr float kFrame = 1.0f / 60.0f;
// The places lie far enough apart not to touch: the room is 300 units from the origin, and the
// shop's trigger reaches from x = 18 to 22 while the player starts at 0.
inline const glm::vec3 kRoom{300.0f, 0.0f, 0.0f};
inline const glm::vec3 kShop{20.0f, 0.0f, 0.0f};
inline const glm::vec3 kPlayerStart{0.0f, 1.0f, 0.0f};
// Half the side of an anchor's square collider.
inline constexpr float kAnchorHalf = 1.8f;
inline constexpr engine::Color kButtonColor{0.2f, 0.6f, 1.0f, 1.0f};

// The gameplay scene around the pets, headless at 60 frames per second: the services and the
// touch input, the gameplay root, the wallet, the player (body, controller,
// level, speed, three active slots behind it), a 2 x 2 grid, the catalogue A -> B -> C and
// X -> Lost (Lost is left out of the catalogue, so X cannot merge), the inventory room far
// away with its camera looking down on its anchors, the drag handler and a sell button, a
// shop platform offering A and B, and the HUD (inventory and back buttons, speed bar, income
// label). Tests change the public fields before Start() or add through `extra`; Restart()
// builds the scene again over the same store, as a new run of the game would.
class PetsFixture : public EngineTest {
protected:
    // The catalogue is made once per test and not per Start(), so definitions keep their addresses
    // across a restart.
    PetsFixture() { MakeCatalogue(); }
    // Runs before the members are destroyed, so the scene is gone before the definitions and
    // levels it points to. A derived fixture may already have stopped the app, as one that owns
    // its own store must do before closing it.
    ~PetsFixture() override { StopApp(); }

    // A second call is a new run of the game over the same store.
    void Start() {
        engine::AppOptions options;
        options.store = gameStore;
        engine::World& w = StartApp(options).GetWorld();
        // Build() runs again for each new run and overwrites the fixture's pointers. Pets, views
        // or slots that a test kept from the earlier run must be looked up again.
        w.RegisterScene("Gameplay", [this](engine::World& world) { Build(world); });
        w.LoadSceneNow("Gameplay");
    }
    void Restart() { Start(); }

    void MakeCatalogue() {
        // Each row is a name, the name it evolves to and its energy multiplier. "Lost" needs a
        // definition so that X has something to point to; it is held back later, when the manager
        // gets its list.
        const std::vector<PetsCatalogue::PetKindData> kinds = {
            {"A", "B", 1}, {"B", "C", 3}, {"C", "", 9}, {"X", "Lost", 1}, {"Lost", "", 1}};
        definitions = PetsCatalogue::MakeDefinitions(
            kinds, [](const auto& kind) { return PetsCatalogue::LogicTemplate(kind, nullptr); },
            [](const auto&) {
                // No name is set here, since MakeDefinitions names the view after its kind.
                engine::Template view;
                view.build = [](SceneObject& root) {
                    auto& collider = root.AddBehaviour<engine::BoxCollider>(glm::vec3(1.0f));
                    // Lifts the unit cube so that it stands on the view's origin, from height 0 to
                    // 1. ScreenOfView() relies on this when it aims at height 1.
                    collider.SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));
                    SceneObject& model = root.GetWorld().CreateObject("Model", &root);
                    root.AddBehaviour<PetSelectable>().view = &model;
                };
                return view;
            });
    }
    // Searches all definitions, including "Lost", which the manager does not know. An unknown name
    // throws and so fails the test at once, where a null would fail somewhere later.
    const PetDefinition& Kind(const std::string& name) const {
        for (const auto& d : definitions) {
            if (d->name == name) {
                return *d;
            }
        }
        throw std::runtime_error("no kind " + name);
    }

    // The order follows the links: the player's slots and the grid come before the manager and the
    // room that point to them, the room before the event bound to it, and the HUD after the room,
    // whose button fields are then filled in. `extra` runs last so that it finds everything in
    // place.
    void Build(engine::World& world) {
        world.CreateObject("Services").AddBehaviour<UpdateService>();
        world.CreateObject("Fxs").AddBehaviour<FxsManagerSystem::FxsManager>();
        input = &world.CreateObject("Input").AddBehaviour<InputManager>();
        root = &world.CreateObject("GameplayRoot").AddBehaviour<GameplayManager>();
        root->tapToStart = &world.CreateObject("TapToStart");
        wallet = &world.CreateObject("Wallet").AddBehaviour<Wallet>();

        player = &world.CreateObject("Player");
        player->SetTag("Player");
        player->SetPosition(kPlayerStart);
        auto& body = player->AddBehaviour<engine::PhysicsBody>();
        // Kinematic and without gravity, the player stays where SetPosition puts it; the scene has
        // no floor to hold it up.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        player->AddBehaviour<engine::CharacterController>(0.4f, 1.8f);
        level = &player->AddBehaviour<PlayerLevel>();
        level->playerLevelsDefinition = &levels;
        speed = &player->AddBehaviour<PlayerSpeed>();
        activePets = &player->AddBehaviour<PlayerActivePets>();
        for (int i = 0; i < activeSlotCount; ++i) {
            SceneObject& anchor = world.CreateObject("PetAnchor" + std::to_string(i), player);
            // Local positions, so the anchors follow the player: x = -1.5, 0 and 1.5, two units
            // behind. The row is centred for the default three slots.
            anchor.SetLocalPosition(glm::vec3(static_cast<float>(i - 1) * 1.5f, 0.0f, -2.0f));
            activePets->petSlot.push_back({&anchor, nullptr});
        }
        root->playerLevel = level;
        root->playerSpeed = speed;
        root->wallet = wallet;

        inventory = &world.CreateObject("Inventory").AddBehaviour<PetsInventory>();
        // Set before the manager and the room are built; BuildRoom() makes one cell anchor for
        // each place of the same grid.
        inventory->inventorySize = gridSize;

        manager = &world.CreateObject("Pets").AddBehaviour<PetsManager>();
        for (const auto& d : definitions) {
            // Leaves "Lost" defined but unknown to the manager. This is how tests get a merge
            // without a result, or a purchase whose pet cannot be made.
            if (d->name != "Lost") {
                manager->Pets.push_back(d.get());
            }
        }
        manager->activePets = activePets;
        manager->petsInventory = inventory;

        BuildRoom(world);
        // Must follow BuildRoom(), which sets `room`. From here on the room is told of each pet
        // the manager places.
        manager->OnPetPlaced.Add(engine::Bind(room, &PetsInventoryWorld::ShowView));
        BuildShop(world);

        SceneObject& hud = world.CreateObject("HUD");
        inventoryButton = &world.CreateObject("InventoryButton", &hud);
        backButton = &world.CreateObject("BackButton", &hud);
        backButton->SetActive(false);
        speedBar = &world.CreateObject("SpeedBar", &hud);
        incomeText = &world.CreateObject("Income", &hud).AddBehaviour<engine::Text>();
        auto& income = hud.AddBehaviour<EnergyPerSecUI>();
        income.text = incomeText;
        income.activePets = activePets;
        gameplayCamera = &world.CreateObject("MainCamera");
        gameplayCamera->AddBehaviour<engine::Camera>();
        room->InventoryButton = inventoryButton;
        room->BackToWorldButton = backButton;
        room->speedBar = speedBar;
        room->gameplayCamera = gameplayCamera;

        // Runs on each Start(), so additions made here are present again after a restart.
        if (extra) {
            extra(world);
        }
    }

    void BuildRoom(engine::World& world) {
        SceneObject& roomObject = world.CreateObject("InventoryRoom");
        roomObject.SetPosition(kRoom);
        room = &roomObject.AddBehaviour<PetsInventoryWorld>();
        room->activePets = activePets;
        room->petsInventory = inventory;
        // Makes one anchor: a flat square box on the "Slot" layer, with a pivot just above it.
        // SetPosition takes world coordinates even though the object is a child of the room, which
        // is why callers add kRoom. With sides of 3.6 and a spacing of 4, neighbouring anchors
        // keep a gap of 0.4.
        const auto anchor = [&](const std::string& name, glm::vec3 at) {
            SceneObject& object = world.CreateObject(name, &roomObject);
            object.SetPosition(at);
            object.SetLayer(engine::Layers::NameToLayer("Slot"));
            object.AddBehaviour<engine::BoxCollider>(
                glm::vec3(2.0f * kAnchorHalf, 0.2f, 2.0f * kAnchorHalf));
            SceneObject& pivot = world.CreateObject(name + "Pivot", &object);
            pivot.SetLocalPosition(glm::vec3(0.0f, 0.2f, 0.0f));
            auto& slot = object.AddBehaviour<PetWorldSlot>();
            slot.pivot = &pivot;
            return &slot;
        };
        for (int i = 0; i < activeSlotCount; ++i) {
            room->activeSlots.push_back(
                anchor("ActiveAnchor" + std::to_string(i),
                       kRoom + glm::vec3(static_cast<float>(i - 1) * 4.0f, 0.0f, 0.0f)));
        }
        // Cells run row by row. In the 2 x 2 grid cell 3 has column 3 % 2 = 1 and row 3 / 2 = 1,
        // so it lies at x = 300, z = -9. Rows go away from the active anchors, which are at z = 0.
        for (int i = 0; i < gridSize.x * gridSize.y; ++i) {
            const float col = static_cast<float>(i % gridSize.x);
            const float row = static_cast<float>(i / gridSize.x);
            room->slots.push_back(
                anchor("Cell" + std::to_string(i),
                       kRoom + glm::vec3(-4.0f + col * 4.0f, 0.0f, -5.0f - row * 4.0f)));
        }
        SceneObject& cameraObject = world.CreateObject("InventoryCamera", &roomObject);
        // High above the room and turned straight down, near the middle of the anchors, whose
        // centres run from z = 0 to -9.
        cameraObject.SetPosition(kRoom + glm::vec3(0.0f, 30.0f, -4.0f));
        cameraObject.SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        roomCamera = &cameraObject.AddBehaviour<engine::Camera>();
        // Inactive like the closed room it belongs to; tests call OpenRoom() before they use the
        // pointer on it.
        cameraObject.SetActive(false);

        SceneObject& dragObject = world.CreateObject("Drag", &roomObject);
        dragObject.SetPosition(kRoom + glm::vec3(0.0f, 0.5f, 0.0f));
        drag = &dragObject.AddBehaviour<DragManager>();
        drag->inventoryCamera = roomCamera;
        drag->petsInventoryWorld = room;

        SceneObject& sell = world.CreateObject("SellButton", &roomObject);
        sell.SetPosition(kRoom + glm::vec3(6.0f, 0.0f, 2.0f));
        sell.AddBehaviour<engine::BoxCollider>(glm::vec3(2.0f, 0.5f, 1.0f));
        sellRenderer = &AddRenderer(sell);
        sellButton = &sell.AddBehaviour<RaycastButton>();
        sellButton->renderer = sellRenderer;
        sellButton->to = glm::vec2(0.5f, 0.0f);
        // A tap on the button therefore takes the same way as a test that calls SellPets()
        // directly.
        sellButton->OnClick.Add(engine::Bind(room, &PetsInventoryWorld::SellPets));
        room->sellButton = &sell;
        sellText = &world.CreateObject("SellText", &sell).AddBehaviour<engine::TextLabel3D>("SELL");
        SceneObject& notice = world.CreateObject("KeptNotice", &roomObject);
        room->keptNotice = &notice.AddBehaviour<engine::TextLabel3D>("");
        // The notice and the pet info start hidden, so a test that finds one active knows that the
        // room showed it.
        notice.SetActive(false);
        SceneObject& info = world.CreateObject("PetInfo", &roomObject);
        infoText = &info.AddBehaviour<engine::TextLabel3D>("");
        info.SetActive(false);
        room->infoText = infoText;
        room->sellText = sellText;
        equippedLines = &AddRenderer(world.CreateObject("EquippedLines", &roomObject));
        room->equippedLines = equippedLines;
        room->mergeParticle = {"MergeBurst", [](SceneObject&) {}};
    }

    static engine::MeshRenderer& AddRenderer(SceneObject& object,
                                             engine::Color color = engine::Color::White()) {
        // There is no mesh, which is enough for a headless run. Each call makes its own material,
        // so changing the colour of one renderer leaves the others as they were.
        return object.AddBehaviour<engine::MeshRenderer>(
            nullptr, std::make_shared<engine::Material>("Material", color));
    }

    void BuildShop(engine::World& world) {
        SceneObject& shopObject = world.CreateObject("Shop");
        shopObject.SetPosition(kShop);
        shop = &shopObject.AddBehaviour<BuyPetsShop>();
        // The order matters to tests that force a kind: index 0 is A and index 1 is B. The preview
        // places below are added in the same order, at x = 19 and 21.
        shop->pets = {&Kind("A"), &Kind("B")};
        for (int i = 0; i < 2; ++i) {
            SceneObject& place = world.CreateObject("Preview" + std::to_string(i), &shopObject);
            place.SetPosition(kShop + glm::vec3(static_cast<float>(i) * 2.0f - 1.0f, 0.0f, 3.0f));
            shop->previewPositions.push_back(&place);
        }
        shop->buyParticle = {"BuyBurst", [](SceneObject&) {}};
        // Copied during the build; once the scene runs, a test has to change `shop->buyDelay`
        // instead.
        shop->buyDelay = buyDelay;

        SceneObject& trigger = world.CreateObject("ShopTrigger", &shopObject);
        trigger.SetPosition(kShop);
        auto& volume = trigger.AddBehaviour<engine::BoxCollider>(glm::vec3(4.0f, 4.0f, 4.0f));
        // A trigger reports the player without blocking it, so a test can place the player inside
        // the volume.
        volume.SetTrigger(true);
        shop->collider = &volume;
        area = &trigger.AddBehaviour<BuyArea>();
        area->buyPetShop = shop;
        platformTop = &world.CreateObject("PlatformTop", &shopObject);
        area->view = platformTop;
        errorText =
            &world.CreateObject("ErrorText", &shopObject).AddBehaviour<engine::TextLabel3D>();
        // Hidden at first, because tests take the object's active state as the sign that an error
        // is shown.
        errorText->Object().SetActive(false);
        area->errorText = errorText;
        spentSign = &world.CreateObject("SpentSign", &shopObject);
        // The text is a child of the sign, so switching the sign on or off covers both.
        spentText = &world.CreateObject("SpentText", spentSign).AddBehaviour<engine::TextLabel3D>();
        spentSign->SetActive(false);
        area->consumeEnergy = spentSign;
        area->button = &AddRenderer(world.CreateObject("Button", &shopObject), kButtonColor);
        area->charMesh = &AddRenderer(world.CreateObject("Figure", &shopObject), kButtonColor);
        area->fillImageGroup = &world.CreateObject("Gauge", &shopObject);
        // The bar hangs under the gauge, so scaling the gauge to 0 hides the bar along with it.
        area->fillBar = &world.CreateObject("GaugeBar", area->fillImageGroup);
    }

    void Step(int frames = 1) { app->Step(frames); }
    // Rounds to the nearest frame, as a plain cast would lose one whenever the product falls just
    // below a whole number. 1.3 s gives 78 frames and 0.1 s gives 6. Meant for times that are not
    // negative.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // Dereferences the hub without a check, so it may be called only while the hub exists, which
    // in these tests is after Start().
    GameplayEvents& Hub() { return *GameplayEvents::instance; }
    float Now() const { return static_cast<float>(engine::Time::Now()); }

    // Reads `store`, as StoreRecord() writes to it. A test that sets `gameStore` to another store
    // has to use that one itself.
    std::string Record() const { return store.GetString(PetsRecord::PETS_INVENTORY_KEY); }
    void StoreRecord(const std::string& text) {
        store.SetString(PetsRecord::PETS_INVENTORY_KEY, text);
    }

    // The kind in each active slot and each cell, "" for an empty one.
    std::vector<std::string> Actives() const {
        std::vector<std::string> names;
        // One entry per slot in slot order, so a test can compare the whole layout with a list.
        // The object's name serves as the kind, since the logic template is named after it.
        for (const PetSlot& slot : activePets->petSlot) {
            names.push_back(slot.petInstance ? slot.petInstance->Object().Name() : "");
        }
        return names;
    }
    std::vector<std::string> Cells() const {
        std::vector<std::string> names;
        for (const Pet* pet : inventory->slots) {
            names.push_back(pet ? pet->Object().Name() : "");
        }
        return names;
    }

    Pet* Create(const std::string& kind) {
        const auto map = manager->CreatePet(kind);
        // Null when the manager made no pet. Callers that just want to fill places may ignore the
        // result.
        return map ? map->petInstance : nullptr;
    }
    // The pets of one kind that have a view.
    std::vector<Pet*> Pets(const std::string& kind) const {
        std::vector<Pet*> found;
        // The pets come in the map's order, which need not be the order of creation. The result is
        // a separate list, so a caller can merge or sell pets while looping over it.
        for (const auto& [pet, view] : manager->petsViewMap) {
            if (pet->Object().Name() == kind) {
                found.push_back(pet);
            }
        }
        return found;
    }
    // There is no check for null: the pet must have a view that still carries its selectable, as
    // those from the fixture's template do.
    PetSelectable& ViewOf(const Pet* pet) const {
        return *manager->GetView(pet)->GetBehaviour<PetSelectable>();
    }

    void OpenRoom() {
        // ToggleInventory() would close a room that is already open, hence the check; calling this
        // twice is harmless.
        if (!room->IsOpen()) {
            room->ToggleInventory();
        }
        Step();
    }
    // Where a world point shows on the room camera's screen.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(roomCamera->WorldToScreenPoint(world));
    }
    glm::vec2 ScreenOfView(const Pet* pet) const {
        // One unit above the view's origin is the top face of its collider, the first thing a ray
        // from the camera overhead meets.
        return ScreenOf(manager->GetView(pet)->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Each pointer helper steps a frame after feeding its event, so a press and its release arrive
    // in different frames, as they would from a real finger.
    void PointerDown(glm::vec2 at) {
        Input::FeedPointerDown(Input::kMousePointerId, at);
        Step();
    }
    void PointerMove(glm::vec2 to) {
        Input::FeedPointerMove(Input::kMousePointerId, to);
        Step();
    }
    void PointerUp(glm::vec2 at) {
        // The move is fed first and in the same frame, so that the release happens at `at` even if
        // the pointer was last somewhere else.
        Input::FeedPointerMove(Input::kMousePointerId, at);
        Input::FeedPointerUp(Input::kMousePointerId, at);
        Step();
    }
    void Tap(glm::vec2 at) {
        PointerDown(at);
        PointerUp(at);
    }
    void TapView(const Pet* pet) { Tap(ScreenOfView(pet)); }
    // Presses on the pet's view, moves to the anchor and lets go there.
    void DragTo(const Pet* pet, const PetWorldSlot& anchor) {
        PointerDown(ScreenOfView(pet));
        // The room's camera stays still, so the anchor's screen point remains right for both the
        // move and the release.
        const glm::vec2 target = ScreenOf(anchor.Object().Position());
        PointerMove(target);
        PointerUp(target);
    }

    // --- set before Start() ---
    int activeSlotCount = 3;
    // Columns and rows. Together with the three active slots the default leaves room for seven
    // pets.
    glm::ivec2 gridSize{2, 2};
    float buyDelay = 3.0f;
    std::function<void(engine::World&)> extra;
    // The store the game runs on; `store` unless a test names another (a file, to see commits).
    engine::PreferenceStore* gameStore = nullptr;
    // Kept in the fixture because PlayerLevel gets its address and uses it for as long as the
    // scene runs.
    PlayerLevelsDefinition levels{{0, 100000, 200000}};

    // Owns the definitions. The manager and the shop hold bare pointers to them, so this list must
    // not change while a scene is running.
    std::vector<std::unique_ptr<PetDefinition>> definitions;
    // From here down to `gameplayCamera`, these are null until Build() sets them and never own
    // what they point to.
    InputManager* input = nullptr;
    GameplayManager* root = nullptr;
    Wallet* wallet = nullptr;
    SceneObject* player = nullptr;
    PlayerLevel* level = nullptr;
    PlayerSpeed* speed = nullptr;
    PlayerActivePets* activePets = nullptr;
    PetsInventory* inventory = nullptr;
    PetsManager* manager = nullptr;
    PetsInventoryWorld* room = nullptr;
    engine::Camera* roomCamera = nullptr;
    DragManager* drag = nullptr;
    RaycastButton* sellButton = nullptr;
    engine::MeshRenderer* sellRenderer = nullptr;
    engine::TextLabel3D* sellText = nullptr;
    engine::TextLabel3D* infoText = nullptr;
    engine::MeshRenderer* equippedLines = nullptr;
    BuyPetsShop* shop = nullptr;
    BuyArea* area = nullptr;
    SceneObject* platformTop = nullptr;
    engine::TextLabel3D* errorText = nullptr;
    SceneObject* spentSign = nullptr;
    engine::TextLabel3D* spentText = nullptr;
    SceneObject* inventoryButton = nullptr;
    SceneObject* backButton = nullptr;
    SceneObject* speedBar = nullptr;
    engine::Text* incomeText = nullptr;
    SceneObject* gameplayCamera = nullptr;

private:
    // Lives as long as the fixture, because tests write to the static GlobalVariables, which are
    // shared by all tests in the process.
    const TuningGuard tuning;
};

}  // namespace pets_test
