/*
 * Checks how a MeshRenderer shares materials: reads go to the asset held in a slot, while the
 * first change through one renderer gives that slot its own copy. The fixture puts the same two
 * shared pointers into two renderers, so a change that leaked into the asset or the neighbour
 * would show as a wrong colour. The remaining cases cover replacing a copy, slots outside the list
 * and a renderer with no materials at all.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

// Two platforms built from one authored material with two slots, as the content does.
class SharedMaterials : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_shared<Material>("Platform", Color::FromHex("#22C55E"));
        accent = std::make_shared<Material>("Accent", Color::FromHex("#A855F7"));
        auto& world = app.GetWorld();
        first = &world.CreateObject("First").AddBehaviour<MeshRenderer>(
            engine::Primitives::Cube(), std::vector<std::shared_ptr<Material>>{base, accent});
        second = &world.CreateObject("Second").AddBehaviour<MeshRenderer>(
            engine::Primitives::Cube(), std::vector<std::shared_ptr<Material>>{base, accent});
    }
    // Declared above the app, so it is constructed before it and destroyed after it.
    const QuietLog quiet;
    engine::App app;
    std::shared_ptr<Material> base;
    std::shared_ptr<Material> accent;
    // Non-owning: SetUp points both at behaviours created in the app's world, so they must not be
    // used once the app is gone.
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(SharedMaterials, FirstChangeMakesAnInstanceAndLeavesTheAssetAlone) {
    first->MaterialInstance(1).SetColor(Color::Yellow());

    EXPECT_TRUE(first->HasMaterialInstance(1));
    EXPECT_FALSE(first->HasMaterialInstance(0));
    EXPECT_EQ(first->GetColor(1), Color::Yellow());
    EXPECT_EQ(accent->GetColor(), Color::FromHex("#A855F7"));
    EXPECT_EQ(second->GetColor(1), Color::FromHex("#A855F7"));
    EXPECT_NE(first->SharedMaterial(1), accent);
    EXPECT_EQ(second->SharedMaterial(1), accent);
    // Later changes go to the same instance.
    Material& instance = first->MaterialInstance(1);
    EXPECT_EQ(&instance, first->SharedMaterial(1).get());
    instance.SetTextureOffset({0.5f, 0.0f});
    EXPECT_EQ(first->MaterialInstance(1).TextureOffset().x, 0.5f);
    EXPECT_EQ(accent->TextureOffset().x, 0.0f);
}

TEST_F(SharedMaterials, ReadingBeforeAnyChangeSeesTheAuthoredValueWithoutCopying) {
    EXPECT_EQ(first->GetColor(0), Color::FromHex("#22C55E"));
    EXPECT_FALSE(first->HasMaterialInstance(0));
    // An instance starts as a copy of the authored values.
    EXPECT_EQ(first->MaterialInstance(0).GetColor(), Color::FromHex("#22C55E"));
    EXPECT_EQ(first->MaterialInstance(0).MainTexture(), base->MainTexture());
}

TEST_F(SharedMaterials, AssigningAnAssetReplacesTheInstance) {
    auto highlight = std::make_shared<Material>("Highlight", Color::Red());
    // Without a slot number the change lands in slot 0, the slot whose copy the next call has to
    // drop.
    first->SetColor(Color::Blue());
    first->SetSharedMaterial(0, highlight);
    EXPECT_FALSE(first->HasMaterialInstance(0));
    EXPECT_EQ(first->SharedMaterial(0), highlight);
    // Swapping back to the original asset shows it as authored.
    first->SetSharedMaterial(base);
    EXPECT_EQ(first->GetColor(0), Color::FromHex("#22C55E"));
    EXPECT_EQ(&first->MaterialForSubMesh(0), base.get());
}

TEST_F(SharedMaterials, MissingSlotsLogAndDoNotCrash) {
    EXPECT_EQ(first->SharedMaterial(5), nullptr);
    // Slot 7 still yields a reference that can be written to, and the count below shows that no
    // slot was added for it.
    first->MaterialInstance(7).SetColor(Color::Red());
    EXPECT_EQ(first->GetColor(-1), Color::White());
    EXPECT_EQ(first->MaterialCount(), 2);
    // One error for each of the bad slots 5, 7 and -1; the valid MaterialCount call adds none.
    EXPECT_EQ(engine::Log::Errors().size(), 3u);
    // Sub-meshes beyond the list draw with the last material.
    EXPECT_EQ(&first->MaterialForSubMesh(4), accent.get());
}

TEST(MaterialDefaults, EmptyRendererDrawsWithAWhiteDefault) {
    engine::App app;
    auto& renderer = app.GetWorld().CreateObject("Bare").AddBehaviour<MeshRenderer>();
    EXPECT_FALSE(renderer.HasMesh());
    EXPECT_EQ(renderer.MaterialForSubMesh(0).GetColor(), Color::White());
    // A null asset must leave the slot usable: asking for an instance afterwards still gives a
    // white material.
    renderer.SetSharedMaterial(0, nullptr);
    EXPECT_EQ(renderer.MaterialInstance(0).GetColor(), Color::White());
}

}  // namespace
