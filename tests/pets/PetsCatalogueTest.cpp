/*
 * Checks how pet data is read from JSON text, without starting a scene. Parse turns text into
 * kinds, Load does the same from a file, and MakeDefinitions turns kinds into linked definitions
 * with templates. Bad data is expected to be logged and skipped or replaced by a default, never
 * thrown, so the tests look at both the result and the log. The last test feeds damaged texts to
 * the catalogue's and the saved record's parsers.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "pets/PetsCatalogue.h"
#include "pets/PetsRecord.h"
#include "tests/support/base/QuietLog.h"

namespace pets_test {
namespace {

using Catalogue = PetsCatalogue;

class PetsCatalogueTest : public ::testing::Test {
protected:
    // Held for the length of each test, including the parameterised ones that inherit it; the
    // tests read the messages through engine::Log.
    const QuietLog quiet;

    // Keeps the order of the kinds, so comparing the result also checks that they come out in the
    // order of the text.
    static std::vector<std::string> Names(const std::vector<Catalogue::PetKindData>& kinds) {
        std::vector<std::string> names;
        for (const auto& kind : kinds) {
            names.push_back(kind.name);
        }
        return names;
    }
};

TEST_F(PetsCatalogueTest, ReadsEveryKindWithItsEvolutionMultiplierAndLook) {
    // The "shops" key and the second kind's absent look are both acceptable: the test ends by
    // demanding that no error was logged. The raw literals are joined into one text by the
    // compiler.
    const auto kinds = Catalogue::Parse(
        R"({"kinds":[{"name":"Bunny","evolveTo":"Jackalope","energyMultiplier":1,)"
        R"("look":{"shape":"bunny"}},{"name":"Jackalope","evolveTo":"","energyMultiplier":4}],)"
        R"("shops":{"lobby":["Bunny"]}})");
    ASSERT_EQ(Names(kinds), (std::vector<std::string>{"Bunny", "Jackalope"}));
    EXPECT_EQ(kinds[0].evolveTo, "Jackalope");
    EXPECT_EQ(kinds[0].energyMultiplier, 1);
    // The look is handed on as parsed JSON, to be read by key.
    EXPECT_EQ(kinds[0].look.at("shape"), "bunny");
    EXPECT_EQ(kinds[1].evolveTo, "");
    EXPECT_EQ(kinds[1].energyMultiplier, 4);
    EXPECT_TRUE(engine::Log::Errors().empty());
}

// One unusable text: `name` becomes the end of the test's name, and `kinds` lists the names
// expected to survive, in order.
struct BadText {
    const char* name;
    const char* text;
    std::vector<std::string> kinds;
};

class PetsCatalogueBadTextTest : public PetsCatalogueTest,
                                 public ::testing::WithParamInterface<BadText> {};

// Each case must both log an error and give the expected kinds; dropping bad data silently would
// fail as surely as keeping it.
TEST_P(PetsCatalogueBadTextTest, IsLoggedAndKeepsOnlyTheUsableKinds) {
    const BadText& c = GetParam();
    EXPECT_EQ(Names(Catalogue::Parse(c.text)), c.kinds);
    EXPECT_FALSE(engine::Log::Errors().empty());
}

// The cases cover three depths of damage. When the text as a whole is unusable, no kinds come out.
// When an entry is not an object, has no usable name or repeats one, that entry is dropped and the
// others stay. When just a multiplier or an evolution is wrong, the kind itself is kept. The
// closing lambda names the tests, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetsCatalogueBadTextTest,
    ::testing::Values(
        BadText{"Empty", "", {}}, BadText{"NotJson", "{kinds:", {}},
        BadText{"Array", R"([{"name":"A"}])", {}}, BadText{"NoKinds", R"({"pets":[]})", {}},
        BadText{"KindsNotAList", R"({"kinds":{"name":"A"}})", {}},
        BadText{"EntryNotAnObject", R"({"kinds":[3,{"name":"A"}]})", {"A"}},
        BadText{"NoName", R"({"kinds":[{"energyMultiplier":2},{"name":"A"}]})", {"A"}},
        BadText{"EmptyName", R"({"kinds":[{"name":""},{"name":"A"}]})", {"A"}},
        BadText{"NameNotText", R"({"kinds":[{"name":7},{"name":"A"}]})", {"A"}},
        BadText{"Repeated", R"({"kinds":[{"name":"A"},{"name":"A"}]})", {"A"}},
        BadText{"NegativeMultiplier", R"({"kinds":[{"name":"A","energyMultiplier":-3}]})", {"A"}},
        BadText{
            "FractionalMultiplier", R"({"kinds":[{"name":"A","energyMultiplier":1.5}]})", {"A"}},
        BadText{"EvolveNotText", R"({"kinds":[{"name":"A","evolveTo":5}]})", {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above shows that such a kind is kept; this one checks the values it is left with. -3
// becomes 1 and the number 5 becomes an empty name, meaning no evolution.
TEST_F(PetsCatalogueTest, AnUnusableMultiplierOrEvolutionFallsBackToOneAndNone) {
    const auto kinds =
        Catalogue::Parse(R"({"kinds":[{"name":"A","energyMultiplier":-3,"evolveTo":5}]})");
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].energyMultiplier, 1);
    EXPECT_EQ(kinds[0].evolveTo, "");
}

TEST_F(PetsCatalogueTest, AMissingFileIsLoggedAndGivesNoPets) {
    EXPECT_TRUE(Catalogue::Load("no/such/pets.json").empty());
    EXPECT_TRUE(engine::Log::Contains("cannot read"));
}

TEST_F(PetsCatalogueTest, TheShippedCatalogueHasThreeChainsOfThreeThatRewardMerging) {
    const auto kinds =
        Catalogue::Load(std::filesystem::path(ZW_SOURCE_DIR) / "content/data/pets.json");
    // Load gives an empty list for an absent file, which skips the test. The check for errors has
    // to come after this, because an absent file is logged as an error as well.
    if (kinds.empty()) {
        GTEST_SKIP() << "content/data/pets.json is not there yet";
    }
    EXPECT_TRUE(engine::Log::Errors().empty());
    // The pointers lead into `kinds`, which must not grow or be reordered while the map is in use.
    std::map<std::string, const Catalogue::PetKindData*> byName;
    for (const auto& kind : kinds) {
        byName[kind.name] = &kind;
    }
    int chains = 0;
    for (const auto& kind : kinds) {
        // A chain starts at a kind that no other kind evolves to. Middle and last stages are
        // passed over here and are reached from their base instead, so each chain is counted once.
        const bool isBase = std::none_of(kinds.begin(), kinds.end(),
                                         [&](const auto& k) { return k.evolveTo == kind.name; });
        if (!isBase || kind.evolveTo.empty()) {
            continue;
        }
        // at() throws when the name is not in the catalogue, so an evolution that leads nowhere
        // fails the test.
        const auto* evolved = byName.at(kind.evolveTo);
        // Has to stop the test here: without a third stage the next lookup would search for an
        // empty name.
        ASSERT_FALSE(evolved->evolveTo.empty()) << kind.name;
        const auto* final = byName.at(evolved->evolveTo);
        // Three pets merge into one, so the result must earn more than the three did together: a
        // base of 2 needs an evolved kind of at least 7.
        EXPECT_GT(evolved->energyMultiplier, 3 * kind.energyMultiplier) << kind.name;
        EXPECT_GT(final->energyMultiplier, 3 * evolved->energyMultiplier) << evolved->name;
        ++chains;
    }
    EXPECT_GE(chains, 3);
    // Three chains of three separate stages make nine kinds.
    EXPECT_GE(kinds.size(), 9u);
}

TEST_F(PetsCatalogueTest, DefinitionsLinkEvolutionsByNameAndNameTheirTemplatesAfterTheKind) {
    // A names B before B has appeared in the list, so links cannot be settled while reading from
    // front to back. C names a kind that does not exist.
    const auto kinds = Catalogue::Parse(
        R"({"kinds":[{"name":"A","evolveTo":"B","energyMultiplier":2},{"name":"B"},)"
        R"({"name":"C","evolveTo":"Nowhere"}]})");
    const auto definitions = Catalogue::MakeDefinitions(
        kinds, [](const auto& kind) { return Catalogue::LogicTemplate(kind, nullptr); },
        [](const auto&) {
            // The name given here is not expected to last: the checks below want "AView", built
            // from the kind's name, so that views of different kinds can be told apart.
            return engine::Template{"Anything", [](engine::SceneObject&) {}};
        });
    ASSERT_EQ(definitions.size(), 3u);
    EXPECT_EQ(definitions[0]->evolveTo, definitions[1].get());
    // B has no evolution and C an unknown one; both end as null, but the unknown name is logged
    // too.
    EXPECT_EQ(definitions[1]->evolveTo, nullptr);
    EXPECT_EQ(definitions[2]->evolveTo, nullptr);
    EXPECT_TRUE(engine::Log::Contains("Nowhere"));
    EXPECT_EQ(definitions[0]->petLogic.name, "A");
    EXPECT_EQ(definitions[0]->view.name, "AView");
    EXPECT_NE(definitions[0]->view.name, definitions[1]->view.name);
}

}  // namespace
}  // namespace pets_test

namespace pets_test {
namespace {

// Bytes replaced, dropped or doubled at random places of good texts: every result must be
// read or refused without a crash (the sanitizer build checks the reads).
TEST(StoredTextFuzzTest, MutatedCataloguesAndRecordsAreReadOrRefusedSafely) {
    const QuietLog quiet;
    const std::string catalogue =
        R"({"kinds":[{"name":"A","evolveTo":"B","energyMultiplier":2,"look":{"s":[1,2]}},)"
        R"({"name":"B","evolveTo":"","energyMultiplier":6}]})";
    const std::string record = R"({"actives":["A","","B"],"inventory":["","C","",""]})";
    // A fixed seed, so a failing text comes up again on the next run.
    engine::Random random(7);
    // Mostly characters that mean something in JSON (brackets, quotes, escapes, signs and
    // exponents), so that edits often hit the structure; the last two are a control character and
    // a byte that is not valid UTF-8.
    const std::string alphabet = "{}[]\",:0123456789-.eE \\uAZaz\x01\xff";
    for (int i = 0; i < 3000; ++i) {
        std::string text = (i % 2 == 0) ? catalogue : record;
        // Range(n) gives 0 to n - 1, so a text gets one to four edits. The loop also stops when
        // the text has become empty, since there is no position left to pick.
        const int edits = 1 + random.Range(4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const auto at = static_cast<std::size_t>(random.Range(static_cast<int>(text.size())));
            const char c =
                alphabet[static_cast<std::size_t>(random.Range(static_cast<int>(alphabet.size())))];
            switch (random.Range(3)) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                default:
                    // Puts the random character in front of position `at`; it need not equal its
                    // neighbour.
                    text.insert(at, 1, c);
                    break;
            }
        }
        // Both parsers get each text, so the catalogue's parser also meets records and the other
        // way round. Whatever it keeps must still have a name and a multiplier that is not
        // negative.
        for (const auto& kind : Catalogue::Parse(text)) {
            EXPECT_FALSE(kind.name.empty());
            EXPECT_GE(kind.energyMultiplier, 0);
        }
        // Fresh for each text, so an error left from an earlier one cannot satisfy the check.
        Zipwell::Scripts::PetsRecord::SavePetData data;
        std::string error;
        if (!Zipwell::Scripts::PetsRecord::SavePetData::Parse(text, data, error)) {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace pets_test
