// The shipped pet catalogue keeps its design rules, and bad catalogue text plays on safely.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/look/Look.h"
#include "content/pets/PetCatalogueAsset.h"
#include "content/pets/PetLook.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

namespace {

using content::PetCatalogueData;
using content::PetLook;

TEST(PetCatalogueTest, ShippedKindsFormThreeChainsOfThreeWhereMergingPays) {
    engine::Log::Clear();
    const PetCatalogueData& data = content::PetCatalogueAsset();
    ASSERT_GE(data.kinds.size(), 9u);
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();

    // Chains start at a kind nothing evolves into; each has three stages, the last final.
    std::set<std::string> evolved;
    for (const auto& kind : data.kinds) {
        evolved.insert(kind.evolveTo);
    }
    int chains = 0;
    std::set<PetLook::Shape> shapes;
    for (const auto& base : data.kinds) {
        if (evolved.count(base.name) != 0) {
            continue;
        }
        SCOPED_TRACE(base.name);
        ++chains;
        const auto* middle = data.Find(base.evolveTo);
        ASSERT_NE(middle, nullptr);
        const auto* last = data.Find(middle->evolveTo);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->evolveTo.empty());
        // The evolved kind pays more than the three it is made of.
        EXPECT_GT(middle->energyMultiplier, 3 * base.energyMultiplier);
        EXPECT_GT(last->energyMultiplier, 3 * middle->energyMultiplier);
        // One body plan per chain, growing with each stage; final kinds wear the crown.
        const PetLook a = PetLook::FromJson(base.look, base.name);
        const PetLook b = PetLook::FromJson(middle->look, middle->name);
        const PetLook c = PetLook::FromJson(last->look, last->name);
        EXPECT_EQ(a.shape, b.shape);
        EXPECT_EQ(b.shape, c.shape);
        EXPECT_LT(a.size, b.size);
        EXPECT_LT(b.size, c.size);
        EXPECT_NE(a.body, b.body);
        EXPECT_NE(b.body, c.body);
        EXPECT_EQ(c.extra, PetLook::Extra::Crown);
        shapes.insert(a.shape);
    }
    EXPECT_EQ(chains, 3);
    EXPECT_EQ(shapes.size(), 3u) << "the chains tell apart by shape";

    for (const char* area : {"Lobby", "Beach", "Snowfield"}) {
        EXPECT_FALSE(data.Offer(area).empty()) << area;
    }
}

TEST(PetCatalogueTest, BadTextIsLoggedAndWhatIsLeftPlaysOn) {
    const QuietLog quiet;
    struct Case {
        const char* text;
        std::size_t kinds;
        std::size_t lobbyOffer;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", 0, 0, "Pet catalogue"},
        {R"({"kinds":[{"name":"A"}],"shops":{"Lobby":["A","Nope",3]}})", 1, 1, "Nope"},
        {R"({"kinds":[{"name":"A"}],"shops":[1]})", 1, 0, "shops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        const PetCatalogueData data = PetCatalogueData::FromJson(c.text);
        EXPECT_EQ(data.kinds.size(), c.kinds);
        EXPECT_EQ(data.Offer("Lobby").size(), c.lobbyOffer);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
}

TEST(PetCatalogueTest, ALookReadsItsFieldsAndFallsBackFieldByField) {
    const QuietLog quiet;
    const PetLook look = PetLook::FromJson(
        nlohmann::json::parse(R"({"shape":"crab","size":1.1,"body":"#FF0000","belly":"red",
                                  "accent":"#00ff00","extra":"shell"})"),
        "Crab");
    EXPECT_EQ(look.shape, PetLook::Shape::Crab);
    EXPECT_FLOAT_EQ(look.size, 1.1f);
    EXPECT_EQ(look.body, content::palette::Rgb(255, 0, 0));
    EXPECT_EQ(look.belly, engine::Color::White()) << "not a colour";
    EXPECT_EQ(look.accent, content::palette::Rgb(0, 255, 0));
    EXPECT_EQ(look.extra, PetLook::Extra::Shell);
    EXPECT_TRUE(engine::Log::Contains("belly"));

    engine::Log::Clear();
    const PetLook odd = PetLook::FromJson(
        nlohmann::json::parse(R"({"shape":"dragon","size":40,"extra":7})"), "Odd");
    EXPECT_EQ(odd.shape, PetLook::Shape::Bunny);
    EXPECT_FLOAT_EQ(odd.size, 1.0f);
    EXPECT_EQ(odd.extra, PetLook::Extra::None);
    EXPECT_TRUE(engine::Log::Contains("dragon"));
    EXPECT_TRUE(engine::Log::Contains("size"));
}

}  // namespace
