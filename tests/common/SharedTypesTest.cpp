/*
 * Checks the shared enums, the Floor and Gun records and SaveData's numbered access against fixed
 * expected values. Holder is a component registered with one field of each shared type; SceneWith
 * wraps a JSON fragment in a one-object scene, and the DataFields fixture loads that scene and
 * hands back the Holder, or null when the load fails. The remaining tests need no world: they
 * compare ordinals, names and member pointers directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Enums.h"
#include "common/Floor.h"
#include "common/Gun.h"
#include "common/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {
namespace {

// A component with one field of each shared type, as a data file sets it.
class Holder : public engine::Component {
public:
    // These initial values double as expected results: a test that leaves a field out of its data
    // expects to find them, so a change here must be matched there.
    GunType gun = GunType::Pistol;
    VorlanSize size = VorlanSize::Normal;
    FloorType floorKind = FloorType::normal;
    FootstepType footstep = FootstepType::none;
    Floor floor{FloorType::water, 5, 7, 0.5f};
    Gun weapon{10, 0.6f, 1000, 2, 30, false, false};
};
const auto holderReg = engine::RegisterType<Holder>("SharedTypesHolder")
                           .Field("gun", &Holder::gun)
                           .Field("size", &Holder::size)
                           .Field("floorKind", &Holder::floorKind)
                           .Field("footstep", &Holder::footstep)
                           .Field("floor", &Holder::floor)
                           .Field("weapon", &Holder::weapon);

std::string SceneWith(const std::string& fields) {
    // The comma is added only when there are fields, since JSON allows none before a closing
    // brace. With "gun":"BR" the component becomes {"type":"SharedTypesHolder","gun":"BR"}.
    return R"({"name":"S","objects":[{"name":"H","components":[{"type":"SharedTypesHolder")" +
           (fields.empty() ? "" : "," + fields) + "}]}]}";
}

class DataFields : public ::testing::Test {
protected:
    engine::World world;
    Holder* Load(const std::string& fields) {
        if (!world.LoadSceneFromText(SceneWith(fields), "s.json")) return nullptr;
        engine::Object* o = world.Find("H");
        return o ? o->GetComponent<Holder>() : nullptr;
    }
};

TEST(GunTypeNames, OrdinalsAndShownNames) {
    struct Case {
        GunType type;
        int ordinal;
        const char* name;
    };
    const Case cases[] = {{GunType::Pistol, 0, "Pistol"},   {GunType::Cannon, 1, "Cannon"},
                          {GunType::MachineGun, 2, "MachineGun"}, {GunType::Laser, 3, "Laser"},
                          {GunType::BR, 4, "BR"},           {GunType::Spread, 5, "Spread"},
                          {GunType::Homing, 6, "Homing"},   {GunType::SMG, 7, "SMG"},
                          {GunType::Stun, 8, "Stun"},       {GunType::Shotgun, 9, "Shotgun"}};
    EXPECT_EQ(std::size(cases), static_cast<size_t>(kGunTypeCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), c.ordinal);
        EXPECT_EQ(GunTypeName(c.type), c.name);
    }
    // Shotgun is 9, so 10 is the first value past the end and -1 the last before the start; both
    // must yield an empty name.
    EXPECT_EQ(GunTypeName(static_cast<GunType>(10)), "");
    EXPECT_EQ(GunTypeName(static_cast<GunType>(-1)), "");
}

TEST_F(DataFields, EnumerationsAreNamedByTheirValueNames) {
    struct Case {
        const char* fields;
        GunType gun;
        VorlanSize size;
        FloorType floorKind;
        FootstepType footstep;
    };
    // The last two rows leave members out and so expect Holder's defaults, Normal and none. The
    // final one also gives ordinals instead of names: gun 7 is SMG and floorKind 3 is hover.
    const Case cases[] = {
        {R"("gun":"Shotgun","size":"Small","floorKind":"water","footstep":"snow")", GunType::Shotgun,
         VorlanSize::Small, FloorType::water, FootstepType::snow},
        {R"("gun":"MachineGun","size":"Large","floorKind":"lava","footstep":"concrete")",
         GunType::MachineGun, VorlanSize::Large, FloorType::lava, FootstepType::concrete},
        {R"("gun":"SMG","size":"Normal","floorKind":"space","footstep":"none")", GunType::SMG,
         VorlanSize::Normal, FloorType::space, FootstepType::none},
        {R"("gun":"BR","floorKind":"sand")", GunType::BR, VorlanSize::Normal, FloorType::sand,
         FootstepType::none},
        {R"("gun":7,"floorKind":3)", GunType::SMG, VorlanSize::Normal, FloorType::hover,
         FootstepType::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Holder* h = Load(c.fields);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->gun, c.gun);
        EXPECT_EQ(h->size, c.size);
        EXPECT_EQ(h->floorKind, c.floorKind);
        EXPECT_EQ(h->footstep, c.footstep);
    }
}

TEST_F(DataFields, RecordsReadWholeOrInPartFromObjects) {
    Holder* h = Load(R"("floor":{"floorType":"sand","moveSpeed":11,"jumpSpeed":5,"gravityScale":0.5},
                        "weapon":{"damage":8,"rate":0.6,"bullets":40,"spray":0,"speed":28,
                                  "homing":true,"bomb":false})");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->floor, (Floor{FloorType::sand, 11, 5, 0.5f}));
    // The spray of 0 replaces a default of 2, so a zero in the data counts as a value and not as a
    // missing member.
    EXPECT_EQ(h->weapon, (Gun{8, 0.6f, 40, 0, 28, true, false}));

    // Members left out keep the component's own defaults.
    h = Load(R"("floor":{"moveSpeed":6},"weapon":{"bomb":true,"bullets":12})");
    ASSERT_NE(h, nullptr);
    // Only moveSpeed was given, so 5 becomes 6 while water, 7 and 0.5 stay from Holder's
    // initialiser.
    EXPECT_EQ(h->floor, (Floor{FloorType::water, 6, 7, 0.5f}));
    EXPECT_EQ(h->weapon, (Gun{10, 0.6f, 12, 2, 30, false, true}));
}

TEST_F(DataFields, BadRecordsFailTheLoadWithTheReason) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Messages are matched as fragments: after the first row, the log must name the misspelt key,
    // the unknown enum value or the member whose value has the wrong kind.
    const Case cases[] = {
        {R"("floor":[1,2,3,4])", "expected an object"},
        {R"("floor":{"moveSpeeed":3})", "unknown member \"moveSpeeed\""},
        {R"("floor":{"floorType":"mud"})", "mud"},
        {R"("weapon":{"damage":"lots"})", "\"damage\""},
        {R"("weapon":{"homing":1.5})", "\"homing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine::LogCapture cap;
        // A null alone could also mean that H was not found, so the log text below is what ties
        // the failure to the bad field.
        EXPECT_EQ(Load(c.fields), nullptr);
        EXPECT_TRUE(cap.Contains(c.message)) << cap.Text();
    }
}

TEST(SaveDataOrdinals, EachOrdinalIsTheFieldOfThatNameInGarageOrder) {
    struct Case {
        int ordinal;
        int SaveData::*field;
        const char* name;
    };
    const Case cases[] = {
        {0, &SaveData::HealthUpgrade, "HealthUpgrade"},
        {1, &SaveData::PistolDamage, "PistolDamage"},
        {2, &SaveData::CannonDamage, "CannonDamage"},
        {3, &SaveData::CannonBullets, "CannonBullets"},
        {4, &SaveData::MachineGunDamage, "MachineGunDamage"},
        {5, &SaveData::MachineGunBullets, "MachineGunBullets"},
        {6, &SaveData::LaserDamage, "LaserDamage"},
        {7, &SaveData::LaserBullets, "LaserBullets"},
        {8, &SaveData::BRDamage, "BRDamage"},
        {9, &SaveData::BRBullets, "BRBullets"},
        {10, &SaveData::SpreadDamage, "SpreadDamage"},
        {11, &SaveData::SpreadBullets, "SpreadBullets"},
        {12, &SaveData::HomingDamage, "HomingDamage"},
        {13, &SaveData::HomingBullets, "HomingBullets"},
        {14, &SaveData::SMGDamage, "SMGDamage"},
        {15, &SaveData::SMGBullets, "SMGBullets"},
        {16, &SaveData::StunDamage, "StunDamage"},
        {17, &SaveData::StunBullets, "StunBullets"},
        {18, &SaveData::ShotgunDamage, "ShotgunDamage"},
        {19, &SaveData::ShotgunBullets, "ShotgunBullets"},
    };
    // Stops the test if a track lacks a row; with 20 rows, the valid ordinals run from 0 to 19.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SaveData::kCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData d;
        EXPECT_TRUE(d.Set(c.ordinal, 7));
        EXPECT_EQ(d.*c.field, 7);
        // Only that field changed.
        SaveData expected;
        // Comparing whole records catches a Set that also touches a neighbour: for ordinal 3, only
        // CannonBullets may become 7.
        expected.*c.field = 7;
        EXPECT_EQ(d, expected);
        // The value now goes in through the field and comes out through Get; 3 differs from the 7
        // stored earlier, so a stale result would fail.
        d.*c.field = 3;
        EXPECT_EQ(d.Get(c.ordinal), 3);
        EXPECT_EQ(SaveData::Name(c.ordinal), c.name);
    }
}

TEST(SaveDataOrdinals, OutsideTheTracksNothingIsReadOrWritten) {
    SaveData d;
    // Gives the tracks distinct non-zero values, 1 to 20, so a stray read cannot look like the 0
    // expected below and a stray write shows in the final comparison.
    for (int i = 0; i < SaveData::kCount; ++i) d.Set(i, i + 1);
    const SaveData before = d;
    for (int bad : {-1, 20, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(d.Set(bad, 99));
        EXPECT_EQ(d.Get(bad), 0);
        EXPECT_EQ(SaveData::Name(bad), "");
    }
    EXPECT_EQ(d, before);
}

}  // namespace
}  // namespace vorlan
