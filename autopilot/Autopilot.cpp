/*
 * Plays the game by itself through a simulated pointer and keeps a balance log of how the economy
 * develops. Feed drives everything once a frame: it finds the scene, records and watches progress,
 * plays queued touches, and otherwise thinks and steers. Think picks one errand, which is either a
 * walking goal that Steer follows along a grid path, or taps and drags put into a queue for
 * PlayTouch. Both use the same finger, so a queued touch makes the steering finger let go first.
 * Event handlers on the gameplay hub add up coins and merges for the log, and a run without
 * progress ends with an error text.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/base/Callback.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerSpeed.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LevelUpBuilding.h"
#include "pets/BuyPetsShop.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PlayerActivePets.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace autopilot {

namespace scripts = Zipwell::Scripts;

namespace {

// The finger is the mouse, the primary pointer, as a script's is.
constexpr int kFinger = engine::Input::kMousePointerId;
// It thinks ten times a second; a finger moves every frame.
constexpr int kThinkFrames = 6;
// A tap stays down four frames, a drag slides over twelve; after either the finger rests a few
// frames before the next, so that the game sees each on its own.
constexpr int kTapFrames = 4;
constexpr int kDragFrames = 12;
// A tap goes down on frame 0, up on frame 4 and leaves the queue on frame 10, so the next touch
// starts on the frame after that.
constexpr int kRestFrames = 6;
// How far from where it went down the steering finger drags: well inside the joystick.
constexpr float kSteerPixels = 120.0f;
// A path is planned again this often, or when its target moves this far.
constexpr int kReplanFrames = 120;
constexpr float kTargetMoved = 0.7f;
// A runner that covers less than this in half a second is held up: the cell ahead is marked
// blocked and the way planned again.
constexpr float kHeldUp = 0.12f;
constexpr int kHeldUpFrames = 30;
// The pets' worth of coins it goes shopping with.
constexpr int kShoppingPets = 3;
// How long it waits where the tutorial's arrow pointed before it plays on.
constexpr std::int64_t kArrowWaitFrames = 300;
// Frames the scene runs before the autopilot reads it.
constexpr std::int64_t kSettleFrames = 10;
// An orb it found no way to is left alone this long.
constexpr int kSkipOrbFrames = 1800;
// Coming this much nearer the goal counts as progress.
constexpr float kNearer = 0.5f;
// Waypoints closer than this are passed.
constexpr float kWaypointReach = 0.3f;
// Bounds the ray checks of one Aim: at most eleven waypoints beyond the current one are tried.
constexpr std::size_t kLookAhead = 12;

// Height is left out, so a goal above or below the runner's own position can still be reached.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec2 ScreenMiddle() {
    return glm::vec2(static_cast<float>(engine::Screen::Width()),
                     static_cast<float>(engine::Screen::Height())) *
           0.5f;
}

// Null counts as inactive, so callers can pass objects the scene may lack.
bool Active(const engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// An object's own position may lie at its edge or its foot; the middle of its collider is a better
// point to touch. Without a collider the position has to do.
glm::vec3 AimPoint(const engine::SceneObject& object) {
    if (const auto* collider = object.GetBehaviourInChildren<engine::Collider>()) {
        return collider->Object().TransformPoint(collider->Center());
    }
    return object.Position();
}

scripts::GameplayManager* Root() {
    return scripts::GameplayManager::instance.Get();
}

// Gives x and z without the height: (1.26, 5, -3) becomes "(1.3, -3.0)".
std::string Where(const glm::vec3& at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(at.x),
                  static_cast<double>(at.z));
    return text;
}

}  // namespace

// If the log cannot be opened, the constructor still completes; the error text makes the first
// Feed return false. With an empty path no file is opened and the log calls are made all the same.
Autopilot::Autopilot(AutopilotMap map, std::shared_ptr<const engine::ScriptSteering> steering,
                     Options options)
    : map_(std::move(map)), steering_(std::move(steering)), options_(std::move(options)) {
    if (!options_.balanceOut.empty() && !log_.Open(options_.balanceOut)) {
        error_ = "could not write '" + options_.balanceOut + "'";
    }
}

// The hub's handlers are bound to this object, so they must be gone before it is.
Autopilot::~Autopilot() {
    LeaveHub();
}

// --- the scene ----------------------------------------------------------------------------------

bool Autopilot::FindScene() {
    // The gameplay root identifies the scene: as long as it is the same object the cached pointers
    // are kept, and a new root has everything looked up again. Returns true when there is a runner
    // to play with.
    scripts::GameplayManager* root = Root();
    if (root == nullptr || !engine::World::HasCurrent()) {
        return false;
    }
    // A scene found without a runner is not searched again until the root changes.
    if (scene_.root.Get() == root) {
        return scene_.runner != nullptr;
    }
    engine::World& world = engine::World::Current();
    scene_ = Scene{};
    scene_.root = root;
    scene_.runner = steering_->Runner(world);
    scene_.pets = world.FindFirst<scripts::PetsManager>(true);
    scene_.room = world.FindFirst<scripts::PetsInventoryWorld>(true);
    scene_.levelUp = world.FindFirst<scripts::LevelUpBuilding>(true);
    scene_.arrow = world.FindFirst<TutorialArrow>(true);
    scene_.popup = world.FindFirst<scripts::TutorialPopup>(true);
    scene_.foundAt = frame_;
    scene_.orbs = world.FindAll<scripts::SpeedOrb>(true);
    scene_.shops = world.FindAll<scripts::BuyPetsShop>(true);
    scene_.portals = world.FindAll<LevelTeleport>(true);
    if (scene_.room != nullptr) {
        scene_.roomCamera = scene_.room->Object().GetBehaviourInChildren<engine::Camera>(true);
    }
    // The grid is to see just what can stop the runner: each layer that collides with the runner's
    // own layer, but not that layer itself. Without a runner or physics the mask stays 0.
    std::uint32_t mask = 0;
    if (scene_.runner != nullptr && engine::PhysicsWorld::HasCurrent()) {
        const engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
        const int own = scene_.runner->Layer();
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            if (layer != own && physics.GetLayerCollision(own, layer)) {
                mask |= engine::Layers::Mask(layer);
            }
        }
    }
    grid_.Reset(mask);
    // The path and the goal hold positions of the previous scene, so neither may outlive it.
    path_.clear();
    goal_ = Errand{};
    JoinHub();
    return scene_.runner != nullptr;
}

// Leaves the old hub first, so that joining the same hub twice does not count each coin twice.
// Without a hub the totals stand still.
void Autopilot::JoinHub() {
    LeaveHub();
    hub_ = scripts::GameplayEvents::instance;
    if (hub_ == nullptr) {
        return;
    }
    hub_->OnCoinCollected.Add(engine::Bind(this, &Autopilot::OnCoinCollected));
    hub_->OnCoinConsumed.Add(engine::Bind(this, &Autopilot::OnCoinConsumed));
    hub_->OnSpeedOrbCollected.Add(engine::Bind(this, &Autopilot::OnOrbCollected));
    hub_->OnMergePets.Add(engine::Bind(this, &Autopilot::OnMerge));
}

void Autopilot::LeaveHub() {
    // A hub that has gone took the handlers with it.
    if (hub_ != nullptr && hub_ == scripts::GameplayEvents::instance) {
        // Each Remove binds the same object and method as its Add in JoinHub; a handler added
        // there needs its counterpart here. The hub is compared with the current instance before
        // it is used, since the pointer may be stale.
        hub_->OnCoinCollected.Remove(engine::Bind(this, &Autopilot::OnCoinCollected));
        hub_->OnCoinConsumed.Remove(engine::Bind(this, &Autopilot::OnCoinConsumed));
        hub_->OnSpeedOrbCollected.Remove(engine::Bind(this, &Autopilot::OnOrbCollected));
        hub_->OnMergePets.Remove(engine::Bind(this, &Autopilot::OnMerge));
    }
    hub_ = nullptr;
}

// The totals run over the whole life of the autopilot; a change of scene does not reset them.
void Autopilot::OnCoinCollected(int coins) {
    earned_ += coins;
}

void Autopilot::OnCoinConsumed(int coins) {
    spent_ += coins;
}

// Kept in a total of its own: this handler leaves earned_ alone, which follows the coin event.
void Autopilot::OnOrbCollected(scripts::SpeedOrb& orb) {
    orbCoins_ += orb.EnergyAmount();
}

// Runs inside the merge event, so the snapshot in the log shows the collection as it stands at
// that point of the merge.
void Autopilot::OnMerge() {
    ++merges_;
    Moment("merge", std::to_string(merges_));
}

// The result indexes map_.areas. Area 0 is the hub, and callers take a negative result as a point
// outside the areas.
int Autopilot::AreaOf(const glm::vec3& point) const {
    return map_.AreaOf(point);
}

// --- the collection -----------------------------------------------------------------------------

std::vector<Autopilot::Place> Autopilot::Collection() const {
    // Lists the active pets first and the stored ones after them; the choice of a pet to sell
    // relies on this order. The index is the place in its own list with empty places counted:
    // cells holding nothing, a pet, nothing, a pet give the indexes 1 and 3.
    std::vector<Place> places;
    const scripts::PetsManager* manager = scene_.pets;
    if (manager == nullptr) {
        return places;
    }
    const auto add = [&](const scripts::Pet* pet, bool active, int index) {
        if (pet == nullptr) {
            return;
        }
        Place place;
        place.active = active;
        place.index = index;
        // The object's name serves as the kind, so it has to match the keys of map_.kinds for the
        // multiplier and the merge chain to be found.
        place.kind = pet->Object().Name();
        place.multiplier = map_.Multiplier(place.kind);
        place.view = manager->GetView(pet);
        places.push_back(std::move(place));
    };
    if (manager->activePets != nullptr) {
        const auto& slots = manager->activePets->petSlot;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            add(slots[i].petInstance, true, static_cast<int>(i));
        }
    }
    if (manager->petsInventory != nullptr) {
        const auto& cells = manager->petsInventory->slots;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            add(cells[i], false, static_cast<int>(i));
        }
    }
    return places;
}

// Without a manager there is no room, which also keeps Think from going shopping.
int Autopilot::FreePlaces() const {
    return scene_.pets == nullptr ? 0 : scene_.pets->FreePlaces();
}

// Counts active and stored pets together and picks the kind with the highest multiplier of those
// that have three. With three pets of multiplier 1 and four of multiplier 5 it names the second
// kind. A kind whose next step is missing from the map is passed over, and kind is left untouched
// when the result is false.
bool Autopilot::Mergeable(std::string& kind) const {
    const std::vector<Place> places = Collection();
    int best = -1;
    for (const Place& place : places) {
        const auto known = map_.kinds.find(place.kind);
        if (known == map_.kinds.end() || known->second.evolveTo.empty() ||
            map_.kinds.count(known->second.evolveTo) == 0) {
            continue;
        }
        const auto count = std::count_if(places.begin(), places.end(),
                                         [&](const Place& p) { return p.kind == place.kind; });
        if (count >= 3 && place.multiplier > best) {
            best = place.multiplier;
            kind = place.kind;
        }
    }
    return best >= 0;
}

bool Autopilot::TutorialTalking() const {
    return scene_.popup != nullptr && scene_.popup->Showing();
}

// Compares the end of the merge chains with what is active now. If the offer leads through the
// multipliers 1, 3 and 9, buying is worth it while an active slot is empty or holds a pet below 9.
bool Autopilot::WorthBuying(const scripts::BuyPetsShop& shop) const {
    // The best kind the offer merges up to.
    int best = 0;
    for (const PetDefinition* offered : shop.pets) {
        std::string kind = offered != nullptr ? offered->name : std::string();
        // The cap on the steps ends the walk even if the chain of kinds loops back on itself.
        for (int step = 0; !kind.empty() && step < 64; ++step) {
            best = std::max(best, map_.Multiplier(kind));
            const auto known = map_.kinds.find(kind);
            kind = known != map_.kinds.end() ? known->second.evolveTo : std::string();
        }
    }
    // With no active slots to compare with, any offer counts as worth buying.
    const scripts::PetsManager* manager = scene_.pets;
    if (manager == nullptr || manager->activePets == nullptr) {
        return true;
    }
    for (const PetSlot& slot : manager->activePets->petSlot) {
        if (slot.petInstance == nullptr ||
            map_.Multiplier(slot.petInstance->Object().Name()) < best) {
            return true;
        }
    }
    return false;
}

// Decides whether opening the inventory room pays. Its reasons have to agree with what ThinkInRoom
// acts on; a reason that one handles and the other does not would have the autopilot open the room
// and leave it again, over and over.
bool Autopilot::RoomWork() const {
    std::string kind;
    if (Mergeable(kind)) {
        return true;
    }
    const std::vector<Place> places = Collection();
    int worstActive = 1 << 30;
    int bestStored = -1;
    int actives = 0;
    for (const Place& place : places) {
        if (place.active) {
            worstActive = std::min(worstActive, place.multiplier);
            ++actives;
        } else {
            bestStored = std::max(bestStored, place.multiplier);
        }
    }
    const scripts::PetsManager* manager = scene_.pets;
    const int slots = manager != nullptr && manager->activePets != nullptr
                          ? static_cast<int>(manager->activePets->petSlot.size())
                          : 0;
    // An empty slot counts as an active pet worth 0. With two slots, one pet of 5 active and one
    // of 3 stored, 3 beats 0 and there is work; with 5 in both slots there is none.
    if (actives < slots) {
        worstActive = 0;
    }
    if (bestStored > worstActive) {
        return true;
    }
    // A full room keeps it from buying.
    const scripts::GameplayManager* root = scene_.root.Get();
    const bool canAfford = root != nullptr && root->wallet != nullptr &&
                           root->wallet->CanAfford(scripts::GlobalVariables::buyPetCost);
    // A full room matters when the coins for the next pet are there; until then no pet has to be
    // sold to make place.
    return !places.empty() && FreePlaces() == 0 && canAfford;
}

// --- the map
// --------------------------------------------------------------------------------------

bool Autopilot::PortalOpen(const LevelTeleport& portal) const {
    // Callers read targetTeleport without a check once this has returned true, so the test for
    // null must stay here.
    if (portal.locked || portal.targetTeleport == nullptr) {
        return false;
    }
    return portal.lockCollider == nullptr || !portal.lockCollider->Object().ActiveInHierarchy();
}

// Looks at portals standing in the hub alone and takes the highest area index, so the order of
// map_.areas has to be the order of progress. With the portals to 1 and 2 open and the one to 3
// locked the result is 2; with none open it is 0, the hub.
int Autopilot::NewestOpenArea() const {
    int newest = 0;
    for (const LevelTeleport* portal : scene_.portals) {
        if (AreaOf(portal->Object().Position()) != 0 || !PortalOpen(*portal)) {
            continue;
        }
        newest = std::max(newest, AreaOf(portal->targetTeleport->Object().Position()));
    }
    return newest;
}

// Rates each shop by the mean multiplier of its offer: kinds of 1, 1 and 4 give 2, so a shop with
// two kinds of 3 wins. On a tie the first shop found stays. The result is null when no usable shop
// can be reached.
scripts::BuyPetsShop* Autopilot::BestShop() const {
    scripts::BuyPetsShop* best = nullptr;
    double bestScore = -1.0;
    const int newest = NewestOpenArea();
    // The worlds an open portal of the hub leads to.
    std::vector<int> opened;
    for (const LevelTeleport* portal : scene_.portals) {
        if (AreaOf(portal->Object().Position()) == 0 && PortalOpen(*portal)) {
            opened.push_back(AreaOf(portal->targetTeleport->Object().Position()));
        }
    }
    for (scripts::BuyPetsShop* shop : scene_.shops) {
        // The test for an empty offer also protects the division by its size below.
        if (!Active(&shop->Object()) || shop->pets.empty() ||
            (shop->collider != nullptr && !shop->collider->Enabled())) {
            continue;
        }
        const int area = AreaOf(shop->Object().Position());
        // Open to it: the hub, and the worlds up to the newest open one.
        const bool reachable =
            area == 0 || std::find(opened.begin(), opened.end(), area) != opened.end();
        if (!reachable || area > newest) {
            continue;
        }
        double total = 0.0;
        // A missing kind adds 0 but still counts in the mean, so it lowers the shop's score.
        for (const PetDefinition* kind : shop->pets) {
            total += kind != nullptr ? map_.Multiplier(kind->name) : 0;
        }
        const double score = total / static_cast<double>(shop->pets.size());
        if (score > bestScore) {
            bestScore = score;
            best = shop;
        }
    }
    return best;
}

// Gives the nearest collectable orb in the area by ground distance, or null. Needs a runner, which
// Feed has made sure of before it thinks.
scripts::SpeedOrb* Autopilot::NearestOrb(int area) {
    scripts::SpeedOrb* best = nullptr;
    float nearest = 0.0f;
    const glm::vec3 at = scene_.runner->Position();
    // Orbs whose waiting time has run out are dropped here first, so they can be chosen again in
    // this very call.
    skippedOrbs_.erase(std::remove_if(skippedOrbs_.begin(), skippedOrbs_.end(),
                                      [this](const auto& skip) { return skip.second <= frame_; }),
                       skippedOrbs_.end());
    scene_.orbAreas.resize(scene_.orbs.size());
    for (std::size_t i = 0; i < scene_.orbs.size(); ++i) {
        scripts::SpeedOrb* orb = scene_.orbs[i];
        if (!Active(&orb->Object()) || orb->collider == nullptr ||
            !orb->collider->Object().ActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 p = orb->Object().Position();
        // The area depends on the ground position alone.
        Scene::OrbArea& known = scene_.orbAreas[i];
        // The area is looked up again when the orb has moved on the ground or has no known area
        // yet; otherwise the stored one saves the lookup on each think.
        if (known.area < 0 || known.x != p.x || known.z != p.z) {
            known = Scene::OrbArea{p.x, p.z, AreaOf(p)};
        }
        if (known.area != area ||
            std::any_of(skippedOrbs_.begin(), skippedOrbs_.end(),
                        [orb](const auto& skip) { return skip.first == orb; })) {
            continue;
        }
        const float distance = GroundDistance(p, at);
        if (best == nullptr || distance < nearest) {
            best = orb;
            nearest = distance;
        }
    }
    return best;
}

// Called on each think, mostly with the goal it already has. The path and the best distance then
// survive, so that Steer does not plan anew each time and Watch can measure whether the runner
// gets nearer. Another errand or a target that moved more than kTargetMoved starts both over.
void Autopilot::SetGoal(const Errand& goal) {
    const bool moved = GroundDistance(goal.target, goal_.target) > kTargetMoved;
    if (goal.what != goal_.what || moved) {
        bestDistance_ = GroundDistance(scene_.runner->Position(), goal.target);
    }
    if (moved || goal.what != goal_.what) {
        path_.clear();
        // Zero stands for "no plan" and makes the next Steer plan at once.
        plannedAt_ = 0;
    }
    goal_ = goal;
    goal_.walking = true;
}

// Sets a goal one portal at a time. From area 2 to area 3 with no direct portal, the goal is first
// the portal to the hub; once the runner stands there, a later think calls this again and finds
// the portal to 3.
void Autopilot::GoTo(int area, const glm::vec3& target, const std::string& what, float reach) {
    const int here = AreaOf(scene_.runner->Position());
    if (area == here || area < 0) {
        SetGoal({what, target, reach});
        return;
    }
    // Straight through a portal to the area, else through the way home to the hub first.
    const LevelTeleport* way = nullptr;
    for (const LevelTeleport* portal : scene_.portals) {
        if (AreaOf(portal->Object().Position()) != here || !PortalOpen(*portal)) {
            continue;
        }
        const int leads = AreaOf(portal->targetTeleport->Object().Position());
        // A portal home is taken as a stopgap and gives way to a direct one found later; a direct
        // one is not replaced by a portal home.
        if (leads == area || (way == nullptr && leads == 0)) {
            way = portal;
        }
    }
    // The goal is set even without an open portal. Its text says so, and that is what the error of
    // Watch reports if the runner gets nowhere.
    if (way == nullptr) {
        SetGoal({what + " (no open way there)", target, reach});
        return;
    }
    const engine::SceneObject* centre =
        way->warpParticlesPosition != nullptr ? way->warpParticlesPosition : &way->Object();
    const int leads = AreaOf(way->targetTeleport->Object().Position());
    // The small reach keeps the runner walking almost to the centre of the portal instead of
    // stopping at its edge. The index is valid: leads is either 0 or the wanted area, which is not
    // negative here.
    SetGoal({what + ", through the portal to " + map_.areas[leads].name, centre->Position(), 0.2f});
}

// --- thinking -----------------------------------------------------------------------------------

void Autopilot::Think() {
    // Goes through the errands in order of priority and returns at the first one that applies: the
    // open room, tutorial hints, work in the room, levelling up, shopping, travel, orbs. Moving a
    // block changes what the autopilot prefers.
    scripts::GameplayManager* root = scene_.root.Get();
    if (scene_.room != nullptr && scene_.room->IsOpen()) {
        ThinkInRoom();
        return;
    }
    // A tutorial's hint on a screen button.
    if (scripts::TutorialManager* tutorial = scripts::TutorialManager::Current()) {
        // The button to tap is the parent of the ring, so the tap goes to the middle of the
        // parent's rectangle.
        if (const engine::SceneObject* ring = tutorial->RingUI()) {
            glm::vec2 at;
            if (Active(ring->Parent()) && ScreenPointOf(*ring->Parent(), at)) {
                goal_ = Errand{"tap the button the tutorial points at"};
                TapScreen(at);
                return;
            }
        }
    }
    // FollowArrow may clear this flag when it has waited long enough; the rest of the method then
    // plays as if no tutorial were talking.
    bool talking = TutorialTalking();
    if (FollowArrow(talking)) {
        return;
    }
    // Not while a tutorial talks: its own steps take the room (and lock it while they wait).
    if (Active(scene_.room != nullptr ? scene_.room->InventoryButton : nullptr) && !talking &&
        RoomWork()) {
        glm::vec2 at;
        if (ScreenPointOf(*scene_.room->InventoryButton, at)) {
            goal_ = Errand{"open the inventory room"};
            TapScreen(at);
            return;
        }
    }
    if (root->playerLevel != nullptr && root->playerLevel->CanLevelUp() &&
        scene_.levelUp != nullptr) {
        const engine::SceneObject& platform = scene_.levelUp->Object();
        GoTo(AreaOf(platform.Position()), platform.Position(), "level up on the platform",
             steering_->Reach());
        return;
    }
    const int here = AreaOf(scene_.runner->Position());
    // While a tutorial talks, the runner stays in the area it is in.
    const int home = talking ? here : NewestOpenArea();
    // It goes shopping with the coins for a few pets (a merge's worth, or what the room still
    // takes), and buys there while the coins last.
    const int cost = scripts::GlobalVariables::buyPetCost;
    const int free = FreePlaces();
    const int batch = std::max(1, std::min(kShoppingPets, free));
    const int coins = root->wallet != nullptr ? root->wallet->EnergyCoins() : 0;
    // Starting needs more coins than going on. At a cost of 10 with five free places it sets out
    // with 30 coins and keeps buying until fewer than 10 are left; without the remembered flag it
    // would turn away after the first pet. With one free place 10 coins are enough to start.
    shopping_ = free > 0 && coins >= cost && (shopping_ || coins >= batch * cost);
    if (shopping_) {
        scripts::BuyPetsShop* shop = BestShop();
        // Judged again on each think, so the trip ends as soon as the shop has nothing better to
        // offer, or lies elsewhere while a tutorial talks.
        shopping_ = shop != nullptr && WorthBuying(*shop) &&
                    (!talking || AreaOf(shop->Object().Position()) == here);
        if (shopping_) {
            const engine::SceneObject& platform =
                shop->collider != nullptr ? shop->collider->Object() : shop->Object();
            const int area = AreaOf(platform.Position());
            GoTo(area, platform.Position(), "stand on the " + map_.areas[area].name + " shop",
                 steering_->Reach());
            return;
        }
    }
    if (here != home) {
        GoTo(home, map_.areas[home].origin, "travel to " + map_.areas[home].name, 1.0f);
        return;
    }
    engine::SceneObject* current = orbTarget_.Get();
    // Keeps the orb it is already running for until that one is gone, even if another is nearer by
    // now; choosing anew each time could send the runner to and fro between two orbs.
    const bool keep = current != nullptr && goal_.what == "run for an orb" &&
                      current->ActiveInHierarchy() && AreaOf(current->Position()) == here;
    if (!keep) {
        scripts::SpeedOrb* orb = NearestOrb(here);
        orbTarget_ = orb != nullptr
                         ? orb->collider != nullptr ? &orb->collider->Object() : &orb->Object()
                         : nullptr;
        current = orbTarget_.Get();
    }
    if (current != nullptr) {
        // This text also works as a key: the test above and the one in Steer for orbs without a
        // path compare it, so the three must stay the same.
        SetGoal({"run for an orb", current->Position(), 0.3f});
        return;
    }
    // With no orb to collect, the runner waits at the origin of the area and looks again on the
    // next think.
    SetGoal({"wait for the orbs in " + map_.areas[here].name, map_.areas[here].origin, 1.0f});
}

// Returns true when it has set the goal. False means that there is no active arrow target or that
// the wait there is over; in the second case it also clears talking, so that the caller plays on
// although the popup may still show.
bool Autopilot::FollowArrow(bool& talking) {
    engine::SceneObject* target = scene_.arrow != nullptr ? scene_.arrow->Target() : nullptr;
    if (!Active(target)) {
        arrowTarget_ = nullptr;
        return false;
    }
    // A new target starts its own wait, so time spent at the previous one does not count.
    if (arrowTarget_.Get() != target) {
        arrowTarget_ = target;
        arrowReachedAt_ = 0;
    }
    const bool there =
        GroundDistance(scene_.runner->Position(), target->Position()) <= steering_->Reach();
    // Arrival is noted once, and the wait runs on from there even if the runner is pushed away
    // again. At sixty frames a second the 300 frames are five seconds.
    if (there && arrowReachedAt_ == 0) {
        arrowReachedAt_ = frame_;
    }
    if (arrowReachedAt_ != 0 && frame_ - arrowReachedAt_ >= kArrowWaitFrames) {
        talking = false;
        return false;
    }
    SetGoal({"follow the tutorial's arrow to " + target->Name(), target->Position(),
             steering_->Reach()});
    return true;
}

// Takes one step per call: merge, fill a slot, store a weak pet away, sell, or leave. It just
// queues touches; Feed does not think again until they have been played, so the next call sees the
// collection after they took effect.
void Autopilot::ThinkInRoom() {
    scripts::PetsInventoryWorld& room = *scene_.room;
    // Stops Steer from walking and keeps Watch from measuring a distance while the room is open.
    goal_.walking = false;
    if (room.selectionLocked) {
        goal_.what = "wait for the tutorial in the inventory room";
        return;
    }
    std::vector<Place> places = Collection();
    glm::vec2 at;
    glm::vec2 to;
    // Three equal pets: a merge.
    std::string kind;
    if (Mergeable(kind)) {
        goal_.what = "merge three " + kind;
        // Pets of this kind that are already selected count towards the three: with one selected,
        // two more taps are queued.
        int selected = 0;
        for (const scripts::PetSelectable* s : room.selectedPets) {
            const scripts::Pet* pet =
                s != nullptr ? scene_.pets->GetPetLogic(&s->Object()) : nullptr;
            selected += pet != nullptr && pet->Object().Name() == kind ? 1 : 0;
        }
        for (const Place& place : places) {
            if (selected >= 3) {
                break;
            }
            if (place.kind != kind || place.view == nullptr) {
                continue;
            }
            const auto* view = place.view->GetBehaviour<scripts::PetSelectable>();
            // Selected pets and those outside the view of the room's camera are passed over.
            if (view != nullptr && !view->IsSelected() && RoomPointOf(*place.view, at)) {
                TapScreen(at);
                ++selected;
            }
        }
        return;
    }
    // Gives null for an index out of range, including the -1 for "no free place", and for a
    // missing entry.
    const auto slotObject = [&room](bool active, int index) -> engine::SceneObject* {
        const auto& list = active ? room.activeSlots : room.slots;
        return index >= 0 && index < static_cast<int>(list.size()) && list[index] != nullptr
                   ? &list[index]->Object()
                   : nullptr;
    };
    const int activeCount = static_cast<int>(room.activeSlots.size());
    const int cellCount = static_cast<int>(room.slots.size());
    std::vector<bool> activeTaken(activeCount, false);
    std::vector<bool> cellTaken(cellCount, false);
    const Place* worstActive = nullptr;
    const Place* bestStored = nullptr;
    const Place* weakest = nullptr;
    for (const Place& place : places) {
        auto& taken = place.active ? activeTaken : cellTaken;
        // The room's lists and the collection may differ in length, so an index beyond the room's
        // list is ignored.
        if (place.index < static_cast<int>(taken.size())) {
            taken[place.index] = true;
        }
        if (place.active &&
            (worstActive == nullptr || place.multiplier < worstActive->multiplier)) {
            worstActive = &place;
        }
        if (!place.active && (bestStored == nullptr || place.multiplier > bestStored->multiplier)) {
            bestStored = &place;
        }
        // On a tie the later place wins. As stored pets follow the active ones, a stored pet of
        // multiplier 1 is picked before an active one of 1.
        if (weakest == nullptr || place.multiplier <= weakest->multiplier) {
            weakest = &place;
        }
    }
    const auto firstFree = [](const std::vector<bool>& taken) {
        const auto free = std::find(taken.begin(), taken.end(), false);
        return free != taken.end() ? static_cast<int>(free - taken.begin()) : -1;
    };
    // Minus one means that each place of that list is taken.
    const int freeSlot = firstFree(activeTaken);
    const int freeCell = firstFree(cellTaken);
    // The best pets pay: a stored pet into a free active slot, or a weaker active pet out of
    // the way first.
    if (bestStored != nullptr && bestStored->view != nullptr) {
        // A free slot takes the best stored pet without a comparison.
        if (freeSlot >= 0) {
            const engine::SceneObject* slot = slotObject(true, freeSlot);
            if (slot != nullptr && RoomPointOf(*bestStored->view, at) && RoomPointOf(*slot, to)) {
                goal_.what = "make the " + bestStored->kind + " active";
                DragScreen(at, to);
                return;
            }
        } else if (worstActive != nullptr && worstActive->multiplier < bestStored->multiplier &&
                   worstActive->view != nullptr) {
            // A swap takes two rounds. With 5 and 2 active and 9 stored, the 2 is dragged into a
            // free cell now; the next think finds the slot free and drags the 9 into it.
            if (freeCell >= 0) {
                const engine::SceneObject* cell = slotObject(false, freeCell);
                if (cell != nullptr && RoomPointOf(*worstActive->view, at) &&
                    RoomPointOf(*cell, to)) {
                    goal_.what = "store the " + worstActive->kind + " away";
                    DragScreen(at, to);
                    return;
                }
            }
        }
    }
    // A full room, or one with no cell to swap a better pet through: the weakest pet goes, a
    // stored one if there is any.
    const bool swapBlocked = bestStored != nullptr && freeSlot < 0 && freeCell < 0 &&
                             worstActive != nullptr &&
                             worstActive->multiplier < bestStored->multiplier;
    if (swapBlocked || FreePlaces() == 0) {
        // Pets of the chain on sale are kept to merge: a leftover of an older chain goes first.
        std::set<std::string> onSale;
        if (const scripts::BuyPetsShop* shop = BestShop()) {
            for (const PetDefinition* offered : shop->pets) {
                std::string kind = offered != nullptr ? offered->name : std::string();
                // A kind that is already in the set ends the walk, both for offers that share a
                // chain and for a chain that runs in a circle.
                for (int step = 0; !kind.empty() && step < 64 && onSale.insert(kind).second;
                     ++step) {
                    const auto known = map_.kinds.find(kind);
                    kind = known != map_.kinds.end() ? known->second.evolveTo : std::string();
                }
            }
        }
        // Pairs compare by their first part, and false sorts before true. A pet of 50 that is off
        // sale therefore ranks below one of 1 that is on sale, and goes first.
        const auto rank = [&onSale](const Place& p) {
            return std::make_pair(onSale.count(p.kind) != 0, p.multiplier);
        };
        // The first stored pet replaces an active one whatever its rank; after that stored pets
        // compete by rank. An active pet remains the choice when nothing is stored.
        for (const Place& place : places) {
            if (!place.active &&
                (weakest == nullptr || weakest->active || rank(place) <= rank(*weakest))) {
                weakest = &place;
            }
        }
    }
    if ((swapBlocked || FreePlaces() == 0) && weakest != nullptr && weakest->view != nullptr &&
        room.sellButton != nullptr && room.sellButton->ActiveInHierarchy()) {
        const auto* view = weakest->view->GetBehaviour<scripts::PetSelectable>();
        glm::vec2 sell;
        if (view != nullptr && RoomPointOf(*room.sellButton, sell)) {
            goal_.what = "sell the " + weakest->kind;
            if (!view->IsSelected() && RoomPointOf(*weakest->view, at)) {
                TapScreen(at);
            }
            // Queued after the tap on the pet, since touches play in order and the pet must be
            // selected before the button is pressed.
            TapScreen(sell);
            return;
        }
    }
    // Nothing more to do here.
    engine::SceneObject* back = room.BackToWorldButton;
    // An object without a Button is tapped as it is; a button that is not interactable is waited
    // for.
    const auto* button = back != nullptr ? back->GetBehaviour<engine::Button>() : nullptr;
    if (Active(back) && (button == nullptr || button->Interactable()) && ScreenPointOf(*back, at)) {
        goal_.what = "go back from the inventory room";
        TapScreen(at);
        return;
    }
    goal_.what = "wait in the inventory room";
}

// --- the finger ---------------------------------------------------------------------------------

bool Autopilot::ScreenPointOf(const engine::SceneObject& object, glm::vec2& at) const {
    if (const auto* rect = object.GetBehaviour<engine::RectTransform>()) {
        const engine::ScreenRect r = rect->Rect();
        at = (r.min + r.max) * 0.5f;
        return true;
    }
    return false;
}

// Projects an object of the room through the room's camera. The point is written even when the
// result is false, because it lies behind the camera or off the screen, so it may be used after a
// true result alone.
bool Autopilot::RoomPointOf(const engine::SceneObject& object, glm::vec2& at) const {
    if (scene_.roomCamera == nullptr) {
        return false;
    }
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    const glm::vec3 seen = scene_.roomCamera->WorldToScreenPoint(AimPoint(object), screen);
    at = glm::vec2(seen);
    return seen.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

void Autopilot::FingerDown(const glm::vec2& at) {
    fingerDown_ = true;
    fingerAt_ = at;
    engine::Input::FeedPointerDown(kFinger, at);
}

// The position is remembered because the release has to name the point where the finger was last.
void Autopilot::FingerMove(const glm::vec2& at) {
    fingerAt_ = at;
    engine::Input::FeedPointerMove(kFinger, at);
}

// Sends a release just when the finger is down, so it can be called at any time. It also ends
// steering, whichever touch held the finger.
void Autopilot::FingerUp() {
    if (fingerDown_) {
        engine::Input::FeedPointerUp(kFinger, fingerAt_);
    }
    fingerDown_ = false;
    steeringFinger_ = false;
}

// Queues the touch; nothing reaches the game before PlayTouch gets to it.
void Autopilot::TapScreen(const glm::vec2& at) {
    touches_.push_back({false, at, at});
}

void Autopilot::DragScreen(const glm::vec2& from, const glm::vec2& to) {
    touches_.push_back({true, from, to});
}

// Plays one frame of the first queued touch. While it returns true the touch owns the finger, and
// Feed neither thinks nor steers.
bool Autopilot::PlayTouch() {
    if (touches_.empty()) {
        return false;
    }
    if (steeringFinger_) {
        // The steering finger lets go first.
        FingerUp();
        // With -1 none of the steps below applies in this call and the counter goes on to 0, so
        // the new press comes one frame after the release. In a single frame the two could run
        // together.
        touchFrame_ = -1;
    }
    const Touch& touch = touches_.front();
    const int press = touch.drag ? kDragFrames : kTapFrames;
    if (touchFrame_ == 0) {
        FingerDown(touch.from);
    } else if (touchFrame_ > 0 && touchFrame_ < press && touch.drag) {
        // Divides by one less than the length, so that the last move ends exactly on the target:
        // frame 1 is at 1/11 of the way and frame 11 at 11/11, before the release on frame 12.
        FingerMove(touch.from + (touch.to - touch.from) * (static_cast<float>(touchFrame_) /
                                                           static_cast<float>(press - 1)));
    } else if (touchFrame_ == press) {
        FingerUp();
    } else if (touchFrame_ >= press + kRestFrames) {
        // This call still returns true, so the next touch or the steering starts on the following
        // frame.
        touches_.pop_front();
        touchFrame_ = 0;
        return true;
    }
    ++touchFrame_;
    return true;
}

// Chooses the point the finger steers at. It first passes the waypoints already reached, then cuts
// corners by aiming at the farthest waypoint with a straight way to it.
void Autopilot::Aim() {
    const glm::vec3 at = scene_.runner->Position();
    while (pathIndex_ < path_.size() && GroundDistance(at, path_[pathIndex_]) < kWaypointReach) {
        ++pathIndex_;
    }
    // With no path, or at its end, the runner heads straight for the target.
    aim_ = goal_.target;
    if (pathIndex_ >= path_.size()) {
        return;
    }
    aim_ = path_[pathIndex_];
    const std::size_t last = std::min(path_.size(), pathIndex_ + kLookAhead);
    // Runs backwards, so the first hit is the farthest. At waypoint 3 of a long path it tries 14
    // down to 4; if none can be seen, the aim stays on 3.
    for (std::size_t i = last; i-- > pathIndex_ + 1;) {
        if (grid_.StraightWay(at, path_[i])) {
            aim_ = path_[i];
            pathIndex_ = i;
            break;
        }
    }
}

// Called on frames without a touch. It plans the path when needed, notices when the runner is held
// up, and drags the finger towards the current aim.
void Autopilot::Steer() {
    const glm::vec3 at = scene_.runner->Position();
    // Lifting the finger at the goal is what ends the walk.
    if (!goal_.walking || GroundDistance(at, goal_.target) <= goal_.reach) {
        if (steeringFinger_) {
            FingerUp();
        }
        return;
    }
    // At sixty frames a second the regular new plan comes every two seconds; a plannedAt_ of 0
    // asks for one right away.
    if (plannedAt_ == 0 || frame_ - plannedAt_ >= kReplanFrames ||
        GroundDistance(plannedFor_, goal_.target) > kTargetMoved) {
        path_ = grid_.FindPath(at, goal_.target, goal_.reach);
        pathIndex_ = 0;
        plannedAt_ = frame_;
        plannedFor_ = goal_.target;
        // An orb without a path is put aside for 1800 frames, about thirty seconds. Otherwise
        // Think could choose the same nearest orb again and again.
        if (path_.empty() && goal_.what == "run for an orb") {
            if (const engine::SceneObject* orb = orbTarget_.Get()) {
                for (scripts::SpeedOrb* o : scene_.orbs) {
                    // Think stores the collider's object as the target, or the orb's own if it has
                    // no collider, so both are compared to find the orb.
                    if (&o->Object() == orb || (o->collider && &o->collider->Object() == orb)) {
                        skippedOrbs_.push_back({o, frame_ + kSkipOrbFrames});
                    }
                }
            }
            orbTarget_ = nullptr;
        }
        // The old aim belonged to the previous path, so a new one is chosen before steering goes
        // on.
        Aim();
    } else if (frame_ % kThinkFrames == 0 ||
               (pathIndex_ < path_.size() && GroundDistance(at, aim_) < kWaypointReach)) {
        Aim();
    }
    // Held up against something the rays did not see: that place is blocked from now on.
    const scripts::GameplayManager* root = scene_.root.Get();
    // A runner that the game does not let move stands still without an obstacle; blocking the
    // ground ahead of it would spoil the grid.
    const bool canMove =
        root != nullptr && root->playerMovement != nullptr && root->playerMovement->CanMove();
    if (frame_ - lastCheckFrame_ >= kHeldUpFrames) {
        if (steeringFinger_ && canMove && GroundDistance(at, lastCheckPosition_) < kHeldUp) {
            glm::vec3 ahead = aim_ - at;
            ahead.y = 0.0f;
            // A zero vector cannot be normalized, so with the aim right at the runner nothing is
            // blocked.
            if (glm::length(ahead) > 0.0f) {
                // One and a half cells ahead lies beyond the runner's own cell, even along a
                // diagonal, where it is still about 1.06 cells on each axis.
                grid_.Block(at + glm::normalize(ahead) * (NavGrid::kCell * 1.5f));
            }
            // Makes the next Steer plan around the place just blocked.
            plannedAt_ = 0;
        }
        lastCheckFrame_ = frame_;
        lastCheckPosition_ = at;
    }
    glm::vec3 ground = aim_ - at;
    ground.y = 0.0f;
    // The steering turns the direction on the ground into one on the screen. Its length is dropped
    // below, where the finger moves a fixed distance from the middle.
    const glm::vec2 drag = steering_->DragToward(ground);
    if (glm::length(drag) <= 0.0f) {
        return;
    }
    // The press gets a frame to itself, and the drag from that point begins on the next one.
    if (!steeringFinger_) {
        FingerDown(ScreenMiddle());
        steeringFinger_ = true;
        return;
    }
    FingerMove(ScreenMiddle() + glm::normalize(drag) * kSteerPixels);
}

// --- the account and the watch ------------------------------------------------------------------

BalanceLog::State Autopilot::Snapshot() const {
    // Collects the figures for the log and for Watch. Without a scene or a runner just the time is
    // filled in, which matters because an event can ask for a snapshot at any moment.
    BalanceLog::State state;
    state.time = engine::Time::Now();
    const scripts::GameplayManager* root = scene_.root.Get();
    if (root == nullptr || scene_.runner == nullptr) {
        return state;
    }
    const int area = AreaOf(scene_.runner->Position());
    state.area = area >= 0 ? map_.areas[area].name : "";
    state.coins = root->wallet != nullptr ? root->wallet->EnergyCoins() : 0;
    if (root->playerLevel != nullptr) {
        state.level = root->playerLevel->PlayerCurrentLevel();
        state.experience = root->playerLevel->PlayerExperience();
    }
    state.speed = root->playerSpeed != nullptr ? root->playerSpeed->Value() : 0.0f;
    for (const Place& place : Collection()) {
        ++state.pets;
        if (place.active) {
            ++state.active;
        }
    }
    // Income is the sum over the active slots; stored pets count in the number of pets but add
    // nothing here.
    if (scene_.pets != nullptr && scene_.pets->activePets != nullptr) {
        for (const PetSlot& slot : scene_.pets->activePets->petSlot) {
            if (slot.petInstance != nullptr) {
                if (const auto* income =
                        slot.petInstance->Object().GetBehaviour<GiveEnergyOverTime>()) {
                    state.income += income->energyPerSecond();
                }
            }
        }
    }
    state.spent = spent_;
    state.earned = earned_;
    state.orbCoins = orbCoins_;
    return state;
}

// Takes a fresh snapshot for events that arrive between the regular records; Record passes one
// state to its own entries instead.
void Autopilot::Moment(const std::string& event, const std::string& detail) {
    log_.Moment(Snapshot(), event, detail);
}

// Compares the state with what has been logged before and writes each milestone when it first
// appears. The sets and flags outlive a change of scene, so a reload does not repeat them.
void Autopilot::Record() {
    const BalanceLog::State state = Snapshot();
    // The level at the first record is the starting point and gets no entry of its own.
    if (loggedLevel_ == 0) {
        loggedLevel_ = state.level;
    }
    // Levels gained between two records each get a line: from 2 to 5 it writes 3, 4 and 5, all
    // with the same state.
    for (int level = loggedLevel_ + 1; level <= state.level; ++level) {
        log_.Moment(state, "level", std::to_string(level));
    }
    loggedLevel_ = std::max(loggedLevel_, state.level);
    if (!hadPet_ && state.pets > 0) {
        hadPet_ = true;
        log_.Moment(state, "first_pet", "");
    }
    for (const Place& place : Collection()) {
        if (kindsSeen_.insert(place.kind).second) {
            log_.Moment(state, "new_kind", place.kind);
        }
    }
    for (const LevelTeleport* portal : scene_.portals) {
        if (AreaOf(portal->Object().Position()) == 0 && PortalOpen(*portal)) {
            const int area = AreaOf(portal->targetTeleport->Object().Position());
            if (areasOpened_.insert(area).second) {
                log_.Moment(state, "world_open", map_.areas[area].name);
            }
        }
    }
    // Buying stops mattering: every active pet is of the best kind the best shop leads to.
    const scripts::BuyPetsShop* shop = BestShop();
    const bool best = shop != nullptr && !WorthBuying(*shop);
    // Logged when the condition turns true. If a better shop opens later, the flag falls back and
    // the entry can come again for its pets.
    if (best && !bestPets_ && scene_.pets != nullptr && scene_.pets->activePets != nullptr &&
        !scene_.pets->activePets->petSlot.empty()) {
        const scripts::Pet* pet = scene_.pets->activePets->petSlot.front().petInstance;
        log_.Moment(state, "best_pets_active", pet != nullptr ? pet->Object().Name() : "");
    }
    bestPets_ = best;
    const int here = AreaOf(scene_.runner->Position());
    // Neither the hub, area 0, nor a place outside the areas is logged as a world entered.
    if (here > 0 && areasEntered_.insert(here).second) {
        log_.Moment(state, "world_enter", map_.areas[here].name);
    }
    if (state.time >= nextSample_) {
        log_.Sample(state);
        // Counted from the time of this sample, not from when it was due: with 10 seconds between
        // samples, one taken at 10.05 sets the next for 20.05.
        nextSample_ = state.time + options_.sampleSeconds;
    }
}

// Returns false once nothing has changed for stuckSeconds, and leaves the reason in error_.
// Spending coins counts as progress just as earning them does.
bool Autopilot::Watch() {
    const BalanceLog::State state = Snapshot();
    std::string pets;
    // Builds a text such as "a0Cat,c3Dog," from place and kind, so moving a pet inside the room
    // shows up as a change too.
    for (const Place& place : Collection()) {
        pets += (place.active ? "a" : "c") + std::to_string(place.index) + place.kind + ",";
    }
    bool progress = state.coins != watchCoins_ || state.experience != watchExperience_ ||
                    state.level != watchLevel_ || pets != watchPets_;
    watchCoins_ = state.coins;
    watchExperience_ = state.experience;
    watchLevel_ = state.level;
    watchPets_ = pets;
    if (goal_.walking) {
        const float distance = GroundDistance(scene_.runner->Position(), goal_.target);
        // Measured against the nearest point so far, so walking in circles is no progress. From a
        // best of 10, coming to 9.6 is not enough, while 9.4 counts and becomes the new best.
        if (distance < bestDistance_ - kNearer) {
            bestDistance_ = distance;
            progress = true;
        }
    }
    if (progress) {
        lastProgress_ = state.time;
        return true;
    }
    if (state.time - lastProgress_ < options_.stuckSeconds) {
        return true;
    }
    const glm::vec3 at = scene_.runner->Position();
    const int area = AreaOf(at);
    // Names the place, the errand and, when walking, its target, since this text is what explains
    // why the run ended.
    error_ = "no progress for " + std::to_string(static_cast<int>(options_.stuckSeconds)) +
             " s: the runner is at " + Where(at) + " in " +
             (area >= 0 ? map_.areas[area].name : std::string("no area")) + ", trying to " +
             (goal_.what.empty() ? std::string("find something to do") : goal_.what) +
             (goal_.walking ? " at " + Where(goal_.target) : std::string());
    return false;
}

// --- the frame ----------------------------------------------------------------------------------

bool Autopilot::Feed(std::int64_t frame) {
    // Runs one frame and returns false when the run is to end. The order matters: the scene must
    // be found before anything reads the runner, and touches come before thinking and steering
    // because they all share one finger.
    frame_ = frame;
    if (!error_.empty()) {
        return false;
    }
    if (!FindScene() || frame - scene_.foundAt < kSettleFrames) {
        // No finger may stay down and no queued touch may remain across a change of scene, as
        // their points belong to the previous screen.
        if (fingerDown_) {
            FingerUp();
        }
        touches_.clear();
        // A game with no runner cannot be played; the watch counts that too.
        if (engine::Time::Now() - lastProgress_ >= options_.stuckSeconds) {
            // Nothing renews lastProgress_ in this branch, so a scene that stays without a runner
            // runs into the same time limit as a stuck one.
            error_ = "no progress for " + std::to_string(static_cast<int>(options_.stuckSeconds)) +
                     " s: the scene '" +
                     (engine::World::HasCurrent() ? engine::World::Current().CurrentSceneName()
                                                  : std::string()) +
                     "' has no runner to play with";
            return false;
        }
        return true;
    }
    // The account and the watch read the whole collection: as often as it thinks.
    if (frame % kThinkFrames == 0) {
        Record();
        if (!Watch()) {
            // Lets go of the pointer, so that the run does not end with it held down.
            FingerUp();
            return false;
        }
    }
    // Thinking waits until the queue is empty; a decision made halfway through a drag would rest
    // on a state about to change.
    if (PlayTouch()) {
        return true;
    }
    if (frame % kThinkFrames == 0) {
        Think();
        // Starts a touch that Think has just queued in the same frame, and keeps Steer from using
        // the finger meanwhile.
        if (PlayTouch()) {
            return true;
        }
    }
    Steer();
    return true;
}

// Writes a closing sample if there is still a scene to read, so the log ends with the final state,
// and passes on the result of closing the file.
bool Autopilot::Finish() {
    if (scene_.root.Get() != nullptr && scene_.runner != nullptr) {
        log_.Sample(Snapshot());
    }
    return log_.Close();
}

}  // namespace autopilot
