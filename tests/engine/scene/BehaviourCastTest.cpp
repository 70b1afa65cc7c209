#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/BehaviourCast.h"

namespace {

using engine::Behaviour;
using engine::BehaviourCast;

class Element : public Behaviour {};
class Picture : public Element {};
class Handler {
public:
    virtual ~Handler() = default;
};
// The element's base is not the first: a static_cast must move the pointer.
class Pressable : public Handler, public Element {};
class Unrelated : public Behaviour {};

// Many classes, so that the remembered answers share slots and take them from each other.
template <int N>
class Numbered : public std::conditional_t<N % 3 == 0, Element, Behaviour> {};

template <int... N>
std::vector<std::unique_ptr<Behaviour>> MakeNumbered(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Behaviour>> made;
    (made.push_back(std::make_unique<Numbered<N>>()), ...);
    return made;
}

TEST(BehaviourCastTest, AnswersAsDynamicCastDoesForEveryKindAndEveryTime) {
    std::vector<std::unique_ptr<Behaviour>> all;
    all.push_back(std::make_unique<Element>());
    all.push_back(std::make_unique<Picture>());
    all.push_back(std::make_unique<Pressable>());
    all.push_back(std::make_unique<Unrelated>());
    for (auto& numbered : MakeNumbered(std::make_integer_sequence<int, 150>{})) {
        all.push_back(std::move(numbered));
    }
    // Twice over, in two orders: first answers, remembered ones, and ones whose slot another
    // class took in between.
    for (int round = 0; round < 4; ++round) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            Behaviour* b = all[round % 2 == 0 ? k : all.size() - 1 - k].get();
            EXPECT_EQ(BehaviourCast<Element>(b), dynamic_cast<Element*>(b));
            EXPECT_EQ(BehaviourCast<const Element>(b), dynamic_cast<const Element*>(b));
            EXPECT_EQ(BehaviourCast<Picture>(b), dynamic_cast<Picture*>(b));
            EXPECT_EQ(BehaviourCast<Handler>(b), dynamic_cast<Handler*>(b));
            EXPECT_EQ(BehaviourCast<Behaviour>(b), b);
        }
    }
    Behaviour* pressable = all[2].get();
    ASSERT_NE(BehaviourCast<Element>(pressable), nullptr);
    EXPECT_NE(static_cast<void*>(BehaviourCast<Element>(pressable)),
              static_cast<void*>(BehaviourCast<Handler>(pressable)));
    EXPECT_EQ(BehaviourCast<Element>(nullptr), nullptr);
}

}  // namespace
