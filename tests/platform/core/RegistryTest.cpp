/*
 * Checks that a component name belongs to one type, whether given as a main name or as an alias. A
 * clash must stop the program and name both types, while repeating a registration for the same
 * type is harmless. Old scene data is then loaded through an alias to show that it reaches the
 * renamed type.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace enginetest {
namespace {

using namespace engine;

class FirstHolder : public Component {};
class SecondHolder : public Component {};

TEST(RegistryDeathTest, ASecondTypeUnderATakenNameStopsNamingBothTypes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both registrations run in the child process, so neither stays behind in the registry of the
    // other tests.
    EXPECT_DEATH(
        {
            RegisterType<FirstHolder>("TakenTwice");
            RegisterType<SecondHolder>("TakenTwice");
        },
        "component name \"TakenTwice\" registered twice: by .*FirstHolder and by .*SecondHolder");
}

class Renamed : public Component {
public:
    float speed = 0;
};
// Registered at program start, so the name and alias are already taken when the tests below run,
// in whatever order.
const auto renamedReg =
    RegisterType<Renamed>("RenamedPart").Field("speed", &Renamed::speed).Alias("FormerPart");

TEST(Registry, AnAliasKeepsDataWrittenUnderTheOldNameLoading) {
    // Both names must lead to the same record, not to two alike.
    EXPECT_EQ(Registry::Get().Find("FormerPart"), Registry::Get().Find("RenamedPart"));
    const auto names = Registry::Get().DataNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "FormerPart"), names.end());
    World w;
    LogCapture cap;
    ASSERT_TRUE(w.LoadSceneFromText(
        R"({"name":"Old","objects":[{"name":"A","components":[{"type":"FormerPart","speed":2}]}]})",
        "old.json"))
        << cap.Text();
    Renamed* r = w.Find("A")->GetComponent<Renamed>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->speed, 2);
}

TEST(RegistryDeathTest, AnAliasTakenByAnotherTypeStopsNamingBothTypes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The main name is free; the clash comes only with the alias, which is Renamed's main name.
    EXPECT_DEATH(RegisterType<FirstHolder>("HolderOne").Alias("RenamedPart"),
                 "component name \"RenamedPart\" registered twice: by .*Renamed and by "
                 ".*FirstHolder \\(as an alias\\)");
}

TEST(Registry, RegisteringTheSameTypeAgainKeepsItsRecord) {
    class Again : public Component {};
    TypeInfo& first = RegisterType<Again>("RegisteredAgain").info();
    TypeInfo& second = RegisterType<Again>("RegisteredAgain").info();
    // Compares addresses, so a replaced or second record would fail even with equal contents.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Registry::Get().Find("RegisteredAgain"), &first);
    EXPECT_EQ(Registry::Get().Find(typeid(Again)), &first);
}

}  // namespace
}  // namespace enginetest
