#include <gtest/gtest.h>

#include "platform/core/Registry.h"

namespace enginetest {
namespace {

using namespace engine;

class FirstHolder : public Component {};
class SecondHolder : public Component {};

TEST(RegistryDeathTest, ASecondTypeUnderATakenNameStopsNamingBothTypes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RegisterType<FirstHolder>("TakenTwice");
            RegisterType<SecondHolder>("TakenTwice");
        },
        "component name \"TakenTwice\" registered twice: by .*FirstHolder and by .*SecondHolder");
}

TEST(Registry, RegisteringTheSameTypeAgainKeepsItsRecord) {
    class Again : public Component {};
    TypeInfo& first = RegisterType<Again>("RegisteredAgain").info();
    TypeInfo& second = RegisterType<Again>("RegisteredAgain").info();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Registry::Get().Find("RegisteredAgain"), &first);
    EXPECT_EQ(Registry::Get().Find(typeid(Again)), &first);
}

}  // namespace
}  // namespace enginetest
