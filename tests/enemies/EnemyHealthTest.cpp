/*
 * Runs enemies in a small simulated world and checks what hits, death, hard mode, visibility and
 * kill zones do to them. A test sets up an enemy with MakeEnemy and steps Frames before judging
 * it, because the first frame finds the renderer, saves the colours and applies the hard-mode
 * health. Options read at that start, such as the renderer list or the HardMode preference,
 * therefore have to be set earlier. Payments land in the counters credits and shipCredits,
 * messages in the MessageJournal on the enemy's object, and living enemies in the static
 * EnemyHealth::Pool.
 */
#include <gtest/gtest.h>

#include "EnemyTestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"

namespace enemytest {
namespace {

// The crates (ECrate, E_AmmoCrate) are added by the names the hard-mode rule reads.

using Health = EnemyWorld;

TEST_F(Health, AHitLowersHealthFlashesTowardRedAndResetsAfterTheFlash) {
    struct Case {
        float multiplier;
        Color flashed;
    };
    // The tint moves from the saved colour toward red by half the multiplier. From white, 1 leaves
    // green and blue at 0.5, 2 takes them to 0, and 0 shows no flash.
    const Case cases[] = {{1, {1, 0.5f, 0.5f, 1}}, {2, {1, 0, 0, 1}}, {0, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        EnemyHealth* h = MakeEnemy(20);
        h->flashMultiplier = c.multiplier;
        Frames(1);
        ASSERT_TRUE(h->rend) << "the start finds the body's renderer";
        ExpectColor(h->oColor, Color::White());
        h->ApplyDamage(5);
        EXPECT_EQ(h->health, 15);
        ExpectColor(MainColor(h->rend), c.flashed);
        Frames(2);  // 0.04 s: still inside the 0.06 s flash
        ExpectColor(MainColor(h->rend), c.flashed);
        // Four frames of 0.02 s make 0.08 s, which is past the flash, so the saved colour must be
        // back.
        Frames(2);
        ExpectColor(MainColor(h->rend), Color::White());
    }
}

TEST_F(Health, IgnoreSelfKeepsTheMainRendererAndMultipleFlashesTheListedOnes) {
    EnemyHealth* h = MakeEnemy(20);
    Object* arm = world.CreateObject("Arm", &h->transform());
    auto* armRend = arm->AddComponent<ShapeRenderer>();
    // The flash writes "_Color" but has to start from the blue found here. Halfway from blue to
    // red is 0.5, 0, 0.5, and the reset puts plain blue into "_Color".
    armRend->material().SetColor("_BaseColor1", Color{0, 0, 1, 1});  // no "_Color" of its own
    h->ignoreSelf = true;
    h->multiple = true;
    // The list is filled before the first frame because that is when oColors receives the saved
    // colour for the listed renderer.
    h->multipleRend = {armRend};
    Frames(1);
    ASSERT_EQ(h->oColors.size(), 1u);
    h->ApplyDamage(1);
    ExpectColor(MainColor(h->rend), Color::White());
    ExpectColor(armRend->activeMaterial().GetColor("_Color"), Color{0.5f, 0, 0.5f, 1});
    Frames(5);
    ExpectColor(armRend->activeMaterial().GetColor("_Color"), Color{0, 0, 1, 1});
}

TEST_F(Health, HurtActionArrivesAfterTheHitAndBeforeTheDeathBookkeeping) {
    MakeMech();
    EnemyHealth* h = MakeEnemy(20, 7);
    Frames(1);
    h->ApplyDamage(25);
    // The journal records the enemy's state at the moment the message arrives. Health is already
    // 20 - 25 = -5, yet the enemy is not marked dead, is still in the pool and has paid nothing. A
    // HurtAction handler that wants to spot a lethal hit must look at health, not at dead.
    auto& log = h->GetComponent<MessageJournal>()->entries;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].what, "HurtAction");
    EXPECT_EQ(log[0].health, -5);
    EXPECT_FALSE(log[0].dead);
    EXPECT_TRUE(log[0].inPool);
    EXPECT_EQ(log[0].creditsPaidBefore, 0);
    EXPECT_TRUE(h->dead);
    EXPECT_FALSE(EnemyHealth::InPool(h));
    EXPECT_EQ(credits, 7);
}

TEST_F(Health, CreditsArePaidOnceOnTheLethalHitEvenWithTwoHitsInOneFrame) {
    MakeMech();
    EnemyHealth* h = MakeEnemy(20, 30);
    Frames(1);
    h->health = 5;
    h->ApplyDamage(15);  // 5 -> -10: lethal
    h->ApplyDamage(15);  // -25: hurt and flashed again, nothing paid
    EXPECT_EQ(h->health, -25);
    EXPECT_EQ(credits, 30);
    EXPECT_EQ(h->GetComponent<MessageJournal>()->Count("HurtAction"), 2);
    // The second flash starts from the saved white, not from the tint already showing. Starting
    // from the tint would give a green of 0.25 instead of 0.5.
    ExpectColor(MainColor(h->rend), {1, 0.5f, 0.5f, 1});
    Frames(10);
    EXPECT_EQ(credits, 30);
}

TEST_F(Health, CreditsGoToTheShipWhenThereIsNoMechAndNowhereWithNeither) {
    Object* ship = world.CreateObject("Ship");
    shipObject = ship;
    EnemyHealth* h = MakeEnemy(10, 12);
    Frames(1);
    h->ApplyDamage(10);
    EXPECT_EQ(shipCredits, 12);
    EXPECT_EQ(credits, 0);

    // With no receiver left, the death must still complete. The ship's count stays at the 12 paid
    // by the first enemy.
    shipObject = nullptr;
    EnemyHealth* lone = MakeEnemy(10, 12);
    Frames(1);
    lone->ApplyDamage(10);
    EXPECT_TRUE(lone->dead);
    EXPECT_EQ(shipCredits, 12);
}

TEST_F(Health, ZeroDamageStillSendsHurtActionAndPaysAStillUnpaidDeath) {
    MakeMech();
    EnemyHealth* h = MakeEnemy(20, 4);
    Frames(1);
    h->health = 0;  // lowered from outside, not yet dead
    // Death is decided by the health left after the hit, not by the size of the hit: 0 - 0 is 0,
    // which counts as dead and pays.
    h->ApplyDamage(0);
    EXPECT_EQ(h->GetComponent<MessageJournal>()->Count("HurtAction"), 1);
    EXPECT_EQ(credits, 4);
    EXPECT_TRUE(h->dead);
}

TEST_F(Health, HardModeGivesOnePointEightTimesTheHealthExceptToCrates) {
    struct Case {
        int hardMode;
        const char* component;
        int health;
        float mult;
    };
    // A value of 1 turns hard mode on, and 2 behaves like 0. For a plain enemy 20 * 1.8 gives 36,
    // while maxHealth stays 20, so health can start above its own maximum.
    const Case cases[] = {{0, nullptr, 20, 1},      {1, nullptr, 36, 1.8f},
                          {1, "ECrate", 20, 1},     {1, "E_AmmoCrate", 20, 1},
                          {2, nullptr, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hardMode) + (c.component ? c.component : ""));
        Prefs::SetInt("HardMode", c.hardMode);
        EnemyHealth* h = MakeEnemy(20, 0, {0, 0, 0}, c.component);
        Frames(1);
        EXPECT_EQ(h->health, c.health);
        EXPECT_EQ(h->maxHealth, 20);
        EXPECT_FLOAT_EQ(h->healthMult, c.mult);
    }
}

