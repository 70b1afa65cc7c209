// The shipped pet catalogue keeps its design rules, and bad catalogue text plays on safely.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/areas/GameplayScenes.h"
#include "content/areas/WorldPlans.h"
#include "content/look/Look.h"
#include "content/pets/PetCatalogueAsset.h"
#include "content/pets/PetLook.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

namespace {

using content::PetCatalogueData;
using content::PetLook;

// Each area (the lobby, then every world in plan order) sells the base of a chain of its own:
// three stages, each paying more than the three it is made of, one body plan growing stage by
// stage, a crown on the last; and every area's chain pays more than the one before it.
TEST(PetCatalogueTest, EveryAreaSellsAChainOfItsOwnWhereMergingPays) {
    // Cleared first so that the check below sees only what fetching the catalogue logs, not
    // leftovers from an earlier test. The front() in its message is evaluated only on failure,
    // when the list has an entry.
    engine::Log::Clear();
    const PetCatalogueData& data = content::PetCatalogueAsset();
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();

    // The order counts: the lobby leads and the worlds follow in plan order, and the rising base
    // multiplier below is checked along this list.
    std::vector<std::string> areas{content::kLobbyScene};
    for (const content::WorldPlan& plan : content::WorldPlans()) {
        areas.emplace_back(plan.scene);
    }
    // Every name that some kind evolves into; a base found in here would be a later stage of a
    // chain.
    std::set<std::string> evolved;
    for (const auto& kind : data.kinds) {
        evolved.insert(kind.evolveTo);
    }
    std::set<std::string> sold;
    // Chains that share a body plan tell apart by their colours, stage by stage.
    std::map<PetLook::Shape, std::vector<std::vector<engine::Color>>> dressings;
    // Starting from 0 makes the first base pay something; after that each must beat the one
    // before, and a tie fails.
    int previousBase = 0;
    for (const std::string& area : areas) {
        SCOPED_TRACE(area);
        const std::vector<std::string> offer = data.Offer(area);
        // This has to be an ASSERT, since front() on an empty offer would be undefined.
        ASSERT_EQ(offer.size(), 1u) << "a shop sells its own chain's first stage";
        const auto* base = data.Find(offer.front());
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(evolved.count(base->name), 0u) << "the first stage of its chain";
        // insert reports false in second when the name is already there, which is how a base sold
        // in two areas shows up.
        EXPECT_TRUE(sold.insert(base->name).second) << "no two shops share a chain";
        EXPECT_GT(base->energyMultiplier, previousBase);
        previousBase = base->energyMultiplier;

        const auto* middle = data.Find(base->evolveTo);
        ASSERT_NE(middle, nullptr);
        const auto* last = data.Find(middle->evolveTo);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->evolveTo.empty());
        // Strictly more than three times: a base of 2 needs a middle of at least 7, as 6 would
        // only equal three bases, and that middle needs a last stage of at least 22.
        EXPECT_GT(middle->energyMultiplier, 3 * base->energyMultiplier);
        EXPECT_GT(last->energyMultiplier, 3 * middle->energyMultiplier);
        const PetLook a = PetLook::FromJson(base->look, base->name);
        const PetLook b = PetLook::FromJson(middle->look, middle->name);
        const PetLook c = PetLook::FromJson(last->look, last->name);
        EXPECT_EQ(a.shape, b.shape);
        EXPECT_EQ(b.shape, c.shape);
        EXPECT_LT(a.size, b.size);
        EXPECT_LT(b.size, c.size);
        EXPECT_NE(a.body, b.body);
        EXPECT_NE(b.body, c.body);
        EXPECT_NE(b.extra, PetLook::Extra::None) << "the middle stage adds a feature";
        EXPECT_EQ(c.extra, PetLook::Extra::Crown);
        const std::vector<engine::Color> colours{a.body, b.body, c.body};
        // For the first chain of a shape, the lookup creates an empty list and the loop does
        // nothing. Colours are compared stage with same stage only, so one chain's first may match
        // another's last.
        for (const auto& other : dressings[a.shape]) {
            for (std::size_t stage = 0; stage < colours.size(); ++stage) {
                EXPECT_NE(colours[stage], other[stage]) << "stage " << stage;
            }
        }
        // Added only after the comparison, or the chain would be held against itself and fail at
        // every stage.
        dressings[a.shape].push_back(colours);
    }
    // Each sold base stands for three kinds, so four areas would need exactly twelve; a stray kind
    // outside the chains breaks the sum.
    EXPECT_EQ(sold.size() * 3, data.kinds.size()) << "every kind belongs to a sold chain";
}

TEST(PetCatalogueTest, BadTextIsLoggedAndWhatIsLeftPlaysOn) {
    const QuietLog quiet;
    struct Case {
        const char* text;
        std::size_t kinds;
        std::size_t lobbyOffer;
        const char* logged;
    };
    // Text that does not parse leaves an empty catalogue that can still be asked for an offer. In
    // the second case "Nope" names no kind and 3 is no name, so one of three entries stays. In the
    // third, shops is a list instead of an object, which costs the offer but not the kind.
    const Case cases[] = {
        {"not json", 0, 0, "Pet catalogue"},
        {R"({"kinds":[{"name":"A"}],"shops":{"Lobby":["A","Nope",3]}})", 1, 1, "Nope"},
        {R"({"kinds":[{"name":"A"}],"shops":[1]})", 1, 0, "shops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so a message from the case before cannot satisfy the check at the
        // end.
        engine::Log::Clear();
        const PetCatalogueData data = PetCatalogueData::FromJson(c.text);
        EXPECT_EQ(data.kinds.size(), c.kinds);
        EXPECT_EQ(data.Offer("Lobby").size(), c.lobbyOffer);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
}

TEST(PetCatalogueTest, ALookReadsItsFieldsAndFallsBackFieldByField) {
    const QuietLog quiet;
    // One bad field sits among good ones: "red" is not in the # form, so belly alone falls back
    // while its neighbours keep their values. Hex digits are given in both upper and lower case.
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

    // From here on, the messages looked for can only come from the second look.
    engine::Log::Clear();
    const PetLook odd = PetLook::FromJson(
        nlohmann::json::parse(R"({"shape":"dragon","size":40,"extra":7})"), "Odd");
    // Each field fails in its own way: an unknown word, a number out of range and a number in
    // place of a word. The size of 40 goes back to the default 1.0 and is not clamped to the
    // nearest limit.
    EXPECT_EQ(odd.shape, PetLook::Shape::Bunny);
    EXPECT_FLOAT_EQ(odd.size, 1.0f);
    EXPECT_EQ(odd.extra, PetLook::Extra::None);
    EXPECT_TRUE(engine::Log::Contains("dragon"));
    EXPECT_TRUE(engine::Log::Contains("size"));
}

}  // namespace
