#include <memory>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

template <typename T>
T& Add(SceneObject& object) {
    if constexpr (std::is_same_v<T, engine::MeshRenderer>) {
        return object.AddBehaviour<T>(engine::Primitives::Cube(),
                                      std::make_shared<engine::Material>("M"));
    } else if constexpr (std::is_same_v<T, engine::TextLabel3D>) {
        return object.AddBehaviour<T>("label");
    } else {
        return object.AddBehaviour<T>();
    }
}

// Every kind the renderer draws or reads keeps itself in the world's list the same way.
template <typename T>
class RenderLists : public ::testing::Test {
protected:
    engine::World world;
};

using Kinds = ::testing::Types<engine::MeshRenderer, engine::Camera, engine::ParticleEmitter,
                               engine::TrailRenderer, engine::TextLabel3D, engine::DirectionalLight,
                               engine::PostProcessProfile>;
TYPED_TEST_SUITE(RenderLists, Kinds);

TYPED_TEST(RenderLists, MembersAreExactlyTheActiveAndEnabledOnes) {
    engine::World& world = this->world;
    const auto& list = world.Live<TypeParam>();
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& object = world.CreateObject("Object", &parent);
    TypeParam& item = Add<TypeParam>(object);
    EXPECT_TRUE(list.Contains(item));

    item.SetEnabled(false);
    EXPECT_TRUE(list.Empty());
    item.SetEnabled(true);
    parent.SetActive(false);  // inactive in hierarchy through its parent
    EXPECT_TRUE(list.Empty());
    parent.SetActive(true);
    EXPECT_TRUE(list.Contains(item));

    // Destruction is deferred: the member leaves when it actually goes.
    world.Destroy(parent);
    EXPECT_EQ(list.Size(), 1u);
    world.EndOfFrame();
    EXPECT_TRUE(list.Empty());
}

TYPED_TEST(RenderLists, ObjectsBuiltInactiveJoinWhenActivatedAndWorldsStayApart) {
    engine::World& world = this->world;
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    TypeParam& item = Add<TypeParam>(hidden);
    EXPECT_TRUE(world.Live<TypeParam>().Empty());
    hidden.SetActive(true);
    EXPECT_TRUE(world.Live<TypeParam>().Contains(item));

    engine::World other;
    Add<TypeParam>(other.CreateObject("Elsewhere"));
    EXPECT_EQ(world.Live<TypeParam>().Size(), 1u);
    EXPECT_EQ(other.Live<TypeParam>().Size(), 1u);
}

// The draw order (and so any tie in batching, the first light and the first profile) is
// the order the behaviours were attached, not the order they were last enabled.
TEST(RenderListOrder, AttachOrderSurvivesReenablingAndReactivation) {
    engine::World world;
    std::vector<engine::MeshRenderer*> made;
    std::vector<SceneObject*> objects;
    for (const char* name : {"a", "b", "c"}) {
        objects.push_back(&world.CreateObject(name));
        made.push_back(&Add<engine::MeshRenderer>(*objects.back()));
    }
    made[0]->SetEnabled(false);
    objects[1]->SetActive(false);
    made[0]->SetEnabled(true);
    objects[1]->SetActive(true);
    EXPECT_THAT(world.Live<engine::MeshRenderer>().Items(), ElementsAre(made[0], made[1], made[2]));

    // A renderer added later to the first object still comes after the others.
    engine::MeshRenderer& late = Add<engine::MeshRenderer>(*objects[0]);
    EXPECT_EQ(world.Live<engine::MeshRenderer>().Items().back(), &late);
}

}  // namespace