TEST_F(Health, InHardModeTheBarStaysFullUntilHealthFallsUnderMaxHealth) {
    Prefs::SetInt("HardMode", 1);
    EnemyHealth* h = MakeEnemy(20);
    Object* barObject = world.CreateObject("Bar");
    auto* bar = barObject->AddComponent<Image>();
    h->healthBar = bar;
    Frames(1);
    // The fill is health over maxHealth, held between 0 and 1. Health starts at 36, so this hit
    // leaves 20 of 20, the next 19 of 20, and the last -11, which shows as empty.
    h->ApplyDamage(16);
    EXPECT_FLOAT_EQ(bar->shownFill(), 1);
    h->ApplyDamage(1);
    EXPECT_FLOAT_EQ(bar->shownFill(), 19.0f / 20);
    h->ApplyDamage(30);
    EXPECT_FLOAT_EQ(bar->shownFill(), 0);
}

TEST_F(Health, OnlyBigEnemiesBlinkAndOnlyUnderAFifthOfTheirHealth) {
    struct Case {
        int maxHealth;
        int healthLeft;
        bool blinks;
    };
    // Both limits are tested from either side. A maxHealth of 100 is too small to blink, and a
    // fifth of 101 is 20.2, so 21 stays steady and 20 blinks. A fifth of 500 is 100, so 99 blinks.
    const Case cases[] = {{100, 10, false}, {101, 21, false}, {101, 20, true}, {500, 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxHealth) + " at " + std::to_string(c.healthLeft));
        EnemyHealth* h = MakeEnemy(c.maxHealth);
        h->flashRed = false;  // only the blink shows red
        Frames(1);
        EXPECT_EQ(h->canHurtFlash, c.maxHealth > 100);
        h->health = c.healthLeft;
        int redFrames = 0;
        for (int i = 0; i < 40; ++i) {  // 0.8 s
            Frames(1);
            redFrames += MainColor(h->rend).g < 0.9f;
        }
        // Red for 0.1 s of every 0.2 s while blinking.
        if (c.blinks) {
            // Half of the 40 frames should be red. The margin of four either way allows for where
            // in its cycle the blink starts and ends.
            EXPECT_GE(redFrames, 16);
            EXPECT_LE(redFrames, 24);
            EXPECT_FLOAT_EQ(h->flashTime, 0.1f);
        } else {
            EXPECT_EQ(redFrames, 0);
        }
    }
}

