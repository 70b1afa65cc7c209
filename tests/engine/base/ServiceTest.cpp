/*
 * Checks Service<T>, which keeps the installed instances of a type and offers the newest as
 * Current. Instances enter and leave by Install and Uninstall or through a Scope, which does both.
 * With nothing installed, Find returns null while Current ends the process. The installed
 * instances are shared by all tests of a type, so each test must remove what it installs.
 */
#include <gtest/gtest.h>

#include "engine/base/Service.h"

namespace {

using engine::Service;

struct Clock {
    static constexpr const char* kServiceName = "test clock";
};

struct Watched {
    static constexpr const char* kServiceName = "watched service";
    // This hook is optional: Clock has none and can still be installed.
    void OnInstalled() { ++installs; }
    int installs = 0;
};

TEST(ServiceTest, TheNewestInstalledIsCurrentAndUninstallingRestoresTheOneBefore) {
    Clock outer;
    Clock inner;
    EXPECT_EQ(Service<Clock>::Find(), nullptr);
    {
        const Service<Clock>::Scope outerInstalled(outer);
        EXPECT_EQ(&Service<Clock>::Current(), &outer);
        {
            const Service<Clock>::Scope innerInstalled(inner);
            EXPECT_EQ(&Service<Clock>::Current(), &inner);
        }
        EXPECT_EQ(&Service<Clock>::Current(), &outer);
    }
    EXPECT_EQ(Service<Clock>::Find(), nullptr);
}

TEST(ServiceTest, AnOlderInstanceCanLeaveFirstWithoutDisturbingTheCurrentOne) {
    Clock older;
    Clock newer;
    Service<Clock>::Install(older);
    Service<Clock>::Install(newer);
    Service<Clock>::Uninstall(older);
    // Removing an instance that is not the newest leaves Current alone, so owners need not leave
    // in reverse order.
    EXPECT_EQ(&Service<Clock>::Current(), &newer);
    Service<Clock>::Uninstall(newer);
    EXPECT_EQ(Service<Clock>::Find(), nullptr);
}

TEST(ServiceTest, AServiceIsToldEachTimeItBecomesCurrentByInstalling) {
    Watched watched;
    {
        const Service<Watched>::Scope installed(watched);
        EXPECT_EQ(watched.installs, 1);
    }
    EXPECT_EQ(watched.installs, 1);
}

using ServiceDeathTest = ::testing::Test;

TEST_F(ServiceDeathTest, MisuseFailsClearlyNamingTheService) {
    // EXPECT_DEATH runs its statement in a child process, so the failure does not end the test run
    // and nothing done there changes the state here.
    EXPECT_DEATH(Service<Clock>::Current(), "test clock: none is installed");
    Clock clock;
    EXPECT_DEATH(Service<Clock>::Uninstall(clock), "test clock: uninstalling an instance that is");
    const Service<Clock>::Scope installed(clock);
    EXPECT_DEATH(Service<Clock>::Install(clock), "test clock: this instance is installed already");
}

}  // namespace