TEST_F(Health, WhileBlinkingAHitDoesNotAddItsOwnFlash) {
    EnemyHealth* h = MakeEnemy(200);
    Frames(1);
    // A fifth of 200 is 40, so the hit from 100 to 99 flashes by itself, while the later one from
    // 30 to 29 falls in the blinking range.
    h->health = 100;
    h->ApplyDamage(1);
    EXPECT_LT(MainColor(h->rend).g, 0.9f) << "a hit above a fifth flashes";
    Frames(10);
    h->health = 30;
    Frames(5);  // a blink has come and gone: colour reset
    while (MainColor(h->rend).g < 0.9f) Frames(1);
    // The loop above has waited for a gap in the blink, so red showing right after this hit could
    // only come from the hit itself.
    h->ApplyDamage(1);
    EXPECT_GT(MainColor(h->rend).g, 0.9f) << "the blink alone shows red under a fifth";
}

TEST_F(Health, TheLiveSetHoldsEnabledLivingEnemiesOnly) {
    // The pool is static and outlives a single test, so enemies left by earlier ones would upset
    // the counts below.
    EnemyHealth::Pool.clear();
    EnemyHealth* a = MakeEnemy(20, 0, {5, 0, 0});
    EnemyHealth* b = MakeEnemy(20, 0, {-2, 0, 0});
    EnemyHealth* c = MakeEnemy(20, 0, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(EnemyHealth::Pool.size(), 3u);
    // b and c are both 2 units away. b was met first, and an equal distance does not replace it.
    EXPECT_EQ(EnemyHealth::FindClosestEnemy({0, 0, 0}), b) << "on a tie the first met keeps it";
    EXPECT_EQ(EnemyHealth::FindClosestEnemy({4, 0, 0}), a);

    a->SetEnabled(false);
    EXPECT_FALSE(EnemyHealth::InPool(a));
    a->ApplyDamage(50);
    EXPECT_EQ(a->health, 20) << "a disabled health ignores hits";
    EXPECT_EQ(EnemyHealth::FindClosestEnemy({5, 0, 0}), c);

    c->ApplyDamage(20);
    EXPECT_FALSE(EnemyHealth::InPool(c)) << "leaves at its death";
    c->SetEnabled(false);
    // Enabling adds the enemy without looking at dead, so code that walks the pool can meet an
    // enemy that has already died.
    c->SetEnabled(true);
    EXPECT_TRUE(EnemyHealth::InPool(c)) << "joins again when re-enabled after death";
    a->SetEnabled(true);
    a->SetEnabled(true);
    EXPECT_EQ(EnemyHealth::Pool.size(), 3u) << "no duplicates";

    // Deactivating the whole object must empty its place in the pool just as disabling the
    // component does.
    b->gameObject().SetActive(false);
    world.Destroy(&c->gameObject());
    Frames(1);
    ASSERT_EQ(EnemyHealth::Pool.size(), 1u);
    EXPECT_EQ(EnemyHealth::Pool[0], a);
    world.Destroy(&a->gameObject());
    Frames(1);
    EXPECT_EQ(EnemyHealth::FindClosestEnemy({0, 0, 0}), nullptr);
}

TEST_F(Health, KnockbackSendsTheHitPositionAndDamage) {
    EnemyHealth* h = MakeEnemy(20);
    Frames(1);
    h->ApplyKnockback({1, 2, 0}, 8);
    auto& log = h->GetComponent<MessageJournal>()->entries;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].what, "KnockbackAction");
    const auto& list = log[0].arg.AsList();
    // The argument is a list whose order matters to a receiver: the position first, then the
    // damage.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].AsVec3().y, 2);
    EXPECT_EQ(list[1].AsInt(), 8);
    EXPECT_EQ(h->health, 20) << "knockback alone does no damage";
}

TEST_F(Health, LeavingTheViewBehindTheMechDeactivatesAheadStays) {
    MakeMech({0, 0, 0});
    EnemyHealth* behind = MakeEnemy(20, 0, {-3, 0, 0});
    EnemyHealth* ahead = MakeEnemy(20, 0, {3, 0, 0});
    for (EnemyHealth* e : {behind, ahead})  // the view calls come from a renderer on the health's object
        e->gameObject().AddComponent<ShapeRenderer>()->SetArt("TestEnemyArt", "body");
    Frames(2);
    ASSERT_TRUE(behind->gameObject().GetComponent<ShapeRenderer>()->isVisible());
    // One camera move hides both enemies at once, so their side of the mech is the difference that
    // decides: x = -3 is behind it, x = 3 ahead. They were seen first, since leaving the view
    // requires having been in it.
    camera->transform().SetPosition({0, 500, -10});  // both drop out of view
    Frames(2);
    EXPECT_FALSE(behind->gameObject().activeSelf());
    EXPECT_TRUE(ahead->gameObject().activeSelf());
}

TEST_F(Health, AnEnemyKillerZoneDeactivatesTheWholeHierarchyWithoutCredits) {
    MakeMech();
    Object* squad = world.CreateObject("Squad");
    EnemyHealth* h = MakeEnemy(20, 9, {0, 0, 0});
    h->transform().SetParent(&squad->transform());
    h->gameObject().AddComponent<Rigidbody2D>()->gravityScale = 0;
    h->gameObject().AddComponent<BoxCollider2D>()->isTrigger = true;
    Object* zone = world.CreateObject("Pit");
    zone->SetLayer(11);
    // The zone waits 5 units above, so the first frames show that the squad stays active until the
    // zone reaches it.
    zone->transform().SetPosition({0, 5, 0});
    zone->AddComponent<BoxCollider2D>();
    Frames(2);
    EXPECT_TRUE(squad->activeInHierarchy());
    zone->transform().SetPosition({0, 0, 0});
    Frames(3);
    // The zone touched the child, but its parent is what must be switched off.
    EXPECT_FALSE(squad->activeSelf());
    EXPECT_EQ(credits, 0);
}

}  // namespace
}  // namespace enemytest
